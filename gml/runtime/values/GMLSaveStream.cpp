/*
 * Turns fields into little-endian bytes and back, independent of the host's byte order. Writes
 * gather in one growing buffer, while reads advance a position that stays put when a field does
 * not fit. The first failure sticks: later reads yield zeros, so callers can check once at the
 * end.
 */
#include "gml/runtime/values/GMLSaveStream.h"

#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"

namespace gml {

void GMLSaveWriter::Write(const void* source, size_t count)
{
    const auto* bytes = static_cast<const uint8_t*>(source);
    // Most writes are one field of 1 to 8 bytes: appended byte by byte they cost less than a range insert (or a
    // grow and copy) with its general path.
    if (count <= 8) {
        for (size_t i = 0; i < count; ++i)
            m_bytes.push_back(bytes[i]);
        return;
    }
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
}

void GMLSaveWriter::Clear()
{
    m_bytes.clear();
    // Instances noted for the previous save must go too, or the next one would refer to records it
    // does not contain.
    m_instances.clear();
}

void GMLSaveWriter::WriteUInt32(uint32_t value)
{
    uint8_t b[4];
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<uint8_t>(value >> (8 * i));
    Write(b, 4);
}

void GMLSaveWriter::WriteUInt16(uint16_t value)
{
    uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Write(b, 2);
}

void GMLSaveWriter::WriteReal(double value)
{
    uint64_t bits;
    // Copies the bit pattern, so the value survives exactly; 1.0 becomes six zero bytes, then F0
    // 3F.
    std::memcpy(&bits, &value, sizeof bits);
    uint8_t b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<uint8_t>(bits >> (8 * i));
    Write(b, 8);
}

GMLSaveReader::~GMLSaveReader()
{
    if (!m_failed)
        return;
    for (GMLObjectInstance* instance : m_created)
        DisposeSavedInstance(instance);
}

bool GMLSaveReader::Enter()
{
    // Tested before counting, so a refused Enter leaves the depth unchanged and needs no Leave.
    if (m_depth >= kMaxDepth) {
        Fail("values nest too deeply");
        return false;
    }
    ++m_depth;
    return true;
}

bool GMLSaveReader::Read(void* target, size_t bytes)
{
    // Compares with what remains, since adding a huge count to the position could wrap around.
    if (m_failed || bytes > m_size - m_position) {
        if (!m_failed)
            Fail("the stream ends inside a field");
        // The field readers ignore the result and rely on these zeros.
        std::memset(target, 0, bytes);
        return false;
    }
    std::memcpy(target, m_data + m_position, bytes);
    m_position += bytes;
    return true;
}

uint8_t GMLSaveReader::ReadUInt8()
{
    uint8_t value;
    Read(&value, 1);
    return value;
}

uint16_t GMLSaveReader::ReadUInt16()
{
    uint8_t b[2];
    Read(b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t GMLSaveReader::ReadUInt32()
{
    uint8_t b[4];
    Read(b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

uint32_t GMLSaveReader::PeekUInt32()
{
    // Checked first because ReadUInt32 would mark a short stream as failed, and peeking must not.
    if (m_failed || m_size - m_position < 4)
        return 0;
    size_t at = m_position;
    uint32_t value = ReadUInt32();
    m_position = at;
    return value;
}

double GMLSaveReader::ReadReal()
{
    uint8_t b[8];
    Read(b, 8);
    uint64_t bits = 0;
    // Goes from the last byte down, so b[7] ends up in the top bits.
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | b[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void GMLSaveReader::Fail(const char* what)
{
    // Only the first failure is reported.
    if (!m_failed)
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Saved GML data rejected at byte %zu: %s\n", m_position, what);
    m_failed = true;
}

GMLObjectInstance* GMLSaveReader::FindInstance(int32_t id) const
{
    // For a repeated id this finds the instance remembered first, as emplace keeps the existing
    // entry.
    auto it = m_instances.find(id);
    return it == m_instances.end() ? nullptr : it->second;
}

} // namespace gml
