/*
 * Runs the base enemy's create and step handlers in small rooms drawn as text, then checks the
 * slots, globals and script calls they leave. A case builds the room before it makes an enemy,
 * because creation already runs the create handler; it then overwrites the slots it cares about
 * and steps once. Most cases call the step handler directly, while the multiplier case runs the
 * step pass over several enemies that share one global. Script calls are logged by name, which
 * shows whether the AI ran at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/EnemyParent.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;
using gml::Global;

class EnemyStep : public EnemyWorld {
protected:
    // Runs just this one handler, with the enemy as both self and other, so no collision or alarm
    // pass of a frame comes between a case's setup and its checks.
    void Step(gml::GMLObjectInstance* enemy) { gml::obj_enemy_parent_step(enemy, enemy); }
    // Sets both components, so that nothing the create event put into either one carries over into
    // the case.
    static void Motion(gml::GMLObjectInstance* enemy, double h, double v)
    {
        Slot(enemy, gml::kSlot_hspeed) = h;
        Slot(enemy, gml::kSlot_vspeed) = v;
    }
};

// The position and motion before the step, and the motion expected after it.
struct EdgeCase {
    const char* name;
    double x, y;
    double h, v;
    double hAfter, vAfter;
};

class EnemyRoomEdges : public EnemyStep, public testing::WithParamInterface<EdgeCase> {};

// The room is 96 x 48.
TEST_P(EnemyRoomEdges, TurnTheMotionBackOnePixelBeyond)
{
    const EdgeCase& c = GetParam();
    BuildRoom({"P.....", "......", "......"});
    gml::GMLObjectInstance* enemy = MakeEnemy(40, 24);
    // The enemy is made inside the room and moved afterwards, so creation is the same for every
    // case and only the step sees the outside position.
    Slot(enemy, gml::kSlot_x) = c.x;
    Slot(enemy, gml::kSlot_y) = c.y;
    Motion(enemy, c.h, c.v);
    Step(enemy);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_hspeed), c.hAfter);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_vspeed), c.vAfter);
}

// The edge itself still counts as inside: the room is 6 cells of 16 wide, so at x 96 an hspeed of
// 1 stays, and at 97 it becomes -1. The same holds at x 0 and -1.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyRoomEdges,
                         testing::Values(EdgeCase{"OnTheLeftEdge", 0, 24, -1, 0, -1, 0},
                                         EdgeCase{"BeyondTheLeftEdge", -1, 24, -1, 0, 1, 0},
                                         EdgeCase{"OnTheRightEdge", 96, 24, 1, 0, 1, 0},
                                         EdgeCase{"BeyondTheRightEdge", 97, 24, 1, 0, -1, 0},
                                         EdgeCase{"BeyondTheTop", 40, -1, 0, -2, 0, 2},
                                         EdgeCase{"BeyondTheBottom", 40, 49, 0, 2, 0, -2}),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// The room and the motion expected after the step; the motion before it is 1, 1 in every case.
struct WallCase {
    const char* name;
    std::vector<std::string> art;
    double hAfter, vAfter;
};

class EnemyWallBounce : public EnemyStep, public testing::WithParamInterface<WallCase> {};

// A diagonal walker at (27, 27), its 8 x 8 box three steps ahead reaching x and y 32, where the cells of row and
// column 2 begin.
TEST_P(EnemyWallBounce, LooksThreeStepsAhead)
{
    const WallCase& c = GetParam();
    BuildRoom(c.art);
    gml::GMLObjectInstance* enemy = MakeEnemy(27, 27);
    Motion(enemy, 1, 1);
    Step(enemy);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_hspeed), c.hAfter);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_vspeed), c.vAfter);
}

// The enemy stands in row 1, column 1. Walls to the right, below and on the diagonal reverse both
// axes; right and diagonal reverse hspeed alone; the diagonal by itself reverses nothing, so a hit
// on the combined move is not enough to bounce. Glass in the first pattern gives the same result
// as walls.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyWallBounce,
    testing::Values(WallCase{"OpenFloor", {"P...", "....", "....", "...."}, 1, 1},
                    WallCase{"ACornerReversesBoth", {"P...", "..#.", ".##.", "...."}, -1, -1},
                    WallCase{"AWallAheadReversesOneAxis", {"P...", "..#.", "..#.", "...."}, -1, 1},
                    WallCase{"GrazingACornerKeepsBoth", {"P...", "....", "..#.", "...."}, 1, 1},
                    WallCase{"GlassCountsWhileTheStepTests", {"P...", "..g.", ".gg.", "...."}, -1, -1}),
    [](const testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyStep, TheMultiplierCountsTheAwareArmedEnemies)
{
    BuildRoom({"P.....", "......", "......"});
    std::vector<gml::GMLObjectInstance*> enemies;
    for (int32_t state : {0, 1, 3, 2}) {
        enemies.push_back(MakeEnemy(8 + 16.0 * double(enemies.size()), 40));
        Slot(enemies.back(), gml::kSlot_ai_state) = state;
    }
    // Sprite 34 makes this enemy the unarmed one. Its active slot starts at 1 so that the 0
    // checked below proves the step cleared it.
    Slot(enemies[3], gml::kSlot_sprite_index) = spr_34;
    Slot(enemies[3], gml::kSlot_active) = 1;
    Global(gml::kGlobal_combo_multiplier) = 1;
    // Each counted enemy adds to the shared global in its own step, so the sum is right only after
    // all four have run: 1 to start with, plus one for each of the two counted.
    StepPass();
    EXPECT_EQ(Global(gml::kGlobal_combo_multiplier).ToInt(), 1 + 2) << "states 1 and 3; the unarmed one adds nothing";
    EXPECT_EQ(Int(enemies[3], gml::kSlot_active), 0);
    EXPECT_EQ(m_scripts.Of("scr_enemy_seek_weapon").size(), 1u) << "only the unarmed enemy looks for a weapon";
    EXPECT_EQ(m_scripts.Of("scr_enemy_ai_parent").size(), 4u);
}

TEST_F(EnemyStep, WithoutAPlayerEveryEnemyDropsToStateZeroAndRunsNoAI)
{
    BuildRoom({"......", "......"});
    gml::GMLObjectInstance* enemy = MakeEnemy(40, 24);
    // Create leaves state 0, so a different start is needed to show that the step resets it.
    Slot(enemy, gml::kSlot_ai_state) = 3;
    Step(enemy);
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 0);
    EXPECT_TRUE(m_scripts.Of("scr_enemy_ai_parent").empty());
}

TEST_F(EnemyStep, APathAnimatesAtAFifthAndEndsAtItsEnd)
{
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* enemy = MakeEnemy(40, 24);
    Slot(enemy, gml::kSlot_speed) = 1;
    Step(enemy);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_image_speed), 0.1) << "no path: a tenth of the speed";
    gml::GMLVarHandle path;
    gml::path_add(path);
    gml::path_start(enemy, enemy, path, 2);
    // In GameMaker position 1 is the end of a path. It is written by hand because nothing here
    // moves the enemy along the path between the two steps.
    Slot(enemy, gml::kSlot_path_position) = 1;
    Step(enemy);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_image_speed), 0.2);
    EXPECT_FALSE(Slot(enemy, gml::kSlot_path_index) > 0) << "the path has ended";
    EXPECT_EQ(Int(enemy, gml::kSlot_path_speed), 0);
}

TEST_F(EnemyStep, CreateSetsTheStartValuesAfterTheAIsAndKeepsMarksSetBefore)
{
    BuildRoom({"P.....", "......"});
    // The stub must be in place before MakeEnemy, whose create event calls it. Its 15 is read back
    // as 13 below, so create changes delay_timer after the AI has set it, while the flags value 3
    // comes through untouched.
    FakeStub("scr_enemy_init_ai", [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
        gml::Var(self, gml::kSlot_delay_timer) = 15;
        gml::Var(self, gml::kSlot_flags) = 3; // a mark set before the parent's own start values
        return gml::GMLVarHandle();
    });
    // image_index, wander_direction, speed (1), alarm 0, hit_timer (1), alert_timer.
    gml::GMLObjectInstance* enemy = MakeEnemy(
        40, 24, obj_enemy_parent,
        {DrawOf(500, 1000), DrawOf(90, 360), kCoinHeads, DrawOf(30, 60), kCoinHeads, DrawOf(29.5, 30)});
    // The scripted draws are used up in order, so a random call added, removed or moved in create
    // shifts every value after it.
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 500.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), 90.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_direction), 90.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 1.0);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_image_speed), 0.1);
    EXPECT_EQ(gml::AlarmOf(Slot(enemy, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown(), 90);
    EXPECT_EQ(Int(enemy, gml::kSlot_hit_timer), 1);
    // The draw of 29.5 reads back as 29: the fraction is dropped, not rounded up.
    EXPECT_EQ(Int(enemy, gml::kSlot_alert_timer), 29);
    struct Start {
        int32_t slot;
        int32_t value;
    };
    for (const Start& start : {Start{gml::kSlot_ammo, 24}, Start{gml::kSlot_ai_state, 0},
                               Start{gml::kSlot_delay_timer, 13}, Start{gml::kSlot_attack_cooldown, 0},
                               Start{gml::kSlot_has_target, 0}, Start{gml::kSlot_enemy_amount_70, 0},
                               Start{gml::kSlot_flags, 3}, Start{gml::kSlot_enemy_flag_106, 0}})
        EXPECT_EQ(Int(enemy, start.slot), start.value) << "slot " << start.slot;
}

struct FacingCase {
    const char* name;
    std::vector<std::string> art;
    double direction;
};

class EnemyRoom131 : public EnemyStep, public testing::WithParamInterface<FacingCase> {};

TEST_P(EnemyRoom131, StandsOnFrameZeroFacingThePlayer)
{
    const FacingCase& c = GetParam();
    BuildRoom(c.art, rm_131);
    // The first draw is not zero and the coin is heads, which gives speed 1 in the create case
    // above; the zeros expected below therefore show that room 131 overrides the drawn values.
    gml::GMLObjectInstance* enemy = MakeEnemy(40, 24, obj_enemy_parent, {16384, 0, kCoinHeads, 0, 0, 0});
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 0.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0.0);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_direction), c.direction);
}

// The player's cell is column 5, row 2, so its centre is 5 x 16 + 8 = 88 and 2 x 16 + 8 = 40. With
// y growing downward that is about 341.6 degrees, and the top left corner is about 149. Neither
// equals the wander direction drawn as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyRoom131,
    testing::Values(FacingCase{"TowardTheFirstPlayer", {"......", "......", ".....P"}, gml::point_direction(40, 24, 88, 40)},
                    FacingCase{"TowardTheTopLeftWithoutAPlayer", {"......", "......"}, gml::point_direction(40, 24, 0, 0)}),
    [](const testing::TestParamInfo<FacingCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

using namespace enemytest;

class EnemyStaleMotion : public EnemyWorld {};

// A direction write turns the record's motion but leaves the hspeed variable as it was: the look-ahead still looks
// right, meets the wall there and turns the motion (kept as the game has it).
TEST_F(EnemyStaleMotion, TheBounceReadsTheMotionADirectionWriteLeftStale)
{
    BuildRoom({"P...", "..#.", "...."});
    gml::GMLObjectInstance* enemy = MakeEnemy(27, 24);
    // The order matters: hspeed goes first and direction second, so that the direction write is
    // the one that leaves hspeed behind.
    Slot(enemy, gml::kSlot_hspeed) = 1;
    Slot(enemy, gml::kSlot_direction) = 180;
    // The case rests on this: if hspeed had followed the direction to -1, the step would look
    // left, where the row is open floor, and no bounce would be tested.
    ASSERT_EQ(Real(enemy, gml::kSlot_hspeed), 1.0);
    gml::obj_enemy_parent_step(enemy, enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_hspeed), -1.0);
}

} // namespace
