#pragma once

#include <cstdint>

#include "game/tables/EventDispatcher.h"
#include "gml/runtime/objects/GMLObject.h"

namespace gml {

// The four tables of the event lookup, each indexed by object index 0 to 875. Create, step and draw are settled
// when the tables are made (an object that inherits one holds its ancestor's handler), so only the other events
// walk parents, through the dispatchers.
struct EventTables {
    const GMLEventHandler* createHandlers;
    const GMLEventHandler* stepHandlers;
    const GMLEventHandler* drawHandlers;
    const EventDispatcher* const* dispatchers;
};

// The program's tables, written by tools/tables/make_program_tables.py into game/tables/events (library
// game_event_tables, linked above the objects and scripts that it names). An object that is not built yet has
// null entries and no own dispatcher entries.
extern const GMLEventHandler g_createHandlers[kObjectTypeCount];
extern const GMLEventHandler g_stepHandlers[kObjectTypeCount];
extern const GMLEventHandler g_drawHandlers[kObjectTypeCount];
extern const EventDispatcher* const g_eventDispatchers[kObjectTypeCount];
extern const EventTables g_eventTables;

// The handler of (object, kind, subevent) in the given tables, null when there is none. A kind read unsigned
// above 10 gives null, as does an object index outside 0..875 (event_perform passes -1 for an instance without
// an object). Kinds 0 and 8 ignore the subevent; (3, 0) is the step table; everything else asks the dispatcher.
GMLEventHandler LookUpEvent(const EventTables& tables, int32_t objectIndex, int32_t kind, int32_t subevent);

// LookUpEvent over the tables set last (no handler at all before): the program sets its own through
// InstallProgramEventTables (game/tables/events/ProgramEventTables.h).
GMLEventHandler GetEventHandler(int32_t objectIndex, int32_t kind, int32_t subevent);
void SetProgramEventTables(const EventTables* tables);

// The body that answers an event by doing nothing; an own entry with it hides the ancestors' handler.
void shared_empty_handler(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
