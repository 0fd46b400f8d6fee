/*
 * Keeps the one shared sprite drawing hook table, built on first call.
 */
#include "gml/builtins/GMLSpriteDrawHooks.h"

namespace gml {

GMLSpriteDrawHooks& SpriteDrawHooks()
{
    static GMLSpriteDrawHooks s_hooks;
    return s_hooks;
}

} // namespace gml
