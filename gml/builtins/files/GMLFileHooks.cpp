/*
 * One shared hook table, made on first use, every hook null.
 */
#include "gml/builtins/files/GMLFileHooks.h"

namespace gml {

GMLFileHooks& FileHooks()
{
    static GMLFileHooks s_hooks;
    return s_hooks;
}

} // namespace gml
