#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PGeometry {
class PDataBlockBase;
class PVertexStream;
} // namespace Quelm::PGeometry

namespace Quelm::PRendering {

// The value of a vertex input in the light-frequency capture buffer, written directly by the draw: the data
// block that feeds the input (null: no source in this draw), the stream of that block, and the block's buffer
// slot the draw holds. Construction leaves the bytes as the writer put them.
class PShaderParameterCaptureBufferStream : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderParameterCaptureBufferStream>;
    static void registerMembers(PClassDescriptor&) {}

    PShaderParameterCaptureBufferStream() {}

    // Zero, so that a record the draw has not written yet (and the default object) reads as no stream.
    PGeometry::PDataBlockBase* m_dataBlock = nullptr;
    PGeometry::PVertexStream* m_vertexStream = nullptr;
    uint32_t m_slotIndex = 0;
};

} // namespace Quelm::PRendering
