/*
 * Keeps one shared hook table, returned by reference so assignments persist.
 */
#include "gml/builtins/drawing/GMLViewHooks.h"

namespace gml {

GMLViewHooks& ViewHooks()
{
    static GMLViewHooks s_hooks;
    return s_hooks;
}

} // namespace gml
