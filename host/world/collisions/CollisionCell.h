#pragma once

#include <cstdint>

class CollisionBody;

// One cell of the collision grid: the bodies linked into it, for each the position of this cell among that
// body's links, and its body number (the searches pass over most bodies of a cell without reading them). Removal
// swaps the last entry in. The count and the body numbers come first: a search of a cell of a few bodies reads
// them from one cache line.
struct CollisionCell {
    static constexpr int32_t kCapacity = 1024;

    int32_t count = 0;
    int16_t bodyIndices[kCapacity] = {};
    int16_t backIndices[kCapacity] = {};
    CollisionBody* bodies[kCapacity] = {};
};
