/*
 * Checks the glow of set-piece parts at three levels: the table that numbers parts and keeps their
 * records, the choice of a sprite from a frame, and the draw that uses both. The draw gives a part
 * a number on first sight, copies the part's start values into the record of that number, and from
 * then on advances the record. The table is shared by the whole process, so the fixture replaces
 * it before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLGlowTable.h"
#include "gml/builtins/drawing/GMLPartGlow.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/gml/builtins/drawing/DrawRoutineWorld.h"

namespace {

using namespace gml::res;
using drawroutines::Lines;

// The line count and both phases are start values read from the part; the number is written back
// to it by the draw.
enum : int32_t { kSlotLineCount = 65, kSlotPhaseA = 215, kSlotNumber = 393, kSlotPhaseB = 567 };

TEST(GlowTableTest, NumbersRunFrom1To199AndThenStartAgainAt1)
{
    gml::GMLGlowTable table;
    for (int32_t expected = 1; expected <= 199; ++expected)
        ASSERT_EQ(table.TakeNumber(), expected);
    // The counter wraps after 199, although the table has a record for number 200 as well.
    EXPECT_EQ(table.TakeNumber(), 1) << "the 200th numbered part";
    EXPECT_EQ(table.Find(1), table.Find(1));
    // Numbers start at 1, so 0 names no record, and neither do negative numbers or those past the
    // last record.
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_NE(table.Find(200), nullptr) << "the table's last record";
    EXPECT_EQ(table.Find(201), nullptr);
    EXPECT_EQ(table.Find(-4), nullptr);
}

struct FrameCase {
    double frame;
    int32_t sprite;
};

class GlowSpriteOfFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(GlowSpriteOfFrameTest, PicksOneOfTheFourAndTheNearestOutsideThem)
{
    EXPECT_EQ(gml::GlowSpriteOfFrame(GetParam().frame), GetParam().sprite) << "frame " << GetParam().frame;
}

// Two whole frames share a sprite: below 2 the first, from 2 the second, from 4 the third, from 6
// the fourth. Values outside are held at the nearest end, and NaN, which has no integer value to
// convert to, gives the first.
INSTANTIATE_TEST_SUITE_P(Frames, GlowSpriteOfFrameTest,
                         testing::Values(FrameCase{0.0, spr_880}, FrameCase{1.5, spr_880}, FrameCase{2.0, spr_878},
                                         FrameCase{3.5, spr_878}, FrameCase{4.0, spr_879}, FrameCase{6.0, spr_881},
                                         FrameCase{7.5, spr_881}, FrameCase{8.0, spr_881}, FrameCase{40.0, spr_881},
                                         FrameCase{-0.5, spr_880}, FrameCase{-6.0, spr_880},
                                         FrameCase{std::nan(""), spr_880}));

// Set-piece parts on an 8 x 8 sprite, and the five sprites of the glow, in a small room.
class PartGlowTest : public drawroutines::DrawRoutineWorld {
protected:
    void SetUp() override
    {
        DrawRoutineWorld::SetUp();
        gml::GlowTable() = gml::GMLGlowTable();
        kit::FixtureWorld world;
        world.AddSprite({spr_1, "spr_part", 8, 8})
            .AddSprite({spr_880, "spr_glow_a", 8, 8})
            .AddSprite({spr_878, "spr_glow_b", 8, 8})
            .AddSprite({spr_879, "spr_glow_c", 8, 8})
            .AddSprite({spr_881, "spr_glow_d", 8, 8})
            .AddSprite({spr_866, "spr_glow_overlay", 8, 8})
            .Object(obj_set_piece_part_498, -1, 0, spr_1)
            .Room(rm_1, 320, 180);
        Build(world);
        Frame();
        Drawn();
    }

    void TearDown() override
    {
        DrawRoutineWorld::TearDown();
        gml::GlowTable() = gml::GMLGlowTable();
    }

    // The start values must be in place before the first Glow, which copies them when it numbers
    // the part.
    gml::InstanceRecord* Part(double phaseA = 0.0, double phaseB = 0.0, double lineCount = 0.0)
    {
        gml::InstanceRecord* part = Create(obj_set_piece_part_498, 20, 30);
        EXPECT_NE(part, nullptr);
        Var(part, kSlotPhaseA) = phaseA;
        Var(part, kSlotPhaseB) = phaseB;
        Var(part, kSlotLineCount) = lineCount;
        return part;
    }

    // One draw of the glow with the given random numbers (two per part).
    void Glow(std::vector<int32_t> numbers)
    {
        ScriptRandom(std::move(numbers));
        // Called directly with neither self nor other, since the routine finds the parts by
        // itself; each call is one advance of the records.
        gml::draw_set_piece_part_glow(nullptr, nullptr);
    }

    static std::string Rgba(const gml::GMLColour& c, double alpha = 1.0)
    {
        // Channels are narrowed to float because the recorded lines print floats: 0.2 as a double
        // would read differently from 0.200000003.
        return "rgba " + kit::FormatNumber(float(c.GetRed())) + " " + kit::FormatNumber(float(c.GetGreen())) + " " +
               kit::FormatNumber(float(c.GetBlue())) + " " + kit::FormatNumber(alpha);
    }
};

TEST_F(PartGlowTest, TheGlowSpriteFollowsTheFrameInHalfSteps)
{
    gml::InstanceRecord* part = Part();
    std::vector<int32_t> sprites;
    for (int i = 0; i < 9; ++i) {
        Glow({0, 0});
        sprites.push_back(gml::GlowTable().Find(1)->glowSprite);
    }
    // The sprite is picked before the frame advances by 0.5: 0 to 1.5 give four times spr_880, 2
    // to 3.5 four times spr_878, and on reaching 4 the frame starts again at 0.
    EXPECT_EQ(sprites, (std::vector<int32_t>{spr_880, spr_880, spr_880, spr_880, spr_878, spr_878, spr_878, spr_878,
                                             spr_880}));
    EXPECT_EQ(Var(part, kSlotNumber).ToInt(), 1) << "the part keeps its number";
}

TEST_F(PartGlowTest, ALineCountOf4StartsAt879AndThenRestartsTheFrame)
{
    Part(0.0, 0.0, 4.0);
    Glow({0, 0});
    EXPECT_EQ(gml::GlowTable().Find(1)->glowSprite, spr_879);
    // The record already holds the frame for the next draw, not the one just shown.
    EXPECT_EQ(gml::GlowTable().Find(1)->frame, 0.0);
    Glow({0, 0});
    EXPECT_EQ(gml::GlowTable().Find(1)->glowSprite, spr_880);
}

TEST_F(PartGlowTest, The200thNumberedPartGetsNumber1AndSharesRecord0)
{
    // Using up 198 numbers by hand leaves 199 for the first part and the wrap to 1 for the second,
    // without creating 198 parts.
    for (int i = 0; i < 198; ++i)
        gml::GlowTable().TakeNumber();
    gml::InstanceRecord* first = Part(5.0, 6.0);
    gml::InstanceRecord* second = Part(50.0, 60.0);
    Glow({0, 0, 0, 0});
    EXPECT_EQ(Var(first, kSlotNumber).ToInt(), 199);
    EXPECT_EQ(Var(second, kSlotNumber).ToInt(), 1);
    EXPECT_EQ(gml::GlowTable().Find(199)->phaseA, 6.0) << "the start phase, then one draw";
    EXPECT_EQ(gml::GlowTable().Find(1)->phaseA, 51.0) << "record 0 is the second part's now";
    EXPECT_EQ(gml::GlowTable().Find(1)->phaseB, 61.0);
}

// Phase B 12 after the draw makes the glow's own fade 1, so the glow shows the mix towards the flicker as it is.
// The first number drawn is the mix: 0 keeps the part's tint; were the flicker drawn first, the mix would be half.
TEST_F(PartGlowTest, TheMixIsDrawnBeforeTheFlickerAndTheGlowIsAdded)
{
    // The draw adds 1 to the phase, so 11 becomes the 12 that is needed.
    Part(0.0, 11.0);
    Glow({0, 16384});
    const gml::GMLColour tint = gml::GlowTable().Find(1)->colour;
    const Lines drawn = Drawn();
    ASSERT_EQ(drawn.size(), 7u) << testing::PrintToString(drawn);
    EXPECT_NE(drawn[1].find(Rgba(tint)), std::string::npos) << "the part in its tint: " << drawn[1];
    // The glow lies between the switch to additive and the switch back; without the latter, later
    // sprites would be added too.
    EXPECT_EQ(drawn[3], "pass type QV_BlendAdditive");
    EXPECT_NE(drawn[5].find(Rgba(tint)), std::string::npos) << "the glow: " << drawn[5];
    EXPECT_EQ(drawn[6], "pass type QV_BlendNormal");
}

TEST_F(PartGlowTest, TheTableOutlivesAGameRestart)
{
    Part(7.0);
    Glow({0, 0});
    gml::game_restart();
    // The restart is only a request until a frame carries it out.
    Frame();
    ASSERT_TRUE(InstancesOf(obj_set_piece_part_498).empty()) << "the restart emptied the room";
    EXPECT_EQ(gml::GlowTable().Find(1)->phaseA, 8.0);
    gml::InstanceRecord* next = Part();
    Glow({0, 0});
    EXPECT_EQ(Var(next, kSlotNumber).ToInt(), 2) << "numbering goes on where it was";
}

TEST_F(PartGlowTest, APartWhoseNumberNamesNoRecordIsLeftOut)
{
    gml::InstanceRecord* stray = Part();
    // A number other than 0 is taken as already given, so the part is not renumbered, and 500 lies
    // beyond the table.
    Var(stray, kSlotNumber) = 500;
    Part();
    // Two numbers, enough for one part: the stray one is not meant to draw from them.
    Glow({0, 0});
    EXPECT_EQ(Var(stray, kSlotNumber).ToInt(), 500);
    EXPECT_EQ(gml::GlowTable().GetCounter(), 1) << "only the other part was numbered";
}

} // namespace
