#include "game/tables/EventDispatcher.h"

namespace gml {

GMLEventHandler Dispatch(const EventDispatcher* dispatcher, int32_t kind, int32_t subevent)
{
    for (; dispatcher; dispatcher = dispatcher->parent) {
        // Rows hold at most a few dozen entries: a linear pass over the sorted run beats a search.
        const DispatchEntry* end = dispatcher->entries + dispatcher->entryCount;
        for (const DispatchEntry* entry = dispatcher->entries; entry != end; ++entry) {
            if (entry->kind < kind || (entry->kind == kind && entry->subevent < subevent))
                continue;
            if (entry->kind == kind && entry->subevent == subevent)
                return entry->handler;
            break;
        }
    }
    return nullptr;
}

} // namespace gml
