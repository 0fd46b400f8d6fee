/*
 * Defines a capture-buffer record that marks itself as kind 72 when constructed and adds one
 * resource pointer to the kind, slot and sampler it inherits.
 */
#pragma once

#include "engine/rendering/PShaderParameterCaptureBufferTextureBase.h"

namespace Quelm::PRendering {

class PStructuredBuffer;

// A structured-buffer value; carried for other back ends, never bound here.
class PShaderParameterCaptureBufferStructuredBuffer : public PShaderParameterCaptureBufferTextureBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderParameterCaptureBufferStructuredBuffer>;
    using PReflectedParent = PShaderParameterCaptureBufferTextureBase;
    static void registerMembers(PClassDescriptor& d);

    PShaderParameterCaptureBufferStructuredBuffer() : PShaderParameterCaptureBufferTextureBase(72) {}

    // Null until a writer sets it; the record has no destructor that would release it.
    PStructuredBuffer* m_structuredBuffer = nullptr;
};

} // namespace Quelm::PRendering
