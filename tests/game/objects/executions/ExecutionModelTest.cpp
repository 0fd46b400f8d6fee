/*
 * Tests the steps that executions share: paying for the kill, leaving the pool and corpse,
 * bringing the player back, passing a bullet on, drawing, and moving the view. Each test makes one
 * execution, sets the globals and slots the step reads, calls that step alone and checks the
 * instances and globals it leaves. Several steps also store the instance they made in the
 * execution's new_instance, which is checked as part of the result. Random numbers are queued
 * beforehand, and where it matters the tests also check that none remain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/executions/ExecutionModel.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "tests/game/objects/executions/ExecutionWorld.h"

namespace {

using namespace executiontest;
using gml::Global;

// 16 by 12 cells of 16 px, a room of 256 x 192; the view test relies on its centre being (128,
// 96).
const std::vector<std::string> kOpenRoom(12, std::string(16, '.'));

class ExecutionModel : public ExecutionWorld {
protected:
    void SetUp() override
    {
        ExecutionWorld::SetUp();
        BuildExecutionRoom(kOpenRoom);
    }
};

// The bonus is paid as it is and the second amount times the multiplier: 200 + 400 x 2 = 1000. The
// totals start from odd values to show that the reward adds to them: 50 + 1000, 7 + 200 and 9 +
// 800.
TEST_F(ExecutionModel, KillRewardPaysBonusAndMultipliedShare)
{
    Global(gml::kGlobal_combo_multiplier) = 2;
    Global(gml::kGlobal_score) = 50;
    Global(gml::kGlobal_bonus_points) = 7;
    Global(gml::kGlobal_kill_points) = 9;
    Global(gml::kGlobal_combo_count) = 1;
    Global(gml::kGlobal_kill_count) = 0;
    gml::GMLObjectInstance* execution = MakeExecution(72, 40);
    gml::ExecutionKillReward(execution, 200, 400);

    gml::GMLObjectInstance* popup = First(obj_score_popup);
    ASSERT_NE(popup, nullptr);
    // 12 px above the execution: 40 - 12 = 28.
    EXPECT_EQ(Position(popup), "(72, 28)");
    EXPECT_TRUE(Slot(execution, gml::kSlot_new_instance) == gml::GMLVarHandle(popup));
    EXPECT_EQ(Text(Slot(popup, gml::kSlot_title_text)), "+1000<1474>");
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 1050.0);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 207.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 809.0);
    EXPECT_EQ(Global(gml::kGlobal_combo_timer).ToReal(), 240.0);
    EXPECT_EQ(Global(gml::kGlobal_combo_count).ToReal(), 2.0);
    // The place is stored at the old kill count, 0, and only then does the count rise to 1; the
    // other order would leave entry 0 unset.
    EXPECT_EQ(Global(gml::kGlobal_kill_x).ReadIndex(0).ToReal(), 72.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_y).ReadIndex(0).ToReal(), 40.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_count).ToReal(), 1.0);
}

struct PoolCase {
    const char* name;
    double angle;
    // For a body pointing north the pool lies at 80 - 24 = 56, since y grows downward; east gives
    // 80 + 20 = 100.
    double poolX, poolY;
};

class ExecutionPool : public ExecutionModel, public testing::WithParamInterface<PoolCase> {};

// 20 px along x but 24 along y of the body's angle.
TEST_P(ExecutionPool, PoolLiesAlongTheBodyAndTheCorpseAtIt)
{
    const PoolCase& c = GetParam();
    gml::GMLObjectInstance* execution = MakeExecution(80, 80, c.angle);
    // The corpse's frame comes from this one draw: 3.5 is cut down to 3.
    ScriptRandom({DrawOf(3.5, 4)});
    gml::ExecutionPoolAndCorpse(execution, &gml::spr_154);

    gml::GMLObjectInstance* pool = First(obj_gore_16);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(Position(pool), "(" + Number(c.poolX) + ", " + Number(c.poolY) + ")");
    // The pool's place also stays behind in the two globals.
    EXPECT_NEAR(Global(gml::kGlobal_temp_x).ToReal(), c.poolX, 1e-9);
    EXPECT_NEAR(Global(gml::kGlobal_temp_y).ToReal(), c.poolY, 1e-9);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_TRUE(Slot(execution, gml::kSlot_new_instance) == gml::GMLVarHandle(corpse));
    EXPECT_EQ(Position(corpse), "(80, 80)");
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), spr_154);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 3.0);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), c.angle);
    // A number left over would mean the corpse's frame was not drawn.
    EXPECT_EQ(GetRandomLeftCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Angles, ExecutionPool,
                         testing::Values(PoolCase{"East", 0, 100, 80}, PoolCase{"North", 90, 80, 56},
                                         PoolCase{"West", 180, 60, 80}, PoolCase{"South", 270, 80, 104}),
                         [](const testing::TestParamInfo<PoolCase>& info) { return info.param.name; });

struct ReturnCase {
    const char* name;
    std::vector<std::string> art;
    double x, y, angle;
    gml::ExecutionReturnRules rules;
    double playerX, playerY;
    // The global that receives the direction away from the body; the rules choose which one.
    int32_t angleGlobal;
    bool stuck = false; // still in the wall after the most steps
};

class ExecutionReturn : public ExecutionWorld, public testing::WithParamInterface<ReturnCase> {};

// The wall cell at x 48..64; the player's 8 x 8 mask reaches 4 px around its place.
TEST_P(ExecutionReturn, PlayerComesBackAwayFromTheBody)
{
    const ReturnCase& c = GetParam();
    BuildExecutionRoom(c.art);
    gml::GMLObjectInstance* execution = MakeExecution(c.x, c.y, c.angle);
    // A value that no other part of the setup uses, so a facing of 123 can only come from this
    // slot.
    Slot(execution, gml::kSlot_screen_angle_150) = 123;
    gml::ExecutionReturnPlayer(execution, c.rules);

    gml::GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(Slot(execution, gml::kSlot_new_instance) == gml::GMLVarHandle(player));
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 30.0);
    EXPECT_EQ(Real(player, gml::kSlot_facing), c.rules.facingFromPress ? 123.0 : 0.0);
    EXPECT_EQ(Position(player), "(" + Number(c.playerX) + ", " + Number(c.playerY) + ")");
    // Not wrapped into 0 to 360: an angle of 0 gives -180.
    EXPECT_EQ(Global(c.angleGlobal).ToReal(), c.angle - 180);
    // Tests the player at its own place, so a stuck row must report that place as taken.
    EXPECT_EQ(gml::place_free(player, player, Real(player, gml::kSlot_x), Real(player, gml::kSlot_y)), !c.stuck);
    EXPECT_EQ(Count(obj_execution_53), 0u);
}

// Rows of 16 px cells: the tests stand at y 24, the middle of the wall's row.
const std::vector<std::string> kWallCell = {"........", "...#....", "........"};
constexpr gml::ExecutionReturnRules kPressFacing{.facingFromPress = true};
constexpr gml::ExecutionReturnRules kExitDirection{.angleGlobal = gml::kGlobal_exit_direction};
// This push moves the player until it touches something solid, up to 12 px, where the default one
// moves it only as long as it overlaps a wall.
constexpr gml::ExecutionReturnRules kContact{.push = gml::PlayerPushOut::ContactSolid, .distance = 12};

// From 50 the default push takes six steps, as 44 + 4 just reaches the wall's edge at 48. In the
// long wall 80 - 16 = 64 is still inside. Contact coming from 74 stops at 68, the edge at 64 plus
// the mask's 4, and from 100 it uses up its 12 px and ends at 88.
INSTANTIATE_TEST_SUITE_P(
    Forms, ExecutionReturn,
    testing::Values(
        // Body lying east (angle 0): pushed west, out of the wall at x 48 (mask edge 44).
        ReturnCase{"PushedOutOfTheWall", kWallCell, 50, 24, 0, {}, 44, 24, gml::kGlobal_temp_angle},
        ReturnCase{"FreeStaysPut", kWallCell, 20, 24, 0, kPressFacing, 20, 24, gml::kGlobal_temp_angle},
        // More than 16 px inside: 16 steps and no further, still in the wall.
        ReturnCase{"AtMostSixteenSteps", {"........", "..####..", "........"}, 80, 24, 0, kExitDirection, 64, 24,
                   gml::kGlobal_exit_direction, true},
        // Toward the wall west of the body (angle 0): up to 12 px, stopping at contact.
        ReturnCase{"ContactStopsAtTheWall", kWallCell, 74, 24, 0, kContact, 68, 24, gml::kGlobal_temp_angle},
        ReturnCase{"ContactMovesTwelveAtMost", kWallCell, 100, 24, 0, kContact, 88, 24, gml::kGlobal_temp_angle}),
    [](const testing::TestParamInfo<ReturnCase>& info) { return info.param.name; });

// The handler passes the execution as self and the bullet as other. Swapping them would make the
// script treat the bullet as the one being hit.
TEST_F(ExecutionModel, SharedBulletCollisionHandsBothToTheScript)
{
    gml::GMLObjectInstance* execution = MakeExecution(40, 40);
    gml::GMLObjectInstance* bullet = Create(obj_enemy_bullet, 40, 40)->instance;
    gml::GMLObjectInstance* seenSelf = nullptr;
    gml::GMLObjectInstance* seenOther = nullptr;
    // The lambda writes to this test's locals by reference, so the handler has to be called before
    // the test returns.
    FakeStub("scr_execution_hit_by_bullet", [&](gml::GMLObjectInstance* self, gml::GMLObjectInstance* other, auto) {
        seenSelf = self;
        seenOther = other;
        return gml::GMLVarHandle();
    });
    gml::shared_collision_enemy_bullet(execution, bullet);
    EXPECT_EQ(seenSelf, execution);
    EXPECT_EQ(seenOther, bullet);
}

TEST_F(ExecutionModel, DrawShowsHaloShadowBodyAndFacesThePointer)
{
    gml::GMLObjectInstance* execution = MakeExecution(40, 40, 30);
    Slot(execution, gml::kSlot_image_index) = 3;
    Slot(execution, gml::kSlot_image_alpha) = 0.75;
    // The pointer is straight above the execution, so facing it means 90, well apart from the
    // body's angle of 30.
    gml::mouse_x = 40;
    gml::mouse_y = 10;
    for (int32_t masked : {0, 1}) {
        SCOPED_TRACE(masked);
        Slot(execution, gml::kSlot_has_mask) = masked;
        ScriptRandom({DrawOf(3, 6)});
        enemytest::SpriteItemLog log;
        gml::obj_execution_53_draw(execution, execution);
        ASSERT_GE(log.items.size(), 2u);
        EXPECT_EQ(log.items[0].spriteIndex, kExecutionSprite);
        EXPECT_EQ(log.items[0].subimage, 3);
        // The first item is the black shadow, one pixel right and down of the body, at its own
        // alpha of 0.5 and not the body's 0.75.
        EXPECT_FLOAT_EQ(log.items[0].x, 41);
        EXPECT_FLOAT_EQ(log.items[0].y, 41);
        EXPECT_FLOAT_EQ(log.items[0].red, 0);
        EXPECT_FLOAT_EQ(log.items[0].alpha, 0.5f);
        EXPECT_FLOAT_EQ(log.items[1].x, 40);
        EXPECT_FLOAT_EQ(log.items[1].rotation, 30);
        EXPECT_FLOAT_EQ(log.items[1].alpha, 0.75f);
        // Shadow and body are two items, so anything beyond them is the mask.
        EXPECT_EQ(log.items.size() > 2, masked == 1) << "the worn mask only with has_mask";
        // The mask's own turn then takes image_angle.
        EXPECT_EQ(Real(execution, gml::kSlot_facing), masked == 1 ? 30.0 : 90.0);
        EXPECT_EQ(GetRandomLeftCount(), 0) << "one draw: the halo's flicker";
    }
}

struct FollowCase {
    const char* name;
    double x, y;
    double viewX, viewY; // view 0 after one step, from (0, 0)
    double roll;
};

class ExecutionFollow : public ExecutionModel, public testing::WithParamInterface<FollowCase> {};

// Room 256 x 192 (centre (128, 96)), view 0 of 160 x 90 at (0, 0) (centre (80, 45)).
TEST_P(ExecutionFollow, ViewClosesATenthTowardTheLeadPoint)
{
    const FollowCase& c = GetParam();
    gml::GMLObjectInstance* execution = MakeExecution(c.x, c.y);
    gml::view_xview.Index(0) = 0;
    gml::view_yview.Index(0) = 0;
    gml::view_wview.Index(0) = 160;
    gml::view_hview.Index(0) = 90;
    // At the room's centre the view has (128 - 80, 96 - 45) = (48, 51) to go and covers a tenth,
    // (4.8, 5.1). For the point up and right the lead point is (192, 32), which gives (11.2,
    // -1.3).
    gml::ExecutionViewFollow(execution);
    // lengthdir reads a sine table: within a hundredth.
    EXPECT_NEAR(gml::view_xview.ReadIndex(0).ToReal(), c.viewX, 0.01);
    EXPECT_NEAR(gml::view_yview.ReadIndex(0).ToReal(), c.viewY, 0.01);
    EXPECT_NEAR(gml::view_angle.ReadIndex(0).ToReal(), c.roll, 1e-9);
}

// At the centre: lead point = the centre, no roll. Up-right of it by (80, -80): the lead point is a fifth of the way
// back, (192, 32); roll = lengthdir_y(d / 160, 90) = -(80 sqrt 2) / 160. Right of it: roll 0 on the axis.
INSTANTIATE_TEST_SUITE_P(
    Places, ExecutionFollow,
    testing::Values(FollowCase{"AtTheCentre", 128, 96, 4.8, 5.1, 0},
                    FollowCase{"UpRight", 208, 16, 11.2, -1.3, -std::sqrt(2.0) / 2},
                    FollowCase{"RightOnTheAxis", 208, 96, 11.2, 5.1, 0}),
    [](const testing::TestParamInfo<FollowCase>& info) { return info.param.name; });

} // namespace
