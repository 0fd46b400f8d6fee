#pragma once

#include <cstdint>

namespace gml {

class GMLResourceRef;

// The sound-effect built-ins over the host's sound manager: one voice per sound, so playing a sound that plays
// restarts it from its beginning. A null sound, one with a negative index, one outside the manager's slots or
// one that was never loaded does nothing and answers false or 0.

// Plays the sound once from its start; always 0.
int32_t sound_play(GMLResourceRef* sound);
// Plays the sound looping from its start.
void sound_loop(GMLResourceRef* sound);
// Stops the sound when it plays.
void sound_stop(GMLResourceRef* sound);
// Its playing flag, which turns false at the first frame after its playback has ended.
bool sound_isplaying(GMLResourceRef* sound);

} // namespace gml
