#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/shell/files/MemoryStream.h"

namespace gml {
class GMLVarHandle;
}
class TextFileSlots;

// Appends to a MemoryStream it does not own. Every serialiser of the host writes through Write; GML values go
// through the runtime's own saved form and land here as bytes.
class MemoryStreamWriter {
public:
    explicit MemoryStreamWriter(MemoryStream* stream) : m_stream(stream) {}

    // Copies the bytes at the position and moves on. A write that does not fit in the buffer writes nothing and
    // marks the stream failed; so does every write after a failure, so a failed stream never holds a torn tail.
    bool Write(const void* source, size_t count);
    bool WriteInt32(int32_t value);
    bool WriteUInt32(uint32_t value);
    // The value's saved form (gml runtime), whole or not at all.
    bool WriteValue(const gml::GMLVarHandle& value);

    int32_t GetPosition() const { return m_stream->m_position; }
    bool Failed() const { return m_stream->m_failed; }

    // Fills in bytes already written (a length word after the data it counts) without moving the position.
    bool WriteAt(int32_t offset, const void* source, size_t count);

    // size := the bytes written; an owned buffer is first replaced by one of exactly that many bytes.
    void Finish();

    // Puts the bytes written so far (whether or not Finish ran) into the named file of the virtual file store,
    // created or truncated. False, and nothing written, when no slot can be opened or the file cannot take them.
    bool SaveFile(TextFileSlots& slots, std::string_view name) const;

private:
    bool Fail();

    MemoryStream* m_stream;
};
