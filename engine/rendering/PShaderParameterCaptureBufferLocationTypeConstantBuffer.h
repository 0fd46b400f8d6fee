/*
 * Extends the base location entry with three values and registers each by name, so reflection can
 * fill them. PReflectedParent names the base class, whose own members are not repeated in
 * registerMembers.
 */
#pragma once

#include "engine/rendering/PShaderParameterCaptureBufferLocation.h"
#include "engine/rendering/PShaderParameterType.h"

namespace Quelm::PRendering {

// The location-table entry of back ends with hardware constant buffers; carried, never read here.
class PShaderParameterCaptureBufferLocationTypeConstantBuffer : public PShaderParameterCaptureBufferLocation {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderParameterCaptureBufferLocationTypeConstantBuffer>;
    using PReflectedParent = PShaderParameterCaptureBufferLocation;
    static void registerMembers(PClassDescriptor& d)
    {
        using C = PShaderParameterCaptureBufferLocationTypeConstantBuffer;
        addMember<&C::m_constantBufferLocation>(d, "m_constantBufferLocation");
        addMember<&C::m_size>(d, "m_size");
        addMember<&C::m_type>(d, "m_type");
    }

    uint32_t m_constantBufferLocation = 0;
    uint32_t m_size = 0;
    // Starts as kNoDataType (52), not 0, so an entry that was never filled does not pass for one
    // with data type 0.
    uint8_t m_type = kNoDataType;
};

} // namespace Quelm::PRendering
