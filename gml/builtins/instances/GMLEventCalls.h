#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// Running an event handler explicitly, on the caller's stack: whatever the handler does has happened when these
// return. Events are numbered as in the event tables (GMLEventKind); a kind outside 0 to 10, or an object
// outside 0 to 875, finds no handler.

// The handler that self's object runs for (kind, subevent), inherited ones included, with self and the caller's
// other (each resolved to an instance). Nothing when self names no instance or there is no handler.
void event_perform(const GMLVarHandle& self, const GMLVarHandle& other, int32_t kind, int32_t subevent);
// From inside a handler of self: the nearest ancestor's handler for (kind, subevent), never the object's own,
// with self and other unchanged. Nothing for an object without a parent or an event no ancestor handles.
void event_inherited(GMLObjectInstance* self, GMLObjectInstance* other, int32_t kind, int32_t subevent);

} // namespace gml
