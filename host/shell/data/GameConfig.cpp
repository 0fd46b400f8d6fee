#include "host/shell/data/GameConfig.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <string>

#include "host/shell/files/FileReader.h"
#include "host/shell/files/UserFilePath.h"
#include "engine/core/base/PTTYCallback.h"
#include "platform/System.h"

namespace {

constexpr const char* kTextForm1 = "width=%i\r\nheight=%i\r\nwindowed=%i\r\nlanguage=%i\r\nalienware=%i\r\nrumble=%i\n";
constexpr const char* kTextForm2 =
    "width=%i\r\nheight=%i\r\nwindowed=%i\r\nlanguage=%i\r\nalienware=%i\r\nrumble=%i\r\nvsync=%i\n";
constexpr const char* kTextForm3 = "width=%i\r\nheight=%i\r\nwindowed=%i\r\nlanguage=%i\r\nalienware=%i\r\nrumble=%i"
                                   "\r\nvsync=%i\r\ntriggerswap=%i\r\njoystick=%i";

// Matches the text in the C locale whatever locale the process has, and returns how many numbers it took.
int scanInC(const char* text, const char* pattern, int* numbers)
{
    locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    locale_t previous = c ? uselocale(c) : locale_t(0);
    int taken = std::sscanf(text, pattern, &numbers[0], &numbers[1], &numbers[2], &numbers[3], &numbers[4],
                            &numbers[5], &numbers[6], &numbers[7], &numbers[8]);
    if (c) {
        uselocale(previous);
        freelocale(c);
    }
    return taken < 0 ? 0 : taken;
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
    FileReader file;
    file.Open(path.c_str(), false, false, nullptr, 0, true);
    Read(file);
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

void GameConfig::Read(FileReader& file)
{
    if (file.GetFileSize() <= 0)
        return; // missing or empty: the defaults stay
    uint8_t form = 0;
    file.Read(&form, 1);
    if (form == 0)
        ReadBinary(file);
    else if (form >= '1' && form <= '4')
        ReadText(file, char(form));
}

void GameConfig::ReadBinary(FileReader& file)
{
    // The fields follow three ignored bytes; one that reaches past the file's end keeps its default.
    auto field = [&file](auto&& store) {
        uint8_t bytes[4];
        if (file.GetPosition() + 4 <= file.GetFileSize() && file.Read(bytes, 4))
            store(int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                          uint32_t(bytes[3]) << 24));
    };
    if (!file.Skip(3))
        return;
    field([this](int32_t value) { m_width = value; });
    field([this](int32_t value) { m_height = value; });
    field([this](int32_t value) { m_windowed = value != 0; });
    field([this](int32_t value) { m_language = value; });
    field([this](int32_t value) { m_alienware = value != 0; });
    field([this](int32_t value) { m_rumble = value != 0; });
}

void GameConfig::ReadText(FileReader& file, char form)
{
    const int32_t start = std::min(3, file.GetFileSize()); // the form byte and a line break
    std::string text(file.GetData() + start, file.GetData() + file.GetFileSize());
    int numbers[9] = {};
    const char* pattern = form == '1' ? kTextForm1 : form == '2' ? kTextForm2 : kTextForm3;
    const int taken = scanInC(text.c_str(), pattern, numbers);
    // Only what the match reached is set; a flag it stopped short of keeps its default.
    if (taken > 0)
        m_width = numbers[0];
    if (taken > 1)
        m_height = numbers[1];
    if (taken > 2)
        m_windowed = numbers[2] != 0;
    if (taken > 3)
        m_language = numbers[3];
    if (taken > 4)
        m_alienware = numbers[4] != 0;
    if (taken > 5)
        m_rumble = numbers[5] != 0;
    if (form != '1' && taken > 6)
        m_vsync = numbers[6] != 0;
    if ((form == '3' || form == '4') && taken > 7)
        m_triggerSwap = numbers[7] != 0;
}
