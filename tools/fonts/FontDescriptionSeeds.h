#pragma once

#include <string>
#include <utility>
#include <vector>

namespace FontTool {

// The font description reader's seed corpus: our writer's forms (plain, icon-font, "_INT" with kernings) and
// every damaged form the reader must survive (missing and negative counts, records beyond their count, unknown
// and extra elements, attributes that do not parse, cut text, bytes that are not text). Name and content each.
std::vector<std::pair<std::string, std::string>> FontDescriptionSeeds();

// Writes each seed as a file of that name into the folder; false when one cannot be written.
bool WriteFontDescriptionSeeds(const std::string& folder);

} // namespace FontTool
