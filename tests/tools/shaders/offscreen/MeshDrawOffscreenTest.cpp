/*
 * Draws small meshes through PRenderer into an offscreen texture and compares the pixels read back
 * with colours worked out by hand. The fixture builds an effect, a material, a quad and a camera
 * that maps one unit to one pixel; drawAndRead then records a frame, submits it and copies the
 * texture out. Tests swap the target, the texture, the pass or the dynamic mesh before that call.
 * Window and device are shared by the suite, while the other GL objects are made in SetUp and
 * released in TearDown under the context lock. Dynamic meshes are attached by raw pointer, so
 * tests detach them before they die.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/objects/PCamera.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/core/semantics/PNamedSemantic.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/geometry/PMorphModifierWeightsUserDataObject.h"
#include "engine/geometry/PUtilityDynamicGeometry.h"
#include "engine/gl/PPreprocessRingBuffer.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PTextureMapInfo.h"
#include "engine/rendering/PDynamicMesh.h"
#include "engine/rendering/PDynamicMeshInstance.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PMeshInstanceSegmentContext.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PTexture2D.h"
#include "tests/engine/geometry/ModifierNetworkMesh.h"
#include "tests/engine/geometry/ModifierNetworkMeshCluster.h"
#include "tests/engine/gl/offscreen/OffscreenWindow.h"
#include "tests/tools/shaders/ShaderTestSupport.h"
#include "tests/tools/shaders/offscreen/OffscreenEffectSupport.h"
#include "tools/shaders/ShaderClusterBuilder.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Matrix4;

namespace {

const char* const kQuadVertex = "#version 120\n"
                                "attribute vec3 position;\n"
                                "attribute vec2 uv;\n"
                                "uniform mat4 modelviewproj;\n"
                                "varying vec2 texcoord;\n"
                                "void main()\n"
                                "{\n"
                                "    texcoord = uv;\n"
                                "    gl_Position = modelviewproj * vec4(position, 1.0);\n"
                                "}\n";
// The texel is passed through unchanged, so a pixel read back can be compared for equality with
// the bytes in kTexels.
const char* const kTexturedFragment = "#version 120\n"
                                      "uniform sampler2D diffuse;\n"
                                      "varying vec2 texcoord;\n"
                                      "void main() { gl_FragColor = texture2D(diffuse, texcoord); }\n";
// Magenta occurs nowhere in kTexels, so a pixel of this colour shows that the second pass drew it
// and not the textured one.
const char* const kSolidFragment = "#version 120\n"
                                   "void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }\n";

// The first pass blends by source alpha, but the texels used here have alpha 255, so the result is
// texel * 1 + background * 0 and the clear colour does not show through. The two passes differ in
// fragment shader, which is how a test tells them apart.
const char* const kQuadDescription = R"(effect Shaders/Quad.cgfx
switches ORTHO_CAMERA
param modelviewproj modelviewproj float4x4
param diffuse texture none
stream position Vertex float3
stream uv ST float2
pass QV_BlendNormal
  vertex quad.vert
  fragment textured.frag
  blend src_alpha one_minus_src_alpha
  depth_test off
pass QV_DrawTestRemapped
  vertex quad.vert
  fragment solid.frag
  depth_test off
)";

// A 2x2 texture: red, green on the first row, blue, white on the second.
const uint8_t kTexels[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};

// Writes one triangle over the lower-left half of the target, every corner sampling texel (0, 0).
class TriangleMesh : public PGeometry::PDynamicMesh {
public:
    // No instance is made here; the test constructs its own PDynamicMeshInstance on the stack.
    PDynamicMeshInstance* createInstance(PCluster&, PDynamicMeshInstance* existing) override { return existing; }
    // Fills the vertices at once on the calling thread and returns null, meaning there is no job
    // left to wait for.
    PGeometry::PDynamicMeshJob* generate(uint32_t, PPreprocessRingBufferBlock*, PGeometry::PDataBlockGL* const* blocks,
                                         PGeometry::PIndexDataBlockGL*) override
    {
        // Five floats a vertex, position then uv, 20 bytes in all, which must match the stream
        // offsets the test sets. In a 2x2 texture uv 0.25 is the centre of the first texel, so the
        // whole triangle is red.
        const float vertices[3][5] = {{0, 0, 0, 0.25f, 0.25f}, {4, 0, 0, 0.25f, 0.25f}, {0, 4, 0, 0.25f, 0.25f}};
        if (blocks[0] && blocks[0]->m_streamingData)
            std::memcpy(blocks[0]->m_streamingData, vertices, sizeof vertices);
        // Counts calls even when no block was given to write into, so the test can check how often
        // a draw asks for vertices.
        ++m_generated;
        return nullptr;
    }
    PGeometry::PDynamicMeshJob* generateWithFence(uint32_t segment, PPreprocessRingBufferBlock* preprocess,
                                                  PGeometry::PDataBlockGL* const* blocks,
                                                  PGeometry::PIndexDataBlockGL* indices,
                                                  const PGeometry::PDynamicMeshFence&) override
    {
        // The vertices are complete when generate returns, so the fence needs no handling.
        return generate(segment, preprocess, blocks, indices);
    }
    // Has nothing to wait for, since generate hands out no job.
    PResult waitForJob(PGeometry::PDynamicMeshJob*) override { return PRESULT_OK; }
    uint32_t m_generated = 0;
};

// The quad effect from the shader-cluster builder, a 2x2 texture with nearest sampling and a 4x4 target that a
// unit-per-pixel orthographic camera looks at.
struct MeshDrawOffscreen : testing::Test {
    // One window and device for the suite: a second device on a new context would start with the first one's
    // cached bindings.
    static inline OffscreenWindow s_window;
    // Set by the suite's set-up and asserted in each SetUp, so without a window the tests fail
    // there and do not go on to GL calls.
    static inline bool s_open = false;
    PRenderInterface& m_device = PRenderInterface::getInstance();
    // Declared first and therefore destroyed last: the variant is loaded into this cluster and the
    // material is created with it, and the raw pointers below refer to them.
    PCluster m_cluster;
    PEffectVariant* m_variant = nullptr;
    PMaterial* m_material = nullptr;
    PSamplerState m_sampler;
    // Declared before m_target, which is built on the address of m_targetTexture; reverse
    // destruction takes the target away first.
    PTexture2D m_texture, m_targetTexture;
    std::unique_ptr<PRenderTarget> m_target;
    PGeometry::PMesh m_mesh;
    std::unique_ptr<PMeshInstance> m_instance;
    PGeometry::PMaterialSet m_materials;
    PCamera m_camera;
    PRenderContext m_context;
    std::unique_ptr<PRenderer> m_renderer;
    // Working memory for the renderer, static and so reused from test to test. That works because
    // a fixture's renderer is destroyed before the next fixture is set up.
    alignas(16) static inline uint8_t s_storage[PRenderer::kStorageSize];
    // Backing memory of the preprocess ring. SetUp hands it over and TearDown terminates the ring,
    // so one test at a time uses it.
    alignas(16) static inline uint8_t s_preprocess[524288];
    // Has to equal the side of m_targetTexture, as drawAndRead and pixel compute their offsets
    // from it; useTarget changes both together.
    uint32_t m_size = 4; // the target's side in pixels, one unit each

    static void SetUpTestSuite()
    {
        // The host's pass type and one of the test, as static values of the program.
        static PSceneRenderPassType s_blendNormal{"QV_BlendNormal", 0};
        // drawAndRead and the remap test look pass types up by name, so this object has to exist
        // for as long as tests run.
        static PSceneRenderPassType s_remapped{"QV_DrawTestRemapped", 0};
        prepareShaderTools();
        setGLContextCheck(true);
        s_open = s_window.open("mesh draw", 64, 64);
    }
    static void TearDownTestSuite()
    {
        {
            PRenderContextLock hold;
            // The device is shut down while the context is held and the window still open, because
            // GL objects can be released only as long as their context exists.
            PRenderInterface::getInstance().shutdown();
        }
        s_window.close();
        setGLContextCheck(false);
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_open);
        // Names other than the first two get the solid shader, which here means solid.frag. The
        // loader never reports a missing file.
        const auto files = [](const std::string& name, std::string& text) {
            text = name == "quad.vert" ? kQuadVertex : name == "textured.frag" ? kTexturedFragment : kSolidFragment;
            return true;
        };
        m_variant = offscreen::loadEffectVariant(kQuadDescription, "quad.shader", files, m_cluster);
        ASSERT_NE(m_variant, nullptr);
        m_material = m_variant->createMaterial(&m_cluster);
        ASSERT_NE(m_material, nullptr);

        {
            // GL objects are made with the context lock held; the braces give it back before the
            // rest of the set-up.
            PRenderContextLock hold;
            ASSERT_EQ(offscreen::createNearestSampler(m_sampler), PRESULT_OK);
            offscreen::fillTexture2x2(m_texture, kTexels);
            offscreen::makeSquareTexture(m_targetTexture, 4);
        }
        m_target = std::make_unique<PRenderTarget>(&m_targetTexture);
        ASSERT_EQ(offscreen::bindDiffuse(*m_material, *m_variant, m_texture, m_sampler), PRESULT_OK);
        PMaterial* one = m_material;
        // The set's list has one entry, matching the mesh's single segment. The source pointer is
        // a local variable, hence the copy rather than a reference to it.
        m_materials.m_materials.setStorage(m_materials.m_materials.allocateCopy(1, &one), 1);

        // The quad: four corners of the 4x4 target as a strip, each with its texture corner.
        ASSERT_EQ(m_mesh.m_meshSegments.resize(1), PRESULT_OK);
        PGeometry::PMeshSegment& segment = m_mesh.m_meshSegments[0];
        // This value draws the four vertices as a strip. Tests that draw a three-vertex triangle
        // change it to 2.
        segment.m_primitiveType = 3;
        ASSERT_EQ(segment.m_vertexData.resize(1), PRESULT_OK);
        PGeometry::PDataBlockGL& block = segment.m_vertexData[0];
        // 20 bytes a vertex, 4 vertices and 2 streams: three position floats (12 bytes) plus two
        // uv floats (8 bytes), the shape of the quad array uploaded below.
        ASSERT_EQ(block.setLayout(20, 4, 2), PRESULT_OK);
        block.m_streams[0].m_renderDataType = PNamedSemanticValues<PGeometry::PRenderDataType>::find("Vertex");
        // Type 2 goes with the three floats of a position and type 1 with the two floats of a uv;
        // the dynamic streams in the tests use the same pairing.
        block.m_streams[0].m_type = 2;
        block.m_streams[1].m_renderDataType = PNamedSemanticValues<PGeometry::PRenderDataType>::find("ST");
        block.m_streams[1].m_type = 1;
        // The uv follows the three position floats, 3 * 4 = 12 bytes into the vertex.
        block.m_streams[1].m_offset = 12;
        m_instance = std::make_unique<PMeshInstance>(&m_mesh);
        ASSERT_EQ(m_instance->setMesh(&m_mesh), PRESULT_OK);

        // World 0 to 4 spans the 4 pixels of each axis, so pixel (x, y) has its centre at (x +
        // 0.5, y + 0.5) and expected places can be read straight from vertex coordinates.
        m_camera.m_viewProjectionMatrix = Matrix4::orthographic(0, 4, 0, 4, -1, 1);
        ASSERT_EQ(PPreprocessRingBuffer::getInstance().initialize(s_preprocess, sizeof s_preprocess), PRESULT_OK);
        m_renderer = std::make_unique<PRenderer>(&m_context);
        ASSERT_EQ(m_renderer->initialize(s_storage), PRESULT_OK);
        // Strip order: lower left, lower right, upper left, upper right. The first three uvs,
        // (0,0) (1,0) (0,1), also serve the three-vertex network triangles, so changing this order
        // changes the colours those tests expect.
        static const float quad[4][5] = {{0, 0, 0, 0, 0}, {4, 0, 0, 1, 0}, {0, 4, 0, 0, 1}, {4, 4, 0, 1, 1}};
        ASSERT_EQ(m_renderer->createVertexBuffers(&block), PRESULT_OK);
        ASSERT_EQ(m_renderer->uploadVertexData(&block, quad, sizeof quad), PRESULT_OK);
    }
    // Also runs when SetUp stopped at a failed assertion, which is why the renderer and the
    // segment count are tested before use.
    void TearDown() override
    {
        if (m_renderer)
            m_renderer->finish();
        PPreprocessRingBuffer::getInstance().terminate();
        {
            PRenderContextLock hold;
            if (m_mesh.m_meshSegments.getCount())
                m_mesh.m_meshSegments[0].m_vertexData[0].releaseBuffers();
            m_texture.destroyTexture();
            m_targetTexture.destroyTexture();
            m_sampler.release();
        }
    }

    // A target of size x size pixels in place of the 4x4 one, the camera still one unit per pixel.
    void useTarget(uint32_t size)
    {
        // The render target refers to the texture, so it goes before the texture is destroyed and
        // is built anew once the new one exists.
        m_target.reset();
        {
            PRenderContextLock hold;
            m_targetTexture.destroyTexture();
            offscreen::makeSquareTexture(m_targetTexture, size);
        }
        m_target = std::make_unique<PRenderTarget>(&m_targetTexture);
        m_size = size;
        m_camera.m_viewProjectionMatrix = Matrix4::orthographic(0, float(size), 0, float(size), -1, 1);
    }

    // A 2x2 texture of the texels (first row, then second); the caller holds the context lock.

    // Draws the instance into the target cleared to black, then reads the target back (rows bottom first).
    std::vector<uint8_t> drawAndRead(const char* passType, const std::function<void()>& draws = {})
    {
        // Passed by address to setColorTarget; as a local of the whole function it stays valid
        // until the target is unbound and the frame submitted.
        const PRenderTargetBinding binding(m_target.get(), 0);
        EXPECT_EQ(m_renderer->setColorTarget(&binding, 0), PRESULT_OK);
        m_renderer->setCamera(&m_camera);
        EXPECT_EQ(m_renderer->setClearColor(0, 0, 0, 1), PRESULT_OK);
        EXPECT_EQ(m_renderer->beginRendering(1), PRESULT_OK);
        // The pass is chosen by name for the frame. A material with a remap may still be drawn
        // through another one.
        m_renderer->m_sceneRenderPassType = PSceneRenderPassType::find(passType);
        // A callback records its own draws between beginRendering and endRendering, which lets a
        // test change state from one draw to the next. Without one, the fixture's instance is
        // drawn once.
        if (draws)
            draws();
        else
            EXPECT_EQ(m_renderer->renderMeshInstance(m_instance.get(), &m_materials), PRESULT_OK);
        EXPECT_EQ(m_renderer->endRendering(), PRESULT_OK);
        EXPECT_EQ(m_renderer->setColorTarget(nullptr, 0), PRESULT_OK);
        EXPECT_EQ(m_renderer->submit(), PRESULT_OK);
        // The lock is taken after submit, for mapping the texture and reading its bytes.
        PRenderContextLock hold;
        PTextureMapInfo info;
        EXPECT_EQ(m_targetTexture.mapCurrentSlotForRead(&info), PRESULT_OK);
        const auto* bytes = reinterpret_cast<const uint8_t*>(info.m_levels[0].m_address);
        std::vector<uint8_t> pixels;
        // Rows are copied one at a time because the mapped row pitch may be larger than the pixels
        // need. The result is tightly packed: 4 * 4 * 4 = 64 bytes for the small target, 16384 for
        // a 64x64 one.
        for (uint32_t y = 0; y < m_size; ++y)
            pixels.insert(pixels.end(), bytes + y * info.m_levels[0].m_rowPitch,
                          bytes + y * info.m_levels[0].m_rowPitch + 4 * m_size);
        EXPECT_EQ(m_targetTexture.unmapSlotForRead(m_targetTexture.m_currentSlot, &info), PRESULT_OK);
        m_targetTexture.m_mapState = 0;
        return pixels;
    }

    // Returns the four channels as ints, so that a failed comparison prints numbers and not
    // characters.
    std::vector<int> pixel(const std::vector<uint8_t>& pixels, uint32_t x, uint32_t y) const
    {
        // For a 4x4 target pixel (3, 3) starts at (3 * 4 + 3) * 4 = 60. The at() call throws for
        // an offset past the end instead of reading there.
        const uint8_t* p = &pixels.at((y * m_size + x) * 4);
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(MeshDrawOffscreen, ATexturedQuadDrawsEachTexelOverTwoByTwoPixels)
{
    const std::vector<uint8_t> pixels = drawAndRead("QV_BlendNormal");
    ASSERT_EQ(pixels.size(), 64u);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) {
            // Integer halves pick the texel: pixel (3, 1) gives 0 * 2 + 1 = 1, green, and pixel
            // (0, 2) gives 1 * 2 + 0 = 2, blue.
            const uint8_t* texel = kTexels[(y / 2) * 2 + x / 2];
            EXPECT_EQ(pixel(pixels, x, y), (std::vector<int>{texel[0], texel[1], texel[2], texel[3]}))
                << x << "," << y;
        }
    // Once the frame is submitted and read back, the draw must have given up its use of both the
    // texture and the vertex buffer.
    EXPECT_EQ(m_texture.m_buffers[0].m_useCount, 0);
    EXPECT_EQ(m_mesh.m_meshSegments[0].m_vertexData[0].m_buffers[0].m_useCount, 0);
}

// Four quads of one material in one range, their places and the material's texture changing between draws: each
// draws with the place and the texture it had when recorded, also where its material's bytes equal the previous
// draw's and nothing is sent again.
TEST_F(MeshDrawOffscreen, QuadsOfOneMaterialDrawWithThePlaceAndTextureEachHadWhenRecorded)
{
    // No colour here occurs in kTexels, so a quad drawn with the wrong texture fails at each of
    // its pixels.
    const uint8_t otherTexels[4][4] = {{255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}, {64, 64, 64, 255}};
    PTexture2D other;
    {
        PRenderContextLock hold;
        offscreen::fillTexture2x2(other, otherTexels);
    }
    // Four 4x4 quads tile the 8x8 target exactly, so no quad covers another.
    useTarget(8);
    struct Quad {
        uint32_t m_x, m_y;
        PTexture2D* m_texture;
        const uint8_t (*m_texels)[4];
    };
    // The order matters: the texture changes at the second and fourth draws and stays the same at
    // the third, which gives both the changed and the unchanged case in one range.
    const Quad quads[] = {
        {0, 0, &m_texture, kTexels}, {4, 4, &other, otherTexels}, {0, 4, &other, otherTexels}, {4, 0, &m_texture, kTexels}};
    // Sized in advance, because the instance is given addresses of elements and a growing vector
    // would move them. A separate matrix for each draw keeps the earlier ones unchanged.
    std::vector<PWorldMatrix> places(4);
    const std::vector<uint8_t> pixels = drawAndRead("QV_BlendNormal", [&] {
        for (uint32_t q = 0; q < 4; ++q) {
            Matrix4 place = Matrix4::identity();
            place.setCol(3, kvo::Vectormath::Scalar::Aos::Vector4{float(quads[q].m_x), float(quads[q].m_y), 0, 1});
            places[q].m_matrix = PMatrix4x3(place);
            m_instance->m_localToWorldMatrix = &places[q];
            // Rebinds the same material while draws are already recorded; those must keep the
            // texture they were recorded with.
            EXPECT_EQ(offscreen::bindDiffuse(*m_material, *m_variant, *quads[q].m_texture, m_sampler), PRESULT_OK);
            EXPECT_EQ(m_renderer->renderMeshInstance(m_instance.get(), &m_materials), PRESULT_OK);
        }
    });
    // The instance belongs to the fixture and outlives places, so the pointer is cleared.
    m_instance->m_localToWorldMatrix = nullptr;
    for (const Quad& quad : quads)
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x) {
                const uint8_t* texel = quad.m_texels[(y / 2) * 2 + x / 2];
                EXPECT_EQ(pixel(pixels, quad.m_x + x, quad.m_y + y),
                          (std::vector<int>{texel[0], texel[1], texel[2], texel[3]}))
                    << "quad at " << quad.m_x << "," << quad.m_y << ": " << x << "," << y;
            }
    // Neither texture may still be counted as in use, and this is checked before the local one is
    // destroyed.
    EXPECT_EQ(other.m_buffers[0].m_useCount, 0);
    EXPECT_EQ(m_texture.m_buffers[0].m_useCount, 0);
    PRenderContextLock hold;
    other.destroyTexture();
}

TEST_F(MeshDrawOffscreen, ARemappedMaterialDrawsThroughTheOtherPass)
{
    // The remap is set on the material alone; the frame below still asks for the first pass, so
    // magenta pixels can come only from the remap.
    m_material->m_remapFrom = PSceneRenderPassType::find("QV_BlendNormal");
    m_material->m_remapTo = PSceneRenderPassType::find("QV_DrawTestRemapped");
    // A null here would mean that the name was not registered, and the pixels would then tell
    // nothing about remapping.
    ASSERT_NE(m_material->m_remapTo, nullptr);
    const std::vector<uint8_t> pixels = drawAndRead("QV_BlendNormal");
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(pixel(pixels, x, y), (std::vector<int>{255, 0, 255, 255})) << x << "," << y;
}

TEST_F(MeshDrawOffscreen, ATriangleOfAFakeDynamicMeshDraws)
{
    TriangleMesh triangle;
    // The same layout as the quad's block: position at byte 0, uv at byte 12. It must agree with
    // the 20-byte vertices that TriangleMesh writes.
    PGeometry::PVertexStream streams[2];
    streams[0].m_renderDataType = PNamedSemanticValues<PGeometry::PRenderDataType>::find("Vertex");
    streams[0].m_type = 2;
    streams[1].m_renderDataType = PNamedSemanticValues<PGeometry::PRenderDataType>::find("ST");
    streams[1].m_type = 1;
    streams[1].m_offset = 12;
    ASSERT_EQ(triangle.m_dynamicStreams.resize(2), PRESULT_OK);
    triangle.m_dynamicStreams[0] = streams[0];
    triangle.m_dynamicStreams[1] = streams[1];
    ASSERT_EQ(triangle.m_segments.resize(1), PRESULT_OK);
    // Both streams come from the dynamic mesh, so the quad's own vertex data supplies neither, and
    // three vertices make the one triangle.
    triangle.m_segments[0].m_streamCount = 2;
    triangle.m_segments[0].m_elementCount = 3;
    PDynamicMeshInstance dynamic(&triangle);
    m_instance->m_dynamicMeshInstance = &dynamic;
    m_mesh.m_meshSegments[0].m_primitiveType = 2;
    const std::vector<uint8_t> pixels = drawAndRead("QV_BlendNormal");
    // The dynamic instance and its mesh are locals that end with this test, while m_instance lives
    // on in the fixture.
    m_instance->m_dynamicMeshInstance = nullptr;
    // One draw must ask for the vertices exactly once.
    EXPECT_EQ(triangle.m_generated, 1u);
    // The triangle's long side is x + y = 4. The centre of pixel (0, 0) adds up to 1 and is
    // inside; that of (3, 3) adds up to 7 and is outside.
    EXPECT_EQ(pixel(pixels, 0, 0), (std::vector<int>{255, 0, 0, 255})) << "inside the triangle: texel (0, 0)";
    EXPECT_EQ(pixel(pixels, 3, 3), (std::vector<int>{0, 0, 0, 255})) << "outside: the clear colour";
}

// The quad's mesh with a one-modifier network mesh in front: the network writes the Vertex stream of a triangle
// (three vertices, as the quad's first three give it ST), drawn through renderMeshInstance, the preprocess ring
// and the render thread's look-ahead into a 64x64 target.
struct NetworkDrawOffscreen : MeshDrawOffscreen {
    // Hides the base fixture's static function of the same name, so the base one has to be called
    // explicitly; it prepares the classes and opens the window before this module starts.
    static void SetUpTestSuite()
    {
        MeshDrawOffscreen::SetUpTestSuite();
        ASSERT_EQ(registerModule<PDynamicGeometry::PUtilityDynamicGeometry>().initialize(), PRESULT_OK);
    }
    static void TearDownTestSuite()
    {
        // Undoes the set-up in reverse, ending the module before the device and window go.
        registerModule<PDynamicGeometry::PUtilityDynamicGeometry>().terminate();
        MeshDrawOffscreen::TearDownTestSuite();
    }

    // Makes the network mesh the instance's dynamic mesh, its one stream the Vertex stream of the given type.
    void attach(OneModifierMesh& network, uint32_t vertexType)
    {
        PGeometry::PVertexStream& stream = network.m_mesh.m_dynamicStreams[0];
        stream.m_renderDataType = PNamedSemanticValues<PGeometry::PRenderDataType>::find("Vertex");
        stream.m_type = vertexType;
        m_instance->m_dynamicMeshInstance = &network.m_drawInstance;
        m_mesh.m_meshSegments[0].m_primitiveType = 2;
        // The network triangles reach coordinates up to 56, beyond the 4x4 target made by SetUp.
        useTarget(64);
    }

    static Matrix4 translation(float x, float y)
    {
        Matrix4 m = Matrix4::identity();
        m.setCol(3, kvo::Vectormath::Scalar::Aos::Vector4(x, y, 0, 1));
        return m;
    }

    // Drawn pixels and the clear colour where nothing was drawn.
    static inline const std::vector<int> kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};

    // The triangle (0,0) (16,0) (0,16) wholly on bone 1 of a "SkinVertex" network (index 1 weighs 1, index 0
    // weighs 0), attached; the quad's mesh gets the two bones, bone 0 at (40, 0), bone 1 at (32, 32).
    std::unique_ptr<OneModifierMesh> attachSkinnedTriangle()
    {
        // Input strides are 12 bytes for three position floats, 16 for four weights and 4 for four
        // byte indices; the output is 12 bytes a vertex, for 3 vertices. The arrays copied below
        // fill them exactly: 36, 48 and 12 bytes.
        auto network = std::make_unique<OneModifierMesh>(PDynamicGeometry::PModifier::find("SkinVertex"),
                                                         std::vector<uint16_t>{12, 16, 4}, uint16_t(12), 3);
        // An unknown modifier name gives null here, which the tests assert on, instead of a
        // network that cannot run.
        if (!network->m_network.m_modifiers[0].m_modifier)
            return nullptr;
        const float positions[9] = {0, 0, 0, 16, 0, 0, 0, 16, 0};
        const float weights[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        // Each vertex names bone 1 in its first slot, where its weight is 1. The other slots name
        // bone 0 with weight 0, so any influence of bone 0 would shift the triangle.
        const uint8_t indices[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        std::memcpy(network->input(0), positions, sizeof positions);
        std::memcpy(network->input(1), weights, sizeof weights);
        std::memcpy(network->input(2), indices, sizeof indices);
        attach(*network, 2);
        PGeometry::PMeshSegment& segment = m_mesh.m_meshSegments[0];
        // A nonzero result from a resize counts as failure and ends the set-up with null.
        if (m_mesh.m_defaultPose.resize(2) || m_mesh.m_skeletonMatrices.resize(2) || segment.m_skinBones.resize(2))
            return nullptr;
        for (uint16_t i = 0; i < 2; ++i) {
            // With identity skeleton matrices the default pose alone places the triangle: the
            // corner (16, 0) on bone 1 at (32, 32) lands at (48, 32).
            m_mesh.m_skeletonMatrices[i] = PMatrix4(Matrix4::identity());
            segment.m_skinBones[i].m_hierarchyMatrixIndex = i;
            segment.m_skinBones[i].m_skeletonMatrixIndex = i;
        }
        m_mesh.m_defaultPose[0] = PMatrix4(translation(40, 0));
        m_mesh.m_defaultPose[1] = PMatrix4(translation(32, 32));
        return network;
    }

    // A "Morph22" network of shape 0 at (8, 0) and shape 1 at (40, 40), attached; its network instance weighs
    // them (0, 1) through `weights`. Any weight on shape 0 would move the drawn triangle right by 8 or more.
    std::unique_ptr<OneModifierMesh> attachMorph(PDynamicGeometry::PMorphModifierWeightsUserDataObject& weights)
    {
        // Two inputs of 8 bytes a vertex, each a pair of floats, and an output of the same size;
        // three vertices make the 24 bytes of each array below.
        auto network = std::make_unique<OneModifierMesh>(PDynamicGeometry::PModifier::find("Morph22"),
                                                         std::vector<uint16_t>{8, 8}, uint16_t(8), 3);
        if (!network->m_network.m_modifiers[0].m_modifier)
            return nullptr;
        const float first[6] = {8, 0, 24, 0, 8, 16};
        const float second[6] = {40, 40, 56, 40, 40, 56};
        std::memcpy(network->input(0), first, sizeof first);
        std::memcpy(network->input(1), second, sizeof second);
        if (weights.m_weights.resize(2) || network->m_networkInstance.m_modifierUserData.resize(1))
            return nullptr;
        weights.m_weights[0] = 0.0f;
        weights.m_weights[1] = 1.0f;
        // The network refers to the caller's weights object, so weights has to live as long as the
        // network is drawn.
        network->m_networkInstance.m_modifierUserData[0] = reflectedFromObject(&weights);
        // Type 1 streams two floats; GL supplies 0 for the z that the shader's vec3 position
        // expects.
        attach(*network, 1);
        return network;
    }
};

TEST_F(NetworkDrawOffscreen, ATwoBoneSkinnedTriangleDrawsWhereBoneOnePutsItAndFollowsIt)
{
    std::unique_ptr<OneModifierMesh> network = attachSkinnedTriangle();
    ASSERT_NE(network, nullptr);
    struct Place {
        float m_x, m_y;
    };
    // The same network is drawn twice with only bone 1 moved, so the second round fails if a
    // matrix from the first is still in use.
    for (const Place bone1 : {Place{32, 32}, Place{8, 40}}) {
        SCOPED_TRACE(testing::Message() << "bone 1 at " << bone1.m_x << "," << bone1.m_y);
        m_mesh.m_defaultPose[1] = PMatrix4(translation(bone1.m_x, bone1.m_y));
        const std::vector<uint8_t> pixels = drawAndRead("QV_BlendNormal");
        const auto x = uint32_t(bone1.m_x), y = uint32_t(bone1.m_y);
        // Offset 2.5 of 16 gives uv 0.16 on both axes, which nearest sampling puts in the first
        // texel, red.
        EXPECT_EQ(pixel(pixels, x + 2, y + 2), kRed) << "inside, by its first corner: texel (0, 0)";
        // The centre is 13.5 + 1.5 = 15 from the corner, just inside the long side at 16. Its uv
        // lies in another texel, so the check is for not black rather than for red.
        EXPECT_NE(pixel(pixels, x + 13, y + 1), kBlack) << "inside, by its second corner";
        // Here the offsets add up to 29, well past 16.
        EXPECT_EQ(pixel(pixels, x + 14, y + 14), kBlack) << "past its long side";
        EXPECT_EQ(pixel(pixels, 2, 2), kBlack) << "where the unskinned triangle would lie";
        EXPECT_EQ(pixel(pixels, 42, 2), kBlack) << "where bone 0 would put it";
    }
    m_instance->m_dynamicMeshInstance = nullptr;
}

TEST_F(NetworkDrawOffscreen, AMorphWeighingItsSecondShapeOneDrawsThatShape)
{
    // Declared before network, so it is destroyed after the network that points to it.
    PDynamicGeometry::PMorphModifierWeightsUserDataObject weights;
    std::unique_ptr<OneModifierMesh> network = attachMorph(weights);
    ASSERT_NE(network, nullptr);
    const std::vector<uint8_t> pixels = drawAndRead("QV_BlendNormal");
    m_instance->m_dynamicMeshInstance = nullptr;
    EXPECT_EQ(pixel(pixels, 42, 42), kRed) << "the second shape, by its first corner";
    // Relative to the corner (40, 40) this centre is (13.5, 1.5), inside the long side; x = 58 in
    // the next check is past the corner at 56.
    EXPECT_NE(pixel(pixels, 53, 41), kBlack) << "the second shape, by its second corner";
    EXPECT_EQ(pixel(pixels, 58, 41), kBlack) << "past the second shape";
    EXPECT_EQ(pixel(pixels, 10, 2), kBlack) << "the first shape weighs nothing";
}

// Both meshes written by the cluster writer, their inputs in data blocks of the cluster, loaded, and drawn through
// the instance the loaded mesh makes with the loaded network instance: the pixels of the meshes in memory.
TEST_F(NetworkDrawOffscreen, TheSameMeshesFromAWriterClusterDrawTheSame)
{
    PDynamicGeometry::PMorphModifierWeightsUserDataObject weights;
    // One kind of network: how to attach it, how many bones the written scene takes, and further
    // objects the network refers to that must go into the cluster as well.
    struct Case {
        const char* m_what;
        std::function<std::unique_ptr<OneModifierMesh>()> m_attach;
        uint32_t m_bones;
        std::vector<std::pair<PClassDescriptor*, PBase*>> m_further;
    };
    const Case cases[] = {
        {"SkinVertex", [&] { return attachSkinnedTriangle(); }, 2, {}},
        {"Morph22", [&] { return attachMorph(weights); }, 0,
         {{getTypeDescriptor<PDynamicGeometry::PMorphModifierWeightsUserDataObject>(), reflectedFromObject(&weights)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        std::unique_ptr<OneModifierMesh> network = c.m_attach();
        ASSERT_NE(network, nullptr);
        // Serves as the reference image, drawn before anything is written or loaded.
        const std::vector<uint8_t> inMemory = drawAndRead("QV_BlendNormal");
        m_instance->m_dynamicMeshInstance = nullptr;

        ModifierNetworkMeshCluster scene(*network, c.m_bones);
        ASSERT_TRUE(scene.m_complete);
        const std::vector<uint8_t> file = scene.write(c.m_further);
        ASSERT_FALSE(file.empty()) << scene.m_error;
        PCluster cluster;
        PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
        // The cluster is filled from the bytes just written, so the objects found below come from
        // loading and not from the network in memory.
        ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, cluster), PRESULT_OK);
        const auto meshes = objectsOf<PDynamicGeometry::PModifierNetworkDynamicMesh>(cluster);
        const auto instances = objectsOf<PDynamicGeometry::PModifierNetworkInstance>(cluster);
        ASSERT_EQ(meshes.size(), 1u);
        ASSERT_EQ(instances.size(), 1u);
        ASSERT_NE(meshes[0]->getSegmentNetwork(0), nullptr);
        // The loaded mesh must have input data of its own; otherwise equal pixels could come from
        // the original's memory.
        EXPECT_NE(meshes[0]->m_modifierNetworkInputs[0], network->m_mesh.m_modifierNetworkInputs[0]);
        auto* drawn = static_cast<PModifierNetworkDynamicMeshInstance*>(meshes[0]->createInstance(cluster, nullptr));
        ASSERT_NE(drawn, nullptr);
        PDynamicGeometry::PModifierNetworkInstance* networkInstances[1] = {instances[0]};
        // The list lies in a local array, so that array must last through the draw below; the
        // loaded network instance takes the place of the one in memory.
        drawn->m_modifierNetworkInstances.setExternal(networkInstances, 1);
        m_instance->m_dynamicMeshInstance = drawn;
        const std::vector<uint8_t> fromCluster = drawAndRead("QV_BlendNormal");
        // Cleared before the loaded cluster and its objects end with this round of the loop.
        m_instance->m_dynamicMeshInstance = nullptr;

        // The whole images are compared, so a stray pixel outside the triangle fails too.
        EXPECT_EQ(fromCluster, inMemory);
        uint32_t red = 0;
        for (uint32_t y = 0; y < m_size; ++y)
            for (uint32_t x = 0; x < m_size; ++x)
                red += pixel(fromCluster, x, y) == kRed;
        // Two black images would also be equal, so this shows that something was drawn. The red
        // square has 64 pixels, which leaves the bound of 32 a wide margin.
        EXPECT_GT(red, 32u) << "the triangle was drawn, its red corner an 8x8 square";
    }
}

} // namespace
