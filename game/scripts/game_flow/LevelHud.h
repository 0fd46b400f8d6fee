#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The heads-up displays of the level controllers: the running combo and its payout, the shown score rolling
// toward the score, the weapon line (the gun's rounds, the level-clear and restart texts), the tutorial hints,
// drawn in view coordinates. One routine serves obj_level_controller and obj_level_controller_98; their
// differences are the rows below.

// A gun capacity by the player's sprite.
struct HudCapacityRow {
    std::span<const GMLVarHandle* const> sprites;
    int32_t capacity;
};

// One step of the score roll: while the shown score is more than `below` under the score it gains `gain` (the
// first row that holds).
struct HudRollRow {
    int32_t below;
    int32_t gain;
};

enum class ComboPayout {
    PopupAndAchievements, // c > 1 pays c (300 + 125 c); with the player: popup, achievements, statistics, flash
    OnlyWithMenuFlag130,  // pays c (100 + 125 c) only while the controller's menu_flag_130 > 1
};

enum class LevelClearedWhen {
    LevelActive,  // global.level_active is true
    NoEnemyLeft,  // no obj_enemy_parent, obj_enemy_knocked_down or obj_execution_53
};

struct LevelHudRules {
    std::span<const HudCapacityRow> capacities;
    std::span<const HudRollRow> roll;
    // The combo timer: held at this value at most (0: not held); the drain per frame with mask 13 (else 1);
    // whether the drain is kept in combo_drain and a running set piece (setpiece_counter_608 >= 2) ends the combo.
    int32_t comboTimerHold;
    double mask13Drain;
    bool comboDrainKept;
    ComboPayout payout;
    LevelClearedWhen cleared;
    int32_t clearedScoreText; // the top-right text of the cleared cycle's first 120 frames
    int32_t clearedLineText;  // the weapon line on a cleared floor
    bool variantLine;         // the ammunition line of the characters 589 and 656 (texts 1472, 1473, 1478)
    bool hints;               // the tutorial hints of rooms 14, 15 and 23
};

// obj_level_controller's rules (scr_draw_level_hud_with_hints) and obj_level_controller_98's (scr_draw_level_hud).
const LevelHudRules& LevelHudWithHintsRules();
const LevelHudRules& LevelHud98Rules();

// The display of the rules, a frame of it; self is the controller.
void DrawLevelHud(GMLObjectInstance* self, GMLObjectInstance* other, const LevelHudRules& rules);

// The scripts: obj_level_controller_98's display, obj_level_controller's with the combo payout and hints, and
// obj_level_controller_69's weapon line alone (it touches neither combos nor the score).
void scr_draw_level_hud(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_draw_level_hud_with_hints(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_draw_weapon_hud(GMLObjectInstance* self, GMLObjectInstance* other);
// The level controllers' Shift+E: marks self active; nothing else.
void scr_level_map_export(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
