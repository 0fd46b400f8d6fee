#include "game/tables/InstanceCreationTable.h"

#include <algorithm>
#include <utility>

namespace gml {

namespace {

bool RowBefore(const InstanceCreationRow& row, std::pair<int32_t, int32_t> key)
{
    return row.room != key.first ? row.room < key.first : row.id < key.second;
}

} // namespace

GMLEventHandler InstanceCreationTable::Find(int32_t room, int32_t id) const
{
    // Read unsigned after taking off the first room, so a negative room is out of range too.
    if (static_cast<uint32_t>(room - kFirstRoom) > static_cast<uint32_t>(kLastRoom - kFirstRoom))
        return nullptr;
    const auto key = std::make_pair(room, id);
    auto it = std::lower_bound(m_rows.begin(), m_rows.end(), key, RowBefore);
    if (it == m_rows.end() || it->room != room || it->id != id)
        return nullptr;
    return it->body;
}

} // namespace gml
