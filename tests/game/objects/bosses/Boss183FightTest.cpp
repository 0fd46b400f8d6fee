#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/Boss183.h"
#include "game/objects/bosses/Boss183Fight.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/bosses/Boss183World.h"

namespace {

using namespace boss183test;

class Boss183Fighting : public Boss183World {
protected:
    // The boss in the phase at (x, y), walking (sprite 367), made by its create.
    gml::GMLObjectInstance* Boss(double x, double y, int32_t phase = 3)
    {
        gml::GMLObjectInstance* boss = Make(obj_boss_183, x, y);
        Slot(boss, gml::kSlot_phase) = phase;
        return boss;
    }
    void Step(gml::GMLObjectInstance* boss, int32_t count = 1) { Steps(boss, gml::obj_boss_183_step, count); }
    // Walls all round (x, y), 11 px off, overlapping the boss's 8 x 8 box by a pixel: it cannot move at all.
    std::vector<gml::GMLObjectInstance*> BoxIn(double x, double y)
    {
        std::vector<gml::GMLObjectInstance*> walls;
        for (int32_t dx = -1; dx <= 1; ++dx)
            for (int32_t dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    walls.push_back(Make(obj_wall, x + 11 * dx, y + 11 * dy));
        return walls;
    }
    void Remove(const std::vector<gml::GMLObjectInstance*>& instances)
    {
        for (gml::GMLObjectInstance* instance : instances)
            gml::instance_destroy(gml::GMLVarHandle(instance));
        gml::instance_destroy_flush();
    }
};

// The schedule as data: eight entries, of which 815 and 800 never act.
TEST(Boss183ScheduleTable, HoldsTheEightEntriesInTheirOrder)
{
    const std::vector<std::pair<int32_t, gml::Boss183Move>> expected = {
        {815, gml::Boss183Move::WindUp}, {800, gml::Boss183Move::Charge}, {515, gml::Boss183Move::WindUp},
        {500, gml::Boss183Move::Charge}, {315, gml::Boss183Move::WindUp}, {300, gml::Boss183Move::Charge},
        {16, gml::Boss183Move::Pose},    {1, gml::Boss183Move::Throw}};
    ASSERT_EQ(gml::Boss183Schedule().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gml::Boss183Schedule()[i].wait, expected[i].first) << i;
        EXPECT_EQ(gml::Boss183Schedule()[i].move, expected[i].second) << i;
    }
}

// From 700 (the boss held in place, the player far): wind-ups at 515 and 315 with sound 36, charges at 500 and
// 300 with sound 4 or 3 (choose), the pose at 16, the throw at 1: phase 4 with 100 to wait, after 699 steps.
// Winding up, the boss does not circle.
TEST_F(Boss183Fighting, OneCycleFrom700Takes699Steps)
{
    BuildArena();
    Player(400, 40);
    gml::GMLObjectInstance* boss = Boss(200, 200);
    BoxIn(200, 200);
    ScriptRandom({0, 16384});
    std::vector<std::string> changes;
    int32_t sprite = Int(boss, gml::kSlot_sprite_index);
    int32_t steps = 0;
    while (Real(boss, gml::kSlot_phase) == 3 && steps < 800) {
        const double circle = Real(boss, gml::kSlot_death_direction);
        Step(boss);
        ++steps;
        if (Int(boss, gml::kSlot_sprite_index) != sprite) {
            sprite = Int(boss, gml::kSlot_sprite_index);
            changes.push_back(std::to_string(steps) + " " + std::to_string(sprite));
        }
        if (sprite == spr_366) {
            EXPECT_EQ(Real(boss, gml::kSlot_death_direction), circle) << "no circling while winding up, step "
                                                                         << steps;
        }
    }
    EXPECT_EQ(steps, 699);
    EXPECT_EQ(changes, (std::vector<std::string>{"185 366", "200 375", "385 366", "400 375", "684 366",
                                                 "699 376"}));
    EXPECT_EQ(Played(), "36 4 36 3 36");
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 4);
    EXPECT_EQ(Real(boss, gml::kSlot_wait_timer), 100);
    EXPECT_EQ(Real(boss, gml::kSlot_image_index), 1);
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0.35);
}

// The throw ends the step: phase 4 does not run in it (the boss would turn to the player there).
TEST_F(Boss183Fighting, TheThrowEndsTheStep)
{
    BuildArena();
    Player(400, 40);
    gml::GMLObjectInstance* boss = Boss(200, 200);
    Slot(boss, gml::kSlot_sprite_index) = spr_366;
    Slot(boss, gml::kSlot_direction) = 123;
    Slot(boss, gml::kSlot_wait_timer) = 2;
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 4);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_376);
    EXPECT_EQ(Real(boss, gml::kSlot_direction), 123);
    Step(boss);
    EXPECT_NEAR(Real(boss, gml::kSlot_direction), gml::point_direction(200, 200, 400, 40), 1e-9);
}

struct CloseChargeCase {
    const char* name;
    int32_t sprite;
    double distance;
    bool charges;
};

class Boss183CloseCharge : public Boss183Fighting, public testing::WithParamInterface<CloseChargeCase> {};

// Within 32 px of the player a walking or staggered boss charges at once, without a sound.
TEST_P(Boss183CloseCharge, ChargesSilentlyWithin32Pixels)
{
    const CloseChargeCase& c = GetParam();
    BuildArena();
    Player(200, 200);
    gml::GMLObjectInstance* boss = Boss(200 + c.distance, 200);
    Slot(boss, gml::kSlot_sprite_index) = c.sprite;
    Step(boss);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), c.charges ? spr_375 : c.sprite);
    EXPECT_EQ(Real(boss, kSlot_charging), c.charges ? 1 : 0);
    if (c.charges) {
        EXPECT_EQ(Real(boss, gml::kSlot_image_index), 0);
        EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0.35);
    }
    EXPECT_EQ(Played(), "");
}

INSTANTIATE_TEST_SUITE_P(Distances, Boss183CloseCharge,
                         testing::Values(CloseChargeCase{"Walking31", spr_367, 31, true},
                                         CloseChargeCase{"Walking32", spr_367, 32, false},
                                         CloseChargeCase{"Staggered20", spr_368, 20, true}),
                         [](const testing::TestParamInfo<CloseChargeCase>& info) {
                             return std::string(info.param.name);
                         });

struct StaggerCase {
    const char* name;
    int32_t sprite;
    bool staggers;
};

class Boss183Stagger : public Boss183Fighting, public testing::WithParamInterface<StaggerCase> {};

// A thrown weapon touching the boss staggers it only while it walks (sprite 367): sprite 368 at 0.5, charging 0;
// staggered, it circles three degrees a step at a pace of 6.
TEST_P(Boss183Stagger, OnlyTheWalkingBossIsStaggered)
{
    const StaggerCase& c = GetParam();
    BuildArena();
    Player(200, 100);
    gml::GMLObjectInstance* boss = Boss(200, 300);
    Slot(boss, gml::kSlot_sprite_index) = c.sprite;
    Slot(boss, kSlot_charging) = c.sprite == spr_375 ? 1 : 0;
    Make(obj_thrown_weapon, 201, 300);
    const double circle = Real(boss, gml::kSlot_death_direction);
    Step(boss);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), c.staggers ? spr_368 : c.sprite);
    if (!c.staggers)
        return;
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0.5);
    EXPECT_EQ(Real(boss, kSlot_charging), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_max_speed), 6);
    EXPECT_EQ(Real(boss, gml::kSlot_death_direction), circle + 3);
}

INSTANTIATE_TEST_SUITE_P(Sprites, Boss183Stagger,
                         testing::Values(StaggerCase{"Walking", spr_367, true}, StaggerCase{"Charging", spr_375, false}),
                         [](const testing::TestParamInfo<StaggerCase>& info) { return std::string(info.param.name); });

struct PaceCase {
    const char* name;
    double x, y;      // the boss; the player stands at (200, 200), the circling point 70 px right of it
    bool charging;
    double pace;
};

class Boss183Pace : public Boss183Fighting, public testing::WithParamInterface<PaceCase> {};

// The pace is a tenth of the distance to the point, at most 3 circling (the point 70 px out) and 4 charging (the
// point on the player); the boss moves toward the point, faces the player and the circling point moves a degree.
TEST_P(Boss183Pace, MovesTowardTheCirclingPoint)
{
    const PaceCase& c = GetParam();
    BuildArena();
    Player(200, 200);
    gml::GMLObjectInstance* boss = Boss(c.x, c.y);
    Slot(boss, gml::kSlot_death_direction) = 0;
    if (c.charging) {
        Slot(boss, gml::kSlot_sprite_index) = spr_375;
        Slot(boss, kSlot_charging) = 1;
    }
    Step(boss);
    const double px = c.charging ? 200 : 270, py = 200;
    EXPECT_EQ(Real(boss, gml::kSlot_alert_point_x), px);
    EXPECT_EQ(Real(boss, gml::kSlot_alert_point_y), py);
    EXPECT_NEAR(Real(boss, gml::kSlot_max_speed), c.pace, 1e-9);
    const double heading = gml::point_direction(c.x, c.y, px, py);
    EXPECT_NEAR(Real(boss, gml::kSlot_x), c.x + gml::lengthdir_x(c.pace, heading), 1e-9);
    EXPECT_NEAR(Real(boss, gml::kSlot_y), c.y + gml::lengthdir_y(c.pace, heading), 1e-9);
    EXPECT_NEAR(Real(boss, gml::kSlot_direction), gml::point_direction(c.x, c.y, 200, 200), 1e-9);
    EXPECT_EQ(Real(boss, gml::kSlot_death_direction), 1);
    if (!c.charging) {
        EXPECT_NEAR(Real(boss, gml::kSlot_image_index), c.pace * 0.1, 1e-12) << "the walk follows the pace";
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, Boss183Pace,
                         testing::Values(PaceCase{"FarCirclingIs3", 270, 350, false, 3},
                                         PaceCase{"NearThePointSlows", 270, 220, false, 2},
                                         PaceCase{"ChargingIs4", 300, 300, true, 4}),
                         [](const testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

// Wall sliding: each axis moves on its own, so a wall in the way across leaves the move down.
TEST_F(Boss183Fighting, SlidesAlongAWallAxisByAxis)
{
    BuildArena();
    Player(200, 300);
    gml::GMLObjectInstance* boss = Boss(100, 100);
    Slot(boss, gml::kSlot_death_direction) = 90; // the point (200, 230), down and right
    Make(obj_wall, 113, 100);
    Step(boss);
    const double heading = gml::point_direction(100, 100, 200, 230);
    EXPECT_EQ(Real(boss, gml::kSlot_x), 100);
    EXPECT_NEAR(Real(boss, gml::kSlot_y), 100 + gml::lengthdir_y(3, heading), 1e-9);
    EXPECT_EQ(Real(boss, gml::kSlot_enemy_array_126), 1) << "it moved: no turn";
}

struct FlipCase {
    const char* name;
    int32_t freeSteps; // steps between the two blocked spells
    double secondTurn;
};

class Boss183Flip : public Boss183Fighting, public testing::WithParamInterface<FlipCase> {};

// Blocked, the circling turns round at once; blocked in the following steps it keeps its way; it turns again only
// at a blocked step that comes 20 or more steps after the last blocked one.
TEST_P(Boss183Flip, TurnsRoundAtMostOnceIn20BlockedSteps)
{
    const FlipCase& c = GetParam();
    BuildArena();
    Player(400, 40);
    gml::GMLObjectInstance* boss = Boss(200, 200);
    Slot(boss, gml::kSlot_wait_timer) = 650;
    std::vector<gml::GMLObjectInstance*> walls = BoxIn(200, 200);
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_enemy_array_126), -1);
    Step(boss, 10);
    EXPECT_EQ(Real(boss, gml::kSlot_enemy_array_126), -1) << "blocked on: no more turns";
    Remove(walls);
    Step(boss, c.freeSteps - 1);
    BoxIn(Real(boss, gml::kSlot_x), Real(boss, gml::kSlot_y));
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_enemy_array_126), c.secondTurn);
}

INSTANTIATE_TEST_SUITE_P(Gaps, Boss183Flip,
                         testing::Values(FlipCase{"After19Steps", 19, -1}, FlipCase{"After20Steps", 20, 1}),
                         [](const testing::TestParamInfo<FlipCase>& info) { return std::string(info.param.name); });

// The throw: the boss aims at the player while sprite 376 plays; at frame 2 the weapon leaves once (sound 14), 16 px
// ahead along the boss's direction at speed 10; the wait is 0 from then on.
TEST_F(Boss183Fighting, TheWeaponLeavesOnceAtFrame2)
{
    BuildArena();
    Player(300, 200);
    gml::GMLObjectInstance* boss = Boss(200, 200, 4);
    Slot(boss, gml::kSlot_sprite_index) = spr_376;
    Slot(boss, gml::kSlot_wait_timer) = 100;
    Slot(boss, gml::kSlot_image_index) = 1.7;
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_direction), 0) << "aims at the player";
    EXPECT_EQ(Count(obj_boss_part_184), 0u);
    Slot(boss, gml::kSlot_image_index) = 2;
    Step(boss, 3);
    ASSERT_EQ(Count(obj_boss_part_184), 1u);
    gml::GMLObjectInstance* weapon = First(obj_boss_part_184);
    EXPECT_EQ(Position(weapon), "(216, 200)");
    EXPECT_EQ(Real(weapon, gml::kSlot_speed), 10);
    EXPECT_EQ(Real(weapon, gml::kSlot_direction), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_wait_timer), 0);
    EXPECT_EQ(Played(), "14");
}

struct FetchCase {
    const char* name;
    bool free;
};

class Boss183Fetch : public Boss183Fighting, public testing::WithParamInterface<FetchCase> {};

// At rest, the weapon is fetched at a walk of 3 (the built-in motion): a free one where it lies, a stuck one from
// 14 px at its angle + 135. Within 5 px a free weapon is picked up (phase 3, 700 to wait, speed 3 kept); a stuck one
// turns boss and weapon into the boss tugging at it (185) with the weapon's angle and the boss's hit_timer.
TEST_P(Boss183Fetch, WalksToTheRestingWeapon)
{
    const FetchCase& c = GetParam();
    BuildArena();
    Player(40, 40);
    gml::GMLObjectInstance* boss = Boss(100, 300, 4);
    Slot(boss, gml::kSlot_wait_timer) = 0;
    Slot(boss, gml::kSlot_hit_timer) = 1;
    Without(obj_boss_183, gml::eGMLEvent_Draw);
    gml::GMLObjectInstance* weapon = Make(obj_boss_part_184, 300, 300);
    Slot(weapon, gml::kSlot_speed) = 0;
    Slot(weapon, gml::kSlot_image_angle) = 90;
    Slot(weapon, gml::kSlot_level_flag_366) = c.free ? 1 : 0;
    const double tx = c.free ? 300 : 300 + gml::lengthdir_x(14, 225);
    const double ty = c.free ? 300 : 300 + gml::lengthdir_y(14, 225);
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_speed), 3);
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0.3);
    EXPECT_NEAR(Real(boss, gml::kSlot_alert_point_x), tx, 1e-9);
    EXPECT_NEAR(Real(boss, gml::kSlot_alert_point_y), ty, 1e-9);
    int32_t frames = 0;
    while (Count(obj_boss_part_184) == 1 && frames < 100) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(Count(obj_boss_part_184), 0u);
    if (c.free) {
        ASSERT_EQ(Count(obj_boss_183), 1u);
        EXPECT_EQ(Real(boss, gml::kSlot_phase), 3);
        EXPECT_EQ(Real(boss, gml::kSlot_wait_timer), 700);
        EXPECT_LT(gml::point_distance(Real(boss, gml::kSlot_x), Real(boss, gml::kSlot_y), tx, ty), 5);
        Frame();
        EXPECT_EQ(Real(boss, gml::kSlot_speed), 3) << "kept: the built-in motion carries it on";
        return;
    }
    EXPECT_EQ(Count(obj_boss_183), 0u);
    ASSERT_EQ(Count(obj_boss_part_185), 1u);
    gml::GMLObjectInstance* tugging = First(obj_boss_part_185);
    EXPECT_EQ(Position(tugging), "(300, 300)");
    EXPECT_EQ(Real(tugging, gml::kSlot_image_angle), 90);
    EXPECT_EQ(Real(tugging, gml::kSlot_hit_timer), 1);
}

INSTANTIATE_TEST_SUITE_P(Weapons, Boss183Fetch, testing::Values(FetchCase{"Free", true}, FetchCase{"Stuck", false}),
                         [](const testing::TestParamInfo<FetchCase>& info) { return std::string(info.param.name); });

} // namespace
