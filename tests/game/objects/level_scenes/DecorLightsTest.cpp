#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/level_scenes/decor/BlinkingSubtractiveDecor.h"
#include "game/objects/level_scenes/decor/GlowingDecor.h"
#include "game/objects/world/SharedEventBodies.h"
#include "tests/game/objects/level_scenes/GoreEffectsWorld.h"

// Inside the fixture's namespace, so that nothing of it reaches the files batched after this one.
namespace goreeffectstest {
namespace {

TEST(DecorLightsLookup, TheTablesNameTheHandlers)
{
    const gml::GMLEventHandler drawSelf = &gml::shared_draw_self;
    ExpectGoreEffectsRows({
        {obj_effect_792, kGoreEffectsCreate, 0, &gml::obj_effect_792_create},
        {obj_effect_792, kGoreEffectsDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_effect_792, gml::eGMLEvent_Alarm, 0, &gml::obj_effect_792_alarm0},
        {obj_effect_792, gml::eGMLEvent_Alarm, 1, nullptr},
        {obj_decor_795, kGoreEffectsCreate, 0, &gml::shared_create_subtractive_decor},
        {obj_decor_795, kGoreEffectsDraw, 0, &gml::shared_draw_subtractive},
        {obj_decor_824, kGoreEffectsCreate, 0, &gml::shared_create_subtractive_decor},
        {obj_decor_824, kGoreEffectsDraw, 0, &gml::shared_draw_subtractive},
        {obj_decor_588, kGoreEffectsCreate, 0, &gml::obj_decor_588_create},
        {obj_decor_588, kGoreEffectsDraw, 0, &gml::obj_decor_588_draw},
        {obj_decor_603, kGoreEffectsCreate, 0, &gml::obj_decor_588_create},
        {obj_decor_603, kGoreEffectsDraw, 0, &gml::obj_decor_588_draw},
        {obj_decor_603, kGoreEffectsStep, 0, nullptr},
        {obj_decor_662, kGoreEffectsCreate, 0, &gml::shared_empty_handler},
        {obj_decor_662, kGoreEffectsDraw, 0, &gml::obj_decor_662_draw},
        {obj_obstacle_700, kGoreEffectsCreate, 0, &gml::obj_obstacle_700_create},
        {obj_obstacle_701, kGoreEffectsCreate, 0, &gml::obj_obstacle_700_create},
        {obj_decor_702, kGoreEffectsCreate, 0, &gml::obj_decor_702_create},
        {obj_decor_703, kGoreEffectsCreate, 0, &gml::obj_decor_702_create},
        {obj_decor_710, kGoreEffectsCreate, 0, &gml::obj_decor_710_create},
        {obj_decor_711, kGoreEffectsCreate, 0, &gml::obj_decor_710_create},
        {obj_obstacle_700, kGoreEffectsDraw, 0, drawSelf},
        {obj_obstacle_701, kGoreEffectsDraw, 0, drawSelf},
        {obj_decor_702, kGoreEffectsDraw, 0, drawSelf},
        {obj_decor_703, kGoreEffectsDraw, 0, drawSelf},
        {obj_decor_710, kGoreEffectsDraw, 0, drawSelf},
        {obj_decor_711, kGoreEffectsDraw, 0, drawSelf},
    });
}

TEST(GlowingPropRows, ThreePairs)
{
    ASSERT_EQ(gml::GlowingPropRows().size(), 3u);
    EXPECT_EQ(gml::GlowingPropRows()[0].imageSpeed, 1);
    EXPECT_TRUE(gml::GlowingPropRows()[2].wholeFrame);
}

class DecorLights : public GoreEffectsWorld {};

struct DecorBlinkCase {
    const char* name;
    double rate;      // image_speed when the alarm comes
    double nextRate;
    double frame;     // image_index after the alarm (2.5 before it)
};

class DecorBlinkingAlarm : public DecorLights, public testing::WithParamInterface<DecorBlinkCase> {};

// The alarm compares image_speed with exactly 0.1: at 0.1 it rests on frame 0, at any other rate it animates again
// at 0.1 from where it is; either way the next phase lasts 100 + r(100) steps.
TEST_P(DecorBlinkingAlarm, TogglesBetweenAnimatingAndResting)
{
    const DecorBlinkCase& c = GetParam();
    Ready();
    gml::GMLObjectInstance* light = Make(obj_effect_792, 64, 16, {32767});
    EXPECT_EQ(Real(light, gml::kSlot_image_speed), 0.1);
    EXPECT_EQ(AlarmSteps(light), 199) << "100 + r(100), counted in whole steps";
    Slot(light, gml::kSlot_image_speed) = c.rate;
    Slot(light, gml::kSlot_image_index) = 2.5;
    ScriptRandom({kHalf});
    gml::obj_effect_792_alarm0(light, light);
    EXPECT_EQ(Real(light, gml::kSlot_image_speed), c.nextRate);
    EXPECT_EQ(Real(light, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(AlarmSteps(light), 150);
}

INSTANTIATE_TEST_SUITE_P(Rates, DecorBlinkingAlarm,
                         testing::Values(DecorBlinkCase{"AnimatingRests", 0.1, 0, 0},
                                         DecorBlinkCase{"RestingAnimates", 0, 0.1, 2.5},
                                         DecorBlinkCase{"NearlyPointOneAnimates", 0.1000001, 0.1, 2.5}),
                         CaseName<DecorBlinkCase>);

struct DecorSubtractiveCase {
    const char* name;
    int32_t object;
};

class DecorSubtractive : public DecorLights, public testing::WithParamInterface<DecorSubtractiveCase> {};

// The subtractive decor draws its sprite in c_white whatever its blend, subtractive, restores the normal mode and
// counts its draws in facing.
TEST_P(DecorSubtractive, DrawsWhiteSubtractivelyAndRestores)
{
    Ready();
    gml::GMLObjectInstance* shade = Make(GetParam().object, 64, 16);
    EXPECT_EQ(Real(shade, gml::kSlot_facing), 0);
    Slot(shade, gml::kSlot_image_blend) = gml::c_red;
    Slot(shade, gml::kSlot_image_alpha) = 0.5;
    Slot(shade, gml::kSlot_image_index) = 1;
    GoreEffectsDrawCapture capture;
    DrawPass();
    DrawPass();
    const std::vector<std::string> once = {
        "blend 2", "sprite 1244 frame 1 at (64, 16) scale (1, 1) angle 0 colour 255 255 255 alpha 0.5", "blend 0"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(capture.lines, twice);
    EXPECT_EQ(Real(shade, gml::kSlot_facing), 2);
}

INSTANTIATE_TEST_SUITE_P(Objects, DecorSubtractive,
                         testing::Values(DecorSubtractiveCase{"Decor795", obj_decor_795},
                                         DecorSubtractiveCase{"Decor824", obj_decor_824}),
                         CaseName<DecorSubtractiveCase>);

// The glowing light starts at a random whole hue and a random phase (hue drawn first); each draw adds frame 0 in
// make_color_hsv(hue, 150, v) and subtracts frame 1 in white, then restores the normal mode.
TEST_F(DecorLights, TheGlowAddsItsTintThenSubtractsWhite)
{
    Ready();
    gml::GMLObjectInstance* light = Make(obj_decor_588, 64, 16, {32767, kHalf});
    EXPECT_EQ(Real(light, gml::kSlot_setpiece_counter_215), 254);
    EXPECT_EQ(Real(light, gml::kSlot_facing), 180);
    Slot(light, gml::kSlot_setpiece_counter_215) = 0;
    Slot(light, gml::kSlot_facing) = 86;
    GoreEffectsDrawCapture capture;
    DrawPass();
    // Hue 0 (0.25 truncated), phase 90: v = 180 + 30 cos 90 = 180; saturation 150: green and blue 180 x 105 / 255.
    EXPECT_EQ(capture.lines, (std::vector<std::string>{
                                 "blend 1",
                                 "sprite 1244 frame 0 at (64, 16) scale (1, 1) angle 0 colour 180 74 74 alpha 1",
                                 "blend 2",
                                 "sprite 1244 frame 1 at (64, 16) scale (1, 1) angle 0 colour 255 255 255 alpha 1",
                                 "blend 0",
                             }));
}

// The hue counter wraps past 255 by subtracting 255, so 255.25 becomes 0.25, never 0; 255 itself stays.
TEST_F(DecorLights, TheHueWrapsToAQuarter)
{
    Ready();
    gml::GMLObjectInstance* light = Make(obj_decor_603, 64, 16, {0, 0});
    Slot(light, gml::kSlot_setpiece_counter_215) = 254.75;
    DrawPass();
    EXPECT_EQ(Real(light, gml::kSlot_setpiece_counter_215), 255);
    DrawPass();
    EXPECT_EQ(Real(light, gml::kSlot_setpiece_counter_215), 0.25);
}

// The brightness pulses between 150 and 210 with a period of 90 draws (4 degrees a draw).
TEST_F(DecorLights, TheBrightnessPulsesOverNinetyDraws)
{
    Ready();
    gml::GMLObjectInstance* light = Make(obj_decor_588, 64, 16, {0, 0});
    std::vector<double> values;
    for (int32_t draw = 0; draw < 90; ++draw) {
        DrawPass();
        const gml::GMLColour& tint = *Slot(light, gml::kSlot_image_blend).ToColour();
        values.push_back(std::round(255 * std::max({gml::color_get_red(tint), gml::color_get_green(tint),
                                                    gml::color_get_blue(tint)})));
    }
    EXPECT_EQ(*std::min_element(values.begin(), values.end()), 150);
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), 210) << "at the phase of 360, the 90th draw";
    EXPECT_EQ(Real(light, gml::kSlot_facing), 360);
}

struct DecorFlickerCase {
    const char* name;
    int32_t draw;
    const char* colour;
};

class DecorFlicker : public DecorLights, public testing::WithParamInterface<DecorFlickerCase> {};

// The flickering light subtracts frame 0 in white merged up to a tenth toward red, new at each draw.
TEST_P(DecorFlicker, SubtractsANearlyWhiteTint)
{
    const DecorFlickerCase& c = GetParam();
    Ready();
    gml::GMLObjectInstance* light = Make(obj_decor_662, 64, 16);
    Slot(light, gml::kSlot_image_index) = 3;
    ScriptRandom({c.draw});
    GoreEffectsDrawCapture capture;
    DrawPass();
    EXPECT_EQ(capture.lines, (std::vector<std::string>{
                                 "blend 2",
                                 std::string("sprite 1244 frame 0 at (64, 16) scale (1, 1) angle 0 colour ") + c.colour +
                                     " alpha 1",
                                 "blend 0",
                             }));
}

INSTANTIATE_TEST_SUITE_P(Draws, DecorFlicker,
                         testing::Values(DecorFlickerCase{"White", 0, "255 255 255"},
                                         DecorFlickerCase{"ATenthTowardRed", 32767, "255 230 230"}),
                         CaseName<DecorFlickerCase>);

struct DecorPropCase {
    const char* name;
    int32_t object;
    int32_t draw;
    double frame;
    double speed;
};

class DecorProps : public DecorLights, public testing::WithParamInterface<DecorPropCase> {};

// The props pick their frame at creation: 700 and 701 a real in [0, 3) and animate a frame a step, 702 and 703 keep
// a real frame still, 710 and 711 show frame 0 or 1.
TEST_P(DecorProps, PickARandomFrame)
{
    const DecorPropCase& c = GetParam();
    Ready();
    gml::GMLObjectInstance* prop = Make(c.object, 64, 16, {c.draw});
    EXPECT_DOUBLE_EQ(Real(prop, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(Real(prop, gml::kSlot_image_speed), c.speed);
}

INSTANTIATE_TEST_SUITE_P(Props, DecorProps,
                         testing::Values(DecorPropCase{"Obstacle700", obj_obstacle_700, kHalf, 1.5, 1},
                                         DecorPropCase{"Obstacle701", obj_obstacle_701, 32767, 3.0 * 32767 / 32768, 1},
                                         DecorPropCase{"Decor702KeepsARealFrame", obj_decor_702, kHalf, 1.5, 0},
                                         DecorPropCase{"Decor703", obj_decor_703, 0, 0, 0},
                                         DecorPropCase{"Decor710One", obj_decor_710, kHalf, 1, 0},
                                         DecorPropCase{"Decor711Zero", obj_decor_711, kHalf - 1, 0, 0}),
                         CaseName<DecorPropCase>);

} // namespace
} // namespace goreeffectstest
