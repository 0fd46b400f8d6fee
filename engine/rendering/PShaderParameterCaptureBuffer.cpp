/*
 * Writes one parameter value into a capture buffer once its definition has passed the checks. The
 * light slot is tested before the buffer, so a bad slot gives the out-of-range result even when
 * the buffer is null.
 */
#include "engine/rendering/PShaderParameterCaptureBuffer.h"

#include <atomic>
#include <cstring>

#include "engine/core/base/PEscapeForMessage.h"
#include "engine/core/base/PTTYCallback.h"
#include "engine/rendering/PShaderParameterDefinition.h"

namespace Quelm::PRendering {

namespace {

constexpr uint32_t kSizeWordBytes = 4;
constexpr uint32_t kLightSlots = 4;

std::atomic<bool> g_lightSlotReported{false};

} // namespace

PResult writeCaptureBufferValue(uint8_t* buffer, const PShaderParameterDefinition& definition, const void* value)
{
    const PShaderParameterCaptureBufferLocationSize& location = definition.m_bufferLoc;
    // The draw's light list has four slots; a value that names another would be read from nowhere.
    if (definition.getFrequency() == kFrequencyLight && location.getLightSlot() >= kLightSlots) {
        // exchange returns the previous value, so just one caller prints, even when several
        // threads get here together.
        if (!g_lightSlotReported.exchange(true))
            ttyPrintf(PTTY_WARNING, "Shader parameter \"%s\" reads light slot %u; only 0 to 3 exist, it is not written\n",
                      escapeForMessage(definition.m_name.c_str() ? definition.m_name.c_str() : "").c_str(),
                      location.getLightSlot());
        return PRESULT_OUT_OF_RANGE;
    }
    const uint32_t offset = location.m_offset;
    const uint32_t size = location.getValueSize();
    if (!buffer)
        return PRESULT_NULL_POINTER;
    // Keeps the size word intact and the value inside the buffer: with 32 bytes, 16 at offset 8
    // fit, while 16 at offset 20 would end at 36.
    if (offset < kSizeWordBytes || uint64_t(offset) + size > getCaptureBufferSize(buffer))
        return PRESULT_OUT_OF_RANGE;
    if (size)
        std::memcpy(buffer + offset, value, size);
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
