#pragma once

#include <cstdint>

struct CollisionCell;

// The cells a body is linked into, and for each link the body's position inside that cell.
struct CollisionGridLinks {
    static constexpr int32_t kCapacity = 256;

    int32_t count = 0;
    CollisionCell* cells[kCapacity] = {};
    int16_t backIndices[kCapacity] = {};
};
