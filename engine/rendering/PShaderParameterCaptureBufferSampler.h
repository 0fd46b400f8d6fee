#pragma once

#include "engine/rendering/PShaderParameterCaptureBufferTextureBase.h"

namespace Quelm::PRendering {

class PTextureCommonBase;

// A sampler value of back ends that bind samplers alone; its pointer is never read.
class PShaderParameterCaptureBufferSampler : public PShaderParameterCaptureBufferTextureBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderParameterCaptureBufferSampler>;
    using PReflectedParent = PShaderParameterCaptureBufferTextureBase;
    static void registerMembers(PClassDescriptor& d);

    PShaderParameterCaptureBufferSampler() : PShaderParameterCaptureBufferTextureBase(71) {}

    PTextureCommonBase* m_unusedPointer = nullptr;
};

} // namespace Quelm::PRendering
