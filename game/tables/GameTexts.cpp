/*
 * Holds a borrowed pointer to the localisation table and answers text lookups through it, or with
 * an empty string without one.
 */
#include "game/tables/GameTexts.h"

#include "host/shell/data/LocalizationTable.h"

namespace gml {

namespace {

const LocalizationTable* s_texts = nullptr;

} // namespace

void SetGameTexts(const LocalizationTable* texts) { s_texts = texts; }

const LocalizationTable* GetGameTexts() { return s_texts; }

std::u16string GameText(int32_t id) { return s_texts ? s_texts->GetString(id) : std::u16string(); }

} // namespace gml
