/*
 * Saves a checkpoint of the running game and resets its statistics. The checkpoint first places
 * the view and clears the players' persistence, then writes the image, then puts the running
 * game's values back; that order decides what the image contains. Both resets read one table with
 * a column for each, and the new-game reset also zeroes two global arrays. Calling instances lend
 * their variables as counters and temporary storage.
 */
#include "game/scripts/game_flow/CheckpointAndResets.h"

#include <string>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"

namespace gml {

namespace {

constexpr int32_t kUntouched = StatResetRow::kUntouched;

// A reset skips a row whose column is kUntouched. The level reset thus leaves screen_flag_648 and
// setpiece_counter_608 alone, while the new-game reset sets them to 1 and 0; the last two rows are
// the reverse, cleared by the level reset only.
constexpr StatResetRow kStatResets[] = {
    {kGlobal_game_counter_591, 0, 0},
    {kGlobal_score, 0, 0},
    {kGlobal_combo_timer, 0, 0},
    {kGlobal_game_flag_643, 0, 0},
    {kGlobal_bonus_points, 0, 0},
    {kGlobal_kill_points, 0, 0},
    {kGlobal_game_flag_669, 0, 0},
    {kGlobal_game_flag_653, 0, 0},
    {kGlobal_game_flag_654, 0, 0},
    {kGlobal_game_flag_659, 0, 0},
    {kGlobal_game_flag_660, 1, 1},
    {kGlobal_screen_flag_648, kUntouched, 1},
    {kGlobal_game_flag_670, 1, 1},
    {kGlobal_game_flag_671, 1, 1},
    {kGlobal_game_flag_672, 1, 1},
    {kGlobal_game_flag_673, 1, 1},
    {kGlobal_setpiece_flag_616, 1, 1},
    {kGlobal_combo_count, 0, 0},
    {kGlobal_kill_count, 0, 0},
    {kGlobal_setpiece_counter_608, kUntouched, 0},
    {kGlobal_screen_counter_304, 0, 0},
    {kGlobal_screen_flag_642, 0, kUntouched},
    {kGlobal_hud_counter_587, 0, kUntouched},
};

constexpr int32_t kScreenValues = 16;
constexpr int32_t kPlayerArrayElements = 39;
// The view is pulled this share of the way from the player toward the room's centre.
constexpr double kViewPull = 0.2;
constexpr double kTiltDistance = 160;

// The callable picks the column to apply. Rows are assigned in table order, and -1 cannot serve as
// a reset value because it marks a row to skip.
template <class Column>
void ResetColumn(Column value)
{
    for (const StatResetRow& row : kStatResets) {
        if (value(row) != kUntouched)
            Global(row.global) = value(row);
    }
}

// view 0 centred on the player pulled toward the room's centre, tilted by up to distance / 160 degrees.
void PlaceViewOnPlayer(GMLObjectInstance* player)
{
    const double centreX = room_width.ToReal() / 2;
    const double centreY = room_height.ToReal() / 2;
    const double x = Var(player, kSlot_x).ToReal();
    const double y = Var(player, kSlot_y).ToReal();
    GMLVarHandle& distance = Var(player, kSlot_view_offset_distance);
    GMLVarHandle& direction = Var(player, kSlot_view_offset_direction);
    distance = point_distance(x, y, centreX, centreY);
    // Measured from the centre to the player, so direction - 180 below points from the player back
    // to the centre.
    direction = point_direction(centreX, centreY, x, y);
    const double d = distance.ToReal();
    const double a = direction.ToReal();
    // Moves the player's position a fifth of the way to the centre, then subtracts half the view
    // size to get the view's corner. With a room 1000 wide and the player at x 900, level with the
    // centre, distance is 400 and the point moves 80 left to 820; a view 640 wide then starts at
    // 500.
    view_xview.Index(0) = (x + lengthdir_x(kViewPull * d, a - 180)) - view_wview.Index(0).ToReal() * 0.5;
    view_yview.Index(0) = (y + lengthdir_y(kViewPull * d, a - 180)) - view_hview.Index(0).ToReal() * 0.5;
    // Doubling the direction makes the tilt 0 when the player is straight beside, above or below
    // the centre, and largest on the diagonals. At distance 320 and direction 45 this is
    // lengthdir_y(2, 90), which is -2.
    view_angle.Index(0) = lengthdir_y(d * (1 / kTiltDistance), a * 2);
}

// The index lives in self's loop_index, which is left equal to count; the separate pass counter is
// what bounds the loop.
void ZeroElements(GMLObjectInstance* self, int32_t global, int32_t count)
{
    GMLVarHandle& i = Var(self, kSlot_loop_index);
    i = 0;
    for (int32_t pass = 0; pass < count; ++pass) {
        Global(global).Index(i.ToInt()) = 0;
        i = i.ToInt() + 1;
    }
}

} // namespace

std::span<const StatResetRow> StatResetRows() { return kStatResets; }

void scr_save_checkpoint(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_save_checkpoint")) {
        (*fake)(self, other, {});
        return;
    }
    // The player test also guards the code below, which takes the first player instance and reads
    // from it.
    const bool enemyLeft = instance_exists(obj_enemy_parent) || instance_exists(obj_enemy_649);
    if (!enemyLeft || !instance_exists(obj_player_parent))
        return;
    With(obj_player_parent, PlaceViewOnPlayer);

    GMLVarHandle first;
    instance_find(first, obj_player_parent.ToObject(), 0);
    GMLVarHandle& kept = Var(self, kSlot_saved_solid);
    // One value is kept, the first player's, and it is given to all players after the save.
    kept = Var(first.ToInstance(), kSlot_persistent);
    // Has to precede game_save, since the image takes the players as they are at that moment.
    With(obj_player_parent, [](GMLObjectInstance* player) { Var(player, kSlot_persistent) = 0; });
    Global(kGlobal_checkpoint_saved) = 1;
    // working_directory may yield no string; the folder is then empty and the name is just
    // "\tempsave.sav".
    const std::u16string* folder = working_directory.ToString();
    game_save((folder ? *folder : std::u16string()) + u"\\tempsave.sav");
    Global(kGlobal_checkpoint_saved) = 0;
    With(obj_player_parent, [&](GMLObjectInstance* player) { Var(player, kSlot_persistent) = kept; });
}

void scr_reset_level_stats(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_reset_level_stats")) {
        (*fake)(self, other, {});
        return;
    }
    ResetColumn([](const StatResetRow& row) { return row.level; });
}

void scr_reset_new_game(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_reset_new_game")) {
        (*fake)(self, other, {});
        return;
    }
    Var(self, kSlot_loop_index) = 0;
    Global(kGlobal_screen_flag_620) = 0;
    ZeroElements(self, kGlobal_screen_value_690, kScreenValues);
    ResetColumn([](const StatResetRow& row) { return row.newGame; });
    ZeroElements(self, kGlobal_player_array_667, kPlayerArrayElements);
}

} // namespace gml
