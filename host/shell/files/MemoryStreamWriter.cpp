/*
 * Appends bytes, words and serialised GML values to a stream of fixed size, then trims it or saves
 * it to the file store. WriteInt32, WriteUInt32 and WriteValue end in Write, so its bounds check
 * and the stream's failure mark cover them all.
 */
#include "host/shell/files/MemoryStreamWriter.h"

#include <cstring>

#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/values/GMLVarHandle.h"
#include "host/shell/files/TextFile.h"
#include "host/shell/files/TextFileSlots.h"

bool MemoryStreamWriter::Fail()
{
    m_stream->m_failed = true;
    return false;
}

bool MemoryStreamWriter::Write(const void* source, size_t count)
{
    MemoryStream& s = *m_stream;
    if (s.m_failed || count > size_t(s.m_size - s.m_position))
        return Fail();
    if (count != 0)
        std::memcpy(s.m_data + s.m_position, source, count);
    s.m_position += int32_t(count);
    return true;
}

bool MemoryStreamWriter::WriteUInt32(uint32_t value)
{
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
    return Write(bytes, 4);
}

bool MemoryStreamWriter::WriteInt32(int32_t value) { return WriteUInt32(uint32_t(value)); }

bool MemoryStreamWriter::WriteValue(const gml::GMLVarHandle& value)
{
    gml::GMLSaveWriter out;
    // Serialising into a separate buffer first makes the full length known, so Write can take or
    // refuse the value as a whole.
    value->Serialise(out);
    return Write(out.GetBytes().data(), out.GetBytes().size());
}

bool MemoryStreamWriter::WriteAt(int32_t offset, const void* source, size_t count)
{
    MemoryStream& s = *m_stream;
    // The bound is the buffer's size, not the position. Offset is tested first so that the
    // subtraction cannot go negative.
    if (offset < 0 || offset > s.m_size || count > size_t(s.m_size - offset))
        return Fail();
    if (count != 0)
        std::memcpy(s.m_data + offset, source, count);
    return true;
}

void MemoryStreamWriter::Finish()
{
    MemoryStream& s = *m_stream;
    if (s.m_ownsData) {
        auto* exact = new uint8_t[size_t(s.m_position)];
        if (s.m_position != 0)
            std::memcpy(exact, s.m_data, size_t(s.m_position));
        delete[] s.m_data;
        s.m_data = exact;
    }
    s.m_size = s.m_position;
}

bool MemoryStreamWriter::SaveFile(TextFileSlots& slots, std::string_view name) const
{
    TextFile* file = slots.OpenFile(name, TextFile::kModeWriteStream);
    if (!file)
        return false;
    bool written = file->Write(m_stream->m_data, size_t(m_stream->m_position));
    // The slot is closed whether or not the write succeeded; otherwise a failed save would keep it
    // occupied.
    slots.CloseFile(file);
    return written;
}
