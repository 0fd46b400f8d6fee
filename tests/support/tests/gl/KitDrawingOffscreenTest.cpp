#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/builtins/drawing/GMLTextMeasureHooks.h"
#include "gml/builtins/drawing/GMLViewHooks.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/WorldDrawing.h"
#include "tests/host/world/gl/OffscreenDrawingSupport.h"
#include "tests/host/world/gl/OffscreenSpriteTest.h"
#include "tests/support/tests/DrawingScenario.h"
#include "tools/atlas/AtlasClusterWriter.h"

using namespace offscreendrawing;

namespace {

class KitDrawingOffscreen;
KitDrawingOffscreen* s_test = nullptr;

// The kit's drawing scenario through the program's own drawing (WorldDrawing: sprites, surfaces, shapes and fonts
// over the host effects) into the 64 x 64 target, for the pixels the headless world only logs.
class KitDrawingOffscreen : public OffscreenSpriteTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_open);
        DataFileTest::SetUp();
        s_test = this;
        kit::FixtureWorld fixture = kitscenario::World();
        for (const char* effect : {"Sprite", "Surface", "Quad", "Circle", "Font", "IconFont"}) {
            const std::string name = std::string("GL/Shaders/") + effect + ".cgfx.quelm";
            fixture.Entry(name, fileText(std::string(HOST_EFFECTS_DIR) + "/" + name));
        }
        std::string error;
        ASSERT_TRUE(fixture.Write(folder, error)) << error;
        archive.Open(Path(kit::FixtureWorld::kArchiveName).c_str());
        m_data.LoadSprites("tarvock_sprites.bin");
        m_data.LoadFonts("tarvock_fonts.bin");
        ASSERT_NO_FATAL_FAILURE(openTarget(s_storage));

        // In the loading sequence's order.
        m_drawing = std::make_unique<WorldDrawing>(*m_renderer, *m_clusters, nullptr, m_scratch, m_stack.get());
        m_drawing->CreateSurfaceManager();
        ASSERT_NE(m_drawing->BuildSpriteManager(m_data), nullptr);
        m_drawing->LoadAtlases();
        m_drawing->BuildShapeDrawingManager();
        m_drawing->BuildFontManager(m_data);
        m_drawing->InitializeFonts(false, {});
        // GML clears go to the stack's top target, as the application routes them.
        gml::DrawPrimitiveHooks().setClearColour = [](float red, float green, float blue, float alpha) {
            s_test->m_stack->SetClearColour(red, green, blue, alpha);
        };
        gml::DrawPrimitiveHooks().clearRenderTarget = [] { s_test->m_stack->ClearRenderTarget(); };
        gml::ViewHooks().flushSprites = [] { s_test->m_drawing->GetSpriteManager()->Flush(); };
    }

    void TearDown() override
    {
        closeTarget([this] { m_drawing.reset(); });
        gml::DrawPrimitiveHooks() = gml::GMLDrawPrimitiveHooks();
        gml::ViewHooks() = gml::GMLViewHooks();
        gml::SpriteDrawHooks() = gml::GMLSpriteDrawHooks();
        gml::SurfaceHooks() = gml::GMLSurfaceHooks();
        gml::TextMeasureHooks() = gml::GMLTextMeasureHooks();
        s_test = nullptr;
        DataFileTest::TearDown();
    }

    std::unique_ptr<WorldDrawing> m_drawing;
};

int CountPixels(const pngimage::Image& image, int left, int top, int right, int bottom, const std::vector<int>& rgba)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += pixel(image, uint32_t(x), uint32_t(y)) == rgba;
    return count;
}

std::vector<int> Rgba(uint32_t colour)
{
    return {int(colour >> 24), int(colour >> 16 & 255), int(colour >> 8 & 255), int(colour & 255)};
}

TEST_F(KitDrawingOffscreen, TheScenariosTextAndSurfaceAreDrawnWhereTheLogPlacesThem)
{
    ASSERT_NO_FATAL_FAILURE(beginTarget(0.125f));
    const kitscenario::Measures measures = kitscenario::Draw();
    m_drawing->GetSpriteManager()->Flush();
    m_stack->PopRenderTarget();
    const pngimage::Image image = finish(m_texture);
    pngimage::write(std::string(ACTUAL_DIR) + "/kit_drawing_scenario.png", image);
    EXPECT_TRUE(messages.Errors().empty()) << messages.All();

    const std::vector<int> white{255, 255, 255, 255};
    const std::vector<int> grey = pixel(image, 63, 63);
    EXPECT_EQ(measures.width[0], 30.0);
    // "KIT 1" from (2, 2), left and top aligned: white glyphs within its 30 x 9 box, none left of it.
    EXPECT_GT(CountPixels(image, 2, 2, 32, 11, white), 20);
    EXPECT_EQ(CountPixels(image, 0, 0, 2, 64, white), 0);
    // "AB" right-aligned on x 62 and centred on y 32: within 24 x 18 left of the point, nothing right or below.
    EXPECT_GT(CountPixels(image, 38, 23, 62, 41, white), 20);
    EXPECT_EQ(CountPixels(image, 62, 0, 64, 64, white), 0);
    EXPECT_EQ(CountPixels(image, 34, 42, 64, 64, white), 0);
    // The 24 x 24 surface at (8, 36), the sprite baked at (4, 4) inside it; the rest of it clear, so the
    // target's grey shows through.
    EXPECT_EQ(pixel(image, 20, 48), Rgba(AtlasTool::AtlasClusterWriter::FrameColour(0, 0))) << "inside the sprite";
    EXPECT_EQ(pixel(image, 12, 40), Rgba(AtlasTool::AtlasClusterWriter::BorderColour(0, 0))) << "its border";
    EXPECT_EQ(pixel(image, 9, 37), grey) << "the surface's clear part";
    EXPECT_EQ(pixel(image, 30, 58), grey);
    EXPECT_EQ(grey[0], 32);
}

} // namespace
