#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLEvents.h"

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The enemies' draw: an additive halo that flares after each shot, a second sprite under a walking body, and the
// body with a black drop shadow, shaken for a few frames after it fires. One procedure with five switches; the
// nine handlers below are its rows, and the bleeding enemies and the dog draw through it too. Its countdowns run
// once per drawn view.

// At which angle the sprites are drawn.
enum class EnemyDrawAngle : uint8_t {
    Copy,      // wander_direction := direction first, then wander_direction
    Direction, // direction; wander_direction is left as the other events set it
    Facing,    // wander_direction as it stands (the caller has set it)
};

struct EnemyDrawSwitches {
    bool shake;                // enemy_amount_70 decays by 0.5 and jitters the body up and left by S/2 to S
    EnemyDrawAngle angle;
    bool standingTest;         // a standing sprite sets active := 1 and shows nothing under the body
    const GMLVarHandle* under; // the sprite under the body, at twice the body's frame; none when null
    const GMLVarHandle* fallen; // with standingTest: a dying sprite that, like a standing one, shows nothing under
};

void EnemyDraw(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyDrawSwitches& switches);

// obj_enemy_parent (6) and obj_enemy_166.
void obj_enemy_parent_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_enemy_30.
void obj_enemy_30_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_enemy_parent_347 and obj_enemy_348.
void shared_enemy_draw_alt_shadow(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_enemy_28 and obj_enemy_159.
void shared_enemy_draw_direction(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_enemy_346.
void obj_enemy_346_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_enemy_234 and obj_enemy_236.
void shared_enemy_draw_steady(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_enemy_237 to obj_enemy_240.
void shared_enemy_draw_steady_direction(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_enemy_349 and obj_enemy_350.
void shared_enemy_draw_steady_alt_shadow(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_enemy_37 and obj_enemy_40.
void shared_enemy_draw_steady_standing(GMLObjectInstance* self, GMLObjectInstance* other);

// The family as data: each handler with its switches.
struct EnemyDrawRow {
    const char* name;
    GMLEventHandler handler;
    EnemyDrawSwitches switches;
};
std::span<const EnemyDrawRow> EnemyDrawRows();

} // namespace gml
