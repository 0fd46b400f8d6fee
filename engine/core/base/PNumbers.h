#pragma once

#include <cmath>
#include <cstdint>

namespace Quelm {

// Double to int32 truncation with the x86 result: NaN, or a value whose truncation does not fit, gives
// INT32_MIN. Every double-to-integer conversion in the game goes through this, never a bare cast.
constexpr int32_t truncateToInt32(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0)) // NaN fails both comparisons
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The same through a 64-bit integer (cvttsd2si with a 64-bit target): NaN or out of range gives INT64_MIN.
constexpr int64_t truncateToInt64(double value)
{
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

// 32-bit arithmetic that wraps like the machine's, computed in uint32_t (no signed overflow).
constexpr int32_t wrapAdd32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
constexpr int32_t wrapSub32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
constexpr int32_t wrapMul32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
constexpr int32_t wrapNeg32(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }

// Division and remainder for a non-zero divisor; INT32_MIN / -1 gives INT32_MIN and its remainder 0 instead of
// trapping. What a zero divisor means is the caller's rule.
constexpr int32_t wrapDiv32(int32_t a, int32_t b) { return (b == -1) ? wrapNeg32(a) : a / b; }
constexpr int32_t wrapMod32(int32_t a, int32_t b) { return (b == -1) ? 0 : a % b; }

// Shifts take the count modulo 32, as the processor does.
constexpr int32_t wrapShl32(int32_t a, int32_t count) { return static_cast<int32_t>(static_cast<uint32_t>(a) << (count & 31)); }
constexpr int32_t wrapShr32(int32_t a, int32_t count) { return a >> (count & 31); }

// value rounded up to a multiple of multiple; a multiple of 0 leaves it as it is.
constexpr uint64_t roundUp(uint64_t value, uint64_t multiple)
{
    return multiple ? (value + multiple - 1) / multiple * multiple : value;
}

} // namespace Quelm
