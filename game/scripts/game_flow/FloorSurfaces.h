#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The floor and decal surfaces that bodies, blood and debris end in, and the sprites kept of the floor.

// Draws self into the surface (a half-alpha black shadow 3 px right and down first when the flag is true),
// destroys self and flags every floor surface controller to refresh.
void scr_stamp_on_surface(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& surface,
                          const GMLVarHandle& shadow);
// Clears the view, decal and floor surfaces transparent.
void scr_clear_surfaces(GMLObjectInstance* self, GMLObjectInstance* other);
// Draws the decal surface into the floor surface and keeps a sprite of the whole floor surface in
// global.floor_sprites; returns that sprite.
GMLVarHandle scr_snapshot_floor_surface(GMLObjectInstance* self, GMLObjectInstance* other);
// Frees and remakes the three surfaces (the view's size, 640 x 480, 640 x 480) cleared, and deletes the kept
// floor sprites (their count becomes 0).
void scr_reset_surfaces(GMLObjectInstance* self, GMLObjectInstance* other);
// Clears the current target and the floor surface through a room-sized surface that is freed again.
void scr_clear_floor_surface(GMLObjectInstance* self, GMLObjectInstance* other);
// Marks self active; nothing else.
void scr_rebuild_floor_surface(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
