/*
 * Converts colours between 0 to 255 integers, the packed form, hue-saturation-value and the three
 * stored doubles. The static makers and Lerp write their result into target and return that same
 * reference, so the caller supplies the storage.
 */
#include "gml/runtime/values/GMLColour.h"

#include "engine/core/base/PNumbers.h"

namespace gml {

GMLColour::GMLColour(int red, int green, int blue)
    : m_red(red / 255.0)
    , m_green(green / 255.0)
    , m_blue(blue / 255.0)
{
}

GMLColour::GMLColour(int32_t packed)
    : m_red((packed & 0xFF) / 255.0)
    , m_green(((packed >> 8) & 0xFF) / 255.0)
    , m_blue(((packed >> 16) & 0xFF) / 255.0)
{
}

int32_t GMLColour::ToPacked() const
{
    // The mask keeps a component out of its neighbours' bits: -0.5 truncates to -127 and packs as
    // 129.
    int32_t r = Quelm::truncateToInt32(m_red * 255.0) & 0xFF;
    int32_t g = Quelm::truncateToInt32(m_green * 255.0) & 0xFF;
    int32_t b = Quelm::truncateToInt32(m_blue * 255.0) & 0xFF;
    return r | (g << 8) | (b << 16);
}

GMLColour& GMLColour::AddScalar(GMLColour& target, const GMLColour& source, double amount)
{
    // The new colour is complete before it is assigned, so target may be source itself.
    target = GMLColour(source.m_red + amount, source.m_green + amount, source.m_blue + amount);
    return target;
}

GMLColour& GMLColour::Lerp(GMLColour& target, const GMLColour& other, double t) const
{
    double u = 1.0 - t;
    target = GMLColour(m_red * u + other.m_red * t, m_green * u + other.m_green * t, m_blue * u + other.m_blue * t);
    return target;
}

GMLColour& GMLColour::FromHSV(GMLColour& target, double hue, double saturation, double value)
{
    if (saturation <= 0.0) {
        target = GMLColour(value, value, value);
        return target;
    }
    if (hue >= 360.0)
        hue = 0.0;
    double h = hue / 60.0;
    // A sector spans 60 degrees: hue 90 with saturation and value 1 gives h 1.5, sector 1, f 0.5,
    // q 0.5 and p 0, hence (0.5, 1, 0).
    int32_t sector = Quelm::truncateToInt32(h);
    double f = h - sector;
    double p = value * (1.0 - saturation);
    double q = value * (1.0 - saturation * f);
    double t = value * (1.0 - saturation * (1.0 - f));
    switch (sector) {
    case 0: target = GMLColour(value, t, p); break;
    case 1: target = GMLColour(q, value, p); break;
    case 2: target = GMLColour(p, value, t); break;
    case 3: target = GMLColour(p, q, value); break;
    case 4: target = GMLColour(t, p, value); break;
    default: target = GMLColour(value, p, q); break;
    }
    return target;
}

GMLColour& GMLColour::FromHSV255(GMLColour& target, int hue, int saturation, int value)
{
    // Hue 255 becomes 360, which FromHSV takes as 0.
    return FromHSV(target, hue * 360.0 / 255.0, saturation / 255.0, value / 255.0);
}

} // namespace gml
