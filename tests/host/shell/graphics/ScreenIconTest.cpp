/*
 * Checks animated screen icons, the saving indicator and the splash screen by the quads they would
 * draw. Atlas clusters are written in memory, put into an archive and loaded through the cluster
 * manager, as named icons request them. A recording renderer keeps texture, size, texture
 * coordinates and translation of every quad. Animation advances by draw calls rather than by a
 * clock, so the tests step through frames by drawing repeatedly. Positions are given in pixels
 * from the top-left corner and arrive as offsets from the screen centre, with y pointing up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "host/shell/graphics/CSplashScreen.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/HostPassTypes.h"
#include "host/shell/graphics/SavingIcon.h"
#include "host/shell/graphics/ScreenIcon.h"
#include "host/shell/graphics/ScreenIconRenderer.h"
#include "host/shell/graphics/SplashImage.h"
#include "engine/rendering/PTexture2D.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/gl/GLRecorder.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tools/atlas/AtlasClusterWriter.h"

namespace {

// Stands in for the real icon renderer and stores one entry per DrawIcon call, in drawing order,
// so a test can tell what lies on top.
class RecordingIconRenderer : public ScreenIconRenderer {
public:
    struct Quad {
        Quelm::PRendering::PTexture2D* texture;
        float size[2];
        float coordinates[4];
        float translation[3];
    };
    void DrawIcon(Quelm::PRendering::PTexture2D* texture, const float size[2], const float coordinates[4],
                  const float translation[3]) override
    {
        // The arrays are copied by value, because the caller's pointers need not be valid after
        // the call.
        m_quads.push_back({texture, {size[0], size[1]}, {coordinates[0], coordinates[1], coordinates[2], coordinates[3]},
                           {translation[0], translation[1], translation[2]}});
    }
    std::vector<Quad> m_quads;
};

// Icons of the cluster "AssetScripts/<name>.qvx": "spinner" with 4 frames of 32 x 32, "still" with one frame (no
// animation), and an archive that lacks "missing".
class ScreenIconTest : public hosttest::DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        // The flag guards only the one-time engine setup; the archive below is built anew for each
        // test.
        static bool started = false; // the rendering module lists its formats once per process
        if (!started) {
            started = true;
            // Installed before the registrations run, as the program does: once they have run, an install made
            // after them never takes effect in this process (HostPassTypes' test runs after this one or before).
            InstallHostPassTypes();
            prepareRenderingClasses();
            Quelm::PSerialization::PUtilitySerialization().initialize();
            Quelm::PRendering::PUtilityRendering().initialize();
            Quelm::PRendering::installClusterPlatformLoaderGL();
        }
        std::string error;
        // An entry reads name, frame count, frame width and frame height: four frames of 32 x 32
        // here.
        const std::vector<uint8_t> spinner = AtlasTool::AtlasClusterWriter::Write({{{"spinner", 4, 32, 32}}}, error);
        const std::vector<uint8_t> still = AtlasTool::AtlasClusterWriter::Write({{{"still", 1, 16, 16}}}, error);
        ASSERT_FALSE(spinner.empty() || still.empty()) << error;
        OpenArchive({{"GL/AssetScripts/spinner.qvx.quelm", Text(spinner)},
                     {"GL/AssetScripts/still.qvx.quelm", Text(still)}});
    }
    // Declared before the manager, so it is created earlier and still exists while the manager is
    // destroyed.
    GLRecorder m_gl;
    ClusterManager clusters;
    RecordingIconRenderer renderer;
};

TEST_F(ScreenIconTest, FourFramesAtThirtyPerSecondShowEachFrameTwice)
{
    // At 60 draws a second, 30 frames a second means 60 / 30 = 2 draws for each frame.
    ScreenIcon icon(clusters, "spinner", 30.0f, true, 1280, 720);
    ASSERT_TRUE(icon.IsLoaded());
    for (int i = 0; i < 9; ++i)
        icon.Draw(renderer);
    ASSERT_EQ(renderer.m_quads.size(), 9u);
    std::vector<float> shown;
    for (const auto& quad : renderer.m_quads)
        shown.push_back(quad.coordinates[0] * 4.0f); // frame k starts at u = k / 4
    // Exact comparison works because quarters have an exact binary form. The ninth draw is back at
    // frame 0, so the animation loops.
    EXPECT_EQ(shown, (std::vector<float>{0, 0, 1, 1, 2, 2, 3, 3, 0}));
    // Each of the four frames covers a quarter of the texture's width and its full height.
    EXPECT_FLOAT_EQ(renderer.m_quads[0].coordinates[2], 0.25f);
    EXPECT_FLOAT_EQ(renderer.m_quads[0].coordinates[3], 1.0f);
}

TEST_F(ScreenIconTest, PositionIsTheCentrePixelAndTheStartScaleTriplesTheFrame)
{
    ScreenIcon icon(clusters, "spinner", 10.0f, false, 1280, 720);
    // Pixel (x, y) becomes (x - 640, 360 - y), so the top-left corner is (-640, 360).
    EXPECT_FLOAT_EQ(icon.GetTranslation()[0], -640.0f) << "pixel (0, 0) at start";
    EXPECT_FLOAT_EQ(icon.GetTranslation()[1], 360.0f);
    icon.SetPosition(1280, 0);
    icon.Draw(renderer);
    ASSERT_EQ(renderer.m_quads.size(), 1u);
    // Pixel (1280, 0) is the top-right corner: 1280 - 640 = 640, and y stays at 360.
    EXPECT_FLOAT_EQ(renderer.m_quads[0].translation[0], 640.0f);
    EXPECT_FLOAT_EQ(renderer.m_quads[0].translation[1], 360.0f);
    EXPECT_FLOAT_EQ(renderer.m_quads[0].translation[2], 0.0f);
    // 32 pixels a frame x the start scale of 3 = 96.
    EXPECT_FLOAT_EQ(renderer.m_quads[0].size[0], 96.0f);
    EXPECT_FLOAT_EQ(renderer.m_quads[0].size[1], 96.0f);
    EXPECT_FLOAT_EQ(icon.GetWidth(), 96.0f);
    icon.SetScale(1.0f, 2.0f);
    // A new scale replaces the start scale and applies per axis: 32 x 1 = 32 wide, 32 x 2 = 64
    // high.
    EXPECT_FLOAT_EQ(icon.GetWidth(), 32.0f);
    EXPECT_FLOAT_EQ(icon.GetHeight(), 64.0f);
}

TEST_F(ScreenIconTest, IconsWithoutTextureOrFramesDrawNothing)
{
    // No such cluster is in the archive, so this icon has no texture; the next one has a texture
    // but no animation. Both must survive being drawn.
    ScreenIcon missing(clusters, "missing", 30.0f, true, 1280, 720);
    ScreenIcon still(clusters, "still", 30.0f, true, 1280, 720);
    EXPECT_FALSE(still.IsLoaded()) << "one frame makes no animation";
    for (int i = 0; i < 3; ++i) {
        missing.Draw(renderer);
        still.Draw(renderer);
    }
    EXPECT_TRUE(renderer.m_quads.empty());
    // An icon that did not load reports size 0, so layout code can still ask for it.
    EXPECT_EQ(missing.GetWidth(), 0.0f);
    EXPECT_EQ(still.GetHeight(), 0.0f);
}

TEST_F(ScreenIconTest, UnloadFlagDecidesWhetherTheClusterGoes)
{
    {
        // The inner block ends the icon's life, and its destructor acts on the flag: false leaves
        // the cluster with the manager.
        ScreenIcon kept(clusters, "spinner", 30.0f, false, 1280, 720);
    }
    EXPECT_NE(clusters.GetCluster("AssetScripts/spinner.qvx", false), nullptr);
    {
        // Finds the cluster the first icon left loaded and, with the flag true, unloads it on
        // destruction.
        ScreenIcon dropped(clusters, "spinner", 30.0f, true, 1280, 720);
    }
    // The lookup does not load, so null means the cluster has left the table.
    EXPECT_EQ(clusters.GetCluster("AssetScripts/spinner.qvx", false), nullptr);
}

TEST_F(ScreenIconTest, SavingIndicatorDrawsThroughItsScreenIcon)
{
    ScreenIcon icon(clusters, "spinner", SavingIcon::kFramesPerSecond, true, 1280, 720);
    // The installed icon is not tied to one SavingIcon but set through a static call. It must be
    // taken out again before this local icon is destroyed.
    ScreenIcon::InstallSavingIconDraw(&icon);
    SavingIcon saving(icon.GetWidth(), icon.GetHeight(), 4);
    saving.Place(1280, 720);
    for (int i = 0; i < 7; ++i)
        saving.Draw(&renderer);
    ASSERT_EQ(renderer.m_quads.size(), 7u);
    // 60 / 10 = 6 draws for each frame: draws 0 to 5 show frame 0, and draw 6 shows frame 1, which
    // starts at u = 1 / 4.
    EXPECT_FLOAT_EQ(renderer.m_quads[6].coordinates[0], 0.25f) << "the indicator's own frame: 6 draws at 10 per second";
    EXPECT_FLOAT_EQ(renderer.m_quads[0].translation[0], float(saving.GetX()) - 640.0f);
    EXPECT_FLOAT_EQ(renderer.m_quads[0].translation[1], 360.0f - float(saving.GetY()));
    saving.Draw(nullptr); // no renderer: nothing
    // Without an installed icon the indicator draws nothing even with a renderer, so the count
    // below stays at 7.
    ScreenIcon::InstallSavingIconDraw(nullptr);
    saving.Draw(&renderer);
    EXPECT_EQ(renderer.m_quads.size(), 7u);
}

// The splash over an internal image of 1280 x 720: the image "Assets/GL/splash" (a 16:9 picture) hangs from the
// top-left corner and fills the image; the saving animation is drawn over it at the reference layout's place.
TEST_F(ScreenIconTest, TheSplashFillsTheImageFromItsCornerWithTheSavingAnimationOverIt)
{
    std::string error;
    const std::vector<uint8_t> picture = AtlasTool::AtlasClusterWriter::Write({{{"splash", 1, 128, 72}}}, error);
    const std::vector<uint8_t> saving = AtlasTool::AtlasClusterWriter::Write({{{"saving", 4, 16, 16}}}, error);
    ASSERT_FALSE(picture.empty() || saving.empty()) << error;
    OpenArchive({{"GL/Assets/GL/splash.png.quelm", Text(picture)},
                 {"GL/AssetScripts/savingAnimation.qvx.quelm", Text(saving)}});

    for (const char* language : {"English", "French"}) {
        SCOPED_TRACE(language);
        // The renderer outlives each round, so the quads of the previous language have to go.
        renderer.m_quads.clear();
        CSplashScreen splash;
        splash.Initialize(&clusters, language, 1280, 720);
        splash.Draw(renderer);
        const bool english = std::string(language) == "English";
        // French asks for "splash_fr", which this archive lacks: that image stays empty and draws nothing.
        ASSERT_EQ(renderer.m_quads.size(), english ? 2u : 1u);
        // The animation is drawn last, so it is the final quad with or without a picture under it.
        const RecordingIconRenderer::Quad& icon = renderer.m_quads.back();
        // In offsets from the centre, pixel (598, 474) is (-42, -114).
        EXPECT_FLOAT_EQ(icon.translation[0], 598.0f - 640.0f) << "the animation's centre at pixel (598, 474)";
        EXPECT_FLOAT_EQ(icon.translation[1], 360.0f - 474.0f);
        // The frame is scaled per axis: 16 x 3.2 = 51.2 wide and 16 x 2.8125 = 45 high.
        EXPECT_FLOAT_EQ(icon.size[0], 16.0f * 3.2f);
        EXPECT_FLOAT_EQ(icon.size[1], 16.0f * 2.8125f);
        // In the other round the single quad is the animation, so there is no picture to check.
        if (!english)
            continue;
        const RecordingIconRenderer::Quad& image = renderer.m_quads.front();
        ASSERT_NE(image.texture, nullptr);
        float width = 0.0f;
        float height = 0.0f;
        // The expected size comes from the same helper, fed with the loaded texture's dimensions.
        // This part therefore checks placement and that the computed size is used.
        SplashImage::ComputeDrawnSize(image.texture->m_width, image.texture->m_height, 1280, 720, width, height);
        EXPECT_FLOAT_EQ(image.size[0], width);
        EXPECT_FLOAT_EQ(image.size[1], height);
        // The translation names the quad's centre, so half the width is added to the left edge at
        // -640. A width of 1280 gives 0, the middle of the screen.
        EXPECT_FLOAT_EQ(image.translation[0], -640.0f + width / 2.0f) << "the left edge at the image's";
        EXPECT_FLOAT_EQ(image.translation[1], 360.0f - height / 2.0f) << "the top edge at the image's";
        // The picture is a single frame and uses the whole texture.
        EXPECT_EQ(std::vector<float>(image.coordinates, image.coordinates + 4), (std::vector<float>{0, 0, 1, 1}));
        splash.Release();
    }
}

} // namespace
