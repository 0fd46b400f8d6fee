/*
 * Holds the one collision hook table, whose pointers start out null.
 */
#include "gml/builtins/world/GMLCollisionHooks.h"

namespace gml {

GMLCollisionHooks& CollisionHooks()
{
    static GMLCollisionHooks s_hooks;
    return s_hooks;
}

} // namespace gml
