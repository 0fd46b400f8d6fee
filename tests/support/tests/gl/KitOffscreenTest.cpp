/*
 * Draws a made-up 16 x 16 sprite on an offscreen GL target and checks single pixels of the result
 * against the colours the atlas writer defines. For each test, SetUp writes the fixture's archive
 * to disk, opens it, loads the sprite table and builds the sprite manager over the open target. A
 * test then clears a target, draws, pops the target and reads the picture back through finish. One
 * test calls the sprite manager directly; the other goes through the GML built-ins, which reach
 * the managers by installed hooks that have to be removed again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderThread.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PUtilitySprite.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "host/shell/files/AssetArchive.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/EngineStackRenderer.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/graphics/RenderTargetStack.h"
#include "host/world/drawing/EngineSpriteBatchRenderer.h"
#include "host/world/drawing/ShapeDrawingManager.h"
#include "host/world/drawing/ShapeRenderer.h"
#include "host/world/drawing/SpriteManager.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/world/gl/OffscreenDrawingSupport.h"
#include "tests/host/world/gl/OffscreenSpriteTest.h"
#include "tests/support/FixtureWorld.h"
#include "tools/atlas/AtlasClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Vector3;
using namespace offscreendrawing;

namespace {

// The kit's fixture world (its tables, its atlas cluster) read by the real sprite manager over the engine's sprite
// renderer on the offscreen context: what the headless world logs as a sprite batch, here as pixels.
class KitOffscreen : public OffscreenSpriteTest {
protected:
    // Each step feeds the next: sprites and entries are added before Write, the archive exists
    // before it is opened, and the table is loaded before the sprite manager is made.
    void SetUp() override
    {
        ASSERT_TRUE(s_open);
        DataFileTest::SetUp();
        kit::FixtureWorld fixture;
        fixture.AddSprite({gml::res::spr_4, "spr_kit_wall", 16, 16});
        // The fixture's archive also gets the host's sprite effect, under the same relative name
        // it has in the effects folder.
        const std::string effect = "GL/Shaders/Sprite.cgfx.quelm";
        fixture.Entry(effect, fileText(std::string(HOST_EFFECTS_DIR) + "/" + effect));
        std::string error;
        ASSERT_TRUE(fixture.Write(folder, error)) << error;
        archive.Open(Path(kit::FixtureWorld::kArchiveName).c_str());
        m_data.LoadSprites("tarvock_sprites.bin");
        // An ASSERT inside a helper returns only from that helper; the wrapper makes its failure
        // end SetUp too, so that no sprite manager is built without a target.
        ASSERT_NO_FATAL_FAILURE(openTarget(s_storage));
        makeSpriteManager();
    }

    // Undone in the reverse order of SetUp: the target first, then the base fixture.
    void TearDown() override
    {
        closeTarget();
        DataFileTest::TearDown();
    }
};

// Splits a colour with red in its top byte and alpha in its lowest into the four values that pixel
// gives: 0x6040a0ff becomes {96, 64, 160, 255}.
std::vector<int> OffscreenRgba(uint32_t colour)
{
    return {int(colour >> 24), int(colour >> 16 & 255), int(colour >> 8 & 255), int(colour & 255)};
}

TEST_F(KitOffscreen, TheFixturesRectangleSpriteDrawsItsFrameColourWhereItIsPlaced)
{
    ASSERT_NO_FATAL_FAILURE(beginTarget(0.0f));
    gml::GMLSpriteDraw draw;
    draw.spriteIndex = gml::res::spr_4;
    draw.x = 8;
    draw.y = 24;
    draw.xscale = 2;
    draw.yscale = 2;
    m_sprites->DrawSprite(draw); // 32 x 32 from (8, 24)
    // Flushed while the target is still on the stack, so that the sprite lands in the texture read
    // back below.
    m_sprites->Flush();
    m_stack->PopRenderTarget();
    const pngimage::Image image = finish(m_texture);
    EXPECT_TRUE(messages.Errors().empty()) << messages.All();

    // At scale 2 the sprite covers x 8 to 39 and y 24 to 55, so (24, 40) is its middle and (8, 24)
    // its corner, which the border colours. The zeros are the sprite's place in the atlas and its
    // frame.
    EXPECT_EQ(pixel(image, 24, 40), OffscreenRgba(AtlasTool::AtlasClusterWriter::FrameColour(0, 0))) << "inside the frame";
    EXPECT_EQ(pixel(image, 8, 24), OffscreenRgba(AtlasTool::AtlasClusterWriter::BorderColour(0, 0))) << "its border";
    EXPECT_EQ(pixel(image, 4, 4), (std::vector<int>{0, 0, 0, 255})) << "the clear colour outside";
    // Two pixels beyond the last covered one, (39, 55), on both axes: a sprite drawn too large or
    // shifted down and right would show here.
    EXPECT_EQ(pixel(image, 41, 57), (std::vector<int>{0, 0, 0, 255})) << "past its bottom-right corner";
}

// A shape renderer that only switches the renderer's technique: what the blend built-in needs of it here.
class TechniqueOnly : public ShapeRenderer {
public:
    explicit TechniqueOnly(PRenderer& renderer) : m_renderer(renderer) {}
    void SetPassType(const char* passType) override
    {
        // A name that find doesn't know leaves the current pass type in place.
        if (PSceneRenderPassType* type = PSceneRenderPassType::find(passType))
            m_renderer.m_sceneRenderPassType = type;
    }
    void DrawShape(Pool, int32_t, const void*, uint32_t) override {}
    void SetCircleMesh(const float*, uint32_t) override {}
    void DrawCircle(const float*, const float*, const float*) override {}

private:
    // Borrowed: the renderer has to outlive this object.
    PRenderer& m_renderer;
};

// The sprite built-ins through the sprite manager's hooks: a sprite at its place in the normal blend, and one
// added over grey after draw_set_blend_mode(1).
TEST_F(KitOffscreen, TheSpriteBuiltInsDrawInPlaceAndAddOverGrey)
{
    // Declared before shapes, which is built on it, and so destroyed after it.
    TechniqueOnly technique(*m_renderer);
    ShapeDrawingManager shapes(*m_sprites, technique, m_scratch);
    SpriteManager::InstallHooks(m_sprites.get());
    ShapeDrawingManager::InstallHooks(&shapes);
    gml::GMLSpriteRef sprite(gml::res::spr_4);

    // Half grey leaves room to add: 0.5 of 255 is 127.5, hence the 128 give or take 1 expected
    // below.
    ASSERT_NO_FATAL_FAILURE(beginTarget(0.5f));
    gml::draw_set_blend_mode(0);
    gml::draw_sprite(&sprite, 0, 4.0, 8.0); // 16 x 16 from (4, 8)
    gml::draw_set_blend_mode(1);
    gml::draw_sprite(&sprite, 0, 40.0, 40.0);
    gml::draw_set_blend_mode(0);
    m_stack->PopRenderTarget();
    const pngimage::Image image = finish(m_texture);
    // Removed before the checks, since the ASSERT below can leave the test early and shapes is a
    // local that dies with it.
    SpriteManager::InstallHooks(nullptr);
    ShapeDrawingManager::InstallHooks(nullptr);
    EXPECT_TRUE(messages.Errors().empty()) << messages.All();

    const std::vector<int> frame = OffscreenRgba(AtlasTool::AtlasClusterWriter::FrameColour(0, 0));
    EXPECT_EQ(pixel(image, 10, 14), frame) << "inside the plain sprite";
    // The plain sprite covers x 4 to 19, so x 21 is already background.
    EXPECT_EQ(pixel(image, 21, 14)[0], pixel(image, 2, 2)[0]) << "grey right of it";
    const std::vector<int> grey = pixel(image, 2, 2);
    ASSERT_NEAR(grey[0], 128, 1);
    // Six pixels in from the added sprite's corner on both axes, the same spot of the frame as
    // (10, 14) in the plain one, so both show the frame colour and not the border.
    const std::vector<int> added = pixel(image, 46, 46);
    // The sum stops at 255, as in the target: over grey 128 a channel of 60 gives 188 and one of
    // 200 gives 255. Alpha is left out, and the tolerance of 1 allows for rounding.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(added[size_t(c)], std::min(255, grey[size_t(c)] + frame[size_t(c)]), 1) << "channel " << c;
}

} // namespace
