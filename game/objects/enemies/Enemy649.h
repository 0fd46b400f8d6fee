#pragma once

#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_enemy_649 (object 649): an armed character that hunts the enemy family with the player's bullets. While it
// acts it fells every ordinary enemy into an obj_enemy_826 and throws its weapon off; a bullet only staggers it;
// a player's touch with a knock-down sprite knocks it down into obj_enemy_649_knocked_down (827), which gets up
// as a new obj_enemy_649. Not a member of the enemy family; no parent.

// Its AI start state (scr_enemy_init_ai_649), a random frame, walking at speed 2, the start values.
void obj_enemy_649_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The level stays active; a stagger only slides (stopping on an axis two steps short of a wall); else the path
// animation, its state script (scr_enemy_ai_649), the felling of the family, and without a player the heading
// snapped to 10 degrees, with one the knock-down test.
void obj_enemy_649_step(GMLObjectInstance* self, GMLObjectInstance* other);
// A player's bullet (other) is stopped with a spark; unless already staggering, the stagger starts along it.
void obj_enemy_649_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
// The stagger's end: walking again with the facing kept through it, at speed 2.
void obj_enemy_649_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
// The enemy draw with its legs (sprite 1116), facing wander_direction, which a stagger keeps.
void obj_enemy_649_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// obj_enemy_649_knocked_down (827); its step is shared_step_knocked_down_get_up, its draw shared_draw_knocked_down.
// Still frame 1, friction 0.1, the lying time 100 + random(120) (the shared_create_knocked_down of enemy 92's form).
void obj_enemy_649_knocked_down_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Up again: a new obj_enemy_649 in state 1 facing back the way the body came, snapped to 90 degrees, moved out of
// solids.
void obj_enemy_649_knocked_down_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

// The player sprites whose touch knocks obj_enemy_649 down, in the order tested.
std::span<const GMLVarHandle* const> Enemy649KnockDownSprites();

} // namespace gml
