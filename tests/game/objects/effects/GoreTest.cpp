#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/effects/Gore.h"
#include "game/objects/effects/ScorePopup.h"
#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/world/PlayerDead.h"
#include "game/objects/world/Triggers.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/effects/GoreWorld.h"

namespace {

using namespace goretest;

// The rows of the gore, the score popup and the dead body.
TEST(GoreLookup, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kOther = gml::eGMLEvent_Other;
    const Row rows[] = {
        {obj_gore_13, kCreate, 0, &gml::obj_gore_13_create},
        {obj_gore_13, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_gore_13, kOther, 7, &gml::shared_destroy_self},
        {obj_gore_15, kCreate, 0, &gml::obj_gore_15_create},
        {obj_gore_15, kStep, 0, &gml::obj_gore_15_step},
        {obj_gore_15, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_gore_14, kCreate, 0, &gml::obj_gore_14_create},
        {obj_gore_14, kStep, 0, &gml::obj_gore_14_step},
        {obj_gore_14, kDraw, 0, nullptr},
        {obj_gore_16, kCreate, 0, &gml::obj_gore_16_create},
        {obj_gore_16, kOther, 7, &gml::obj_gore_16_other7},
        {obj_gore_16, kDraw, 0, nullptr},
        {obj_gore_32, kCreate, 0, &gml::obj_gore_32_create},
        {obj_gore_32, kStep, 0, &gml::obj_gore_32_step},
        {obj_gore_32, kOther, 7, &gml::shared_destroy_self},
        {obj_gore_849, kCreate, 0, &gml::obj_gore_849_create},
        {obj_gore_849, kStep, 0, &gml::obj_gore_849_step},
        {obj_gore_849, kDraw, 0, &gml::shared_draw_plain},
        {obj_gore_399, kCreate, 0, &gml::obj_gore_399_create},
        {obj_gore_399, kStep, 0, &gml::shared_step_spin_by_speed},
        {obj_gore_399, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_gore_591, kCreate, 0, &gml::obj_gore_399_create},
        {obj_gore_591, kStep, 0, &gml::shared_step_spin_by_speed},
        {obj_gore_591, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_effect_820, kCreate, 0, &gml::obj_effect_820_create},
        {obj_effect_820, kStep, 0, &gml::shared_step_spin_by_speed},
        {obj_effect_820, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_gore_211, kCreate, 0, &gml::obj_gore_211_create},
        {obj_gore_211, kStep, 0, &gml::shared_step_spin_by_speed},
        {obj_gore_211, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_gore_400, kCreate, 0, &gml::obj_gore_211_create},
        {obj_gore_400, kStep, 0, &gml::obj_gore_400_step},
        {obj_gore_400, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_score_popup, kCreate, 0, &gml::obj_score_popup_create},
        {obj_score_popup, kStep, 0, &gml::obj_score_popup_step},
        {obj_score_popup, kDraw, 0, &gml::obj_score_popup_draw},
        {obj_player_dead, kCreate, 0, &gml::obj_player_dead_create},
        {obj_player_dead, kStep, 0, &gml::obj_player_dead_step},
        {obj_player_dead, kOther, 7, &gml::obj_player_dead_other7},
        {obj_player_dead, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_player_dead_424, kOther, 7, &gml::obj_player_dead_other7},
        {obj_player_dead_424, kDraw, 0, &gml::shared_draw_with_small_shadow},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

class GoreEffects : public GoreWorld {};

// The drop is made at rest: its first step turns it into a pool of its own scales (the pool's create draws its
// angle, frame step and tint).
TEST_F(GoreEffects, ADropMadeAtRestBecomesAPoolInItsFirstStep)
{
    Ready();
    gml::GMLObjectInstance* drop = Make(obj_gore_15, 24, 8, {0});
    EXPECT_EQ(Real(drop, gml::kSlot_image_yscale), -1) << "a sign of 0 mirrors";
    EXPECT_EQ(Real(drop, gml::kSlot_friction), 0.2);
    Slot(drop, gml::kSlot_image_xscale) = 0.7;
    FrameWith({0, 0, 0});
    EXPECT_EQ(Count(obj_gore_15), 0u);
    ASSERT_EQ(Count(obj_gore_14), 1u);
    gml::GMLObjectInstance* pool = First(obj_gore_14);
    EXPECT_EQ(Position(pool), "(24, 8)");
    EXPECT_EQ(Real(pool, gml::kSlot_image_xscale), 0.7);
    EXPECT_EQ(Real(pool, gml::kSlot_image_yscale), -1);
    EXPECT_EQ(Real(pool, gml::kSlot_frame_step), 0.2);
    EXPECT_EQ(Rgb(pool), "255 0 0") << "red: a merge amount of 0";
    gml::instance_destroy(pool);
}

// A moving drop shows twice its speed as its frame and stays a drop.
TEST_F(GoreEffects, AMovingDropsFrameFollowsItsSpeed)
{
    Ready();
    gml::GMLObjectInstance* drop = Make(obj_gore_15, 24, 8, {kHalf});
    EXPECT_EQ(Real(drop, gml::kSlot_image_yscale), 1);
    Slot(drop, gml::kSlot_speed) = 1.5;
    gml::obj_gore_15_step(drop, drop);
    EXPECT_EQ(Real(drop, gml::kSlot_image_index), 3);
    EXPECT_EQ(Count(obj_gore_14), 0u);
    gml::instance_destroy(drop);
}

struct GorePoolCase {
    const char* name;
    double frame, frameStep;
    int32_t spreadingSteps; // steps that add the frame step before the one that bakes
};

class GorePoolSpreads : public GoreEffects, public testing::WithParamInterface<GorePoolCase> {};

// The pool spreads by frame_step while its frame is below 4; the first step that finds it at 4 or more stamps it
// into the decal surface without shadow.
TEST_P(GorePoolSpreads, BakesInTheFirstStepAtFrameFourOrMore)
{
    const GorePoolCase& c = GetParam();
    Ready();
    MakeSurface(gml::kGlobal_decal_surface);
    gml::GMLObjectInstance* pool = Make(obj_gore_14, 24, 8, {32767, 32767, 32767});
    EXPECT_DOUBLE_EQ(Real(pool, gml::kSlot_frame_step), 0.2 + 0.05 * 32767 / 32768);
    EXPECT_EQ(Real(pool, gml::kSlot_image_alpha), 1);
    Slot(pool, gml::kSlot_image_index) = c.frame;
    Slot(pool, gml::kSlot_frame_step) = c.frameStep;
    Frames(c.spreadingSteps);
    EXPECT_EQ(Count(obj_gore_14), 1u);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_GE(Real(pool, gml::kSlot_image_index), 4);
    Frame();
    EXPECT_EQ(Count(obj_gore_14), 0u);
    EXPECT_EQ(m_calls, std::vector<std::string>{"stamp decal 0 alpha 1"});
    FreeSurface(gml::kGlobal_decal_surface);
}

INSTANTIATE_TEST_SUITE_P(Frames, GorePoolSpreads,
                         testing::Values(GorePoolCase{"PastFourFrom3Point9", 3.9, 0.22, 1},
                                         GorePoolCase{"ExactlyFourInSixteenSteps", 0, 0.25, 16},
                                         GorePoolCase{"AlreadyAtFour", 4, 0.2, 0}),
                         CaseName<GorePoolCase>);

// Without the decal surface the spread pool waits, still, and bakes in the first step after it exists again.
TEST_F(GoreEffects, APoolWaitsForTheDecalSurface)
{
    Ready();
    gml::GMLObjectInstance* pool = Make(obj_gore_14, 24, 8, {0, 0, 0});
    Slot(pool, gml::kSlot_image_index) = 4;
    Slot(pool, gml::kSlot_image_speed) = 0.5;
    Frames(3);
    EXPECT_EQ(Count(obj_gore_14), 1u);
    EXPECT_EQ(Real(pool, gml::kSlot_image_speed), 0);
    EXPECT_TRUE(m_calls.empty());
    MakeSurface(gml::kGlobal_decal_surface);
    Frame();
    EXPECT_EQ(Count(obj_gore_14), 0u);
    EXPECT_EQ(m_calls, std::vector<std::string>{"stamp decal 0 alpha 1"});
    FreeSurface(gml::kGlobal_decal_surface);
}

struct GoreSplatCase {
    const char* name;
    bool aqua;
    bool floor;
    const char* stamp; // the fake's line, or "" when it stays
};

class GoreSplatEnds : public GoreEffects, public testing::WithParamInterface<GoreSplatCase> {};

// The splat animates once from frame 1 and freezes at its animation end: baked into the floor surface, kept
// (active) when aqua, and kept frozen for good without the surface.
TEST_P(GoreSplatEnds, AtItsAnimationEnd)
{
    const GoreSplatCase& c = GetParam();
    Ready();
    if (c.floor)
        MakeSurface(gml::kGlobal_floor_surface);
    // Scales 0.8 + 0.2 and 0.8 + 0.4 x 0.75, angle 0, speed 0.1 + 0.3 x 0.5.
    gml::GMLObjectInstance* splat = Make(obj_gore_16, 24, 8, {kHalf, DrawOf(0.75), 0, kHalf});
    EXPECT_EQ(Real(splat, gml::kSlot_image_index), 1);
    EXPECT_DOUBLE_EQ(Real(splat, gml::kSlot_image_xscale), 1.0);
    EXPECT_DOUBLE_EQ(Real(splat, gml::kSlot_image_yscale), 1.1);
    EXPECT_DOUBLE_EQ(Real(splat, gml::kSlot_image_speed), 0.25);
    EXPECT_EQ(Rgb(splat), "191.5 0 0") << "halfway from red to maroon";
    if (c.aqua)
        Slot(splat, gml::kSlot_image_blend) = gml::c_aqua;
    for (int32_t frame = 0; frame < 60 && Count(obj_gore_16) == 1 && Real(splat, gml::kSlot_image_speed) > 0; ++frame)
        Frame();
    EXPECT_EQ(m_calls, c.stamp[0] ? std::vector<std::string>{c.stamp} : std::vector<std::string>{});
    EXPECT_EQ(Count(obj_gore_16), c.stamp[0] ? 0u : 1u);
    if (Count(obj_gore_16) == 1) {
        EXPECT_EQ(Real(splat, gml::kSlot_image_speed), 0);
        EXPECT_EQ(Int(splat, gml::kSlot_active), c.aqua && c.floor ? 1 : 0);
        if (!c.floor)
            MakeSurface(gml::kGlobal_floor_surface);
        Frames(5);
        EXPECT_EQ(Count(obj_gore_16), 1u) << "the animation end does not come again";
        gml::instance_destroy(splat);
    }
    FreeSurface(gml::kGlobal_floor_surface);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoreSplatEnds,
                         testing::Values(GoreSplatCase{"BakedIntoTheFloor", false, true, "stamp floor 0 alpha 1"},
                                         GoreSplatCase{"AquaStaysActive", true, true, ""},
                                         GoreSplatCase{"FrozenWithoutTheFloor", false, false, ""}),
                         CaseName<GoreSplatCase>);

struct GoreBurstDropCase {
    const char* name;
    int32_t sprite;
    double frame;
    int32_t chance; // the draw of round(random(3)) = 2
    double reach;   // where the pool lands along the burst's angle; < 0: none
};

class GoreBurstDrops : public GoreEffects, public testing::WithParamInterface<GoreBurstDropCase> {};

// From frame 4 a burst drops a pool along its angle on a 1-in-3 draw, nearer for later frames; the chance is
// drawn every step for the burst's own sprite, whatever its frame.
TEST_P(GoreBurstDrops, PoolsAlongTheAngleFromFrameFour)
{
    const GoreBurstDropCase& c = GetParam();
    Ready();
    // Speed, the sprite (0: 105, high: 106), angle, tint.
    gml::GMLObjectInstance* burst = Make(obj_gore_32, 64, 16, {0, c.sprite == spr_105 ? 0 : 32767, 0, 0});
    EXPECT_EQ(Int(burst, gml::kSlot_sprite_index), c.sprite);
    EXPECT_EQ(Real(burst, gml::kSlot_image_speed), 0.2);
    Slot(burst, gml::kSlot_image_speed) = 0;
    Slot(burst, gml::kSlot_image_index) = c.frame;
    Slot(burst, gml::kSlot_image_angle) = 90;
    if (c.reach < 0) {
        FrameWith({c.chance});
        EXPECT_EQ(Count(obj_gore_14), 0u);
    } else {
        // The chance, the jitter y then x (0 at half), the pool's create, its scale.
        FrameWith({c.chance, kHalf, kHalf, 0, 0, 0, kHalf});
        ASSERT_EQ(Count(obj_gore_14), 1u);
        gml::GMLObjectInstance* pool = First(obj_gore_14);
        EXPECT_NEAR(Real(pool, gml::kSlot_x), 64, 1e-9);
        EXPECT_NEAR(Real(pool, gml::kSlot_y), 16 - c.reach, 1e-9);
        EXPECT_EQ(Real(pool, gml::kSlot_image_xscale), 0.625);
        EXPECT_EQ(Real(pool, gml::kSlot_image_yscale), 0.625);
        gml::instance_destroy(pool);
    }
    gml::instance_destroy(burst);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, GoreBurstDrops,
    testing::Values(GoreBurstDropCase{"Sprite105AtFrame4", spr_105, 4, kHalf, 38},
                    GoreBurstDropCase{"Sprite105AtFrame5", spr_105, 5, kHalf, 30},
                    GoreBurstDropCase{"Sprite105AtFrame6", spr_105, 6, kHalf, 22},
                    GoreBurstDropCase{"Sprite105AtFrame4Point5", spr_105, 4.5, kHalf, 34},
                    GoreBurstDropCase{"Sprite106AtFrame4", spr_106, 4, kHalf, 64},
                    GoreBurstDropCase{"Sprite106AtFrame5", spr_106, 5, kHalf, 51},
                    GoreBurstDropCase{"BelowFrame4", spr_105, 3.9, kHalf, -1},
                    GoreBurstDropCase{"TwoInThreeMiss", spr_106, 5, 0, -1},
                    GoreBurstDropCase{"HighDrawMisses", spr_105, 4, 32767, -1}),
    CaseName<GoreBurstDropCase>);

// A burst plays once and is gone at its animation end.
TEST_F(GoreEffects, ABurstEndsAtItsAnimationEnd)
{
    Ready();
    Make(obj_gore_32, 64, 16, {0, 0, 0, 0});
    // 0.2 a step over eight frames: forty steps, each drawing the chance (a miss), the pools of frames 4 on too.
    int32_t frames = 0;
    while (Count(obj_gore_32) == 1 && frames < 60) {
        FrameWith({0});
        ++frames;
    }
    EXPECT_EQ(Count(obj_gore_32), 0u);
    EXPECT_GE(frames, 39);
    EXPECT_LE(frames, 41);
}

// The mist fades in at a quarter alpha and ends above frame 8.3, not at it.
TEST_F(GoreEffects, MistEndsAboveFrame8Point3)
{
    Ready();
    gml::GMLObjectInstance* mist = Make(obj_gore_849, 24, 8, {32767, 0});
    EXPECT_DOUBLE_EQ(Real(mist, gml::kSlot_image_speed), 0.15 + 0.05 * 32767 / 32768);
    EXPECT_EQ(Real(mist, gml::kSlot_image_alpha), 0.25);
    EXPECT_EQ(Real(mist, gml::kSlot_friction), 0.1);
    Slot(mist, gml::kSlot_image_speed) = 0;
    Slot(mist, gml::kSlot_image_index) = 8.3;
    Frame();
    EXPECT_EQ(Count(obj_gore_849), 1u);
    Slot(mist, gml::kSlot_image_index) = 8.35;
    Frame();
    EXPECT_EQ(Count(obj_gore_849), 0u);
}

// The spray plays at 0.25 to 0.35, scaled evenly, and its animation end destroys it.
TEST_F(GoreEffects, TheSprayPlaysOnceEvenlyScaled)
{
    Ready();
    gml::GMLObjectInstance* spray = Make(obj_gore_13, 24, 8, {kHalf, 32767});
    EXPECT_DOUBLE_EQ(Real(spray, gml::kSlot_image_speed), 0.3);
    EXPECT_DOUBLE_EQ(Real(spray, gml::kSlot_image_xscale), 0.5 + 0.3 * 32767 / 32768);
    EXPECT_EQ(Real(spray, gml::kSlot_image_yscale), Real(spray, gml::kSlot_image_xscale));
    Frames(40);
    EXPECT_EQ(Count(obj_gore_13), 0u);
}

struct GoreSpinCase {
    const char* name;
    int32_t object;
    std::vector<int32_t> createDraws; // the sign (high: +1) and random(8) first
    double speed;
    double turned; // image_angle's change over one step
};

class GoreSpinning : public GoreEffects, public testing::WithParamInterface<GoreSpinCase> {};

// The spin of random(8) with its sign turns the pieces by the spin times their speed; the mask piece 400 turns by
// its full spin every step whatever its speed.
TEST_P(GoreSpinning, TurnsBySpinTimesSpeedExcept400)
{
    const GoreSpinCase& c = GetParam();
    Ready();
    gml::Global(gml::kGlobal_mask_number) = 3;
    gml::GMLObjectInstance* piece = Make(c.object, 24, 8, c.createDraws);
    EXPECT_EQ(Real(piece, gml::kSlot_prop_value_217), 4) << "+1 x random(8) of a half draw";
    EXPECT_EQ(Real(piece, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Real(piece, gml::kSlot_image_speed), 0);
    Slot(piece, gml::kSlot_speed) = c.speed;
    Slot(piece, gml::kSlot_friction) = 0;
    const double before = Real(piece, gml::kSlot_image_angle);
    Frame();
    EXPECT_DOUBLE_EQ(Real(piece, gml::kSlot_image_angle) - before, c.turned);
    EXPECT_EQ(Count(c.object), 1u) << "pieces stay for the room";
    gml::instance_destroy(piece);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, GoreSpinning,
    testing::Values(GoreSpinCase{"Piece399Still", obj_gore_399, {32767, kHalf, 0, 0}, 0, 0},
                    GoreSpinCase{"Piece399Moving", obj_gore_399, {32767, kHalf, 0, 0}, 1.5, 6},
                    GoreSpinCase{"Piece591Still", obj_gore_591, {32767, kHalf, 0, 0}, 0, 0},
                    GoreSpinCase{"Piece820Moving", obj_effect_820, {32767, kHalf}, 0.5, 2},
                    GoreSpinCase{"MaskPiece211Still", obj_gore_211, {32767, kHalf, 0, 0}, 0, 0},
                    GoreSpinCase{"MaskPiece400Still", obj_gore_400, {32767, kHalf, 0, 0}, 0, 4},
                    GoreSpinCase{"MaskPiece400Moving", obj_gore_400, {32767, kHalf, 0, 0}, 3, 4}),
    CaseName<GoreSpinCase>);

// A sign drawn below a half turns the other way; the piece starts at a random angle with frame 0 or 1.
TEST_F(GoreEffects, TheSignIsDrawnFirst)
{
    Ready();
    gml::GMLObjectInstance* piece = Make(obj_gore_399, 24, 8, {0, 32767, kHalf, 32767});
    EXPECT_DOUBLE_EQ(Real(piece, gml::kSlot_prop_value_217), -8.0 * 32767 / 32768);
    EXPECT_EQ(Real(piece, gml::kSlot_image_angle), 180);
    EXPECT_EQ(Real(piece, gml::kSlot_image_index), 1);
    EXPECT_EQ(Real(piece, gml::kSlot_prop_value_234), 0);
    gml::instance_destroy(piece);
}

// A mask piece shows the worn mask on sprite 440 or 441, is turned once by its spin at creation, and is tinted
// light grey to white by its speed: 2.5 as 0.5 (the merge keeps the fraction), 1.5 pure white.
TEST_F(GoreEffects, MaskPiecesShowTheMaskTintedBySpeed)
{
    Ready();
    gml::Global(gml::kGlobal_mask_number) = 7;
    gml::GMLObjectInstance* piece = Make(obj_gore_211, 24, 8, {32767, kHalf, kHalf, 32767});
    EXPECT_EQ(Int(piece, gml::kSlot_sprite_index), spr_441);
    EXPECT_EQ(Real(piece, gml::kSlot_image_index), 7);
    EXPECT_EQ(Real(piece, gml::kSlot_image_angle), 184) << "180 turned by the spin 4";
    EXPECT_EQ(Rgb(piece), "192 192 192") << "light grey at the creation's speed 0";
    gml::instance_destroy(piece);

    gml::GMLObjectInstance* moving = Make(obj_gore_400, 24, 8, {32767, kHalf, 0, 0});
    EXPECT_EQ(Int(moving, gml::kSlot_sprite_index), spr_440);
    std::vector<std::string> tints;
    for (double speed : {0.5, 2.5, 1.5}) {
        Slot(moving, gml::kSlot_speed) = speed;
        gml::obj_gore_400_step(moving, moving);
        tints.push_back(Rgb(moving));
    }
    EXPECT_EQ(tints, (std::vector<std::string>{"223.5 223.5 223.5", "223.5 223.5 223.5", "255 255 255"}));
    gml::instance_destroy(moving);
}

// The plain draw: the sprite at its truncated frame with the instance's own scale, angle, blend and alpha, once.
TEST_F(GoreEffects, ThePlainDrawIsTheInstancesOwnPicture)
{
    Ready();
    gml::GMLObjectInstance* mist = Make(obj_gore_849, 24, 8, {0, 0});
    Slot(mist, gml::kSlot_image_index) = 2.7;
    Slot(mist, gml::kSlot_image_xscale) = 2;
    Slot(mist, gml::kSlot_image_angle) = 30;
    Slot(mist, gml::kSlot_image_blend) = gml::c_red;
    SpriteItems items;
    gml::shared_draw_plain(mist, mist);
    ASSERT_EQ(items.items.size(), 1u);
    const gml::GMLSpriteDraw& item = items.items[0];
    EXPECT_EQ(item.spriteIndex, kEffect);
    EXPECT_EQ(item.subimage, 2);
    EXPECT_EQ(item.x, 24);
    EXPECT_EQ(item.y, 8);
    EXPECT_EQ(item.xscale, 2);
    EXPECT_EQ(item.yscale, 1);
    EXPECT_EQ(item.rotation, 30);
    EXPECT_EQ(item.green, 0) << "its own blend";
    EXPECT_EQ(item.alpha, 0.25f);
    gml::instance_destroy(mist);
}

} // namespace
