/*
 * Checks the jittered overlay by calling it from an object's draw event, one call for each draw
 * pass. The routine keeps its frame counter in a variable of the instance, but its offset in one
 * object shared by the whole process, so the fixture resets that offset around each test. Scripted
 * random numbers make the jumps predictable, and the expected sizes are worked out from the view's
 * size as read after set-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/objects/PCameraOrthographic.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLJitteredOverlay.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/gml/builtins/drawing/DrawRoutineWorld.h"

namespace {

using namespace gml::res;
using drawroutines::Lines;

enum : int32_t { kSlotOverlayFrame = 389, kSlotOverlayXscale = 531 };

// A screen object whose draw is the overlay, over a 64 x 64 overlay sprite of two frames, in a small room.
class JitteredOverlayTest : public drawroutines::DrawRoutineWorld {
protected:
    void SetUp() override
    {
        DrawRoutineWorld::SetUp();
        // The offset outlives the world, so a jump made in one test would otherwise show up in the
        // next.
        gml::JitteredOverlayOffset() = gml::GMLOverlayOffset();
        kit::FixtureWorld world;
        world.AddSprite({spr_1485, "spr_overlay", 64, 64, 2}).Object(obj_effect_17, -1, 0).Room(rm_1, 320, 180);
        Build(world);
        WorldPiecesAsPlaceholders();
        Frame();
        m_screen = Create(obj_effect_17);
        ASSERT_NE(m_screen, nullptr);
        On(obj_effect_17, gml::eGMLEvent_Draw, 0,
           [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) { gml::draw_jittered_tiled_overlay(self); });
        m_width = gml::view_wview.Index(0).ToReal();
        m_height = gml::view_hview.Index(0).ToReal();
        // Drops the lines of the set-up, so that the first Call returns its own pass alone.
        Draws().Take();
    }

    void TearDown() override
    {
        DrawRoutineWorld::TearDown();
        gml::JitteredOverlayOffset() = gml::GMLOverlayOffset();
    }

    // One draw pass, that is one call, with these random numbers to draw.
    Lines Call(std::vector<int32_t> numbers = {})
    {
        ScriptRandom(std::move(numbers));
        DrawPass();
        return Draws().Take();
    }

    gml::InstanceRecord* m_screen = nullptr;
    double m_width = 0.0;
    double m_height = 0.0;
};

TEST_F(JitteredOverlayTest, TheOffsetJumpsOnceEveryFourCallsXBeforeY)
{
    // The counter goes 0.25, 0.5, 0.75: its whole part stays 0, so the offset does not move.
    for (int call = 1; call <= 3; ++call) {
        Call();
        EXPECT_EQ(gml::JitteredOverlayOffset().x, 0.0) << "call " << call;
        EXPECT_EQ(gml::JitteredOverlayOffset().y, 0.0) << "call " << call;
        EXPECT_EQ(Var(m_screen, kSlotOverlayFrame).ToReal(), 0.25 * call);
    }
    // The fourth call brings the counter to 1.0. The numbers count as parts of 32768, so 16384 is
    // a half and 8192 a quarter; being unequal, they would expose a swap of x and y.
    Call({16384, 8192});
    EXPECT_EQ(gml::JitteredOverlayOffset().x, m_width / 2) << "the first number is the x";
    EXPECT_EQ(gml::JitteredOverlayOffset().y, m_height / 4);
    for (int call = 5; call <= 7; ++call)
        Call();
    EXPECT_EQ(gml::JitteredOverlayOffset().x, m_width / 2) << "kept until the frame's whole part changes again";
}

TEST_F(JitteredOverlayTest, DrawsTheFaintTilesUnderAProjectionOfTheViewsSize)
{
    // One call from here reaches 1.0, which selects frame 1 and makes the offset jump to (0, 0) in
    // the same pass.
    Var(m_screen, kSlotOverlayFrame) = 0.75;
    const Lines drawn = Call({0, 0});
    EXPECT_EQ(Var(m_screen, kSlotOverlayXscale).ToReal(), m_width / 400.0);
    // The camera holds half the view's height, and its width follows from the aspect.
    EXPECT_EQ(World().Camera().m_height, float(m_height / 2));
    EXPECT_EQ(World().Camera().m_aspect, float(m_width) / float(m_height));

    const auto batch = std::find_if(drawn.begin(), drawn.end(), [](const std::string& line) {
        return line.rfind("sprites Atlas_Kit", 0) == 0;
    });
    ASSERT_NE(batch, drawn.end()) << testing::PrintToString(drawn);
    ASSERT_NE(batch + 1, drawn.end());
    // Frame 1 (overlay_frame 1.0), from the offset (0, 0), the sprite's width times overlay_xscale, white, 0.055.
    const std::string right = kit::FormatNumber(float(64.0 * (m_width / 400.0)));
    // Only the width is scaled, the height stays 64; u from 0.5 to 1 is the second of the two
    // frames.
    EXPECT_EQ(batch[1], "  item 0 0 to " + right + " -64 z -4 uv 0.5 1 to 1 0 rgba 1 1 1 0.0549999997");
    const auto tiles = std::count_if(drawn.begin(), drawn.end(), [](const std::string& line) {
        return line.find("rgba 1 1 1 0.0549999997") != std::string::npos;
    });
    EXPECT_GT(tiles, 1) << "the tiles cover the room";
    // The search starts at the overlay's batch, so a view set before the overlay does not count.
    const auto view = std::find_if(batch, drawn.end(), [](const std::string& line) {
        return line.rfind("view at", 0) == 0;
    });
    EXPECT_NE(view, drawn.end()) << "after the instance's draw the room's view is set again";
}

} // namespace
