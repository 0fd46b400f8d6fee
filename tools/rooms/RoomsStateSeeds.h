#pragma once

#include <string>
#include <vector>

class RoomsStateWorld;

struct RoomsStateSeed {
    std::string name;
    std::vector<uint8_t> bytes;
    bool accepted = true; // what the world's reader must answer
};

// Seeds of the rooms-state fuzz target, written by the world itself: every form of the rooms state (the current
// room alone, empty or persistent; kept rooms with and without instances, before and after the current one;
// every slot in use; a persistent instance carried along; view arrays of every kind; bytes after the end marker;
// an instance record holding each form of value record)
// and damaged states of each part. The world is left in its first room.
std::vector<RoomsStateSeed> RoomsStateSeeds(RoomsStateWorld& world);
