#pragma once

#include <cstdint>
#include <string>

namespace gml {

class GMLVarHandle;

// The music built-ins. One track plays at a time; the sound manager's decode thread takes each request over, so
// none of these waits for a file. Without a sound manager nothing plays, but the current name is still kept.

// Starts the track of a file name: the name becomes the current music name, the gain is reset to
// global.music_volume (music_set_volume(1)), and "Music/<rest>.ogg" is requested, where the rest is the name
// without its last four characters (its extension, whatever it is) and without every leading '/' or '\'. A value
// that is not a string names the empty track.
void music_play_file(const GMLVarHandle& name);
// Stops the track; the current music name stays. Always 0.
int32_t music_stop();
// The music gain := (v x 100) x global.music_volume, clamped to 0..100, over 100; it also holds for later
// tracks. Always 0.
int32_t music_set_volume(double volume);
// The name last given to music_play_file, unchanged (empty before the first).
std::u16string music_get_current();

// The request music_play_file makes of a name: "Music/" + the stripped name + ".ogg", each UTF-16 unit narrowed
// to its low byte.
std::string MusicRequestPath(const std::u16string& name);
// The name last given to music_play_file (empty before the first).
const std::u16string& GetCurrentMusicName();
// Back to no name given, as at the program's start.
void ResetCurrentMusicName();

} // namespace gml
