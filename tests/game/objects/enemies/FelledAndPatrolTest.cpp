/*
 * Tests two enemies on the shared EnemyWorld fixture: a felled body that plays a short animation
 * and then lies still, and a patroller that starts out walking. Each test builds a small room from
 * text rows, creates the enemy with its random draws scripted, sets slots to reach the wanted
 * state, then calls the step function directly or runs a frame. Because the draws are fixed,
 * random starting values can be checked exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/Enemy159.h"
#include "game/objects/enemies/Enemy826.h"
#include "gml/builtins/world/GMLPaths.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;
using gml::Global;

class FelledAndPatrol : public EnemyWorld {};

TEST_F(FelledAndPatrol, AFelledBodyPlaysToFrame5In34StepsAndStays)
{
    BuildRoom({"......", "......"});
    gml::GMLObjectInstance* body = MakeEnemy(40, 24, obj_enemy_826, {});
    EXPECT_EQ(Real(body, gml::kSlot_ammo), 0.0);
    EXPECT_EQ(Real(body, gml::kSlot_path), -124.0);
    EXPECT_EQ(Real(body, gml::kSlot_hit_timer), 0.0);
    Slot(body, gml::kSlot_image_index) = 0;
    // 33 steps of 0.15 give 4.95, just short of frame 5; the 34th gives 5.1 and the 35th must add
    // nothing. The step function adds to image_index itself, since no frame runs here.
    for (int32_t step = 0; step < 33; ++step)
        gml::obj_enemy_826_step(body, body);
    EXPECT_LT(Real(body, gml::kSlot_image_index), 5.0);
    gml::obj_enemy_826_step(body, body);
    EXPECT_NEAR(Real(body, gml::kSlot_image_index), 0.15 * 34, 1e-9);
    gml::obj_enemy_826_step(body, body);
    EXPECT_NEAR(Real(body, gml::kSlot_image_index), 0.15 * 34, 1e-9) << "then it lies still";
    EXPECT_EQ(Real(body, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(InstancesOf(obj_enemy_parent).size(), 1u) << "still counted with the family";
}

TEST_F(FelledAndPatrol, AFelledBodyDiesToTheFirstBullet)
{
    BuildRoom({"P.......", "........", "........"});
    MakeEnemy(40, 24, obj_enemy_826, {});
    MakeBullet(40, 24, 0, 0, 24);
    // The hit (one pellet, tails: the spare hit is none), then the corpse and the weapon.
    ScriptRandom(HitDraws(1).Then(0).Zeros(8));
    Frame();
    EXPECT_EQ(Count(obj_enemy_826), 0u);
    EXPECT_EQ(Count(obj_corpse), 1u);
}

TEST_F(FelledAndPatrol, ThePatrollerStartsWalkingWithItsTurningSide)
{
    BuildRoom({"P.....", "......"});
    // image_index, hit_timer (1), alert_timer.
    gml::GMLObjectInstance* enemy = MakeEnemy(40, 24, kObjEnemy159, {DrawOf(500, 1000), kCoinHeads, DrawOf(15, 30)});
    EXPECT_EQ(m_scripts.Of("scr_enemy_init_ai_159").size(), 1u);
    // DrawOf(500, 1000) is a draw that comes out as 500 in a range of 1000, so the random slots
    // can be checked exactly: 500 here, 1 for heads, and 15 out of 30.
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 500.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 1.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0.1);
    EXPECT_EQ(Real(enemy, gml::kSlot_hit_timer), 1.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_alert_timer), 15.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_ammo), 24.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_delay_timer), 13.0);
    // The target starts at the enemy's own position.
    EXPECT_EQ(Real(enemy, gml::kSlot_target_x), 40.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_target_y), 24.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_array_126), 1.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_flag_190), 0.0);
}

TEST_F(FelledAndPatrol, ThePatrollerAnimatesAtAFifthOnAPathWhateverItsSpeed)
{
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* enemy = MakeEnemy(40, 24, kObjEnemy159, {0, 0, 0});
    gml::GMLVarHandle path;
    gml::path_add(path);
    gml::path_start(enemy, enemy, path, 1);
    // 1.5 differs from both the create's 0.1 and the expected 0.2, so a step that left the slot
    // alone would fail.
    Slot(enemy, gml::kSlot_image_speed) = 1.5;
    Slot(enemy, gml::kSlot_ai_state) = 1;
    Global(gml::kGlobal_combo_multiplier) = 1;
    gml::obj_enemy_159_step(enemy, enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0.2);
    EXPECT_EQ(Global(gml::kGlobal_combo_multiplier).ToInt(), 2) << "an aware armed enemy counts";
    EXPECT_EQ(m_scripts.Of("scr_enemy_ai_159").size(), 1u);
}

// A heading and the multiple of 10 it has to become: 134.9 / 10 rounds to 13, giving 130, while
// 135 / 10 = 13.5 goes to 14, giving 140.
struct SnapCase {
    const char* name;
    double heading;
    double snapped;
};

class PatrollerSnaps : public FelledAndPatrol, public testing::WithParamInterface<SnapCase> {};

TEST_P(PatrollerSnaps, ItsHeadingTo10DegreesWithoutAPlayer)
{
    BuildRoom({"......", "......"});
    gml::GMLObjectInstance* enemy = MakeEnemy(40, 24, kObjEnemy159, {0, 0, 0});
    Slot(enemy, gml::kSlot_direction) = GetParam().heading;
    // The room has no P cell, so there is no player; one step must drop state 2 to 0 as well as
    // snap the heading.
    Slot(enemy, gml::kSlot_ai_state) = 2;
    gml::obj_enemy_159_step(enemy, enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_direction), GetParam().snapped);
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PatrollerSnaps,
                         testing::Values(SnapCase{"Down", 134.9, 130}, SnapCase{"HalfUp", 135, 140}),
                         [](const testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

} // namespace
