#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/shell/files/MemoryStream.h"

namespace gml {
class GMLObjectInstance;
class GMLVarHandle;
}
class TextFileSlots;

// Consumes a MemoryStream in the order it was written: one made elsewhere (not owned), or one that LoadFile makes
// from a file of the virtual file store (owned, a copy, so the file may change while it is read).
class MemoryStreamReader {
public:
    MemoryStreamReader() = default;
    explicit MemoryStreamReader(MemoryStream* stream) : m_stream(stream) {}
    MemoryStreamReader(const MemoryStreamReader&) = delete;
    MemoryStreamReader& operator=(const MemoryStreamReader&) = delete;
    // Deletes an owned stream (and its buffer); a caller's stream is left exactly as it is.
    ~MemoryStreamReader();

    // Reads the whole named file into a stream of its own. A missing file (or no free slot) leaves the reader as
    // it was and gives false.
    bool LoadFile(TextFileSlots& slots, std::string_view name);

    // Copies the next bytes and moves on. Past the valid bytes (or without a stream) the target is zeroed, the
    // position stays and the stream is marked failed; every later read then gives zeros as well.
    bool Read(void* target, size_t count);
    int32_t ReadInt32() { return int32_t(ReadUInt32()); }
    // Moves on without copying (a reader of its own has consumed the bytes); past the valid bytes it fails as
    // Read does.
    bool Skip(size_t count);
    uint32_t ReadUInt32();
    // Replaces the value by the saved form at the position, read in place by the gml runtime's reader. A damaged
    // form leaves the value as it was and marks the stream failed. Instance bodies the form made are appended to
    // `created` and belong to the caller after a read that succeeds.
    bool ReadValue(gml::GMLVarHandle& value, std::vector<gml::GMLObjectInstance*>& created);

    MemoryStream* GetStream() const { return m_stream; }
    bool Failed() const { return !m_stream || m_stream->m_failed; }
    int32_t GetRemaining() const { return m_stream ? m_stream->m_size - m_stream->m_position : 0; }
    // Marks the stream damaged: a reader above this one found a field it cannot accept.
    void Fail();

private:
    void DropOwnedStream();

    bool m_ownsStream = false;
    MemoryStream* m_stream = nullptr;
};
