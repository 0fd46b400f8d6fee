#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLEvents.h"

namespace gml {

class GMLObjectInstance;

// Event bodies that many objects share through their event-table rows. Each uses self only.

// The default look: draw_self, the drop shadow at (2, 3) and the sprite (or the stamp into a tile layer).
void shared_draw_self(GMLObjectInstance* self, GMLObjectInstance* other);
// image_speed := 0.2 (a real): the create of slowly animated decor, and the alarm 0 that starts a resting enemy's
// idle cycle.
void shared_create_slow_animation(GMLObjectInstance* self, GMLObjectInstance* other);
// The explicit shadowed draw of doors, windows and glass: the frame (image_index as an int) in black at alpha 0.5
// at (x + 2, y + 3), then at (x, y) in image_blend and image_alpha, both with the instance's scale and angle.
void shared_draw_with_shadow(GMLObjectInstance* self, GMLObjectInstance* other);
// A floor decal's first step: stamped into global.floor_surface (without, or with its shadow) and gone.
void shared_step_bake_into_floor(GMLObjectInstance* self, GMLObjectInstance* other);
void shared_step_bake_into_floor_with_shadow(GMLObjectInstance* self, GMLObjectInstance* other);
// A decal that stays an instance: the step does nothing.
void shared_step_skip_bake(GMLObjectInstance* self, GMLObjectInstance* other);

// Which objects' events name a shared body: one row per body and event (the stop and slow animations serve two
// events each). The lists hold every user the game has, built or not; an event-table row lands with its object.
struct SharedBodyUsers {
    const char* body;
    GMLEventHandler handler;
    int32_t kind;
    int32_t subevent;
    std::span<const int16_t> objects;
};
std::span<const SharedBodyUsers> SharedBodyUserLists();

} // namespace gml
