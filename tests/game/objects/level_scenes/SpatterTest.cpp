#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/level_scenes/effects/Spatter.h"
#include "game/objects/world/Triggers.h"
#include "tests/game/objects/level_scenes/GoreEffectsWorld.h"

// Inside the fixture's namespace, so that nothing of it reaches the files batched after this one.
namespace goreeffectstest {
namespace {

TEST(SpatterLookup, TheTablesNameTheHandlers)
{
    ExpectGoreEffectsRows({
        {obj_effect_780, kGoreEffectsCreate, 0, &gml::shared_create_spatter_effect},
        {obj_effect_780, kGoreEffectsStep, 0, &gml::shared_step_spatter_flicker},
        {obj_effect_780, kGoreEffectsOther, 7, &gml::shared_destroy_self},
        {obj_effect_780, kGoreEffectsDraw, 0, nullptr},
        {obj_effect_781, kGoreEffectsCreate, 0, &gml::obj_effect_781_create},
        {obj_effect_781, kGoreEffectsStep, 0, &gml::obj_effect_781_step},
        {obj_effect_781, kGoreEffectsOther, 7, nullptr},
        {obj_effect_782, kGoreEffectsCreate, 0, &gml::obj_effect_782_create},
        {obj_effect_782, kGoreEffectsStep, 0, &gml::shared_step_spatter_flicker},
        {obj_effect_782, kGoreEffectsOther, 7, &gml::shared_destroy_self},
        {obj_effect_783, kGoreEffectsCreate, 0, &gml::shared_create_spatter_effect},
        {obj_effect_783, kGoreEffectsStep, 0, &gml::shared_step_spatter_flicker},
        {obj_effect_783, kGoreEffectsOther, 7, &gml::shared_destroy_self},
        {obj_effect_784, kGoreEffectsCreate, 0, &gml::obj_effect_784_create},
        {obj_effect_784, kGoreEffectsStep, 0, &gml::obj_effect_784_step},
        {obj_effect_784, kGoreEffectsOther, 7, &gml::shared_destroy_self},
    });
}

// The variants differ only in their friction and in 784's slowing: one row each.
TEST(SpatterSprayRows, ThreeVariants)
{
    ASSERT_EQ(gml::SpatterSprayRows().size(), 3u);
    EXPECT_EQ(gml::SpatterSprayRows()[1].frictionBase, 0.1);
    EXPECT_EQ(gml::SpatterSprayRows()[2].frictionBase, 0.2);
    EXPECT_EQ(gml::SpatterSprayRows()[2].slowAbove, 0.25);
}

class Spatter : public GoreEffectsWorld {};

struct SpatterCreateCase {
    const char* name;
    int32_t object;
    int32_t draw;       // every draw of the create takes it
    bool friction;      // a friction draw between the colour and the scale
    double frictionBase;
};

class SpatterSprayCreate : public Spatter, public testing::WithParamInterface<SpatterCreateCase> {};

// Draws: image_speed, value, saturation, (friction), image_xscale, the mirror. At the draw 0 everything is at its
// top (speed 0.5, a pure red, scale 0.8 mirrored); at 32767 at its bottom (speed just above 0.4, value and
// saturation 200, scale just below 1, not mirrored).
TEST_P(SpatterSprayCreate, StartsWithinItsRanges)
{
    const SpatterCreateCase& c = GetParam();
    Ready();
    const size_t draws = c.friction ? 6 : 5;
    gml::GMLObjectInstance* spray = Make(c.object, 24, 8, EffectsRepeat(draws, c.draw));
    const double r = c.draw / 32768.0;
    EXPECT_DOUBLE_EQ(Real(spray, gml::kSlot_image_speed), 0.5 - 0.1 * r);
    EXPECT_GT(Real(spray, gml::kSlot_image_speed), 0.4);
    const double shade = c.draw == 0 ? 255 : 200; // int(255 - 55 r)
    EXPECT_EQ(Rgb(spray), Number(shade) + " " + Number(shade * (255 - shade) / 255) + " " +
                              Number(shade * (255 - shade) / 255))
        << "hue 0 with value and saturation " << shade;
    EXPECT_DOUBLE_EQ(Real(spray, gml::kSlot_friction), c.friction ? c.frictionBase + 0.1 * r : 0);
    EXPECT_DOUBLE_EQ(Real(spray, gml::kSlot_image_xscale), 0.8 + 0.2 * r);
    EXPECT_DOUBLE_EQ(Real(spray, gml::kSlot_image_yscale), (c.draw == 0 ? -1 : 1) * (0.8 + 0.2 * r))
        << "the mirror is vertical only";
    gml::instance_destroy(spray);
}

INSTANTIATE_TEST_SUITE_P(Sprays, SpatterSprayCreate,
                         testing::Values(SpatterCreateCase{"Spray780Low", obj_effect_780, 0, false, 0},
                                         SpatterCreateCase{"Spray780High", obj_effect_780, 32767, false, 0},
                                         SpatterCreateCase{"Spray783High", obj_effect_783, 32767, false, 0},
                                         SpatterCreateCase{"Spray782Low", obj_effect_782, 0, true, 0.1},
                                         SpatterCreateCase{"Spray782High", obj_effect_782, 32767, true, 0.1},
                                         SpatterCreateCase{"Spray784Low", obj_effect_784, 0, true, 0.2},
                                         SpatterCreateCase{"Spray784High", obj_effect_784, 32767, true, 0.2}),
                         CaseName<SpatterCreateCase>);

struct SpatterLifeCase {
    const char* name;
    int32_t object;
    size_t createDraws;
    int32_t speedDraw;      // the image_speed draw
    int32_t frames;         // frames it lives through: it is gone after the last
    double settledSpeed;    // image_speed at its end
};

class SpatterSprayLife : public Spatter, public testing::WithParamInterface<SpatterLifeCase> {};

// One pass through the four frames, a flicker draw each step, then the animation end destroys it. 784 slows by
// 0.05 a step while above 0.25 (0.25 is reached as 0.25000000000000006 and slows once more, to 0.2).
TEST_P(SpatterSprayLife, PlaysOnceFlickeringAndIsGone)
{
    const SpatterLifeCase& c = GetParam();
    Ready();
    std::vector<int32_t> draws = EffectsRepeat(c.createDraws, 0);
    draws[0] = c.speedDraw;
    gml::GMLObjectInstance* spray = Make(c.object, 24, 8, draws);
    FrameWith({32767});
    EXPECT_EQ(Rgb(spray), "200 0 0") << "the step's red has full saturation";
    FrameWith({16384});
    EXPECT_EQ(Rgb(spray), "227 0 0");
    for (int32_t frame = 3; frame < c.frames; ++frame)
        FrameWith({0});
    ASSERT_EQ(Count(c.object), 1u) << "alive through frame " << c.frames - 1;
    EXPECT_NEAR(Real(spray, gml::kSlot_image_speed), c.settledSpeed, 1e-9);
    FrameWith({0});
    EXPECT_EQ(Count(c.object), 0u) << "gone at the end of its one pass";
}

INSTANTIATE_TEST_SUITE_P(Sprays, SpatterSprayLife,
                         testing::Values(SpatterLifeCase{"Spray780AtHalf", obj_effect_780, 5, 0, 8, 0.5},
                                         SpatterLifeCase{"Spray783AtHalf", obj_effect_783, 5, 0, 8, 0.5},
                                         // 0.4 + 0.1 x 1/32768: 4 / 0.4 = 10 steps less a hair
                                         SpatterLifeCase{"Spray782Slowest", obj_effect_782, 6, 32767, 10, 0.5 - 0.1 * 32767 / 32768.0},
                                         // 0.45, 0.40, 0.35, 0.30, 0.25+, then 0.20 on: past frame 4 in step 17
                                         SpatterLifeCase{"Spray784Slows", obj_effect_784, 6, 0, 17, 0.2}),
                         CaseName<SpatterLifeCase>);

// The drop's create: speed 0, a red, an even frame, friction, settle speed, wait 2, the scales.
// Draws: value, saturation, frame (of 0, 2, 4, 6, 8), friction, settle speed, image_xscale, the mirror.
std::vector<int32_t> SpatterDropDraws(int32_t frameDraw, int32_t frictionDraw, int32_t settleDraw)
{
    return {0, 0, frameDraw, frictionDraw, settleDraw, 0, 0};
}

struct SpatterDropCase {
    const char* name;
    double speed;        // given by the creator
    int32_t frameDraw;   // 16384: frame 4
    int32_t settleDraw;  // 0: settle speed 0.5
    std::vector<int32_t> frames; // image_index after each step while it flies
    int32_t landedFrame;
};

class SpatterDrop : public Spatter, public testing::WithParamInterface<SpatterDropCase> {};

// A drop lands in the first step below its settle speed: in c_red, stamped into the floor surface without shadow,
// on its even frame when it lands without speed, otherwise on the odd frame after its current one. While it flies
// it turns to the next even frame every third step.
TEST_P(SpatterDrop, LandsOnItsFrame)
{
    const SpatterDropCase& c = GetParam();
    Ready();
    gml::GMLObjectInstance* drop = Make(obj_effect_781, 24, 8, SpatterDropDraws(c.frameDraw, 0, c.settleDraw));
    EXPECT_EQ(Real(drop, gml::kSlot_image_speed), 0);
    EXPECT_EQ(Real(drop, gml::kSlot_wait_timer), 2);
    EXPECT_EQ(Real(drop, gml::kSlot_friction), 0.1);
    Slot(drop, gml::kSlot_speed) = c.speed;
    for (size_t step = 0; step < c.frames.size(); ++step) {
        FrameWith({0});
        ASSERT_EQ(Count(obj_effect_781), 1u) << "flying at step " << step + 1;
        EXPECT_EQ(Real(drop, gml::kSlot_image_index), c.frames[step]) << "step " << step + 1;
        EXPECT_EQ(Rgb(drop), "255 0 0");
    }
    // The landing step: its flicker draw only while it still moves.
    FrameWith(c.speed > 0 ? std::vector<int32_t>{32767} : std::vector<int32_t>{});
    EXPECT_EQ(Count(obj_effect_781), 0u);
    EXPECT_EQ(m_stamps, std::vector<std::string>{"781 floor 0 frame " + std::to_string(c.landedFrame) + " 255 0 0"});
}

INSTANTIATE_TEST_SUITE_P(
    Drops, SpatterDrop,
    testing::Values(SpatterDropCase{"WithoutSpeedOnItsEvenFrame", 0, 16384, 0, {}, 4},
                    SpatterDropCase{"SlowerThanItsSettleSpeedOnTheOddFrame", 0.3, 16384, 0, {}, 5},
                    SpatterDropCase{"SettleSpeedItselfFliesOneStep", 0.5, 0, 0, {0}, 1},
                    // Friction 0.1 from 0.95: 0.95 ... 0.55 fly (5 steps) and 0.45 lands on step 6, the step
                    // of the second flip: frame 4, landed 5.
                    SpatterDropCase{"MovingTurnsEveryThirdStep", 0.95, 0, 0, {0, 0, 2, 2, 2}, 5}),
    CaseName<SpatterDropCase>);

} // namespace
} // namespace goreeffectstest
