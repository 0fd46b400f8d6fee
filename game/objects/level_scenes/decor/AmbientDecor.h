#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Decor that animates on its own, reacting to nothing.

// 753: plays frames 0 to 5 once at 0.2 a step (friction 0.25) and stops on frame 5.
void obj_decor_753_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_753_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The create of 407 and 757: a random angle.
void shared_create_random_angle(GMLObjectInstance* self, GMLObjectInstance* other);
// 757: races left 17 px a step; past x -48 it jumps 496 to 696 px right with a new angle and a height of -32 to 0
// (it wraps on the left only).
void obj_decor_757_step(GMLObjectInstance* self, GMLObjectInstance* other);
// 763: its frame moves 0.1 a step toward a target frame (0 or 3) picked at each alarm: 100 to 500 steps first,
// then every 100 to 200.
void obj_effect_763_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_763_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_763_step(GMLObjectInstance* self, GMLObjectInstance* other);
// 764: loops its sprite at 0.15; after a first wait of 100 to 500 steps, plays sprite 1262 once every 600 steps and
// goes back to sprite 1261 at its end.
void obj_effect_764_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_764_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_764_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

// The overlay decors (767, 768): their sprite at 0.25 a step, drawn with the overlay sprite's frame of the same
// number on top, the same place, scale, angle, blend and alpha, without a shadow.
struct AmbientOverlayRow {
    int32_t object;
    const GMLVarHandle* sprite;
    double imageSpeed;
    const GMLVarHandle* overlay;
};
std::span<const AmbientOverlayRow> AmbientOverlayRows();
void obj_decor_767_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_767_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_768_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_768_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
