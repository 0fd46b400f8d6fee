/*
 * Checks the step and draw routines of effect 36 in a headless room by reading the draw lines they
 * leave behind. Both routines hang on one drawer object and the pieces' own draw is empty, so the
 * drawer decides when a piece is baked and how it looks. A test sets a piece's speed and spin,
 * runs a frame or a single pass, then compares the piece's variables, the living instances and the
 * recorded lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLEffect36.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/gml/builtins/drawing/DrawRoutineWorld.h"

namespace {

using namespace gml::res;
using drawroutines::Lines;

// The step adds the spin to image_angle and, on a piece's first step, copies its speed into the
// start speed.
enum : int32_t { kSlotSpin = 217, kSlotStartSpeed = 234 };
constexpr int32_t kGlobalDecalSurface = 128;
// 192 / 255 printed as a float, the colour a piece has reached at speed 0.
const std::string kLightGrey = "rgba 0.752941191 0.752941191 0.752941191 1";

// Pieces of effect 36 on an 8 x 8 sprite, and the heads-up part that steps and draws them all, in a small room
// with a decal surface.
class Effect36Test : public drawroutines::DrawRoutineWorld {
protected:
    void SetUp() override
    {
        DrawRoutineWorld::SetUp();
        kit::FixtureWorld world;
        world.AddSprite({spr_1, "spr_piece", 8, 8})
            .Object(obj_effect_36, -1, 0, spr_1)
            .Object(obj_effect_drawer_874, -1, -10)
            .Room(rm_1, 320, 180);
        Build(world);
        WorldPiecesAsPlaceholders();
        Frame();
        InstallSurfaceStandIn();
        gml::surface_create(Global(kGlobalDecalSurface), 320.0, 180.0);
        ASSERT_NE(Create(obj_effect_drawer_874), nullptr);
        On(obj_effect_drawer_874, gml::eGMLEvent_Step, 0, &gml::update_effect_36_and_bake);
        On(obj_effect_drawer_874, gml::eGMLEvent_Draw, 0, &gml::draw_effect_36_shadowed);
        On(obj_effect_36, gml::eGMLEvent_Draw, 0); // the pieces' own draw is empty: the part draws them
        Drawn();
    }

    // Speed and spin are written before a step runs, because the first step takes the speed it
    // finds as the start speed.
    gml::InstanceRecord* Piece(double speed, double spin = 0.0)
    {
        gml::InstanceRecord* piece = Create(obj_effect_36, 40, 48);
        EXPECT_NE(piece, nullptr);
        Var(piece, gml::kSlot_speed) = speed;
        Var(piece, kSlotSpin) = spin;
        return piece;
    }

    const gml::GMLColour& Blend(gml::InstanceRecord* piece) { return *Var(piece, gml::kSlot_image_blend).ToColour(); }

    // The lines between the surface's target and its reset.
    static Lines Baked(const Lines& drawn)
    {
        Lines baked;
        bool inside = false;
        for (const std::string& line : drawn) {
            // The reset is tested before a line is kept and the target after it, so neither marker
            // ends up in the result.
            if (line == "surface reset")
                inside = false;
            if (inside)
                baked.push_back(line);
            if (line == "surface target 5")
                inside = true;
        }
        return baked;
    }
};

TEST_F(Effect36Test, APieceFadesWithItsSpeedAndIsBakedAndDestroyedOnTheStepItStops)
{
    gml::InstanceRecord* piece = Piece(4.0, 10.0);
    Frame();
    EXPECT_EQ(Var(piece, kSlotStartSpeed).ToReal(), 4.0);
    EXPECT_EQ(Blend(piece), gml::GMLColour(1.0, 1.0, 1.0)) << "white at the start speed";
    EXPECT_EQ(Var(piece, gml::kSlot_image_angle).ToReal(), 10.0);
    EXPECT_EQ(piece->image_angle, 10.0) << "the record follows the built-in write";
    EXPECT_TRUE(Baked(Drawn()).empty());

    Var(piece, gml::kSlot_speed) = 2.0;
    Frame();
    // Speed 2 of a start speed of 4 gives 0.5, the middle between 192 / 255 and 1, about 0.876.
    const double half = (192.0 / 255.0 + 1.0) / 2.0;
    EXPECT_EQ(Blend(piece), gml::GMLColour(half, half, half)) << "half-way to light grey at half the speed";
    EXPECT_EQ(Var(piece, kSlotStartSpeed).ToReal(), 4.0) << "the start speed is taken once";
    EXPECT_EQ(Var(piece, gml::kSlot_image_angle).ToReal(), 20.0);
    EXPECT_TRUE(Baked(Drawn()).empty());

    Var(piece, gml::kSlot_speed) = 0.0;
    // Read before the frame, since the piece is gone after it, and not assumed to be 40 and 48,
    // since the piece had speed in the earlier frames.
    const double x = Var(piece, gml::kSlot_x).ToReal(), y = Var(piece, gml::kSlot_y).ToReal();
    Frame();
    EXPECT_TRUE(InstancesOf(obj_effect_36).empty()) << "destroyed in the step, gone after the flush";
    const std::string at = kit::FormatNumber(x) + " -" + kit::FormatNumber(y);
    const std::string shadowAt = kit::FormatNumber(x + 1) + " -" + kit::FormatNumber(y + 1);
    const Lines baked = Baked(Drawn());
    // A batch header, the shadow, then the piece, so that the shadow lies underneath.
    ASSERT_EQ(baked.size(), 3u) << testing::PrintToString(baked);
    EXPECT_EQ(baked[1].rfind("  item " + shadowAt + " to ", 0), 0u) << baked[1];
    EXPECT_NE(baked[1].find("rgba 0 0 0 0.5"), std::string::npos) << "a black shadow at (1, 1): " << baked[1];
    EXPECT_EQ(baked[2].rfind("  item " + at + " to ", 0), 0u) << baked[2];
    EXPECT_NE(baked[2].find(kLightGrey), std::string::npos) << "light grey at rest: " << baked[2];
}

TEST_F(Effect36Test, APieceMadeAtRestIsBakedAtOnceInLightGreyWithoutNaN)
{
    gml::InstanceRecord* piece = Piece(0.0);
    (void)piece;
    // Speed and start speed are both 0 here, so a plain ratio of the two would be 0 / 0.
    Frame();
    EXPECT_TRUE(InstancesOf(obj_effect_36).empty());
    const Lines drawn = Drawn();
    const Lines baked = Baked(drawn);
    ASSERT_EQ(baked.size(), 3u) << testing::PrintToString(drawn);
    EXPECT_NE(baked[2].find(kLightGrey), std::string::npos) << baked[2];
    for (const std::string& line : drawn)
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
}

// The draw event draws every moving piece with its shadow, whatever the piece's own alpha; the stopped ones
// are baked and destroyed together, after the walk, so a stopped piece does not hide the next one.
TEST_F(Effect36Test, TheDrawShowsEveryPieceAndAStepBakesEveryStoppedOne)
{
    gml::InstanceRecord* faint = Piece(3.0);
    Var(faint, gml::kSlot_image_alpha) = 0.2;
    Piece(0.0);
    Piece(0.0);
    // No step has run yet, so the two stopped pieces are still there: one header and two lines for
    // each of three pieces make 7.
    DrawPass();
    const Lines drawn = Drawn();
    ASSERT_EQ(drawn.size(), 7u) << testing::PrintToString(drawn);
    EXPECT_NE(drawn[1].find("rgba 0 0 0 0.5"), std::string::npos);
    EXPECT_NE(drawn[2].find("rgba 1 1 1 0.200000003"), std::string::npos);
    StepPass();
    EXPECT_EQ(InstancesOf(obj_effect_36).size(), 1u);
    EXPECT_EQ(Baked(Drawn()).size(), 5u) << "one batch of two pieces, each with its shadow";
}

} // namespace
