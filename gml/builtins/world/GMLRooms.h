#pragma once

namespace gml {

class GMLResourceRef;

// Stepping through the game's room order. Least form: room_next and room_previous, which the creation code
// uses; the room requests come with the rest of the family.

// The shared reference of the room after r in the order, the last followed by the first; null for null and for
// a room that is not in the order.
GMLResourceRef* room_next(GMLResourceRef* room);
// The room before r; null for null, for the first room and for a room that is not in the order.
GMLResourceRef* room_previous(GMLResourceRef* room);

} // namespace gml
