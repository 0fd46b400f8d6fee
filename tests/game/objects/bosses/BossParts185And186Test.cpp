#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/Boss183.h"
#include "game/objects/bosses/BossParts185And186.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/bosses/Boss183World.h"

namespace {

using namespace boss183test;

// The draws of the blow's gore with every scripted number 0: four sprayed pieces (y, x, scale, speed), the spatter
// loop's three bound tests around its two pieces, three chunks (y, x, scale, angle, speed).
DrawList BlowGoreDraws() { return DrawList().Zeros(4 * 4).Zeros(3 + 2 * 4).Zeros(3 * 5); }

class BossTugging185 : public Boss183World {
protected:
    // The boss tugging at its weapon at (200, 200), the weapon's angle 0: it grips from 14 px at 135 degrees.
    gml::GMLObjectInstance* Tugging(int32_t hitTimer)
    {
        gml::GMLObjectInstance* tugging = Make(obj_boss_part_185, 200, 200);
        Slot(tugging, gml::kSlot_image_angle) = 0;
        Slot(tugging, gml::kSlot_hit_timer) = hitTimer;
        return tugging;
    }
    // A striking player 16 px left of the boss, facing it.
    gml::GMLObjectInstance* Striker(int32_t sprite = spr_18, double facing = 0)
    {
        gml::GMLObjectInstance* player = Player(184, 200, obj_player, sprite);
        Slot(player, gml::kSlot_facing) = facing;
        return player;
    }
    static double GripX() { return 200 + gml::lengthdir_x(14, 135); }
    static double GripY() { return 200 + gml::lengthdir_y(14, 135); }
};

TEST_F(BossTugging185, TheRowsAreInTheTables)
{
    BuildArena();
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_part_185, gml::eGMLEvent_Other, 7),
              &gml::obj_boss_part_185_animation_end);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_part_186, gml::eGMLEvent_Other, 7), nullptr);
    Tugging(2);
    gml::GMLObjectInstance* tugging = First(obj_boss_part_185);
    EXPECT_EQ(Real(tugging, gml::kSlot_image_index), 1);
    EXPECT_EQ(Real(tugging, gml::kSlot_image_speed), 0.15);
}

struct BlowTestCase {
    const char* name;
    int32_t sprite;       // the first player's
    double facing;        // the first player's
    bool secondFacesBoss; // a second player, not striking, whose point reaches the boss
    double executionMode; // afterwards (-1: untouched)
    bool lands;
};

class BossTugging185Blow : public BossTugging185, public testing::WithParamInterface<BlowTestCase> {};

// A blow needs the first player-family instance showing sprite 18 and the point 16 px ahead of any of them on the
// boss; the test writes global.execution_mode (0 on a miss) whenever the first one strikes.
TEST_P(BossTugging185Blow, NeedsTheStrikeAndAPointOnTheBoss)
{
    const BlowTestCase& c = GetParam();
    BuildArena();
    gml::GMLObjectInstance* tugging = Tugging(2);
    Striker(c.sprite, c.facing);
    if (c.secondFacesBoss)
        Slot(Player(216, 200, obj_player_variant_160), gml::kSlot_facing) = 180;
    gml::Global(gml::kGlobal_execution_mode) = -1;
    if (c.lands)
        ScriptRandom(BlowGoreDraws());
    Steps(tugging, gml::obj_boss_part_185_step, 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToReal(), c.executionMode);
    EXPECT_EQ(Count(obj_boss_part_185), c.lands ? 0u : 1u);
    EXPECT_EQ(Count(obj_boss_part_186), c.lands ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Players, BossTugging185Blow,
    testing::Values(BlowTestCase{"StrikingAndFacing", spr_18, 0, false, 1, true},
                    BlowTestCase{"NotStriking", spr_94, 0, false, -1, false},
                    BlowTestCase{"StrikingAway", spr_18, 180, false, 0, false},
                    BlowTestCase{"StrikingAwayWhileAnotherFacesIt", spr_18, 180, true, 1, true}),
    [](const testing::TestParamInfo<BlowTestCase>& info) { return std::string(info.param.name); });

// The first blow: sounds 6 and 15, shake 5; the boss lies as 186 (sprite 370, hit_timer 1) where it stood, pointing
// away from the player, and the gore flies along its new death_direction: 4 sprayed pieces (sprite 90), 2 to 5
// more, 3 chunks.
TEST_F(BossTugging185, TheFirstBlowKnocksTheBossDown)
{
    BuildArena();
    gml::GMLObjectInstance* tugging = Tugging(2);
    Striker();
    ScriptRandom(BlowGoreDraws());
    Steps(tugging, gml::obj_boss_part_185_step, 1);
    EXPECT_EQ(Played(), "6 15");
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToReal(), 5);
    ASSERT_EQ(Count(obj_boss_part_186), 1u);
    gml::GMLObjectInstance* lying = First(obj_boss_part_186);
    EXPECT_NEAR(Real(lying, gml::kSlot_x), GripX(), 1e-9);
    EXPECT_NEAR(Real(lying, gml::kSlot_y), GripY(), 1e-9);
    EXPECT_EQ(Int(lying, gml::kSlot_sprite_index), spr_370);
    EXPECT_EQ(Real(lying, gml::kSlot_hit_timer), 1);
    const double away = gml::point_direction(184, 200, GripX(), GripY());
    EXPECT_NEAR(Real(lying, gml::kSlot_image_angle), away, 1e-9);
    EXPECT_NEAR(Real(lying, gml::kSlot_death_direction), away, 1e-9);
    EXPECT_EQ(Real(lying, gml::kSlot_wait_timer), 100);
    size_t sprayed = 0;
    for (gml::InstanceRecord* piece : InstancesOf(obj_gore_15))
        sprayed += Int(piece->instance, gml::kSlot_sprite_index) == spr_90 ? 1 : 0;
    EXPECT_EQ(sprayed, 4u);
    EXPECT_EQ(Count(obj_gore_15), 6u);
    EXPECT_EQ(Count(obj_gore_13), 3u);
    EXPECT_EQ(Count(obj_gore_189), 0u);
}

// Kept though no tugging boss carries it: at hit_timer 3 the first blow also throws 16 pieces of gore 189 around
// the new body (y drawn before x), each away from it at 1 + r(1).
TEST_F(BossTugging185, AThirdHitTimerWouldThrowGore189)
{
    BuildArena();
    gml::GMLObjectInstance* tugging = Tugging(3);
    Striker();
    ScriptRandom(DrawList().Zeros(16 * 3).Then(BlowGoreDraws()));
    Steps(tugging, gml::obj_boss_part_185_step, 1);
    ASSERT_EQ(Count(obj_boss_part_186), 1u);
    gml::GMLObjectInstance* lying = First(obj_boss_part_186);
    EXPECT_EQ(Real(lying, gml::kSlot_hit_timer), 2);
    ASSERT_EQ(Count(obj_gore_189), 16u);
    gml::GMLObjectInstance* piece = First(obj_gore_189);
    EXPECT_NEAR(Real(piece, gml::kSlot_x), GripX() - 5, 1e-9);
    EXPECT_NEAR(Real(piece, gml::kSlot_direction), 135, 1e-9) << "up and left, away from the body";
    EXPECT_EQ(Real(piece, gml::kSlot_speed), 1);
}

struct LastBlowCase {
    const char* name;
    double side;     // the player's player_flag_84
    double firstCourse;
};

class BossTugging185LastBlow : public BossTugging185, public testing::WithParamInterface<LastBlowCase> {};

// The last blow: the boss crawls (187, the weapon's angle) where it stood; two pieces 591 leave the weapon: sprite
// 1446 to the player's side (angle + 70 + r(40) with player_flag_84 1, else - 70 - r(40)) at 2 + r(1), sprite 1445 at
// angle - 70 + r(40) at 1 + r(0.5); the gore flies as at the first blow.
TEST_P(BossTugging185LastBlow, TheLastBlowLeavesTheBossCrawling)
{
    const LastBlowCase& c = GetParam();
    BuildArena();
    gml::GMLObjectInstance* tugging = Tugging(1);
    Slot(tugging, gml::kSlot_image_angle) = 90;
    gml::GMLObjectInstance* player = Player(200, 184, obj_player, spr_18);
    Slot(player, gml::kSlot_facing) = 270;
    Slot(player, gml::kSlot_player_flag_84) = c.side;
    ScriptRandom(DrawList()
                     .Then(DrawOf(10, 40))
                     .Then(DrawOf(0.5, 1))
                     .Then(DrawOf(20, 40))
                     .Then(DrawOf(0.25, 0.5))
                     .Then(BlowGoreDraws()));
    Steps(tugging, gml::obj_boss_part_185_step, 1);
    ASSERT_EQ(Count(obj_boss_part_187), 1u);
    gml::GMLObjectInstance* crawling = First(obj_boss_part_187);
    EXPECT_NEAR(Real(crawling, gml::kSlot_x), 200 + gml::lengthdir_x(14, 225), 1e-9);
    EXPECT_EQ(Real(crawling, gml::kSlot_image_angle), 90);
    EXPECT_EQ(Real(crawling, gml::kSlot_wait_timer), 30);
    std::vector<gml::InstanceRecord*> pieces = InstancesOf(obj_gore_591);
    ASSERT_EQ(pieces.size(), 2u);
    gml::GMLObjectInstance* first = pieces[0]->instance;
    gml::GMLObjectInstance* second = pieces[1]->instance;
    EXPECT_EQ(Position(first), "(200, 200)");
    EXPECT_EQ(Int(first, gml::kSlot_sprite_index), spr_1446);
    EXPECT_EQ(Real(first, gml::kSlot_direction), c.firstCourse);
    EXPECT_EQ(Real(first, gml::kSlot_speed), 2.5);
    EXPECT_EQ(Int(second, gml::kSlot_sprite_index), spr_1445);
    EXPECT_EQ(Real(second, gml::kSlot_direction), 90 - 70 + 20);
    EXPECT_EQ(Real(second, gml::kSlot_speed), 1.25);
    EXPECT_EQ(Count(obj_gore_15), 6u);
    EXPECT_EQ(Count(obj_gore_13), 3u);
    EXPECT_EQ(Count(obj_boss_part_185), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sides, BossTugging185LastBlow,
                         testing::Values(LastBlowCase{"Flag84Is1", 1, 90 + 70 + 10},
                                         LastBlowCase{"Flag84IsMinus1", -1, 90 - 70 - 10}),
                         [](const testing::TestParamInfo<LastBlowCase>& info) {
                             return std::string(info.param.name);
                         });

// Unstruck, the tugging's end frees the boss: a new 183 where it stood, fighting (phase 3) with the same hit_timer
// and its create's start values.
TEST_F(BossTugging185, TheTuggingsEndFreesTheBoss)
{
    BuildArena();
    Player(40, 40);
    gml::GMLObjectInstance* tugging = Tugging(1);
    gml::obj_boss_part_185_animation_end(tugging, tugging);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_boss_part_185), 0u);
    ASSERT_EQ(Count(obj_boss_183), 1u);
    gml::GMLObjectInstance* boss = First(obj_boss_183);
    EXPECT_NEAR(Real(boss, gml::kSlot_x), GripX(), 1e-9);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 3);
    EXPECT_EQ(Real(boss, gml::kSlot_hit_timer), 1);
    EXPECT_EQ(Real(boss, gml::kSlot_wait_timer), 700);
    EXPECT_NEAR(Real(boss, gml::kSlot_death_direction), gml::point_direction(40, 40, GripX(), GripY()), 1e-9);
}

// The knocked-down boss lies 100 steps, gets up in 20 (frames 0 to 5 by a quarter) and fights on as 183 in phase 3
// with hit_timer 1 and its angle.
TEST_F(BossTugging185, TheKnockedDownBossGetsUpAfter120Steps)
{
    BuildArena();
    Player(40, 40);
    gml::GMLObjectInstance* lying = Make(obj_boss_part_186, 150, 160);
    Slot(lying, gml::kSlot_hit_timer) = 1;
    Slot(lying, gml::kSlot_image_angle) = 33;
    Steps(lying, gml::obj_boss_part_186_step, 100);
    EXPECT_EQ(Real(lying, gml::kSlot_wait_timer), 0);
    EXPECT_EQ(Real(lying, gml::kSlot_image_index), 0);
    Steps(lying, gml::obj_boss_part_186_step, 20);
    EXPECT_EQ(Real(lying, gml::kSlot_image_index), 5);
    EXPECT_EQ(Count(obj_boss_183), 0u);
    Steps(lying, gml::obj_boss_part_186_step, 1);
    EXPECT_EQ(Count(obj_boss_part_186), 0u);
    ASSERT_EQ(Count(obj_boss_183), 1u);
    gml::GMLObjectInstance* boss = First(obj_boss_183);
    EXPECT_EQ(Position(boss), "(150, 160)");
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 3);
    EXPECT_EQ(Real(boss, gml::kSlot_hit_timer), 1);
    EXPECT_EQ(Real(boss, gml::kSlot_image_angle), 33);
}

} // namespace

namespace {

using namespace boss183test;

class Boss183Group : public BossTugging185 {};

// The group hands the fight over: the boss at its stuck weapon becomes the tugging 185; a first blow lays it down
// as 186, which gets up as a 183 fighting with hit_timer 1, the boss that bleeds.
TEST_F(Boss183Group, FromTheStuckWeaponToTheBossThatGotUp)
{
    BuildArena();
    gml::GMLObjectInstance* player = Player(100, 100, obj_player, spr_94);
    gml::GMLObjectInstance* weapon = Make(obj_boss_part_184, 300, 300);
    Slot(weapon, gml::kSlot_speed) = 0;
    Slot(weapon, gml::kSlot_image_angle) = 0;
    gml::GMLObjectInstance* boss = Make(obj_boss_183, 300 + gml::lengthdir_x(14, 135), 300 + gml::lengthdir_y(14, 135));
    Slot(boss, gml::kSlot_phase) = 4;
    Slot(boss, gml::kSlot_wait_timer) = 0;
    Steps(boss, gml::obj_boss_183_step, 1);
    ASSERT_EQ(Count(obj_boss_183), 0u);
    ASSERT_EQ(Count(obj_boss_part_185), 1u);
    gml::GMLObjectInstance* tugging = First(obj_boss_part_185);
    EXPECT_EQ(Real(tugging, gml::kSlot_hit_timer), 2);

    // The player strikes from 16 px left of the weapon.
    Slot(player, gml::kSlot_x) = 284;
    Slot(player, gml::kSlot_y) = 300;
    Slot(player, gml::kSlot_sprite_index) = spr_18;
    ScriptRandom(BlowGoreDraws());
    Steps(tugging, gml::obj_boss_part_185_step, 1);
    ASSERT_EQ(Count(obj_boss_part_186), 1u);
    gml::GMLObjectInstance* lying = First(obj_boss_part_186);
    Slot(player, gml::kSlot_sprite_index) = spr_94;
    Steps(lying, gml::obj_boss_part_186_step, 121);
    ASSERT_EQ(Count(obj_boss_183), 1u);
    gml::GMLObjectInstance* up = First(obj_boss_183);
    EXPECT_EQ(Real(up, gml::kSlot_phase), 3);
    EXPECT_EQ(Real(up, gml::kSlot_hit_timer), 1);
    EXPECT_EQ(Real(up, gml::kSlot_wait_timer), 700);
    // It bleeds when round(random(120)) is 2.
    ScriptRandom({DrawOf(2, 120), DrawOf(10, 20), DrawOf(10, 20)});
    Steps(up, gml::obj_boss_183_step, 1);
    EXPECT_EQ(Count(obj_gore_14), 1u);
}

} // namespace
