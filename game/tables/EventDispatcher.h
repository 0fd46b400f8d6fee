#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLEvents.h"

namespace gml {

// One own entry of a dispatcher: the handler of an exact (kind, subevent) pair.
struct DispatchEntry {
    int32_t kind;
    int32_t subevent;
    GMLEventHandler handler;
};

// An object's answer to every event but create, step and draw: its own entries, sorted by kind then subevent,
// and the dispatcher of its parent object for everything else. Objects whose entries and parent are the same
// share one row, named after the lowest of them.
struct EventDispatcher {
    const char* name;
    const DispatchEntry* entries;
    int32_t entryCount;
    const EventDispatcher* parent;
};

// The handler of (kind, subevent): the row's own entry for the exact pair (also when it is an empty handler,
// which thereby hides the ancestors'), else the parent's answer, else null. A collision entry matches only the
// exact other object: walking the other object's ancestors is the caller's business.
GMLEventHandler Dispatch(const EventDispatcher* dispatcher, int32_t kind, int32_t subevent);

} // namespace gml
