#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gml {

class GMLObjectInstance;

// Lists of variable-length entries in saved forms end with this int32.
constexpr uint32_t kSaveEndMarker = 0xDEADBEEF;

// The byte stream that saved values and instances are written to: little-endian fields appended to a growing
// buffer. The host copies the bytes into its own memory streams.
class GMLSaveWriter {
public:
    void WriteUInt8(uint8_t value) { m_bytes.push_back(value); }
    void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
    void WriteUInt32(uint32_t value);
    void WriteReal(double value);
    void WriteUInt16(uint16_t value);

    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

    // Instances written in full so far in this stream: a later reference to one of them is written as a
    // reference, so instances that refer to each other in a cycle end.
    void NoteInstanceWritten(const GMLObjectInstance* instance) { m_instances.insert(instance); }
    bool HasWrittenInstance(const GMLObjectInstance* instance) const { return m_instances.count(instance) != 0; }

private:
    std::vector<uint8_t> m_bytes;
    std::unordered_set<const GMLObjectInstance*> m_instances;
};

// Reads what a GMLSaveWriter wrote, over bytes it does not own. Every read is checked against the end: a short
// or damaged stream sets the failure flag, reads give 0 from then on, and the caller sees Failed().
class GMLSaveReader {
public:
    GMLSaveReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    explicit GMLSaveReader(const std::vector<uint8_t>& bytes) : GMLSaveReader(bytes.data(), bytes.size()) {}

    uint8_t ReadUInt8();
    int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
    uint32_t ReadUInt32();
    double ReadReal();
    uint16_t ReadUInt16();
    // The next uint32 without moving on; 0 at the end of the stream.
    uint32_t PeekUInt32();

    // Marks the stream as damaged (a reader found a field it cannot accept); the message names what.
    void Fail(const char* what);
    bool Failed() const { return m_failed; }
    size_t GetPosition() const { return m_position; }
    size_t GetRemaining() const { return m_size - m_position; }

    // Instances read in full so far in this stream, by saved id: a reference resolves to one of them.
    void RememberInstance(int32_t id, GMLObjectInstance* instance) { m_instances.emplace(id, instance); }
    GMLObjectInstance* FindInstance(int32_t id) const;

private:
    bool Take(void* target, size_t bytes);

    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
    bool m_failed = false;
    std::unordered_map<int32_t, GMLObjectInstance*> m_instances;
};

} // namespace gml
