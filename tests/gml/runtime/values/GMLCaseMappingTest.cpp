/*
 * Checks the mapping of single UTF-16 units between lower and upper case. Chosen pairs from
 * several scripts go through both functions, then come units that must return unchanged, and at
 * last the tables are walked entry by entry against the functions that look them up.
 */
#include <gtest/gtest.h>

#include "gml/runtime/values/GMLCaseMapping.h"

using namespace gml;

TEST(GMLCaseMapping, PairsBothWays)
{
    struct Row {
        char16_t lower;
        char16_t upper;
        const char* what;
    } rows[] = {
        {u'a', u'A', "ASCII"},
        {u'z', u'Z', "ASCII"},
        {0x00E0, 0x00C0, "Latin-1"},
        {0x00FF, 0x0178, "y with diaeresis goes to Latin Extended-A"},
        {0x0101, 0x0100, "a run of step 2"},
        {0x0259, 0x018F, "schwa"},
        {0x03C3, 0x03A3, "Greek sigma"},
        {0x0451, 0x0401, "Cyrillic io"},
        {0x0561, 0x0531, "Armenian"},
        {0x10D0, 0x10A0, "Georgian pairs with the older capitals"},
        {0x1F00, 0x1F08, "Greek extended adds 8"},
        {0x24D0, 0x24B6, "circled letters"},
        {0xFF41, 0xFF21, "fullwidth"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ToUpperChar(row.lower), row.upper) << row.what;
        EXPECT_EQ(ToLowerChar(row.upper), row.lower) << row.what;
    }
}

TEST(GMLCaseMapping, FirstMatchWinsAndTheRestStays)
{
    EXPECT_EQ(ToUpperChar(0x0131), u'I') << "dotless i goes up to I";
    EXPECT_EQ(ToLowerChar(u'I'), u'i') << "I comes down to the first partner, i";
    // None of these has a one-to-one partner here, so both functions must hand them back as they
    // are. 0xD83D and 0xDE00 are surrogate halves: changing one alone would corrupt the character
    // they form together.
    for (char16_t c : {char16_t(0x00DF), char16_t(0x00F7), char16_t(0x0130), char16_t(0), char16_t(0xD83D),
             char16_t(0xDE00), u'0', u'9', u'!', u' ', u'~'}) {
        EXPECT_EQ(ToUpperChar(c), c) << std::hex << int(c);
        EXPECT_EQ(ToLowerChar(c), c) << std::hex << int(c);
    }
}

TEST(GMLCaseMapping, TablesHoldEveryListedPairOnce)
{
    // The terminator sits one past the counted entries, so either array needs kCaseAlphabetLength
    // + 1 elements.
    ASSERT_EQ(g_lowerCaseAlphabet[kCaseAlphabetLength], 0) << "terminated";
    ASSERT_EQ(g_upperCaseAlphabet[kCaseAlphabetLength], 0) << "terminated";
    for (size_t k = 0; k < kCaseAlphabetLength; ++k) {
        char16_t lower = g_lowerCaseAlphabet[k];
        ASSERT_NE(lower, 0) << "entry " << k;
        // A lower unit listed twice with different partners fails here, because the lookup stops
        // at the first.
        EXPECT_EQ(ToUpperChar(lower), g_upperCaseAlphabet[k]) << std::hex << int(lower);
        if (lower != 0x0131) { // its partner I comes back down to i
            EXPECT_EQ(ToLowerChar(ToUpperChar(lower)), lower) << std::hex << int(lower);
        }
        EXPECT_NE(g_upperCaseAlphabet[k], lower) << "a pair changes case";
    }
}
