/*
 * Keeps the single hook table, both members null until assigned.
 */
#include "gml/builtins/files/GMLGameStateHooks.h"

namespace gml {

GMLGameStateHooks& GameStateHooks()
{
    static GMLGameStateHooks s_hooks;
    return s_hooks;
}

} // namespace gml
