/*
 * Checks the primitive shapes, the clears and the blend modes by the lines they record in a
 * headless world. Colour and alpha live in the world's shape manager and carry over from call to
 * call, while colours given to a call replace the current colour but still take the current alpha.
 * Sprites wait in a batch whereas shapes are recorded at once, so several tests look at when a
 * waiting batch is flushed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "host/world/drawing/ShapeDrawingManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;
using kit::FixtureWorld;
using Lines = std::vector<std::string>;

class ShapeDrawingWorldTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        FixtureWorld world;
        world.AddSprite({spr_4, "spr_shape_plain", 32, 32});
        world.Room(rm_1, 320, 180);
        Build(world);
        Frame();
        Draws().Take();
    }

    // Four floats: red, green, blue, and the alpha at index 3.
    const float* Colour() { return World().Shapes().GetColour(); }

    gml::GMLColour m_red{1.0, 0.0, 0.0};
    gml::GMLColour m_green{0.0, 1.0, 0.0};
    gml::GMLColour m_blue{0.0, 0.0, 1.0};
    gml::GMLColour m_white{1.0, 1.0, 1.0};
};

TEST_F(ShapeDrawingWorldTest, RectanglesTakeTheirCornersInEitherOrder)
{
    gml::draw_set_color(&m_green);
    gml::draw_set_alpha(0.5);
    gml::draw_rectangle(10.0, 20.0, 0.0, 0.0);
    const Lines reversed = Draws().Take();
    gml::draw_rectangle(0.0, 0.0, 10.0, 20.0);
    Lines ordered = Draws().Take();
    // One header and four vertices, in the order top-left, top-right, bottom-left, bottom-right.
    ASSERT_EQ(ordered.size(), 5u);
    // The segments differ (one per shape); the vertices do not.
    EXPECT_EQ(Lines(reversed.begin() + 1, reversed.end()), Lines(ordered.begin() + 1, ordered.end()));
    EXPECT_EQ(ordered[1], "  vertex 0 -0 -4 0 1 0 0.5") << "top-left, y negated";
    EXPECT_EQ(ordered[4], "  vertex 10 -20 -4 0 1 0 0.5") << "bottom-right";

    // Corner colours: c1 top-left, c2 top-right, c3 bottom-right, c4 bottom-left, with the current alpha.
    gml::GMLColour black{0.0, 0.0, 0.0};
    // The colours go round the corners but the vertices go row by row, so the fourth colour turns
    // up at the third vertex and the third colour at the fourth.
    gml::draw_rectangle_color(0.0, 0.0, 10.0, 20.0, &m_red, &m_green, &m_blue, &black);
    ordered = Draws().Take();
    ASSERT_EQ(ordered.size(), 5u);
    EXPECT_EQ(ordered[1], "  vertex 0 -0 -4 1 0 0 0.5");
    EXPECT_EQ(ordered[2], "  vertex 10 -0 -4 0 1 0 0.5");
    EXPECT_EQ(ordered[3], "  vertex 0 -20 -4 0 0 0 0.5");
    EXPECT_EQ(ordered[4], "  vertex 10 -20 -4 0 0 1 0.5");
}

TEST_F(ShapeDrawingWorldTest, AWideLineLiesOnItsLeftAndADegenerateOneDrawsNothing)
{
    gml::draw_line_width_color(0.0, 0.0, 10.0, 0.0, 4.0, &m_red, &m_blue);
    const Lines lines = Draws().Take();
    // The segment is one long edge of the quad and not its middle: the whole width of 4 lies on
    // one side.
    ASSERT_EQ(lines.size(), 5u);
    // World y 0 and 4: room y 0 and -4, above the segment on screen.
    EXPECT_EQ(lines[1], "  vertex 0 -0 -4 1 0 0 1");
    EXPECT_EQ(lines[2], "  vertex 10 -0 -4 0 0 1 1");
    EXPECT_EQ(lines[3], "  vertex 0 4 -4 1 0 0 1");
    EXPECT_EQ(lines[4], "  vertex 10 4 -4 0 0 1 1");

    // Start and end coincide, so the length is 0 and dividing by it for a normal would give NaN.
    gml::draw_line_color(5.0, 5.0, 5.0, 5.0, &m_red, &m_blue);
    gml::draw_line_width_color(5.0, 5.0, 5.0, 5.0, 3.0, &m_red, &m_blue);
    EXPECT_TRUE(Draws().Take().empty()) << "no normal, no NaN corners";
}

TEST_F(ShapeDrawingWorldTest, ColourAndAlphaAreTheShapeManagersAndSurviveEachOther)
{
    // The alpha is set first, so that the colour call has something to overwrite if it touched
    // index 3.
    gml::draw_set_alpha(0.5);
    gml::draw_set_color(&m_red);
    EXPECT_EQ(Colour()[0], 1.0f);
    EXPECT_EQ(Colour()[1], 0.0f);
    EXPECT_EQ(Colour()[3], 0.5f) << "setting the colour keeps the alpha";
    gml::draw_set_alpha(1.5);
    EXPECT_EQ(Colour()[3], 1.5f) << "no clamping";
    gml::draw_set_alpha(0.25);

    // The plain circle uses the current colour inside and out. A radius of 5 is recorded as 10,
    // the diameter.
    gml::draw_circle(30.0, 40.0, 5.0);
    gml::draw_circle_color(30.0, 40.0, -5.0, &m_green, &m_blue);
    gml::draw_triangle_color(0.0, 0.0, 10.0, 0.0, 0.0, 10.0, &m_red, &m_green, &m_blue);
    const Lines lines = Draws().Take();
    // Two circles of one line each, then the triangle's header and its three vertices.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "circle 30 -40 -4 10 inner 1 0 0 0.25 outer 1 0 0 0.25");
    EXPECT_EQ(lines[1], "circle 30 -40 -4 -10 inner 0 1 0 0.25 outer 0 0 1 0.25") << "a negative radius passes";
    EXPECT_EQ(lines[3], "  vertex 0 -0 -4 1 0 0 0.25");
    EXPECT_EQ(lines[5], "  vertex 0 -10 -4 0 0 1 0.25");
}

TEST_F(ShapeDrawingWorldTest, BlendModesSwitchTheTechniqueAfterAFlushAndOthersDoNothing)
{
    // Modes outside 0 to 2 still return true but change nothing; the waiting sprite is there to
    // reveal an unwanted flush.
    for (int32_t mode : {3, -1}) {
        gml::draw_sprite(gml::HostGetSpriteRef(spr_4), 0, 0.0, 0.0);
        EXPECT_TRUE(gml::draw_set_blend_mode(mode));
        EXPECT_EQ(World().Sprites().GetItemCount(), 1) << "mode " << mode << " does not flush";
        EXPECT_TRUE(Draws().Take().empty()) << "mode " << mode << " keeps the technique";
        // Empties the batch, so that the next mode again starts from a count of 1.
        World().Sprites().Flush();
        Draws().Take();
    }

    gml::draw_sprite(gml::HostGetSpriteRef(spr_4), 0, 0.0, 0.0);
    gml::draw_set_blend_mode(1);
    gml::draw_set_blend_mode(2);
    gml::draw_set_blend_mode(0);
    const Lines lines = Draws().Take();
    // The sprite's header and item come out at the first switch, ahead of the new technique; the
    // other two switches find nothing waiting.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 8), "sprites ") << "the earlier sprite keeps the old blend";
    EXPECT_EQ(lines[2], "pass type QV_BlendAdditive");
    EXPECT_EQ(lines[3], "pass type QV_BlendSubtractive");
    EXPECT_EQ(lines[4], "pass type QV_BlendNormal");
}

TEST_F(ShapeDrawingWorldTest, AShapeBetweenTwoSpritesLiesBetweenThem)
{
    gml::draw_sprite(gml::HostGetSpriteRef(spr_4), 0, 0.0, 0.0);
    gml::draw_rectangle(0.0, 0.0, 4.0, 4.0);
    gml::draw_sprite(gml::HostGetSpriteRef(spr_4), 0, 8.0, 0.0);
    // The rectangle pushed out the first sprite, but nothing has pushed out the second one yet.
    World().Sprites().Flush();
    std::vector<std::string> kinds;
    for (const std::string& line : Draws().Take()) {
        // Items and vertices are indented, so the other lines are headers, and their first word
        // tells the kind.
        if (line[0] != ' ')
            kinds.push_back(line.substr(0, line.find(' ')));
    }
    EXPECT_EQ(kinds, (Lines{"sprites", "quads", "sprites"}));
}

TEST_F(ShapeDrawingWorldTest, ClearingLeavesAlphaZeroUnlessGiven)
{
    gml::draw_clear(&m_red);
    gml::draw_clear_alpha(&m_blue, 1.0);
    Lines clears;
    for (const std::string& line : Draws().Take()) {
        // A clear may record other lines as well; the comparison concerns the colours alone.
        if (line.rfind("clear colour", 0) == 0)
            clears.push_back(line);
    }
    EXPECT_EQ(clears, (Lines{"clear colour 1 0 0 0", "clear colour 0 0 1 1"}));
}

} // namespace
