/*
 * Keeps the program's one hook table, built on first use.
 */
#include "gml/builtins/sound/GMLSoundHooks.h"

namespace gml {

GMLSoundHooks& SoundHooks()
{
    static GMLSoundHooks s_hooks;
    return s_hooks;
}

} // namespace gml
