/*
 * Tests the module that owns the unit quad drawn for sprites. buildQuadMesh creates a mesh with
 * one segment on first use, then maps its vertex and index blocks, fills them and unmaps them;
 * later builds keep the segment and write into the next slot of each buffer ring. releaseQuadMesh
 * frees the segment and its GL buffers, after which a build starts afresh. The recorder keeps the
 * bytes of each GL buffer, so the tests compare what was uploaded, and injected allocation or map
 * failures show that a failed build leaves an empty mesh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PUtilitySprite.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/gl/GLRecorder.h"
#include "tests/engine/rendering/EffectTestSupport.h"

using namespace Quelm;
using namespace Quelm::PGeometry;
using Quelm::PSprite::PUtilitySprite;

namespace {

class UtilitySprite : public ::testing::Test {
public:
    static void SetUpTestSuite() { prepareRenderingClasses(); }
    UtilitySprite() { m_gl.m_table.m_glMapBufferRange = nullptr; } // the whole-buffer map, which the recorder serves
    ~UtilitySprite() override
    {
        // Turns off any injected failure first, since a test that stops early at an ASSERT skips
        // its own reset and the setting is global.
        PMemoryBase::injectFailure(-1);
        m_module.releaseQuadMesh();
    }

    // A name the recorder does not know yields an empty vector, so a missing upload shows up as a
    // mismatch.
    std::vector<uint8_t> bytesOf(uint32_t glBuffer) { return m_gl.m_buffers[glBuffer]; }

    GLRecorder m_gl;
    PUtilitySprite m_module;
};

std::vector<uint8_t> quadVertexBytes()
{
    // Four x, y pairs around the origin in strip order: top left, bottom left, top right, bottom
    // right. At 8 bytes a vertex they fill the 32 bytes expected of the block.
    const float vertices[8] = {-0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f};
    std::vector<uint8_t> bytes(sizeof(vertices));
    std::memcpy(bytes.data(), vertices, sizeof(vertices));
    return bytes;
}

// The indices 0 to 3 as 16-bit values with the low byte first, 8 bytes in all.
const std::vector<uint8_t> kQuadIndexBytes = {0, 0, 1, 0, 2, 0, 3, 0};

TEST_F(UtilitySprite, TheModuleTakesItsPlaceInTheListAndCompletesTheSpriteClasses)
{
    std::vector<std::string> names;
    // The fixture's own module is skipped because it is on the list as well, and its name would
    // upset the order being checked.
    for (PUtility* module = PUtility::getFirst(); module; module = module->getNext())
        if (module != &m_module)
            names.push_back(module->getName());
    const auto scene = std::find(names.begin(), names.end(), "Scene");
    ASSERT_NE(scene, names.end());
    ASSERT_LE(scene + 3, names.end());
    EXPECT_EQ(*(scene + 1), "Sprite");
    EXPECT_EQ(*(scene + 2), "Text");

    ASSERT_EQ(registerModule<PUtilitySprite>().initialize(), PRESULT_OK);
    PNamespace* global = PNamespace::GetGlobalNamespace();
    for (const char* name :
         {"PSpriteCollection", "PSpriteAttributes", "PSubTextureInfo", "PTextureAtlasInfo", "PSpriteAnimationInfo"}) {
        // A class can be registered by name before its members are described, so a first data
        // member is required too.
        const PClassDescriptor* d = global->getClassDescriptor(name);
        ASSERT_NE(d, nullptr) << name;
        EXPECT_NE(d->getDataMembers().first(), nullptr) << name;
    }
}

TEST_F(UtilitySprite, TheQuadIsOneStripSegmentOfFourVerticesAndFourIndices)
{
    PMesh* mesh = m_module.buildQuadMesh();
    ASSERT_EQ(mesh, &m_module.m_quadMesh);
    ASSERT_EQ(mesh->m_meshSegments.m_count, 1u);
    PMeshSegment& segment = mesh->m_meshSegments[0];
    EXPECT_EQ(segment.m_primitiveType, 3);
    ASSERT_EQ(segment.m_vertexData.m_count, 1u);
    PDataBlockGL& vertices = segment.m_vertexData[0];
    EXPECT_EQ(vertices.m_stride, 8u);
    EXPECT_EQ(vertices.m_elementCount, 4u);
    EXPECT_EQ(vertices.m_dataSize, 32u);
    EXPECT_EQ(vertices.m_mapState, 0);
    ASSERT_EQ(vertices.m_streams.getCount(), 1u);
    EXPECT_EQ(vertices.m_streams[0].m_offset, 0u);
    EXPECT_EQ(vertices.m_streams[0].m_renderDataType, getBuiltInRenderDataType("Vertex"));
    EXPECT_EQ(vertices.m_streams[0].m_type, 1);
    EXPECT_EQ(vertices.m_streams[0].m_streamSet, 255) << "kept as construction gives it";
    PIndexDataBlockGL& indices = segment.m_indexData;
    EXPECT_EQ(indices.m_minimumIndex, 0u);
    EXPECT_EQ(indices.m_maximumIndex, 3u);
    EXPECT_EQ(indices.m_elementCount, 4u);
    EXPECT_EQ(indices.m_type, 12);
    EXPECT_EQ(indices.m_dataSize, 8u);
    EXPECT_EQ(indices.m_mapState, 0);

    EXPECT_EQ(bytesOf(vertices.m_buffers[vertices.m_currentSlot].m_glBuffer), quadVertexBytes());
    EXPECT_EQ(bytesOf(indices.m_buffers[indices.m_currentSlot].m_glBuffer), kQuadIndexBytes);
    EXPECT_TRUE(m_gl.m_mapped.empty()) << "both blocks are unmapped again";
}

TEST_F(UtilitySprite, ASecondBuildReusesTheMeshAndUploadsIntoTheNextRingSlot)
{
    ASSERT_NE(m_module.buildQuadMesh(), nullptr);
    PMeshSegment* segment = &m_module.m_quadMesh.m_meshSegments[0];
    PDataBlockGL* vertices = &segment->m_vertexData[0];
    // With a single buffer the second build would reuse slot 0. Two slots make the move from 0 to
    // 1 visible.
    ASSERT_EQ(vertices->setBufferCount(2), PRESULT_OK);
    ASSERT_EQ(segment->m_indexData.setBufferCount(2), PRESULT_OK);

    // From here the next engine allocation fails, so a build that succeeds proves it made none.
    PMemoryBase::injectFailure(0); // the build allocates nothing of the engine's
    ASSERT_EQ(m_module.buildQuadMesh(), &m_module.m_quadMesh);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(&m_module.m_quadMesh.m_meshSegments[0], segment);
    EXPECT_EQ(&segment->m_vertexData[0], vertices);
    EXPECT_EQ(vertices->m_currentSlot, 1u);
    EXPECT_EQ(segment->m_indexData.m_currentSlot, 1u);
    EXPECT_EQ(bytesOf(vertices->m_buffers[1].m_glBuffer), quadVertexBytes());
    EXPECT_EQ(bytesOf(segment->m_indexData.m_buffers[1].m_glBuffer), kQuadIndexBytes);
}

TEST_F(UtilitySprite, AfterAReleaseTheNextBuildAllocatesANewSegment)
{
    ASSERT_NE(m_module.buildQuadMesh(), nullptr);
    // The GL name is read now because the release frees the segment that holds it.
    const GLuint vertexBuffer = m_module.m_quadMesh.m_meshSegments[0].m_vertexData[0].m_buffers[0].m_glBuffer;
    m_module.releaseQuadMesh();
    EXPECT_EQ(m_module.m_quadMesh.m_meshSegments.getCount(), 0u);
    EXPECT_EQ(m_module.m_quadMesh.m_meshSegments.data(), nullptr);
    EXPECT_TRUE(m_gl.m_deleted.count(vertexBuffer)) << "the quad's GL buffers go with it";

    // The same injection that the second build survived now makes the build fail, which shows that
    // the release really gave up the segment.
    PMemoryBase::injectFailure(0);
    TTYRecorder messages;
    EXPECT_EQ(m_module.buildQuadMesh(), nullptr) << "the segment is allocated again, and that fails";
    EXPECT_EQ(messages.count("Cannot build the sprite quad"), 1u);
    EXPECT_EQ(m_module.m_quadMesh.m_meshSegments.getCount(), 0u);

    PMemoryBase::injectFailure(-1);
    ASSERT_NE(m_module.buildQuadMesh(), nullptr);
    EXPECT_EQ(m_module.m_quadMesh.m_meshSegments.getCount(), 1u);
}

// Either block may be the one that fails. If the other was already mapped it must be unmapped
// again, and the new segment is dropped, so a caller never finds a half-filled quad.
TEST_F(UtilitySprite, AFailedMapLeavesTheMeshEmptyAndNothingMapped)
{
    for (GLenum target : {GLenum(GL_ELEMENT_ARRAY_BUFFER), GLenum(GL_ARRAY_BUFFER)}) {
        SCOPED_TRACE(target);
        // Assigning replaces the whole set, so exactly one kind of buffer fails in each pass.
        m_gl.m_failMap = {target};
        TTYRecorder messages;
        EXPECT_EQ(m_module.buildQuadMesh(), nullptr);
        EXPECT_EQ(messages.count("cannot be mapped"), 1u);
        EXPECT_EQ(m_module.m_quadMesh.m_meshSegments.getCount(), 0u);
        EXPECT_TRUE(m_gl.m_mapped.empty());
    }
}

} // namespace
