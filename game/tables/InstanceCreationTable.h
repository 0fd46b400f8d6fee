#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLEvents.h"

namespace gml {

// One (room, id) pair with its body.
struct InstanceCreationRow {
    int32_t room;
    int32_t id;
    GMLEventHandler body;
};

// Rows sorted by room, then id; each pair at most once.
class InstanceCreationTable {
public:
    static constexpr int32_t kFirstRoom = 3;
    static constexpr int32_t kLastRoom = 166;

    constexpr explicit InstanceCreationTable(std::span<const InstanceCreationRow> rows) : m_rows(rows) {}

    // The body of the pair; null for a room outside 3..166 (a negative one too), a room without rows, and an
    // id the room does not list.
    GMLEventHandler Find(int32_t room, int32_t id) const;
    std::span<const InstanceCreationRow> GetRows() const { return m_rows; }

private:
    std::span<const InstanceCreationRow> m_rows;
};

} // namespace gml
