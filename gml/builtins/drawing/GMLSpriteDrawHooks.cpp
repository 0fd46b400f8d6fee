/*
 * Keeps the single hook table, created with null members on the first call.
 */
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"

namespace gml {

GMLSpriteDrawHooks& SpriteDrawHooks()
{
    static GMLSpriteDrawHooks s_hooks;
    return s_hooks;
}

} // namespace gml
