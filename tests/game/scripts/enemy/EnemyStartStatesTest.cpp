/*
 * Runs the start scripts of the enemies and the script that hands out a gun, and checks both what
 * they write and what they leave alone. Variables are filled with marker values first, so an
 * untouched one can be told from one that was set. Random results are exact because ScriptRandom
 * plans the draws before the script runs, which also ties each script to the number and order of
 * its draws.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/scripts/enemy/EnemyStartStates.h"
#include "gml/runtime/grids/GMLPath.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/game/scripts/enemy/EnemyScriptWorld.h"

namespace enemy_start_states_test {

using namespace enemyscripttest;

TEST(EnemyStartStates, NineScriptsOverOneSequence)
{
    ASSERT_EQ(gml::EnemyStartStates().size(), 9u);
    EXPECT_STREQ(gml::EnemyStartStates().front().script, "scr_enemy_init_ai_walking");
    int32_t shotDelays = 0;
    for (const gml::EnemyStartState& row : gml::EnemyStartStates())
        shotDelays += row.delay == 15 ? 1 : 0;
    EXPECT_EQ(shotDelays, 7) << "37 and the standing enemies start without the delay";
}

// What the enemy holds before its start script: a placed direction and speed, and values in the variables that
// some scripts leave alone.
constexpr double kPlacedDirection = 30;
constexpr double kPlacedSpeed = 7;
// The markers differ from the values the scripts are expected to write: 30 is not the drawn
// direction 45, 7 is neither speed 0 nor 1, and 77 is not the drawn alarm 25. A marker equal to a
// written value would hide a missing or an extra write.
constexpr double kUntouched = 99;
constexpr double kAlarmBefore = 77;

// Each script with its draws and the values it leaves; kUntouched where it does not set the variable. The draws
// come in the game's order: alert_timer (8192: 7.5), then speed (16384: 1), direction (4096: 45) and alarm 0
// (8192: 25), then wander_direction (24576: 270).
struct StartCase {
    const char* name;
    void (*script)(GMLObjectInstance*, GMLObjectInstance*);
    // The order matters as much as the values. As parts of 32768, 4096 is an eighth and gives 45
    // of 360 degrees, and 24576 is three quarters and gives 270; a script that swapped two draws
    // would put these results in the wrong variables.
    std::vector<int32_t> draws;
    double delay;
    double speed;
    double turnSign;
    double home;
    double direction;
    double alarm0;
    double wander;
    double facing;
    double flag190;
};

std::ostream& operator<<(std::ostream& out, const StartCase& row) { return out << row.name; }

class StartStates : public EnemyScriptWorld, public testing::WithParamInterface<StartCase> {};

TEST_P(StartStates, SetTheirVariables)
{
    const StartCase& row = GetParam();
    BuildRoom({"...", ".@."});
    GMLObjectInstance* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    Slot(enemy, gml::kSlot_direction) = kPlacedDirection;
    Slot(enemy, gml::kSlot_speed) = kPlacedSpeed;
    Slot(enemy, gml::kSlot_alarm).Index(0) = kAlarmBefore;
    for (int32_t slot : {int32_t(gml::kSlot_enemy_array_126), int32_t(gml::kSlot_home_direction),
                         int32_t(gml::kSlot_wander_direction), int32_t(gml::kSlot_facing),
                         int32_t(gml::kSlot_enemy_flag_190), int32_t(gml::kSlot_image_speed)})
        Slot(enemy, slot) = kUntouched;
    ScriptRandom(row.draws);
    row.script(enemy, enemy);

    EXPECT_EQ(Real(enemy, gml::kSlot_delay_timer), row.delay);
    EXPECT_EQ(Real(enemy, gml::kSlot_ai_state), 0);
    EXPECT_EQ(Real(enemy, gml::kSlot_alert_timer), 7.5);
    const gml::GMLPath* path = Slot(enemy, gml::kSlot_path).ToPath();
    ASSERT_NE(path, nullptr) << "a new path";
    EXPECT_EQ(path->GetPointCount(), 0u);
    EXPECT_EQ(Real(enemy, gml::kSlot_in_sight), 1);
    EXPECT_EQ(Real(enemy, gml::kSlot_copy_x), Centre(1));
    EXPECT_EQ(Real(enemy, gml::kSlot_copy_y), Centre(1));
    // The home direction is the one the enemy was placed with, taken before a new one is drawn:
    // RandomWalker ends with direction 45 but home 30. The guard script does not set it, so 99
    // stays.
    EXPECT_EQ(Real(enemy, gml::kSlot_home_direction), row.home);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), row.speed);
    EXPECT_EQ(Real(enemy, gml::kSlot_direction), row.direction);
    EXPECT_EQ(gml::AlarmOf(Slot(enemy, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown(), row.alarm0);
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_flag_179), 0);
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_array_126), row.turnSign);
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), row.wander);
    EXPECT_EQ(Real(enemy, gml::kSlot_reaction_timer), -1);
    EXPECT_EQ(Real(enemy, gml::kSlot_facing), row.facing);
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_flag_190), row.flag190);
    // These two zeros are defaults for an enemy that was given nothing;
    // ValuesGivenBeforeTheStartStay covers values set beforehand.
    EXPECT_EQ(Real(enemy, gml::kSlot_flags), 0);
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_flag_106), 0);
}

constexpr double kU = kUntouched;
constexpr double kDir = kPlacedDirection;
constexpr double kAlarm = kAlarmBefore;

// Ten rows cover the nine scripts, as scr_enemy_init_ai appears twice. Its two rows differ only in
// the second draw and mark the edge between the speeds: 16384 gives 1 and 16383 gives 0. The
// guard's second draw goes straight to wander_direction, because it draws no speed, direction or
// alarm.
INSTANTIATE_TEST_SUITE_P(
    Scripts, StartStates,
    testing::Values(
        // name, script, draws, delay, speed, turn sign, home, direction, alarm 0, wander, facing, flag 190
        StartCase{"Walking", gml::scr_enemy_init_ai_walking, {8192}, 15, 1, 1, kDir, kDir, kAlarm, kU, kU, kU},
        StartCase{"Walker37", gml::scr_enemy_init_ai_37, {8192}, 0, 1, 1, kDir, kDir, kAlarm, kU, kU, kU},
        StartCase{"Standing", gml::scr_enemy_init_ai_standing, {8192}, 0, 0, kU, kDir, kDir, kAlarm, kU, kU, kU},
        StartCase{"Standing350", gml::scr_enemy_init_ai_350, {8192}, 15, 0, kU, kDir, kDir, kAlarm, kU, kU, kU},
        StartCase{"WallFollower159", gml::scr_enemy_init_ai_159, {8192}, 15, 1, 1, kDir, kDir, kAlarm, kU, kU, 0},
        StartCase{"WallFollower649", gml::scr_enemy_init_ai_649, {8192}, 15, 1, 1, kDir, kDir, kAlarm, kU, 0, 0},
        StartCase{"Dog", gml::scr_dog_init_ai, {8192}, 15, 1, -1, kDir, kDir, kAlarm, kU, 0, 0},
        StartCase{"GuardKeepsSpeedAndNeverTurns", gml::scr_enemy_init_ai_guard, {8192, 24576}, 15, kPlacedSpeed, 0,
                  kU, kDir, kAlarm, 270, kU, kU},
        StartCase{"RandomWalker", gml::scr_enemy_init_ai, {8192, 16384, 4096, 8192, 24576}, 15, 1, kU, kDir, 45, 25,
                  270, kU, kU},
        StartCase{"RandomStander", gml::scr_enemy_init_ai, {8192, 16383, 4096, 8192, 24576}, 15, 0, kU, kDir, 45,
                  25, 270, kU, kU}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

class StartFlags : public EnemyScriptWorld {};

TEST_F(StartFlags, ValuesGivenBeforeTheStartStay)
{
    BuildRoom({"@"});
    GMLObjectInstance* enemy = Enemy();
    for (auto* script : {gml::scr_enemy_init_ai_walking, gml::scr_enemy_init_ai_guard}) {
        Slot(enemy, gml::kSlot_flags) = 5;
        Slot(enemy, gml::kSlot_enemy_flag_106) = 3;
        // Two draws are enough for either script: the guard takes two and the walking start takes
        // one.
        ScriptRandom({0, 0});
        script(enemy, enemy);
        EXPECT_EQ(Int(enemy, gml::kSlot_flags), 5);
        EXPECT_EQ(Int(enemy, gml::kSlot_enemy_flag_106), 3);
    }
}

// scr_enemy_choose_gun on a child of obj_enemy_166 ('K'); the draw picks between 114 and 43.
struct GunCase {
    const char* name;
    int32_t room;
    std::vector<int32_t> draws;
    // True sets mask_number to 10 and mask_chosen to 1 together; the rounds grow by a third, from
    // 6 to 8 or from 24 to 32.
    bool moreRounds;
    const GMLVarHandle* sprite;
    int32_t ammo;
};

std::ostream& operator<<(std::ostream& out, const GunCase& row) { return out << row.name; }

class ChooseGun : public EnemyScriptWorld, public testing::WithParamInterface<GunCase> {};

TEST_P(ChooseGun, SpriteAndRounds)
{
    const GunCase& row = GetParam();
    BuildRoom({"K"}, 0, 0, row.room);
    GMLObjectInstance* enemy = Nth(obj_enemy_165);
    ASSERT_NE(enemy, nullptr);
    gml::Global(gml::kGlobal_mask_number) = row.moreRounds ? 10 : 3;
    gml::Global(gml::kGlobal_mask_chosen) = row.moreRounds ? 1 : 0;
    // In room 14 the list is empty, because the sprite there is fixed and no draw is taken.
    ScriptRandom(row.draws);
    gml::scr_enemy_choose_gun(enemy, enemy);
    EXPECT_EQ(Slot(enemy, gml::kSlot_sprite_index).ToInt(), row.sprite->ToInt());
    EXPECT_EQ(Int(enemy, gml::kSlot_ammo), row.ammo);
}

// The draws 0 and 32767 are the two ends of the range, so the rows show which end gives which
// sprite and not where the split lies.
INSTANTIATE_TEST_SUITE_P(
    Rooms, ChooseGun,
    testing::Values(GunCase{"Room14", rm_14, {}, false, &gml::spr_60, 24},
                    GunCase{"Room14MoreRounds", rm_14, {}, true, &gml::spr_60, 32},
                    GunCase{"Pistol", rm_1, {0}, false, &gml::spr_114, 6},
                    GunCase{"Rifle", rm_1, {32767}, false, &gml::spr_43, 24},
                    GunCase{"PistolMoreRounds", rm_1, {0}, true, &gml::spr_114, 8},
                    GunCase{"RifleMoreRounds", rm_1, {32767}, true, &gml::spr_43, 32}),
    [](const testing::TestParamInfo<GunCase>& info) { return std::string(info.param.name); });

TEST_F(StartFlags, MaskTenUnchosenGivesNoMoreRounds)
{
    BuildRoom({"K"});
    GMLObjectInstance* enemy = Nth(obj_enemy_165);
    gml::Global(gml::kGlobal_mask_number) = 10;
    // The number 10 alone is not enough: draw 0 picks spr_114 with 6 rounds, where a chosen mask
    // would give 8.
    gml::Global(gml::kGlobal_mask_chosen) = 0;
    ScriptRandom({0});
    gml::scr_enemy_choose_gun(enemy, enemy);
    EXPECT_EQ(Int(enemy, gml::kSlot_ammo), 6);
}

TEST_F(StartFlags, OnlyChildrenOf166GetAGun)
{
    BuildRoom({"@", "."});
    // An instance of obj_enemy_166 itself is not one of its children, so it is passed over like
    // the plain enemy. Sprite 111 and 3 rounds are values the script does not hand out, so any
    // write would show.
    gml::InstanceRecord* own166 = Create(obj_enemy_166, Centre(0), Centre(1));
    ASSERT_NE(own166, nullptr);
    for (GMLObjectInstance* enemy : {Enemy(), own166->instance}) {
        Slot(enemy, gml::kSlot_sprite_index) = gml::spr_111;
        Slot(enemy, gml::kSlot_ammo) = 3;
        gml::scr_enemy_choose_gun(enemy, enemy); // no draw planned: none may be taken
        EXPECT_EQ(Slot(enemy, gml::kSlot_sprite_index).ToInt(), gml::spr_111.ToInt());
        EXPECT_EQ(Int(enemy, gml::kSlot_ammo), 3);
    }
}

} // namespace enemy_start_states_test
