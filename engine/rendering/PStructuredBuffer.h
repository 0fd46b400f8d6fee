/*
 * Gives the GL structured buffer a class descriptor of its own and a destructor that releases it.
 */
#pragma once

#include "engine/gl/PStructuredBufferGL.h"

namespace Quelm::PRendering {

// The structured buffer that clusters carry.
class PStructuredBuffer : public PStructuredBufferGL {
public:
    using PDescriptor = PClassDescriptorConcrete<PStructuredBuffer>;
    using PReflectedParent = PStructuredBufferGL;
    static void registerMembers(PClassDescriptor&) {}

    PStructuredBuffer() = default;
    PStructuredBuffer(const PStructuredBuffer&) = default;
    PStructuredBuffer& operator=(const PStructuredBuffer&) = default;
    ~PStructuredBuffer()
    {
        // The check lets a buffer that was never created go away without a call to destroyBuffer.
        if (isCreated())
            destroyBuffer();
    }
};

} // namespace Quelm::PRendering
