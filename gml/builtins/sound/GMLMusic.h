#pragma once

#include <string>

namespace gml {

class GMLVarHandle;

// Music. Least form: music_play_file, which the game restart plays; the rest of the family comes with the sound
// built-ins.

// Starts the track of a file name: the name's last four characters (its extension, whatever it is) and every
// leading '/' or '\' go, and "Music/<rest>.ogg" is requested from the sound manager with the gain at
// global.music_volume (clamped to 0..1). The name becomes the current music name.
void music_play_file(const GMLVarHandle& name);

// The request music_play_file makes of a name: "Music/" + the stripped name + ".ogg", each UTF-16 unit narrowed
// to its low byte.
std::string MusicRequestPath(const std::u16string& name);
// The name last given to music_play_file (empty before the first).
const std::u16string& GetCurrentMusicName();

} // namespace gml
