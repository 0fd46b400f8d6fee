#pragma once

#include <cstdint>
#include <vector>

#include "tools/fonts/FontSource.h"

namespace GameTool::DemoFonts {

// The demo's fonts, each in the size and spacing the layouts of the slots it serves were drawn for (the game's
// screens place their lines a set number of view pixels apart). Each English form holds printable ASCII; its
// "_INT" form, which the game reads for every other language, the letters and marks French writes as well.
std::vector<FontTool::FontSource> Sources();

// The font (its description's name, without "_INT") that a font slot of the fonts table draws with.
const char* FontOfSlot(int32_t fontIndex);

} // namespace GameTool::DemoFonts
