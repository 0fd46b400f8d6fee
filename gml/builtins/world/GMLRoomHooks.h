#pragma once

#include <cstdint>

namespace gml {

// What the room built-ins read of the data tables' room order, which the shell fills in with the data tables.
// Without it the order is empty: no room has a next or previous one.
struct GMLRoomHooks {
    // GMKDataManager::GetRoomOrderCount and GetRoomInOrder.
    int32_t (*roomOrderCount)() = nullptr;
    int32_t (*roomInOrder)(int32_t position) = nullptr;
};

// The installed hooks; assign members directly.
GMLRoomHooks& RoomHooks();

} // namespace gml
