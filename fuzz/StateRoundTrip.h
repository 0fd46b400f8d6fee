#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What the state-reader fuzz targets check of one input, the world first loaded from `start`: a state the reader
// refuses leaves the world's Snapshot as it was; one it accepts passes `accepted` and saves again into a form that
// loads and saves to the same bytes. A failed check calls `fault`, which does not return.
template <typename Snapshot, typename World, typename Accepted>
void checkStateRoundTrip(World& world, const std::vector<uint8_t>& start, const uint8_t* data, size_t size,
                         void (*fault)(const char*), Accepted accepted)
{
    if (!world.Load(start))
        fault("the start state does not load");

    const Snapshot before(world);
    if (!world.Load(data, size)) {
        if (!(Snapshot(world) == before))
            fault("a refused state changed the world");
        return;
    }
    accepted();
    const std::vector<uint8_t> saved = world.Save();
    if (saved.empty())
        fault("an accepted state does not save");
    if (!world.Load(saved))
        fault("a saved state does not load");
    if (world.Save() != saved)
        fault("a saved state does not save to the same bytes");
}
