/*
 * Keeps the one shared sound hook table, built on first call.
 */
#include "gml/builtins/GMLSoundHooks.h"

namespace gml {

GMLSoundHooks& SoundHooks()
{
    static GMLSoundHooks s_hooks;
    return s_hooks;
}

} // namespace gml
