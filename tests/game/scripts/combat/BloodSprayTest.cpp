#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/combat/BloodSpray.h"
#include "game/tables/GameVariableSlots.h"
#include "tests/game/scripts/combat/CombatWorld.h"

namespace {

using namespace gml::res;

constexpr int32_t kHalf = 16384; // random(n) = n / 2: no jitter, mid scales and speeds

struct SprayCase {
    const char* name;
    gml::BloodSprayRuns runs;
    std::vector<int32_t> middleBounds; // the draws of the middle run's tests, the failing one last
    int32_t middleDrops;
};

class BloodSprayRuns : public combattest::CombatWorld, public testing::WithParamInterface<SprayCase> {
protected:
    // The draws of a whole spray: 4 per drop of the first two runs, one per middle test, 5 per last drop.
    static std::vector<int32_t> Draws(const SprayCase& c)
    {
        std::vector<int32_t> draws(size_t(4 * c.runs.first), kHalf);
        for (size_t test = 0; test < c.middleBounds.size(); ++test) {
            draws.push_back(c.middleBounds[test]);
            if (test + 1 < c.middleBounds.size())
                draws.insert(draws.end(), 4, kHalf);
        }
        draws.insert(draws.end(), size_t(5 * c.runs.last), kHalf);
        return draws;
    }
    int32_t Count(int32_t object, bool bloodSprite)
    {
        int32_t n = 0;
        for (gml::InstanceRecord* record : InstancesOf(object))
            n += (gml::Var(record->instance, gml::kSlot_sprite_index).ToInt() == spr_90) == bloodSprite ? 1 : 0;
        return n;
    }
};

TEST_P(BloodSprayRuns, EachRunMakesItsDrops)
{
    const SprayCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* holder = Make(obj_enemy_28, 100, 100);
    ScriptRandom(Draws(c));
    gml::SprayBlood(holder, 100, 100, 0, c.runs);
    EXPECT_EQ(Count(obj_gore_15, true), c.runs.first) << "first run: blood sprite";
    EXPECT_EQ(Count(obj_gore_15, false), c.middleDrops) << "middle run: own sprite";
    EXPECT_EQ(Count(obj_gore_13, false), c.runs.last);
    const int32_t lastObject = c.runs.last > 0 ? obj_gore_13 : obj_gore_15;
    ASSERT_NE(InstancesOf(lastObject).size(), 0u);
    EXPECT_EQ(gml::Var(holder, gml::kSlot_new_instance).ToInstance(), InstancesOf(lastObject).back()->instance)
        << "the holder keeps the last drop";
}

// random(3) + 2: 0 gives bound 2 (two passes); just below 1/3 of the range still 3 passes' bound below 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, BloodSprayRuns,
    testing::Values(SprayCase{"MeleeTwoOnlyOnAZeroDraw", gml::kMeleeKillBlood, {kHalf, kHalf, 0}, 2},
                    SprayCase{"MeleeFiveAtMost", gml::kMeleeKillBlood, {32767, 32767, 32767, 32767, 32767, 32767}, 5},
                    SprayCase{"MeleeBoundDrawnAnewEachTest", gml::kMeleeKillBlood, {32767, 32767, 32767, 0}, 3},
                    SprayCase{"ShotNoHitsOneMiddleDrop", gml::ShotBlood(0), {32767, 32767}, 1},
                    SprayCase{"ShotTwoHits", gml::ShotBlood(2), {32767, 32767, 32767, 0}, 3}),
    [](const testing::TestParamInfo<SprayCase>& info) { return std::string(info.param.name); });

class BloodSprayDrop : public combattest::CombatWorld {};

TEST_F(BloodSprayDrop, TheYJitterIsDrawnBeforeTheXAndTheDropTurnsAwayFromItsPoint)
{
    BuildWorld();
    gml::GMLObjectInstance* holder = Make(obj_enemy_28, 100, 100);
    // One first-run drop at angle 90 (up): y draw 0 (-3), x draw half (0), scale 0.9, speed 2 + 2.
    // The middle bound 1 + random(0) passes once more: that drop is scripted the same way.
    ScriptRandom({0, kHalf, kHalf, kHalf, 0, 0, kHalf, kHalf, kHalf, 0});
    gml::SprayBlood(holder, 100, 100, 90, {1, 1, 0, 0});
    const std::vector<gml::InstanceRecord*> drops = InstancesOf(obj_gore_15);
    ASSERT_EQ(drops.size(), 2u);
    gml::GMLObjectInstance* drop = drops[0]->instance;
    EXPECT_DOUBLE_EQ(gml::Var(drop, gml::kSlot_x).ToReal(), 100);
    EXPECT_DOUBLE_EQ(gml::Var(drop, gml::kSlot_y).ToReal(), 100 - 8 - 3) << "8 px up, then the y draw's -3";
    EXPECT_DOUBLE_EQ(gml::Var(drop, gml::kSlot_image_xscale).ToReal(), 0.9);
    EXPECT_DOUBLE_EQ(gml::Var(drop, gml::kSlot_image_yscale).ToReal(), 0.9);
    EXPECT_DOUBLE_EQ(gml::Var(drop, gml::kSlot_direction).ToReal(), 90) << "away from the point 8 px up";
    EXPECT_DOUBLE_EQ(gml::Var(drop, gml::kSlot_speed).ToReal(), 4);
    EXPECT_DOUBLE_EQ(gml::Var(drops[1]->instance, gml::kSlot_speed).ToReal(), 1 + 2.5) << "middle run: 1 + random(5)";
}

TEST_F(BloodSprayDrop, TheLastRunFliesWithinTwentyDegreesOfTheAngleAndSlows)
{
    BuildWorld();
    gml::GMLObjectInstance* holder = Make(obj_enemy_28, 50, 50);
    ScriptRandom({0, 0, kHalf, kHalf, 0, kHalf});
    gml::SprayBlood(holder, 50, 50, 180, {0, 0, 0, 1}); // the middle bound 0 + random(0) lets no pass
    ASSERT_EQ(InstancesOf(obj_gore_13).size(), 1u);
    gml::GMLObjectInstance* drop = InstancesOf(obj_gore_13)[0]->instance;
    EXPECT_DOUBLE_EQ(gml::Var(drop, gml::kSlot_x).ToReal(), 50 - 16);
    EXPECT_DOUBLE_EQ(gml::Var(drop, gml::kSlot_y).ToReal(), 50 - 3);
    EXPECT_DOUBLE_EQ(gml::Var(drop, gml::kSlot_image_xscale).ToReal(), 1.1);
    EXPECT_DOUBLE_EQ(gml::Var(drop, gml::kSlot_image_angle).ToReal(), 160) << "180 - 20 + random(40) drawn 0";
    EXPECT_DOUBLE_EQ(gml::Var(drop, gml::kSlot_speed).ToReal(), 2.5);
    EXPECT_DOUBLE_EQ(gml::Var(drop, gml::kSlot_friction).ToReal(), 0.15);
}

// A fixed middle run makes its drops without drawing a bound: 2 drops, 1, 1 take exactly 4 + 4 + 4 + 5 draws.
TEST_F(BloodSprayDrop, AFixedMiddleRunDrawsNoBound)
{
    BuildWorld();
    gml::GMLObjectInstance* holder = Make(obj_enemy_28, 50, 50);
    ScriptRandom(std::vector<int32_t>(4 * 2 + 4 * 1 + 5 * 1, kHalf));
    gml::SprayBlood(holder, 50, 50, 0, {2, 1, 0, 1, true});
    EXPECT_EQ(InstancesOf(obj_gore_15).size(), 3u);
    EXPECT_EQ(InstancesOf(obj_gore_13).size(), 1u);
    EXPECT_EQ(GetRandomLeftCount(), 0);
}

} // namespace
