#pragma once

#include <cstdint>
#include <string>

namespace gml {

class GMLResourceRef;

// Stepping through the game's room order and requesting room changes. A request never changes the room at once:
// it sets the room manager's pending room (a later request in the same frame overwrites an earlier one), and the
// next frame's room change enters it.

// The shared reference of the room after r in the order, the last followed by the first; null for null and for
// a room that is not in the order.
GMLResourceRef* room_next(GMLResourceRef* room);
// The room before r; null for null, for the first room and for a room that is not in the order.
GMLResourceRef* room_previous(GMLResourceRef* room);
// True when the room manager took r's room as the pending room; false for null and for a room the tables lack
// (the pending room is then left as it was).
bool room_goto(GMLResourceRef* room);
// Requests the room after the current one in the order (wrapping; a current room outside the order is followed
// by the first). The requested room's index, 0 when nothing was requested.
int32_t room_goto_next();
// Requests the current room again: the room change leaves it and re-enters it.
void room_restart();
// The current room's persistent flag := the low byte of flag. The room argument is not read: the game passes the
// current room.
void room_set_persistent(GMLResourceRef* room, int32_t flag);
// Rooms have no names here: always the empty text.
std::u16string room_get_name(GMLResourceRef* room);

} // namespace gml
