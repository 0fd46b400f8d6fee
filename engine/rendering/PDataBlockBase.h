#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PVertexStream.h"

namespace Quelm::PGeometry {

// The layout of a vertex data block: equal-sized elements made of interleaved streams, and the GL buffer ring's
// state.
class PDataBlockBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PDataBlockBase>;
    static void registerMembers(PClassDescriptor& d);

    PDataBlockBase() = default;
    // The stream records are copied into storage of the copy's own (none when that allocation fails).
    PDataBlockBase(const PDataBlockBase& other);
    PDataBlockBase& operator=(const PDataBlockBase& other);
    ~PDataBlockBase() = default;

    // Resizes the streams (new ones at their defaults), then stores stride and element count also when the
    // resize failed: 13 then, with the old streams kept.
    PResult setLayout(uint32_t stride, uint32_t elementCount, uint32_t streamCount);
    // Uses count records at streams without owning them; the caller keeps them alive. 5 for a negative count.
    PResult setExternalStreams(PVertexStream* streams, int32_t count);

    uint32_t m_stride = 0;
    uint32_t m_elementCount = 0;
    PArray<PVertexStream> m_streams;
    uint32_t m_currentSlot = 0;
    uint8_t m_mapState = 0; // 0 not mapped, 2 mapped for writing, 4 a transient block without its place yet
    uint8_t m_memoryType = 0;
};

} // namespace Quelm::PGeometry
