/*
 * Decides whether the current room counts as cleared by walking a table of rooms and running the
 * row whose room is current. A plain row tests what is left in the room and announces the clear at
 * once. A row of a multi-room group first records its room in a global flag and announces when the
 * flags of the whole group add up. Announcing sets global.level_active to 1, which closes the
 * guard for later calls until something sets it back to 0.
 */
#include "game/scripts/game_flow/LevelClearChecks.h"

#include "game/scripts/game_flow/ObjectReads.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

using Test = LevelClearTest;
using Effect = LevelClearEffect;

// Rooms 34, 33, 36 and rooms 45, 46, 47 share these flags, and the quartets reuse them too, so a
// group counts correctly only if the flags were zeroed after the previous group.
constexpr int32_t kTrioFlags[] = {kGlobal_game_flag_598, kGlobal_game_flag_589, kGlobal_game_flag_592};
constexpr int32_t kQuartetFlags[] = {kGlobal_game_flag_255, kGlobal_game_flag_598, kGlobal_game_flag_589,
                                     kGlobal_game_flag_592};

// Rooms 66, 64, 35 and 63 form a chain in which a row's last column is the flag that the next room
// sets: 66 names 589, which 64 sets. Room 63 ends the chain with Effect::None, so its own clear is
// announced from one of the other three rooms.
const LevelClearRow kLevelClearRows[] = {
    {&rm_17, Test::NoEnemies, Effect::Popup},
    {&rm_23, Test::Scene133Ready, Effect::Popup},
    {&rm_65, Test::NoEnemies, Effect::Popup},
    {&rm_148, Test::NoEnemies, Effect::Popup},
    {&rm_53, Test::NoEnemies, Effect::Popup},
    {&rm_20, Test::NoEnemies, Effect::Popup},
    {&rm_22, Test::NoEnemies, Effect::Popup},
    {&rm_119, Test::Boss469Beaten, Effect::Popup},
    {&rm_124, Test::Room124, Effect::Popup},
    {&rm_32, Test::NoEnemies, Effect::Popup},
    {&rm_49, Test::NoEnemies, Effect::Popup},
    {&rm_34, Test::NoEnemies, Effect::Popup, kGlobal_game_flag_598, kTrioFlags},
    {&rm_33, Test::NoEnemies, Effect::Popup, kGlobal_game_flag_589, kTrioFlags},
    {&rm_36, Test::NoEnemies, Effect::Popup, kGlobal_game_flag_592, kTrioFlags},
    {&rm_66, Test::NoEnemies, Effect::Mark, kGlobal_game_flag_592, kQuartetFlags, kGlobal_game_flag_589},
    {&rm_64, Test::NoEnemies, Effect::Mark, kGlobal_game_flag_589, kQuartetFlags, kGlobal_game_flag_598},
    {&rm_35, Test::NoEnemies, Effect::Mark, kGlobal_game_flag_598, kQuartetFlags, kGlobal_game_flag_255},
    {&rm_63, Test::NoEnemies, Effect::None, kGlobal_game_flag_255},
    {&rm_45, Test::NoEnemies, Effect::Popup, kGlobal_game_flag_592, kTrioFlags},
    {&rm_46, Test::NoEnemies, Effect::Popup, kGlobal_game_flag_589, kTrioFlags},
    {&rm_47, Test::NoEnemies, Effect::Popup, kGlobal_game_flag_598, kTrioFlags},
    {&rm_59, Test::NoEnemies, Effect::Popup, kGlobal_game_flag_592, kQuartetFlags},
    {&rm_48, Test::NoEnemies, Effect::Popup, kGlobal_game_flag_589, kQuartetFlags},
    {&rm_57, Test::NoEnemies, Effect::Popup, kGlobal_game_flag_598, kQuartetFlags},
    {&rm_50, Test::NoEnemies, Effect::Popup, kGlobal_game_flag_255, kQuartetFlags},
    {&rm_56, Test::NoEnemiesNorPickup260, Effect::Popup},
};

int32_t ClearCount(const GMLVarHandle& object) { return instance_number(object.ToObject()); }

bool NoEnemiesLeft()
{
    return ClearCount(obj_enemy_parent) + ClearCount(obj_enemy_knocked_down) + ClearCount(obj_enemy_658) == 0;
}

// An enemy bullet still in flight delays the clear, even with no enemies left.
bool ClearGuard() { return Global(kGlobal_level_active) == 0 && ClearCount(obj_enemy_bullet) == 0; }

bool ClearTestHolds(Test test)
{
    switch (test) {
    case Test::NoEnemies:
        return NoEnemiesLeft();
    case Test::Scene133Ready:
        return FirstInstanceValue(obj_scene_133, kSlot_mode) == 1 && !instance_exists(obj_enemy_parent);
    case Test::Boss469Beaten: {
        const GMLVarHandle sprite = FirstInstanceValue(obj_enemy_469, kSlot_sprite_index);
        return NoEnemiesLeft() && (sprite == spr_818 || sprite == spr_858);
    }
    case Test::NoEnemiesNorPickup260:
        return ClearCount(obj_enemy_parent) + ClearCount(obj_enemy_knocked_down) + ClearCount(obj_pickup_260) == 0;
    case Test::Room124:
        // RunClearRow sends this test to Room124Clear before it gets here, so the case only
        // completes the switch.
        break;
    }
    return false;
}

// Call it behind a level_active check: it makes a popup on each call, and setting the flag is what
// stops the next one.
void AnnounceClear(GMLObjectInstance* self, Effect effect)
{
    if (effect == Effect::Popup) {
        GMLVarHandle popup;
        instance_create(popup, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                        obj_text_popup_182.ToObject());
    }
    Global(kGlobal_level_active) = 1;
}

// A flag that was never set is undefined and adds as 0.
bool GroupComplete(std::span<const int32_t> flags)
{
    // The sum works because the flags hold 0 or 1: a quartet with three rooms done gives 3, which
    // is not 4. A flag holding 2 would count for two rooms.
    GMLVarHandle sum(0);
    for (int32_t flag : flags) {
        if (Global(flag).GetType() != eGMLVarType_Undefined)
            sum = sum + Global(flag);
    }
    return sum == int32_t(flags.size());
}

// The pickups that lead back to the previous room show whether the group's next room is cleared.
void UpdateSignposts(int32_t nextFlag)
{
    GMLResourceRef* previous = room_previous(room.ToRoom());
    const GMLVarHandle& sprite = Global(nextFlag) == 0 ? spr_411 : spr_420;
    With(obj_touch_pickup_170, [&](GMLObjectInstance* pickup) {
        if (Var(pickup, kSlot_target_room) == previous)
            Var(pickup, kSlot_portrait_sprite) = sprite;
    });
}

// Nothing happens while a marker 217 exists. After that, the steps run on each call, so they test
// the old value before they change it.
void Room124Clear(GMLObjectInstance* self)
{
    if (instance_exists(obj_marker_217))
        return;
    With(obj_door_31, [](GMLObjectInstance* door) {
        if (Var(door, kSlot_solid) == 1)
            Var(door, kSlot_solid) = 0;
    });
    With(obj_pickup_715, [](GMLObjectInstance* pickup) {
        // Moving mode from 0 to 1 keeps the sound loop from being started again for this pickup on
        // the next call.
        if (Var(pickup, kSlot_mode) == 0) {
            Var(pickup, kSlot_mode) = 1;
            sound_loop(snd_38.ToSound());
        }
    });
    // Mended: the game has no guard here and adds a popup on every step; the room clears once.
    if (!instance_exists(obj_pickup_581) && FirstInstanceValue(obj_pickup_715, kSlot_can_interact) == 1 &&
        Global(kGlobal_level_active) == 0)
        AnnounceClear(self, Effect::Popup);
}

void RunClearRow(GMLObjectInstance* self, const LevelClearRow& row)
{
    if (row.test == Test::Room124) {
        Room124Clear(self);
        return;
    }
    if (row.flag < 0) {
        if (ClearTestHolds(row.test) && ClearGuard())
            AnnounceClear(self, row.effect);
        return;
    }
    // The flag is set before the group is summed, so the room that completes the group can
    // announce in the same call. The flag stays set when the player leaves, which lets rooms be
    // cleared in any order.
    if (NoEnemiesLeft()) {
        Global(row.flag) = 1;
        if (row.signpostFlag >= 0)
            UpdateSignposts(row.signpostFlag);
    }
    // Whether or not enemies remain here, the group may be complete.
    if (row.effect != Effect::None && GroupComplete(row.group) && ClearGuard())
        AnnounceClear(self, row.effect);
}

} // namespace

std::span<const LevelClearRow> LevelClearRows() { return kLevelClearRows; }

void scr_check_level_cleared(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // A registered fake replaces the whole script, including the player check below.
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_check_level_cleared")) {
        (*fake)(self, other, {});
        return;
    }
    // Without a player no room is cleared and no group flag is set, even if the last enemy is
    // gone.
    if (!instance_exists(obj_player_parent))
        return;
    for (const LevelClearRow& row : kLevelClearRows) {
        if (room == *row.room)
            RunClearRow(self, row);
    }
}

} // namespace gml
