/*
 * Keeps one shared hook table, built on first call, its members null.
 */
#include "gml/builtins/drawing/GMLSurfaceHooks.h"

namespace gml {

GMLSurfaceHooks& SurfaceHooks()
{
    static GMLSurfaceHooks s_hooks;
    return s_hooks;
}

} // namespace gml
