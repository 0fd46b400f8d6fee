#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/PCamera.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/gl/PPreprocessRingBuffer.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PUseCount.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLRecords.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/data/FontRecord.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/graphics/EffectMeshDrawer.h"
#include "host/world/fonts/EngineTextRenderer.h"
#include "host/world/fonts/FontManager.h"
#include "host/world/drawing/ShapeDrawingManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/WorldDrawing.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/world/SpriteTestSupport.h"
#include "tests/host/world/gl/OffscreenDrawingSupport.h"
#include "tests/support/Watchdog.h"
#include "tools/data/TableWriter.h"
#include "tools/fonts/FontDescriptionWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Matrix4;
using namespace offscreendrawing;

namespace {

constexpr uint32_t kWidth = 64, kHeight = 32;

// The host's effects, a font of the pixel font and a 64 x 32 target that a camera looks at one unit per pixel
// with GML (0, 0) in its top-left corner; shapes and text go through the managers and the engine renderers as the
// game makes them.
struct ShapeTextOffscreen : hosttest::DataFileTest {
    static inline OffscreenWindow s_window;
    static inline bool s_open = false;
    alignas(16) static inline uint8_t s_storage[PRenderer::kStorageSize];
    alignas(16) static inline uint8_t s_preprocess[524288];

    static void SetUpTestSuite() { s_open = openWindow(s_window, "shapes and text", [] {}); }
    static void TearDownTestSuite() { closeWindow(s_window); }

    void SetUp() override
    {
        DataFileTest::SetUp();
        ASSERT_TRUE(s_open);
        std::vector<ArchiveSource> entries;
        for (const char* effect : {"Quad", "Circle", "Font", "IconFont"}) {
            const std::string name = std::string("GL/Shaders/") + effect + ".cgfx.quelm";
            entries.push_back({name, fileText(std::string(HOST_EFFECTS_DIR) + "/" + name)});
            ASSERT_FALSE(entries.back().bytes.empty()) << "the build writes " << name;
        }
        std::string error;
        ASSERT_TRUE(FontTool::FontDescriptionWriter::Write({"fnt_golden", u"", 1, 0, 0, false, {{u'A', u'V', -1}}},
                                                           entries, error))
            << error;
        OpenArchive(entries);
        FontRecord record;
        std::strcpy(record.name, "fnt_golden");
        const std::vector<uint8_t> table = WriteTable<FontRecord>({0}, {record});
        FileReader reader;
        reader.OpenBytes(table.data(), int32_t(table.size()));
        ASSERT_TRUE(data.ReadFonts(reader, "fonts"));

        {
            PRenderContextLock hold;
            ASSERT_EQ(m_targetTexture.setDimensions(kWidth, kHeight, textureFormat("RGBA8"), 0), PRESULT_OK);
            PTextureBufferGL slot{};
            m_targetTexture.m_buffers.setStorage(m_targetTexture.m_buffers.allocateCopy(1, &slot), 1);
            ASSERT_EQ(m_targetTexture.createTexture(), PRESULT_OK);
        }
        m_target = std::make_unique<PRenderTarget>(&m_targetTexture);
        // Near 1, far 100: the drawing z -4 lies inside.
        m_camera.m_viewProjectionMatrix = Matrix4::orthographic(0, float(kWidth), -float(kHeight), 0, 1, 100);
        ASSERT_EQ(PPreprocessRingBuffer::getInstance().initialize(s_preprocess, sizeof s_preprocess), PRESULT_OK);
        m_renderer = std::make_unique<PRenderer>(&m_context);
        ASSERT_EQ(m_renderer->initialize(s_storage), PRESULT_OK);

        // The pass is open whenever the managers draw.
        m_drawing = std::make_unique<WorldDrawing>(*m_renderer, clusters, &sprites, scratch, nullptr);
        m_drawing->CreateShapeDrawingManager();
        m_drawing->CreateFontManager(data, false, {});
        m_shapes = m_drawing->GetShapes();
        m_fonts = m_drawing->GetFonts();
        ASSERT_TRUE(m_fonts->GetSlot(0).HasMaterial()) << messages.All();
        m_fonts->SetFont(0);
    }

    void TearDown() override
    {
        if (m_renderer) {
            m_renderer->submit();
            flushRenderThread(*m_renderer);
        }
        m_drawing.reset();
        if (m_renderer)
            m_renderer->finish();
        PPreprocessRingBuffer::getInstance().terminate();
        {
            PRenderContextLock hold;
            kit::Watchdog::Within("the texture's destruction did not get past the draws using it",
                                  [this] { m_targetTexture.destroyTexture(); });
        }
        DataFileTest::TearDown();
    }

    // Opens a pass on the target cleared to black in the normal blend, runs draw, and reads the target back;
    // beforeSubmit runs once the pass has ended, before what it recorded is submitted.
    template <typename Draw> pngimage::Image DrawAndRead(Draw draw, const std::function<void()>& beforeSubmit = {})
    {
        const PRenderTargetBinding binding(m_target.get(), 0);
        EXPECT_EQ(m_renderer->setColorTarget(&binding, 0), PRESULT_OK);
        m_renderer->setCamera(&m_camera);
        EXPECT_EQ(m_renderer->setClearColor(0, 0, 0, 1), PRESULT_OK);
        EXPECT_EQ(m_renderer->beginRendering(1), PRESULT_OK);
        m_shapes->SetBlendNormal();
        draw();
        EXPECT_EQ(m_renderer->endRendering(), PRESULT_OK);
        EXPECT_EQ(m_renderer->setColorTarget(nullptr, 0), PRESULT_OK);
        if (beforeSubmit)
            beforeSubmit();
        EXPECT_EQ(m_renderer->submit(), PRESULT_OK);
        EXPECT_EQ(flushRenderThread(*m_renderer), PRESULT_OK);
        return readTexture(m_targetTexture);
    }

    ClusterManager clusters;
    GMKDataManager data;
    RecordingSpriteRenderer spriteRenderer;
    FrameScratch scratch;
    SpriteManager sprites{clusters, data, spriteRenderer, scratch};
    PTexture2D m_targetTexture;
    std::unique_ptr<PRenderTarget> m_target;
    PCamera m_camera;
    PRenderContext m_context;
    std::unique_ptr<PRenderer> m_renderer;
    std::unique_ptr<WorldDrawing> m_drawing;
    ShapeDrawingManager* m_shapes = nullptr;
    FontManager* m_fonts = nullptr;
};

const std::vector<int> kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255};

TEST_F(ShapeTextOffscreen, AFilledRectangleCoversItsPixels)
{
    const pngimage::Image pixels = DrawAndRead([this] {
        m_shapes->SetColour(1, 0, 0);
        m_shapes->DrawRectangleAt(2, 3, 10, 5);
    });
    EXPECT_EQ(pixel(pixels, 2, 3), kRed) << "the top-left corner";
    EXPECT_EQ(pixel(pixels, 11, 7), kRed) << "the bottom-right corner";
    EXPECT_EQ(pixel(pixels, 12, 7), kBlack) << "right of it";
    EXPECT_EQ(pixel(pixels, 2, 8), kBlack) << "below it";
    EXPECT_EQ(pixel(pixels, 1, 3), kBlack);
    EXPECT_EQ(pixel(pixels, 2, 2), kBlack);
}

TEST_F(ShapeTextOffscreen, AnAdditiveRectangleAddsToWhatIsThereAndCirclesMixTheirColours)
{
    const float green[4] = {0, 1, 0, 1}, blue[4] = {0, 0, 1, 1};
    const pngimage::Image pixels = DrawAndRead([&] {
        m_shapes->SetColour(0, 1, 0);
        m_shapes->DrawRectangleAt(0, 0, 20, 10);
        m_shapes->SetBlendAdditive();
        m_shapes->SetColour(1, 0, 0);
        m_shapes->DrawRectangleAt(10, 0, 20, 10);
        m_shapes->SetBlendNormal();
        m_shapes->DrawCircleColours(48, 16, 8, green, blue);
    });
    EXPECT_EQ(pixel(pixels, 5, 5), kGreen);
    EXPECT_EQ(pixel(pixels, 15, 5), kYellow) << "red added to green";
    EXPECT_EQ(pixel(pixels, 25, 5), kRed) << "red added to black";
    const std::vector<int> centre = pixel(pixels, 48, 16);
    EXPECT_GT(centre[1], 200) << "the centre takes the inner colour";
    EXPECT_LT(centre[2], 60);
    EXPECT_EQ(pixel(pixels, 48, 26), kBlack) << "outside the radius";
    EXPECT_EQ(pixel(pixels, 58, 16), kBlack);
    EXPECT_NE(pixel(pixels, 48, 9), kBlack) << "inside the rim";
}

TEST_F(ShapeTextOffscreen, TextMatchesItsGoldenImage)
{
    const pngimage::Image pixels = DrawAndRead([this] {
        m_shapes->SetColour(1, 1, 0);
        m_fonts->DrawText(1, 1, u"HELLO#42% AV");
        m_shapes->SetColour(1, 1, 1);
        m_fonts->SetHAlign(2);
        m_fonts->DrawText(63, 20, u"Zz!");
    });
    EXPECT_EQ(pixel(pixels, 1, 2), kYellow) << "H's top-left pixel: one pixel below the line, yellow";
    EXPECT_EQ(pixel(pixels, 1, 1), kBlack);

    expectGolden("text", pixels, 0);
}

// The GML built-ins reach the same managers: a rectangle given corner first, a circle's centre and rim, and a
// string in the fixture font exactly as the manager draws it.
TEST_F(ShapeTextOffscreen, TheDrawingBuiltInsDrawThroughTheManagers)
{
    const gml::GMLColour red{1.0, 0.0, 0.0}, green{0.0, 1.0, 0.0}, yellow{1.0, 1.0, 0.0};
    const gml::GMLResourceRef font(0);
    const pngimage::Image pixels = DrawAndRead([&] {
        gml::draw_set_alpha(1.0);
        gml::draw_set_color(&red);
        gml::draw_rectangle(12.0, 8.0, 2.0, 3.0);
        gml::draw_set_color(&green);
        gml::draw_circle(48.0, 16.0, 8.0);
        gml::draw_set_color(&yellow);
        gml::draw_set_font(&font);
        gml::draw_set_halign(0);
        gml::draw_text(0.5, 20.5, u"AV");
    });
    EXPECT_EQ(pixel(pixels, 2, 3), kRed) << "the rectangle's top-left corner";
    EXPECT_EQ(pixel(pixels, 11, 7), kRed) << "its bottom-right corner";
    EXPECT_EQ(pixel(pixels, 12, 8), kBlack);
    EXPECT_EQ(pixel(pixels, 48, 16), kGreen) << "the circle's centre, exact";
    EXPECT_EQ(pixel(pixels, 48, 26), kBlack) << "outside the radius";
    EXPECT_NE(pixel(pixels, 48, 10), kBlack) << "inside the rim (its edge is the shader's, not checked exactly)";

    // The same string drawn by the manager at the rounded place.
    const pngimage::Image direct = DrawAndRead([&] {
        m_shapes->SetColour(1, 1, 0);
        m_fonts->DrawText(1, 21, u"AV");
    });
    int lit = 0;
    for (uint32_t y = 18; y < kHeight; ++y) {
        for (uint32_t x = 0; x < 20; ++x) {
            EXPECT_EQ(pixel(pixels, x, y), pixel(direct, x, y)) << x << ", " << y;
            lit += pixel(pixels, x, y) == kYellow;
        }
    }
    EXPECT_GT(lit, 0) << "the string left yellow pixels";
}

// The fonts initialised again while a text drawn in their material is recorded and not yet run (a reload of the
// fonts): each slot's drawer is replaced, and the draw runs with the material and sampler it was recorded with,
// drawing its text as it does without the reload. Freed at once, the old drawer's sampler was read by the draw
// after it was freed. The render thread runs, as in the game.
TEST_F(ShapeTextOffscreen, ATextRecordedBeforeTheFontsAreInitialisedAgainDrawsItsText)
{
    const auto drawText = [this] {
        m_shapes->SetColour(1, 1, 0);
        m_fonts->DrawText(1, 1, u"HELLO#42% AV");
    };
    const pngimage::Image unreloaded = DrawAndRead(drawText);
    struct RenderThreadRunning {
        RenderThreadRunning() { EXPECT_EQ(PRenderThread::getInstance().initialize(), PRESULT_OK); }
        ~RenderThreadRunning() { stopRenderThread(); }
    } running;
    const pngimage::Image reloaded = DrawAndRead(drawText, [this] {
        ASSERT_TRUE(m_renderer->hasUnsubmittedCommands());
        m_drawing->InitializeFonts(false, {});
    });
    ASSERT_TRUE(m_fonts->GetSlot(0).HasMaterial()) << messages.All();
    EXPECT_EQ(pixel(reloaded, 1, 2), kYellow) << "H's top-left pixel";
    int lit = 0, differing = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            differing += pixel(reloaded, x, y) != pixel(unreloaded, x, y);
            lit += pixel(reloaded, x, y) == kYellow;
        }
    EXPECT_EQ(differing, 0) << "pixels that differ from the text drawn without the reload";
    EXPECT_GT(lit, 40) << "the text left its yellow pixels";
}

// A draw the render thread has not run yet, played by a use count that the waiting thread's submit of its pending
// commands drops; the submit notes whether the waiting thread held the render lock.
struct QueuedDraw {
    int32_t* count = nullptr;
    int submits = 0;
    bool lockHeld = false;
};

void runQueuedDraw(void* owner)
{
    auto* draw = static_cast<QueuedDraw*>(owner);
    ++draw->submits;
    draw->lockHeld = draw->lockHeld || PRenderContextLock::isHeldByThisThread();
    addUse(*draw->count, -1);
}

// A text mesh dropped before the renderer ran its recorded creation and uploads (a text that recorded no draw,
// aged out while the render thread was a frame behind): its destruction waits for them, since they write the GL
// names into its blocks and read its bytes. Freed at once, the render thread wrote into freed memory later.
TEST_F(ShapeTextOffscreen, ATextMeshDestroyedBeforeItsUploadsRanWaitsForThem)
{
    EngineTextRenderer text(*m_renderer, nullptr);
    const std::vector<float> vertices(4 * 5, 0.0f);
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    TextMesh* mesh = text.CreateTextMesh(vertices.data(), indices, 1);
    ASSERT_NE(mesh, nullptr);
    ASSERT_TRUE(m_renderer->hasUnsubmittedCommands());
    text.DestroyTextMesh(mesh);
    EXPECT_FALSE(m_renderer->hasUnsubmittedCommands()) << "the destruction ran the mesh's commands first";
}

// Releasing or rewriting buffers waits until the render thread has run the draws that use them, and the render
// thread runs draws under the render lock: a wait under that lock never ends (a game frame that ran ahead of the
// render thread hung so, ageing out a text it had drawn the frame before).
TEST_F(ShapeTextOffscreen, WaitsForQueuedDrawsWithoutHoldingTheRenderLock)
{
    const EffectMeshDrawer::Stream streams[] = {{"Vertex", 1, 0}};
    const float quad[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    PGeometry::PMeshSegment filled, released;
    EffectMeshDrawer::LayOut(filled, 3, sizeof quad[0], 4, streams, 1);
    EffectMeshDrawer::LayOut(released, 3, sizeof quad[0], 4, streams, 1);
    ASSERT_EQ(EffectMeshDrawer::Fill(filled, quad), PRESULT_OK);
    ASSERT_EQ(EffectMeshDrawer::Fill(released, quad), PRESULT_OK);
    EngineTextRenderer text(*m_renderer, nullptr);
    const std::vector<float> vertices(4 * 5, 0.0f);
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    TextMesh* mesh = text.CreateTextMesh(vertices.data(), indices, 1);
    ASSERT_NE(mesh, nullptr);
    // The mesh's uploads run now: the cases' submits stand in for the renderer's own.
    ASSERT_EQ(m_renderer->submit(), PRESULT_OK);

    struct Case {
        const char* name;
        int32_t* count; // a slot the wait reaches
        std::function<void()> wait;
    };
    const Case cases[] = {
        {"a text mesh destroyed", &EngineTextRenderer::SegmentOf(mesh)->m_vertexData[0].m_buffers[0].m_useCount,
         [&] { text.DestroyTextMesh(mesh); }},
        {"a fixed mesh written again", &filled.m_vertexData[0].m_buffers[0].m_useCount,
         [&] { EXPECT_EQ(EffectMeshDrawer::Fill(filled, quad), PRESULT_OK); }},
        {"a mesh's buffers released", &released.m_vertexData[0].m_buffers[0].m_useCount,
         [&] { EffectMeshDrawer::ReleaseBuffers(released); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueuedDraw draw{c.count};
        addUse(*c.count, 1);
        setPendingCommandsSubmitter(&runQueuedDraw, &draw);
        kit::Watchdog::Within("the wait did not submit the draw it waits for", c.wait);
        setPendingCommandsSubmitter(nullptr, &draw);
        EXPECT_EQ(draw.submits, 1) << "it waited for the draw";
        EXPECT_FALSE(draw.lockHeld) << "it waited holding the render lock";
    }
    EffectMeshDrawer::ReleaseBuffers(filled);
}

} // namespace
