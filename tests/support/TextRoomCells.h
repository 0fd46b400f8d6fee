#pragma once

#include <cstdint>

namespace kit {

// Rooms drawn as text: each character is a 16 x 16 cell, and a letter places its object at the cell's centre.
constexpr int32_t kCell = 16;

// The centre of a cell, in pixels.
inline double Centre(int32_t cell) { return double(cell * kCell + kCell / 2); }

} // namespace kit
