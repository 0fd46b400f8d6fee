/*
 * Turns integers and doubles into fixed little-endian bytes and back, then moves them through the
 * engine's streams in one exact read or write per field. Shifting instead of copying memory keeps
 * the saved form the same on any host byte order.
 */
#include "gml/runtime/GMLStreamIO.h"

#include <bit>
#include <cstring>

namespace gml {

using Quelm::PSerialization::PStreamReader;
using Quelm::PSerialization::PStreamWriter;

namespace {

void PutLE(uint8_t* out, uint64_t bits, int bytes)
{
    // Lowest byte first: 0x01020304 in 4 bytes becomes 04 03 02 01.
    for (int i = 0; i < bytes; ++i)
        out[i] = uint8_t(bits >> (8 * i));
}

uint64_t GetLE(const uint8_t* in, int bytes)
{
    uint64_t bits = 0;
    // Widened before the shift, since a promoted int cannot be shifted by 32 or more.
    for (int i = 0; i < bytes; ++i)
        bits |= uint64_t(in[i]) << (8 * i);
    return bits;
}

} // namespace

bool WriteInt32(PStreamWriter& stream, int32_t value)
{
    uint8_t bytes[4];
    PutLE(bytes, uint32_t(value), 4);
    return stream.writeExact(bytes, 4) == Quelm::PRESULT_OK;
}

bool WriteDouble(PStreamWriter& stream, double value)
{
    uint8_t bytes[8];
    PutLE(bytes, std::bit_cast<uint64_t>(value), 8);
    return stream.writeExact(bytes, 8) == Quelm::PRESULT_OK;
}

bool WriteBytes(PStreamWriter& stream, const uint8_t* bytes, uint32_t count)
{
    return count == 0 || stream.writeExact(bytes, count) == Quelm::PRESULT_OK;
}

bool ReadInt32(PStreamReader& stream, int32_t& value)
{
    uint8_t bytes[4];
    // On failure the caller's value keeps what it held.
    if (stream.readExact(bytes, 4) != Quelm::PRESULT_OK)
        return false;
    value = int32_t(uint32_t(GetLE(bytes, 4)));
    return true;
}

bool ReadDouble(PStreamReader& stream, double& value)
{
    uint8_t bytes[8];
    if (stream.readExact(bytes, 8) != Quelm::PRESULT_OK)
        return false;
    value = std::bit_cast<double>(GetLE(bytes, 8));
    return true;
}

bool ReadBytes(PStreamReader& stream, uint8_t* bytes, uint32_t count)
{
    return count == 0 || stream.readExact(bytes, count) == Quelm::PRESULT_OK;
}

uint64_t BytesLeft(const PStreamReader& stream)
{
    // With the maximum as the answer, a caller's count check passes and the reads themselves must
    // find the end.
    if (stream.getSize() < 0)
        return UINT64_MAX;
    uint64_t size = uint64_t(stream.getSize());
    // A position past the end gives 0: at 12 of 10 bytes the unsigned subtraction would wrap to a
    // huge count.
    return stream.getPosition() < size ? size - stream.getPosition() : 0;
}

} // namespace gml
