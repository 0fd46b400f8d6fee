/*
 * Finds a room's neighbours in the host's room order and forwards room requests through the
 * RoomHooks table. Both stepping functions search the order by room index, then turn the
 * neighbour's index into a shared reference with HostGetRoomRef. An unset room hook makes a call
 * do nothing or give null, false or 0, whereas HostGetRoomRef aborts when its own hook is unset.
 */
#include "gml/builtins/world/GMLRooms.h"

#include <cstdint>

#include "gml/builtins/world/GMLRoomHooks.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLRecords.h"

namespace gml {

namespace {

// The first position of the room in the order and the order's length; position -1 when it is not there.
struct OrderPlace {
    int32_t position = -1;
    int32_t count = 0;
};

OrderPlace FindInOrder(const GMLResourceRef& room)
{
    const GMLRoomHooks& hooks = RoomHooks();
    OrderPlace place;
    if (!hooks.roomOrderCount || !hooks.roomInOrder)
        return place;
    place.count = hooks.roomOrderCount();
    for (int32_t i = 0; i < place.count; ++i) {
        if (hooks.roomInOrder(i) == room.GetIndex()) {
            place.position = i;
            break;
        }
    }
    return place;
}

} // namespace

GMLResourceRef* room_next(GMLResourceRef* room)
{
    if (!room)
        return nullptr;
    const OrderPlace place = FindInOrder(*room);
    // A found position means the count is at least 1, so the remainder below never divides by 0.
    // With 3 rooms, position 2 gives (2 + 1) % 3 = 0.
    if (place.position < 0)
        return nullptr;
    return HostGetRoomRef(RoomHooks().roomInOrder((place.position + 1) % place.count));
}

GMLResourceRef* room_previous(GMLResourceRef* room)
{
    if (!room)
        return nullptr;
    const OrderPlace place = FindInOrder(*room);
    // One test covers both a missing room (-1) and the first room (0): there is no wrap backwards.
    if (place.position <= 0)
        return nullptr;
    return HostGetRoomRef(RoomHooks().roomInOrder(place.position - 1));
}

bool room_goto(GMLResourceRef* room)
{
    auto gotoRoom = RoomHooks().gotoRoom;
    if (!room || !gotoRoom)
        return false;
    return gotoRoom(room->GetIndex());
}

int32_t room_goto_next()
{
    auto gotoNext = RoomHooks().gotoNextRoom;
    return gotoNext ? gotoNext() : 0;
}

void room_restart()
{
    if (auto restart = RoomHooks().restartRoom)
        restart();
}

void room_set_persistent(GMLResourceRef*, int32_t flag)
{
    // A flag of 256 arrives as 0, and -1 as 255.
    if (auto setPersistent = RoomHooks().setRoomPersistent)
        setPersistent(uint8_t(uint32_t(flag) & 0xFF));
}

std::u16string room_get_name(GMLResourceRef*) { return {}; }

} // namespace gml
