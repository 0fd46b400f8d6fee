#pragma once

#include <array>
#include <cstdint>

namespace gml {

// A GML colour: three doubles, nominally 0 to 1 and never clamped. The packed form has red in bits 0-7, green
// in bits 8-15 and blue in bits 16-23.
class GMLColour {
public:
    GMLColour() = default;
    GMLColour(int red, int green, int blue); // 0 to 255 each
    GMLColour(double red, double green, double blue) : m_red(red), m_green(green), m_blue(blue) {}
    explicit GMLColour(int32_t packed); // bits above 23 are ignored

    void Clear() { m_red = m_green = m_blue = 0.0; }
    double GetRed() const { return m_red; }
    double GetGreen() const { return m_green; }
    double GetBlue() const { return m_blue; }

    // Each component x 255 truncated toward zero; only its low 8 bits are kept (1.5 packs as 382 & 255).
    int32_t ToPacked() const;

    bool operator==(const GMLColour& other) const = default;

    // target := source + amount per component.
    static GMLColour& AddScalar(GMLColour& target, const GMLColour& source, double amount);
    // target := this x (1 - t) + other x t per component.
    GMLColour& Lerp(GMLColour& target, const GMLColour& other, double t) const;
    // Hue in degrees (360 and above count as 0; below 0 is not wrapped), saturation and value 0 to 1.
    static GMLColour& FromHSV(GMLColour& target, double hue, double saturation, double value);
    // The same with each argument 0 to 255.
    static GMLColour& FromHSV255(GMLColour& target, int hue, int saturation, int value);

private:
    double m_red = 0.0;
    double m_green = 0.0;
    double m_blue = 0.0;
};

// The GML colour constants (c_red ...), as packed colours; the runtime's global handles are made from this table.
struct GMLColourConstant {
    const char* name;
    int32_t packed;
};

inline constexpr std::array<GMLColourConstant, 19> kGMLColourConstants = {{
    {"c_aqua", 0xFFFF00}, {"c_black", 0x000000}, {"c_blue", 0xFF0000}, {"c_dkgray", 0x404040},
    {"c_fuchsia", 0xFF00FF}, {"c_gray", 0x808080}, {"c_green", 0x008000}, {"c_lime", 0x00FF00},
    {"c_ltgray", 0xC0C0C0}, {"c_maroon", 0x000080}, {"c_navy", 0x800000}, {"c_olive", 0x008080},
    {"c_orange", 0x40A0FF}, {"c_purple", 0x800080}, {"c_red", 0x0000FF}, {"c_silver", 0xC0C0C0},
    {"c_teal", 0x808000}, {"c_white", 0xFFFFFF}, {"c_yellow", 0x00FFFF},
}};

} // namespace gml
