#pragma once

#include <cstdint>

#include "game/tables/EventTables.h"

namespace gml {

// What the event tables hold: per table the objects with an entry and the distinct functions; for the
// dispatchers also their own entries (each distinct dispatcher counted once, parents included) and the distinct
// (kind, subevent) pairs those entries answer.
struct EventTableCounts {
    int32_t createEntries = 0, stepEntries = 0, drawEntries = 0, dispatcherEntries = 0;
    int32_t createFunctions = 0, stepFunctions = 0, drawFunctions = 0, dispatcherFunctions = 0;
    int32_t ownEntries = 0;
    int32_t ownPairs = 0;
};

EventTableCounts CountEventTables(const EventTables& tables);

} // namespace gml
