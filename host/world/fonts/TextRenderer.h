#pragma once

#include <cstdint>

#include "host/world/fonts/TextMesh.h"
#include "host/world/fonts/TextPlacement.h"

namespace Quelm {
class PCluster;
}
namespace Quelm::PRendering {
class PTexture2D;
}

// What the font slots ask of the renderer: the engine's mesh-instance drawing with a material per font in the
// game, a recorder in tests. Slots are 0..41.
class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    // The slot's own material, a clone of the effect cluster's first material, sampling the page texture with
    // nearest filtering and clamping; false when it cannot be made (the slot then draws nothing).
    virtual bool CreateFontMaterial(int32_t slot, Quelm::PRendering::PTexture2D* page, Quelm::PCluster* effect) = 0;
    // Gives the slot's material back; nothing for a slot without one.
    virtual void ReleaseFontMaterial(int32_t slot) = 0;
    // A triangle list of quadCount glyph quads: 4 vertices of 20 bytes (x, y, 0, u, v) and 6 16-bit indices each.
    // The data is the caller's, read during the call.
    virtual TextMesh* CreateTextMesh(const float* vertices, const uint16_t* indices, uint32_t quadCount) = 0;
    virtual void DestroyTextMesh(TextMesh* mesh) = 0;
    // The mesh with the slot's material, "BlendColor" the colour (r, g, b, a).
    virtual void DrawTextMesh(int32_t slot, TextMesh* mesh, const TextPlacement& placement, const float colour[4]) = 0;
};
