#pragma once

#include <cstdint>

#include "engine/gl/PDrawIndices.h"
#include "engine/gl/PRenderCommand.h"

namespace Quelm::PGeometry {
class PDataBlockGL;
class PDynamicMesh;
class PIndexDataBlockGL;
class PMeshSegment;
} // namespace Quelm::PGeometry

namespace Quelm::PRendering {

class PShader;
class PShaderPassGL;
struct PPreprocessRingBufferBlock;

// The argument slots of a draw record (kinds 1 and 2), counted from the record's first argument (word 2). What the
// render thread reads of the segment and its index block is in the record, as the recording saw it: the main thread
// may set those fields for its next draw of the same segment before this one has run.
enum PDrawArgument : uint32_t {
    kDrawArgumentDynamicMesh = 0,
    kDrawArgumentTransientBlocks = 1,
    kDrawArgumentPreprocessBlock = 2,
    kDrawArgumentShader = 3,
    kDrawArgumentPass = 4,
    kDrawArgumentSegment = 5,
    // Segment index in the low 16 bits, the index block's recorded ring slot in the high 16 bits.
    kDrawArgumentSegmentIndexAndSlot = 6,
    kDrawArgumentFirstCaptureBuffer = 7,
    kDrawArgumentIndexBlock = 11,
    kDrawArgumentElementCount = 12,
    kDrawArgumentInstanceCount = 13,
    // The index block's range of values: the minimum in the low 32 bits, the maximum in the high 32.
    kDrawArgumentIndexRange = 14,
    // The segment's primitive type in the low 8 bits, the index block's type in the next 8.
    kDrawArgumentPrimitiveAndIndexType = 15,
};

// The argument slots of a pass drawn without a mesh (kind 3).
enum PPassDrawArgument : uint32_t {
    kPassDrawArgumentShader = 0,
    kPassDrawArgumentPass = 1,
    kPassDrawArgumentFirstCaptureBuffer = 2,
    kPassDrawArgumentPrimitive = 6,
};

// An instance count that the render thread takes from the generated per-instance data.
constexpr uint32_t kInstanceCountFromGeneratedData = 0xFFFFFFFFu;

inline PShaderPassGL* getDrawPass(const PRenderCommand& draw) { return draw.get<PShaderPassGL*>(kDrawArgumentPass); }
inline PShader* getDrawShader(const PRenderCommand& draw) { return draw.get<PShader*>(kDrawArgumentShader); }
inline PGeometry::PDynamicMesh* getDrawDynamicMesh(const PRenderCommand& draw)
{
    return draw.get<PGeometry::PDynamicMesh*>(kDrawArgumentDynamicMesh);
}
inline PGeometry::PDataBlockGL* getDrawTransientBlocks(const PRenderCommand& draw)
{
    return draw.get<PGeometry::PDataBlockGL*>(kDrawArgumentTransientBlocks);
}
inline PPreprocessRingBufferBlock* getDrawPreprocessBlock(const PRenderCommand& draw)
{
    return draw.get<PPreprocessRingBufferBlock*>(kDrawArgumentPreprocessBlock);
}
inline PGeometry::PMeshSegment* getDrawSegment(const PRenderCommand& draw)
{
    return draw.get<PGeometry::PMeshSegment*>(kDrawArgumentSegment);
}
inline uint32_t getDrawSegmentIndex(const PRenderCommand& draw)
{
    return draw.get<uint32_t>(kDrawArgumentSegmentIndexAndSlot) & 0xFFFFu;
}
inline uint32_t getDrawIndexSlot(const PRenderCommand& draw)
{
    return draw.get<uint32_t>(kDrawArgumentSegmentIndexAndSlot) >> 16;
}
inline PGeometry::PIndexDataBlockGL* getDrawIndexBlock(const PRenderCommand& draw)
{
    return draw.get<PGeometry::PIndexDataBlockGL*>(kDrawArgumentIndexBlock);
}
inline uint32_t getDrawElementCount(const PRenderCommand& draw) { return draw.get<uint32_t>(kDrawArgumentElementCount); }
inline uint32_t getDrawInstanceCount(const PRenderCommand& draw)
{
    return draw.get<uint32_t>(kDrawArgumentInstanceCount);
}

inline uint32_t getDrawPrimitiveType(const PRenderCommand& draw)
{
    return draw.get<uint32_t>(kDrawArgumentPrimitiveAndIndexType) & 0xFFu;
}
// The recorded indices; a null block for a draw without them.
inline PDrawIndices getDrawIndices(const PRenderCommand& draw)
{
    const uint64_t range = draw.get<uint64_t>(kDrawArgumentIndexRange);
    PDrawIndices indices;
    indices.m_block = getDrawIndexBlock(draw);
    indices.m_slot = getDrawIndexSlot(draw);
    indices.m_minimumIndex = uint32_t(range);
    indices.m_maximumIndex = uint32_t(range >> 32);
    indices.m_type = uint8_t(draw.get<uint32_t>(kDrawArgumentPrimitiveAndIndexType) >> 8);
    return indices;
}

// Frequencies 0 to 3 (scene-wide, material, instance, light); null for none.
inline uint8_t* getDrawCaptureBuffer(const PRenderCommand& draw, uint32_t frequency)
{
    return frequency < 4 ? draw.get<uint8_t*>(kDrawArgumentFirstCaptureBuffer + frequency) : nullptr;
}

} // namespace Quelm::PRendering
