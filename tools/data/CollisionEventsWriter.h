#pragma once

#include <cstdint>
#include <vector>

// One entry of tarvock_collision_events.bin: the object whose instances have the events and the other objects.
struct CollisionEventsEntry {
    int32_t objectIndex = 0;
    std::vector<int32_t> others;
};

// tarvock_collision_events.bin: int32 n, then per entry int32 object, int32 k = the number of others and the k
// other object indices (little-endian).
std::vector<uint8_t> WriteCollisionEvents(const std::vector<CollisionEventsEntry>& entries);
