/*
 * Writes a small cluster in memory, loads it back through the GL platform loader, and compares
 * what reached the recording GL device with the bytes written. writeScene builds the file, load
 * reads it into m_cluster, and the tests then look at m_gl and the loaded objects. Each test runs
 * once in native and once in the other byte order, and one makes a buffer mapping fail to see that
 * the load leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PClusterIterator.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PTexture2D.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/gl/GLRecorder.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using namespace Quelm::PGeometry;
using Quelm::PSerialization::PStreamReaderMemory;
using Quelm::PSerialization::PBinary::loadCluster;

namespace {

// Callers pick ranges that don't overlap (1 to 6, 20 to 31, 40 to 103 and so on), so bytes landing
// in the wrong buffer or level can't match by chance.
std::vector<uint8_t> bytesFrom(uint8_t first, size_t count)
{
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// A cluster written by our writer with geometry, one mipmapped texture and a sampler, loaded through the
// installed GL stage on the recording device.
class ClusterLoadWithDeviceData : public ::testing::TestWithParam<bool> {
public:
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        PSerialization::PUtilitySerialization().initialize();
        PUtilityRendering().initialize(); // the texture format type and the formats by name
        installClusterPlatformLoaderGL();
    }

    std::vector<uint8_t> writeScene(bool otherByteOrder)
    {
        // source lives only for this call; the returned bytes carry what the load needs.
        PCluster source;
        PTexture2D* texture = makeObject<PTexture2D>(source);
        texture->m_format = textureFormat("RGBA8");
        texture->m_width = 8;
        texture->m_height = 2;
        // Counts the levels below the top one, so four are written. At 4 bytes a texel, 8x2, 4x1,
        // 2x1 and 1x1 give the 64, 16, 8 and 4 bytes of m_levels.
        texture->m_mipmapCount = 3;
        texture->m_textureFlags = 0;
        ClusterTool::ClusterWriter writer;
        writer.addObject(*getTypeDescriptor<PTexture2D>(), reflectedFromObject(texture));
        writer.addObject(*getTypeDescriptor<PIndexDataBlockGL>(), reflectedFromObject(makeObject<PIndexDataBlockGL>(source)));
        writer.addObject(*getTypeDescriptor<PMeshSegment>(), reflectedFromObject(makeObject<PMeshSegment>(source)));
        writer.addObject(*getTypeDescriptor<PDataBlockGL>(), reflectedFromObject(makeObject<PDataBlockGL>(source)));
        writer.addObject(*getTypeDescriptor<PSamplerState>(), reflectedFromObject(makeObject<PSamplerState>(source)));
        writer.setPlatformData(m_index, m_vertex, m_levels);
        std::vector<uint8_t> file = writer.write({otherByteOrder});
        EXPECT_FALSE(file.empty()) << writer.getError();
        return file;
    }

    PResult load(const std::vector<uint8_t>& file)
    {
        PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
        return loadCluster(reader, m_cluster);
    }

    // Declared before m_cluster because members are destroyed in reverse: the recorder must
    // outlast the cluster that was loaded through it.
    GLRecorder m_gl;
    PCluster m_cluster;
    const std::vector<uint8_t> m_index = bytesFrom(1, 6);
    const std::vector<uint8_t> m_vertex = bytesFrom(20, 12);
    const std::vector<std::vector<uint8_t>> m_levels = {bytesFrom(40, 64), bytesFrom(110, 16), bytesFrom(130, 8),
                                                        bytesFrom(140, 4)};
};

TEST_P(ClusterLoadWithDeviceData, WrittenClusterFillsBuffersTexturesAndSamplers)
{
    ASSERT_EQ(load(writeScene(GetParam())), PRESULT_OK);

    ASSERT_NE(m_cluster.m_indexBuffer, 0u);
    ASSERT_NE(m_cluster.m_vertexBuffer, 0u);
    EXPECT_EQ(m_gl.m_buffers[m_cluster.m_indexBuffer], m_index);
    EXPECT_EQ(m_gl.m_buffers[m_cluster.m_vertexBuffer], m_vertex);
    EXPECT_TRUE(m_gl.m_mapped.empty());

    // The three loops share one counter; without the check for 3, a kind missing from the cluster
    // would skip its loop and pass unnoticed.
    int blocks = 0;
    for (PClusterIterator<PIndexDataBlockGL> it(m_cluster); !it.isAtEnd(); ++it, ++blocks)
        EXPECT_TRUE(it.get()->areBuffersCreated());
    for (PClusterIterator<PMeshSegmentGL> it(m_cluster); !it.isAtEnd(); ++it, ++blocks)
        EXPECT_TRUE(it.get()->m_indexData.areBuffersCreated());
    for (PClusterIterator<PDataBlockGL> it(m_cluster); !it.isAtEnd(); ++it, ++blocks)
        EXPECT_TRUE(it.get()->areBuffersCreated());
    EXPECT_EQ(blocks, 3);

    PClusterIterator<PTexture2D> texture(m_cluster);
    ASSERT_FALSE(texture.isAtEnd());
    EXPECT_EQ(texture.get()->m_format, textureFormat("RGBA8")) << "the format travels by its name";
    ASSERT_EQ(m_gl.m_uploads.size(), m_levels.size());
    for (size_t level = 0; level < m_levels.size(); ++level) {
        EXPECT_EQ(m_gl.m_uploads[level].m_level, GLint(level));
        // A recorded upload is allowed to be longer than the level, so only the level's own length
        // is compared.
        std::vector<uint8_t> uploaded(m_gl.m_uploads[level].m_bytes.begin(),
                                      m_gl.m_uploads[level].m_bytes.begin() + long(m_levels[level].size()));
        EXPECT_EQ(uploaded, m_levels[level]) << "level " << level;
    }
    EXPECT_EQ(m_gl.m_samplerParameters.size(), 1u) << "the sampler was created";
}

TEST_P(ClusterLoadWithDeviceData, FailedTextureUploadLeavesAnEmptyClusterAndNothingMapped)
{
    // The pixel unpack buffer is the staging buffer for texture data. When mapping it fails, load
    // must report the error, leave no buffer mapped and leave no instance list in the cluster.
    m_gl.m_failMap.insert(GL_PIXEL_UNPACK_BUFFER);
    EXPECT_EQ(load(writeScene(GetParam())), PRESULT_UNKNOWN_ERROR) << "the staging buffer could not be mapped";
    EXPECT_TRUE(m_gl.m_mapped.empty());
    EXPECT_EQ(m_cluster.getInstanceLists().first(), nullptr);
}

// The bool goes to the writer's byte order option; load gets no hint beyond the file itself.
INSTANTIATE_TEST_SUITE_P(ByteOrders, ClusterLoadWithDeviceData, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OtherByteOrder" : "Native"; });

} // namespace
