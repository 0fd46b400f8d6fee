#include "gml/runtime/values/GMLMath.h"

#include <cmath>

#include "engine/core/base/PNumbers.h"

namespace gml {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kInverseTwoPi = 0.15915494309189535;
constexpr double kRadiansToDegrees = 57.29577951308232;

// The table position of an angle: the factors are applied in this order so that the rounding matches the game.
int32_t tableStep(double directionDegrees, double quarterTurns)
{
    double step = directionDegrees * kDegreesToRadians * double(kSineTableSize) * kInverseTwoPi + quarterTurns;
    return Quelm::truncateToInt32(step) & (kSineTableSize - 1);
}

} // namespace

namespace {

std::array<double, kSineTableSize> s_sineTable;

// sin((i + i) * pi * 2^-12) in this order, by the C library at run time. A table made in a static initialiser is
// folded by the compiler at build time with a sine of its own, which differs from the library's in the last bit
// of a few entries: builds by different compilers would not share one table.
bool fillSineTable()
{
    for (int32_t i = 0; i < kSineTableSize; ++i)
        s_sineTable[size_t(i)] = std::sin(double(i + i) * 3.141592653589793 * 0.000244140625);
    return true;
}

} // namespace

const std::array<double, kSineTableSize>& SineTable()
{
    static const bool s_filled = fillSineTable();
    (void)s_filled;
    return s_sineTable;
}

void BuildSineTable() { (void)SineTable(); }

void FreeSineTable() {}

double lengthdir_x(double length, double directionDegrees)
{
    // A quarter turn ahead of the sine: the cosine.
    return length * SineTable()[size_t(tableStep(directionDegrees, kSineTableSize / 4))];
}

double lengthdir_y(double length, double directionDegrees)
{
    return -(length * SineTable()[size_t(tableStep(directionDegrees, 0.0))]);
}

double point_direction(double x1, double y1, double x2, double y2)
{
    double degrees = std::atan2(y1 - y2, x2 - x1) * kRadiansToDegrees;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

double point_distance(double x1, double y1, double x2, double y2)
{
    double dy = y2 - y1;
    double dx = x2 - x1;
    return std::sqrt(dy * dy + dx * dx);
}

} // namespace gml
