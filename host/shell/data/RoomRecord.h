#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/shell/data/RoomBackground.h"
#include "host/shell/data/RoomHeader.h"
#include "host/shell/data/RoomInstance.h"
#include "host/shell/data/RoomTile.h"

// A room as the rooms and clusters tables describe it; built by the tables' reader, never read raw.
struct RoomRecord {
    static constexpr int32_t kMaxBackgrounds = 8;
    static constexpr int32_t kClusterNameBytes = 128;

    RoomHeader header;
    std::vector<RoomTile> tiles; // header.tileCount long
    std::vector<RoomInstance> instances;
    int32_t backgroundCount = 0; // only the first backgroundCount layers are meaningful
    RoomBackground backgrounds[kMaxBackgrounds] = {};
    // The cluster and atlas names the room change loads, each zero-terminated; empty when the room has none.
    std::vector<std::array<char, kClusterNameBytes>> clusterNames;
};
