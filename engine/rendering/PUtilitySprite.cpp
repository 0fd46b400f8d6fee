/*
 * Completes the sprite classes and builds the unit quad as a one-segment mesh. A build first
 * brings segment and vertex block to exactly one each, then sets the layouts, maps both buffers,
 * copies the constants in and unmaps. Mesh, blocks and GL buffers persist between calls, so a
 * repeated build reuses what already fits, while an error return goes through releaseQuadMesh and
 * leaves the mesh empty.
 */
#include "engine/rendering/PUtilitySprite.h"

#include <cstring>
#include <new>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PSpriteAnimationInfo.h"
#include "engine/rendering/PSpriteAttributes.h"
#include "engine/rendering/PSpriteCollection.h"
#include "engine/rendering/PSubTextureInfo.h"
#include "engine/rendering/PTextureAtlasInfo.h"

namespace Quelm::PSprite {

namespace {

using PGeometry::PDataBlockGL;
using PGeometry::PIndexDataBlockGL;
using PGeometry::PMeshSegment;

// Pairs of x and y: top left, bottom left, top right, bottom right. As a strip, indices 0, 1, 2
// and then 1, 2, 3 make the two triangles of the square.
constexpr float kQuadVertices[8] = {-0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f};
constexpr uint16_t kQuadIndices[4] = {0, 1, 2, 3};
constexpr uint8_t kTypeFloat2 = 1;
constexpr uint8_t kTypeUInt16 = 12;
constexpr uint8_t kPrimitiveTriangleStrip = 3;

// One default-built element as the array's only one, unless it has exactly one already.
template <typename T>
bool ensureOne(PArray<T>& array)
{
    // An element already there is kept with whatever it holds, GL buffers included, which is what
    // lets a second build reuse them.
    if (array.m_count == 1)
        return true;
    T* element = PArray<T>::allocateBlock(1);
    if (!element)
        return false;
    ::new (static_cast<void*>(element)) T();
    array.setStorage(element, 1);
    return true;
}

// The GL buffers of every block of the mesh; a segment destroyed with its buffers would leave them on the
// device.
void releaseMeshBuffers(PGeometry::PMesh& mesh)
{
    // Blocks that use a shared buffer are passed over, as that buffer is not theirs alone to
    // release.
    for (PMeshSegment& segment : mesh.m_meshSegments) {
        for (PDataBlockGL& block : segment.m_vertexData)
            if (block.areBuffersCreated() && !block.usesSharedBuffer())
                block.releaseBuffers();
        if (segment.m_indexData.areBuffersCreated() && !segment.m_indexData.usesSharedBuffer())
            segment.m_indexData.releaseBuffers();
    }
}

} // namespace

PResult PUtilitySprite::initialize()
{
    getTypeDescriptor<PSpriteCollection>()->ensureMembersRegistered();
    getTypeDescriptor<PSpriteAttributes>()->ensureMembersRegistered();
    getTypeDescriptor<PSubTextureInfo>()->ensureMembersRegistered();
    getTypeDescriptor<PTextureAtlasInfo>()->ensureMembersRegistered();
    getTypeDescriptor<PSpriteAnimationInfo>()->ensureMembersRegistered();
    return PRESULT_OK;
}

PGeometry::PMesh* PUtilitySprite::buildQuadMesh()
{
    // The error returns below go through here, so a half-built quad is not left in m_quadMesh.
    auto fail = [this](const char* what) -> PGeometry::PMesh* {
        ttyPrintf(PTTY_ERROR, "Cannot build the sprite quad: %s\n", what);
        releaseQuadMesh();
        return nullptr;
    };

    if (m_quadMesh.m_meshSegments.m_count != 1)
        releaseMeshBuffers(m_quadMesh); // segments about to be replaced take no GL buffers with them
    if (!ensureOne(m_quadMesh.m_meshSegments))
        return fail("out of memory for its segment");
    PMeshSegment& segment = m_quadMesh.m_meshSegments[0];
    segment.m_primitiveType = kPrimitiveTriangleStrip;
    if (segment.m_vertexData.m_count != 1)
        for (PDataBlockGL& block : segment.m_vertexData)
            if (block.areBuffersCreated() && !block.usesSharedBuffer())
                block.releaseBuffers();
    if (!ensureOne(segment.m_vertexData))
        return fail("out of memory for its vertex block");
    PDataBlockGL& vertices = segment.m_vertexData[0];
    // Four elements of 8 bytes in one stream: 32 bytes, as many as are copied from kQuadVertices
    // below.
    if (vertices.setLayout(sizeof(float) * 2, 4, 1) != PRESULT_OK)
        return fail("out of memory for its vertex stream");
    PGeometry::PVertexStream& stream = vertices.m_streams[0];
    stream.m_offset = 0;
    stream.m_renderDataType = PGeometry::getBuiltInRenderDataType("Vertex");
    stream.m_type = kTypeFloat2;

    PIndexDataBlockGL& indices = segment.m_indexData;
    indices.m_minimumIndex = 0;
    indices.m_maximumIndex = 3;
    indices.m_elementCount = 4;
    indices.m_type = kTypeUInt16;
    // Four 16-bit indices take 8 bytes. Buffers made for another size are released before the size
    // changes; with 8 already set they are kept.
    if (indices.m_dataSize != sizeof(kQuadIndices)) {
        if (indices.areBuffersCreated() && indices.releaseBuffers() != PRESULT_OK)
            return fail("its index buffers cannot be released");
        indices.m_dataSize = sizeof(kQuadIndices);
    }

    PIndexDataBlockGL::PMapping indexMapping;
    if (indices.mapNextSlot(indexMapping) != PRESULT_OK)
        return fail("its index buffer cannot be mapped");
    PDataBlockGL::PMapping vertexMapping;
    if (vertices.mapNextSlot(vertexMapping) != PRESULT_OK) {
        // The index slot is already mapped by now, so it is unmapped before fail releases the
        // buffers.
        indices.unmapBuffer(PGeometry::PBufferRingGL::nextSlot(indices));
        return fail("its vertex buffer cannot be mapped");
    }
    std::memcpy(vertexMapping.m_data, kQuadVertices, sizeof(kQuadVertices));
    std::memcpy(indexMapping.m_data, kQuadIndices, sizeof(kQuadIndices));

    vertices.unmapNextSlot(vertexMapping);
    const uint32_t indexSlot = PGeometry::PBufferRingGL::nextSlot(indices);
    if (indices.unmapBuffer(indexSlot) == PRESULT_OK) {
        // The new slot becomes current only once its unmap has succeeded; until then the previous
        // one stays current.
        indices.m_currentSlot = indexSlot;
        indices.m_mapState = 0;
    }
    return &m_quadMesh;
}

void PUtilitySprite::releaseQuadMesh()
{
    // Buffers go first: clear drops the segments, and with them the blocks through which the
    // buffers are reached.
    releaseMeshBuffers(m_quadMesh);
    m_quadMesh.clear();
}

} // namespace Quelm::PSprite
