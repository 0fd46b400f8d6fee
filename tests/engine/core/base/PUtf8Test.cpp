/*
 * Checks the conversion of UTF-8 text to UTF-16, the decoder for single code points beneath it and
 * the search for the last path separator. The conversion cases run through one parameterized test
 * that compares the result, the units written and a guard unit behind the output range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/PUtf8.h"

using namespace Quelm;

struct Utf16Case {
    const char* name;
    std::string text;
    // Units the output range may hold, terminator included.
    size_t room;
    // Units written, counting the terminator if it fitted; negated on an error. For "a" and a pair
    // with room 2, the pair finds one unit left, so 'a' and 0 are written and the result is -2.
    int32_t result;
    std::vector<char16_t> units;
};

class Utf8ToUtf16 : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf8ToUtf16, WritesUnitsAndReportsErrorsNegated)
{
    const Utf16Case& c = GetParam();
    std::vector<char16_t> out(c.room + 4, 0xEEEE); // guard units catch writes past the end
    // The text is copied so that the decoder can only find the bytes given (the sanitizer sees overreads).
    std::vector<char> text(c.text.begin(), c.text.end());
    text.push_back(0);
    EXPECT_EQ(utf8ToUtf16(text.data(), out.data(), out.data() + c.room), c.result);
    // Compares just the listed units, since what lies between them and the end of the range is not
    // fixed by the case.
    for (size_t i = 0; i < c.units.size(); ++i)
        EXPECT_EQ(out[i], c.units[i]) << "unit " << i;
    EXPECT_EQ(out[c.room], 0xEEEE) << "nothing written past the end";
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8ToUtf16,
    testing::Values(
        Utf16Case{"PairFits", "a\xF0\x9F\x98\x80", 4, 4, {0x61, 0xD83D, 0xDE00, 0}},
        Utf16Case{"NoRoomForPair", "a\xF0\x9F\x98\x80", 2, -2, {0x61, 0}},
        Utf16Case{"TwoAndThreeBytes", "\xC3\xA9\xE2\x82\xAC", 3, 3, {0xE9, 0x20AC, 0}},
        Utf16Case{"NoRoomForTerminator", "abc", 3, 3, {0x61, 0x62, 0x63}},
        Utf16Case{"Empty", "", 1, 1, {0}},
        Utf16Case{"SurrogateCodePoint", "a\xED\xA0\x80", 4, -2, {0x61, 0}},
        Utf16Case{"AboveUnicode", "\xF4\x90\x80\x80", 4, -1, {0}},
        Utf16Case{"TruncatedAtTerminator", "a\xE2\x82", 4, -2, {0x61, 0}},
        Utf16Case{"BadContinuation", "\xC3\x41z", 4, -1, {0}},
        Utf16Case{"StrayContinuationIsItsOwnCodePoint", "\x80", 2, 2, {0x80, 0}}),
    [](const testing::TestParamInfo<Utf16Case>& info) { return info.param.name; });

TEST(Utf8, NullPointersAndReversedRangesGiveZero)
{
    char16_t out[4];
    EXPECT_EQ(utf8ToUtf16(nullptr, out, out + 4), 0);
    EXPECT_EQ(utf8ToUtf16("a", nullptr, out + 4), 0);
    EXPECT_EQ(utf8ToUtf16("a", out + 4, out), 0);
}

TEST(Utf8, DecoderStopsAtItsEnd)
{
    // Has no terminator, so the end pointer alone limits the decoder.
    const char bytes[] = {'\xE2', '\x82', '\xAC', 'x'};
    const char* cursor = bytes;
    EXPECT_EQ(utf8DecodeCodePoint(cursor, bytes + 2), kUtf8Malformed) << "sequence cut by the end";
    // A failed decode leaves the cursor in place, which lets the next call read the same sequence
    // again with a later end.
    EXPECT_EQ(cursor, bytes);
    EXPECT_EQ(utf8DecodeCodePoint(cursor, bytes + 4), 0x20AC);
    EXPECT_EQ(cursor, bytes + 3);
    EXPECT_EQ(utf8DecodeCodePoint(cursor, bytes + 4), 'x');
    EXPECT_EQ(utf8DecodeCodePoint(cursor, bytes + 4), kUtf8Malformed) << "nothing left";
}

TEST(Utf8, LastPathSeparator)
{
    const char* mixed = "C:\\games/tarvock\\TarvockGL.exe";
    // Both separators count and the later one wins: index 16 is the second backslash, after the
    // slash at 8.
    EXPECT_EQ(findLastPathSeparator(mixed), mixed + 16);
    const char* slash = "a\\b/c";
    EXPECT_EQ(findLastPathSeparator(slash), slash + 3);
    EXPECT_EQ(findLastPathSeparator("TarvockGL"), nullptr);
    EXPECT_EQ(findLastPathSeparator(nullptr), nullptr);
}
