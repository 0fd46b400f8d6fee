// Needs a display or SDL_VIDEODRIVER=offscreen (which CTest sets).

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderThread.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"
#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLViewHooks.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "gml/runtime/values/GMLVarHandle.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/EngineStackRenderer.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/graphics/RenderTargetStack.h"
#include "host/world/drawing/EngineSpriteBatchRenderer.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/drawing/SurfaceManager.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/world/gl/OffscreenDrawingSupport.h"
#include "tests/host/world/gl/OffscreenSpriteTest.h"
#include "tools/atlas/AtlasClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using namespace offscreendrawing;
using Pixel = std::vector<int>;

namespace {

class SurfaceBuiltinsOffscreen;
SurfaceBuiltinsOffscreen* s_test = nullptr;

Pixel Rgba(uint32_t colour)
{
    return {int(colour >> 24), int(colour >> 16 & 255), int(colour >> 8 & 255), int(colour & 255)};
}

const Pixel kGrey{32, 32, 32, 255};

// What a test read back, written into the test's build folder to be looked at.
void Keep(const char* name, const pngimage::Image& image)
{
    pngimage::write(std::string(ACTUAL_DIR) + "/" + name + ".png", image);
}

// The window and render thread, a renderer with the host's stack over it, the archive with the sprite and surface
// effects and one atlas (sprite 0 spr_mark, 6 x 6 with origin (3, 3)), the real sprite and surface managers with
// their hooks, and a 64 x 64 target whose camera shows GML (0, 0) at its top-left corner. GML clears go to the
// stack's top target; the projection built-ins see the top entry's camera.
class SurfaceBuiltinsOffscreen : public OffscreenSpriteTest {
public:
    void SetUp() override
    {
        ASSERT_TRUE(s_open);
        DataFileTest::SetUp();
        s_test = this;
        ASSERT_NO_FATAL_FAILURE(
            openSpriteArchive({{"spr_mark", 1, 6, 6, 3, 3}}, {"Sprite", "Surface"}, HOST_EFFECTS_DIR));

        ASSERT_NO_FATAL_FAILURE(openTarget(s_storage));
        makeSpriteManager();
        {
            PRenderContextLock hold;
            m_surfaces = std::make_unique<SurfaceManager>(*m_renderer, *m_stack, *m_clusters);
        }
        m_surfaces->SetSpriteManager(m_sprites.get());
        ASSERT_TRUE(m_surfaces->GetDrawer().IsReady()) << messages.All();
        SpriteManager::InstallHooks(m_sprites.get());
        SurfaceManager::InstallHooks(m_surfaces.get());
        gml::DrawPrimitiveHooks().setClearColour = [](float red, float green, float blue, float alpha) {
            s_test->m_stack->SetClearColour(red, green, blue, alpha);
        };
        gml::DrawPrimitiveHooks().clearRenderTarget = [] { s_test->m_stack->ClearRenderTarget(); };
        gml::HostHooks().getInternalWidth = [] { return int32_t(kTargetSide); };
        gml::HostHooks().getInternalHeight = [] { return int32_t(kTargetSide); };
        gml::ViewHooks().flushSprites = [] { s_test->m_sprites->Flush(); };
        gml::ViewHooks().currentCamera = []() -> PCameraOrthographic* {
            PCamera* camera = s_test->m_stack->Top().camera;
            return camera == &s_test->m_camera ? &s_test->m_camera : nullptr;
        };
    }

    void TearDown() override
    {
        gml::ViewHooks() = gml::GMLViewHooks();
        gml::DrawPrimitiveHooks() = gml::GMLDrawPrimitiveHooks();
        gml::HostHooks().getInternalWidth = nullptr;
        gml::HostHooks().getInternalHeight = nullptr;
        SurfaceManager::InstallHooks(nullptr);
        SpriteManager::InstallHooks(nullptr);
        closeTarget([this] {
            m_surfaces.reset();
            if (m_sprites) {
                m_sprites->QueueRemoveAllDynamicSprites();
                m_sprites->ProcessRemovals();
            }
        });
        s_test = nullptr;
        DataFileTest::TearDown();
    }

    // Opens the 64 x 64 target cleared to opaque dark grey.
    void BeginTarget() { beginTarget(0.125f); }

    // Ends the target, runs everything recorded and reads the texture, rows top first.
    pngimage::Image Finish(PTexture2D& texture)
    {
        m_sprites->Flush();
        if (m_stack->GetTargetCount() > 1)
            m_stack->PopRenderTarget();
        return finish(texture);
    }

    // A 16 x 8 surface cleared to opaque blue with the mark sprite in its top-left corner (border at (0, 0),
    // inside from (1, 1) to (4, 4)).
    gml::GMLResourceRef* MarkedSurface(gml::GMLVarHandle& value)
    {
        gml::surface_create(value, 16, 8);
        gml::GMLResourceRef* surface = value.ToSurface();
        gml::surface_set_target(surface);
        m_renderer->m_sceneRenderPassType = PSceneRenderPassType::find("QV_BlendNormal");
        const gml::GMLColour blue(0, 0, 255);
        gml::draw_clear_alpha(&blue, 1.0);
        gml::draw_sprite(&m_mark, 0, 3.0, 3.0);
        gml::surface_reset_target();
        return surface;
    }

    std::unique_ptr<SurfaceManager> m_surfaces;
    gml::GMLSpriteRef m_mark{0};
    const Pixel m_border = Rgba(AtlasTool::AtlasClusterWriter::BorderColour(0, 0));
    const Pixel m_inside = Rgba(AtlasTool::AtlasClusterWriter::FrameColour(0, 0));
};

TEST_F(SurfaceBuiltinsOffscreen, ASurfaceClearedToAColourReadsBackAsIt)
{
    gml::GMLVarHandle value;
    gml::surface_create(value, 16.9, 8.2);
    gml::GMLResourceRef* surface = value.ToSurface();
    ASSERT_GE(surface->GetIndex(), 0);
    EXPECT_EQ(gml::surface_get_width(surface), 16.0);
    EXPECT_EQ(gml::surface_get_height(surface), 8.0);
    gml::surface_set_target(surface);
    const gml::GMLColour colour(64, 128, 192);
    gml::draw_clear_alpha(&colour, 1.0);
    gml::surface_reset_target();
    const pngimage::Image image = Finish(*m_surfaces->GetSurfaceTexture(surface->GetIndex()));
    ASSERT_EQ(image.width, 16u);
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            ASSERT_EQ(pixel(image, x, y), (Pixel{64, 128, 192, 255})) << x << ", " << y;
    gml::surface_free(surface);
}

// The copy keeps the surface's orientation: its top-left mark is the sprite's top-left, in exact colours.
TEST_F(SurfaceBuiltinsOffscreen, ASpriteMadeFromASurfaceShowsItsTopLeftMarkTopLeft)
{
    gml::GMLVarHandle value;
    gml::GMLResourceRef* surface = MarkedSurface(value);
    gml::GMLSpriteRef* made = gml::sprite_create_from_surface(surface, 5.0, 5.0, 16.0, 8.0, 1, 0);
    made->AddRef();
    ASSERT_GE(made->GetIndex(), SpriteManager::kTableSlots);
    BeginTarget();
    gml::draw_sprite(made, 0, 10.0, 20.0);
    const pngimage::Image image = Finish(m_texture);
    Keep("sprite_from_surface", image);
    EXPECT_TRUE(messages.Errors().empty()) << messages.All();
    EXPECT_EQ(pixel(image, 10, 20), m_border) << "the mark's corner";
    EXPECT_EQ(pixel(image, 12, 22), m_inside);
    EXPECT_EQ(pixel(image, 25, 20), (Pixel{0, 0, 255, 255})) << "top-right: the surface's blue";
    EXPECT_EQ(pixel(image, 10, 27), (Pixel{0, 0, 255, 255})) << "bottom-left: the surface's blue";
    EXPECT_EQ(pixel(image, 26, 20), kGrey) << "past the sprite";
    EXPECT_EQ(pixel(image, 10, 28), kGrey);
    made->Release();
    gml::surface_free(surface);
}

// A sprite larger than the surface takes the overlap at its top-left; the rest is transparent.
TEST_F(SurfaceBuiltinsOffscreen, ASpriteLargerThanItsSurfaceHoldsOnlyTheOverlap)
{
    gml::GMLVarHandle value;
    gml::GMLResourceRef* surface = MarkedSurface(value);
    gml::GMLSpriteRef* made = gml::sprite_create_from_surface(surface, 0.0, 0.0, 40.0, 20.0, 0, 0);
    made->AddRef();
    ASSERT_GE(made->GetIndex(), SpriteManager::kTableSlots);
    BeginTarget();
    gml::draw_sprite(made, 0, 0.0, 0.0);
    const pngimage::Image image = Finish(m_texture);
    Keep("sprite_beyond_surface", image);
    EXPECT_EQ(pixel(image, 0, 0), m_border);
    EXPECT_EQ(pixel(image, 2, 2), m_inside);
    EXPECT_EQ(pixel(image, 15, 7), (Pixel{0, 0, 255, 255})) << "the surface's last pixel";
    for (const auto& [x, y] : {std::pair{16, 0}, {39, 0}, {0, 8}, {15, 19}, {39, 19}})
        EXPECT_EQ(pixel(image, uint32_t(x), uint32_t(y)), kGrey) << x << ", " << y << ": transparent";
    made->Release();
    gml::surface_free(surface);
}

// A drawn frame saved and drawn again through sprite_add into a freshly cleared target reproduces it.
TEST_F(SurfaceBuiltinsOffscreen, AScreenSaveDrawnAgainReproducesTheFrame)
{
    BeginTarget();
    gml::draw_sprite(&m_mark, 0, 3.0, 3.0);
    gml::draw_sprite(&m_mark, 0, 40.0, 50.0);
    m_sprites->Flush();
    gml::screen_save(u"shot");
    const pngimage::Image frame = Finish(m_texture);

    gml::GMLSpriteRef* saved = gml::sprite_add(u"shot");
    saved->AddRef();
    ASSERT_GE(saved->GetIndex(), SpriteManager::kTableSlots);
    m_stack->PushRenderTarget(m_binding.get(), &m_camera, {0, 0, int32_t(kTargetSide), int32_t(kTargetSide)});
    m_stack->SetClearColour(1.0f, 0.0f, 1.0f, 1.0f);
    ASSERT_EQ(m_stack->ClearRenderTarget(), PRESULT_OK);
    gml::draw_sprite(saved, 0, 0.0, 0.0);
    const pngimage::Image again = Finish(m_texture);
    Keep("screen_save_frame", frame);
    Keep("screen_save_again", again);
    EXPECT_EQ(pixel(again, 0, 0), m_border);
    EXPECT_EQ(pixel(again, 40, 50), m_inside);
    ASSERT_EQ(again.rgba.size(), frame.rgba.size());
    for (size_t i = 0; i < frame.rgba.size(); ++i)
        ASSERT_EQ(again.rgba[i], frame.rgba[i]) << "pixel " << i / 4 % kTargetSide << ", " << i / 4 / kTargetSide;
    saved->Release();
}

TEST_F(SurfaceBuiltinsOffscreen, AnOrthographicProjectionPutsASpriteAtTheOriginOnTheTopLeftPixel)
{
    BeginTarget();
    gml::d3d_set_projection_ortho(0, 0, 640, 360, 0);
    // The mark's origin is (3, 3): drawn at (3, 3) its corner lies on room (0, 0). 640 x 360 room pixels on the
    // 64 x 64 target: the 6 x 6 mark covers less than one pixel across and is drawn there only.
    gml::draw_sprite(&m_mark, 0, 3.0, 3.0);
    gml::draw_sprite(&m_mark, 0, 323.0, 183.0);
    const pngimage::Image image = Finish(m_texture);
    Keep("projection", image);
    EXPECT_NE(pixel(image, 0, 0), kGrey) << "the top-left pixel";
    EXPECT_EQ(pixel(image, 1, 1), kGrey);
    EXPECT_NE(pixel(image, 32, 32), kGrey) << "room (320, 180), the centre";
    EXPECT_EQ(pixel(image, 2, 0), kGrey);
}

// The surface rules over the real manager, through the built-ins.
TEST_F(SurfaceBuiltinsOffscreen, FreedSurfacesLastAFrameAndRevivePerSize)
{
    gml::GMLVarHandle a, b;
    gml::surface_create(a, 100.9, 50.2);
    EXPECT_EQ(gml::surface_get_width(a.ToSurface()), 100.0);
    EXPECT_EQ(gml::surface_get_height(a.ToSurface()), 50.0);
    gml::surface_create(b, 256, 256);
    const int32_t slot = b.ToSurface()->GetIndex();
    gml::surface_free(b.ToSurface());
    EXPECT_EQ(b.ToSurface()->GetIndex(), -1);
    EXPECT_EQ(gml::surface_get_width(b.ToSurface()), 0.0) << "a freed value has no size";
    gml::surface_free(b.ToSurface());
    EXPECT_EQ(b.ToSurface()->GetIndex(), -1) << "freeing twice leaves -1";
    gml::surface_create(b, 256.5, 256);
    EXPECT_EQ(b.ToSurface()->GetIndex(), slot) << "the same size in the same frame takes the slot back";

    gml::GMLResourceRef kept(b.ToSurface()->GetIndex());
    gml::surface_free(b.ToSurface());
    m_surfaces->EndFrame();
    m_surfaces->ProcessRemovals();
    EXPECT_TRUE(gml::surface_exists(&kept)) << "through the next frame";
    m_surfaces->EndFrame();
    m_surfaces->ProcessRemovals();
    EXPECT_FALSE(gml::surface_exists(&kept)) << "then gone";
    gml::surface_free(a.ToSurface());
    m_surfaces->ProcessRemovals();
    m_surfaces->ProcessRemovals();

    // Every slot taken, none queued: the next value holds -1.
    std::vector<gml::GMLVarHandle> all(SurfaceManager::kSlotCount + 1);
    for (gml::GMLVarHandle& surface : all)
        gml::surface_create(surface, 4, 4);
    EXPECT_EQ(all.back().ToSurface()->GetIndex(), -1);
    for (gml::GMLVarHandle& surface : all)
        gml::surface_free(surface.ToSurface());
}

TEST_F(SurfaceBuiltinsOffscreen, TargetsDoNotNestAndSurfacesAreDrawnUnrotated)
{
    gml::GMLVarHandle a, b;
    gml::surface_create(a, 16, 8);
    gml::surface_create(b, 16, 8);
    gml::surface_set_target(a.ToSurface());
    gml::surface_set_target(b.ToSurface());
    m_renderer->m_sceneRenderPassType = PSceneRenderPassType::find("QV_BlendNormal");
    const gml::GMLColour blue(0, 0, 255);
    gml::draw_clear_alpha(&blue, 1.0);
    gml::draw_sprite(&m_mark, 0, 3.0, 3.0);
    gml::surface_reset_target();
    EXPECT_EQ(m_surfaces->GetCurrentTarget(), -1);
    const pngimage::Image intoA = Finish(*m_surfaces->GetSurfaceTexture(a.ToSurface()->GetIndex()));
    const pngimage::Image intoB = Finish(*m_surfaces->GetSurfaceTexture(b.ToSurface()->GetIndex()));
    EXPECT_EQ(pixel(intoA, 0, 0), m_border) << "drawn into A";
    EXPECT_EQ(pixel(intoB, 0, 0), (Pixel{0, 0, 0, 0})) << "B untouched";

    // Drawn at (8, 4) twice as large with rot 90: a 32 x 16 rectangle, the mark still at its top-left.
    BeginTarget();
    const gml::GMLColour white(1.0, 1.0, 1.0);
    gml::draw_surface_ext(a.ToSurface(), 8.0, 4.0, 2.0, 2.0, 90.0, &white, 1.0);
    const pngimage::Image image = Finish(m_texture);
    Keep("surface_ext_rot_90", image);
    EXPECT_EQ(pixel(image, 8, 4), m_border);
    EXPECT_EQ(pixel(image, 12, 8), m_inside);
    EXPECT_EQ(pixel(image, 39, 19), (Pixel{0, 0, 255, 255})) << "the far corner";
    EXPECT_EQ(pixel(image, 40, 4), kGrey) << "not turned: nothing right of x + 32";
    EXPECT_EQ(pixel(image, 8, 20), kGrey) << "nor below y + 16";
    gml::surface_free(a.ToSurface());
    gml::surface_free(b.ToSurface());
}

// Two saves under one name: the newer is found, the older waits for the next frame's removals.
TEST_F(SurfaceBuiltinsOffscreen, ASecondScreenSaveUnderOneNameReplacesTheFirst)
{
    BeginTarget();
    gml::screen_save(u"pause");
    const int32_t first = m_sprites->FindDynamicSprite("pause");
    gml::screen_save(u"pause");
    const int32_t second = m_sprites->FindDynamicSprite("pause");
    Finish(m_texture);
    ASSERT_GE(first, SpriteManager::kTableSlots);
    EXPECT_NE(second, first);
    EXPECT_EQ(m_sprites->GetRemovalQueue(), std::vector<int32_t>{first});
    m_sprites->ProcessRemovals();
    EXPECT_FALSE(m_sprites->IsSpriteLoaded(first));
    EXPECT_TRUE(m_sprites->IsSpriteLoaded(second));
    gml::GMLSpriteRef* unknown = gml::sprite_add(u"never saved");
    EXPECT_EQ(unknown->GetIndex(), -1);
    delete unknown;
}

// With every dynamic-sprite slot taken, neither a surface copy nor a screen save maps or captures anything: both
// answer -1, and the sprite saved under the name before stays registered.
TEST_F(SurfaceBuiltinsOffscreen, WithoutAFreeDynamicSpriteSlotNothingIsMadeOrReplaced)
{
    BeginTarget();
    gml::screen_save(u"pause");
    const int32_t saved = m_sprites->FindDynamicSprite("pause");
    ASSERT_GE(saved, SpriteManager::kTableSlots);
    while (m_sprites->AddDynamicSprite(1, 1, 0) >= 0) {
    }
    gml::GMLVarHandle value;
    gml::GMLResourceRef* surface = MarkedSurface(value);
    std::unique_ptr<gml::GMLSpriteRef> made(gml::sprite_create_from_surface(surface, 0, 0, 16, 8, 0, 0));
    EXPECT_EQ(made->GetIndex(), -1);
    EXPECT_EQ(m_surfaces->GetSurfaceTexture(surface->GetIndex())->m_mapState, 0);
    gml::screen_save(u"pause");
    EXPECT_EQ(m_sprites->FindDynamicSprite("pause"), saved);
    EXPECT_TRUE(m_sprites->GetRemovalQueue().empty());
    Finish(m_texture);
    gml::surface_free(surface);
}

} // namespace
