#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/level_scenes/decor/AmbientDecor.h"
#include "tests/game/objects/level_scenes/GoreEffectsWorld.h"

// Inside the fixture's namespace, so that nothing of it reaches the files batched after this one.
namespace goreeffectstest {
namespace {

TEST(AmbientDecorLookup, TheTablesNameTheHandlers)
{
    const gml::GMLEventHandler smallShadow = &gml::shared_draw_with_small_shadow;
    ExpectGoreEffectsRows({
        {obj_decor_753, kGoreEffectsCreate, 0, &gml::obj_decor_753_create},
        {obj_decor_753, kGoreEffectsStep, 0, &gml::obj_decor_753_step},
        {obj_decor_753, kGoreEffectsDraw, 0, smallShadow},
        {obj_decor_757, kGoreEffectsCreate, 0, &gml::shared_create_random_angle},
        {obj_interactive_407, kGoreEffectsCreate, 0, &gml::shared_create_random_angle},
        {obj_decor_757, kGoreEffectsStep, 0, &gml::obj_decor_757_step},
        {obj_decor_757, kGoreEffectsDraw, 0, smallShadow},
        {obj_effect_763, kGoreEffectsCreate, 0, &gml::obj_effect_763_create},
        {obj_effect_763, kGoreEffectsStep, 0, &gml::obj_effect_763_step},
        {obj_effect_763, kGoreEffectsDraw, 0, smallShadow},
        {obj_effect_763, gml::eGMLEvent_Alarm, 0, &gml::obj_effect_763_alarm0},
        {obj_effect_764, kGoreEffectsCreate, 0, &gml::obj_effect_764_create},
        {obj_effect_764, kGoreEffectsStep, 0, nullptr},
        {obj_effect_764, kGoreEffectsDraw, 0, smallShadow},
        {obj_effect_764, gml::eGMLEvent_Alarm, 0, &gml::obj_effect_764_alarm0},
        {obj_effect_764, kGoreEffectsOther, 7, &gml::obj_effect_764_animation_end},
        {obj_decor_767, kGoreEffectsCreate, 0, &gml::obj_decor_767_create},
        {obj_decor_767, kGoreEffectsDraw, 0, &gml::obj_decor_767_draw},
        {obj_decor_768, kGoreEffectsCreate, 0, &gml::obj_decor_768_create},
        {obj_decor_768, kGoreEffectsDraw, 0, &gml::obj_decor_768_draw},
    });
}

TEST(AmbientOverlayRows, TwoOverlays)
{
    ASSERT_EQ(gml::AmbientOverlayRows().size(), 2u);
    EXPECT_EQ(gml::AmbientOverlayRows()[0].object, obj_decor_767);
    EXPECT_EQ(gml::AmbientOverlayRows()[1].object, obj_decor_768);
}

class AmbientDecor : public GoreEffectsWorld {};

// 753 plays frames 0 to 5 once at 0.2 a step and stays on frame 5.
TEST_F(AmbientDecor, TheFoldingPiecePlaysOnceAndStopsAtFive)
{
    Ready();
    gml::GMLObjectInstance* piece = Make(obj_decor_753, 64, 16);
    EXPECT_EQ(Real(piece, gml::kSlot_friction), 0.25);
    Frames(20);
    EXPECT_NEAR(Real(piece, gml::kSlot_image_index), 4, 1e-9);
    Frames(20);
    const double last = Real(piece, gml::kSlot_image_index);
    EXPECT_GE(last, 5);
    EXPECT_LT(last, 5.2);
    Frames(5);
    EXPECT_EQ(Real(piece, gml::kSlot_image_index), last);
}

// 757 races left 17 px a step; only past -48 does it jump 496 + r(200) to the right with a new angle and a
// height of -r(32), drawn in that order.
TEST_F(AmbientDecor, TheRacingPieceWrapsOnTheLeftOnly)
{
    Ready();
    gml::GMLObjectInstance* piece = Make(obj_decor_757, 0, 16, {kHalf});
    EXPECT_EQ(Real(piece, gml::kSlot_image_angle), 180);
    Frames(2);
    EXPECT_EQ(Position(piece), "(-34, 16)") << "-34 is not past -48";
    FrameWith({0, kHalf / 2, 32767});
    EXPECT_EQ(Real(piece, gml::kSlot_x), -51 + 496);
    EXPECT_EQ(Real(piece, gml::kSlot_image_angle), 90);
    EXPECT_DOUBLE_EQ(Real(piece, gml::kSlot_y), -32.0 * 32767 / 32768);
    gml::GMLObjectInstance* far = Make(obj_decor_757, 1000, 16, {0});
    Frames(3);
    EXPECT_EQ(Real(far, gml::kSlot_x), 1000 - 3 * 17) << "right of the room it simply flies in";
}

// 763 rests on frame 0 until its first alarm (100 + r(400)); then its frame moves 0.1 a step toward the target
// picked by choose(0, 3) and stays within 0.1 of it; the next alarm comes 100 + r(100) later.
TEST_F(AmbientDecor, TheTurningPieceMovesTowardItsTargetFrame)
{
    Ready();
    gml::GMLObjectInstance* piece = Make(obj_effect_763, 64, 16, {0});
    EXPECT_EQ(AlarmSteps(piece), 100);
    Frames(99);
    EXPECT_EQ(Real(piece, gml::kSlot_image_index), 0);
    EXPECT_EQ(Real(piece, gml::kSlot_target_frame), 0);
    FrameWith({32767, kHalf});
    EXPECT_EQ(Real(piece, gml::kSlot_target_frame), 3);
    EXPECT_DOUBLE_EQ(Real(piece, gml::kSlot_image_index), 0.1);
    Frames(29);
    for (int32_t step = 0; step < 5; ++step) {
        EXPECT_NEAR(Real(piece, gml::kSlot_image_index), 3, 0.1 + 1e-9) << "step " << step;
        Frame();
    }
    Frames(150 - 35);
    FrameWith({0, 0});
    EXPECT_EQ(Real(piece, gml::kSlot_target_frame), 0) << "the second alarm, 150 steps on";
}

// 764 loops its sprite; its alarm (first 100 + r(400), then every 600) shows sprite 1262 from frame 0, and the
// end of 1262's pass puts sprite 1261 back.
TEST_F(AmbientDecor, TheBlinkingPieceShowsItsSecondSpriteEverySixHundredSteps)
{
    Ready();
    gml::GMLObjectInstance* piece = Make(obj_effect_764, 64, 16, {0});
    EXPECT_EQ(Real(piece, gml::kSlot_image_speed), 0.15);
    EXPECT_EQ(AlarmSteps(piece), 100);
    Frames(100);
    EXPECT_EQ(Slot(piece, gml::kSlot_sprite_index).ToSprite()->GetIndex(), spr_1262);
    EXPECT_EQ(AlarmSteps(piece), 600);
    Frames(40);
    EXPECT_EQ(Slot(piece, gml::kSlot_sprite_index).ToSprite()->GetIndex(), spr_1261) << "after its six frames";
    Frames(600 - 41);
    EXPECT_EQ(Slot(piece, gml::kSlot_sprite_index).ToSprite()->GetIndex(), spr_1261);
    Frame();
    EXPECT_EQ(Slot(piece, gml::kSlot_sprite_index).ToSprite()->GetIndex(), spr_1262);
}

struct AmbientOverlayCase {
    const char* name;
    int32_t object, sprite, overlay;
};

class AmbientOverlay : public AmbientDecor, public testing::WithParamInterface<AmbientOverlayCase> {};

// The overlay decor animates its own sprite at 0.25 and draws the overlay's frame of the same number on top, same
// place, scale, angle, blend and alpha, without a shadow.
TEST_P(AmbientOverlay, DrawsItsOverlayOnTop)
{
    const AmbientOverlayCase& c = GetParam();
    Ready();
    gml::GMLObjectInstance* piece = Make(c.object, 64, 16);
    EXPECT_EQ(Slot(piece, gml::kSlot_sprite_index).ToSprite()->GetIndex(), c.sprite);
    EXPECT_EQ(Real(piece, gml::kSlot_image_speed), 0.25);
    Slot(piece, gml::kSlot_image_index) = 2.75;
    Slot(piece, gml::kSlot_image_xscale) = 2;
    Slot(piece, gml::kSlot_image_angle) = 45;
    Slot(piece, gml::kSlot_image_blend) = gml::c_olive;
    Slot(piece, gml::kSlot_image_alpha) = 0.5;
    GoreEffectsDrawCapture capture;
    DrawPass();
    const std::string rest = " frame 2 at (64, 16) scale (2, 1) angle 45 colour 128 128 0 alpha 0.5";
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"sprite " + std::to_string(c.sprite) + rest,
                                                       "sprite " + std::to_string(c.overlay) + rest}));
}

INSTANTIATE_TEST_SUITE_P(Rows, AmbientOverlay,
                         testing::Values(AmbientOverlayCase{"Decor767", obj_decor_767, spr_1264, spr_1256},
                                         AmbientOverlayCase{"Decor768", obj_decor_768, spr_1272, spr_1271}),
                         CaseName<AmbientOverlayCase>);

} // namespace
} // namespace goreeffectstest
