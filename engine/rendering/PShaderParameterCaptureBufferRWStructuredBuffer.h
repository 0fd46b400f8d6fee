#pragma once

#include "engine/rendering/PShaderParameterCaptureBufferTextureBase.h"

namespace Quelm::PRendering {

class PStructuredBuffer;

// A read-write structured-buffer value; carried for other back ends, never bound here.
class PShaderParameterCaptureBufferRWStructuredBuffer : public PShaderParameterCaptureBufferTextureBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderParameterCaptureBufferRWStructuredBuffer>;
    using PReflectedParent = PShaderParameterCaptureBufferTextureBase;
    static void registerMembers(PClassDescriptor& d);

    PShaderParameterCaptureBufferRWStructuredBuffer() : PShaderParameterCaptureBufferTextureBase(73) {}

    PStructuredBuffer* m_rwStructuredBuffer = nullptr;
};

} // namespace Quelm::PRendering
