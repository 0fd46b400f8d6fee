#pragma once

#include <string>
#include <string_view>

namespace gml {

// The host-side form of a file name the game passes: one leading backslash dropped (the game builds names as
// working_directory + "\" + name, and working_directory is empty), then each UTF-16 unit narrowed to its low byte.
// The file built-ins, the whole-game state file and the pause-menu restart all name files through it.
std::string StripFileName(std::u16string_view name);

} // namespace gml
