#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo/DemoLevel.h"

namespace GameTool::DemoFloorWords {

// The words on the floor of new game's dark yard (room 131, the game's tutorial), where nothing the game shows
// tells a new player the way on: its skip, the right button held, or the pad's skip button (A: the game's pad skip
// reads button number 11, the pad's A). A sprite cannot follow the language setting, so they are English, the
// game's first language; a form without words (a mouse and a button drawn) would read less plainly in the demo's
// flat art.
std::vector<std::u16string> Lines();

// Their sprite at the index: one frame of the words in the pixel font at twice its size, chalk strokes over a dark
// rim, its origin at the frame's centre, laid out after the level's first atlases. A frame of no size (which the
// atlas writer refuses) if the font cannot draw them.
DemoLevel::Sprite Sprite(int32_t index);

} // namespace GameTool::DemoFloorWords
