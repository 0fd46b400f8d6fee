// Needs a display or SDL_VIDEODRIVER=offscreen (which CTest sets).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PRenderThread.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PUtilitySprite.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/EngineScreenIconRenderer.h"
#include "host/shell/graphics/EngineStackRenderer.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/graphics/RenderTargetStack.h"
#include "host/shell/graphics/ScreenIcon.h"
#include "host/world/drawing/EngineSpriteBatchRenderer.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/drawing/SurfaceManager.h"
#include "host/world/WorldDrawing.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/world/gl/OffscreenDrawingSupport.h"
#include "tests/host/world/gl/OffscreenSpriteTest.h"
#include "tests/support/Watchdog.h"
#include "tools/atlas/AtlasClusterWriter.h"
#include "tools/data/AtlasTableWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Vector3;
using namespace offscreendrawing;

namespace {

// A window, the render thread, a frame renderer with the host's stack over it, the archive with the built sprite,
// icon and surface effects and one atlas (sprites 0 spr_door, 6 x 6, origin (3, 3); 1 spr_walk, four 8 x 4
// frames), and a 64 x 64 target that a camera shows as world x 0..64, y -64..0 (GML (0, 0) top-left).
class HostDrawing : public OffscreenSpriteTest {
protected:
    void SetUp() override
    {
        // Without the suite's window and render thread nothing below can run, so the set-up ends
        // here.
        ASSERT_TRUE(s_open);
        DataFileTest::SetUp();
        // A failed assertion inside a helper returns from the helper alone; the wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(openSpriteArchive({{"spr_door", 1, 6, 6, 3, 3}, {"spr_walk", 4, 8, 4}},
                                                  {"Sprite", "Icon", "Surface"}, HOST_EFFECTS_DIR));

        // The stack's base camera is the screen's; the target's own is the game's.
        ASSERT_NO_FATAL_FAILURE(openTarget(s_storage, &m_screenCamera));
        placeCamera(m_screenCamera, m_screenPlace, float(kTargetSide), float(kTargetSide), 0, 0);
    }

    void TearDown() override
    {
        // What single tests made is released inside closeTarget's callback, not after it, because
        // the surfaces, for one, were built on the renderer and the stack and must not outlive
        // them. Resetting a member that a test never made does nothing.
        closeTarget([this] {
            m_surfaces.reset();
            m_icon.reset();
            m_iconRenderer.reset();
        });
        DataFileTest::TearDown();
    }

    void makeSprites()
    {
        makeSpriteManager();
        ASSERT_TRUE(m_spriteRenderer->IsReady()) << messages.All();
    }

    // The surfaces are handed the sprite manager as it is at this moment. A test that draws
    // sprites into a surface therefore calls makeSprites first; one that calls this alone hands
    // over none.
    void makeSurfaces()
    {
        // Held to the end of the method, since GL objects are made here on the test's thread while
        // the render thread uses the same context.
        PRenderContextLock hold;
        m_surfaces = std::make_unique<SurfaceManager>(*m_renderer, *m_stack, *m_clusters);
        m_surfaces->SetSpriteManager(m_sprites.get());
        ASSERT_TRUE(m_surfaces->GetDrawer().IsReady()) << messages.All();
    }

    // One sprite item as draw_sprite_ext gives it.
    void drawSprite(int32_t index, int32_t frame, float x, float y, float scale, float degrees,
                    const float colour[4])
    {
        SpriteEntry* entry = m_sprites->GetSprite(index, false);
        // Opens an item that the setters below fill in; it joins the batch at CommitItem and is
        // not drawn before a flush.
        ASSERT_TRUE(m_sprites->BeginItem(entry)) << messages.All();
        m_sprites->SetItemPosition(x, y);
        // Frame numbers wrap at the sprite's frame count: 5 of the walk's four frames is frame 1.
        m_sprites->SetItemFrame(entry, frame);
        SpriteBatchItem& item = m_sprites->CurrentItem();
        // Size and origin are scaled by the same factor, so the sprite grows around its origin.
        // The door at scale 3 is 18 x 18 with its origin at (9, 9), and at (12, 12) it starts at
        // 3.
        item.width = float(entry->m_record->width) * scale;
        item.height = float(entry->m_record->height) * scale;
        // Multiplies the origin already in the item, so this must come after BeginItem and happen
        // once per item.
        item.originX *= scale;
        item.originY *= scale;
        m_sprites->SetItemRotation(degrees);
        m_sprites->SetItemColour(colour[0], colour[1], colour[2], colour[3]);
        m_sprites->CommitItem();
    }

    // Opens the 64 x 64 target cleared to opaque dark grey with the game camera.
    void beginTarget() { OffscreenSpriteTest::beginTarget(0.125f); }

    // The set-up hands out this camera's address, and members of this class are destroyed before
    // those of its base, so TearDown has to close the target while the camera still exists.
    PCameraOrthographic m_screenCamera;
    PWorldMatrix m_screenPlace;
    std::unique_ptr<EngineScreenIconRenderer> m_iconRenderer;
    std::unique_ptr<ScreenIcon> m_icon;
    std::unique_ptr<SurfaceManager> m_surfaces;
};

// The neutral tint: the texture's colours come through unchanged, which lets pixels be compared
// with the atlas's frame colours.
const float kWhite[4] = {1, 1, 1, 1};

TEST_F(HostDrawing, SpritesOfOneAtlasDrawAsOneBatchAgainstTheGolden)
{
    makeSprites();
    beginTarget();
    const float tint[4] = {1.0f, 0.5f, 0.5f, 0.75f};
    drawSprite(0, 0, 12, 12, 3.0f, 0.0f, kWhite);  // 18 x 18 around its origin (3, 3) scaled: 3..21
    drawSprite(1, 2, 30, 8, 3.0f, 0.0f, kWhite);   // frame 2, 24 x 12 from (30, 8)
    drawSprite(1, 5, 40, 40, 2.0f, 90.0f, tint);   // frame 1, turned a quarter counter-clockwise, tinted
    // All three items still wait although they come from two sprites and three frames: sharing an
    // atlas, they need no flush in between.
    EXPECT_EQ(m_sprites->GetItemCount(), 3);
    m_sprites->Flush();
    m_stack->PopRenderTarget();
    const pngimage::Image image = finish(m_texture);
    EXPECT_TRUE(messages.Errors().empty()) << messages.All();

    // The door's frame colour inside its border, its border at the edge, the clear colour outside.
    const uint32_t door = AtlasTool::AtlasClusterWriter::FrameColour(0, 0);
    // The packed colour has red in its highest byte and alpha in its lowest. (12, 12) is the
    // door's centre, well away from its border.
    EXPECT_EQ(pixel(image, 12, 12), (std::vector<int>{int(door >> 24), int(door >> 16 & 255), int(door >> 8 & 255),
                                                      int(door & 255)}));
    // The clear value 0.125 is 31.9 of 255 and reads back as 32. The door begins at 3, so (1, 1)
    // lies outside it.
    EXPECT_EQ(pixel(image, 1, 1), (std::vector<int>{32, 32, 32, 255}));
    const uint32_t walk = AtlasTool::AtlasClusterWriter::FrameColour(1, 2);
    // Frame 2 covers x 30 to 54 and y 8 to 20; this is its centre.
    EXPECT_EQ(pixel(image, 42, 14), (std::vector<int>{int(walk >> 24), int(walk >> 16 & 255), int(walk >> 8 & 255),
                                                      int(walk & 255)}));
    // The turned and tinted third sprite has no pixel check above; the golden image is what covers
    // it.
    expectGolden("sprites", image, 2);
}

TEST_F(HostDrawing, AnIconFrameDrawsScaledAroundItsPixelAgainstTheGolden)
{
    {
        // The block releases the lock as soon as the renderer exists, because the render thread
        // needs the context to run what is drawn later.
        PRenderContextLock hold;
        m_iconRenderer = std::make_unique<EngineScreenIconRenderer>(*m_renderer, m_stack.get(), *m_clusters);
    }
    ASSERT_TRUE(m_iconRenderer->IsReady()) << messages.All();
    // The atlas's walk animation as the icon: frame 1, 8 x 4 at scale 3 is 24 x 12 around pixel (20, 40).
    m_icon = std::make_unique<ScreenIcon>(*m_clusters, "Atlas_Test", 30.0f, false, int32_t(kTargetSide),
                                          int32_t(kTargetSide));
    ASSERT_TRUE(m_icon->IsLoaded());
    m_icon->SetPosition(20, 40);
    // Opened by hand and not through beginTarget, because the icon is placed in the screen's
    // pixels and so needs the screen camera. The clear and the pass type are set here for the same
    // reason.
    m_stack->PushRenderTarget(m_binding.get(), &m_screenCamera, {0, 0, int32_t(kTargetSide), int32_t(kTargetSide)});
    m_stack->SetClearColour(0.125f, 0.125f, 0.125f, 1.0f);
    ASSERT_EQ(m_stack->ClearRenderTarget(), PRESULT_OK);
    m_renderer->m_sceneRenderPassType = PSceneRenderPassType::find("QV_BlendNormal");
    m_icon->DrawFrame(*m_iconRenderer, 1);
    m_stack->PopRenderTarget();
    const pngimage::Image image = finish(m_texture);
    EXPECT_TRUE(messages.Errors().empty()) << messages.All();

    const uint32_t frame = AtlasTool::AtlasClusterWriter::FrameColour(1, 1);
    const std::vector<int> inside{int(frame >> 24), int(frame >> 16 & 255), int(frame >> 8 & 255), int(frame & 255)};
    // The frame covers x 8 to 32 and y 34 to 46. Inside its border of three it starts at (11, 37),
    // so (12, 38) is already frame colour, while x 7 and y 33 are the first pixels outside.
    EXPECT_EQ(pixel(image, 20, 40), inside);
    EXPECT_EQ(pixel(image, 12, 38), inside) << "just inside the three-pixel border at the top-left corner";
    EXPECT_EQ(pixel(image, 7, 40), (std::vector<int>{32, 32, 32, 255})) << "past the left edge";
    EXPECT_EQ(pixel(image, 20, 33), (std::vector<int>{32, 32, 32, 255})) << "past the top edge";
    expectGolden("icon", image, 2);
}

TEST_F(HostDrawing, TheWorldsDrawingMakesItsSurfacesAndSpritesAndAsksToQuitWithoutAnAtlas)
{
    // Declared outside the block because the quit functions of both worlds write to it.
    std::vector<std::string> quits;
    {
        // Lives in a block of its own, so that its destruction, which takes the surface hooks out,
        // can be checked afterwards.
        WorldDrawing world(*m_renderer, *m_clusters, nullptr, m_scratch, m_stack.get());
        world.SetQuitFunction([&](const char* message) { quits.emplace_back(message); });
        // The two lines are compared as one text, which also fixes the order: surfaces first, then
        // sprites.
        testing::internal::CaptureStdout();
        world.CreateSurfaceManager();
        ASSERT_NE(world.CreateSpriteManager(m_data), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Initializing SurfaceManager\nInitializing SpriteManager\n");
        ASSERT_NE(world.GetSurfaceManager(), nullptr);
        EXPECT_TRUE(world.GetSurfaceManager()->GetDrawer().IsReady()) << messages.All();
        // The built-ins and the runtime reach the surfaces through their hooks.
        ASSERT_NE(gml::SurfaceHooks().createSurface, nullptr);
        // Goes through the hooks and not the manager, as a script's call would; the sizes asked
        // for below must come from the same surface.
        const int32_t id = gml::SurfaceHooks().createSurface(16, 8);
        EXPECT_TRUE(gml::SurfaceHooks().surfaceExists(id));
        EXPECT_EQ(gml::HostHooks().getSurfaceWidth(id), 16);
        EXPECT_EQ(gml::HostHooks().getSurfaceHeight(id), 8);
        gml::HostHooks().queueRemoveSurface(id);
        // Fetching a sprite is what brings its atlas in, so only after this line does the empty
        // quit list say that the atlas was found.
        EXPECT_NE(world.GetSpriteManager()->GetSprite(0, false), nullptr);
        EXPECT_TRUE(quits.empty());
        world.DestroySpriteManager();
        EXPECT_EQ(world.GetSpriteManager(), nullptr);
    }

    // Null entries and not merely idle ones, so a later call cannot reach the destroyed manager.
    EXPECT_EQ(gml::SurfaceHooks().createSurface, nullptr) << "uninstalled with its surface manager";
    EXPECT_EQ(gml::HostHooks().getSurfaceWidth, nullptr);

    // An atlas the table names but the archive lacks.
    OpenArchive({{"GL/tarvock_atlases.bin", Text(WriteAtlasTable({"Atlas_Gone"}, {0, 0}))},
                 {"GL/Shaders/Sprite.cgfx.quelm",
                  fileText(std::string(HOST_EFFECTS_DIR) + "/GL/Shaders/Sprite.cgfx.quelm")}});
    // The new archive still has the sprite effect, so the sprite manager can be made and the atlas
    // is the one thing it lacks.
    WorldDrawing world(*m_renderer, *m_clusters, nullptr, m_scratch, m_stack.get());
    world.SetQuitFunction([&](const char* message) { quits.emplace_back(message); });
    ASSERT_NE(world.CreateSpriteManager(m_data), nullptr);
    EXPECT_EQ(world.GetSpriteManager()->GetSprite(0, false), nullptr) << "its atlas is asked for on first use";
    // The missing atlas is reported through the quit function, once, by the lookup above; making
    // the manager did not fail.
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_NE(quits[0].find("Atlas_Gone"), std::string::npos) << quits[0];
}

// ---- Surfaces ----

TEST_F(HostDrawing, ASurfaceQueuedAndAskedForAtItsSizeIsTakenBackClearedToTransparentBlack)
{
    makeSprites();
    makeSurfaces();
    const int32_t id = m_surfaces->CreateSurface(64, 32);
    ASSERT_EQ(id, 0);
    // The sprite is there to leave something in the surface, without which the check for cleared
    // pixels would prove nothing.
    m_surfaces->SetTarget(id);
    drawSprite(0, 0, 12, 12, 3.0f, 0.0f, kWhite);
    m_surfaces->ResetTarget();
    m_surfaces->QueueRemoveSurface(id);
    // Leaves the reuse message as the only one to compare.
    messages.lines.clear();
    // The queued surface has exactly the size asked for, so it is handed out again under its old
    // id and no new one is made.
    EXPECT_EQ(m_surfaces->CreateSurface(64, 32), id);
    EXPECT_EQ(messages.All(), "2 Reusing surface 0 (64x32)\n");
    const pngimage::Image image = finish(*m_surfaces->GetSurfaceTexture(id));
    // Alpha is checked with the colours: transparent black is zero in all four bytes.
    for (size_t i = 0; i < image.rgba.size(); ++i)
        ASSERT_EQ(image.rgba[i], 0) << "byte " << i;
    m_surfaces->EndFrame();
    // Two passes are what it takes to remove a queued surface, so one that was still marked would
    // be gone after them.
    m_surfaces->ProcessRemovals();
    m_surfaces->ProcessRemovals();
    EXPECT_TRUE(m_surfaces->SurfaceExists(id)) << "taken back: no removal pending";
}

TEST_F(HostDrawing, AQueuedSurfaceLivesThroughTheNextFrameAndAFullTableWaitsForIt)
{
    makeSurfaces();
    // Fills the table; ids are given from 0 upwards.
    for (int32_t i = 0; i < SurfaceManager::kSlotCount; ++i)
        ASSERT_EQ(m_surfaces->CreateSurface(8, 8), i);
    m_surfaces->QueueRemoveSurface(5);
    // With no slot free, creation runs a removal pass of its own, which is the first of the two
    // that surface 5 needs. The sizes differ, 8 x 8 against 16 x 16, so it cannot be taken back
    // either.
    EXPECT_EQ(m_surfaces->CreateSurface(16, 16), -1) << "the removal pass only counts the new one down";
    EXPECT_TRUE(m_surfaces->SurfaceExists(5)) << "queued this frame: still there";
    m_surfaces->EndFrame();
    // The second pass for surface 5, which frees its slot for the next creation.
    m_surfaces->ProcessRemovals(); // the end of the next frame
    EXPECT_FALSE(m_surfaces->SurfaceExists(5));
    EXPECT_EQ(m_surfaces->CreateSurface(16, 16), 5);

    m_surfaces->QueueRemoveSurface(7); // frame n
    // The same count without a full table: the first pass leaves the surface usable, the second
    // removes it.
    m_surfaces->ProcessRemovals();     // end of n
    EXPECT_TRUE(m_surfaces->SurfaceExists(7)) << "during frame n + 1";
    EXPECT_EQ(m_surfaces->GetSurfaceWidth(7), 8);
    m_surfaces->ProcessRemovals(); // end of n + 1
    EXPECT_FALSE(m_surfaces->SurfaceExists(7));
    EXPECT_NE(messages.All().find("2 Removing surface 7 (8x8)\n"), std::string::npos);
}

TEST_F(HostDrawing, TargetsDoNotNestAndASpriteAtTheOriginLandsInTheSurfacesTopLeftCorner)
{
    makeSprites();
    makeSurfaces();
    const int32_t wide = m_surfaces->CreateSurface(256, 128);
    const int32_t other = m_surfaces->CreateSurface(16, 16);
    // Later depths are compared with this one, so the test does not depend on what the stack held
    // before.
    const size_t depth = m_stack->GetTargetCount();
    m_surfaces->ResetTarget();
    EXPECT_EQ(m_stack->GetTargetCount(), depth) << "a reset without a target does nothing";
    m_surfaces->SetTarget(wide);
    // Ignored while another target is set: neither the current target nor the stack changes, so
    // the single reset below is enough to undo both calls.
    m_surfaces->SetTarget(other);
    EXPECT_EQ(m_surfaces->GetCurrentTarget(), wide) << "the first target stays";
    EXPECT_EQ(m_stack->GetTargetCount(), depth + 1);
    // The walk's frame 0 is 8 x 4; scaled 2 it covers GML 0..16 x 0..8 with the origin at (0, 0).
    m_renderer->m_sceneRenderPassType = PSceneRenderPassType::find("QV_BlendNormal");
    drawSprite(1, 0, 0, 0, 2.0f, 0.0f, kWhite);
    // The test calls no Flush: the sprite queued while the surface was the target still ends up in
    // it and not in the target that follows.
    m_surfaces->ResetTarget();
    EXPECT_EQ(m_stack->GetTargetCount(), depth);
    const pngimage::Image image = finish(*m_surfaces->GetSurfaceTexture(wide));
    const uint32_t frame = AtlasTool::AtlasClusterWriter::FrameColour(1, 0);
    const std::vector<int> inside{int(frame >> 24), int(frame >> 16 & 255), int(frame >> 8 & 255), int(frame & 255)};
    EXPECT_EQ(pixel(image, 0, 0)[3], 255) << "the corner pixel is drawn (the frame's border)";
    // At scale 2 this is past the sprite's border, so the frame's own colour shows.
    EXPECT_EQ(pixel(image, 4, 4), inside);
    // The sprite covers columns 0 to 15 and rows 0 to 7, so x 16 and y 8 are the first outside.
    // Were the origin shifted or the image upside down, one of these checks would fail.
    EXPECT_EQ(pixel(image, 16, 4), (std::vector<int>{0, 0, 0, 0})) << "right of the sprite";
    EXPECT_EQ(pixel(image, 4, 8), (std::vector<int>{0, 0, 0, 0})) << "below the sprite";
    EXPECT_EQ(pixel(image, 200, 100), (std::vector<int>{0, 0, 0, 0}));

    // The surface drawn at GML (8, 8) onto the game target shows that corner there.
    beginTarget();
    m_surfaces->DrawSurfaceAt(wide, 8, 8);
    m_stack->PopRenderTarget();
    const pngimage::Image screen = finish(m_texture);
    // The surface starts at (8, 8), so its pixel (4, 4) lands on (12, 12).
    EXPECT_EQ(pixel(screen, 12, 12), inside);
    // This is the surface's pixel (22, 22), which was never drawn; the clear colour is still
    // visible because the surface is blended.
    EXPECT_EQ(pixel(screen, 30, 30), (std::vector<int>{32, 32, 32, 255})) << "transparent black leaves the clear colour";
}

// The surfaces destroyed inside an open pass while a draw of a surface is recorded and not yet submitted: the
// draw runs, showing the surface as it was, before the surface's texture and render target go, and the pass draws
// on. Destroyed at once under the render-context lock, the texture's wait for that draw submitted it to a render
// thread that needed the lock to run it, and never ended.
TEST_F(HostDrawing, SurfacesDestroyedInAnOpenPassFreeTheirTexturesOnceTheirDrawsRan)
{
    makeSprites();
    makeSurfaces();
    const int32_t id = m_surfaces->CreateSurface(16, 16);
    m_surfaces->SetTarget(id);
    m_renderer->m_sceneRenderPassType = PSceneRenderPassType::find("QV_BlendNormal");
    drawSprite(1, 0, 0, 0, 1.0f, 0.0f, kWhite);
    m_surfaces->ResetTarget();
    beginTarget();
    m_surfaces->DrawSurfaceAt(id, 8, 8);
    // The two preconditions of the case. With the pass closed or the draw already submitted, the
    // destruction would have nothing to wait for and the test would pass without testing it.
    ASSERT_TRUE(m_renderer->isRenderingOpen());
    ASSERT_TRUE(m_renderer->hasUnsubmittedCommands());
    // Run under a time limit, so that a destruction which never ends is reported as a failure with
    // this message.
    kit::Watchdog::Within("the surfaces' destruction in an open pass did not return", [this] { m_surfaces.reset(); });
    // Shows that the pass is still open and usable after the surfaces are gone; the flush has to
    // come before the pop for the sprite to land in this target.
    drawSprite(1, 0, 40, 40, 1.0f, 0.0f, kWhite);
    m_sprites->Flush();
    m_stack->PopRenderTarget();
    const pngimage::Image screen = finish(m_texture);
    const uint32_t frame = AtlasTool::AtlasClusterWriter::FrameColour(1, 0);
    const std::vector<int> inside{int(frame >> 24), int(frame >> 16 & 255), int(frame >> 8 & 255), int(frame & 255)};
    // Both checks look at the sprite's pixel (3, 2): once through the surface at (8, 8), giving
    // (11, 10), and once drawn directly at (40, 40), giving (43, 42).
    EXPECT_EQ(pixel(screen, 11, 10), inside) << "the surface's sprite, drawn with the surface";
    EXPECT_EQ(pixel(screen, 43, 42), inside) << "the sprite drawn after the destruction";
    EXPECT_EQ(pixel(screen, 30, 30), (std::vector<int>{32, 32, 32, 255})) << "the clear colour between them";
}

TEST_F(HostDrawing, IdsWithoutASurfaceAndSidesBelowOneGiveNothing)
{
    makeSurfaces();
    // Either side below one is enough to be refused, whatever the other is. The first element
    // spells out the pair type for the other two.
    for (const auto& [width, height] : {std::pair{0, 5}, {5, 0}, {-3, 4}})
        EXPECT_EQ(m_surfaces->CreateSurface(width, height), -1) << width << " x " << height;
    const int32_t id = m_surfaces->CreateSurface(4, 4);
    // Queued and passed over twice, the id now belongs to a surface that did exist, a different
    // case from the ids that were never given out.
    m_surfaces->QueueRemoveSurface(id);
    m_surfaces->ProcessRemovals();
    m_surfaces->ProcessRemovals();
    const size_t depth = m_stack->GetTargetCount();
    for (int32_t missing : {-1, id, 32, 1000}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(m_surfaces->SurfaceExists(missing));
        EXPECT_EQ(m_surfaces->GetSurfaceWidth(missing), 0);
        EXPECT_EQ(m_surfaces->GetSurfaceHeight(missing), 0);
        EXPECT_EQ(m_surfaces->GetSurfaceTexture(missing), nullptr);
        // Must not push anything: a pushed target would have no matching reset, as no surface is
        // current.
        m_surfaces->SetTarget(missing);
        EXPECT_EQ(m_stack->GetTargetCount(), depth);
        EXPECT_EQ(m_surfaces->GetCurrentTarget(), -1);
        m_surfaces->DrawSurfaceAt(missing, 0, 0);
        m_surfaces->DrawSurfaceScaled(missing, 0, 0, 2, 2, kWhite);
        // Drawing takes a quad from the counter, so zero shows that both calls ended before that.
        EXPECT_EQ(m_surfaces->GetQuadCounter(), 0) << "nothing drawn";
        // Has no check of its own; the rounds after it, and the teardown, must still work.
        m_surfaces->QueueRemoveSurface(missing);
    }
}

TEST_F(HostDrawing, TheQuadCounterWrapsAtTheSegmentPoolAndStartsAgainEachFrame)
{
    makeSurfaces();
    const int32_t id = m_surfaces->CreateSurface(4, 4);
    beginTarget();
    // The remainder keeps x between 0 and 59, inside the 64 pixel target, however large the pool
    // is.
    for (int32_t i = 0; i < SurfaceManager::kQuadCount + 2; ++i)
        m_surfaces->DrawSurfaceAt(id, float(i % 60), 0);
    // After kQuadCount draws the counter is back at 0, and the two further ones bring it to 2.
    EXPECT_EQ(m_surfaces->GetQuadCounter(), 2);
    m_stack->PopRenderTarget();
    finish(m_texture);
    // Sets the counter back to the start; it does not go on from the 2 of the frame before.
    m_surfaces->EndFrame();
    EXPECT_EQ(m_surfaces->GetQuadCounter(), 0);
}

} // namespace
