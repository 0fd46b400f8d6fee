/*
 * Runs the colour built-ins with fixed arguments and compares the red, green and blue they give
 * with worked-out values. The parameterised test takes a ColourRow, makes its call inside the test
 * body and checks the three components one by one. A separate test covers the readers, which give
 * back a component of a colour already made. Components are fractions where 1.0 stands for 255.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "gml/builtins/values/GMLColours.h"

namespace {

using namespace gml;

// The call is a plain function pointer, so a row's lambda cannot capture; it can still use kBlack
// and kWhite, which are globals. The name becomes part of the test's name, so it has to be unique
// and without dots or spaces: 1.5 is written 1_5.
struct ColourRow {
    const char* name;
    GMLColour (*call)();
    GMLColour expected;
};
std::ostream& operator<<(std::ostream& out, const ColourRow& row) { return out << row.name; }

class GMLColoursTable : public testing::TestWithParam<ColourRow> {};

// The comparison is exact, with no tolerance, so an expected component is written as the same
// division the built-in has to make: 128 / 255.0, not a rounded 0.502.
TEST_P(GMLColoursTable, GivesTheGameColour)
{
    GMLColour colour = GetParam().call();
    EXPECT_EQ(colour.GetRed(), GetParam().expected.GetRed());
    EXPECT_EQ(colour.GetGreen(), GetParam().expected.GetGreen());
    EXPECT_EQ(colour.GetBlue(), GetParam().expected.GetBlue());
}

const GMLColour kBlack(0.0, 0.0, 0.0);
const GMLColour kWhite(1.0, 1.0, 1.0);
GMLColour grey(double v) { return GMLColour(v, v, v); }

// Hue runs over 255 for a full turn: 85 is a third of it, which is green, and 255 is back at red.
// A merge amount of 1.5 stops at c2, but from 2 up the whole part is dropped, so 2.25 mixes as
// 0.25. In the last row red is 1.0 * 0.75 + 0.0 * 0.25 = 0.75.
INSTANTIATE_TEST_SUITE_P(Rows, GMLColoursTable, testing::Values(
    ColourRow{"rgb_components_over_255", [] { return make_color_rgb(255, 128, 0); }, GMLColour(1.0, 128 / 255.0, 0.0)},
    ColourRow{"rgb_not_clamped", [] { return make_color_rgb(510, -255, 0); }, GMLColour(2.0, -1.0, 0.0)},
    ColourRow{"hsv_grey_whatever_the_hue", [] { return make_color_hsv(123, 0, 30); }, grey(30 / 255.0)},
    ColourRow{"hsv_negative_saturation_grey", [] { return make_color_hsv(40, -5, 255); }, grey(1.0)},
    ColourRow{"hsv_85_is_green", [] { return make_color_hsv(85, 255, 255); }, GMLColour(0.0, 1.0, 0.0)},
    ColourRow{"hsv_hue_255_is_red", [] { return make_color_hsv(255, 255, 255); }, GMLColour(1.0, 0.0, 0.0)},
    ColourRow{"merge_0_is_c1", [] { return merge_color(kBlack, kWhite, 0.0); }, kBlack},
    ColourRow{"merge_half", [] { return merge_color(kBlack, kWhite, 0.5); }, grey(0.5)},
    ColourRow{"merge_1_is_c2", [] { return merge_color(kBlack, kWhite, 1.0); }, kWhite},
    ColourRow{"merge_1_5_is_c2", [] { return merge_color(kBlack, kWhite, 1.5); }, kWhite},
    ColourRow{"merge_2_is_c1", [] { return merge_color(kBlack, kWhite, 2.0); }, kBlack},
    ColourRow{"merge_2_25_is_0_25", [] { return merge_color(kBlack, kWhite, 2.25); }, grey(0.25)},
    // Negative amounts as the game normalises them: above -2 unchanged, from -2 down the whole part added again.
    ColourRow{"merge_minus_half_extrapolates", [] { return merge_color(kBlack, kWhite, -0.5); }, grey(-0.5)},
    ColourRow{"merge_minus_2_5_is_minus_4_5", [] { return merge_color(kBlack, kWhite, -2.5); }, grey(-4.5)},
    ColourRow{"merge_two_colours", [] { return merge_color(GMLColour(1.0, 0.0, 0.5), GMLColour(0.0, 1.0, 0.5), 0.25); },
              GMLColour(0.75, 0.25, 0.5)}
), [](const testing::TestParamInfo<ColourRow>& info) { return std::string(info.param.name); });

TEST(GMLColours, ReadersGiveTheStoredComponents)
{
    GMLColour colour = make_color_rgb(255, 128, 0);
    EXPECT_EQ(color_get_red(colour), 1.0);
    EXPECT_EQ(color_get_green(colour), 128 / 255.0) << "0 to 1, not 128";
    EXPECT_EQ(color_get_blue(colour), 0.0);
}

} // namespace
