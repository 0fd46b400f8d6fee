/*
 * Draws one instance with the shared shadowed self-draw on a real render target and checks the
 * resulting pixels. Set-up writes a small archive holding a sprite and its effect, opens it,
 * builds the sprite manager on the target and fills the global runtime hooks that the instance
 * relies on. The test then draws over white, reads the texture back, and compares it with a golden
 * image and with single pixels on both sides of the shadow's edges. Tear-down has to clear the
 * hooks again because they outlive the fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLShadowedDrawing.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/EngineStackRenderer.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/graphics/RenderTargetStack.h"
#include "host/world/drawing/EngineSpriteBatchRenderer.h"
#include "host/world/drawing/SpriteManager.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/world/gl/OffscreenDrawingSupport.h"
#include "tests/host/world/gl/OffscreenSpriteTest.h"
#include "tests/support/FixtureWorld.h"
#include "tools/atlas/AtlasClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using namespace offscreendrawing;

namespace {

// Hands out one reference object per sprite index, created on first request. The local is a
// reference into the map, so assigning to it fills the slot, and the extra AddRef is the table's
// own hold on the object.
gml::GMLSpriteRef* SharedSprite(int32_t index)
{
    static auto* table = new std::map<int32_t, gml::GMLSpriteRef*>(); // kept for the process, like the game's
    gml::GMLSpriteRef*& ref = (*table)[index];
    if (!ref) {
        ref = new gml::GMLSpriteRef(index);
        ref->AddRef();
    }
    return ref;
}

// One instance of a fixture sprite drawn by the shared self-draw through the real sprite manager into a 64 x 64
// target whose top-left corner is room (0, 0).
class ShadowedDrawingOffscreen : public OffscreenSpriteTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_open);
        DataFileTest::SetUp();
        kit::FixtureWorld fixture;
        fixture.AddSprite({gml::res::spr_4, "spr_shadowed", 16, 16});
        const std::string effect = "GL/Shaders/Sprite.cgfx.quelm";
        // The effect is stored under the same relative name it has below the effects folder. The
        // archive must be written before it is opened.
        fixture.Entry(effect, fileText(std::string(HOST_EFFECTS_DIR) + "/" + effect));
        std::string error;
        ASSERT_TRUE(fixture.Write(folder, error)) << error;
        archive.Open(Path(kit::FixtureWorld::kArchiveName).c_str());
        m_data.LoadSprites("tarvock_sprites.bin");

        // A fatal assertion inside a helper only leaves that helper; this wrapper makes set-up
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(openTarget(s_storage));
        makeSpriteManager();
        SpriteManager::InstallHooks(m_sprites.get());

        // The runtime's part: one instance body of a default object record, its sprite the fixture's.
        gml::CreatePools();
        gml::GMLHostHooks& hooks = gml::HostHooks();
        // Every object index answers with the same default record, so the instance needs no object
        // data from the archive.
        hooks.getObjectRecord = [](int32_t) -> const gml::ObjectRecord* {
            static gml::ObjectRecord s_default;
            return &s_default;
        };
        hooks.getSpriteRef = &SharedSprite;
        hooks.touchSprite = [](int32_t) {};
        m_instance = gml::GMLObjectInstance::CreateUninitialised();
        ASSERT_NE(m_instance, nullptr);
        m_instance->Initialise(gml::res::obj_effect_17, 100001);
        gml::GMLVarHandle sprite(gml::eGMLVarType_Sprite);
        sprite.SetSprite(gml::HostGetSpriteRef(gml::res::spr_4));
        *m_instance->GetVariable(gml::kSlot_sprite_index) = sprite;
        *m_instance->GetVariable(gml::kSlot_x) = 20.0;
        *m_instance->GetVariable(gml::kSlot_y) = 20.0;
    }

    // The instance goes first, while the hooks and the sprite manager are still in place. The
    // hooks are then reset before the target closes, so nothing global keeps pointing into this
    // fixture.
    void TearDown() override
    {
        gml::GMLObjectInstance::Dispose(m_instance);
        SpriteManager::InstallHooks(nullptr);
        gml::HostHooks() = gml::GMLHostHooks();
        closeTarget();
        DataFileTest::TearDown();
    }

    // The target cleared to opaque white, the draw made, the pixels read back.
    template <typename Draw> pngimage::Image DrawOverWhite(Draw draw)
    {
        beginTarget(1.0f);
        draw();
        // Sprites are batched, so they must be flushed while the target is still on the stack,
        // before it is popped and read.
        m_sprites->Flush();
        m_stack->PopRenderTarget();
        return finish(m_texture);
    }

    gml::GMLObjectInstance* m_instance = nullptr;
};

// Alpha is dropped so that the checks compare colour alone.
std::vector<int> Rgb(const std::vector<int>& rgba) { return {rgba[0], rgba[1], rgba[2]}; }

// Red sits in the top byte and alpha in the lowest, which is ignored: 0x11223344 gives 17, 34, 51.
std::vector<int> Rgb(uint32_t colour) { return {int(colour >> 24), int(colour >> 16 & 255), int(colour >> 8 & 255)}; }

// The 16 x 16 sprite covers (20, 20) to (36, 36); its shadow, (22, 23) to (38, 39), shows as a strip right of it
// and below it, white darkened to half.
TEST_F(ShadowedDrawingOffscreen, TheSharedSelfDrawShowsItsShadowTwoRightAndThreeDownAtHalfAlpha)
{
    const pngimage::Image image = DrawOverWhite([this] { gml::DrawSelfShadowed(m_instance); });
    EXPECT_TRUE(messages.Errors().empty()) << messages.All();
    expectGolden("shared_self_draw_shadow", image, 2);

    const std::vector<int> white = {255, 255, 255};
    // The shadow fills columns 22 to 37 and rows 23 to 38, the sprite columns and rows 20 to 35.
    // These four points lie on the shadow's outermost pixels, clear of the sprite.
    for (const auto& [x, y] : std::vector<std::pair<uint32_t, uint32_t>>{{37, 23}, {37, 38}, {22, 37}, {30, 38}}) {
        const std::vector<int> shade = Rgb(pixel(image, x, y));
        // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
        for (int c : shade)
            EXPECT_NEAR(c, 128, 1) << "half-dark shadow at (" << x << ", " << y << ")";
    }
    // These four points lie one pixel outside the shadow, one for each edge. Together with the
    // shaded points they catch a shift of a single pixel in any direction.
    EXPECT_EQ(Rgb(pixel(image, 38, 30)), white) << "the shadow ends two pixels right of the sprite";
    EXPECT_EQ(Rgb(pixel(image, 30, 39)), white) << "and three below it";
    EXPECT_EQ(Rgb(pixel(image, 21, 37)), white) << "and starts two right of its left edge";
    EXPECT_EQ(Rgb(pixel(image, 37, 22)), white) << "and three below its top";
    // Pixel (28, 28) lies inside both rectangles, so it shows the plain frame colour only if the
    // sprite is drawn after its shadow.
    EXPECT_EQ(Rgb(pixel(image, 28, 28)), Rgb(AtlasTool::AtlasClusterWriter::FrameColour(0, 0)))
        << "the sprite over its own shadow";
}

} // namespace
