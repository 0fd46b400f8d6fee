#pragma once

#include <cstdint>

namespace Quelm::PGeometry {
class PIndexDataBlockGL;
} // namespace Quelm::PGeometry

namespace Quelm::PRendering {

// An indexed draw's indices as its command recorded them: the block and the ring slot it reads, the range of values
// they hold and their type. The block's own fields may have been set for later draws since.
struct PDrawIndices {
    const PGeometry::PIndexDataBlockGL* m_block = nullptr;
    uint32_t m_slot = 0;
    uint32_t m_minimumIndex = 0;
    uint32_t m_maximumIndex = 0;
    uint8_t m_type = 52; // a type ID; 8 is 32-bit, 16 8-bit, any other 16-bit
};

} // namespace Quelm::PRendering
