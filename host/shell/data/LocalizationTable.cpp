/*
 * Loads one language's strings into a vector indexed by id and hands them out by reference. Load
 * opens the file and passes it to Read, which empties the table, walks the language directory to
 * find the block, then takes entries until the end mark. The first fault found is kept as a
 * message that stops later reads and both loops. Strings gather in a local vector that is stored
 * only when no fault was found, so a damaged file leaves the table empty.
 */
#include "host/shell/data/LocalizationTable.h"

#include <cstring>
#include <string_view>

#include "engine/core/base/PTTYCallback.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/files/PlatformFolder.h"

namespace {

// GetString returns a reference, so its empty answer needs an object that outlives the call.
const std::u16string kNoText;

// Once fault is set nothing more is read and the result is 0, so calls can be chained and fault
// tested afterwards.
int32_t readInt32(FileReader& file, const char*& fault)
{
    uint8_t bytes[4] = {};
    if (!fault && !file.Read(bytes, 4))
        fault = "it is cut short";
    return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}

// A length of bytes that the rest of the file holds.
bool fits(const FileReader& file, int32_t length) { return length >= 0 && length <= file.GetSize() - file.GetPosition(); }

// UTF-16 from little-endian bytes; an odd last byte is dropped.
std::u16string fromBytes(const uint8_t* bytes, int32_t length)
{
    // A length of 5 gives 2 units; the bytes 41 04 (hexadecimal) make the unit 0x0441.
    std::u16string text(size_t(length / 2), u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return text;
}

} // namespace

void LocalizationTable::Load(const char* fileName, const char* languageName)
{
    std::string path = GetPlatformPath(fileName);
    FileReader file;
    file.Open(path.c_str(), false, false, nullptr, 0, true);
    // A missing table has been named by the reader; it is no damaged one.
    if (file.IsMissing())
        Release();
    else
        Read(file, FileReader::DescribeSource(path.c_str()).c_str(), languageName);
    file.ReleaseData();
    file.Close();
}

bool LocalizationTable::Read(FileReader& file, const char* name, const char* languageName)
{
    Release();
    const char* fault = nullptr;
    const int32_t count = readInt32(file, fault);
    const int32_t languages = readInt32(file, fault);
    // Every id below S may own a text; more ids than the file has bytes cannot be meant.
    if (!fault && (count < 0 || count > file.GetSize()))
        fault = "the string count is past the end of the file";
    // An entry takes at least 8 bytes, its length and its offset; the product is 64-bit so that a
    // huge count cannot overflow it.
    if (!fault && (languages < 0 || int64_t(languages) * 8 > file.GetSize() - file.GetPosition()))
        fault = "the language count is past the end of the file";

    std::vector<uint8_t> bytes;
    const std::string_view wanted(languageName);
    for (int32_t i = 0; i < languages && !fault; ++i) {
        int32_t length = readInt32(file, fault);
        if (!fault && (length > kMaxNameBytes || !fits(file, length)))
            fault = "a language name is past the end of the file";
        if (fault)
            break;
        bytes.resize(size_t(length));
        file.Read(bytes.data(), length);
        int32_t offset = readInt32(file, fault);
        // Names compare by the low byte of each UTF-16 unit.
        std::string narrow;
        for (int32_t unit = 0; unit + 1 < length; unit += 2)
            narrow += char(bytes[size_t(unit)]);
        // A 14-byte name of "French" and a terminator gives 7 characters, cut to 6 here; without a
        // terminator the whole name stays.
        narrow = narrow.substr(0, narrow.find('\0'));
        if (!fault && narrow == wanted) {
            // The offset counts from the file's start while Skip moves from the current position,
            // so the block must begin at or after the end of this entry.
            if (offset < file.GetPosition() || offset > file.GetSize())
                fault = "a language block offset is outside the file";
            else
                file.Skip(offset - file.GetPosition());
            break;
        }
    }

    std::vector<std::u16string> strings(fault ? 0 : size_t(count));
    readInt32(file, fault); // not used
    while (!fault) {
        int32_t id = readInt32(file, fault);
        // The mark is negative as an int32, so it is tested before the id range check, which would
        // reject it.
        if (fault || uint32_t(id) == kListEnd)
            break;
        int32_t length = readInt32(file, fault);
        if (!fault && (id < 0 || id >= count))
            fault = "a string id is outside the string count";
        if (!fault && !fits(file, length))
            fault = "a string length is past the end of the file";
        if (fault)
            break;
        bytes.resize(size_t(length));
        file.Read(bytes.data(), length);
        strings[size_t(id)] = fromBytes(bytes.data(), length); // a later entry of the same id replaces it
    }
    if (fault) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Damaged localization table %s: %s\n", name, fault);
        return false;
    }
    m_strings = std::move(strings);
    return true;
}

const std::u16string& LocalizationTable::GetString(int32_t id) const
{
    return id >= 0 && id < GetCount() ? m_strings[size_t(id)] : kNoText;
}

void LocalizationTable::Release()
{
    m_strings.clear();
    m_strings.shrink_to_fit();
}
