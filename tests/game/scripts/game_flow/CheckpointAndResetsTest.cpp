/*
 * Tests saving a checkpoint and the two scripts that reset statistics. The shared fixture builds
 * one room with a level controller and inert actors; the tests add players and enemies, call a
 * script with the controller as self and read back globals, view 0 and instance variables.
 * Checkpoint tests also watch tempsave.sav, once by its bytes and once by loading it again. The
 * reset tests fill the globals with a marker value first, so a value left alone can be told from
 * one that was written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/scripts/game_flow/CheckpointAndResets.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/world/GMLPauseMenuRestart.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"

namespace checkpoint_tests {

using namespace gml::res;
using gml::Global;
using gml::GMLObjectInstance;

// The room is twice the view in both directions, so its centre is (320, 180) and a view centred
// there starts at (160, 90).
constexpr double kRoomWidth = 640;
constexpr double kRoomHeight = 360;
constexpr double kViewWidth = 320;
constexpr double kViewHeight = 180;

// A level room with the level controller, players of obj_player_parent and the two kinds of enemy the checkpoint
// looks for, all plain actors: their own events do nothing here.
class CheckpointWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kActors[] = {obj_level_controller, obj_player_parent, obj_enemy_parent, obj_enemy_649};

    void SetUp() override
    {
        HeadlessWorld::SetUp();
        kit::FixtureWorld world;
        for (int32_t object : kActors)
            world.Object(object);
        world.Room(rm_3, int32_t(kRoomWidth), int32_t(kRoomHeight));
        Build(world);
        for (int32_t object : kActors) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                On(object, kind, 0);
        }
        Without(obj_player_parent, gml::eGMLEvent_Alarm, 0);
        Without(obj_enemy_parent, gml::eGMLEvent_Alarm, 0);
        for (int32_t other : {4, 7})
            Without(obj_enemy_parent, gml::eGMLEvent_Other, other);
        Without(obj_enemy_649, gml::eGMLEvent_Other, 7);
        Frame();
        gml::view_wview.Index(0) = kViewWidth;
        gml::view_hview.Index(0) = kViewHeight;
        controller = Make(obj_level_controller);
    }

    // Reports a failed creation through EXPECT, because ASSERT cannot be used in a function that
    // returns a value, and then returns null.
    GMLObjectInstance* Make(int32_t object, double x = 0.0, double y = 0.0)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    // The order of calls matters to the tests: the first player made supplies the persistent value
    // that the save gives to the rest, and the last one made places the view.
    GMLObjectInstance* Player(double x, double y, int32_t persistent)
    {
        GMLObjectInstance* player = Make(obj_player_parent, x, y);
        gml::Var(player, gml::kSlot_persistent) = persistent;
        return player;
    }
    static double View(gml::GMLVarHandle& array) { return array.Index(0).ToReal(); }

    // Passed as self to the scripts, which leave working values such as saved_solid and loop_index
    // on it.
    GMLObjectInstance* controller = nullptr;
};

// ---- the checkpoint -------------------------------------------------------------------------------------------

struct CheckpointCase {
    const char* name;
    bool enemy;    // an instance of obj_enemy_parent
    bool enemy649; // an instance of obj_enemy_649
    bool player;
    bool saved;
};

class SaveCheckpoint : public CheckpointWorld, public testing::WithParamInterface<CheckpointCase> {};

TEST_P(SaveCheckpoint, SavesOnlyWhileAnEnemyAndAPlayerAreLeft)
{
    const CheckpointCase& c = GetParam();
    // A known text is in the file beforehand, so a save shows as changed bytes and a skipped save
    // must leave the last checkpoint as it was.
    Files().Put("tempsave.sav", "the last checkpoint");
    const std::optional<std::string> before = Files().Get("tempsave.sav");
    if (c.enemy)
        Make(obj_enemy_parent, 10, 10);
    if (c.enemy649)
        Make(obj_enemy_649, 20, 20);
    if (c.player)
        Player(100, 100, 0);
    gml::scr_save_checkpoint(controller, nullptr);
    const bool written = Files().Get("tempsave.sav") != before;
    EXPECT_EQ(written, c.saved);
    EXPECT_EQ(Global(gml::kGlobal_checkpoint_saved).ToInt(), 0);
}

// Either kind of enemy is enough on its own, but a player is needed as well: both enemies without
// a player save nothing.
INSTANTIATE_TEST_SUITE_P(Rooms, SaveCheckpoint,
                         testing::Values(CheckpointCase{"EnemyAndPlayer", true, false, true, true},
                                         CheckpointCase{"Only649AndPlayer", false, true, true, true},
                                         CheckpointCase{"ClearedRoom", false, false, true, false},
                                         CheckpointCase{"NoPlayer", true, true, false, false}),
                         [](const testing::TestParamInfo<CheckpointCase>& info) { return info.param.name; });

// The script has to set the flag to 1 and the players' persistent to 0 before the image is
// written, then change both back. The starting values 1 and 0 differ, which shows that the restore
// gives the first player's value to both instead of each one's own.
TEST_F(CheckpointWorld, ImageHoldsTheFlagAndPlayersNotPersistentWhileTheGameKeepsThem)
{
    Make(obj_enemy_parent, 10, 10);
    GMLObjectInstance* first = Player(100, 100, 1);
    GMLObjectInstance* second = Player(200, 100, 0);
    gml::scr_save_checkpoint(controller, nullptr);
    EXPECT_EQ(Global(gml::kGlobal_checkpoint_saved).ToInt(), 0) << "the running game";
    EXPECT_EQ(gml::Var(first, gml::kSlot_persistent).ToInt(), 1);
    EXPECT_EQ(gml::Var(second, gml::kSlot_persistent).ToInt(), 1) << "every player takes the first one's";
    // The first player's persistent value, 1, remains in this slot of the controller, whatever the
    // slot's name suggests.
    EXPECT_EQ(gml::Var(controller, gml::kSlot_saved_solid).ToInt(), 1);

    // One frame is run after the load before anything is read, and the players are then found
    // again by object rather than through the pointers taken earlier.
    gml::game_load(u"tempsave.sav");
    Frame();
    EXPECT_EQ(Global(gml::kGlobal_checkpoint_saved).ToInt(), 1) << "the saved image";
    const std::vector<gml::InstanceRecord*> players = InstancesOf(obj_player_parent);
    ASSERT_EQ(players.size(), 2u);
    for (gml::InstanceRecord* player : players)
        EXPECT_EQ(Var(player, gml::kSlot_persistent).ToInt(), 0);
}

struct ViewCase {
    const char* name;
    double x, y;                          // the last player
    double xview, yview, angle, distance; // what the save leaves
};

class CheckpointView : public CheckpointWorld, public testing::WithParamInterface<ViewCase> {};

// The last player places the view: centred on it, pulled a fifth of the way toward the room's centre, tilted by
// lengthdir_y(distance / 160, 2 direction).
TEST_P(CheckpointView, LastPlayerPlacesViewZero)
{
    const ViewCase& c = GetParam();
    Make(obj_enemy_649, 10, 10);
    // This earlier player is a decoy: if it placed the view instead of the last one, x would be
    // derived from 500 and y from 50, and the three cases would fail.
    Player(500, 50, 1);
    GMLObjectInstance* last = Player(c.x, c.y, 1);
    gml::scr_save_checkpoint(controller, nullptr);
    EXPECT_NEAR(View(gml::view_xview), c.xview, 1e-9);
    EXPECT_NEAR(View(gml::view_yview), c.yview, 1e-9);
    EXPECT_NEAR(View(gml::view_angle), c.angle, 1e-9);
    EXPECT_NEAR(gml::Var(last, gml::kSlot_view_offset_distance).ToReal(), c.distance, 1e-9);
}

const double kDiagonal = std::sqrt(2.0) * 100;

// For UpRight, a fifth of the 100 px offset pulls the point to (400, 100), and taking off half the
// view gives a corner of (240, 10). Twice 45 degrees is 90, where lengthdir_y returns minus the
// length because y grows downward, so the angle is about -0.884. Right has direction 0, so it gets
// no tilt although its distance is 100.
INSTANTIATE_TEST_SUITE_P(
    Players, CheckpointView,
    testing::Values(ViewCase{"AtTheCentre", 320, 180, 320 - kViewWidth / 2, 180 - kViewHeight / 2, 0, 0},
                    // Up and right of the centre: 45 degrees, pulled 20 px back along each axis.
                    ViewCase{"UpRight", 420, 80, 420 - 20 - kViewWidth / 2, 80 + 20 - kViewHeight / 2,
                             -kDiagonal / 160, kDiagonal},
                    ViewCase{"Right", 420, 180, 420 - 20 - kViewWidth / 2, 180 - kViewHeight / 2, 0, 100}),
    [](const testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

// ---- the resets -----------------------------------------------------------------------------------------------

constexpr int32_t kBefore = 7;

// One reset script with the outcome expected for each global. The marker kBefore is 7, so a reset
// to 0 or 1 cannot be mistaken for a value left alone.
struct ResetCase {
    const char* name;
    void (*script)(GMLObjectInstance*, GMLObjectInstance*);
    // Each global and the value after the reset; nullopt: left as it was.
    std::vector<std::pair<int32_t, std::optional<int32_t>>> globals;
    int32_t zeroed690; // elements of global.screen_value_690 set to 0
    int32_t zeroed667; // elements of global.player_array_667 set to 0
};

using gml::kGlobal_bonus_points, gml::kGlobal_combo_count, gml::kGlobal_combo_timer, gml::kGlobal_game_counter_591,
    gml::kGlobal_game_flag_643, gml::kGlobal_game_flag_653, gml::kGlobal_game_flag_654, gml::kGlobal_game_flag_659,
    gml::kGlobal_game_flag_660, gml::kGlobal_game_flag_669, gml::kGlobal_game_flag_670, gml::kGlobal_game_flag_671,
    gml::kGlobal_game_flag_672, gml::kGlobal_game_flag_673, gml::kGlobal_hud_counter_587, gml::kGlobal_kill_count,
    gml::kGlobal_kill_points, gml::kGlobal_score, gml::kGlobal_screen_counter_304, gml::kGlobal_screen_flag_620,
    gml::kGlobal_screen_flag_642, gml::kGlobal_screen_flag_648, gml::kGlobal_setpiece_counter_608,
    gml::kGlobal_setpiece_flag_616;

// The two lists name the same 24 globals and differ in five. The level reset leaves 648, 608 and
// 620 alone and clears 642 and 587; the new game leaves those last two alone, sets 648 to 1 and
// clears 608 and 620. Empty braces make an empty optional, meaning unchanged. Only the new game
// touches the two arrays.
const ResetCase kResets[] = {
    {"LevelStats",
     gml::scr_reset_level_stats,
     {{kGlobal_game_counter_591, 0}, {kGlobal_score, 0},           {kGlobal_combo_timer, 0},
      {kGlobal_game_flag_643, 0},    {kGlobal_bonus_points, 0},    {kGlobal_kill_points, 0},
      {kGlobal_game_flag_669, 0},    {kGlobal_game_flag_653, 0},   {kGlobal_game_flag_654, 0},
      {kGlobal_game_flag_659, 0},    {kGlobal_game_flag_660, 1},   {kGlobal_screen_flag_648, {}},
      {kGlobal_game_flag_670, 1},    {kGlobal_game_flag_671, 1},   {kGlobal_game_flag_672, 1},
      {kGlobal_game_flag_673, 1},    {kGlobal_setpiece_flag_616, 1}, {kGlobal_combo_count, 0},
      {kGlobal_kill_count, 0},       {kGlobal_setpiece_counter_608, {}}, {kGlobal_screen_counter_304, 0},
      {kGlobal_screen_flag_642, 0},  {kGlobal_hud_counter_587, 0}, {kGlobal_screen_flag_620, {}}},
     0,
     0},
    {"NewGame",
     gml::scr_reset_new_game,
     {{kGlobal_game_counter_591, 0}, {kGlobal_score, 0},           {kGlobal_combo_timer, 0},
      {kGlobal_game_flag_643, 0},    {kGlobal_bonus_points, 0},    {kGlobal_kill_points, 0},
      {kGlobal_game_flag_669, 0},    {kGlobal_game_flag_653, 0},   {kGlobal_game_flag_654, 0},
      {kGlobal_game_flag_659, 0},    {kGlobal_game_flag_660, 1},   {kGlobal_screen_flag_648, 1},
      {kGlobal_game_flag_670, 1},    {kGlobal_game_flag_671, 1},   {kGlobal_game_flag_672, 1},
      {kGlobal_game_flag_673, 1},    {kGlobal_setpiece_flag_616, 1}, {kGlobal_combo_count, 0},
      {kGlobal_kill_count, 0},       {kGlobal_setpiece_counter_608, 0}, {kGlobal_screen_counter_304, 0},
      {kGlobal_screen_flag_642, {}}, {kGlobal_hud_counter_587, {}}, {kGlobal_screen_flag_620, 0}},
     16,
     39},
};

class StatResets : public CheckpointWorld, public testing::WithParamInterface<ResetCase> {};

TEST_P(StatResets, EachScriptSetsItsColumnAndLeavesTheRest)
{
    const ResetCase& c = GetParam();
    for (const auto& [global, after] : c.globals)
        Global(global) = kBefore;
    // Arrays one element longer than the loops reach; the loops would also grow shorter ones.
    for (int32_t i = 0; i <= 16; ++i)
        Global(gml::kGlobal_screen_value_690).Index(i) = kBefore;
    for (int32_t i = 0; i <= 39; ++i)
        Global(gml::kGlobal_player_array_667).Index(i) = kBefore;
    c.script(controller, nullptr);
    for (const auto& [global, after] : c.globals)
        EXPECT_EQ(Global(global).ToInt(), after.value_or(kBefore)) << "global " << global;
    // In the new game case elements 0 to 15 must be 0 and element 16 still 7; with a limit of 0,
    // the level reset must leave all 17 as they were.
    for (int32_t i = 0; i <= 16; ++i)
        EXPECT_EQ(Global(gml::kGlobal_screen_value_690).Index(i).ToInt(), i < c.zeroed690 ? 0 : kBefore) << i;
    for (int32_t i = 0; i <= 39; ++i)
        EXPECT_EQ(Global(gml::kGlobal_player_array_667).Index(i).ToInt(), i < c.zeroed667 ? 0 : kBefore) << i;
    // The lists hold 24 entries, so the table must have 23 rows. A row added to the table fails
    // here until both lists cover it.
    EXPECT_EQ(c.globals.size(), gml::StatResetRows().size() + 1) << "every row of the table is looked at";
}

INSTANTIATE_TEST_SUITE_P(Scripts, StatResets, testing::ValuesIn(kResets),
                         [](const testing::TestParamInfo<ResetCase>& info) { return info.param.name; });

TEST_F(CheckpointWorld, NewGameCountsItsLoopsAndMakesTheArrays)
{
    Global(gml::kGlobal_screen_value_690) = gml::GMLVarHandle();
    Global(gml::kGlobal_player_array_667) = gml::GMLVarHandle();
    gml::scr_reset_new_game(controller, nullptr);
    // The counter stays on the controller and ends at the limit of the loop that ran last, 39; the
    // 16-element loop would have left 16.
    EXPECT_EQ(gml::Var(controller, gml::kSlot_loop_index).ToInt(), 39);
    EXPECT_EQ(Global(gml::kGlobal_screen_value_690).Index(15).ToInt(), 0);
    EXPECT_EQ(Global(gml::kGlobal_player_array_667).Index(38).ToInt(), 0);
}

// The pause menu's restart reaches the game's reset through the built-ins' hook.
TEST_F(CheckpointWorld, RestartBuiltInRunsTheRealReset)
{
    Global(gml::kGlobal_score) = 500;
    // This global tells the two resets apart: the level reset leaves 7 here, while the new game
    // reset would write 1.
    Global(gml::kGlobal_screen_flag_648) = kBefore;
    Global(gml::kGlobal_last_room) = rm_3;
    gml::pause_menu_restart_level(controller, nullptr);
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), 0);
    EXPECT_EQ(Global(gml::kGlobal_game_flag_660).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_screen_flag_648).ToInt(), kBefore);
    Frame();
}

} // namespace checkpoint_tests
