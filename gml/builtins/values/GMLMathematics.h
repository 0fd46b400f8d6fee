#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/base/PNumbers.h"
#include "gml/builtins/values/GMLRandom.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// The numeric built-ins. lengthdir_x, lengthdir_y, point_direction and point_distance are the runtime's own
// (gml/runtime/GMLMath.h, one sine table shared with the host's motion code).

inline double abs(double x) { return std::fabs(x); }
// 0 also for a NaN.
inline int32_t sign(double x) { return x > 0.0 ? 1 : x < 0.0 ? -1 : 0; }
// The ToReal of both; equal values and NaNs give b.
double max(const GMLVarHandle& a, const GMLVarHandle& b);
double min(const GMLVarHandle& a, const GMLVarHandle& b);
// To int through the x86 truncation: NaN and results outside 32 bits give INT32_MIN.
inline int32_t floor(double x) { return Quelm::truncateToInt32(std::floor(x)); }
inline int32_t ceil(double x) { return Quelm::truncateToInt32(std::ceil(x)); }
// Halves round upwards, whatever the C library's round does: round(-2.5) is -2.
inline int32_t round(double x) { return Quelm::truncateToInt32(std::floor(x + 0.5)); }
// The remainder of x / 1 with the sign of x: frac(-1.25) is -0.25.
inline double frac(double x) { return std::fmod(x, 1.0); }
inline double sqr(double x) { return x * x; }
inline double sqrt(double x) { return std::sqrt(x); }

// One draw, also for 0: r / 32768 x x, in [0, x) or (x, 0].
inline double random_real(double x) { return double(DrawRandom()) / double(GMLRandom::kRange) * x; }
// Undefined (as 0), an int or a real: a real draw as random_real of ToReal. Any other kind: int 0, no draw.
GMLVarHandle random_value(const GMLVarHandle& x);

// What generated code passes for the arguments of choose it does not use: one undefined value for the whole
// program, never released.
extern const GMLVarHandle g_unusedArgument;

// a0 and the defined arguments after it up to the first undefined one are the candidates; one draw picks one.
// The result is the caller's own argument, which the caller copies.
const GMLVarHandle& choose(const GMLVarHandle& a0, const GMLVarHandle& a1 = g_unusedArgument,
                           const GMLVarHandle& a2 = g_unusedArgument, const GMLVarHandle& a3 = g_unusedArgument,
                           const GMLVarHandle& a4 = g_unusedArgument, const GMLVarHandle& a5 = g_unusedArgument,
                           const GMLVarHandle& a6 = g_unusedArgument, const GMLVarHandle& a7 = g_unusedArgument,
                           const GMLVarHandle& a8 = g_unusedArgument, const GMLVarHandle& a9 = g_unusedArgument,
                           const GMLVarHandle& a10 = g_unusedArgument, const GMLVarHandle& a11 = g_unusedArgument,
                           const GMLVarHandle& a12 = g_unusedArgument, const GMLVarHandle& a13 = g_unusedArgument,
                           const GMLVarHandle& a14 = g_unusedArgument, const GMLVarHandle& a15 = g_unusedArgument);

} // namespace gml
