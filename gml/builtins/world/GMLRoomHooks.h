#pragma once

#include <cstdint>

namespace gml {

// What the room built-ins reach of the host: the data tables' room order, which the shell fills in with the data
// tables, and the room manager's requests, which the manager fills in while it lives. Without the order no room
// has a next or previous one; without the manager a request is refused and changes nothing.
struct GMLRoomHooks {
    // GMKDataManager::GetRoomOrderCount and GetRoomInOrder.
    int32_t (*roomOrderCount)() = nullptr;
    int32_t (*roomInOrder)(int32_t position) = nullptr;

    // RoomManager::GotoRoom: true when the manager takes the index (a room of the tables, 0 to 175) as the pending
    // room; a refused index leaves the pending room as it was.
    bool (*gotoRoom)(int32_t roomIndex) = nullptr;
    // RoomManager::GotoNextRoom: the room after the current one in the order becomes the pending room; gives its
    // index, or 0 when nothing was requested (no current room, an empty order).
    int32_t (*gotoNextRoom)() = nullptr;
    // RoomManager::RestartRoom: the current room becomes the pending room; nothing without a current room.
    void (*restartRoom)() = nullptr;
    // The current room's persistent flag := the byte; nothing without a current room.
    void (*setRoomPersistent)(uint8_t flag) = nullptr;
    // RoomManager::ReleaseOtherRooms: every kept room but the current one is released with its instances.
    void (*releaseOtherRooms)() = nullptr;
};

// The installed hooks; assign members directly.
GMLRoomHooks& RoomHooks();

} // namespace gml
