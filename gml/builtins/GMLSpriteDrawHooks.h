#pragma once

#include <cstdint>

namespace gml {

// One sprite item as draw_sprite_ext hands it to the sprite manager: every real already narrowed to a 32-bit
// float, the colour's components 0 to 1.
struct GMLSpriteDraw {
    int32_t spriteIndex = -1;
    int32_t subimage = 0;
    float x = 0.0f;
    float y = 0.0f;
    float xscale = 1.0f;
    float yscale = 1.0f;
    float rotation = 0.0f; // degrees
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
};

// What the sprite drawing built-ins reach of the host's sprite manager, which fills these in when it starts.
// Without a sprite manager there is no sprite entry to draw, so nothing is drawn.
struct GMLSpriteDrawHooks {
    // One item into the sprite batch (the entry of the index made on first use; nothing when none can be).
    void (*drawSprite)(const GMLSpriteDraw& item) = nullptr;
};

// The installed hooks; assign members directly.
GMLSpriteDrawHooks& SpriteDrawHooks();

} // namespace gml
