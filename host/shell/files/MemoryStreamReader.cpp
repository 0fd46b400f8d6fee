/*
 * Reads bytes, little-endian words and GML values in sequence from a stream, either a caller's or
 * a private copy of a stored file. The failure mark lives in the stream, not in the reader, so
 * readers on one stream share it. Once it is set, Read and Skip refuse to move the position.
 */
#include "host/shell/files/MemoryStreamReader.h"

#include <cstring>

#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/values/GMLVarHandle.h"
#include "host/shell/files/TextFile.h"
#include "host/shell/files/TextFileSlots.h"
#include "host/shell/files/VirtualFile.h"

MemoryStreamReader::~MemoryStreamReader() { DropOwnedStream(); }

void MemoryStreamReader::DropOwnedStream()
{
    if (!m_ownsStream)
        return;
    delete m_stream; // releases an owned buffer
    m_stream = nullptr;
    m_ownsStream = false;
}

bool MemoryStreamReader::LoadFile(TextFileSlots& slots, std::string_view name)
{
    if (!slots.FileExists(name))
        return false;
    TextFile* file = slots.OpenFile(name, TextFile::kModeReadStream);
    if (!file)
        return false;
    int32_t size = file->GetFile()->GetSize();
    auto* copy = new uint8_t[size_t(size)];
    file->Read(copy, size_t(size));
    slots.CloseFile(file);
    // The old stream goes only once the new copy is complete, so each earlier return leaves the
    // reader with what it had.
    DropOwnedStream();
    m_stream = new MemoryStream(copy, size, true);
    m_ownsStream = true;
    return true;
}

void MemoryStreamReader::Fail()
{
    if (m_stream)
        m_stream->m_failed = true;
}

bool MemoryStreamReader::Read(void* target, size_t count)
{
    // Count is compared with the bytes left, so no sum can overflow: size 10 and position 8 leave
    // 2, and a count of 4 fails.
    if (!m_stream || m_stream->m_failed || count > size_t(m_stream->m_size - m_stream->m_position)) {
        Fail();
        if (count != 0)
            std::memset(target, 0, count);
        return false;
    }
    if (count != 0)
        std::memcpy(target, m_stream->m_data + m_stream->m_position, count);
    m_stream->m_position += int32_t(count);
    return true;
}

bool MemoryStreamReader::Skip(size_t count)
{
    if (!m_stream || m_stream->m_failed || count > size_t(m_stream->m_size - m_stream->m_position)) {
        Fail();
        return false;
    }
    m_stream->m_position += int32_t(count);
    return true;
}

uint32_t MemoryStreamReader::ReadUInt32()
{
    uint8_t b[4];
    Read(b, 4);
    // The lowest byte comes first: 01 02 00 00 gives 513. After a failed Read the four bytes are
    // zero, and so is the result.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

bool MemoryStreamReader::ReadValue(gml::GMLVarHandle& value, std::vector<gml::GMLObjectInstance*>& created)
{
    if (Failed()) {
        Fail();
        return false;
    }
    MemoryStream& s = *m_stream;
    gml::GMLSaveReader in(s.m_data + s.m_position, size_t(s.m_size - s.m_position));
    value->Deserialise(in);
    if (in.Failed()) {
        Fail();
        return false; // the runtime's reader takes back the bodies it made
    }
    // The runtime's reader began at the current position and counts from there, so its position is
    // a distance to add.
    s.m_position += int32_t(in.GetPosition());
    created.insert(created.end(), in.GetCreatedInstances().begin(), in.GetCreatedInstances().end());
    return true;
}
