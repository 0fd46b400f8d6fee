#pragma once

#include <span>

namespace gml {

class GMLObjectInstance;

// The enemy types 234 to 240, placed only by rooms, each with its simpler AI inline in its step: the armed
// wanderer 234 and guard 236, the armed patrollers 237 and 239 (239 follows walls), the melee patroller 238 and the
// standing melee enemy 240, and the animal 235 that follows walls on its left. Their draws are the family's
// (EnemyDrawFamily, the dog's for 235), their bullet deaths 234's and 235's own (EnemyTypes234To240Deaths) or the
// base enemy's.

// ---- Creates: one routine over a row per type ----

// How a create sets the heading and the pace.
enum class EnemyStartPace {
    Wander, // a random heading; walking at speed 1 or standing on a coin; the animation by the speed
    Guard,  // a random heading, standing
    Walk,   // speed 1 along the placed heading, the animation at 0.1
    Stand,  // standing, no animation; a random heading drawn after the spare hit
};

enum class EnemyStartExtra {
    None,
    WallFollower, // 239: enemy_array_126 := 0, enemy_flag_190 := 0
    Animal,       // 235: turn_sign := 1, wall_follow_suspended := 0
};

struct EnemyStartRow {
    const char* name;
    void (*init)(GMLObjectInstance*, GMLObjectInstance*); // the AI start script run first; none when null
    EnemyStartPace pace;
    double alarmBase; // alarm 0 := base + random(range); not set when the range is 0
    double alarmRange;
    double delay; // delay_timer
    bool home;    // target_x, target_y := the start position
    EnemyStartExtra extra;
};

// image_speed 0 and a random frame, the pace, the wander alarm, the spare hit (0 or 1), the sight countdown (0 to
// 29), 24 rounds, state 0, the delay, no cooldown, the home point, no weapon target, the extras.
void EnemyStartFromRow(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStartRow& row);
// The rows of 234 to 240, by object in that order.
std::span<const EnemyStartRow> EnemyTypeStartRows();

void obj_enemy_234_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_235_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_236_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_237_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_238_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_239_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_240_create(GMLObjectInstance* self, GMLObjectInstance* other);

// ---- Steps ----

// 234 and 236: the wall bounce and the path with the window group solid, the look (scr_enemy_spot_player), then
// state 1 runs at the player and fires within 190 px, state 2 stands and turns to fire at the aim point. Without a
// player 234 drops to state 0; 236 also stops and paths home unless it is there.
void obj_enemy_234_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_236_step(GMLObjectInstance* self, GMLObjectInstance* other);
// 237 and 239: idle, the patrol (at a wall turning 10 degrees a step onto the next right angle; 239 turns right
// wherever its right side is open until its first wall ahead or alert, then only left at walls), out of a solid
// first; alerted, 234's chase and aim.
void obj_enemy_237_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_239_step(GMLObjectInstance* self, GMLObjectInstance* other);
// 238 and 240: the patrol (238) or standing (240); alerted, a run at the player up to speed 3 and a swing within
// 32 px; while the swing animates, the player 16 px ahead dies.
void obj_enemy_238_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_240_step(GMLObjectInstance* self, GMLObjectInstance* other);
// 235: wall following with the wall on its left (doors count as walls), its own look within 220 px with a cry,
// the charge up to speed 4, and faster than 1 a touch that kills the player and removes it.
void obj_enemy_235_step(GMLObjectInstance* self, GMLObjectInstance* other);

// ---- Alarm, room start, animation end ----

// 234's wander: a busy wanderer (on a path or in state 1) is polled again in 5 steps; any other picks a heading
// and walks or stands (on frame 0) for 60 to 119 steps.
void obj_enemy_234_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// 234 placed with sprite 138 is active; sprite 43 becomes one of three guns; the rounds follow the gun.
void obj_enemy_234_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
// Room start of the melee enemies 238, 240, 37 and 40: one of the four melee weapons, no rounds.
void shared_room_start_melee_sprite(GMLObjectInstance* self, GMLObjectInstance* other);
// Animation end of 238 and 240: a finished swing returns to the walking sprite at rest, the next one mirrored
// (image_yscale negated); enemy_flag_148 tells whether it did.
void shared_animation_end_melee_swing(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
