#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/base/PResult.h"

namespace Quelm::PRendering {

class PShaderParameterDefinition;

// A capture buffer is a byte block whose first 32-bit word is its size; values lie at the offsets their
// definitions give. These are the rules every owner of a buffer writes by.

inline uint32_t getCaptureBufferSize(const uint8_t* buffer)
{
    uint32_t size;
    std::memcpy(&size, buffer, sizeof size);
    return size;
}

// Copies a raw value of the definition's size (m_size AND 0x1FFF bytes) to its offset. 3 and nothing written when
// the offset is below 4 or the value would end past the size word, or when a light-frequency definition names a
// light slot above 3 (the draw has four; reported once). 1 without a buffer.
PResult writeCaptureBufferValue(uint8_t* buffer, const PShaderParameterDefinition& definition, const void* value);

} // namespace Quelm::PRendering
