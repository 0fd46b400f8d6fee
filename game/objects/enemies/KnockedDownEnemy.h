#pragma once

#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_enemy_knocked_down (object 22): the body of an enemy knocked down alive. It slides, may slump against a wall
// (sprite 216, where a player bullet or strike kills it), lies for 100 to 220 steps, gets up and is replaced by
// an unarmed standing enemy of the remembered type (enemy_type). Not a member of the enemy family. Its creators
// set enemy_type, flags, enemy_flag_106, direction, wander_direction, speed and a second-set body's sprite 628.

// The lying frame 1 at rest, friction 0.1, the lying time 100 + random(120), enemy_type obj_enemy_parent and the
// place of the knock-down in copy_x/copy_y.
void obj_enemy_knocked_down_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The slumped body's kill tests, then the slide (stopped at walls and windows, where a square meeting slumps it),
// the lying time's countdown and the start of the getting-up animation.
void obj_enemy_knocked_down_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The end of the getting-up animation: the standing enemy (KnockedDownStandUpRows), unarmed, turned away from
// image_angle, at the place of the knock-down when its own would be inside a solid.
void obj_enemy_knocked_down_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
// The draw of every knocked-down body (22, 93, 827; obj_enemy_knocked_down_draw): shadow and body rotated by
// wander_direction.
void shared_draw_knocked_down(GMLObjectInstance* self, GMLObjectInstance* other);

// A remembered type that stands up as another, tested in table order; other types stand up as themselves.
struct KnockedDownStandUpRow {
    std::span<const GMLVarHandle* const> types;
    const GMLVarHandle* becomes;
};
std::span<const KnockedDownStandUpRow> KnockedDownStandUpRows();
// The first player-family sprites whose strike kills a slumped body.
std::span<const GMLVarHandle* const> KnockedDownStrikeSprites();

} // namespace gml
