#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FileReader;

// The strings of one interface language, by numeric id, from the localisation table that holds every language.
//
// File (little-endian): int32 string count S, int32 language count N; N directory entries (int32 byte length,
// UTF-16 name, int32 block offset from the start of the file); at each block one unused int32, then entries of
// int32 id, int32 byte length, UTF-16 text, ended by the id 0xDEADBEEF. A table without the language's block reads
// the block that follows the directory.
class LocalizationTable {
public:
    static constexpr uint32_t kListEnd = 0xDEADBEEF;
    // A language name longer than this is a damaged directory.
    static constexpr int32_t kMaxNameBytes = 0x8000;

    // Reads "GL/<file name>" through FileReader, keeping the block of the language named.
    void Load(const char* fileName, const char* languageName);
    // The same over an opened reader; name is the table's path for messages. A damaged table (a count, length
    // or offset past the end, an id outside 0 .. S-1, a block without its end mark) is reported and left empty.
    bool Read(FileReader& file, const char* name, const char* languageName);

    // The text of an id; "" for an id without text or outside 0 .. S-1. Valid until Release.
    const std::u16string& GetString(int32_t id) const;
    int32_t GetCount() const { return int32_t(m_strings.size()); }
    void Release();

private:
    std::vector<std::u16string> m_strings; // an empty string: no text
};
