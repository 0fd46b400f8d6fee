#include "gml/builtins/world/GMLRooms.h"

#include <cstdint>

#include "gml/builtins/world/GMLRoomHooks.h"
#include "gml/runtime/GMLHostHooks.h"
#include "gml/runtime/GMLRecords.h"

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
    if (place.position < 0)
        return nullptr;
    return HostGetRoomRef(RoomHooks().roomInOrder((place.position + 1) % place.count));
}

GMLResourceRef* room_previous(GMLResourceRef* room)
{
    if (!room)
        return nullptr;
    const OrderPlace place = FindInOrder(*room);
    if (place.position <= 0)
        return nullptr;
    return HostGetRoomRef(RoomHooks().roomInOrder(place.position - 1));
}

} // namespace gml
