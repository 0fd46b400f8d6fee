#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes localisation tables: header, language directory, then the blocks in the order given.
struct LocalizedString {
    int32_t id = 0;
    std::string bytes; // UTF-16LE text as stored (an odd length is allowed)
};

struct LanguageBlock {
    std::u16string name;
    std::vector<LocalizedString> strings;
    int32_t unusedWord = 0;
};

struct LocalizationSource {
    int32_t stringCount = 0;
    std::vector<LanguageBlock> languages;
    // Blocks without a directory entry, written before the listed ones (the block that follows the directory).
    std::vector<LanguageBlock> unlisted;
};

// UTF-16LE bytes of a text.
std::string Utf16Bytes(const std::u16string& text);
std::vector<uint8_t> WriteLocalizationTable(const LocalizationSource& table);
