/*
 * Keeps the one hook table that all callers share, built on first use.
 */
#include "gml/builtins/world/GMLMotionGridHooks.h"

namespace gml {

GMLMotionGridHooks& MotionGridHooks()
{
    static GMLMotionGridHooks s_hooks;
    return s_hooks;
}

} // namespace gml
