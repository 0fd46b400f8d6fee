#include "gml/builtins/drawing/GMLSpriteDrawing.h"

#include <cmath>

#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "gml/runtime/values/GMLText.h"

namespace gml {

int32_t draw_sprite_ext(GMLSpriteRef* sprite, int32_t subimage, double x, double y, double xscale, double yscale,
                        double rotation, const GMLColour* colour, double alpha)
{
    if (!sprite || sprite->GetIndex() < 0 || !colour)
        return 0;
    // The sprite manager is not part of the world yet: its hook stands for the entry look-up and the batch
    // item; while it is unset there is no entry, and so nothing is drawn.
    auto draw = SpriteDrawHooks().drawSprite;
    if (!draw)
        return 0;
    GMLSpriteDraw item;
    item.spriteIndex = sprite->GetIndex();
    item.subimage = subimage;
    item.x = float(x);
    item.y = float(y);
    item.xscale = float(xscale);
    item.yscale = float(yscale);
    item.rotation = float(rotation);
    item.red = float(colour->GetRed());
    item.green = float(colour->GetGreen());
    item.blue = float(colour->GetBlue());
    item.alpha = float(alpha);
    draw(item);
    return 0;
}

} // namespace gml

namespace gml {

namespace {

float channel(const GMLColour* colour, int32_t k)
{
    if (!colour)
        return 0.0f;
    return float(k == 0 ? colour->GetRed() : k == 1 ? colour->GetGreen() : colour->GetBlue());
}

// The index of a sprite argument that can be drawn, -1 for a null sprite or a negative index.
int32_t drawableIndex(const GMLSpriteRef* sprite) { return sprite && sprite->GetIndex() >= 0 ? sprite->GetIndex() : -1; }

bool spriteInfo(int32_t index, GMLSpriteInfo& info)
{
    auto get = SpriteDrawHooks().spriteInfo;
    return index >= 0 && get && get(index, &info);
}

// One item at its own size through the draw_sprite_ext path: scale 1, no rotation.
void drawPlain(GMLSpriteRef* sprite, int32_t subimage, double x, double y, float red, float green, float blue)
{
    auto draw = SpriteDrawHooks().drawSprite;
    const int32_t index = drawableIndex(sprite);
    if (index < 0 || !draw)
        return;
    GMLSpriteDraw item;
    item.spriteIndex = index;
    item.subimage = subimage;
    item.x = float(x);
    item.y = float(y);
    item.red = red;
    item.green = green;
    item.blue = blue;
    draw(item);
}

// The first tile's column (row) for an offset v and a tile size s > 0: 0 at 0, else one tile left of (above)
// the edge for a positive offset; a negative one already lies within a tile left of it.
// The most items one frame can draw: 2,048 batches of 2,048.
constexpr double kMaxTiles = 2048.0 * 2048.0;

float tileStart(double offset, float size)
{
    const float v = float(offset);
    if (v == 0.0f)
        return 0.0f;
    const float start = std::floor(float(std::fmod(v, size)));
    return v > 0.0f ? start - size : start;
}

void drawTiled(GMLSpriteRef* sprite, int32_t subimage, double x, double y, double xscale, double yscale,
               const float colour[4])
{
    const GMLSpriteDrawHooks& hooks = SpriteDrawHooks();
    const int32_t index = drawableIndex(sprite);
    GMLSpriteInfo info;
    if (index < 0 || !spriteInfo(index, info) || !hooks.beginItem)
        return;
    const float sx = float(xscale), sy = float(yscale);
    const float w = info.width * sx, h = info.height * sy;
    // Tiles of no size (a scale of 0 or less, an empty sprite) would never reach the room's far edge.
    if (!(w > 0.0f) || !(h > 0.0f))
        return;
    const double scale = hooks.viewScale ? hooks.viewScale() : 1.0;
    const float roomWidth = float(scale * room_width.ToReal());
    const float roomHeight = float(scale * room_height.ToReal());
    const float x0 = tileStart(x, w), y0 = tileStart(y, h);
    // Tiny tiles would need more items than a frame's batches can hold, and a float that no longer grows by a
    // tile would loop for ever: such a tiling draws nothing.
    const double columns = std::ceil((double(roomWidth) + w - x0) / w);
    const double rows = std::ceil((double(roomHeight) + h - y0) / h);
    if (!(columns * rows <= kMaxTiles) || x0 + w == x0 || y0 + h == y0 || roomWidth + w == roomWidth ||
        roomHeight + h == roomHeight)
        return;
    for (float row = y0; row < roomHeight + h; row += h) {
        for (float column = x0; column < roomWidth + w; column += w) {
            if (!hooks.beginItem(index))
                return;
            hooks.setItemPosition(column, row);
            hooks.setItemFrame(index, subimage);
            hooks.setItemSize(w, h);
            hooks.setItemColour(colour[0], colour[1], colour[2], colour[3]);
            hooks.commitItem();
        }
    }
}

} // namespace

void draw_sprite(GMLSpriteRef* sprite, int32_t subimage, double x, double y)
{
    drawPlain(sprite, subimage, x, y, 1.0f, 1.0f, 1.0f);
}

void draw_sprite_blend(GMLSpriteRef* sprite, int32_t subimage, double x, double y, const GMLColour* colour)
{
    drawPlain(sprite, subimage, x, y, channel(colour, 0), channel(colour, 1), channel(colour, 2));
}

void draw_sprite_general(GMLSpriteRef* sprite, int32_t subimage, double left, double top, double width,
                         double height, double x, double y, double xscale, double yscale, double rotation,
                         const GMLColour* c1, const GMLColour* c2, const GMLColour* c3, const GMLColour* c4,
                         double alpha)
{
    const GMLSpriteDrawHooks& hooks = SpriteDrawHooks();
    const int32_t index = drawableIndex(sprite);
    GMLSpriteInfo info;
    if (index < 0 || !spriteInfo(index, info) || !hooks.beginItem || !hooks.beginItem(index))
        return;
    hooks.setItemPosition(float(x), float(y));
    hooks.setItemPart(index, subimage, float(left), float(top), float(width), float(height));
    const float sx = float(xscale), sy = float(yscale);
    hooks.setItemSize(info.width * sx, info.height * sy);
    hooks.setItemOrigin(0.0f, 0.0f);
    hooks.setItemRotation(float(rotation));
    const float a = float(alpha);
    const float corners[4][4] = {{channel(c1, 0), channel(c1, 1), channel(c1, 2), a},
                                 {channel(c2, 0), channel(c2, 1), channel(c2, 2), a},
                                 {channel(c3, 0), channel(c3, 1), channel(c3, 2), a},
                                 {channel(c4, 0), channel(c4, 1), channel(c4, 2), a}};
    hooks.setItemCornerColours(corners[0], corners[1], corners[2], corners[3]);
    hooks.commitItem();
}

void draw_sprite_tiled(GMLSpriteRef* sprite, int32_t subimage, double x, double y)
{
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    drawTiled(sprite, subimage, x, y, 1.0, 1.0, white);
}

void draw_sprite_tiled_ext(GMLSpriteRef* sprite, int32_t subimage, double x, double y, double xscale,
                           double yscale, const GMLColour* colour, double alpha)
{
    const float tint[4] = {channel(colour, 0), channel(colour, 1), channel(colour, 2), float(alpha)};
    drawTiled(sprite, subimage, x, y, xscale, yscale, tint);
}

bool sprite_exists(const GMLSpriteRef* sprite)
{
    auto has = SpriteDrawHooks().hasSprite;
    const int32_t index = drawableIndex(sprite);
    return index >= 0 && has && has(index);
}

double sprite_get_width(const GMLSpriteRef* sprite)
{
    GMLSpriteInfo info;
    return spriteInfo(drawableIndex(sprite), info) ? double(info.width) : 0.0;
}

int32_t sprite_get_number(const GMLSpriteRef* sprite)
{
    GMLSpriteInfo info;
    return spriteInfo(drawableIndex(sprite), info) ? info.frameCount : 0;
}

GMLSpriteRef* sprite_add(const std::u16string& name)
{
    const std::string narrow = NarrowText(name);
    auto find = SpriteDrawHooks().findDynamicSprite;
    return new GMLSpriteRef(find ? find(narrow.c_str()) : -1);
}

void sprite_delete(GMLSpriteRef* sprite)
{
    if (!sprite || sprite->GetIndex() < kSharedSpriteCount)
        return;
    if (auto queue = SpriteDrawHooks().queueRemoveSprite)
        queue(sprite->GetIndex());
    // The runtime's own record of an index is shared by every value converted from it; only a value's own record
    // (sprite_add's) changes.
    if (sprite != SpriteRefForIndex(sprite->GetIndex()))
        sprite->SetIndex(0);
}

} // namespace gml
