#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// The enemies' start states and gun choice. Every start script is one sequence (timers, state 0, a new empty
// path, the post, the walk and the turning sign), which the enemy types vary in a few places: a row each.

// How a start script sets speed.
enum class StartSpeed : uint8_t {
    One,
    Zero,
    Kept, // the object's own value stays
    // speed := round(random(1)), then a random heading and alarm 0 in [0, 100)
    DrawnWithHeading,
};
// The turning sign enemy_array_126 of the wall scripts.
enum class StartTurnSign : uint8_t { Plus, Minus, NeverTurns, Unset };

struct EnemyStartState {
    const char* script;
    int32_t delay;
    StartSpeed speed;
    StartTurnSign turnSign;
    bool setsHomeDirection;
    bool facingFirst;             // facing := 0 before everything else
    bool flag190AfterImageSpeed;  // enemy_flag_190 := 0 after image_speed
    bool flag190AfterFlag179;     // enemy_flag_190 := 0 after enemy_flag_179
    bool drawsWander;             // wander_direction := random(360) after the turning sign's place
    bool facingLast;              // facing := 0 after reaction_timer
};

// The nine start scripts, the base (scr_enemy_init_ai_walking) first.
std::span<const EnemyStartState> EnemyStartStates();

// The AI start state of self: timers, state 0, a new empty path, home position, a random walk and heading.
void scr_enemy_init_ai(GMLObjectInstance* self, GMLObjectInstance* other);
// A gun sprite and its rounds for a child of obj_enemy_166; nothing for any other instance.
void scr_enemy_choose_gun(GMLObjectInstance* self, GMLObjectInstance* other);
// The start states of obj_enemy_159 and obj_enemy_649: the common one with enemy_flag_190 := 0 (649 first sets
// facing := 0).
void scr_enemy_init_ai_159(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_init_ai_649(GMLObjectInstance* self, GMLObjectInstance* other);
// The start states of the walking patrols (346, 349, 28), of obj_enemy_350 (standing, delayed) and of the guards
// (348, 30: a random heading, no speed).
void scr_enemy_init_ai_walking(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_init_ai_350(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_init_ai_guard(GMLObjectInstance* self, GMLObjectInstance* other);
// The dog's start state.
void scr_dog_init_ai(GMLObjectInstance* self, GMLObjectInstance* other);
// The start states of the melee walker obj_enemy_37 (walking, no swing delay) and of the standing enemies such as
// obj_enemy_40.
void scr_enemy_init_ai_37(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_init_ai_standing(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
