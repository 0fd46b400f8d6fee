#pragma once

#include "engine/rendering/PShaderParameterCaptureBufferLocation.h"
#include "engine/rendering/PShaderParameterType.h"

namespace Quelm::PRendering {

// One program parameter of a pass's location table: where its value lies and the type it is sent with.
class PShaderParameterCaptureBufferLocationType : public PShaderParameterCaptureBufferLocation {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderParameterCaptureBufferLocationType>;
    using PReflectedParent = PShaderParameterCaptureBufferLocation;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PShaderParameterCaptureBufferLocationType::m_type>(d, "m_type");
    }

    uint8_t m_type = kNoDataType;
};

} // namespace Quelm::PRendering
