#pragma once

namespace Quelm::PRendering {
class PTexture2D;
}

// What a screen icon asks of the renderer: the engine's "Shaders/Icon.cgfx" quad in the game, a recorder in tests.
class ScreenIconRenderer {
public:
    virtual ~ScreenIconRenderer() = default;
    // One quad centred at the world translation, size in pixels ("Size"), the frame's texture rectangle
    // u, v, u size, v size ("TextureCoordinates").
    virtual void DrawIcon(Quelm::PRendering::PTexture2D* texture, const float size[2], const float textureCoordinates[4],
                          const float translation[3]) = 0;
};
