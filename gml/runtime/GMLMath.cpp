#include "gml/runtime/GMLMath.h"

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

const std::array<double, kSineTableSize>& SineTable()
{
    static const std::array<double, kSineTableSize> s_table = [] {
        std::array<double, kSineTableSize> table{};
        for (int32_t i = 0; i < kSineTableSize; ++i)
            table[size_t(i)] = std::sin(double(i) * (2.0 * 3.141592653589793) / double(kSineTableSize));
        return table;
    }();
    return s_table;
}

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
