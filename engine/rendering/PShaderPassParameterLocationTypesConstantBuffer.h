#pragma once

#include "engine/core/base/PArray.h"
#include "engine/rendering/PShaderParameterCaptureBufferLocationTypeConstantBuffer.h"
#include "engine/rendering/PShaderPassParameterLocationTypesBase.h"

namespace Quelm::PRendering {

// The location table of back ends with hardware constant buffers; carried, never read here.
class PShaderPassParameterLocationTypesConstantBuffer : public PShaderPassParameterLocationTypesBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderPassParameterLocationTypesConstantBuffer>;
    using PReflectedParent = PShaderPassParameterLocationTypesBase;
    static void registerMembers(PClassDescriptor& d);

    PShaderPassParameterLocationTypesConstantBuffer() = default;
    PShaderPassParameterLocationTypesConstantBuffer(const PShaderPassParameterLocationTypesConstantBuffer& other)
        : PShaderPassParameterLocationTypesBase(other)
    {
        copyFrom(other);
    }
    PShaderPassParameterLocationTypesConstantBuffer& operator=(const PShaderPassParameterLocationTypesConstantBuffer& other)
    {
        copyFrom(other);
        return *this;
    }

    // Starts, counts and an owned copy of the entries; 13 when they could not be allocated, which are then empty.
    PResult copyFrom(const PShaderPassParameterLocationTypesConstantBuffer& other);

    PArray<PShaderParameterCaptureBufferLocationTypeConstantBuffer> m_parameterLocations;
};

} // namespace Quelm::PRendering
