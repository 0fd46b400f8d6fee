#pragma once

#include <array>
#include <cstdint>

namespace Lighting {

struct HsvColor {
    std::int32_t hue;        // degrees, 0 to 359 in use
    std::uint8_t saturation; // 0 to 255
    std::uint8_t value;      // 0 to 255
};

struct RgbColor {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    bool operator==(const RgbColor&) const = default;
};

// CIE L*a*b* with the D65 white point; L runs from 0 (black) to 100 (white).
struct LabColor {
    double L;
    double a;
    double b;
};

// Single-precision steps, truncating toward zero, as the lights have always been coloured.
RgbColor HsvToRgb(HsvColor color);
LabColor RgbToLab(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// The three channels encoded and scaled to 0-255, before clamping and truncation.
std::array<double, 3> LabToScaledRgb(double L, double a, double b);
// Truncates, so a round trip can lose one step per channel. Colours outside sRGB are clamped to 0 and 255
// instead of wrapping around.
RgbColor LabToRgb(double L, double a, double b);

} // namespace Lighting
