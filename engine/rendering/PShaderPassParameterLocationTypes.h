#pragma once

#include "engine/core/base/PArray.h"
#include "engine/rendering/PShaderParameterCaptureBufferLocationType.h"
#include "engine/rendering/PShaderPassParameterLocationTypesBase.h"

namespace Quelm::PRendering {

// A location table: for each program parameter of one kind, where its value lies in the capture buffer of its
// frequency and the type it is sent with.
class PShaderPassParameterLocationTypes : public PShaderPassParameterLocationTypesBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderPassParameterLocationTypes>;
    using PReflectedParent = PShaderPassParameterLocationTypesBase;
    static void registerMembers(PClassDescriptor& d);

    PShaderPassParameterLocationTypes() = default;
    PShaderPassParameterLocationTypes(const PShaderPassParameterLocationTypes& other)
        : PShaderPassParameterLocationTypesBase(other)
    {
        copyFrom(other);
    }
    PShaderPassParameterLocationTypes& operator=(const PShaderPassParameterLocationTypes& other)
    {
        copyFrom(other);
        return *this;
    }

    // Starts, counts and an owned copy of the entries; 13 when they could not be allocated, which are then empty.
    PResult copyFrom(const PShaderPassParameterLocationTypes& other);

    PArray<PShaderParameterCaptureBufferLocationType> m_parameterLocations;
};

} // namespace Quelm::PRendering
