#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The dormant enemies 165, 167, 168, 451, 525, 526 and 765 (children of obj_enemy_166): they rest in place and
// test at intervals whether they see the player (closer than 220 px, no wall, door or glass 39 on the line);
// then each hands over to an awake enemy in state 1 with alert_timer 15, its rounds, flags and the lock-on.
//   shape A (165, 167): woken at once as its enemy_type;
//   shape B (451, 526, 765): woken at once as a plain enemy, also by mode 1 (the noise alert of rooms 118, 119);
//   shape C (168, 525): the sight or mode 1 starts the getting-up sprite 299, whose end steps 16 px ahead and wakes.

enum class DormantShape { A, B, C };
// Step 5 and step 12 of the creates.
enum class DormantFifth { None, IdleAlarm, RandomFrame3 };
enum class DormantLast { None, NearestDecor91, CycleAlarm1, CycleAlarm0 };

// One object: its create (the steps in their order, absent ones off) and its wake.
struct DormantRow {
    int32_t object;
    // Create.
    double imageSpeed;
    bool randomFrame;    // image_index := random(1000), else 0
    DormantFifth fifth;  // alarm 0 := random(100) + 10, or image_index := floor(random(3))
    bool heading;        // direction := random(360)
    bool pathLast;       // the empty path made after the enemy type (167), else after the rounds
    bool typed;          // enemy_type chosen (and the rounds cleared for obj_enemy_40)
    bool chooseFirst;    // the type drawn before the room tests, else only outside the rooms of obj_enemy_40
    const GMLVarHandle* rooms40[2];
    const GMLVarHandle* room6; // a room that always wakes a plain enemy
    bool clearMode;
    DormantLast last;
    // Behaviour.
    DormantShape shape;
    int32_t interval;              // steps between sight tests
    const GMLVarHandle* resting;   // shape C's resting sprite
    const GMLVarHandle* awakeSprite; // the sprite the woken enemy gets (451: 43), or null
    bool leavesEffect;             // 765: an obj_effect_766 flies off
};

std::span<const DormantRow> DormantRows();

void obj_enemy_165_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_167_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_168_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_451_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_525_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_526_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_765_create(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_enemy_165_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_167_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_168_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_451_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_525_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_526_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_765_step(GMLObjectInstance* self, GMLObjectInstance* other);

// A faint flickering glow under the resting sprite, turned to direction (525: its mat, sprite 875, beneath).
void obj_enemy_165_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_525_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// 165's variation: at the end of a cycle of sprite 305, sprite 345 once at a chance of 1 in 5, then back.
void obj_enemy_165_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
// 167's small effect 7 px ahead; still again for 100 to 299 steps.
void obj_enemy_167_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
// Shape C up on its feet: 16 px ahead, awake (168 whatever animation ended; 525 only after sprite 299, as
// obj_enemy_40 in room 65).
void obj_enemy_168_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_525_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

// A slow getting-up from frame 0.
void obj_enemy_525_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// A cycle of the resting sprite 874 every 250 steps (526's never stops once started).
void obj_enemy_525_alarm1(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_526_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
