#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/PCamera.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/framework/PScreenshot.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PPreprocessRingBuffer.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PTextureMapInfo.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"
#include "host/shell/ClusterManager.h"
#include "host/shell/FontRecord.h"
#include "host/shell/FrameScratch.h"
#include "host/shell/GMKDataManager.h"
#include "host/shell/HostPassTypes.h"
#include "host/world/FontManager.h"
#include "host/world/ShapeDrawingManager.h"
#include "host/world/SpriteManager.h"
#include "host/world/WorldDrawing.h"
#include "tests/e2e/BmpImage.h"
#include "tests/engine/gl/offscreen/OffscreenWindow.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/world/SpriteTestSupport.h"
#include "tests/tools/shaders/ShaderTestSupport.h"
#include "tools/data/TableWriter.h"
#include "tools/fonts/FontDescriptionWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Matrix4;

namespace {

constexpr uint32_t kWidth = 64, kHeight = 32;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The host's effects, a font of the pixel font and a 64 x 32 target that a camera looks at one unit per pixel
// with GML (0, 0) in its top-left corner; shapes and text go through the managers and the engine renderers as the
// game makes them.
struct ShapeTextOffscreen : hosttest::DataFileTest {
    static inline OffscreenWindow s_window;
    static inline bool s_open = false;
    alignas(16) static inline uint8_t s_storage[PRenderer::kStorageSize];
    alignas(16) static inline uint8_t s_preprocess[524288];

    static void SetUpTestSuite()
    {
        InstallHostPassTypes();
        prepareShaderTools();
        installClusterPlatformLoaderGL();
        setGLContextCheck(true);
        s_open = s_window.open("shapes and text", 64, 64);
    }
    static void TearDownTestSuite()
    {
        {
            PRenderContextLock hold;
            PRenderInterface::getInstance().shutdown();
        }
        s_window.close();
        setGLContextCheck(false);
    }

    void SetUp() override
    {
        DataFileTest::SetUp();
        ASSERT_TRUE(s_open);
        std::vector<ArchiveSource> entries;
        for (const char* effect : {"Quad", "Circle", "Font", "IconFont"}) {
            const std::string name = std::string("GL/Shaders/") + effect + ".cgfx.quelm";
            entries.push_back({name, readFile(std::string(HOST_EFFECTS_DIR) + "/" + name)});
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
        m_drawing = std::make_unique<WorldDrawing>(*m_renderer, clusters, sprites, scratch, nullptr);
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
            m_renderer->flushRenderThread();
        }
        m_drawing.reset();
        if (m_renderer)
            m_renderer->finish();
        PPreprocessRingBuffer::getInstance().terminate();
        {
            PRenderContextLock hold;
            m_targetTexture.destroyTexture();
        }
        DataFileTest::TearDown();
    }

    // Opens a pass on the target cleared to black in the normal blend, runs draw, and reads the target back:
    // rows from the top, RGBA.
    template <typename Draw> std::vector<uint8_t> DrawAndRead(Draw draw)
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
        EXPECT_EQ(m_renderer->submit(), PRESULT_OK);
        EXPECT_EQ(m_renderer->flushRenderThread(), PRESULT_OK);
        PRenderContextLock hold;
        PTextureMapInfo info;
        EXPECT_EQ(m_targetTexture.mapCurrentSlotForRead(&info), PRESULT_OK);
        const auto* bytes = reinterpret_cast<const uint8_t*>(info.m_levels[0].m_address);
        std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
        for (uint32_t row = 0; row < kHeight; ++row) // GL's first row is the bottom one
            std::memcpy(&pixels[size_t(kHeight - 1 - row) * kWidth * 4], bytes + row * info.m_levels[0].m_rowPitch,
                        kWidth * 4);
        EXPECT_EQ(m_targetTexture.unmapSlotForRead(m_targetTexture.m_currentSlot, &info), PRESULT_OK);
        m_targetTexture.m_mapState = 0;
        return pixels;
    }

    // The pixel at GML (x, y).
    static std::vector<int> Pixel(const std::vector<uint8_t>& pixels, uint32_t x, uint32_t y)
    {
        const uint8_t* p = &pixels.at((size_t(y) * kWidth + x) * 4);
        return {p[0], p[1], p[2], p[3]};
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
    const std::vector<uint8_t> pixels = DrawAndRead([this] {
        m_shapes->SetColour(1, 0, 0);
        m_shapes->DrawRectangleAt(2, 3, 10, 5);
    });
    EXPECT_EQ(Pixel(pixels, 2, 3), kRed) << "the top-left corner";
    EXPECT_EQ(Pixel(pixels, 11, 7), kRed) << "the bottom-right corner";
    EXPECT_EQ(Pixel(pixels, 12, 7), kBlack) << "right of it";
    EXPECT_EQ(Pixel(pixels, 2, 8), kBlack) << "below it";
    EXPECT_EQ(Pixel(pixels, 1, 3), kBlack);
    EXPECT_EQ(Pixel(pixels, 2, 2), kBlack);
}

TEST_F(ShapeTextOffscreen, AnAdditiveRectangleAddsToWhatIsThereAndCirclesMixTheirColours)
{
    const float green[4] = {0, 1, 0, 1}, blue[4] = {0, 0, 1, 1};
    const std::vector<uint8_t> pixels = DrawAndRead([&] {
        m_shapes->SetColour(0, 1, 0);
        m_shapes->DrawRectangleAt(0, 0, 20, 10);
        m_shapes->SetBlendAdditive();
        m_shapes->SetColour(1, 0, 0);
        m_shapes->DrawRectangleAt(10, 0, 20, 10);
        m_shapes->SetBlendNormal();
        m_shapes->DrawCircleColours(48, 16, 8, green, blue);
    });
    EXPECT_EQ(Pixel(pixels, 5, 5), kGreen);
    EXPECT_EQ(Pixel(pixels, 15, 5), kYellow) << "red added to green";
    EXPECT_EQ(Pixel(pixels, 25, 5), kRed) << "red added to black";
    const std::vector<int> centre = Pixel(pixels, 48, 16);
    EXPECT_GT(centre[1], 200) << "the centre takes the inner colour";
    EXPECT_LT(centre[2], 60);
    EXPECT_EQ(Pixel(pixels, 48, 26), kBlack) << "outside the radius";
    EXPECT_EQ(Pixel(pixels, 58, 16), kBlack);
    EXPECT_NE(Pixel(pixels, 48, 9), kBlack) << "inside the rim";
}

TEST_F(ShapeTextOffscreen, TextMatchesItsGoldenImage)
{
    const std::vector<uint8_t> pixels = DrawAndRead([this] {
        m_shapes->SetColour(1, 1, 0);
        m_fonts->DrawText(1, 1, u"HELLO#42% AV");
        m_shapes->SetColour(1, 1, 1);
        m_fonts->SetHAlign(2);
        m_fonts->DrawText(63, 20, u"Zz!");
    });
    EXPECT_EQ(Pixel(pixels, 1, 2), kYellow) << "H's top-left pixel: one pixel below the line, yellow";
    EXPECT_EQ(Pixel(pixels, 1, 1), kBlack);

    TarvockE2E::BmpImage actual;
    actual.width = int32_t(kWidth);
    actual.height = int32_t(kHeight);
    for (size_t i = 0; i < pixels.size(); i += 4)
        actual.rgb.insert(actual.rgb.end(), {pixels[i], pixels[i + 1], pixels[i + 2]});
    const std::string golden = std::string(GOLDEN_DIR) + "/text.bmp";
    auto write = [&](const std::string& path) {
        const int32_t rowSize = (int32_t(kWidth) * 3 + 3) & ~3;
        std::vector<uint8_t> file(PFramework::kBmpHeaderSize + size_t(rowSize) * kHeight, 0);
        PFramework::writeBmpHeader(file.data(), int32_t(kWidth), int32_t(kHeight), rowSize);
        for (uint32_t y = 0; y < kHeight; ++y)
            std::memcpy(&file[PFramework::kBmpHeaderSize + size_t(kHeight - 1 - y) * size_t(rowSize)],
                        &actual.rgb[size_t(y) * kWidth * 3], kWidth * 3);
        PFramework::swapRedAndBlue(file.data() + PFramework::kBmpHeaderSize, int32_t(kWidth), int32_t(kHeight),
                                   rowSize);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), long(file.size()));
    };
    if (const char* update = std::getenv("TARVOCK_GOLDEN_UPDATE"); update && std::strcmp(update, "1") == 0)
        write(golden);
    TarvockE2E::BmpImage expected;
    std::string error;
    ASSERT_TRUE(TarvockE2E::readBmp(golden, expected, error)) << error;
    const std::string difference = TarvockE2E::compareImages(expected, actual, 0);
    if (!difference.empty())
        write(golden + ".actual");
    EXPECT_TRUE(difference.empty()) << difference << "; the image is in " << golden << ".actual";
}

} // namespace
