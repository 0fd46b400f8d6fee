#pragma once

#include <cstdint>
#include <vector>

// The engine's rendering and geometry classes at their places, as engine start leaves them, before any test class
// joins: the decoder entry reads what the geometry seeds hold.
void prepareGeometrySeedClasses();

// Writer clusters of the geometry classes (a level-of-detail group of two levels over mesh instances, a trigger with
// two receivers of types made at run time, an occluder with its child runs and its placement), in both byte orders,
// the modifier-network seeds, and the sprite, font and node classes (a collection, an atlas with an animation, a font
// with glyphs and kerning, a small node tree).
void appendGeometrySeeds(std::vector<std::vector<uint8_t>>& seeds);
