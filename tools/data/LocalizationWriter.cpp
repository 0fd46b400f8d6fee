/*
 * Writes the header and language directory first, then the string blocks. Block offsets are
 * unknown while the directory is written, so each gets a placeholder that is patched when its
 * block starts.
 */
#include "tools/data/LocalizationWriter.h"

#include "host/shell/data/LocalizationTable.h"
#include "tools/data/DataBytes.h"

std::string Utf16Bytes(const std::u16string& text)
{
    std::string bytes;
    for (char16_t unit : text) {
        // Low byte first whatever the host's byte order: u'A' (0x0041) becomes 41 00.
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

namespace {

void writeBlock(DataBytes& out, const LanguageBlock& block)
{
    out.Int(block.unusedWord);
    for (const LocalizedString& entry : block.strings) {
        out.Int(entry.id);
        out.Int(int32_t(entry.bytes.size()));
        out.Raw(entry.bytes);
    }
    // A block stores no string count, so this mark is what ends its list.
    out.Int(int32_t(LocalizationTable::kListEnd));
}

} // namespace

std::vector<uint8_t> WriteLocalizationTable(const LocalizationSource& table)
{
    DataBytes out;
    out.Int(table.stringCount);
    out.Int(int32_t(table.languages.size()));
    std::vector<size_t> offsetAt;
    for (const LanguageBlock& language : table.languages) {
        std::string name = Utf16Bytes(language.name);
        out.Int(int32_t(name.size()));
        out.Raw(name);
        offsetAt.push_back(out.Size());
        out.Int(0);
    }
    for (const LanguageBlock& block : table.unlisted)
        writeBlock(out, block);
    for (size_t i = 0; i < table.languages.size(); ++i) {
        // Offsets count from the start of the file, and the patch must come before the block moves
        // the size on.
        out.PatchInt(offsetAt[i], int32_t(out.Size()));
        writeBlock(out, table.languages[i]);
    }
    return out.Take();
}
