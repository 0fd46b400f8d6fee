#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes settings files in their binary form (0) and text forms ('1' to '4').
struct ConfigValues {
    int32_t width = 1280;
    int32_t height = 720;
    int32_t windowed = 1;
    int32_t language = 0;
    int32_t alienware = 0;
    int32_t rumble = 1;
    int32_t vsync = 0;
    int32_t triggerswap = 0;
    int32_t joystick = 0;
};

// The 28-byte binary form.
std::vector<uint8_t> WriteConfigBinary(const ConfigValues& values);
// The form's text as the game's pattern lays it out, after the form byte and a CR LF.
std::vector<uint8_t> WriteConfigText(char form, const ConfigValues& values);
// A text form with a body of the caller's own.
std::vector<uint8_t> WriteConfigTextBody(char form, const std::string& body);
