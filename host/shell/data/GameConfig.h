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
// "\r\ntriggerswap=%i\r\njoystick=%i" after that (joystick is not kept).
class GameConfig {
public:
    // 1280 x 720, windowed: what stays when no display reports a size.
    GameConfig() = default;
    // The primary display's size, full screen, when the platform reports one.
    explicit GameConfig(Platform::System& system);

    // Reads the file of that name in the per-user folder.
    void Read(const char* fileName);
    // The same over an opened reader.
    void Read(FileReader& file);

    // A window size larger than the screen (width x height, both above 0; a screen of unknown size checks
    // nothing) is dropped with a message naming the file and the value: the start is then as without a size.
    // True when the size was dropped.
    bool FitScreen(int32_t screenWidth, int32_t screenHeight, const char* fileName);

    int32_t GetLanguage() const { return m_language; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    bool GetTriggerSwap() const { return m_triggerSwap; }
    bool GetWindowed() const { return m_windowed; }
    bool GetRumble() const { return m_rumble; }
    bool GetAlienware() const { return m_alienware; }
    bool GetVsync() const { return m_vsync; }

private:
    void ReadBinary(FileReader& file);
    void ReadText(FileReader& file, char form);

    int32_t m_language = 0;
    int32_t m_width = 1280;
    int32_t m_height = 720;
    bool m_triggerSwap = false;
    bool m_windowed = true;
    bool m_rumble = true;
    bool m_alienware = false;
    bool m_vsync = false;
};
