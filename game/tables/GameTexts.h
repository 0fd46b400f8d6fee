#pragma once

#include <cstdint>
#include <string>

class LocalizationTable;

namespace gml {

// The localisation table the game logic takes its interface texts from (level names, subtitles, menus,
// prompts): the one the program loads for its language. The program sets it once the table is loaded, and it
// must outlive the logic's use; null leaves every text empty.
void SetGameTexts(const LocalizationTable* texts);
const LocalizationTable* GetGameTexts();

// The text of an id in the table's language; empty for an id without text and without a table.
std::u16string GameText(int32_t id);

} // namespace gml
