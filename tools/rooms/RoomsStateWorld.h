#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/shell/data/GMKDataManager.h"
#include "host/world/rooms/NullRoomLayers.h"
#include "host/world/rooms/NullRoomServices.h"
#include "host/world/objects/ObjectManager.h"
#include "host/world/rooms/RoomManager.h"

// A headless world for the rooms state: objects and rooms written with our table writers, an object manager and
// a room manager without clusters, layers or drawing, and no event handler. One per process: it installs the
// runtime's and the world's hooks (surfaces among them).
//
// Objects: 1 plain, 2 persistent, 3 a child of 1. Rooms (order 4, 7, 8): 4 (two of 1, one of 3, one of 2),
// 7 persistent (one of 1), 8 persistent and empty, 9 empty, 20 to 29 persistent and empty.
class RoomsStateWorld {
public:
    static constexpr int32_t kPlainRoom = 4;
    static constexpr int32_t kPersistentRoom = 7;
    static constexpr int32_t kEmptyPersistentRoom = 8;
    static constexpr int32_t kEmptyRoom = 9;
    static constexpr int32_t kFirstSpareRoom = 20;
    static constexpr int32_t kSpareRoomCount = 10;

    RoomsStateWorld();
    ~RoomsStateWorld();
    RoomsStateWorld(const RoomsStateWorld&) = delete;
    RoomsStateWorld& operator=(const RoomsStateWorld&) = delete;

    // GotoRoom and ChangeRoom; false when the room was not entered.
    bool Enter(int32_t room);
    // Back to no kept room, in the first room made afresh.
    void Restart();
    std::vector<uint8_t> Save();
    bool Load(const uint8_t* bytes, size_t size);
    bool Load(const std::vector<uint8_t>& bytes) { return Load(bytes.data(), bytes.size()); }

    RoomManager& Rooms() { return *m_rooms; }
    // Surfaces made so far (the world keeps their sizes in a table).
    static size_t GetSurfaceCount();
    ObjectManager& Objects() { return *m_objects; }

private:
    GMKDataManager m_data;
    NullRoomServices m_services;
    // Where Save writes, kept between saves: a fuzz run saves several times per input.
    std::unique_ptr<uint8_t[]> m_saveBuffer;
    std::unique_ptr<ObjectManager> m_objects;
    std::unique_ptr<RoomManager> m_rooms;
};
