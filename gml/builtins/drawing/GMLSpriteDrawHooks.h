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

// What the sprite queries read of a sprite's entry.
struct GMLSpriteInfo {
    float width = 0.0f;
    float height = 0.0f;
    int32_t frameCount = 0;
};

// What the sprite drawing built-ins reach of the host's sprite manager, which fills these in when it starts.
// Without a sprite manager there is no sprite entry to draw, so nothing is drawn.
struct GMLSpriteDrawHooks {
    // One item into the sprite batch (the entry of the index made on first use; nothing when none can be).
    void (*drawSprite)(const GMLSpriteDraw& item) = nullptr;

    // The entry of an index (made on first use, no reference added); false when none can be had.
    bool (*spriteInfo)(int32_t spriteIndex, GMLSpriteInfo* info) = nullptr;
    // Whether the manager holds an entry for the index already (a table index through the sprite remap).
    bool (*hasSprite)(int32_t spriteIndex) = nullptr;
    // The dynamic sprite registered under a name; -1 when there is none.
    int32_t (*findDynamicSprite)(const char* name) = nullptr;
    // The removal of a dynamic sprite at the start of the next frame, each index at most once.
    void (*queueRemoveSprite)(int32_t spriteIndex) = nullptr;
    // The factor of the room's width and height that the tiled sprites cover.
    double (*viewScale)() = nullptr;

    // The current batch item, as the multi-item built-ins fill it. beginItem answers false, beginning nothing,
    // for a sprite without an entry; it flushes the batch when the texture changes or the batch is full, and
    // sets the sprite's unscaled origin, no rotation and the current depth.
    bool (*beginItem)(int32_t spriteIndex) = nullptr;
    void (*setItemPosition)(float x, float y) = nullptr;
    void (*setItemFrame)(int32_t spriteIndex, int32_t subimage) = nullptr;
    // Part (left, top, width, height) in pixels of the frame.
    void (*setItemPart)(int32_t spriteIndex, int32_t subimage, float left, float top, float width,
                        float height) = nullptr;
    void (*setItemSize)(float width, float height) = nullptr;
    void (*setItemOrigin)(float x, float y) = nullptr;
    void (*setItemRotation)(float degrees) = nullptr;
    void (*setItemColour)(float red, float green, float blue, float alpha) = nullptr;
    // Four colours (r, g, b, a) into the corners top-left, bottom-left, bottom-right, top-right in this order.
    void (*setItemCornerColours)(const float* c1, const float* c2, const float* c3, const float* c4) = nullptr;
    // The depth of the item set, then the batch count advanced.
    void (*commitItem)() = nullptr;
    // SpriteManager::QueueRemoveAllDynamicSprites: every dynamic sprite is removed at the start of the next frame.
    void (*queueRemoveAllDynamicSprites)() = nullptr;
};

// The installed hooks; assign members directly.
GMLSpriteDrawHooks& SpriteDrawHooks();

} // namespace gml
