#pragma once

#include <cstdint>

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

// The argument slots of a draw record (kinds 1 and 2), counted from the record's first argument (word 2).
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

// Frequencies 0 to 3 (scene-wide, material, instance, light); null for none.
inline uint8_t* getDrawCaptureBuffer(const PRenderCommand& draw, uint32_t frequency)
{
    return frequency < 4 ? draw.get<uint8_t*>(kDrawArgumentFirstCaptureBuffer + frequency) : nullptr;
}

} // namespace Quelm::PRendering
