/*
 * Checks how the decor objects 460 to 463, 468, 800 and 849 look when drawn. Lookups in the event
 * tables first tie the objects to their handlers, then single objects are placed in a built room
 * and run through a draw pass or some frames. Random numbers are scripted so that angle, frame and
 * colour come out exact, and a capture records what the pass draws for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/Gore.h"
#include "game/objects/set_pieces/DecorDraws.h"
#include "game/objects/world/SharedEventBodies.h"
#include "tests/game/objects/set_pieces/SetPieceDecorWorld.h"

namespace setpiecedecortest {
namespace decor_draws_test {
namespace {

constexpr int32_t kDraw = gml::eGMLEvent_Draw;

// 460 to 462, 800 and 849 draw through the one plain draw; 463 creates its look and draws with the shadow; 468
// has a draw only.
TEST(DecorDrawsLookup, TheTablesNameTheHandlers)
{
    for (int32_t plain : {460, 461, 462, 800, 849})
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, plain, kDraw, 0), &gml::shared_draw_plain) << plain;
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_decor_463, gml::eGMLEvent_Create, 0), &gml::obj_decor_463_create);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_decor_463, kDraw, 0), &gml::shared_draw_with_shadow);
    // With no create handler, 468 can't pick its tint once and keep it; the colour has to come
    // from the draw handler.
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_decor_468, gml::eGMLEvent_Create, 0), nullptr);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_decor_468, kDraw, 0), &gml::obj_decor_468_draw);
}

class DecorDraws : public SetPieceDecorWorld {};

// The plain draw truncates the frame: image_index 2.75 draws frame 2.
TEST_F(DecorDraws, ThePlainDrawTruncatesTheFrame)
{
    BuildDecor();
    gml::GMLObjectInstance* decor = Make(obj_decor_460, 64, 48);
    // 2.75 tells truncation from rounding, which would give frame 3.
    Slot(decor, gml::kSlot_image_index) = 2.75;
    SetPieceDecorCapture capture;
    DrawPass();
    // An assert rather than an expect, because the next line indexes the first sprite and must not
    // run on an empty capture.
    ASSERT_EQ(capture.sprites.size(), 1u);
    EXPECT_EQ(capture.sprites[0].subimage, 2);
}

struct Decor463Case {
    const char* name;
    int32_t angleDraw, frameDraw;
    double angle;
    double frame;
};

class Decor463Look : public SetPieceDecorWorld, public testing::WithParamInterface<Decor463Case> {};

// A random angle (drawn first) and frame floor(r(2)), kept: with image_speed 0 the frame never changes.
TEST_P(Decor463Look, KeepsItsRandomAngleAndFrame)
{
    const Decor463Case& c = GetParam();
    BuildDecor();
    gml::GMLObjectInstance* decor = Make(obj_decor_463, 64, 48, {c.angleDraw, c.frameDraw});
    // Ten frames give a non-zero image_speed time to show up as a changed image_index.
    Frames(10);
    EXPECT_EQ(Real(decor, gml::kSlot_image_angle), c.angle);
    EXPECT_EQ(Real(decor, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(Real(decor, gml::kSlot_image_speed), 0);
}

// The angle is the draw's share of 360, so 0.25 gives 90. The frame is the floor of twice the
// share: 0.499 gives 0.998 and frame 0, 0.5 gives exactly 1, and the highest draw stays just below
// 2, so frame 2 is never reached.
INSTANTIATE_TEST_SUITE_P(Draws, Decor463Look,
                         testing::Values(Decor463Case{"FrameZero", DecorDraw(0.5), DecorDraw(0.499), 180, 0},
                                         Decor463Case{"FrameOne", DecorDraw(0.25), DecorDraw(0.5), 90, 1},
                                         Decor463Case{"LastDrawFrameOne", 0, 32767, 0, 1}),
                         DecorCaseName<Decor463Case>);

struct Decor468Case {
    const char* name;
    int32_t draw;
    const char* colour;
};

class Decor468Tint : public SetPieceDecorWorld, public testing::WithParamInterface<Decor468Case> {};

// Subtractive, in white merged toward 80 % white and 20 % light grey (242) by a new draw, then normal again.
TEST_P(Decor468Tint, DrawsSubtractivelyAndRestoresTheBlend)
{
    const Decor468Case& c = GetParam();
    BuildDecor();
    gml::GMLObjectInstance* decor = Make(obj_decor_468, 64, 48);
    Slot(decor, gml::kSlot_image_index) = 1.5;
    Slot(decor, gml::kSlot_image_angle) = 45;
    Slot(decor, gml::kSlot_image_alpha) = 0.5;
    // The tint's random number is taken while drawing, so it is scripted just before the pass, not
    // handed to Make as for 463.
    ScriptRandom({c.draw});
    SetPieceDecorCapture capture;
    DrawPass();
    // The whole sequence is compared, since a blend mode left set would carry over to whatever is
    // drawn next.
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{"blend 2",
                                        std::string("sprite 1244 frame 1 at (64, 48) angle 45 colour ") + c.colour +
                                            " alpha 0.5",
                                        "blend 0"}));
}

// A higher draw moves each channel from 255 down toward 242; halfway is about 248.5, expected as
// 249.
INSTANTIATE_TEST_SUITE_P(Draws, Decor468Tint,
                         testing::Values(Decor468Case{"White", 0, "255 255 255"},
                                         Decor468Case{"Half", DecorDraw(0.5), "249 249 249"},
                                         Decor468Case{"NearlyTheGreyTint", 32767, "242 242 242"}),
                         DecorCaseName<Decor468Case>);

} // namespace
} // namespace decor_draws_test
} // namespace setpiecedecortest
