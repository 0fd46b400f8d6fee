/*
 * Follows the title's rays from creation to destruction: the ten at the opening, their growth of 1
 * per cent a step, their end above 240 and the arrival of new ones. Scripted random draws make the
 * creation repeatable. Building the title already runs one frame, so the frame counts in the tests
 * come on top of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/front_end/dressing/MenuRay.h"
#include "tests/game/objects/front_end/TitleWorld.h"

namespace {

using namespace titletest;

TEST_F(TitleWorld, TheTitleOpensWithTenRaysAndTheTwoMostGrownGoAfterOneStep)
{
    // The create's draws: facing, then each ray's image_index; then the first draw's three.
    BuildTitle({}, {0, 0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 0, 0, 0});
    // The rays of the first frame's draw: two strips per ray.
    size_t strips = 0;
    // Each matching line is one batch, so ten rays of two strips give a single line of 20 items.
    for (const std::string& line : Draws().Lines())
        strips += line.rfind("sprites Atlas_Kit", 0) == 0 && line.find("items 20") != std::string::npos;
    EXPECT_EQ(strips, 1u) << "ten rays drawn before their first step";
    const std::vector<double> scales = RayScales();
    // Ray k starts as if 45 x k steps old and then takes one more. Ray 7 stands at about 232,
    // while ray 8 would reach about 363 and is destroyed.
    ASSERT_EQ(scales.size(), 8u);
    for (size_t k = 0; k < scales.size(); ++k)
        EXPECT_NEAR(scales[k], 10 * std::pow(1.01, 45.0 * double(k) + 1), 1e-9 * scales[k]) << "ray " << k;
}

struct RayLifeCase {
    const char* name;
    int32_t room;
    double start;
    // The first step that takes the ray past 240: 10 x 1.01^319 is about 239.1 and 10 x 1.01^320
    // about 241.5. From 5 it takes 390.
    int32_t lastStep;
};

class RayLife : public TitleWorld, public testing::WithParamInterface<RayLifeCase> {};

TEST_P(RayLife, GrowsFromItsStartAndDiesInItsLastStep)
{
    const RayLifeCase& c = GetParam();
    kit::FixtureWorld world;
    world.Object(obj_menu_part_61).Room(c.room, 64, 64);
    Build(world);
    Frame();
    ScriptRandom({16384});
    gml::InstanceRecord* record = Create(obj_menu_part_61, 8, 8);
    ASSERT_NE(record, nullptr);
    gml::GMLObjectInstance* ray = record->instance;
    EXPECT_EQ(Real(ray, gml::kSlot_slide_progress), c.start);
    EXPECT_EQ(GetRandomDrawCount(), 1) << "image_index := random(1000)";
    EXPECT_EQ(Real(ray, gml::kSlot_image_index), 0) << "an instance without a sprite keeps frame 0";
    EXPECT_EQ(Real(ray, gml::kSlot_image_speed), 0);
    Frames(c.lastStep - 1);
    ASSERT_EQ(RayCount(), 1u);
    EXPECT_NEAR(Real(ray, gml::kSlot_slide_progress), c.start * std::pow(1.01, c.lastStep - 1), 1e-9);
    EXPECT_LE(Real(ray, gml::kSlot_slide_progress), 240);
    // The frame's draw comes before its step, so the ray is drawn in the frame whose step destroys it (the opening
    // test sees the two rays above 240 drawn).
    Frame();
    EXPECT_EQ(RayCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RayLife,
                         testing::Values(RayLifeCase{"TitleRoom", rm_13, 10, 320},
                                         RayLifeCase{"Room76StartsAtHalfScale", rm_76, 5, 390}),
                         [](const testing::TestParamInfo<RayLifeCase>& info) { return std::string(info.param.name); });

TEST_F(TitleWorld, AlarmZeroAddsARayEvery45Steps)
{
    BuildTitle();
    auto newRays = [this] {
        size_t count = 0;
        // A new ray is at 10.1 after its first step and at 10.201 after its second, so the bound
        // leaves out older rays.
        for (double scale : RayScales())
            count += scale < 10.2;
        return count;
    };
    Frames(43);
    EXPECT_EQ(newRays(), 0u);
    Frame();
    EXPECT_EQ(newRays(), 1u) << "the 45th frame's alarm";
    Frames(45);
    EXPECT_EQ(newRays(), 1u) << "and 45 steps later the next";
}

} // namespace
