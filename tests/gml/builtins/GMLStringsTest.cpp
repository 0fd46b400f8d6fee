/*
 * Checks the string built-ins, which work on UTF-16 units and not on whole characters. Slicing,
 * searching, number parsing and case changes run as table rows. string_width and string_height are
 * tested apart, as they depend on hooks: one gives the current font slot, two measure a text for
 * that slot. The fakes build the slot and the text length into their answer, so one number shows
 * what they were given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/drawing/GMLTextMeasureHooks.h"
#include "gml/runtime/values/GMLColour.h"
#include "tests/gml/builtins/GMLBuiltinsTestSupport.h"

namespace {

using namespace gml;
using namespace gmltest;

class GMLStringsTable : public BuiltinTable {};

TEST_P(GMLStringsTable, GivesTheGameResult)
{
    RunRow();
}

// Wraps a built-in's u16string result in a handle, the type the rows' lambdas give.
GMLVarHandle Text(std::u16string text) { return GMLVarHandle(std::move(text)); }

// Indexes count from 1, so copying 2 units from 3 in "abcdef" gives "cd". U+1F600 takes two units,
// hence a length of 3. string_count lets matches overlap: "aa" starts at three places in "aaaa",
// and an empty needle fits at 3 + 1 = 4 places in "abc". Replacing does not overlap and does not
// rescan its output, so "aaa" with a to aa ends at six. Reals print with six significant digits
// and a three-digit exponent. chr keeps the low 16 bits: 0x10041 becomes 0x41, "A", and 65536
// becomes 0, which gives an empty string.
INSTANTIATE_TEST_SUITE_P(Rows, GMLStringsTable, testing::Values(
    BuiltinRow{"length_counts_units", [] { return GMLVarHandle(string_length(u"a\U0001F600")); }, Int(3)},
    BuiltinRow{"copy_middle", [] { return Text(string_copy(u"abcdef", 3, 2)); }, Str(u"cd")},
    BuiltinRow{"copy_runs_past_the_end", [] { return Text(string_copy(u"abcdef", 6, 5)); }, Str(u"f")},
    BuiltinRow{"copy_start_at_length", [] { return Text(string_copy(u"abcdef", 7, 1)); }, Str(u"")},
    BuiltinRow{"copy_start_past_length", [] { return Text(string_copy(u"abcdef", 8, 1)); }, Str(u"")},
    BuiltinRow{"copy_negative_count_is_rest", [] { return Text(string_copy(u"abcdef", 2, -1)); }, Str(u"bcdef")},
    BuiltinRow{"copy_count_0", [] { return Text(string_copy(u"abcdef", 2, 0)); }, Str(u"")},
    BuiltinRow{"copy_huge_count", [] { return Text(string_copy(u"abcdef", 2, INT32_MAX)); }, Str(u"bcdef")},
    // Mended: an index below 1 starts at the first unit instead of before the text.
    BuiltinRow{"copy_index_0_starts_at_first", [] { return Text(string_copy(u"abcdef", 0, 2)); }, Str(u"ab")},
    BuiltinRow{"copy_index_int_min", [] { return Text(string_copy(u"abcdef", INT32_MIN, 1)); }, Str(u"a")},
    BuiltinRow{"count_overlapping", [] { return GMLVarHandle(string_count(u"aa", u"aaaa")); }, Int(3)},
    BuiltinRow{"count_none", [] { return GMLVarHandle(string_count(u"x", u"abc")); }, Int(0)},
    BuiltinRow{"count_needle_longer", [] { return GMLVarHandle(string_count(u"abcd", u"ab")); }, Int(0)},
    BuiltinRow{"count_empty_needle", [] { return GMLVarHandle(string_count(u"", u"abc")); }, Int(4)},
    BuiltinRow{"replace_never_rematches", [] { return Text(string_replace_all(u"aaa", u"a", u"aa")); }, Str(u"aaaaaa")},
    BuiltinRow{"replace_left_to_right", [] { return Text(string_replace_all(u"aaaa", u"aa", u"a")); }, Str(u"aa")},
    BuiltinRow{"replace_with_empty", [] { return Text(string_replace_all(u"abcabc", u"bc", u"")); }, Str(u"aa")},
    BuiltinRow{"replace_empty_needle", [] { return Text(string_replace_all(u"abc", u"", u"x")); }, Str(u"abc")},
    BuiltinRow{"digits", [] { return Text(string_digits(u"a1b2 c3!\u0663")); }, Str(u"123")},
    BuiltinRow{"real_prefix", [] { return GMLVarHandle(real(u"12abc")); }, Real(12)},
    BuiltinRow{"real_none", [] { return GMLVarHandle(real(u"abc")); }, Real(0)},
    BuiltinRow{"real_empty", [] { return GMLVarHandle(real(u"")); }, Real(0)},
    BuiltinRow{"real_space_sign_exponent", [] { return GMLVarHandle(real(u" -3.5e2")); }, Real(-350)},
    BuiltinRow{"real_all_white_space", [] { return GMLVarHandle(real(u"\t\n\v\f\r +7.")); }, Real(7)},
    BuiltinRow{"real_point_first", [] { return GMLVarHandle(real(u"-.5")); }, Real(-0.5)},
    BuiltinRow{"real_point_alone", [] { return GMLVarHandle(real(u"-.e1")); }, Real(0)},
    BuiltinRow{"real_exponent_without_digits", [] { return GMLVarHandle(real(u"1e+")); }, Real(1)},
    BuiltinRow{"real_hex_is_no_number", [] { return GMLVarHandle(real(u"0x1A")); }, Real(0)},
    BuiltinRow{"real_inf_is_no_number", [] { return GMLVarHandle(real(u"inf")); }, Real(0)},
    BuiltinRow{"real_nan_is_no_number", [] { return GMLVarHandle(real(u"nan")); }, Real(0)},
    BuiltinRow{"real_overflow", [] { return GMLVarHandle(real(u"1e400")); }, Real(HUGE_VAL)},
    BuiltinRow{"real_comma_is_no_point", [] { return GMLVarHandle(real(u"2,5")); }, Real(2)},
    // Units are narrowed to their low byte: U+0131 and U+0132 read as "12", U+0100 as the end of the text.
    BuiltinRow{"real_low_bytes", [] { return GMLVarHandle(real(u"\u0131\u0132")); }, Real(12)},
    BuiltinRow{"real_zero_low_byte_ends", [] { return GMLVarHandle(real(u"1\u01005")); }, Real(1)},
    BuiltinRow{"string_real_exponent", [] { return Text(gml::string(GMLVarHandle(1234567.0))); }, Str(u"1.23457e+006")},
    BuiltinRow{"string_real_small", [] { return Text(gml::string(GMLVarHandle(0.00001))); }, Str(u"1e-005")},
    BuiltinRow{"string_real_whole", [] { return Text(gml::string(GMLVarHandle(3.0))); }, Str(u"3")},
    BuiltinRow{"string_int", [] { return Text(gml::string(GMLVarHandle(-5))); }, Str(u"-5")},
    BuiltinRow{"string_undefined", [] { return Text(gml::string(GMLVarHandle())); }, Str(u"0")},
    BuiltinRow{"string_string", [] { return Text(gml::string(GMLVarHandle(u"x"))); }, Str(u"x")},
    BuiltinRow{"string_colour_is_empty", [] { return Text(gml::string(GMLColour(1.0, 0.0, 0.0))); }, Str(u"")},
    BuiltinRow{"ord_empty", [] { return GMLVarHandle(ord(u"")); }, Int(0)},
    BuiltinRow{"ord_first_unit", [] { return GMLVarHandle(ord(u"AB")); }, Int(65)},
    BuiltinRow{"ord_is_unsigned", [] { return GMLVarHandle(ord(u"\uFFFF")); }, Int(65535)},
    BuiltinRow{"chr_65", [] { return Text(chr(65)); }, Str(u"A")},
    BuiltinRow{"chr_65536_is_empty", [] { return Text(chr(65536)); }, Str(u"")},
    BuiltinRow{"chr_low_16_bits", [] { return Text(chr(0x10041)); }, Str(u"A")},
    BuiltinRow{"chr_minus_1", [] { return Text(chr(-1)); }, Str(u"\uFFFF")},
    BuiltinRow{"upper_keeps_sharp_s", [] { return Text(string_upper(u"stra\u00DFe")); }, Str(u"STRA\u00DFE")},
    BuiltinRow{"upper_dotless_i", [] { return Text(string_upper(u"\u0131x")); }, Str(u"IX")},
    BuiltinRow{"lower_through_the_tables", [] { return Text(string_lower(u"\u00C0B\u0401!")); }, Str(u"\u00E0b\u0451!")}
), RowName);

// A font manager stand-in: the current slot, and measures that say which slot and text they were given.
int32_t s_slot = -1;
// Slot 2 with "abc" gives 2 x 100 + 3 = 203; the height uses 1000, so a mix-up of the two hooks
// would show.
double fakeWidth(int32_t slot, const std::u16string& text) { return slot * 100.0 + double(text.size()); }
double fakeHeight(int32_t slot, const std::u16string& text) { return slot * 1000.0 + double(text.size()); }

class GMLStringMeasures : public GMLValueTest {
protected:
    void TearDown() override
    {
        // The hooks are global, so a fake left in place would give later tests a font.
        TextMeasureHooks() = GMLTextMeasureHooks();
        GMLValueTest::TearDown();
    }
};

TEST_F(GMLStringMeasures, AnswerZeroWithoutAFont)
{
    // Runs before the hooks are set, as the order of the steps matters here: first no hooks, then
    // hooks without a font, then a font.
    EXPECT_EQ(string_width(u"abc"), 0.0) << "no font manager: no font can be set";
    EXPECT_EQ(string_height(u"abc"), 0.0);
    // Reads s_slot at each call, so the assignments below change the font without setting the hook
    // again.
    TextMeasureHooks().currentFontSlot = [] { return s_slot; };
    TextMeasureHooks().stringWidth = &fakeWidth;
    TextMeasureHooks().stringHeight = &fakeHeight;
    s_slot = -1;
    EXPECT_EQ(string_width(u"abc"), 0.0) << "slot -1 is no font (mended: it would index before the font table)";
    EXPECT_EQ(string_height(u"abc"), 0.0);
    s_slot = 2;
    EXPECT_EQ(string_width(u"abc"), 203.0) << "the current font's measure";
    EXPECT_EQ(string_height(u"abc"), 2003.0);
    // Slot 2 is still current and the fake would answer 200 for an empty text, so 0 proves that it
    // was not called.
    EXPECT_EQ(string_width(u""), 0.0) << "the empty text is not measured";
    EXPECT_EQ(string_height(u""), 0.0);
}

// Slot 0 counts as a font and the text is not empty, so both early answers of 0 are passed and the
// unset stringWidth is reached. The missing hook ends the program instead of giving a width of 0.
// The slot hook is set in the child process only, so no cleanup is needed here.
TEST(GMLStringMeasuresDeathTest, UnsetMeasureWithAFontIsFatal)
{
    EXPECT_DEATH(
        {
            TextMeasureHooks().currentFontSlot = [] { return 0; };
            string_width(u"a");
        },
        "Text measure hook stringWidth called while unset");
}

} // namespace
