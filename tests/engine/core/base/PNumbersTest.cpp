/*
 * Pins down number conversions and 32-bit arithmetic at the edges where plain C++ is undefined or
 * easily misjudged. Out-of-range and NaN inputs to the truncations give the smallest integer, and
 * the wrap functions keep the low 32 bits of the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/base/PNumbers.h"

using namespace Quelm;

struct TruncationCase {
    double value;
    int32_t expected;
};

class TruncateToInt32 : public testing::TestWithParam<TruncationCase> {};

TEST_P(TruncateToInt32, MatchesTheProcessor)
{
    EXPECT_EQ(truncateToInt32(GetParam().value), GetParam().expected) << "value " << GetParam().value;
}

// The limit applies after the fraction is dropped: 2147483647.9 still fits as INT32_MAX, while
// 2147483648.0 doesn't and gives INT32_MIN. On the negative side -2147483648.9 is still in range
// and reaches INT32_MIN by truncation.
INSTANTIATE_TEST_SUITE_P(Cases, TruncateToInt32,
    testing::Values(TruncationCase{1.9, 1}, TruncationCase{-1.9, -1}, TruncationCase{-0.5, 0},
        TruncationCase{2147483647.9, INT32_MAX}, TruncationCase{2147483648.0, INT32_MIN},
        TruncationCase{-2147483648.9, INT32_MIN}, TruncationCase{-2147483649.0, INT32_MIN},
        TruncationCase{1e300, INT32_MIN}, TruncationCase{-1e300, INT32_MIN},
        TruncationCase{std::numeric_limits<double>::infinity(), INT32_MIN},
        TruncationCase{std::numeric_limits<double>::quiet_NaN(), INT32_MIN}));

TEST(TruncateToInt64, MatchesTheProcessor)
{
    EXPECT_EQ(truncateToInt64(-2.9), -2);
    EXPECT_EQ(truncateToInt64(4294967296.5), 4294967296);
    EXPECT_EQ(truncateToInt64(-9223372036854775808.0), INT64_MIN);
    EXPECT_EQ(truncateToInt64(9223372036854775808.0), INT64_MIN) << "out of range";
    EXPECT_EQ(truncateToInt64(std::numeric_limits<double>::quiet_NaN()), INT64_MIN);
}

TEST(WrappingArithmetic, WrapsLikeTheMachine)
{
    EXPECT_EQ(wrapAdd32(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(wrapSub32(INT32_MIN, 1), INT32_MAX);
    EXPECT_EQ(wrapMul32(65536, 65536), 0);
    EXPECT_EQ(wrapMul32(INT32_MAX, 2), -2);
    EXPECT_EQ(wrapNeg32(INT32_MIN), INT32_MIN);
    EXPECT_EQ(wrapDiv32(INT32_MIN, -1), INT32_MIN) << "no trap";
    EXPECT_EQ(wrapMod32(INT32_MIN, -1), 0);
    EXPECT_EQ(wrapDiv32(-7, 2), -3) << "division truncates toward zero";
    // The remainder takes the dividend's sign, so that -3 * 2 + -1 gives -7 again.
    EXPECT_EQ(wrapMod32(-7, 2), -1);
    EXPECT_EQ(wrapShl32(1, 33), 2) << "shift count taken modulo 32";
    EXPECT_EQ(wrapShl32(1, 31), INT32_MIN);
    EXPECT_EQ(wrapShr32(-8, 1), -4) << "arithmetic right shift";
}
