#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PGeometry {

// Raw geometry that cluster files carry: index and vertex bytes with their formats. Nothing draws it.
class PShape : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShape>;
    static void registerMembers(PClassDescriptor& d);

    PShape() = default;
    // The byte arrays are copied into storage of the copy's own (each empty when its allocation fails).
    PShape(const PShape& other);
    PShape& operator=(const PShape& other);
    ~PShape() = default;

    uint32_t m_indexCount = 0;
    PArray<uint8_t, 4> m_indices;
    uint32_t m_vertexCount = 0;
    PArray<uint8_t, 4> m_vertexData;
    uint8_t m_vertexFormat = 52; // a type ID; 52 is no type
    uint8_t m_indexFormat = 52;
};

} // namespace Quelm::PGeometry
