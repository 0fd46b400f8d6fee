#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_enemy_parent (object 6), the base of the enemy family; obj_enemy_166 uses the same create and step.

// The AI start state, then a random frame, heading and walk (half of them stand), in room 131 standing on frame
// 0 facing the first player instance; alarm 0, the spare hit, the sight countdown and the start values; flags and
// enemy_flag_106 kept when set before.
void obj_enemy_parent_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Back into the room at its edges, awareness into the kill multiplier, the unarmed enemy's weapon search, the wall
// bounce three steps ahead with the window group solid, the animation by the motion, then the state's AI (state 0
// while no player exists).
void obj_enemy_parent_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Shot by the player's bullet (other): the glass alert (a child of obj_enemy_166 becomes an alerted plain enemy),
// the pellet count, the long shot and the blood; on death the award, the corpse with its gore and the weapon.
void obj_enemy_parent_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
// Alarm 0, the wander: a busy enemy (on a path, standing, or in state 1) is polled again in 5 steps; any other
// picks a new heading and pace (half of them stand, on frame 0) for the next 60 to 120 steps. Never again in
// room 131.
void obj_enemy_parent_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// Room start: an enemy placed with sprite 43 carries one of three guns, and the rounds follow the gun
// (EnemyRoomStartGuns); children of obj_enemy_166 keep theirs.
void obj_enemy_parent_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
// Animation end (the family's obj_enemy_parent_animation_end): a standing animation gives way to the matching
// walking sprite at rest.
void shared_enemy_idle_to_walk(GMLObjectInstance* self, GMLObjectInstance* other);

// The rounds the room start gives a gun, by body sprite, in the order tested.
struct EnemyGunRounds {
    const GMLVarHandle* sprite;
    int32_t rounds;
};
std::span<const EnemyGunRounds> EnemyRoomStartGuns();

// Blocks that the family's own steps and hit handlers share with the base enemy.

// Under mask 15, and for a child of obj_enemy_166, the spare hit is gone: hit_timer := 0.
void EnemyLoseSpareHit(GMLObjectInstance* self);
// A child of obj_enemy_166 shot through glass is replaced by an alerted plain enemy (state 2), which keeps its
// flags and enemy_flag_106 when `keepMarks`; true when it was replaced (self is destroyed).
bool EnemyReplaceByAlertedEnemy(GMLObjectInstance* self, bool keepMarks);
// The pellet count with hit_timer lowered, right after the reset, by 1 (2 for a piercing bullet).
void EnemyCountPelletsLoweringHitTimer(GMLObjectInstance* self, GMLObjectInstance* bullet);
// The shot kills: more than one pellet, heads of a coin, or hit_timer below 0. Short-circuited: the coin is drawn
// only for a single pellet (or none).
bool EnemyDiesOfShot(GMLObjectInstance* self);
// The enemy's weapon (the one its sprite shows) thrown off 50 to 90 degrees across the shot with its rounds.
void EnemyDropWeapon(GMLObjectInstance* self, GMLObjectInstance* bullet);
// Out of a solid the enemy stands in: probes from its direction, turning 18 degrees and reaching reach + n / 20 px
// at the n-th probe, and moves out along the first free one; after 99 failures it stays. Leaves the probe's angle
// in enemy_angle_136 and its count in loop_index.
void EnemyUnstickFromSolid(GMLObjectInstance* self, GMLObjectInstance* other, double reach);
// A walker's motion before its AI: on a path, the animation raised to 0.2 while below `pathAnimationBelow`, and a
// path run to its end in state 0 ends; off one, the animation by the speed (an attack's faster one kept) and, when
// `unstick`, out of a solid at 4 px. True while on a path.
bool EnemyWalkOrFollowPath(GMLObjectInstance* self, GMLObjectInstance* other, double pathAnimationBelow,
                           bool unstick);

} // namespace gml
