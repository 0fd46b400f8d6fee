#include "host/shell/data/GameConfig.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/base/PEscapeForMessage.h"
#include "engine/core/base/PTTYCallback.h"
#include "host/shell/data/LanguageName.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/files/UserFilePath.h"
#include "platform/System.h"

namespace {

// The fields in the order of the file's forms; a text form names them by these keys.
enum Field { kWidth, kHeight, kWindowed, kLanguage, kAlienware, kRumble, kVsync, kTriggerSwap, kJoystick, kFields };
constexpr const char* kKeys[kFields] = {"width",  "height", "windowed",    "language", "alienware",
                                        "rumble", "vsync",  "triggerswap", "joystick"};

// How many fields each text form's pattern names.
int32_t fieldsOfForm(char form) { return form == '1' ? 6 : form == '2' ? 7 : 9; }

// The most of a value's text a message quotes.
constexpr size_t kQuotedLength = 24;

// One field's value as the file gave it.
struct FileValue {
    enum class State { Absent, Number, TooLarge } state = State::Absent;
    int32_t number = 0;
    std::string written; // as the file wrote it (escaped), for messages
};

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

int32_t digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 16;
}

// One "%i" as sscanf takes it, its base as strtol's base 0 finds it: white space, a sign, then 0x and hexadecimal
// digits, 0 and octal ones, or decimal ones. False (the text unmoved) when no digit follows. A number beyond int32
// is read whole and marked too large, where sscanf's result would be undefined.
bool readNumber(const char*& text, FileValue& value)
{
    const char* p = text;
    while (isSpace(*p))
        ++p;
    const char* start = p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    int32_t base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digitValue(p[2]) < 16) {
        base = 16;
        p += 2;
    } else if (p[0] == '0') {
        base = 8;
    }
    if (digitValue(*p) >= base)
        return false;
    // The magnitude stops growing past int32's: the rest of the digits are read, the number is too large.
    const int64_t limit = negative ? int64_t(INT32_MAX) + 1 : INT32_MAX;
    int64_t magnitude = 0;
    for (; digitValue(*p) < base; ++p)
        magnitude = std::min<int64_t>(magnitude * base + digitValue(*p), limit + 1);
    value.written = Quelm::escapeForMessage(std::string(start, p).substr(0, kQuotedLength));
    if (magnitude > limit) {
        value.state = FileValue::State::TooLarge;
    } else {
        value.state = FileValue::State::Number;
        value.number = int32_t(negative ? -magnitude : magnitude);
    }
    text = p;
    return true;
}

// The text after the form's line break against the form's pattern, as far as it matches; a value that is no
// number stops the match with a message (a misspelt key or a text that ends stops it without one).
void matchText(const char* text, char form, FileValue* values, const char* shownName)
{
    const char* p = text;
    for (int32_t field = 0; field < fieldsOfForm(form); ++field) {
        // Each line break of the pattern matches any run of white space, none included.
        if (field > 0)
            while (isSpace(*p))
                ++p;
        for (const char* key = kKeys[field]; *key; ++key, ++p)
            if (*p != *key)
                return;
        if (*p++ != '=')
            return;
        if (!readNumber(p, values[field])) {
            const char* end = p;
            while (*end && !isSpace(*end))
                ++end;
            Quelm::ttyPrintf(Quelm::PTTY_ERROR, "%s: %s \"%s\" is not a number: it and the fields after it keep their defaults\n",
                             shownName, kKeys[field],
                             Quelm::escapeForMessage(std::string(p, end).substr(0, kQuotedLength)).c_str());
            return;
        }
    }
}

} // namespace

GameConfig::GameConfig(Platform::System& system)
{
    Platform::DisplayMode screen = system.desktopMode();
    if (screen.width > 0 && screen.height > 0) {
        m_width = screen.width;
        m_height = screen.height;
        m_windowed = false;
    }
}

void GameConfig::Read(const char* fileName)
{
    std::string path = GetUserFilePath(fileName);
    if (path.empty())
        return;
    // Read into a buffer one byte larger than any settings file: a file that fills it is not one, and nothing
    // more of it is read, however large it is.
    std::string buffer(size_t(kMaxFileSize) + 1, '\0');
    FileReader file;
    file.Open(path.c_str(), false, false, reinterpret_cast<uint8_t*>(buffer.data()), kMaxFileSize + 1, true);
    if (file.IsMissing())
        return; // named by the reader: the defaults stay
    if (file.GetFileSize() > kMaxFileSize)
        Quelm::ttyPrintf(Quelm::PTTY_ERROR,
                         "%s holds more than %d bytes, more than any settings file: not read; the settings keep "
                         "their defaults\n",
                         path.c_str(), kMaxFileSize);
    else
        Read(file, path.c_str());
    file.Close();
}

bool GameConfig::FitScreen(int32_t screenWidth, int32_t screenHeight, const char* fileName)
{
    if (screenWidth <= 0 || screenHeight <= 0 || (m_width <= screenWidth && m_height <= screenHeight))
        return false;
    const GameConfig unsized;
    Quelm::ttyPrintf(Quelm::PTTY_ERROR,
                     "%s: the window size %d x %d is larger than the screen (%d x %d); starting at %d x %d\n",
                     fileName, m_width, m_height, screenWidth, screenHeight, unsized.m_width, unsized.m_height);
    m_width = unsized.m_width;
    m_height = unsized.m_height;
    return true;
}

bool GameConfig::UseDefaultWindow(const char* fileName)
{
    const GameConfig unsized;
    if (m_width == unsized.m_width && m_height == unsized.m_height && m_windowed == unsized.m_windowed)
        return false;
    Quelm::ttyPrintf(Quelm::PTTY_ERROR, "%s: no window can be made at %d x %d%s; trying the default window, %d x %d\n",
                     fileName, m_width, m_height, m_windowed ? "" : " full screen", unsized.m_width,
                     unsized.m_height);
    m_width = unsized.m_width;
    m_height = unsized.m_height;
    m_windowed = unsized.m_windowed;
    return true;
}

void GameConfig::Read(FileReader& file, const char* shownName)
{
    const int32_t size = file.GetFileSize();
    if (size <= 0)
        return; // missing or empty: the defaults stay
    FileValue values[kFields];
    uint8_t form = 0;
    file.Read(&form, 1);
    if (form == 0) {
        // The fields follow three ignored bytes; one that reaches past the file's end keeps its default.
        if (!file.Skip(3))
            return;
        for (int32_t field = kWidth; field <= kRumble; ++field) {
            uint8_t bytes[4];
            if (file.GetPosition() + 4 > size || !file.Read(bytes, 4))
                break;
            FileValue& value = values[field];
            value.state = FileValue::State::Number;
            value.number = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                   uint32_t(bytes[3]) << 24);
            value.written = std::to_string(value.number);
        }
    } else if (form >= '1' && form <= '4') {
        const int32_t start = std::min(3, size); // the form byte and a line break
        // Matched up to the first NUL, as sscanf matches it.
        const std::string text(file.GetData() + start, file.GetData() + size);
        matchText(text.c_str(), char(form), values, shownName);
    } else {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR,
                         "%s: its first byte, 0x%02x, names no settings form (0, or '1' to '4'): the settings keep "
                         "their defaults\n",
                         shownName, unsigned(form));
        return;
    }

    // A number beyond int32 is none the game can use.
    for (int32_t field = 0; field < kJoystick; ++field) {
        if (values[field].state == FileValue::State::TooLarge && field != kWidth && field != kHeight &&
            field != kLanguage)
            Quelm::ttyPrintf(Quelm::PTTY_ERROR, "%s: %s %s is too large a number: it keeps its default\n", shownName,
                             kKeys[field], values[field].written.c_str());
    }
    // The window size goes as a pair: a side that cannot be used gives the default window size.
    std::string refusedSides;
    for (const auto& [field, least] : {std::pair{kWidth, kMinWidth}, std::pair{kHeight, kMinHeight}}) {
        const FileValue& value = values[field];
        if (value.state == FileValue::State::Absent ||
            (value.state == FileValue::State::Number && value.number >= least && value.number <= kMaxSide))
            continue;
        refusedSides += (refusedSides.empty() ? "" : " and ") + std::string(kKeys[field]) + " " + value.written +
                        " is outside " + std::to_string(least) + " to " + std::to_string(kMaxSide);
    }
    if (!refusedSides.empty()) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "%s: %s: the window takes the default size %d x %d\n", shownName,
                         refusedSides.c_str(), m_width, m_height);
    } else {
        if (values[kWidth].state == FileValue::State::Number)
            m_width = values[kWidth].number;
        if (values[kHeight].state == FileValue::State::Number)
            m_height = values[kHeight].number;
    }
    const FileValue& language = values[kLanguage];
    if (language.state == FileValue::State::Number && language.number >= 0 && language.number < kLanguageCount)
        m_language = language.number;
    else if (language.state != FileValue::State::Absent)
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "%s: language %s has no table (0 to %d): the game takes the default %d (%s)\n",
                         shownName, language.written.c_str(), kLanguageCount - 1, m_language,
                         GetLanguageName(m_language));
    // The flags: any number but 0 sets one.
    auto flag = [&values](int32_t field, bool& target) {
        if (values[field].state == FileValue::State::Number)
            target = values[field].number != 0;
    };
    flag(kWindowed, m_windowed);
    flag(kAlienware, m_alienware);
    flag(kRumble, m_rumble);
    flag(kVsync, m_vsync);
    flag(kTriggerSwap, m_triggerSwap);
}
