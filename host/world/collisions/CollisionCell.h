#pragma once

#include <cstdint>

class CollisionBody;

// One cell of the collision grid: the bodies linked into it, for each the position of this cell among that
// body's links, and its body number (the searches pass over most bodies of a cell without reading them). Removal
// swaps the last entry in.
struct CollisionCell {
    static constexpr int32_t kCapacity = 1024;

    CollisionBody* bodies[kCapacity] = {};
    int16_t backIndices[kCapacity] = {};
    int16_t bodyIndices[kCapacity] = {};
    int32_t count = 0;
};
