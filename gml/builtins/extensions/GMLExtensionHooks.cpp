/*
 * Keeps one shared hook table, built on first call, members null.
 */
#include "gml/builtins/extensions/GMLExtensionHooks.h"

namespace gml {

GMLExtensionHooks& ExtensionHooks()
{
    static GMLExtensionHooks s_hooks;
    return s_hooks;
}

} // namespace gml
