/*
 * Holds the one table of drawing hooks, built with null members on first use.
 */
#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"

namespace gml {

GMLDrawPrimitiveHooks& DrawPrimitiveHooks()
{
    static GMLDrawPrimitiveHooks s_hooks;
    return s_hooks;
}

} // namespace gml
