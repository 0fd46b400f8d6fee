#pragma once

#include <cstdint>

class FileReader;

namespace Platform {
class System;
}

// The display and device settings that the program needs before its window exists, read once from the settings
// file in the per-user folder. The program never writes the file; a missing or unreadable one leaves the defaults.
//
// Byte 0 picks the form. 0: binary, then 3 ignored bytes and int32 width, height, windowed, language, alienware,
// rumble (28 bytes). '1' to '4': a line break, then text matched as "%i" patterns: "width=%i\r\nheight=%i\r\n
// windowed=%i\r\nlanguage=%i\r\nalienware=%i\r\nrumble=%i", '2' adds "\r\nvsync=%i", '3' and '4' add
// "\r\ntriggerswap=%i\r\njoystick=%i" after that (joystick is not kept). Each %i takes a sign and a decimal, octal
// (leading 0) or hexadecimal (leading 0x) number; white space in a pattern matches any run of it, none included.
//
// A value the game cannot use keeps its field's default, with one message naming the file, the field and the
// value: a window side outside kMinWidth x kMinHeight to kMaxSide (the window takes the default size), a language
// with no table, a number beyond int32, a value that is no number (the fields after it are not read either). A
// file larger than kMaxFileSize is not read at all.
class GameConfig {
public:
    // The smallest window the game is played in (an eighth of 1280 x 720 each way), and the largest side the
    // window system makes.
    static constexpr int32_t kMinWidth = 160;
    static constexpr int32_t kMinHeight = 90;
    static constexpr int32_t kMaxSide = 16384;
    // The languages with a table: 0 English, 1 French, 2 Brazilian, 3 Spanish, 4 Russian, 5 German, 6 Polish.
    static constexpr int32_t kLanguageCount = 7;
    // Far more than any form can hold (the longest is some 120 bytes); a larger file is no settings file.
    static constexpr int32_t kMaxFileSize = 4096;

    // 1280 x 720, windowed: what stays when no display reports a size.
    GameConfig() = default;
    // The primary display's size, full screen, when the platform reports one.
    explicit GameConfig(Platform::System& system);

    // Reads the file of that name in the per-user folder; messages name it by its path.
    void Read(const char* fileName);
    // The same over an opened reader; messages name it as shownName.
    void Read(FileReader& file, const char* shownName = "tarvock.cfg");

    // A window size larger than the screen (width x height, both above 0; a screen of unknown size checks
    // nothing) is dropped with a message naming the file and the value: the start is then as without a size.
    // True when the size was dropped.
    bool FitScreen(int32_t screenWidth, int32_t screenHeight, const char* fileName);
    // The window could not be made as set: the default window (1280 x 720, windowed) is tried, with a message
    // naming the file and what was asked. False when the settings already are the default window.
    bool UseDefaultWindow(const char* fileName);

    int32_t GetLanguage() const { return m_language; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    bool GetTriggerSwap() const { return m_triggerSwap; }
    bool GetWindowed() const { return m_windowed; }
    bool GetRumble() const { return m_rumble; }
    bool GetVsync() const { return m_vsync; }
    bool GetAlienware() const { return m_alienware; }

private:
    int32_t m_language = 0;
    int32_t m_width = 1280;
    int32_t m_height = 720;
    bool m_triggerSwap = false;
    bool m_windowed = true;
    bool m_rumble = true;
    bool m_alienware = false;
    bool m_vsync = false;
};
