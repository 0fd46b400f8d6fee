#pragma once

#include <cstdint>

#include "engine/core/PStream.h"

namespace gml {

// Little-endian fields of the runtime's saved forms, written and read one by one through the engine's streams.
// Each returns false when the stream could not take or give every byte.

bool WriteInt32(Quelm::PSerialization::PStreamWriter& stream, int32_t value);
bool WriteDouble(Quelm::PSerialization::PStreamWriter& stream, double value);
bool WriteBytes(Quelm::PSerialization::PStreamWriter& stream, const uint8_t* bytes, uint32_t count);

bool ReadInt32(Quelm::PSerialization::PStreamReader& stream, int32_t& value);
bool ReadDouble(Quelm::PSerialization::PStreamReader& stream, double& value);
bool ReadBytes(Quelm::PSerialization::PStreamReader& stream, uint8_t* bytes, uint32_t count);

// How many bytes are left to read, or UINT64_MAX when the stream does not know its size. Readers check counts
// against it before they allocate.
uint64_t BytesLeft(const Quelm::PSerialization::PStreamReader& stream);

} // namespace gml
