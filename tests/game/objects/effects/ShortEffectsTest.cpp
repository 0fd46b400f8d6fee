#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/ShortEffects.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/values/GMLColours.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace worldtest;

// The short effects with their own events (the world keeps them live); the stamp is the recording fake.
class ShortEffects : public WorldPiecesWorld {
protected:
    void Ready(std::vector<std::string> art = {"........", "........"})
    {
        m_liveEffects = true;
        BuildRoom(art);
    }
    static std::string Rgb(gml::GMLObjectInstance* instance)
    {
        const gml::GMLColour& colour = *Slot(instance, gml::kSlot_image_blend).ToColour();
        return Number(gml::color_get_red(colour) * 255) + " " + Number(gml::color_get_green(colour) * 255) + " " +
               Number(gml::color_get_blue(colour) * 255);
    }
    void MakeDecalSurface() { gml::surface_create(gml::Global(gml::kGlobal_decal_surface), 64, 64); }
    void FreeDecalSurface() { gml::surface_free(gml::Global(gml::kGlobal_decal_surface).ToSurface()); }
    // The lines of the draw log that one frame adds.
    std::vector<std::string> FrameLines(std::vector<int32_t> draws)
    {
        const size_t before = Draws().Lines().size();
        FrameWith(std::move(draws));
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
};

// The flash's tint: the outer amount is drawn before the inner one (white towards yellow-orange).
TEST_F(ShortEffects, TheFlashFlickersWithItsOuterAmountDrawnFirst)
{
    Ready();
    gml::GMLObjectInstance* flash = Make(obj_effect_17, 24, 8, {0, 32767, 0, 0});
    EXPECT_EQ(Rgb(flash), "255 255 255") << "outer amount 0: white whatever the inner";
    EXPECT_EQ(Real(flash, gml::kSlot_image_xscale), 1.0);
    EXPECT_EQ(Real(flash, gml::kSlot_image_yscale), 1.0);
    EXPECT_EQ(Real(flash, gml::kSlot_image_speed), 1.0);
    gml::instance_destroy(flash);
    flash = Make(obj_effect_17, 24, 8, {32767, 0, 32767, 32767});
    EXPECT_EQ(Rgb(flash), "255 255 " + Number(255 * (1 - 32767.0 / 32768))) << "nearly yellow: inner amount 0";
    EXPECT_DOUBLE_EQ(Real(flash, gml::kSlot_image_xscale), 1 + 0.1 * 32767 / 32768);
    EXPECT_EQ(Real(flash, gml::kSlot_image_yscale), Real(flash, gml::kSlot_image_xscale));
    EXPECT_DOUBLE_EQ(Real(flash, gml::kSlot_image_speed), 1 - 0.3 * 32767 / 32768);
    FrameWith({0, 0});
    EXPECT_EQ(Rgb(flash), "255 255 255") << "a new tint every step";
    gml::instance_destroy(flash);
}

// Ten frames at speed 1: its animation end destroys it.
TEST_F(ShortEffects, TheFlashEndsAtItsAnimationEnd)
{
    Ready();
    Make(obj_effect_17, 24, 8, {0, 0, 0, 0});
    int32_t frames = 0;
    while (Count(obj_effect_17) == 1 && frames < 20) {
        FrameWith({0, 0});
        ++frames;
    }
    EXPECT_EQ(Count(obj_effect_17), 0u);
    EXPECT_LE(frames, 11);
    EXPECT_GE(frames, 9);
}

TEST_F(ShortEffects, SmokeEndsAboveFrame7Point7NotAtIt)
{
    Ready();
    gml::GMLObjectInstance* smoke = Make(obj_effect_18, 24, 8, {32767});
    EXPECT_DOUBLE_EQ(Real(smoke, gml::kSlot_image_speed), 0.25 + 0.05 * 32767 / 32768);
    Slot(smoke, gml::kSlot_image_speed) = 0;
    Slot(smoke, gml::kSlot_image_index) = 7.7;
    Frame();
    EXPECT_EQ(Count(obj_effect_18), 1u) << "exactly 7.7 is not enough";
    Slot(smoke, gml::kSlot_image_index) = 7.75;
    Frame();
    EXPECT_EQ(Count(obj_effect_18), 0u);
}

struct SettleCase {
    const char* name;
    int32_t object;
    std::vector<int32_t> createDraws;
    const char* stamp; // the fake's line once it rests with the surface
};

class Settling : public ShortEffects, public testing::WithParamInterface<SettleCase> {};

// Created at rest they bake in their first step while the decal surface exists; without it they stay, and bake in
// the first step after the surface exists again.
TEST_P(Settling, BakesAtSpeedExactlyZeroOnlyWithTheDecalSurface)
{
    const SettleCase& c = GetParam();
    Ready();
    Make(c.object, 24, 8, c.createDraws);
    Frames(3);
    EXPECT_EQ(Count(c.object), 1u) << "no decal surface: it stays";
    EXPECT_TRUE(m_calls.empty());
    MakeDecalSurface();
    Frame();
    EXPECT_EQ(Count(c.object), 0u);
    EXPECT_EQ(m_calls, std::vector<std::string>{c.stamp});
    FreeDecalSurface();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Settling,
    testing::Values(SettleCase{"EjectedPiece35", obj_effect_35, {0, 0}, "stamp decal 1 alpha 1"},
                    SettleCase{"EjectedPiece569", obj_effect_569, {0, 0}, "stamp decal 1 alpha 1"},
                    SettleCase{"SettlingPiece216", obj_effect_216, {0, 0, 0, 0}, "stamp decal 1 alpha 1"},
                    SettleCase{"GlassShardAtAlpha085", obj_glass_shard, {0, 0, 0, 0}, "stamp decal 1 alpha 0.85"},
                    SettleCase{"DarkShardAtAlpha085", obj_gore_189, {0, 0, 0, 0, 0}, "stamp decal 1 alpha 0.85"}),
    CaseName<SettleCase>);

// The piece remembers the first speed it sees (then slows by its friction 0.1): white at that speed, light grey at
// rest; created at rest it keeps the marker 0.1.
TEST_F(ShortEffects, TheEjectedPieceFadesFromWhiteToLightGreyAsItSlows)
{
    Ready();
    MakeDecalSurface();
    gml::GMLObjectInstance* still = Make(obj_effect_35, 24, 8, {0, 0});
    EXPECT_EQ(Real(still, gml::kSlot_friction), 0.1);
    gml::obj_effect_35_step(still, still);
    EXPECT_EQ(Real(still, gml::kSlot_prop_value_234), 0.1) << "the marker stays without a speed";
    EXPECT_EQ(Rgb(still), "192 192 192");
    EXPECT_EQ(m_calls, std::vector<std::string>{"stamp decal 1 alpha 1"}) << "baked at once";
    Frame();
    // A sign of +1 (a draw of 1/2 or more) before a spin of random(5) = 2.5.
    gml::GMLObjectInstance* piece = Make(obj_effect_35, 24, 8, {32767, kHalf});
    EXPECT_EQ(Real(piece, gml::kSlot_prop_value_217), 2.5);
    Slot(piece, gml::kSlot_speed) = 1;
    Frame();
    EXPECT_EQ(Real(piece, gml::kSlot_prop_value_234), 1.0);
    EXPECT_EQ(Rgb(piece), "255 255 255");
    EXPECT_EQ(Real(piece, gml::kSlot_image_angle), 2.5);
    for (int32_t frame = 0; frame < 4; ++frame)
        Frame();
    EXPECT_NEAR(Real(piece, gml::kSlot_speed), 0.5, 1e-9);
    EXPECT_EQ(Rgb(piece), Number(192 + 63 * 0.6) + " " + Number(192 + 63 * 0.6) + " " + Number(192 + 63 * 0.6))
        << "the blend of the speed it had in its step (0.6)";
    EXPECT_EQ(Real(piece, gml::kSlot_prop_value_234), 1.0) << "remembered once";
    for (int32_t frame = 0; frame < 8 && Count(obj_effect_35) == 1; ++frame)
        Frame();
    EXPECT_EQ(Count(obj_effect_35), 0u) << "baked once at rest";
    FreeDecalSurface();
}

TEST_F(ShortEffects, AnEjectedPieceStopsAtAWallAndBakesInItsNextStep)
{
    Ready({"P..#...."});
    MakeDecalSurface();
    gml::GMLObjectInstance* piece = Make(obj_effect_35, Centre(0), Centre(0), {0, 0});
    Slot(piece, gml::kSlot_speed) = 6;
    for (int32_t frame = 0; frame < 8 && Count(obj_effect_35) == 1; ++frame)
        Frame();
    EXPECT_EQ(Count(obj_effect_35), 0u);
    EXPECT_EQ(m_calls, std::vector<std::string>{"stamp decal 1 alpha 1"});
    FreeDecalSurface();
}

// Loose piece 36: its create only (its fading and baking belong to another object's built-in).
TEST_F(ShortEffects, TheLoosePieceTakesARandomFrameAndAngleAndSlides)
{
    Ready();
    // Sign -1, spin 8 x 1/2, angle 360 x 1/4, frame floor(10000 x 1/2).
    gml::GMLObjectInstance* piece = Make(obj_effect_36, 24, 8, {0, kHalf, DrawOf(0.25), kHalf});
    EXPECT_EQ(Real(piece, gml::kSlot_friction), 0.15);
    EXPECT_EQ(Real(piece, gml::kSlot_prop_value_217), -4.0);
    EXPECT_EQ(Real(piece, gml::kSlot_prop_value_234), 0.0);
    EXPECT_EQ(Real(piece, gml::kSlot_image_angle), 90.0);
    EXPECT_EQ(Real(piece, gml::kSlot_image_index), 5000.0);
    EXPECT_EQ(Real(piece, gml::kSlot_image_speed), 0.0);
    MakeDecalSurface();
    Frames(3);
    EXPECT_EQ(Count(obj_effect_36), 1u) << "no step of its own";
    FreeDecalSurface();
}

// The dark shard draws its friction before the spin's sign.
TEST_F(ShortEffects, TheDarkShardDrawsItsFrictionFirst)
{
    Ready();
    gml::GMLObjectInstance* shard = Make(obj_gore_189, 24, 8, {kHalf, 0, kHalf, 0, 0});
    EXPECT_DOUBLE_EQ(Real(shard, gml::kSlot_friction), 0.075);
    EXPECT_EQ(Real(shard, gml::kSlot_prop_value_217), -4.0);
    EXPECT_TRUE(Slot(shard, gml::kSlot_image_blend) == gml::c_black);
    gml::GMLObjectInstance* glass = Make(obj_glass_shard, 24, 8, {32767, kHalf, 0, 0});
    EXPECT_EQ(Real(glass, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Real(glass, gml::kSlot_prop_value_217), 4.0);
    EXPECT_TRUE(Slot(glass, gml::kSlot_image_blend) == gml::c_aqua);
    gml::instance_destroy(shard);
    gml::instance_destroy(glass);
}

// Flying, a shard is drawn at alpha 0.5 whatever its own alpha, over a black shadow at (1, 1) and 0.25.
TEST_F(ShortEffects, AFlyingShardIsDrawnHalfTransparentOverAFaintShadow)
{
    Ready();
    gml::GMLObjectInstance* shard = Make(obj_glass_shard, 24, 8, {0, 0, 0, DrawOf(0.0003)});
    Slot(shard, gml::kSlot_image_alpha) = 0.85;
    SpriteItems log;
    gml::obj_glass_shard_draw(shard, shard);
    ASSERT_EQ(log.items.size(), 2u);
    EXPECT_FLOAT_EQ(log.items[0].x, 25);
    EXPECT_FLOAT_EQ(log.items[0].y, 9);
    EXPECT_FLOAT_EQ(log.items[0].alpha, 0.25);
    EXPECT_FLOAT_EQ(log.items[0].red, 0);
    EXPECT_FLOAT_EQ(log.items[1].x, 24);
    EXPECT_FLOAT_EQ(log.items[1].alpha, 0.5);
    EXPECT_FLOAT_EQ(log.items[1].red, 0) << "aqua";
    EXPECT_FLOAT_EQ(log.items[1].green, 1);
    EXPECT_EQ(log.items[0].subimage, log.items[1].subimage);
    gml::instance_destroy(shard);
}

// A timer of 0.5: 0.5 > 0 in the first step (to -0.5), then the test fails and it goes: two steps, each with a
// random frame.
TEST_F(ShortEffects, TheCrackleWithHalfAStepLeftLivesTwoSteps)
{
    Ready();
    gml::GMLObjectInstance* crackle = Make(obj_effect_396, 24, 8, {32767});
    EXPECT_DOUBLE_EQ(Real(crackle, gml::kSlot_enemy_timer_245), 30.0 * 32767 / 32768);
    Slot(crackle, gml::kSlot_enemy_timer_245) = 0.5;
    FrameWith({5 * 1024}); // random(32) = 5
    ASSERT_EQ(Count(obj_effect_396), 1u);
    EXPECT_EQ(Real(crackle, gml::kSlot_image_index), 5.0);
    EXPECT_EQ(Real(crackle, gml::kSlot_enemy_timer_245), -0.5);
    FrameWith({0});
    EXPECT_EQ(Count(obj_effect_396), 0u);
}

TEST_F(ShortEffects, ThePuffStartsAtFrameOneAndEndsAtItsAnimationEnd)
{
    Ready();
    gml::GMLObjectInstance* puff = Make(obj_effect_397, 24, 8, {32767});
    EXPECT_DOUBLE_EQ(Real(puff, gml::kSlot_image_speed), 0.3 + 0.1 * 32767 / 32768);
    EXPECT_EQ(Real(puff, gml::kSlot_image_index), 1.0);
    EXPECT_EQ(Real(puff, gml::kSlot_friction), 0.1);
    int32_t frames = 0;
    while (Count(obj_effect_397) == 1 && frames < 40) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(Count(obj_effect_397), 0u);
    EXPECT_GE(frames, 20) << "nine frames at 0.4";
}

// The ring: additive, radius 20 shrinking by 2 each draw, gone in its eleventh draw.
TEST_F(ShortEffects, TheRingShrinksAdditivelyAndGoesInItsEleventhDraw)
{
    Ready({"....", "...."});
    gml::GMLObjectInstance* ring = Make(obj_effect_398, 24, 8);
    EXPECT_EQ(Real(ring, gml::kSlot_ring_radius), 20.0);
    std::vector<std::string> lines;
    for (int32_t draw = 1; draw <= 11; ++draw) {
        ASSERT_EQ(Count(obj_effect_398), 1u) << "draw " << draw;
        lines.push_back("frame " + std::to_string(draw));
        const std::vector<std::string> drawn = FrameLines({draw % 2 ? 0 : 32767});
        lines.insert(lines.end(), drawn.begin(), drawn.end());
    }
    EXPECT_EQ(Count(obj_effect_398), 0u);
    KIT_EXPECT_GOLDEN(lines, std::string(EFFECTS_GOLDEN_DIR) + "/ring_398.txt");
}

// The rectangles subtract a 16 x 16 cell (scaled) in a gradient: left to right for 78, top to bottom for 85.
TEST_F(ShortEffects, TheRectanglesSubtractTheirGradient)
{
    Ready({"....", "....", "...."});
    gml::GMLObjectInstance* across = Make(obj_decal_78, 8, 8);
    gml::GMLObjectInstance* down = Make(obj_decal_85, 8, 32);
    for (gml::GMLObjectInstance* decal : {across, down}) {
        Slot(decal, gml::kSlot_image_xscale) = 2;
        Slot(decal, gml::kSlot_image_yscale) = 0.5;
        Slot(decal, gml::kSlot_back_colour) = gml::c_red;
        Slot(decal, gml::kSlot_text_colour) = gml::c_blue;
    }
    const std::vector<std::string> lines = FrameLines({});
    KIT_EXPECT_GOLDEN(lines, std::string(EFFECTS_GOLDEN_DIR) + "/rectangles_78_85.txt");
}

} // namespace
