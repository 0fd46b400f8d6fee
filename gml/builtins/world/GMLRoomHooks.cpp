/*
 * Keeps the one room hook table that all callers share, built on first use.
 */
#include "gml/builtins/world/GMLRoomHooks.h"

namespace gml {

GMLRoomHooks& RoomHooks()
{
    static GMLRoomHooks s_hooks;
    return s_hooks;
}

} // namespace gml
