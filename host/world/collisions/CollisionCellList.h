#pragma once

#include <cstdint>

struct CollisionCell;

// The cells a body covers or sweeps, row by row.
struct CollisionCellList {
    static constexpr int32_t kCapacity = 256;

    int32_t count = 0;
    CollisionCell* cells[kCapacity] = {};
};
