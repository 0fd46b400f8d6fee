/*
 * Keeps the single hook table, created with null members on the first call.
 */
#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"

namespace gml {

GMLDrawRoutineHooks& DrawRoutineHooks()
{
    static GMLDrawRoutineHooks s_hooks;
    return s_hooks;
}

} // namespace gml
