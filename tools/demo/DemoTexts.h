#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace GameTool::DemoTexts {

// One text of the localisation table in the demo's own words: English, and French (empty: the English text shows).
struct Text {
    int32_t id;
    std::u16string english;
    std::u16string french;
};

// Every text a screen of the demo draws, by the localisation id the game logic reads it by: the title menu's pages,
// the options and their controls, the chapter select and its panel, the caption screen, the mask chooser, the
// heads-up display with its hints, death box, restart prompt and score pop-ups, the pause menu, the results
// screen's blocks, statistics lines and titles. Ids in ascending order, each once.
const std::vector<Text>& Texts();

} // namespace GameTool::DemoTexts
