#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// What a level-clear row tests before its effect.
enum class LevelClearTest {
    NoEnemies,            // no instance of 6, 22 or 658
    Scene133Ready,        // obj_scene_133.mode = 1 and no instance of 6
    Boss469Beaten,        // no enemies and obj_enemy_469 shows sprite 818 or 858
    NoEnemiesNorPickup260, // 6 + 22 + obj_pickup_260 = 0
    Room124,              // the doors and pickups of room 124 (its own routine)
};

// What a row does once its test (and, for a group, its flag sum) and the guard hold.
enum class LevelClearEffect {
    Popup, // obj_text_popup_182 at self, then global.level_active := 1
    Mark,  // global.level_active := 1 only
    None,  // the room only sets its group flag
};

// One row of the level-clear table, tested in table order against the current room. A row of a multi-room group
// sets its flag when the room has no enemies, updates the signposts when it names the next room's flag, then
// applies its effect when the group's flags add up to their count.
struct LevelClearRow {
    const GMLVarHandle* room;
    LevelClearTest test;
    LevelClearEffect effect;
    int32_t flag = -1;                  // the group flag of the room (a global); -1: no group
    std::span<const int32_t> group = {}; // the group's flags, summed
    int32_t signpostFlag = -1;           // the flag of the room the signposts name; -1: none
};

std::span<const LevelClearRow> LevelClearRows();

// Run from the level controller's step: announces the clear of the listed rooms once their enemies are gone.
void scr_check_level_cleared(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
