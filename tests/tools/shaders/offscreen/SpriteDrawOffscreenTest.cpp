/*
 * Draws sprite collections through the renderer into a small texture and checks both the pixels
 * and the draw commands recorded for them. The suite opens one window for its GL context; each
 * test then builds its own effect, material, textures and renderer. A collection is pointed at the
 * quad and the atlas, filled between map and unmap, recorded into the command buffer and
 * submitted, after which the target is read back. GL objects are created, read and released under
 * the render-context lock, and the lock is dropped before the steps that record and submit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/objects/PCamera.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/gl/PDrawCommandArguments.h"
#include "engine/gl/PPreprocessRingBuffer.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PTextureMapInfo.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PSpriteCollection.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PUtilitySprite.h"
#include "tests/engine/gl/offscreen/OffscreenWindow.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tests/tools/shaders/ShaderTestSupport.h"
#include "tests/tools/shaders/offscreen/OffscreenEffectSupport.h"
#include "tools/cluster/ClusterWriter.h"
#include "tools/shaders/ShaderClusterBuilder.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using Quelm::PSprite::PSpriteCollection;
using kvo::Vectormath::Scalar::Aos::Matrix4;

namespace {

// The unit quad scaled, turned and moved by the three per-instance streams of a sprite record; the texture
// rectangle picks the part of the atlas it shows.
const char* const kSpriteVertex = "#version 120\n"
                                  "attribute vec2 position;\n"
                                  "attribute vec4 placement;\n" // x, y, sin, cos
                                  "attribute vec4 texRect;\n"   // u, v, width, height
                                  "attribute vec4 sizing;\n"    // width, height, depth, angle
                                  "uniform mat4 modelviewproj;\n"
                                  "varying vec2 texcoord;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    vec2 local = position * sizing.xy;\n"
                                  "    vec2 turned = vec2(local.x * placement.w - local.y * placement.z,\n"
                                  "                       local.x * placement.z + local.y * placement.w);\n"
                                  "    texcoord = texRect.xy + (position + 0.5) * texRect.zw;\n"
                                  "    gl_Position = modelviewproj * vec4(turned + placement.xy, 0.0, 1.0);\n"
                                  "}\n";
const char* const kSpriteFragment = "#version 120\n"
                                    "uniform sampler2D diffuse;\n"
                                    "varying vec2 texcoord;\n"
                                    "void main() { gl_FragColor = texture2D(diffuse, texcoord); }\n";

// The pass name has to match the pass type registered in SetUpTestSuite and looked up in
// drawAndRead. Position is read per vertex, the three InstanceTransform streams once per sprite.
// The two source names are resolved by the loader lambda in SetUp.
const char* const kSpriteDescription = R"(effect Shaders/Sprite.cgfx
param modelviewproj modelviewproj float4x4
param diffuse texture none
stream position Vertex float2
stream placement InstanceTransform0 float4
stream texRect InstanceTransform1 float4
stream sizing InstanceTransform2 float4
pass QV_BlendNormal
  vertex sprite.vert
  fragment sprite.frag
  depth_test off
)";

// The atlas: 2x2 texels, red, green on the first row, blue, white on the second.
const uint8_t kSpriteTexels[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
// Side of the target in pixels and also the camera's extent in world units, which keeps one unit
// equal to one pixel.
constexpr uint32_t kSize = 8;

// What the three sprites of fill() cover on the 8x8 target: a rectangle of pixels and the colour it shows.
struct Cover {
    // Half-open ranges: x0 and y0 are covered, x1 and y1 are not, and y counts from the bottom
    // row.
    uint32_t x0, y0, x1, y1;
    std::vector<int> colour;
};
// Worked out from the sprites in fill(): a centre of (1, 1) and a size of 2x2 cover 0 to 2 both
// ways. The blue one is 4x2 around (4, 5); its quarter turn makes it 2 wide and 4 high, so x runs
// from 3 to 5 and y from 3 to 7. The rectangles do not overlap, so drawing order does not affect
// the result.
const Cover kCovers[] = {{0, 0, 2, 2, {255, 0, 0, 255}}, {4, 0, 6, 2, {0, 255, 0, 255}}, {3, 3, 5, 7, {0, 0, 255, 255}}};

// The sprite effect from the shader-cluster builder, the module's unit quad, the atlas with nearest sampling and
// an 8x8 target that a unit-per-pixel orthographic camera looks at.
struct SpriteDrawOffscreen : testing::Test {
    static inline OffscreenWindow s_window;
    // Kept from SetUpTestSuite so that SetUp can fail each test when the window did not open.
    static inline bool s_open = false;
    PCluster m_effectCluster;
    PEffectVariant* m_variant = nullptr;
    PMaterial* m_material = nullptr;
    PSamplerState m_sampler;
    PTexture2D m_atlas, m_targetTexture;
    std::unique_ptr<PRenderTarget> m_target;
    std::unique_ptr<PMeshInstance> m_quad;
    PCamera m_camera;
    PRenderContext m_context;
    // Declared after the context it is given, so it is destroyed before it.
    std::unique_ptr<PRenderer> m_renderer;
    std::vector<uint32_t> m_draws; // the instance count of each draw of the last drawAndRead, 0 for a plain one
    // Static, so the tests of the suite reuse the same memory; each SetUp hands it to a fresh
    // renderer.
    alignas(16) static inline uint8_t s_storage[PRenderer::kStorageSize];
    alignas(16) static inline uint8_t s_preprocess[524288];

    static void SetUpTestSuite()
    {
        // A function-local static outlives this call, so the later lookup by name in drawAndRead
        // still finds a live object.
        static PSceneRenderPassType s_blendNormal{"QV_BlendNormal", 0};
        prepareShaderTools();
        registerModule<PSprite::PUtilitySprite>().initialize();
        setGLContextCheck(true);
        // The window's own size does not matter to the results: the sprites are drawn into
        // m_targetTexture.
        s_open = s_window.open("sprite draw", 64, 64);
    }
    static void TearDownTestSuite()
    {
        {
            // The inner scope releases the lock before the window is closed.
            PRenderContextLock hold;
            PRenderInterface::getInstance().shutdown();
        }
        s_window.close();
        setGLContextCheck(false);
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_open);
        // Answers for whatever name is asked: "sprite.vert" gives the vertex source, anything else
        // the fragment source, and it does not report a missing file.
        const auto files = [](const std::string& name, std::string& text) {
            text = name == "sprite.vert" ? kSpriteVertex : kSpriteFragment;
            return true;
        };
        m_variant = offscreen::loadEffectVariant(kSpriteDescription, "sprite.shader", files, m_effectCluster);
        ASSERT_NE(m_variant, nullptr);
        m_material = m_variant->createMaterial(&m_effectCluster);
        ASSERT_NE(m_material, nullptr);

        {
            // Held for the GL objects alone; the scope ends before the renderer is set up.
            PRenderContextLock hold;
            ASSERT_EQ(offscreen::createNearestSampler(m_sampler), PRESULT_OK);
            offscreen::fillTexture2x2(m_atlas, kSpriteTexels);
            offscreen::makeSquareTexture(m_targetTexture, kSize);
            PGeometry::PMesh* mesh = registerModule<PSprite::PUtilitySprite>().buildQuadMesh();
            ASSERT_NE(mesh, nullptr);
            m_quad = std::make_unique<PMeshInstance>(mesh);
            ASSERT_EQ(m_quad->setMesh(mesh), PRESULT_OK);
        }
        // Wraps the texture by pointer, so the texture is created first and has to stay in place
        // as long as the target is used.
        m_target = std::make_unique<PRenderTarget>(&m_targetTexture);
        ASSERT_EQ(offscreen::bindDiffuse(*m_material, *m_variant, m_atlas, m_sampler), PRESULT_OK);

        // Maps 0 to 8 on both axes onto the whole target with y upward, so world point (0, 0) is
        // the lower left corner of the first pixel read back.
        m_camera.m_viewProjectionMatrix = Matrix4::orthographic(0, float(kSize), 0, float(kSize), -1, 1);
        ASSERT_EQ(PPreprocessRingBuffer::getInstance().initialize(s_preprocess, sizeof s_preprocess), PRESULT_OK);
        m_renderer = std::make_unique<PRenderer>(&m_context);
        ASSERT_EQ(m_renderer->initialize(s_storage), PRESULT_OK);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the renderer may not exist
        // yet.
        if (m_renderer)
            m_renderer->finish();
        PPreprocessRingBuffer::getInstance().terminate();
        PRenderContextLock hold;
        // The mesh instance refers to the module's quad mesh, so it goes before the mesh is
        // released.
        m_quad.reset();
        registerModule<PSprite::PUtilitySprite>().releaseQuadMesh();
        m_atlas.destroyTexture();
        m_targetTexture.destroyTexture();
        m_sampler.release();
    }

    // Points the collection at the quad, the sprite material and the atlas.
    void pointAtQuad(PSpriteCollection& collection)
    {
        collection.m_quadMeshInstance = m_quad.get();
        PMaterial* one = m_material;
        collection.m_quadMaterialSet.m_materials.setStorage(
            collection.m_quadMaterialSet.m_materials.allocateCopy(1, &one), 1);
        collection.m_textureAtlas = &m_atlas;
    }

    // Points the set-up collection at the quad and uploads three sprites: a red and a green 2x2 square on the
    // bottom row, and a blue 4x2 one turned upright above them.
    void fill(PSpriteCollection& collection)
    {
        pointAtQuad(collection);
        // Sprites are added and changed between map and unmap. The lock is taken just for the
        // unmap, which ends the upload.
        ASSERT_EQ(collection.map(), PRESULT_OK);
        struct Sprite {
            float x, y, width, height, angle;
            uint32_t u, v;
        };
        // Position is the sprite's centre, and u, v count texels of the 2x2 atlas: (0, 0) is red,
        // (1, 0) green and (0, 1) blue. With a texture size of one texel and nearest sampling,
        // each sprite shows a single flat colour.
        const Sprite sprites[] = {{1, 1, 2, 2, 0, 0, 0}, {5, 1, 2, 2, 0, 1, 0},
                                  {4, 5, 4, 2, std::numbers::pi_v<float> / 2, 0, 1}};
        for (const Sprite& s : sprites) {
            // A negative id means that no sprite was added, hence the check before the conversion
            // to unsigned.
            const int32_t id = collection.addSprite();
            ASSERT_GE(id, 0);
            const auto sprite = uint32_t(id);
            EXPECT_EQ(collection.setPosition(sprite, s.x, s.y), PRESULT_OK);
            EXPECT_EQ(collection.setSpriteSize(sprite, s.width, s.height), PRESULT_OK);
            EXPECT_EQ(collection.setRotation(sprite, s.angle), PRESULT_OK);
            EXPECT_EQ(collection.setSpriteTextureOrigin(sprite, s.u, s.v), PRESULT_OK);
            EXPECT_EQ(collection.setSpriteTextureSize(sprite, 1, 1), PRESULT_OK);
        }
        PRenderContextLock hold;
        ASSERT_EQ(collection.unmap(), PRESULT_OK);
    }

    // Draws the collection into the target cleared to black and reads the target back (rows bottom first).
    std::vector<uint8_t> drawAndRead(PSpriteCollection& collection)
    {
        const PRenderTargetBinding binding(m_target.get(), 0);
        EXPECT_EQ(m_renderer->setColorTarget(&binding, 0), PRESULT_OK);
        m_renderer->setCamera(&m_camera);
        EXPECT_EQ(m_renderer->setClearColor(0, 0, 0, 1), PRESULT_OK);
        EXPECT_EQ(m_renderer->beginRendering(1), PRESULT_OK);
        // Selects the effect pass to draw with; the name is the one in kSpriteDescription.
        m_renderer->m_sceneRenderPassType = PSceneRenderPassType::find("QV_BlendNormal");
        EXPECT_EQ(collection.draw(*m_renderer), PRESULT_OK);
        EXPECT_EQ(m_renderer->endRendering(), PRESULT_OK);
        // Unbinds the target once recording has ended; the commands recorded so far are run by the
        // submit below.
        EXPECT_EQ(m_renderer->setColorTarget(nullptr, 0), PRESULT_OK);
        m_draws.clear();
        // The commands are walked as an array from the first up to this end, before they are
        // submitted. A plain draw is noted as 0, so it cannot be mistaken for an instanced draw of
        // three. The loop also copes with a null first command.
        const auto* end = reinterpret_cast<const PRenderCommand*>(m_renderer->getCommandsEnd());
        for (const PRenderCommand* c = m_renderer->getFirstCommand(); c && c != end; ++c)
            if (c->m_kind == PRENDER_COMMAND_DRAW)
                m_draws.push_back(0);
            else if (c->m_kind == PRENDER_COMMAND_DRAW_INSTANCED)
                m_draws.push_back(getDrawInstanceCount(*c));
        EXPECT_EQ(m_renderer->submit(), PRESULT_OK);
        PRenderContextLock hold;
        PTextureMapInfo info;
        EXPECT_EQ(m_targetTexture.mapCurrentSlotForRead(&info), PRESULT_OK);
        const auto* bytes = reinterpret_cast<const uint8_t*>(info.m_levels[0].m_address);
        std::vector<uint8_t> pixels;
        // Copies row by row because the mapped rows lie m_rowPitch bytes apart, which may be more
        // than the 32 bytes of eight pixels. The result is tightly packed, 256 bytes in all.
        for (uint32_t y = 0; y < kSize; ++y)
            pixels.insert(pixels.end(), bytes + y * info.m_levels[0].m_rowPitch,
                          bytes + y * info.m_levels[0].m_rowPitch + kSize * 4);
        EXPECT_EQ(m_targetTexture.unmapSlotForRead(m_targetTexture.m_currentSlot, &info), PRESULT_OK);
        // Set back by hand after the unmap, as fillTexture2x2 does for the atlas.
        m_targetTexture.m_mapState = 0;
        return pixels;
    }

    // Every pixel: the colour of the sprite standing on it, black elsewhere.
    static void expectTheThreeSprites(const std::vector<uint8_t>& pixels)
    {
        ASSERT_EQ(pixels.size(), size_t(kSize * kSize * 4));
        for (uint32_t y = 0; y < kSize; ++y)
            for (uint32_t x = 0; x < kSize; ++x) {
                // Alpha is 255 because the target is cleared to (0, 0, 0, 1).
                std::vector<int> expected{0, 0, 0, 255};
                for (const Cover& cover : kCovers)
                    if (x >= cover.x0 && x < cover.x1 && y >= cover.y0 && y < cover.y1)
                        expected = cover.colour;
                // Four bytes per pixel, rows bottom first: pixel (3, 3) starts at (3 * 8 + 3) * 4
                // = 108.
                const uint8_t* p = &pixels[(y * kSize + x) * 4];
                // The extra parentheses keep the macro from splitting its arguments at the commas
                // in the braces.
                EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), expected) << x << "," << y;
            }
    }

    // For collections that have uploaded sprites: their GL buffers are released here under the
    // lock, before the fixture takes its own objects down. Blocks without buffers are skipped.
    static void releaseInstanceBlock(PSpriteCollection& collection)
    {
        PRenderContextLock hold;
        for (PGeometry::PDataBlockGL& block : collection.m_instanceSegment.m_vertexData)
            if (block.areBuffersCreated())
                block.releaseBuffers();
    }
};

TEST_F(SpriteDrawOffscreen, ThreeSpritesOverAnAtlasDrawInOneInstancedDraw)
{
    PSpriteCollection collection;
    // Room for four but three added: the expected instance count of 3 shows that the draw follows
    // the sprites uploaded, not the capacity.
    ASSERT_EQ(collection.initialize(4), PRESULT_OK);
    fill(collection);
    expectTheThreeSprites(drawAndRead(collection));
    EXPECT_EQ(m_draws, (std::vector<uint32_t>{3}));
    // After the submit and the read-back no use of the instance buffer is left counted.
    EXPECT_EQ(collection.m_instanceSegment.m_vertexData[0].m_buffers[0].m_useCount, 0);
    releaseInstanceBlock(collection);
}

TEST_F(SpriteDrawOffscreen, NothingUploadedDrawsNothing)
{
    PSpriteCollection collection;
    ASSERT_EQ(collection.initialize(4), PRESULT_OK);
    // Set up and pointed at the quad but not mapped or filled. Drawing it still has to return
    // PRESULT_OK, as drawAndRead expects, while recording no draw command.
    pointAtQuad(collection);
    const std::vector<uint8_t> pixels = drawAndRead(collection);
    EXPECT_TRUE(m_draws.empty());
    for (size_t i = 0; i < pixels.size(); i += 4)
        EXPECT_EQ((std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2]}), (std::vector<int>{0, 0, 0})) << i / 4;
}

TEST_F(SpriteDrawOffscreen, ACollectionLoadedFromAClusterDrawsTheSameOnceSetUp)
{
    PSpriteCollection stored;
    // The stored object is given just its capacity and an index map of that size, without
    // initialize(), so what is loaded later is not ready to draw.
    stored.m_maxSpriteCount = 3;
    ASSERT_EQ(stored.m_indexMap.resize(3), PRESULT_OK);
    ClusterTool::ClusterWriter writer;
    add(writer, stored);
    const std::vector<uint8_t> file = writer.write({});
    ASSERT_FALSE(file.empty()) << writer.getError();
    PCluster cluster;
    PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, cluster), PRESULT_OK);
    const std::vector<PSpriteCollection*> loaded = objectsOf<PSpriteCollection>(cluster);
    ASSERT_EQ(loaded.size(), 1u);
    // The collection belongs to the loaded cluster, which therefore has to outlive its use here.
    PSpriteCollection& collection = *loaded[0];

    EXPECT_EQ(collection.map(), PRESULT_NOT_INITIALIZED);
    EXPECT_EQ(collection.draw(*m_renderer), PRESULT_NOT_INITIALIZED) << "not set up: nothing to draw from";
    // The capacity comes from the loaded object: 3, exactly enough for the sprites of fill().
    ASSERT_EQ(collection.initialize(collection.getMaxSpriteCount()), PRESULT_OK);
    fill(collection);
    expectTheThreeSprites(drawAndRead(collection));
    EXPECT_EQ(m_draws, (std::vector<uint32_t>{3}));
    releaseInstanceBlock(collection);
}

} // namespace
