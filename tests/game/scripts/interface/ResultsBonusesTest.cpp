/*
 * Checks two result bonuses: one counts weapon flags into game_flag_653, the other measures how
 * far the kills lie from their mean position and adds to game_flag_654. Both scripts add to their
 * global instead of setting it, so a second call doubles the sum. BuildScreen has to come first in
 * a test, as it builds the world and zeroes the sums and flags.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/scripts/interface/ResultsBonuses.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"

namespace {

using gml::GMLVarHandle;
using gml::Global;

class ResultsBonus : public flowtest::FlowWorld {
protected:
    gml::GMLObjectInstance* BuildScreen()
    {
        BuildWorld();
        Global(gml::kGlobal_game_flag_653) = 0;
        Global(gml::kGlobal_game_flag_654) = 0;
        // Fills 39 flags, four more than the script counts, so the tests can show where it stops.
        for (int32_t weapon = 0; weapon <= 38; ++weapon)
            Global(gml::kGlobal_player_array_667).Index(weapon) = 0;
        return Make(gml::res::obj_enemy_28);
    }
    // Each coordinate keeps its own type, int or real, which decides how the mean is rounded.
    // Elements beyond the new count stay as an earlier call left them.
    void Kills(const std::vector<std::pair<GMLVarHandle, GMLVarHandle>>& positions)
    {
        Global(gml::kGlobal_kill_count) = int32_t(positions.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            Global(gml::kGlobal_kill_x).Index(int32_t(i)) = positions[i].first;
            Global(gml::kGlobal_kill_y).Index(int32_t(i)) = positions[i].second;
        }
    }
};

TEST_F(ResultsBonus, EveryWeaponFlagUpTo34Adds500AndAgainOnASecondCall)
{
    gml::GMLObjectInstance* screen = BuildScreen();
    for (int32_t weapon = 0; weapon <= 38; ++weapon)
        Global(gml::kGlobal_player_array_667).Index(weapon) = 1;
    gml::scr_weapon_variety_bonus(screen, screen);
    EXPECT_EQ(Global(gml::kGlobal_game_flag_653).ToInt(), 35 * 500) << "weapons 35 to 38 never count";
    EXPECT_EQ(gml::Var(screen, gml::kSlot_loop_index).ToInt(), 35);
    gml::scr_weapon_variety_bonus(screen, screen);
    EXPECT_EQ(Global(gml::kGlobal_game_flag_653).ToInt(), 2 * 35 * 500);

    Global(gml::kGlobal_game_flag_653) = 0;
    // Flags on both sides of the limit: 3 and 34 count, 35 does not, which gives 1000.
    for (int32_t weapon = 0; weapon <= 38; ++weapon)
        Global(gml::kGlobal_player_array_667).Index(weapon) = weapon == 3 || weapon == 34 || weapon == 35 ? 1 : 0;
    gml::scr_weapon_variety_bonus(screen, screen);
    EXPECT_EQ(Global(gml::kGlobal_game_flag_653).ToInt(), 2 * 500);
}

TEST_F(ResultsBonus, SpreadOfTwoKillsAddsTwiceTheFlooredDistancesAndAgainOnASecondCall)
{
    gml::GMLObjectInstance* screen = BuildScreen();
    // The mean y is 231 / 2 = 115.5, so each kill is 15.5 away, floored to 15 and doubled: 30 + 30
    // = 60.
    Kills({{GMLVarHandle(100.0), GMLVarHandle(100.0)}, {GMLVarHandle(100.0), GMLVarHandle(131.0)}});
    gml::scr_kill_spread_bonus(screen, screen);
    EXPECT_EQ(Global(gml::kGlobal_game_flag_654).ToInt(), 60) << "mean (100, 115.5): 15.5 each, floored to 15";
    gml::scr_kill_spread_bonus(screen, screen);
    EXPECT_EQ(Global(gml::kGlobal_game_flag_654).ToInt(), 120);
}

TEST_F(ResultsBonus, SpreadOfIntPositionsUsesTheTruncatedMean)
{
    gml::GMLObjectInstance* screen = BuildScreen();
    // The same positions as ints: 231 / 2 is cut to 115, so the distances are 15 and 16 and the
    // sum is 62 instead of 60.
    Kills({{GMLVarHandle(100), GMLVarHandle(100)}, {GMLVarHandle(100), GMLVarHandle(131)}});
    gml::scr_kill_spread_bonus(screen, screen);
    EXPECT_EQ(Global(gml::kGlobal_game_flag_654).ToInt(), 2 * 15 + 2 * 16) << "mean (100, 115): 15 and 16 away";
}

TEST_F(ResultsBonus, NoKillOrOneKillAddsNothing)
{
    gml::GMLObjectInstance* screen = BuildScreen();
    Kills({});
    gml::scr_kill_spread_bonus(screen, screen);
    EXPECT_EQ(Global(gml::kGlobal_game_flag_654).ToInt(), 0);
    // A single kill is its own mean, so its distance is 0 even at a fractional position.
    Kills({{GMLVarHandle(37.5), GMLVarHandle(12.25)}});
    gml::scr_kill_spread_bonus(screen, screen);
    EXPECT_EQ(Global(gml::kGlobal_game_flag_654).ToInt(), 0);
    EXPECT_EQ(Global(gml::kGlobal_game_flag_654).GetType(), gml::eGMLVarType_Int);
}

} // namespace
