#pragma once

#include <cstdint>

namespace Quelm::PRendering {
class PTexture2D;
}

// What the sprite batch asks of the renderer: the engine's mesh-instance drawing in the game, a recorder in tests.
class SpriteBatchRenderer {
public:
    virtual ~SpriteBatchRenderer() = default;
    // "TextureSampler" of the sprite material bound to the texture with the sprite sampler state.
    virtual void BindTexture(Quelm::PRendering::PTexture2D* texture) = 0;
    // One batch as a triangle list through mesh segment `segment` of the pool (0..4095): the vertices
    // (36 bytes each) and 16-bit indices lie in frame scratch memory.
    virtual void DrawBatch(int32_t segment, const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                           uint32_t indexCount) = 0;
};
