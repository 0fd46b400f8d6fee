#pragma once

#include <cstdint>

class CollisionBody;

// One cell of the collision grid: the bodies linked into it, and for each the position of this cell among that
// body's links. Removal swaps the last entry in.
struct CollisionCell {
    static constexpr int32_t kCapacity = 1024;

    CollisionBody* bodies[kCapacity] = {};
    int16_t backIndices[kCapacity] = {};
    int32_t count = 0;
};
