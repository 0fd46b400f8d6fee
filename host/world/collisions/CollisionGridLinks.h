#pragma once

#include <cstdint>

struct CollisionCell;

// The cells a body is linked into, and for each link the body's position inside that cell. The count and the
// positions come first: a body of a few links finds them in the line of its count.
struct CollisionGridLinks {
    static constexpr int32_t kCapacity = 256;

    int32_t count = 0;
    int16_t backIndices[kCapacity] = {};
    CollisionCell* cells[kCapacity] = {};
};
