/*
 * Pins the generator's sequence to hand-computed hash values and its conversion of 32-bit words to
 * floats at both ends of the range.
 */
#include <gtest/gtest.h>

#include "engine/core/objects/PRandomGenerator.h"

using Quelm::PRandom::PRandomGenerator;

TEST(PRandomGenerator, TheSequenceHashesTheCounterFromOne)
{
    // Computed by hand from the hash: r = 548517411, 1909112175, 217491472 for counters 1, 2, 3.
    EXPECT_EQ(PRandomGenerator::valueForCounter(1), 548517411.0f / 4294967296.0f);
    EXPECT_FLOAT_EQ(PRandomGenerator::valueForCounter(1), 0.12771167f);
    EXPECT_FLOAT_EQ(PRandomGenerator::valueForCounter(2), 0.44449982f);
    EXPECT_FLOAT_EQ(PRandomGenerator::valueForCounter(3), 0.050638679f);

    // The counter is shared state that other calls may already have advanced, so the expectations
    // are relative to its current value.
    const uint32_t before = PRandomGenerator::getCounter();
    float first = PRandomGenerator::GenerateRandomFloat01();
    float second = PRandomGenerator::GenerateRandomFloat01();
    EXPECT_EQ(first, PRandomGenerator::valueForCounter(before + 1)) << "counts up before hashing";
    EXPECT_EQ(second, PRandomGenerator::valueForCounter(before + 2));
}

TEST(PRandomGenerator, WordsNearTwoToThe32RoundToOne)
{
    EXPECT_EQ(PRandomGenerator::unitFromWord(0), 0.0f);
    EXPECT_EQ(PRandomGenerator::unitFromWord(0xFFFFFFFFu), 1.0f);
    // Floats just below 2^32 are 256 apart, so 2^32 - 128 is a tie that rounds up to 2^32, while
    // 2^32 - 129 rounds down and stays below one.
    EXPECT_EQ(PRandomGenerator::unitFromWord(0xFFFFFF80u), 1.0f) << "within 128 of 2^32";
    EXPECT_LT(PRandomGenerator::unitFromWord(0xFFFFFF7Fu), 1.0f);
}
