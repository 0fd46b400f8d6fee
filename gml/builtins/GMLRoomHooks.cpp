/*
 * Keeps the one shared room hook table, built on first call.
 */
#include "gml/builtins/GMLRoomHooks.h"

namespace gml {

GMLRoomHooks& RoomHooks()
{
    static GMLRoomHooks s_hooks;
    return s_hooks;
}

} // namespace gml
