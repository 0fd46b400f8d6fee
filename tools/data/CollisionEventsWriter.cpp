/*
 * Serialises the collision lists through DataBytes; each count is taken from its vector's size, so
 * it matches the items that follow it.
 */
#include "tools/data/CollisionEventsWriter.h"

#include "tools/data/DataBytes.h"

std::vector<uint8_t> WriteCollisionEvents(const std::vector<CollisionEventsEntry>& entries)
{
    DataBytes out;
    out.Int(int32_t(entries.size()));
    for (const CollisionEventsEntry& entry : entries) {
        out.Int(entry.objectIndex);
        out.Int(int32_t(entry.others.size()));
        for (int32_t other : entry.others)
            out.Int(other);
    }
    return out.Take();
}
