#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PVertexStream.h"

namespace Quelm::PGeometry {

// A vertex data block that carries its own bytes, for the modifier networks; the rendering core does not read it.
class PDynamicDataBlock : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PDynamicDataBlock>;
    static void registerMembers(PClassDescriptor& d);

    PDynamicDataBlock() = default;
    PDynamicDataBlock(const PDynamicDataBlock& other) : PBase() { *this = other; }
    // Stride and count, and stream and byte arrays of the copy's own (empty when their storage cannot be had).
    PDynamicDataBlock& operator=(const PDynamicDataBlock& other);
    // Frees the bytes, then the streams, when owned.
    ~PDynamicDataBlock();

    uint32_t m_stride = 0;
    uint32_t m_elementCount = 0;
    PArray<PVertexStream> m_streams;
    PArray<uint8_t> m_data;
};

} // namespace Quelm::PGeometry
