/*
 * Checks how an enemy notices the player and how it sets off for the place where it last saw them,
 * in small rooms drawn as text. The sight tests put a state and timers on the enemy, run the
 * spotting script once and read back what it left; both path scripts are replaced by fakes that
 * only note their call. The last-seen tests run one of those path scripts for real, on a motion
 * grid and with scripted random numbers. The closing tests pin the list of disarmable sprites and
 * the answers given for single sprites.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/game_flow/EnemySightPaths.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/gml/builtins/world/AsciiRoomWorld.h"

namespace {

using namespace worldtest;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// The enemy ('@', an obj_enemy_parent) at column 0 and the player (a player-family instance made at run time)
// on row 0; a wall between them when asked.
class EnemySight : public AsciiRoomTest {
protected:
    // The enemy loses these events before the first frame, so that they cannot move its state or
    // timers behind the test's back. The player is made after that frame, and the timers are
    // zeroed last: with the alert timer at 0 the next Spot() does the sight test instead of only
    // counting down.
    void Place(const std::string& art, double playerX)
    {
        kit::FixtureWorld world = AsciiWorld({art});
        world.Object(obj_player_parent);
        Build(world);
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(obj_enemy_parent, kind);
        Without(obj_enemy_parent, gml::eGMLEvent_Alarm, 0);
        for (int32_t other : {4, 7})
            Without(obj_enemy_parent, gml::eGMLEvent_Other, other);
        Without(obj_player_parent, gml::eGMLEvent_Alarm, 0);
        Frame();
        Create(obj_player_parent, playerX, Centre(0));
        m_enemy = Actor();
        // With both path scripts faked no path starts here, and m_calls alone tells which one the
        // spotting script chose.
        FakeStub("scr_enemy_path_to_player", [this](GMLObjectInstance*, GMLObjectInstance*,
                                                    std::initializer_list<GMLVarHandle>) {
            m_calls.push_back("to player");
            return GMLVarHandle();
        });
        FakeStub("scr_enemy_path_to_last_seen", [this](GMLObjectInstance*, GMLObjectInstance*,
                                                       std::initializer_list<GMLVarHandle>) {
            m_calls.push_back("to last seen");
            return GMLVarHandle();
        });
        gml::Var(m_enemy, gml::kSlot_alert_timer) = 0;
        gml::Var(m_enemy, gml::kSlot_delay_timer) = 0;
    }
    void Spot() { gml::scr_enemy_spot_player_b(m_enemy, m_enemy); }
    int32_t State() { return Int(m_enemy, gml::kSlot_ai_state); }

    GMLObjectInstance* m_enemy = nullptr;
    std::vector<std::string> m_calls;
};

TEST_F(EnemySight, BetweenTestsTheTimerOnlyCountsDown)
{
    // The player stands in the open three cells away, yet the state stays 0: an alert timer still
    // running (5 to 4) puts the sight test off.
    Place("@......", Centre(3));
    gml::Var(m_enemy, gml::kSlot_alert_timer) = 5;
    gml::Var(m_enemy, gml::kSlot_ai_state) = 0;
    Spot();
    EXPECT_EQ(Int(m_enemy, gml::kSlot_alert_timer), 4);
    EXPECT_EQ(State(), 0);
}

// 219 px away behind a wall: a path for the state, then calm; in state 0 only the delay.
struct HiddenRow {
    const char* name;
    int32_t state;
    std::vector<std::string> calls;
};

// GoogleTest prints the parameter of a failing case through this operator, so the row shows up by
// its name.
std::ostream& operator<<(std::ostream& out, const HiddenRow& row) { return out << row.name; }

class HiddenPlayer : public EnemySight, public testing::WithParamInterface<HiddenRow> {};

TEST_P(HiddenPlayer, AWallCalmsTheEnemy)
{
    const HiddenRow& row = GetParam();
    Place("@...#..........", Centre(0) + 219);
    // The path is chosen by the state held on entry, before the enemy calms down: state 1 logs "to
    // player" although the state reads 0 afterwards.
    gml::Var(m_enemy, gml::kSlot_ai_state) = row.state;
    Spot();
    EXPECT_EQ(m_calls, row.calls);
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_delay_timer), 20);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_alert_timer), 30);
}

INSTANTIATE_TEST_SUITE_P(States, HiddenPlayer,
                         testing::Values(HiddenRow{"Calm", 0, {}}, HiddenRow{"Chasing", 1, {"to player"}},
                                         HiddenRow{"Searching", 2, {"to last seen"}}),
                         [](const testing::TestParamInfo<HiddenRow>& info) { return info.param.name; });

TEST_F(EnemySight, APlayerInSightStartsTheChase)
{
    // The same 219 px as in the hidden rows but without the wall, so the wall alone makes the
    // difference. The chase starts with the state; no path script is called yet.
    Place("@..............", Centre(0) + 219);
    gml::Var(m_enemy, gml::kSlot_ai_state) = 0;
    Spot();
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_alert_timer), 30);
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(EnemySight, At220PixelsNothingChanges)
{
    // One pixel more than in the tests above is out of range: state 2 survives and no delay is
    // set. The alert timer still restarts at 30, so the next sight test has to wait here too.
    Place("@..............", Centre(0) + 220);
    gml::Var(m_enemy, gml::kSlot_ai_state) = 2;
    Spot();
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_delay_timer), 0);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_alert_timer), 30);
}

// The path to where the player was last seen: y's spread drawn before x's.
class LastSeenPath : public AsciiRoomTest {
protected:
    void SetUp() override
    {
        AsciiRoomTest::SetUp();
        BuildRoom({"@.....", "......", "......"});
        m_enemy = Actor();
        // The 6 x 3 cells of 16 px cover 96 x 48 px, and no cell is marked as blocked. The grid
        // and the path must both exist before the script runs, since it plans on the one and
        // stores its way in the other.
        gml::mp_grid_create(gml::Global(gml::kGlobal_motion_grid), 0, 0, 6, 3, 16, 16);
        gml::path_add(gml::Var(m_enemy, gml::kSlot_path));
        gml::Var(m_enemy, gml::kSlot_speed) = 3;
    }
    GMLObjectInstance* m_enemy = nullptr;
};

TEST_F(LastSeenPath, AFreeWayStartsThePathAtSpeed2)
{
    gml::Var(m_enemy, gml::kSlot_enemy_value_264) = Centre(4);
    gml::Var(m_enemy, gml::kSlot_enemy_value_265) = Centre(2);
    ScriptRandom({16384, 0}); // y + 0, x - 8
    gml::scr_enemy_path_to_last_seen(m_enemy, m_enemy);
    // Once the path moves the enemy its own speed has to be 0, or the two movements would add up.
    EXPECT_EQ(Real(m_enemy, gml::kSlot_speed), 0);
    EXPECT_EQ(Real(m_enemy, gml::kSlot_path_speed), 2);
}

TEST_F(LastSeenPath, WithoutAWayTheDirectionIsSnapped)
{
    // The direction goes to the nearest multiple of ten: 47 is 4.7 tens and becomes 50, 44 is 4.4
    // tens and becomes 40. As no path starts, the speed of 3 is left alone, so the second pair
    // begins like the first.
    for (const auto& [before, after] : {std::pair{47, 50}, std::pair{44, 40}}) {
        gml::Var(m_enemy, gml::kSlot_direction) = before;
        gml::Var(m_enemy, gml::kSlot_enemy_value_264) = 1000; // outside the grid
        gml::Var(m_enemy, gml::kSlot_enemy_value_265) = 1000;
        ScriptRandom({0, 0});
        gml::scr_enemy_path_to_last_seen(m_enemy, m_enemy);
        EXPECT_EQ(Real(m_enemy, gml::kSlot_direction), after);
        EXPECT_EQ(Real(m_enemy, gml::kSlot_speed), 3) << "the speed stays";
    }
}

TEST(DisarmableSprites, TheListAndItsOrder)
{
    // The list holds addresses of the sprite constants, so it can be compared without building a
    // world.
    EXPECT_EQ(gml::DisarmableSprites().size(), 15u);
    EXPECT_EQ(gml::DisarmableSprites().front(), &gml::spr_321);
    EXPECT_EQ(gml::DisarmableSprites().back(), &gml::spr_1101);
}

TEST_F(LastSeenPath, DisarmableSpritesAnswerOne)
{
    // Self and other are null because the sprite argument alone decides. The fixture is used for
    // its built world; its enemy and grid play no part.
    EXPECT_EQ(gml::scr_player_sprite_disarmable(nullptr, nullptr, gml::spr_1101).ToInt(), 1);
    EXPECT_EQ(gml::scr_player_sprite_disarmable(nullptr, nullptr, gml::spr_4).ToInt(), 1);
    EXPECT_EQ(gml::scr_player_sprite_disarmable(nullptr, nullptr, gml::spr_57).ToInt(), 0);
}

} // namespace
