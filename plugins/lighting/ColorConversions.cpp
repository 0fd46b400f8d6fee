/*
 * Converts HSV to 8-bit RGB, and RGB to Lab and back. The Lab route decodes each channel to linear
 * light, mixes the three into XYZ relative to white and applies a cube-root curve; the way back
 * undoes these steps in reverse. No state is kept between calls.
 */
#include "plugins/lighting/ColorConversions.h"

#include <cmath>

namespace Lighting {

RgbColor HsvToRgb(HsvColor color)
{
    const float s = float(color.saturation) / 255.0f;
    const float v = float(color.value);
    const std::uint8_t value = color.value;
    if (s == 0.0f)
        return {value, value, value};

    // Hue 302 with saturation and value 240 gives sector 5 and f about 0.033, so p is 14, q is 232
    // and the result is {240, 14, 232}.
    const float h = float(color.hue) / 60.0f;
    const int sector = int(std::floor(h));
    const float f = h - float(sector);
    // s is at most 1 and f lies in [0, 1), so each product stays within 0 to 255.
    const auto p = std::uint8_t(int(v * (1.0f - s)));
    const auto q = std::uint8_t(int(v * (1.0f - s * f)));
    const auto t = std::uint8_t(int(v * (1.0f - s * (1.0f - f))));
    switch (sector) {
    case 0: return {value, t, p};
    case 1: return {q, value, p};
    case 2: return {p, value, t};
    case 3: return {p, q, value};
    case 4: return {t, p, value};
    default: return {value, p, q}; // 5, and hues outside 0 to 359
    }
}

namespace {

double linearise(std::uint8_t channel)
{
    const double v = channel / 255.0;
    // The sRGB decoding curve with its divisions folded into factors: 1/1.055, 0.055/1.055 and
    // 1/12.92.
    return v > 0.040449936 ? std::pow(v * 0.9478672985781991 + 0.05213270142180095, 2.4) : v * 0.07739938080495357;
}

double labCurve(double v)
{
    // The straight piece replaces the cube root near black, where its slope grows without bound.
    return v > 0.008856451679035631 ? std::cbrt(v) : v * 7.787037037037037 + 0.13793103448275862;
}

double labCurveInverse(double f)
{
    // The threshold is 6/29, the value labCurve reaches at its own threshold, so both directions
    // switch branch at the same point.
    return f > 0.20689655172413793 ? f * f * f : f * 0.12841854934601665 - 0.017712903358071262;
}

double encode(double linear)
{
    // Negative input from colours outside sRGB takes the linear branch; pow would give NaN for it.
    const double encoded = linear > 0.0031308 ? 1.055 * std::pow(linear, 0.4166666666666667) - 0.055 : 12.92 * linear;
    return encoded * 255.0;
}

std::uint8_t toChannel(double scaled)
{
    // Clamped where the unclamped form would wrap; a NaN gives 0.
    if (!(scaled > 0.0))
        return 0;
    // Tested before the conversion, since converting a double too large for int is undefined.
    if (scaled >= 255.0)
        return 255;
    return std::uint8_t(int(scaled));
}

} // namespace

LabColor RgbToLab(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    const double r = linearise(red);
    const double g = linearise(green);
    const double b = linearise(blue);
    // Each row sums to about 1, so white gives x, y and z near 1, and greys get a and b near 0.
    const double x = 0.4338953888315031 * r + 0.37624237262225113 * g + 0.1898622385462458 * b;
    const double y = 0.21263682167732384 * r + 0.7151829818412507 * g + 0.07218019648142547 * b;
    const double z = 0.017752423151729927 * r + 0.10946562866246513 * g + 0.8727819481858049 * b;
    const double fx = labCurve(x);
    const double fy = labCurve(y);
    const double fz = labCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

std::array<double, 3> LabToScaledRgb(double L, double a, double b)
{
    const double fy = L * 0.008620689655172414 + 0.13793103448275862;
    const double fx = fy + a * 0.002;
    const double fz = fy - b * 0.005;
    const double x = labCurveInverse(fx);
    const double z = labCurveInverse(fz);
    // At L = 8 fy is 24/116, or 6/29, so this test matches the branch point of labCurveInverse.
    const double y = L > 8.0 ? fy * fy * fy : L * 0.0011070564598794539;
    const double r = 3.080341988280461 * x - 1.5373989694887855 * y - 0.5429430187916751 * z;
    const double g = -0.9211783961651236 * x + 1.875929983695176 * y + 0.04524841246994758 * z;
    const double bl = 0.05288129287554325 * x - 0.20401120612390997 * y + 1.1511299132483668 * z;
    return {encode(r), encode(g), encode(bl)};
}

RgbColor LabToRgb(double L, double a, double b)
{
    const std::array<double, 3> scaled = LabToScaledRgb(L, a, b);
    return {toChannel(scaled[0]), toChannel(scaled[1]), toChannel(scaled[2])};
}

} // namespace Lighting
