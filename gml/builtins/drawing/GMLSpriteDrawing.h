#pragma once

#include <cstdint>
#include <string>

namespace gml {

class GMLColour;
class GMLSpriteRef;

// Sprite drawing. A null sprite, a negative index or a null colour draws nothing; otherwise one item goes to
// the sprite manager (GMLSpriteDrawHooks), which picks frame |sub| modulo the sprite's frame count, scales
// the size and the origin, rotates by `rotation` degrees and colours all four corners (colour, alpha).
// The result is not used by the game: always 0.
int32_t draw_sprite_ext(GMLSpriteRef* sprite, int32_t subimage, double x, double y, double xscale, double yscale,
                        double rotation, const GMLColour* colour, double alpha);
// Frame sub at its own size, white with alpha 1.
void draw_sprite(GMLSpriteRef* sprite, int32_t subimage, double x, double y);
// The same with all corners (colour, 1).
void draw_sprite_blend(GMLSpriteRef* sprite, int32_t subimage, double x, double y, const GMLColour* colour);
// The part (left, top, width, height) of frame sub stretched over the sprite's size times the scales, origin
// (0, 0), rotated by `rotation` degrees; c1 lands top-left, c2 bottom-left, c3 bottom-right, c4 top-right, each
// with alpha.
void draw_sprite_general(GMLSpriteRef* sprite, int32_t subimage, double left, double top, double width,
                         double height, double x, double y, double xscale, double yscale, double rotation,
                         const GMLColour* c1, const GMLColour* c2, const GMLColour* c3, const GMLColour* c4,
                         double alpha);
// Tiles of frame sub covering the current room (its size times the view scale) from a start one tile left of
// (above) the room's edge, offset by x (y). A tile of width or height 0 or less draws nothing, and so do tiles
// so small that the room would take more than a frame can draw (2,048 batches of 2,048).
void draw_sprite_tiled(GMLSpriteRef* sprite, int32_t subimage, double x, double y);
// The same with tiles of the sprite's size times the scales, coloured (colour, alpha).
void draw_sprite_tiled_ext(GMLSpriteRef* sprite, int32_t subimage, double x, double y, double xscale,
                           double yscale, const GMLColour* colour, double alpha);

// Sprite queries. A null sprite or a negative index answers false or 0.
bool sprite_exists(const GMLSpriteRef* sprite);
double sprite_get_width(const GMLSpriteRef* sprite);
int32_t sprite_get_number(const GMLSpriteRef* sprite);
// A new sprite record (no reference taken yet) of the dynamic sprite registered under the name, index -1 when
// there is none.
GMLSpriteRef* sprite_add(const std::u16string& name);
// A dynamic sprite (1508..1539) is queued for removal at the next frame and a record of the value's own (as
// sprite_add makes) then names sprite 0. Shared records (a table sprite's resource constant, the runtime's record
// of an index) are left naming their index, as every value holding them would change too.
void sprite_delete(GMLSpriteRef* sprite);

} // namespace gml
