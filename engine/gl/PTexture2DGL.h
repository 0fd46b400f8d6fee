#pragma once

#include <cstdint>

#include "engine/core/base/PSharray.h"
#include "engine/gl/PTextureBufferGL.h"
#include "engine/rendering/PTexture2DBase.h"

namespace Quelm::PRendering {

// The GL half of a 2D texture: its ring of GL copies and the target they were created on.
class PTexture2DGL : public PTexture2DBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PTexture2DGL>;
    using PReflectedParent = PTexture2DBase;
    static void registerMembers(PClassDescriptor& d);

    PTexture2DGL();

    bool isCreated() const { return m_target != 0; }
    // Under the render lock: a GL texture with its level storage for every slot that has none (an empty ring
    // gets one slot). 0; a slot GL gave no name keeps 0.
    PResult createTexture();
    // Defines the level of every slot from offset 0 of the bound pixel-unpack buffer; the caller holds the lock.
    void uploadLevel(uint32_t level, uint32_t width, uint32_t height);

    PSharray<PTextureBufferGL> m_buffers;
    uint32_t m_target = 0; // 0 until the GL texture exists
};

} // namespace Quelm::PRendering
