#pragma once

#include <cstdint>

#include "engine/core/base/PSharray.h"
#include "engine/rendering/PStructuredBufferBase.h"

namespace Quelm::PRendering {

// The GL half of a structured buffer. The device makes no GL object for it: nothing sets m_created.
class PStructuredBufferGL : public PStructuredBufferBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PStructuredBufferGL>;
    using PReflectedParent = PStructuredBufferBase;
    static void registerMembers(PClassDescriptor&) {}

    PStructuredBufferGL();
    ~PStructuredBufferGL();
    PStructuredBufferGL(const PStructuredBufferGL& other);
    PStructuredBufferGL& operator=(const PStructuredBufferGL& other);

    bool isCreated() const { return m_created != 0; }
    // Forgets the GL object; 0.
    PResult destroyBuffer();

    PSharray<uint32_t> m_bufferSlots; // one slot, 0, after construction
    uint32_t m_created = 0;
};

} // namespace Quelm::PRendering
