/*
 * Drives the GL cluster loader over small clusters built in memory and compares what arrived at
 * GLRecorder with the bytes fed in. A test adds objects to m_cluster, describes the device data
 * with header() and calls load(), which reads index bytes, then vertex bytes, then texture levels
 * from a single stream. Header sizes and stream length have to agree, since a stream that ends
 * early is itself a tested failure. The table-driven tests make a new recorder, cluster and loader
 * for each case, so that counts start from zero. Class registration and the loader factory are
 * checked as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/reflection/PClassPlaceholder.h"
#include "engine/core/cluster/PClusterFormat.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTexture3D.h"
#include "engine/rendering/PTextureCubeMap.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/gl/GLRecorder.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using namespace Quelm::PGeometry;
using Quelm::PSerialization::PStreamReaderMemory;
using Quelm::PSerialization::PBinary::PClusterHeader;
using Quelm::PSerialization::PBinary::PClusterPlatformLoaderGL;

namespace {

// Byte i holds i + 1, wrapping to 0 after 255, so neighbouring bytes differ and data taken from a
// wrong offset fails the comparison. With 6 index bytes in front, the vertex part begins with 7.
std::vector<uint8_t> countingBytes(size_t n)
{
    std::vector<uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), uint8_t(1));
    return bytes;
}

class ClusterPlatformLoaderGL : public ::testing::Test {
public:
    static void SetUpTestSuite() { prepareRenderingClasses(); }

    // A size of 0 means that the cluster has no data of that kind. maxTexture is the size of the
    // staging buffer, so it has to hold the largest single level, not the sum of all levels.
    PClusterHeader header(uint32_t index, uint32_t vertex, uint32_t maxTexture)
    {
        PClusterHeader h;
        h.m_indexBufferSize = index;
        h.m_vertexBufferSize = vertex;
        h.m_maxTextureBufferSize = maxTexture;
        return h;
    }

    // begin, end over the bytes, cleanup: what a cluster load does; the first failing stage's result.
    PResult load(const PClusterHeader& h, const std::vector<uint8_t>& bytes)
    {
        PStreamReaderMemory reader(bytes.data(), uint32_t(bytes.size()));
        PResult result = m_loader.begin(*m_cluster, h);
        if (result == PRESULT_OK)
            result = m_loader.end(reader, *m_cluster);
        // Kept in the fixture because the reader is gone once load() returns; tests use it to see
        // how many bytes were consumed.
        m_position = reader.getPosition();
        // Runs whatever the result was, since a begin that fails part-way may already have mapped
        // a buffer.
        m_loader.cleanup();
        return result;
    }

    // mipmaps counts the levels below the base one, so 8x2 with 3 mipmaps has four levels. The
    // texture is made in the current m_cluster, so a test that replaces the cluster has to do so
    // before calling this.
    PTexture2D* texture2D(const char* format, uint32_t width, uint32_t height, uint32_t mipmaps)
    {
        PTexture2D* texture = makeObject<PTexture2D>(*m_cluster);
        texture->m_format = textureFormat(format);
        texture->m_width = width;
        texture->m_height = height;
        texture->m_mipmapCount = mipmaps;
        texture->m_textureFlags = 0;
        return texture;
    }

    // Declared before the cluster and the loader, and therefore destroyed after them: should their
    // destructors make GL calls, a recorder is still there.
    GLRecorder m_gl;
    std::unique_ptr<PCluster> m_cluster = std::make_unique<PCluster>();
    PClusterPlatformLoaderGL m_loader;
    uint32_t m_position = 0;
};

TEST_F(ClusterPlatformLoaderGL, ClassesTakeTheirPlacesInTheRegistrationListAndComplete)
{
    // A class installed over a placeholder has to keep that placeholder's index, so the list is
    // checked by position and not by search. The size check is fatal because the lines after it
    // read elements 1 and 2.
    auto classes = getStaticClasses();
    ASSERT_GT(classes.size(), 2u);
    EXPECT_EQ(classes[1], getTypeDescriptor<PTexture2DBase>()) << "the placeholder's index";
    EXPECT_EQ(classes[2], getTypeDescriptor<PTexture2D>());
    EXPECT_EQ(findPlaceholderClass("PTexture2D"), nullptr);
    EXPECT_NE(findPlaceholderClass("PInputMapper"), nullptr) << "lines nobody installed keep their placeholder";

    PNamespace* global = PNamespace::GetGlobalNamespace();
    EXPECT_EQ(global->getClassDescriptor("PSamplerState"), getTypeDescriptor<PSamplerState>());
    const PClassDescriptor* chain = getTypeDescriptor<PTexture2D>();
    // Climbs the parent links from the class to its root, with the GL class sitting between
    // PTexture2D and its base. The null check is fatal because the next line dereferences chain;
    // after PBase the pointer moves once more but is not read.
    for (const char* name : {"PTexture2D", "PTexture2DGL", "PTexture2DBase", "PTextureCommonBase", "PBase"}) {
        ASSERT_NE(chain, nullptr) << name;
        EXPECT_STREQ(chain->m_name, name);
        chain = chain->getParent();
    }
    EXPECT_TRUE(getTypeDescriptor<PMeshSegment>()->isTypeOf(*getTypeDescriptor<PMeshSegmentGL>()));
}

TEST_F(ClusterPlatformLoaderGL, ClusterWithoutDeviceDataTouchesNothing)
{
    // With all three sizes 0 the load succeeds without a single GL call, so not even the sampler
    // state gets its GL object.
    texture2D("RGBA8", 4, 4, 0);
    makeObject<PSamplerState>(*m_cluster);
    EXPECT_EQ(load(header(0, 0, 0), {}), PRESULT_OK);
    EXPECT_EQ(m_gl.m_calls, 0);
    EXPECT_EQ(m_cluster->m_indexBuffer, 0u);
}

TEST_F(ClusterPlatformLoaderGL, IndexAndVertexDataFillTheSharedBuffersThatEveryBlockNames)
{
    // Covers the places a block can have in a cluster: index blocks of their own, one embedded in
    // a mesh segment, a vertex block with its default ring and one whose ring is empty.
    PIndexDataBlockGL* indices[] = {makeObject<PIndexDataBlockGL>(*m_cluster), makeObject<PIndexDataBlockGL>(*m_cluster)};
    PMeshSegment* segment = makeObject<PMeshSegment>(*m_cluster);
    PDataBlockGL* vertices = makeObject<PDataBlockGL>(*m_cluster);
    PDataBlockGL* emptyRing = makeObject<PDataBlockGL>(*m_cluster);
    emptyRing->m_buffers.setStorage(nullptr, 0); // a ring loaded without slots
    EXPECT_FALSE(vertices->areBuffersCreated());

    // Only the header tells the loader that the stream splits at byte 6. A final position of 18
    // shows that both parts were consumed.
    const std::vector<uint8_t> bytes = countingBytes(6 + 12);
    ASSERT_EQ(load(header(6, 12, 0), bytes), PRESULT_OK);
    EXPECT_EQ(m_position, 18u);

    const uint32_t indexBuffer = m_cluster->m_indexBuffer, vertexBuffer = m_cluster->m_vertexBuffer;
    ASSERT_NE(indexBuffer, 0u);
    ASSERT_NE(vertexBuffer, 0u);
    EXPECT_EQ(m_gl.m_buffers[indexBuffer], std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6));
    EXPECT_EQ(m_gl.m_buffers[vertexBuffer], std::vector<uint8_t>(bytes.begin() + 6, bytes.end()));
    // GL does not allow drawing from a buffer under an ordinary mapping, so the load has to unmap
    // both before it returns.
    EXPECT_TRUE(m_gl.m_mapped.empty());

    for (PIndexDataBlockGL* block : {indices[0], indices[1], &segment->m_indexData}) {
        EXPECT_TRUE(block->areBuffersCreated());
        EXPECT_EQ(block->m_buffers[0].m_glBuffer, indexBuffer);
    }
    // The ring without slots has to come out with one, otherwise there is no place for the shared
    // buffer's name. The count is checked fatally because the next line reads slot 0.
    for (PDataBlockGL* block : {vertices, emptyRing}) {
        EXPECT_TRUE(block->areBuffersCreated());
        ASSERT_EQ(block->m_buffers.getCount(), 1u);
        EXPECT_EQ(block->m_buffers[0].m_glBuffer, vertexBuffer);
    }
}

// Each level goes through the staging buffer with exactly its bytes: width x height (x depth) x bits per pixel
// / 8, edges rounded up to 4 for block-compressed formats, edges halving down to 1.
TEST_F(ClusterPlatformLoaderGL, TextureLevelsReadTheirByteCounts)
{
    // make adds the texture to the fixture's cluster; sizes lists the expected bytes of each level
    // in stream order.
    struct Case {
        const char* name;
        std::function<void(ClusterPlatformLoaderGL&)> make;
        std::vector<GLsizeiptr> sizes;
    };
    // RGBA8 at 8x2 takes 8 * 2 * 4 = 64 bytes, and 4x1, 2x1 and 1x1 follow with 16, 8 and 4. DXT1
    // at 8x2 counts as 8x4 at half a byte per pixel, which is 16 bytes, and each smaller level
    // still fills one 4x4 block of 8 bytes.
    const Case cases[] = {
        {"2D 32-bit 8x2, 3 mipmaps", [](auto& t) { t.texture2D("RGBA8", 8, 2, 3); }, {64, 16, 8, 4}},
        {"2D block-compressed 4 bpp", [](auto& t) { t.texture2D("DXT1", 8, 2, 3); }, {16, 8, 8, 8}},
        {"3D 32-bit 4x2x2, 1 mipmap",
         [](auto& t) {
             // The depth halves along with the other edges: 4 * 2 * 2 * 4 = 64 bytes, then 2 * 1 *
             // 1 * 4 = 8.
             PTexture3D* texture = makeObject<PTexture3D>(*t.m_cluster);
             texture->m_format = textureFormat("RGBA8");
             texture->m_width = 4, texture->m_height = 2, texture->m_depth = 2, texture->m_mipmapCount = 1;
         },
         {64, 8}},
        {"cube 8-bit edge 4, 1 mipmap: six faces, each with its levels",
         [](auto& t) {
             // At one byte per pixel a face takes 4 * 4 = 16 and then 2 * 2 = 4 bytes. The stream
             // goes face by face and not level by level, which is why 16 and 4 alternate.
             PTextureCubeMap* texture = makeObject<PTextureCubeMap>(*t.m_cluster);
             texture->m_format = textureFormat("L8");
             texture->m_size = 4, texture->m_mipmapCount = 1;
         },
         {16, 4, 16, 4, 16, 4, 16, 4, 16, 4, 16, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes over from m_gl for this case and has to exist before the load, or the calls would
        // be recorded elsewhere.
        GLRecorder gl;
        m_cluster = std::make_unique<PCluster>(); // a fresh cluster per case
        c.make(*this);
        const GLsizeiptr total = std::accumulate(c.sizes.begin(), c.sizes.end(), GLsizeiptr(0));
        const std::vector<uint8_t> bytes = countingBytes(size_t(total));
        m_loader = {};
        // 64 bytes of staging equal the largest level in the table. That is enough even for the
        // cases of 92 and 120 bytes in total, because levels pass through one at a time.
        ASSERT_EQ(load(header(0, 0, 64), bytes), PRESULT_OK);
        EXPECT_EQ(m_position, uint32_t(total));
        ASSERT_EQ(gl.m_pixelBufferSizes.size(), c.sizes.size() + 1) << "the staging buffer's creation first";
        EXPECT_EQ(gl.m_pixelBufferSizes[0], 64);
        // Leaves out the creation at index 0, so that entry i + 1 belongs to level i and shows
        // that level's own size, not the 64 of the whole buffer.
        EXPECT_EQ(std::vector<GLsizeiptr>(gl.m_pixelBufferSizes.begin() + 1, gl.m_pixelBufferSizes.end()), c.sizes);
        ASSERT_EQ(gl.m_uploads.size(), c.sizes.size());
        // Moves through the source bytes in step with the uploads, so a level that was skipped,
        // repeated or taken out of order fails from that upload on.
        size_t offset = 0;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            EXPECT_EQ(gl.m_uploads[i].m_bytes,
                      std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + offset + size_t(c.sizes[i])))
                << "upload " << i;
            offset += size_t(c.sizes[i]);
        }
        EXPECT_EQ(gl.m_deleted.size(), 1u) << "the staging buffer is released";
    }
}

TEST_F(ClusterPlatformLoaderGL, TextureLevelsReachEverySlotWithTheirSizes)
{
    PTexture2D* texture = texture2D("RGBA8", 8, 2, 2);
    // Four bytes per pixel for 8x2, 4x1 and 2x1. The chain ends there because the texture declares
    // two mipmaps, although a 1x1 level would be possible.
    ASSERT_EQ(load(header(0, 0, 64), countingBytes(64 + 16 + 8)), PRESULT_OK);
    EXPECT_TRUE(texture->isCreated());
    ASSERT_EQ(m_gl.m_uploads.size(), 3u);
    // Level, width and height. The height reaches 1 at level 1 and stays there while the width
    // goes on halving.
    const GLsizei expected[][3] = {{0, 8, 2}, {1, 4, 1}, {2, 2, 1}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m_gl.m_uploads[i].m_target, GLenum(GL_TEXTURE_2D));
        EXPECT_EQ(m_gl.m_uploads[i].m_level, expected[i][0]);
        EXPECT_EQ(m_gl.m_uploads[i].m_width, expected[i][1]);
        EXPECT_EQ(m_gl.m_uploads[i].m_height, expected[i][2]);
    }
}

TEST_F(ClusterPlatformLoaderGL, SamplersAreCreatedAndTheFirstFailureEndsTheStage)
{
    PSamplerState* samplers[] = {makeObject<PSamplerState>(*m_cluster), makeObject<PSamplerState>(*m_cluster)};
    samplers[1]->m_wrapS = 200; // a byte from a file beyond the wrap table
    // The 4 index bytes are needed so that the header declares device data; with all sizes 0 the
    // samplers would stay uncreated, as in ClusterWithoutDeviceDataTouchesNothing.
    ASSERT_EQ(load(header(4, 0, 0), countingBytes(4)), PRESULT_OK);
    for (PSamplerState* sampler : samplers) {
        EXPECT_NE(sampler->m_glSampler, 0u);
        EXPECT_TRUE(sampler->m_flags & PSamplerStateBase::kSamplerCreated);
    }
    // samplers[0] was not changed after its construction, so these are the GL values of the
    // default state.
    auto& parameters = m_gl.m_samplerParameters[samplers[0]->m_glSampler];
    EXPECT_EQ(parameters[GL_TEXTURE_MIN_FILTER], float(GL_LINEAR_MIPMAP_LINEAR));
    EXPECT_EQ(parameters[GL_TEXTURE_WRAP_S], float(GL_REPEAT));
    EXPECT_EQ(parameters[GL_TEXTURE_MAX_LOD], 1024.0f);
    EXPECT_EQ(parameters[GL_TEXTURE_COMPARE_FUNC], float(GL_LESS));
    EXPECT_EQ(m_gl.m_samplerParameters[samplers[1]->m_glSampler][GL_TEXTURE_WRAP_S], float(GL_REPEAT))
        << "a value past the table is applied as the default";

    // begin and end are called directly here because load() works on m_cluster. begin still
    // succeeds with failing samplers, since they are created in end.
    PCluster other;
    PSamplerState* failing = makeObject<PSamplerState>(other);
    PClusterPlatformLoaderGL loader;
    m_gl.m_failSamplers = true;
    const std::vector<uint8_t> bytes = countingBytes(4);
    PStreamReaderMemory reader(bytes.data(), 4);
    ASSERT_EQ(loader.begin(other, header(4, 0, 0)), PRESULT_OK);
    EXPECT_EQ(loader.end(reader, other), PRESULT_RESOURCE_UNAVAILABLE);
    EXPECT_EQ(failing->m_glSampler, 0u);
    loader.cleanup();
}

// Every failure of either stage, and what the load leaves behind: nothing mapped, no staging buffer.
TEST_F(ClusterPlatformLoaderGL, FailuresReturnTheirCodesAndCleanupUnmapsWhatWasMapped)
{
    // arrange runs once the case's cluster and recorder exist, so it can add a texture or choose
    // the GL call that fails.
    struct Case {
        const char* name;
        uint32_t index, vertex, maxTexture;
        size_t bytes;
        std::function<void(ClusterPlatformLoaderGL&, GLRecorder&)> arrange;
        PResult expected;
    };
    const auto none = [](auto&, auto&) {};
    // Buffer generations are numbered from 0 in the order begin makes them: index, vertex,
    // staging. The stream holds 4 index bytes, 4 vertex bytes and the texture, where a 2x2 RGBA8
    // level takes 16. So 3 bytes end inside the index part, 7 inside the vertex part, and 8 + 15
    // one byte before the level is complete.
    const Case cases[] = {
        {"index buffer not created", 4, 4, 16, 8, [](auto&, auto& gl) { gl.m_failBufferGeneration = {0}; },
         PRESULT_OUT_OF_MEMORY},
        {"index buffer not mapped", 4, 4, 16, 8,
         [](auto&, auto& gl) { gl.m_failMap = {GL_ELEMENT_ARRAY_BUFFER}; }, PRESULT_OUT_OF_MEMORY},
        {"vertex buffer not created", 4, 4, 16, 8, [](auto&, auto& gl) { gl.m_failBufferGeneration = {1}; },
         PRESULT_OUT_OF_MEMORY},
        {"vertex buffer not mapped", 4, 4, 16, 8, [](auto&, auto& gl) { gl.m_failMap = {GL_ARRAY_BUFFER}; },
         PRESULT_OUT_OF_MEMORY},
        {"staging buffer not created", 4, 4, 16, 8, [](auto&, auto& gl) { gl.m_failBufferGeneration = {2}; },
         PRESULT_OUT_OF_MEMORY},
        {"short index data", 4, 4, 16, 3, none, PRESULT_UNKNOWN_ERROR},
        {"short vertex data", 4, 4, 16, 7, none, PRESULT_UNKNOWN_ERROR},
        {"staging buffer not mapped", 4, 4, 16, 8 + 16,
         [](auto& t, auto& gl) {
             t.texture2D("RGBA8", 2, 2, 0);
             gl.m_failMap = {GL_PIXEL_UNPACK_BUFFER};
         },
         PRESULT_UNKNOWN_ERROR},
        {"short texture data", 4, 4, 16, 8 + 15, [](auto& t, auto&) { t.texture2D("RGBA8", 2, 2, 0); },
         PRESULT_UNKNOWN_ERROR},
        {"texture of the null format", 4, 4, 16, 8 + 16, [](auto& t, auto&) { t.texture2D("UNKNOWN", 2, 2, 0); },
         PRESULT_INSUFFICIENT_INFORMATION},
        {"texture without a format", 4, 4, 16, 8 + 16,
         [](auto& t, auto&) { t.texture2D("RGBA8", 2, 2, 0)->m_format = nullptr; }, PRESULT_INSUFFICIENT_INFORMATION},
        {"level larger than the declared staging buffer", 4, 4, 16, 8 + 64,
         [](auto& t, auto&) { t.texture2D("RGBA8", 4, 4, 0); }, PRESULT_CORRUPT_DATA},
        {"texture without a staging buffer", 4, 4, 0, 8 + 16, [](auto& t, auto&) { t.texture2D("RGBA8", 2, 2, 0); },
         PRESULT_NOT_INITIALIZED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLRecorder gl;
        m_cluster = std::make_unique<PCluster>();
        m_loader = {};
        c.arrange(*this, gl);
        // For the oversized level the stream does hold all 64 bytes, so PRESULT_CORRUPT_DATA comes
        // from comparing the level with the declared 16 and not from a short read.
        EXPECT_EQ(load(header(c.index, c.vertex, c.maxTexture), countingBytes(c.bytes)), c.expected);
        EXPECT_TRUE(gl.m_mapped.empty()) << "a failed load leaves nothing mapped";
        // The staging buffer is made last: a failure to create or map the index or vertex buffer
        // ends begin before it exists, and a header without texture data does not ask for it. Only
        // the other cases have one to delete.
        if (c.maxTexture && !gl.m_failBufferGeneration.count(2) && !gl.m_failBufferGeneration.count(0) &&
            !gl.m_failBufferGeneration.count(1) && !gl.m_failMap.count(GL_ELEMENT_ARRAY_BUFFER) &&
            !gl.m_failMap.count(GL_ARRAY_BUFFER)) {
            EXPECT_EQ(gl.m_deleted.size(), 1u) << "the staging buffer is released";
        }
    }
}

TEST_F(ClusterPlatformLoaderGL, EndWithoutTheBuffersOfBeginFindsThemMissing)
{
    PClusterPlatformLoaderGL loader;
    // Set by hand in place of begin, this makes end expect index data for which no buffer was
    // mapped. The stream holds the 4 bytes, so the error concerns the buffer and not the data.
    loader.m_indexBufferSize = 4;
    const std::vector<uint8_t> bytes = countingBytes(4);
    PStreamReaderMemory reader(bytes.data(), 4);
    EXPECT_EQ(loader.end(reader, *m_cluster), PRESULT_NOT_INITIALIZED);
}

TEST_F(ClusterPlatformLoaderGL, InstalledFactoryMakesTheGLLoader)
{
    installClusterPlatformLoaderGL();
    auto factory = PSerialization::PBinary::getClusterPlatformLoaderFactory();
    ASSERT_NE(factory, nullptr);
    PSerialization::PBinary::PClusterPlatformLoader* loader = factory();
    // The caller owns what the factory returns. This check is not fatal, so the delete below runs
    // even if it fails.
    EXPECT_NE(dynamic_cast<PClusterPlatformLoaderGL*>(loader), nullptr);
    delete loader;
    // The factory setting outlives the test, so it is reset to keep later tests from getting the
    // GL loader.
    PSerialization::PBinary::setClusterPlatformLoaderFactory(nullptr);
}

} // namespace
