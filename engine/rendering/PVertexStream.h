#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/semantics/PEngineSemantics.h"

namespace Quelm::PGeometry {

// One interleaved stream of a vertex data block: what it carries, where it lies in an element and its type.
class PVertexStream : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PVertexStream>;
    static void registerMembers(PClassDescriptor& d);

    uint32_t m_offset = 0;
    PRenderDataType* m_renderDataType = nullptr; // never owned; null is unset
    uint8_t m_type = 52;                         // a type ID; 52 is no type
    uint8_t m_streamSet = 255;                   // 255: no set number
};

} // namespace Quelm::PGeometry
