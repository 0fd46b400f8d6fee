#pragma once

#include <cstdint>

namespace gml {

class GMLColour;
class GMLSpriteRef;

// Sprite drawing. A null sprite, a negative index or a null colour draws nothing; otherwise one item goes to
// the sprite manager (GMLSpriteDrawHooks), which picks frame |sub| modulo the sprite's frame count, scales
// the size and the origin, rotates by `rotation` degrees and colours all four corners (colour, alpha).
// The result is not used by the game: always 0.
int32_t draw_sprite_ext(GMLSpriteRef* sprite, int32_t subimage, double x, double y, double xscale, double yscale,
                        double rotation, const GMLColour* colour, double alpha);

} // namespace gml
