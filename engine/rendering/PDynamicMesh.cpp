/*
 * Turns a dynamic mesh's segment descriptions into the transient vertex and index blocks for one
 * draw's generated geometry. segmentStreams clips a segment to the stream array; getDataBlockCount
 * and buildDataBlocks split that run by the same rule, so a caller sizes its storage with the
 * first and passes it to the second. The blocks are constructed in the caller's memory, and the
 * vertex blocks view the mesh's stream records, so the mesh must outlive them.
 */
#include "engine/rendering/PDynamicMesh.h"

#include <algorithm>
#include <new>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/objects/PParameterLayoutPacker.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PShader.h"

namespace Quelm::PGeometry {

namespace {

constexpr uint8_t kTransientMapState = 4;
constexpr uint8_t kTransientMemoryType = 2;
constexpr uint8_t kIndexType32 = 8;
constexpr uint8_t kIndexType16 = 12;

} // namespace

PDynamicMesh::~PDynamicMesh()
{
    m_segments.freeStorage();
    m_dynamicStreams.freeStorage();
}

uint32_t PDynamicMesh::segmentStreams(uint32_t segment, PVertexStream*& first) const
{
    first = nullptr;
    if (segment >= m_segments.getCount())
        return 0;
    const PDynamicSegmentDesc& desc = m_segments[segment];
    const uint32_t streams = m_dynamicStreams.getCount();
    if (desc.m_startStreamIndex >= streams)
        return 0;
    // setExternalStreams takes a non-const pointer, so the const is dropped here; the mesh's
    // records themselves are not changed.
    first = const_cast<PVertexStream*>(m_dynamicStreams.data()) + desc.m_startStreamIndex;
    // The start lies inside the array at this point, so the subtraction cannot wrap. With 10
    // streams, a start of 7 and a count of 5, the run is cut to 3.
    return std::min(desc.m_streamCount, streams - desc.m_startStreamIndex);
}

uint32_t PDynamicMesh::getDataBlockCount(uint32_t segment) const
{
    PVertexStream* streams = nullptr;
    const uint32_t n = segmentStreams(segment, streams);
    // The first stream starts a block whatever its offset, as in buildDataBlocks: a damaged first offset must not
    // make the caller's storage one block short.
    uint32_t blocks = n ? 1 : 0;
    for (uint32_t i = 1; i < n; ++i)
        if (streams[i].m_offset == 0)
            ++blocks;
    return blocks;
}

uint32_t PDynamicMesh::buildDataBlocks(const PRendering::PShader* shader, uint32_t segment, PDataBlockGL* storage,
                                       PDataBlockGL** out)
{
    PVertexStream* streams = nullptr;
    const uint32_t n = segmentStreams(segment, streams);
    // The segment index may lie past the array when n is 0, so the description is read only for a
    // run that exists.
    const uint32_t elements = n ? m_segments[segment].m_elementCount : 0;
    uint32_t i = 0;
    uint32_t j = 0;
    while (i < n) {
        // Stream i opens a block and k stops at the next stream with offset 0: offsets 0, 12, 24,
        // 0, 8 give one block of three streams and one of two.
        uint32_t k = i + 1;
        while (k < n && streams[k].m_offset != 0)
            ++k;
        bool needed = false;
        // One stream that the shader reads makes the whole block needed, since its streams are
        // interleaved in the same elements. Without a shader no block is needed.
        for (uint32_t s = i; s < k && !needed; ++s)
            needed = shader && shader->findStreamDefinition(streams[s].m_renderDataType) != nullptr;

        // A block is constructed even when it is not needed or is refused, so storage and out
        // share the index j and each entry below the returned count holds an object.
        PDataBlockGL* block = ::new (static_cast<void*>(&storage[j])) PDataBlockGL();
        block->m_memoryType = kTransientMemoryType;
        out[j] = nullptr;
        // Mended: the stride and the size are counted wide; a block whose bytes a 32-bit size cannot hold is
        // refused, without the mesh's streams, so that no draw reads a block that nothing generates (the original
        // kept the wrapped size, far smaller than what its elements fill).
        const PVertexStream& last = streams[k - 1];
        // The last stream is taken as the end of the element, so a block's streams must be in
        // ascending offset order. A last stream at offset 24 with a 12-byte type gives a stride of
        // 36, and 1000 elements then need 36000 bytes.
        const uint64_t stride = uint64_t(last.m_offset) + getTypeIDSize(last.m_type);
        const uint64_t size = stride * elements;
        if (needed && (stride > UINT32_MAX || size > UINT32_MAX)) {
            ttyPrintf(PTTY_WARNING,
                      "Dynamic mesh segment %u: block %u of %u elements at stride %llu does not fit a 32-bit size; "
                      "it is refused\n",
                      segment, j, elements, static_cast<unsigned long long>(stride));
        } else {
            block->setExternalStreams(streams + i, int32_t(k - i));
            if (needed) {
                block->m_stride = uint32_t(stride);
                block->m_dataSize = uint32_t(size);
                block->m_streamingData = nullptr;
                block->m_mapState = kTransientMapState;
                block->m_elementCount = elements;
                out[j] = block;
            }
        }
        i = k;
        ++j;
    }
    return j;
}

PIndexDataBlockGL* PDynamicMesh::buildIndexDataBlock(uint32_t segment, PIndexDataBlockGL* storage) const
{
    if (segment >= m_segments.getCount() || m_segments[segment].m_indexCount == 0)
        return nullptr;
    const int32_t count = m_segments[segment].m_indexCount;
    // The negation is done in unsigned arithmetic because the magnitude of the lowest int32_t does
    // not fit an int32_t. A count of -300 gives 300 indices of 2 bytes, 600 bytes in all.
    const uint32_t magnitude = count > 0 ? uint32_t(count) : 0u - uint32_t(count);
    PIndexDataBlockGL* block = ::new (static_cast<void*>(storage)) PIndexDataBlockGL();
    block->m_mapState = kTransientMapState;
    block->m_streamingData = nullptr;
    block->m_elementCount = magnitude;
    block->m_type = count > 0 ? kIndexType32 : kIndexType16;
    block->m_dataSize = magnitude * (count > 0 ? 4u : 2u);
    return block;
}

void PDynamicMesh::PDynamicSegmentDesc::registerMembers(PClassDescriptor& d)
{
    addMember<&PDynamicSegmentDesc::m_startStreamIndex>(d, "m_startStreamIndex", 8);
    addMember<&PDynamicSegmentDesc::m_streamCount>(d, "m_streamCount", 8);
    addMember<&PDynamicSegmentDesc::m_elementCount>(d, "m_elementCount", 8);
    addMember<&PDynamicSegmentDesc::m_indexCount>(d, "m_indexCount", 8);
}

void PDynamicMesh::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PVertexStream>>("PArray<PVertexStream>");
    registerClass<PArray<PDynamicSegmentDesc>>("PArray<PDynamicMesh::PDynamicSegmentDesc>");
    addMember<&PDynamicMesh::m_dynamicStreams>(d, "m_dynamicStreams", 8);
    addMember<&PDynamicMesh::m_segments>(d, "m_segments", 8);
    addMember<&PDynamicMesh::m_mesh>(d, "m_mesh", 8);
}

} // namespace Quelm::PGeometry
