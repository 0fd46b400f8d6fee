/*
 * Gives enemies their starting values and, for one family, a gun. Each start script only passes
 * its own name to StartAi, which looks up the matching row and runs one shared sequence, with the
 * row switching single steps on or off. Slots that a row does not mention keep what they held
 * before. The path and ai_state set here are what the sight and noise scripts later work on, so a
 * start script has to run before them. Choosing the gun is a separate script that sets sprite and
 * ammunition together.
 */
#include "game/scripts/enemy/EnemyStartStates.h"

#include <cstring>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kShotDelay = 15;
// Upper bounds for random_real; the values drawn are fractions, not whole steps.
constexpr double kAlertSpread = 30;
constexpr double kAlarmSpread = 100;
constexpr double kFullTurn = 360;
constexpr int32_t kNoReaction = -1;
constexpr int32_t kWornMaskOfMoreRounds = 10;
constexpr double kMoreRounds = 1.33;

namespace start_rows {
using enum StartSpeed;
using enum StartTurnSign;

// script, delay, speed, turning sign, home direction, facing first, 190 after image_speed, 190 after 179, wander,
// facing last.
constexpr EnemyStartState kStartStates[] = {
    {"scr_enemy_init_ai_walking", kShotDelay, One, Plus, true, false, false, false, false, false},
    {"scr_enemy_init_ai_37", 0, One, Plus, true, false, false, false, false, false},
    {"scr_enemy_init_ai_standing", 0, Zero, Unset, true, false, false, false, false, false},
    {"scr_enemy_init_ai_350", kShotDelay, Zero, Unset, true, false, false, false, false, false},
    {"scr_enemy_init_ai_159", kShotDelay, One, Plus, true, false, true, false, false, false},
    {"scr_enemy_init_ai_649", kShotDelay, One, Plus, true, true, true, false, false, false},
    {"scr_dog_init_ai", kShotDelay, One, Minus, true, false, false, true, false, true},
    {"scr_enemy_init_ai_guard", kShotDelay, Kept, NeverTurns, false, false, false, false, true, false},
    {"scr_enemy_init_ai", kShotDelay, DrawnWithHeading, Unset, true, false, false, false, true, false},
};

} // namespace start_rows

using start_rows::kStartStates;

// Matches the whole name exactly. A name without a row falls back to the first one, the walking
// start, so a new start script needs its row here to get its own values.
const EnemyStartState& StartStateOf(const char* script)
{
    for (const EnemyStartState& row : kStartStates) {
        if (std::strcmp(row.script, script) == 0)
            return row;
    }
    return kStartStates[0];
}

// Unset writes nothing and keeps the slot's earlier value, while NeverTurns stores a real 0; the
// two are not interchangeable.
void SetTurnSign(GMLObjectInstance* self, StartTurnSign sign)
{
    GMLVarHandle& turnSign = Var(self, kSlot_enemy_array_126);
    switch (sign) {
    case StartTurnSign::Plus: turnSign = 1; break;
    case StartTurnSign::Minus: turnSign = -1; break;
    case StartTurnSign::NeverTurns: turnSign = 0; break;
    case StartTurnSign::Unset: break;
    }
}

// The one start sequence; the row says where a type differs. Statement order is the game's, so the draws come
// in its order: alert_timer, then speed, direction and alarm 0, then wander_direction.
void StartAi(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStartState& row)
{
    // Looked up under the row's script name, so each start script can be faked separately although
    // they share this body.
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor(row.script)) {
        (*fake)(self, other, {});
        return;
    }
    if (row.facingFirst)
        Var(self, kSlot_facing) = 0;
    Var(self, kSlot_delay_timer) = row.delay;
    Var(self, kSlot_ai_state) = 0;
    // Spreads the first sight tests of enemies created together. A draw of 12.4 is down to -0.6
    // after 13 calls of the sight script, and the 14th call tests.
    Var(self, kSlot_alert_timer) = random_real(kAlertSpread);
    // Gives the enemy a path of its own; the noise search writes its route into this slot, so
    // enemies must not share one.
    path_add(Var(self, kSlot_path));
    Var(self, kSlot_in_sight) = 1;
    // Remembers where the enemy was placed, before any movement changes x and y.
    Var(self, kSlot_copy_x) = Var(self, kSlot_x);
    Var(self, kSlot_copy_y) = Var(self, kSlot_y);
    // Has to precede the speed switch: a row that draws a heading replaces direction there, and
    // home_direction must keep the one the enemy was created with.
    if (row.setsHomeDirection)
        Var(self, kSlot_home_direction) = Var(self, kSlot_direction);
    Var(self, kSlot_image_speed) = 0;
    // enemy_flag_190 is cleared at one of two places, or not at all. A row with neither flag
    // leaves the slot alone.
    if (row.flag190AfterImageSpeed)
        Var(self, kSlot_enemy_flag_190) = 0;
    switch (row.speed) {
    case StartSpeed::One: Var(self, kSlot_speed) = 1; break;
    case StartSpeed::Zero: Var(self, kSlot_speed) = 0; break;
    case StartSpeed::Kept: break;
    case StartSpeed::DrawnWithHeading:
        // Rounding makes the speed either 0 or 1: a draw of 0.3 stands still, 0.8 walks.
        Var(self, kSlot_speed) = round(random_real(1));
        Var(self, kSlot_direction) = random_real(kFullTurn);
        // Alarm 0 gets up to 100 steps, so enemies started together do not fire it on the same
        // step.
        Var(self, kSlot_alarm).Index(0) = random_real(kAlarmSpread);
        break;
    }
    Var(self, kSlot_enemy_flag_179) = 0;
    if (row.flag190AfterFlag179)
        Var(self, kSlot_enemy_flag_190) = 0;
    SetTurnSign(self, row.turnSign);
    // The last draw of the sequence. Moving it, or drawing for rows that do not ask for it, would
    // shift every later random number.
    if (row.drawsWander)
        Var(self, kSlot_wander_direction) = random_real(kFullTurn);
    Var(self, kSlot_reaction_timer) = kNoReaction;
    if (row.facingLast)
        Var(self, kSlot_facing) = 0;
    // Values that the room's instance creation code or an earlier event gave these stay.
    if (!variable_local_exists(self, other, kSlot_flags))
        Var(self, kSlot_flags) = 0;
    if (!variable_local_exists(self, other, kSlot_enemy_flag_106))
        Var(self, kSlot_enemy_flag_106) = 0;
}

// Resolves the name to its row first, so the fake lookup above uses the name stored in the row.
void StartAi(GMLObjectInstance* self, GMLObjectInstance* other, const char* script)
{
    StartAi(self, other, StartStateOf(script));
}

} // namespace

// Exposes the rows in table order; the span points at constant data, so it stays valid for the
// whole run.
std::span<const EnemyStartState> EnemyStartStates() { return kStartStates; }

void scr_enemy_init_ai(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StartAi(self, other, "scr_enemy_init_ai");
}

void scr_enemy_init_ai_159(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StartAi(self, other, "scr_enemy_init_ai_159");
}

void scr_enemy_init_ai_649(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StartAi(self, other, "scr_enemy_init_ai_649");
}

void scr_enemy_init_ai_walking(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StartAi(self, other, "scr_enemy_init_ai_walking");
}

void scr_enemy_init_ai_350(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StartAi(self, other, "scr_enemy_init_ai_350");
}

void scr_enemy_init_ai_guard(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StartAi(self, other, "scr_enemy_init_ai_guard");
}

void scr_dog_init_ai(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StartAi(self, other, "scr_dog_init_ai");
}

void scr_enemy_init_ai_37(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StartAi(self, other, "scr_enemy_init_ai_37");
}

void scr_enemy_init_ai_standing(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StartAi(self, other, "scr_enemy_init_ai_standing");
}

void scr_enemy_choose_gun(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_enemy_choose_gun", self, other))
        return;
    GMLVarHandle parent;
    object_get_parent(parent, Var(self, kSlot_object_index));
    // Only direct children of obj_enemy_166 get a gun; for others the sprite and ammunition stay
    // untouched.
    if (!(parent == obj_enemy_166))
        return;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // Room 14 gives a fixed sprite and makes no draw; elsewhere choose picks one of the two with
    // equal chance.
    if (room == rm_14)
        sprite = spr_60;
    else
        sprite = choose(spr_114, spr_43);
    GMLVarHandle& ammo = Var(self, kSlot_ammo);
    // Goes by the sprite just set, so it must follow the choice. The 6 and 24 agree with the
    // weapon table's counts for weapons 1 and 0, which show as 114 and 43; a change there has to
    // be repeated here.
    ammo = sprite == spr_114 ? 6 : 24;
    // Needs both the mask number and the chosen flag. Rounding up gives whole rounds: 6 x 1.33 =
    // 7.98 becomes 8, and 24 x 1.33 = 31.92 becomes 32.
    if (Global(kGlobal_mask_number) == kWornMaskOfMoreRounds && Global(kGlobal_mask_chosen).ToBool())
        ammo = ceil(ammo.ToReal() * kMoreRounds);
}

} // namespace gml
