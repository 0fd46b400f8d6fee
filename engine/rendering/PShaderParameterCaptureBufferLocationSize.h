#pragma once

#include "engine/rendering/PShaderParameterCaptureBufferLocation.h"

namespace Quelm::PRendering {

// A location with the value's size: the low 13 bits of m_size are bytes, the top 3 the light slot that a
// light-frequency value reads.
class PShaderParameterCaptureBufferLocationSize : public PShaderParameterCaptureBufferLocation {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderParameterCaptureBufferLocationSize>;
    using PReflectedParent = PShaderParameterCaptureBufferLocation;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PShaderParameterCaptureBufferLocationSize::m_size>(d, "m_size");
    }

    static constexpr uint16_t kSizeMask = 0x1FFF;
    static constexpr uint32_t kLightSlotShift = 13;

    uint32_t getValueSize() const { return m_size & kSizeMask; }
    uint32_t getLightSlot() const { return uint32_t(m_size) >> kLightSlotShift; }

    uint16_t m_size = 0;
};

} // namespace Quelm::PRendering
