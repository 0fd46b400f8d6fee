#pragma once

#include <cstdint>

namespace Quelm {

class PInstanceList;

// The instance lists of a cluster being written or loaded, in file order, as reference converters see them.
// A list that was not created is null.
struct PInstanceListTable {
    PInstanceList* const* m_lists = nullptr;
    uint32_t m_count = 0;
};

} // namespace Quelm
