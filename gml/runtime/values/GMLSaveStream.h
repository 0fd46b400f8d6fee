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

// The byte streams of every saved form in the runtime (values, instances, alarm arrays, paths, motion grids):
// little-endian fields appended to a growing buffer. The host copies the bytes into its own memory streams.
class GMLSaveWriter {
public:
    // Copies the bytes as they stand; every field below goes through it.
    void Write(const void* source, size_t count);
    void WriteUInt8(uint8_t value) { Write(&value, 1); }
    void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
    void WriteUInt32(uint32_t value);
    void WriteReal(double value);
    void WriteUInt16(uint16_t value);

    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    // Empty again, as if new, keeping the memory it holds: for a writer reused for many saves.
    void Clear();

    // Instances written in full so far in this stream: a later reference to one of them is written as a
    // reference, so instances that refer to each other in a cycle end.
    void NoteInstanceWritten(const GMLObjectInstance* instance) { m_instances.insert(instance); }
    bool HasWrittenInstance(const GMLObjectInstance* instance) const { return m_instances.count(instance) != 0; }

private:
    std::vector<uint8_t> m_bytes;
    std::unordered_set<const GMLObjectInstance*> m_instances;
};

// Reads what a GMLSaveWriter wrote, over bytes it does not own. Every read is checked against the end: a short
// or damaged stream sets the failure flag, reads give 0 from then on, and the caller sees Failed(). Saves are
// user files, so a failed read takes back what it made: a value being read keeps its old contents, and the
// instance bodies the stream created go back to the pool when the reader ends.
class GMLSaveReader {
public:
    // Values nest (arrays, lists, tables, instances): deeper than this is damage, not a save the game made, and
    // stops before the reader's recursion could exhaust the stack.
    static constexpr int32_t kMaxDepth = 512;

    GMLSaveReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    explicit GMLSaveReader(const std::vector<uint8_t>& bytes) : GMLSaveReader(bytes.data(), bytes.size()) {}
    GMLSaveReader(const GMLSaveReader&) = delete;
    GMLSaveReader& operator=(const GMLSaveReader&) = delete;
    ~GMLSaveReader();

    // Copies the next bytes; zeroes the target and fails when the stream holds fewer.
    bool Read(void* target, size_t count);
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
    // Bodies this stream took from the instance pool for nested instances. They belong to the caller after a
    // read that succeeds; after a failed one the reader disposes of them.
    void NoteCreatedInstance(GMLObjectInstance* instance) { m_created.push_back(instance); }
    const std::vector<GMLObjectInstance*>& GetCreatedInstances() const { return m_created; }

    // One level deeper into nested values: false (and the stream failed) beyond kMaxDepth. Each Enter that
    // succeeds is paired with a Leave.
    bool Enter();
    void Leave() { --m_depth; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
    bool m_failed = false;
    int32_t m_depth = 0;
    std::unordered_map<int32_t, GMLObjectInstance*> m_instances;
    std::vector<GMLObjectInstance*> m_created;
};

} // namespace gml
