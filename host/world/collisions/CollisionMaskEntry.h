#pragma once

#include <cstdint>

#include "host/world/collisions/CollisionMask.h"

// What a body holds of its sprite's mask: a valid entry points at the mask.
struct CollisionMaskEntry {
    uint8_t valid = 0;
    const CollisionMask* mask = nullptr;

    void Clear()
    {
        valid = 0;
        mask = nullptr;
    }
    void Set(const CollisionMask* value)
    {
        valid = 1;
        mask = value;
    }
};
