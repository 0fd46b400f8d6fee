/*
 * Checks three handlers shared by ordinary enemies: the alarm that gives a wandering enemy a new
 * heading, the room start that picks its gun, and the animation end that returns a standing enemy
 * to its walking sprite. Enemies are made with default or scripted draws, pushed into the state
 * under test through their slots, and then passed to the handler directly. One test runs whole
 * frames instead, to show that an enemy made after the room began gets no room-start event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/EnemyParent.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;

class EnemyAlarm : public EnemyWorld {
protected:
    // Reads the countdown through the alarm array held in the slot; -1 means the alarm is not
    // running.
    static int32_t Alarm0(gml::GMLObjectInstance* enemy)
    {
        return gml::AlarmOf(Slot(enemy, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown();
    }
};

// The last three are the reasons the handler leaves an enemy alone and looks again in 5 steps;
// Free lets it choose a new heading.
enum class AlarmBusy { Free, OnAPath, Standing, Alerted };

struct EnemyAlarmCase {
    const char* name;
    int32_t room;
    AlarmBusy busy;
    std::vector<int32_t> draws; // alarm, heading, pace
    int32_t alarm;  // alarm 0 after the handler (-1: left as it was)
    double heading; // wander_direction and direction; -1: both left as they were
    double speed;   // -1: left as it was (with the animation)
    double frame;   // image_index (7: left as it was)
};

class EnemyAlarmCases : public EnemyAlarm, public testing::WithParamInterface<EnemyAlarmCase> {};

TEST_P(EnemyAlarmCases, PollsABusyEnemyAndGivesAFreeOneANewHeading)
{
    const EnemyAlarmCase& c = GetParam();
    BuildRoom({"P.....", "......"}, c.room);
    // The create: frame 500, heading 90, walking, alarm 90, a spare hit, sight countdown 0.
    gml::GMLObjectInstance* enemy = MakeEnemy(
        40, 24, obj_enemy_parent, {DrawOf(500, 1000), DrawOf(90, 360), kCoinHeads, DrawOf(30, 60), kCoinHeads, 0});
    // The create left this alarm at 90. Clearing it makes a -1 after the handler mean that the
    // handler set nothing, as the Room131 case expects.
    Slot(enemy, gml::kSlot_alarm).Index(0) = -1;
    // An arbitrary frame other than 0, so a reset by the handler, as in FreeAndStanding, can be
    // told from no change.
    Slot(enemy, gml::kSlot_image_index) = 7;
    if (c.busy == AlarmBusy::OnAPath) {
        // The path has no points added; having been started on it is what makes the enemy count as
        // busy.
        gml::GMLVarHandle path;
        gml::path_add(path);
        gml::path_start(enemy, enemy, path, 1);
    }
    if (c.busy == AlarmBusy::Standing)
        Slot(enemy, gml::kSlot_sprite_index) = gml::spr_620;
    if (c.busy == AlarmBusy::Alerted)
        Slot(enemy, gml::kSlot_ai_state) = 1;
    // Taken after the busy state is set up and before the handler runs, so changes made by
    // path_start are not blamed on the alarm.
    const double wander = Real(enemy, gml::kSlot_wander_direction), direction = Real(enemy, gml::kSlot_direction);
    const double speed = Real(enemy, gml::kSlot_speed);
    ScriptRandom(c.draws);
    gml::obj_enemy_parent_alarm0(enemy, enemy);
    EXPECT_EQ(Alarm0(enemy), c.alarm);
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), c.heading < 0 ? wander : c.heading);
    EXPECT_EQ(Real(enemy, gml::kSlot_direction), c.heading < 0 ? direction : c.heading);
    // The animation follows the pace at a tenth: speed 1 gives image_speed 0.1, and standing still
    // gives 0.
    const double speedAfter = c.speed < 0 ? speed : c.speed;
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), speedAfter);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_image_speed), speedAfter * 0.1);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), c.frame);
}

// A free enemy's new alarm is 60 plus the first draw: 30 gives 90 and 45 gives 105. The second
// draw is the heading, and the third picks standing (0) or walking at speed 1 (kCoinHeads). Busy
// cases queue no draws, since they choose nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyAlarmCases,
    testing::Values(
        // Never set again there, so it stops.
        EnemyAlarmCase{"Room131", rm_131, AlarmBusy::Free, {}, -1, -1, -1, 7},
        EnemyAlarmCase{"OnAPathPolledIn5", rm_1, AlarmBusy::OnAPath, {}, 5, -1, -1, 7},
        EnemyAlarmCase{"StandingPolledIn5", rm_1, AlarmBusy::Standing, {}, 5, -1, -1, 7},
        EnemyAlarmCase{"InState1PolledIn5", rm_1, AlarmBusy::Alerted, {}, 5, -1, -1, 7},
        EnemyAlarmCase{"FreeAndStanding", rm_1, AlarmBusy::Free, {DrawOf(30, 60), DrawOf(180, 360), 0}, 90, 180, 0, 0},
        EnemyAlarmCase{"FreeAndWalking", rm_1, AlarmBusy::Free, {DrawOf(45, 60), DrawOf(45, 360), kCoinHeads}, 105, 45, 1,
                  7}),
    [](const testing::TestParamInfo<EnemyAlarmCase>& info) { return std::string(info.param.name); });

struct EnemyRoomStartCase {
    const char* name;
    int32_t object;
    const gml::GMLVarHandle* sprite;
    std::vector<int32_t> draws; // the choice of gun
    const gml::GMLVarHandle* spriteAfter;
    int32_t rounds;
};

class EnemyRoomStart : public EnemyAlarm, public testing::WithParamInterface<EnemyRoomStartCase> {};

TEST_P(EnemyRoomStart, ChoosesTheGunOfASprite43EnemyAndGivesItsRounds)
{
    const EnemyRoomStartCase& c = GetParam();
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* enemy = MakeEnemy(40, 24, c.object);
    // Replaced after the create, which has already given 24 rounds; the cases the handler leaves
    // alone read that 24 back.
    Slot(enemy, gml::kSlot_sprite_index) = *c.sprite;
    ScriptRandom(c.draws);
    gml::obj_enemy_parent_room_start(enemy, enemy);
    EXPECT_TRUE(Slot(enemy, gml::kSlot_sprite_index) == *c.spriteAfter);
    EXPECT_EQ(Int(enemy, gml::kSlot_ammo), c.rounds);
}

// The gun draw falls into three equal parts: 0 keeps sprite 43, just past half of kThirdOfThree
// lands in the middle part (114), and kThirdOfThree itself starts the last (94). Sprites other
// than 43 queue no draw.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyRoomStart,
    testing::Values(EnemyRoomStartCase{"KeepsSprite43", obj_enemy_parent, &gml::spr_43, {0}, &gml::spr_43, 24},
                    EnemyRoomStartCase{"Sprite114", obj_enemy_parent, &gml::spr_43, {kThirdOfThree / 2 + 1}, &gml::spr_114, 6},
                    EnemyRoomStartCase{"Sprite94", obj_enemy_parent, &gml::spr_43, {kThirdOfThree}, &gml::spr_94, 2},
                    EnemyRoomStartCase{"Sprite138Gets13", obj_enemy_parent, &gml::spr_138, {}, &gml::spr_138, 13},
                    EnemyRoomStartCase{"AnUnarmedEnemyKeepsTheCreatesRounds", obj_enemy_parent, &gml::spr_34, {}, &gml::spr_34, 24},
                    EnemyRoomStartCase{"AChildOf166IsUntouched", obj_enemy_165, &gml::spr_43, {}, &gml::spr_43, 24}),
    [](const testing::TestParamInfo<EnemyRoomStartCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyAlarm, TheGunTableHoldsFourGuns)
{
    ASSERT_EQ(gml::EnemyRoomStartGuns().size(), 4u);
    // The last entry is the 13-round gun, which the random choice never yields; an enemy has it by
    // already wearing sprite 138.
    EXPECT_EQ(gml::EnemyRoomStartGuns()[3].rounds, 13);
}

TEST_F(EnemyAlarm, TheRoomStartRunsForThePlacedEnemiesOnly)
{
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* enemy = MakeEnemy(40, 24);
    // Matches none of the round counts in the gun table cases (24, 6, 2, 13), so a gun choice
    // during the two frames would overwrite it visibly.
    Slot(enemy, gml::kSlot_ammo) = 3;
    Frames(2);
    EXPECT_EQ(Int(enemy, gml::kSlot_ammo), 3) << "made after the room started: no gun choice";
}

TEST_F(EnemyAlarm, AStandingAnimationEndsOnTheWalkingSpriteAtRest)
{
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* standing = MakeEnemy(40, 24);
    gml::GMLObjectInstance* walking = MakeEnemy(60, 24);
    Slot(standing, gml::kSlot_sprite_index) = gml::spr_620;
    for (gml::GMLObjectInstance* enemy : {standing, walking}) {
        // Both enemies get the same running animation, so the handler's stop shows on the standing
        // one and its absence on the walking one.
        Slot(enemy, gml::kSlot_image_speed) = 0.3;
        gml::shared_enemy_idle_to_walk(enemy, enemy);
    }
    EXPECT_TRUE(Slot(standing, gml::kSlot_sprite_index) == gml::spr_43);
    EXPECT_EQ(Real(standing, gml::kSlot_image_speed), 0.0);
    EXPECT_TRUE(Slot(walking, gml::kSlot_sprite_index) == gml::spr_43);
    EXPECT_EQ(Real(walking, gml::kSlot_image_speed), 0.3) << "a walking animation's end changes nothing";
}

} // namespace
