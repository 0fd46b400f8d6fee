/*
 * Draws rectangles, lines, triangles and circles through a ShapeDrawingManager and checks the
 * vertices, segments and pass types that reach a DrawRecorder. The sprite and shape managers share
 * one recorder and one scratch buffer, so the recorded order shows how their draws interleave.
 * Sprites wait in a batch until something flushes it, while a shape is recorded at once. Pool
 * segments are counted per frame, and ResetFrame moves on to the other half of each pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/rendering/PTexture2D.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/SpriteRecord.h"
#include "host/world/drawing/ShapeDrawingManager.h"
#include "host/world/drawing/SpriteEntry.h"
#include "host/world/drawing/SpriteManager.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/world/DrawRecorder.h"

namespace {

// The colours differ so that a swapped corner shows, and kWhite's alpha of 0.5 shows that alpha is
// carried per vertex as well.
const float kRed[4] = {1, 0, 0, 1}, kGreen[4] = {0, 1, 0, 1}, kBlue[4] = {0, 0, 1, 1}, kWhite[4] = {1, 1, 1, 0.5f};

class ShapeDrawingTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_entry.m_texture = &m_texture;
        m_entry.m_record = &m_record;
    }

    // Leaves one sprite pending in the batch; no draw is recorded until a flush. A failed ASSERT
    // returns from this helper only, not from the calling test.
    void DrawSprite()
    {
        ASSERT_TRUE(sprites.BeginItem(&m_entry));
        sprites.SetItemPosition(1, 2);
        sprites.CommitItem();
    }

    // The corner i (x, y, z, r, g, b, a) of the recorded shape.
    static std::vector<float> Vertex(const DrawRecorder::Draw& draw, size_t i)
    {
        // A vertex is 7 floats, so corner 2 is floats 14 to 20. The draw must hold at least 7 * (i
        // + 1) floats, as nothing is checked here.
        return std::vector<float>(draw.floats.begin() + long(i * 7), draw.floats.begin() + long(i * 7 + 7));
    }

    Quelm::PRendering::PTexture2D m_texture;
    SpriteRecord m_record;
    SpriteEntry m_entry;
    ClusterManager clusters;
    GMKDataManager data;
    DrawRecorder recorder;
    FrameScratch scratch;
    // Built from the four members above it, and shapes from this one in turn, so the declaration
    // order must stay as it is.
    SpriteManager sprites{clusters, data, recorder, scratch};
    ShapeDrawingManager shapes{sprites, recorder, scratch};
    hosttest::MessageLog messages;
};

TEST_F(ShapeDrawingTest, RectangleCoversItsWorldBoxWithTheCornerColours)
{
    // The arguments are x, y, width and height: the right edge is 10 + 30 = 40 and the bottom is
    // -(20 + 5) = -25. Colours go round the corners while the strip goes row by row, so the third
    // vertex carries the fourth colour.
    shapes.DrawRectangleColours(10, 20, 30, 5, kRed, kGreen, kBlue, kWhite);
    ASSERT_EQ(recorder.Kinds(), (std::vector<std::string>{"quads"}));
    const DrawRecorder::Draw& draw = recorder.m_draws[0];
    EXPECT_EQ(draw.segment, 0);
    // Strip order: top-left, top-right, bottom-left, bottom-right; y is the GML y negated, z the drawing z.
    EXPECT_EQ(Vertex(draw, 0), (std::vector<float>{10, -20, -4, 1, 0, 0, 1})) << "c1 top-left";
    EXPECT_EQ(Vertex(draw, 1), (std::vector<float>{40, -20, -4, 0, 1, 0, 1})) << "c2 top-right";
    EXPECT_EQ(Vertex(draw, 2), (std::vector<float>{10, -25, -4, 1, 1, 1, 0.5f})) << "c4 bottom-left";
    EXPECT_EQ(Vertex(draw, 3), (std::vector<float>{40, -25, -4, 0, 0, 1, 1})) << "c3 bottom-right";

    shapes.SetColour(0.5f, 0.25f, 0);
    shapes.SetAlpha(0.75f);
    shapes.DrawRectangleAt(0, 0, 1, 1);
    EXPECT_EQ(Vertex(recorder.m_draws[1], 3), (std::vector<float>{1, -1, -4, 0.5f, 0.25f, 0, 0.75f}))
        << "the current colour on every corner";
    EXPECT_EQ(recorder.m_draws[1].segment, 1) << "the next segment of the pool half";
}

TEST_F(ShapeDrawingTest, LineIsWidenedToTheSideOfNegativeGmlY)
{
    // The width lies wholly on one side and is not centred: the second pair of vertices is the
    // first moved by 4.
    shapes.DrawLineWidthColours(0, 0, 10, 0, 4, kRed, kBlue);
    ASSERT_EQ(recorder.m_draws.size(), 1u);
    const DrawRecorder::Draw& draw = recorder.m_draws[0];
    EXPECT_EQ(Vertex(draw, 0), (std::vector<float>{0, 0, -4, 1, 0, 0, 1}));
    EXPECT_EQ(Vertex(draw, 1), (std::vector<float>{10, 0, -4, 0, 0, 1, 1}));
    EXPECT_EQ(Vertex(draw, 2), (std::vector<float>{0, 4, -4, 1, 0, 0, 1})) << "world y 4 is GML y -4";
    EXPECT_EQ(Vertex(draw, 3), (std::vector<float>{10, 4, -4, 0, 0, 1, 1}));

    shapes.DrawLineColours(3, 5, 3, 5, kRed, kRed);
    EXPECT_EQ(recorder.m_draws.size(), 1u) << "a line of zero length has no direction: nothing is drawn";
    // In world space this line points to (0, -1). The widening goes to the left of the direction,
    // (-dy, dx) = (1, 0), so the third vertex has x = 1.
    shapes.DrawLineColours(0, 0, 0, 2, kRed, kRed);
    ASSERT_EQ(recorder.m_draws.size(), 2u);
    EXPECT_EQ(Vertex(recorder.m_draws[1], 2)[0], 1.0f) << "downwards on screen: widened to the right, width 1";
}

TEST_F(ShapeDrawingTest, TrianglesUseTheirOwnPool)
{
    shapes.DrawTriangleColours(0, 0, 4, 0, 0, 4, kRed, kGreen, kBlue);
    shapes.DrawRectangleAt(0, 0, 1, 1);
    ASSERT_EQ(recorder.Kinds(), (std::vector<std::string>{"triangles", "quads"}));
    EXPECT_EQ(recorder.m_draws[0].floats.size(), 21u) << "three vertices";
    EXPECT_EQ(Vertex(recorder.m_draws[0], 2), (std::vector<float>{0, -4, -4, 0, 0, 1, 1}));
    // Both draws get segment 0 because triangles and quads are counted separately.
    EXPECT_EQ(recorder.m_draws[0].segment, 0);
    EXPECT_EQ(recorder.m_draws[1].segment, 0);
}

TEST_F(ShapeDrawingTest, CircleMeshIsAFanOf26VerticesAndPosSizeHoldsTheDiameter)
{
    // One centre and 25 rim vertices: 24 steps round the circle, with the first rim point repeated
    // to close the fan. Of the 4 floats the first two are the position; the last two are 1, 0 at
    // the centre and 0, 1 on the rim.
    ASSERT_EQ(recorder.m_circleMesh.size(), 26u * 4);
    const std::vector<float>& m = recorder.m_circleMesh;
    EXPECT_EQ(std::vector<float>(m.begin(), m.begin() + 4), (std::vector<float>{0, 0, 1, 0})) << "the centre";
    EXPECT_EQ(std::vector<float>(m.begin() + 4, m.begin() + 8), (std::vector<float>{0, 0.5f, 0, 1}))
        << "the rim starts at the top";
    EXPECT_EQ(std::vector<float>(m.end() - 4, m.end()), (std::vector<float>{0, 0.5f, 0, 1})) << "and closes there";
    // Rim point k is vertex k + 1, hence index 6. The angle is 360 - 75 = 285 degrees from the
    // top, so x is about -0.483.
    EXPECT_NEAR(m[6 * 4], 0.5f * float(std::sin(2 * M_PI - 5 * 2 * M_PI / 24)), 2e-3f) << "rim k = 5";
    EXPECT_LT(m[2 * 4], 0.0f) << "from the top to the left first: counter-clockwise as seen with y up";
    for (size_t v = 1; v < 26; ++v)
        EXPECT_NEAR(std::hypot(m[v * 4], m[v * 4 + 1]), 0.5f, 1e-6f) << "vertex " << v;

    shapes.SetColour(0, 1, 0);
    shapes.DrawCircleAt(30, 12, 8);
    shapes.DrawCircleColours(1, 2, 3, kRed, kBlue);
    ASSERT_EQ(recorder.Kinds(), (std::vector<std::string>{"circle", "circle"}));
    // Position, diameter 2 * 8 = 16, then the inner and outer colours, which are both the current
    // colour here.
    EXPECT_EQ(recorder.m_draws[0].floats,
              (std::vector<float>{30, -12, -4, 16, 0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(recorder.m_draws[1].floats, (std::vector<float>{1, -2, -4, 6, 1, 0, 0, 1, 0, 0, 1, 1}));
}

TEST_F(ShapeDrawingTest, ShapesAndBlendChangesFlushTheSpriteBatchFirst)
{
    DrawSprite();
    shapes.DrawRectangleAt(0, 0, 2, 2);
    DrawSprite();
    // The second sprite is still pending, and without this flush it would not be recorded.
    sprites.Flush();
    EXPECT_EQ(recorder.Kinds(), (std::vector<std::string>{"sprites", "quads", "sprites"}))
        << "sprite, rectangle, sprite of one atlas: three draws in that order";

    recorder.m_draws.clear();
    DrawSprite();
    shapes.SetBlendAdditive();
    DrawSprite();
    shapes.DrawCircleAt(0, 0, 1);
    // The circle has already flushed the second sprite, so these two changes find an empty batch
    // and add no draw.
    shapes.SetBlendSubtractive();
    shapes.SetBlendNormal();
    sprites.Flush();
    ASSERT_EQ(recorder.Kinds(), (std::vector<std::string>{"sprites", "sprites", "circle"}))
        << "a blend change between two sprites of one atlas splits the batch";
    EXPECT_EQ(recorder.m_draws[0].passType, "QV_BlendNormal");
    EXPECT_EQ(recorder.m_draws[1].passType, "QV_BlendAdditive");
    EXPECT_EQ(recorder.m_draws[2].passType, "QV_BlendAdditive");
    EXPECT_EQ(recorder.m_passType, "QV_BlendNormal");
}

TEST_F(ShapeDrawingTest, FullPoolHalvesSkipTheRestOfTheFrameWithOneMessage)
{
    // Two more than the 64 quads of a pool half, and below two more than the 32 triangles, so that
    // a message repeated per skipped shape would be counted.
    for (int i = 0; i < 66; ++i)
        shapes.DrawRectangleAt(0, 0, 1, 1);
    for (int i = 0; i < 34; ++i)
        shapes.DrawTriangleColours(0, 0, 1, 0, 0, 1, kRed, kRed, kRed);
    size_t quads = 0, triangles = 0;
    for (const DrawRecorder::Draw& draw : recorder.m_draws)
        (draw.kind == "quads" ? quads : triangles) += 1;
    EXPECT_EQ(quads, 64u);
    EXPECT_EQ(triangles, 32u);
    EXPECT_EQ(recorder.m_draws[63].segment, 63) << "nothing past the pool half";
    int reports = 0;
    for (const std::string& line : messages.lines)
        reports += line.find("Shapes: more than") != std::string::npos;
    EXPECT_EQ(reports, 2) << "one message per pool and frame\n" << messages.All();

    // Starts a new frame: both counters begin again, now offset by one half, 64 quads and 32
    // triangles. A second reset returns to segment 0.
    shapes.ResetFrame();
    recorder.m_draws.clear();
    shapes.DrawRectangleAt(0, 0, 1, 1);
    shapes.DrawTriangleColours(0, 0, 1, 0, 0, 1, kRed, kRed, kRed);
    ASSERT_EQ(recorder.m_draws.size(), 2u);
    EXPECT_EQ(recorder.m_draws[0].segment, 64) << "the other half of the quad pool";
    EXPECT_EQ(recorder.m_draws[1].segment, 32) << "the other half of the triangle pool";
    shapes.ResetFrame();
    shapes.DrawRectangleAt(0, 0, 1, 1);
    EXPECT_EQ(recorder.m_draws.back().segment, 0) << "and back";
}

TEST_F(ShapeDrawingTest, ARefusedScratchRequestSkipsTheShape)
{
    // A vertex takes 7 * 4 = 28 bytes, so four need 112 and three need 84, both over 64. The
    // skipped shapes must leave no partial draw in the recorder.
    FrameScratch small(64);
    ShapeDrawingManager tight(sprites, recorder, small);
    tight.DrawRectangleAt(0, 0, 1, 1); // 112 bytes do not fit
    tight.DrawTriangleColours(0, 0, 1, 0, 0, 1, kRed, kRed, kRed); // 84 bytes neither
    EXPECT_TRUE(recorder.m_draws.empty());
}

} // namespace
