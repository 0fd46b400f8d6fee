// Needs a display or SDL_VIDEODRIVER=offscreen (which CTest sets).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gl/PRenderThread.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/WorldDrawing.h"
#include "tests/host/world/gl/OffscreenDrawingSupport.h"
#include "tests/host/world/gl/OffscreenSpriteTest.h"
#include "tests/support/Watchdog.h"
#include "tools/atlas/AtlasClusterWriter.h"

using namespace offscreendrawing;

namespace {

// The world's drawing as the loading sequence makes it, over the built sprite and surface effects and one atlas
// (sprite 0 spr_door, 6 x 6, origin (3, 3)), drawing into the 64 x 64 target with the render thread running.
class WorldDrawingOffscreen : public OffscreenSpriteTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_open);
        DataFileTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            openSpriteArchive({{"spr_door", 1, 6, 6, 3, 3}}, {"Sprite", "Surface"}, HOST_EFFECTS_DIR));

        ASSERT_NO_FATAL_FAILURE(openTarget(s_storage));
        m_drawing = std::make_unique<WorldDrawing>(*m_renderer, *m_clusters, nullptr, m_scratch, m_stack.get());
        m_drawing->CreateSurfaceManager();
        ASSERT_NE(m_drawing->BuildSpriteManager(m_data), nullptr);
        m_drawing->LoadAtlases();
    }

    void TearDown() override
    {
        closeTarget([this] { m_drawing.reset(); });
        DataFileTest::TearDown();
    }

    // One frame through the hooks the built-ins reach the managers by: the door at (3, 3) into a 16 x 16 surface,
    // the surface at (32, 32) and the door at (12, 12) onto the target cleared to dark grey; then everything
    // recorded is submitted and run, and the target read back.
    void drawFrame(pngimage::Image& image)
    {
        gml::GMLSurfaceHooks& surfaces = gml::SurfaceHooks();
        gml::GMLSpriteDrawHooks& sprites = gml::SpriteDrawHooks();
        ASSERT_NE(surfaces.createSurface, nullptr);
        ASSERT_NE(sprites.drawSprite, nullptr);
        ASSERT_NO_FATAL_FAILURE(beginTarget(0.125f));
        const int32_t id = surfaces.createSurface(16, 16);
        ASSERT_GE(id, 0);
        gml::GMLSpriteDraw door;
        door.spriteIndex = 0;
        door.x = door.y = 3;
        surfaces.setTarget(id);
        sprites.drawSprite(door);
        surfaces.resetTarget();
        surfaces.drawSurface(id, 32, 32);
        door.x = door.y = 12;
        sprites.drawSprite(door);
        m_drawing->GetSpriteManager()->Flush();
        m_stack->PopRenderTarget();
        surfaces.queueRemoveSurface(id);
        image = finish(m_texture);
    }

    std::unique_ptr<WorldDrawing> m_drawing;
};

// Each manager built again once its drawers have drawn and their draws have run, the render thread running as in
// the game: the old one goes (its drawers waiting for the render thread) and the frame draws as before through
// the new one, the surfaces flushing the new sprite batch. Let go under the render-context lock, the old drawers'
// wait for the render thread, which takes that lock to run, ended the program.
TEST_F(WorldDrawingOffscreen, EachManagerBuiltAgainAfterAFrameDrawsTheFrameAsBefore)
{
    ASSERT_TRUE(Quelm::PRendering::PRenderThread::getInstance().isRunning());
    pngimage::Image before;
    ASSERT_NO_FATAL_FAILURE(drawFrame(before));
    EXPECT_TRUE(messages.Errors().empty()) << messages.All();
    const uint32_t colour = AtlasTool::AtlasClusterWriter::FrameColour(0, 0);
    const std::vector<int> door{int(colour >> 24), int(colour >> 16 & 255), int(colour >> 8 & 255),
                                int(colour & 255)};
    const std::vector<int> grey{32, 32, 32, 255};
    EXPECT_EQ(pixel(before, 12, 12), door) << "the door on the target";
    EXPECT_EQ(pixel(before, 35, 35), door) << "the door in the surface";
    EXPECT_EQ(pixel(before, 3, 3), grey) << "the surface's door is not on the target";
    EXPECT_EQ(pixel(before, 44, 44), grey) << "the surface's clear part";

    const struct {
        const char* name;
        void (*buildAgain)(WorldDrawing& drawing, const GMKDataManager& data);
    } rows[] = {
        {"building the sprite manager again",
         [](WorldDrawing& drawing, const GMKDataManager& data) {
             ASSERT_NE(drawing.BuildSpriteManager(data), nullptr);
             drawing.LoadAtlases();
         }},
        {"building the surface manager again",
         [](WorldDrawing& drawing, const GMKDataManager&) { drawing.CreateSurfaceManager(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        {
            const kit::Watchdog bound(std::string(row.name) + " did not return");
            ASSERT_NO_FATAL_FAILURE(row.buildAgain(*m_drawing, m_data));
        }
        pngimage::Image after;
        ASSERT_NO_FATAL_FAILURE(drawFrame(after));
        EXPECT_TRUE(messages.Errors().empty()) << messages.All();
        int differing = 0;
        for (uint32_t y = 0; y < kTargetSide; ++y)
            for (uint32_t x = 0; x < kTargetSide; ++x)
                differing += pixel(after, x, y) != pixel(before, x, y);
        EXPECT_EQ(differing, 0) << "pixels that differ from the frame before";
    }
}

} // namespace
