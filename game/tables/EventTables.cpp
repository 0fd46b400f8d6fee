/*
 * Finds the handler of an event: create, draw and plain step come straight from arrays, the rest
 * from the object's dispatcher.
 */
#include "game/tables/EventTables.h"

namespace gml {

namespace {

const EventTables* s_program = nullptr;

} // namespace

GMLEventHandler LookUpEvent(const EventTables& tables, int32_t objectIndex, int32_t kind, int32_t subevent)
{
    // Read unsigned, -1 becomes 4294967295, so one comparison rejects negative and too large
    // indices.
    if (static_cast<uint32_t>(objectIndex) >= static_cast<uint32_t>(kObjectTypeCount))
        return nullptr;
    if (static_cast<uint32_t>(kind) > eGMLEvent_KeyRelease)
        return nullptr;
    if (kind == eGMLEvent_Create)
        return tables.createHandlers[objectIndex];
    if (kind == eGMLEvent_Draw)
        return tables.drawHandlers[objectIndex];
    // Other step subevents fall through to the dispatcher.
    if (kind == eGMLEvent_Step && subevent == 0)
        return tables.stepHandlers[objectIndex];
    return Dispatch(tables.dispatchers[objectIndex], kind, subevent);
}

GMLEventHandler GetEventHandler(int32_t objectIndex, int32_t kind, int32_t subevent)
{
    return s_program ? LookUpEvent(*s_program, objectIndex, kind, subevent) : nullptr;
}

// Only the pointer is kept, so the tables must outlive every lookup.
void SetProgramEventTables(const EventTables* tables) { s_program = tables; }

void shared_empty_handler(GMLObjectInstance*, GMLObjectInstance*) {}

} // namespace gml
