#pragma once

namespace gml {

class GMLObjectInstance;

// The pieces that projectile hits leave on walls and glass (object 36), managed in bulk by a heads-up part
// (object 874): they fade from white to light grey as they slow and spin, and a piece that has stopped is drawn
// for good into the decal surface (global.decal_surface), which the floor shows from then on, and destroyed.

// The part's step. Each piece takes its start speed (prop_value_234) on the first step that finds none, its
// colour from speed / start speed (white at the start speed, light grey at rest; a piece that started at rest
// is light grey), and its spin (prop_value_217) on image_angle through the built-in write. The stopped ones are
// drawn with their shadow into the decal surface, then destroyed once every piece has been seen.
void update_effect_36_and_bake(GMLObjectInstance* self, GMLObjectInstance* other);

// The part's draw: every piece still there, with its shadow at (1, 1).
void draw_effect_36_shadowed(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
