#pragma once

#include <cstdint>

namespace Quelm::PGeometry {
class PRenderDataType;
}

namespace Quelm::PDynamicGeometry {

// Element format codes of modifier streams, with the layout the code functions read or write.
enum : uint32_t {
    PMODIFIER_FORMAT_FLOATS = 1, // as many 32-bit floats as the morph modifier's component count
    PMODIFIER_FORMAT_FLOAT3 = 2,
    PMODIFIER_FORMAT_FLOAT4 = 3,
    PMODIFIER_FORMAT_UBYTE4 = 19,
};

// One input or output stream of a vertex modifier: its meaning (null for any stream) and its element format.
struct PModifierStreamDesc {
    PGeometry::PRenderDataType* m_type;
    uint32_t m_format;
    uint32_t m_reserved;
};

} // namespace Quelm::PDynamicGeometry
