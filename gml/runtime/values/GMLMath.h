#pragma once

#include <array>
#include <cstdint>

namespace gml {

// The game's geometry helpers, shared by the motion rules of instances and by the built-in functions.

constexpr int32_t kSineTableSize = 4096;

// sin(2*pi*i/4096) for i = 0..4095; built once on first use.
const std::array<double, kSineTableSize>& SineTable();
// The application builds the table while it is constructed, before anything reads it, and frees it when it is
// destroyed. The table is static storage built on first use, so building it early only fixes when the work is
// done, and freeing it leaves it readable: no reader can meet a freed table.
void BuildSineTable();
void FreeSineTable();

// Kept as the game has it: the angle is looked up in the sine table (truncated to a table step), not computed
// with sin/cos, so results at exact angles such as 270 degrees come out as exact 0 and 1. y points down.
double lengthdir_x(double length, double directionDegrees);
double lengthdir_y(double length, double directionDegrees);

// Degrees 0 to 360 from (x1, y1) towards (x2, y2), y pointing down.
double point_direction(double x1, double y1, double x2, double y2);
double point_distance(double x1, double y1, double x2, double y2);

} // namespace gml
