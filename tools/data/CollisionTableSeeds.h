#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Seeds of the collision-table fuzz target: a first byte naming the reader (even: events, odd: masks), then the
// file. Every form the readers accept is among them, and damaged files of each.
enum class CollisionTableKind : uint8_t {
    Events,
    Masks,
    Count,
};

struct CollisionTableSeed {
    std::string name;
    std::vector<uint8_t> bytes; // the kind byte, then the file
};

std::vector<CollisionTableSeed> CollisionTableSeeds();
