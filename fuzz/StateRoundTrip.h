#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// What the state-reader fuzz targets check of one input, the world at `start` (one world per process, loaded from
// start again after each accepted input): a state the reader refuses leaves the world's Snapshot as it was; one it
// accepts passes `accepted` and saves again into a form that loads and saves to the same bytes. A failed check
// calls `fault`, which does not return.
template <typename Snapshot, typename World, typename Accepted>
void checkStateRoundTrip(World& world, const std::vector<uint8_t>& start, const uint8_t* data, size_t size,
                         void (*fault)(const char*), Accepted accepted)
{
    // A refused state leaves the world as it was (checked below), so the world is loaded from start only after an
    // accepted one: most inputs are refused, and a load of the start state costs as much as the input itself.
    static bool s_atStart = false;
    static std::optional<Snapshot> s_start;
    if (!s_atStart) {
        if (!world.Load(start))
            fault("the start state does not load");
        s_start.emplace(world);
        s_atStart = true;
    }
    if (!world.Load(data, size)) {
        if (!(Snapshot(world) == *s_start))
            fault("a refused state changed the world");
        return;
    }
    s_atStart = false;
    accepted();
    const std::vector<uint8_t> saved = world.Save();
    if (saved.empty())
        fault("an accepted state does not save");
    if (!world.Load(saved))
        fault("a saved state does not load");
    if (world.Save() != saved)
        fault("a saved state does not save to the same bytes");
}
