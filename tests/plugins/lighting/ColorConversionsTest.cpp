/*
 * Checks the colour conversions by themselves, without lights or threads. Tables pin the HSV to
 * RGB results, known colours and a round trip over a grid cover RGB to Lab and back, and the
 * remaining tests look at blends made in Lab. LabToScaledRgb shows channels before clamping, which
 * lets the tests see values that LabToRgb would hide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "plugins/lighting/ColorConversions.h"

using namespace Lighting;

namespace {

// Hue is in degrees; saturation and value run from 0 to 255, like the RGB channels.
struct HsvCase {
    std::string name;
    HsvColor hsv;
    RgbColor rgb;
};

class HsvToRgbTest : public testing::TestWithParam<HsvCase> {};

TEST_P(HsvToRgbTest, GivesTheTruncatedChannels)
{
    const HsvCase& c = GetParam();
    const RgbColor rgb = HsvToRgb(c.hsv);
    // The channels are cast to int because a std::uint8_t would be printed as a character.
    EXPECT_EQ(rgb, c.rgb) << int(rgb.red) << ", " << int(rgb.green) << ", " << int(rgb.blue);
}

// Cyan shows the truncation: hue 188 lies 8/60 into its sector, so green is 240 * (1 - 240/255 *
// 8/60) = 209.88, expected as 209 and not 210. The low channel is 240 * (1 - 240/255) = 14.1,
// hence 14. Hue 360 does not wrap to red: with p = 0 and q = 255 it gives (255, 0, 255).
INSTANTIATE_TEST_SUITE_P(
    Colors, HsvToRgbTest,
    testing::Values(HsvCase{"Pink", {302, 240, 240}, {240, 14, 232}},
                    HsvCase{"Cyan", {188, 240, 240}, {14, 209, 240}},
                    HsvCase{"Yellow", {60, 240, 240}, {240, 240, 14}},
                    HsvCase{"Red", {0, 240, 240}, {240, 14, 14}},
                    HsvCase{"GreyWhateverTheHue", {60, 0, 240}, {240, 240, 240}},
                    HsvCase{"Black", {0, 0, 0}, {0, 0, 0}},
                    HsvCase{"GreenSector", {120, 255, 255}, {0, 255, 0}},
                    HsvCase{"BlueSector", {240, 255, 255}, {0, 0, 255}},
                    // Sectors past 5 and below 0 all take the last sector's order (V, p, q).
                    HsvCase{"Hue360TakesTheLastSector", {360, 255, 255}, {255, 0, 255}},
                    HsvCase{"NegativeHueTakesTheLastSector", {-60, 255, 255}, {255, 0, 255}}),
    [](const testing::TestParamInfo<HsvCase>& info) { return info.param.name; });

TEST(RgbToLab, BlackIsZeroAndGreysHaveNoColour)
{
    const LabColor black = RgbToLab(0, 0, 0);
    // Black has to be exactly zero, while the greys below are allowed a small rounding error.
    EXPECT_EQ(black.L, 0.0);
    EXPECT_EQ(black.a, 0.0);
    EXPECT_EQ(black.b, 0.0);
    for (int grey : {1, 60, 128, 200, 255}) {
        const LabColor lab = RgbToLab(std::uint8_t(grey), std::uint8_t(grey), std::uint8_t(grey));
        EXPECT_NEAR(lab.a, 0.0, 1e-3) << grey;
        EXPECT_NEAR(lab.b, 0.0, 1e-3) << grey;
    }
    EXPECT_NEAR(RgbToLab(255, 255, 255).L, 100.0, 1e-3);
}

TEST(LabToRgb, RoundTripsLoseAtMostOneStep)
{
    // Every channel value against a coarse grid of the other two.
    for (int value = 0; value < 256; ++value)
        for (int other = 0; other < 256; other += 15)
            for (int third = 0; third < 256; third += 51) {
                // Each grid point is used in three rotations, so value visits red, green and blue
                // in turn. With 256, 18 and 6 steps that makes 82944 colours.
                const std::uint8_t channels[3][3] = {
                    {std::uint8_t(value), std::uint8_t(other), std::uint8_t(third)},
                    {std::uint8_t(third), std::uint8_t(value), std::uint8_t(other)},
                    {std::uint8_t(other), std::uint8_t(third), std::uint8_t(value)}};
                for (const auto& in : channels) {
                    const LabColor lab = RgbToLab(in[0], in[1], in[2]);
                    const RgbColor out = LabToRgb(lab.L, lab.a, lab.b);
                    // Held as int so that the comparison with in[i] - 1 cannot wrap: for an input
                    // of 0 it is -1, and 0 must come back as 0.
                    const int got[3] = {out.red, out.green, out.blue};
                    for (int i = 0; i < 3; ++i)
                        ASSERT_TRUE(got[i] == in[i] || got[i] == in[i] - 1)
                            << "channel " << i << " of (" << int(in[0]) << ", " << int(in[1]) << ", "
                            << int(in[2]) << ") came back as " << got[i];
                }
            }
}

TEST(LabToRgb, BlendsOfThePluginsPairsStayInRange)
{
    struct Pair {
        const char* name;
        HsvColor a;
        HsvColor b;
    };
    const Pair pairs[] = {{"pink to cyan", {302, 240, 240}, {188, 240, 240}},
                          {"yellow to white", {60, 240, 240}, {60, 0, 240}},
                          {"red to black", {0, 240, 240}, {0, 0, 0}}};
    double yellowWhitePeakRed = 0.0;
    for (const Pair& pair : pairs) {
        const RgbColor rgbA = HsvToRgb(pair.a);
        const RgbColor rgbB = HsvToRgb(pair.b);
        const LabColor a = RgbToLab(rgbA.red, rgbA.green, rgbA.blue);
        const LabColor b = RgbToLab(rgbB.red, rgbB.green, rgbB.blue);
        // Weights 0.0 to 1.0 in tenths, both end colours included.
        for (int step = 0; step <= 10; ++step) {
            const double w = step / 10.0;
            const auto scaled = LabToScaledRgb((1 - w) * a.L + w * b.L, (1 - w) * a.a + w * b.a, (1 - w) * a.b + w * b.b);
            for (double channel : scaled) {
                EXPECT_GE(channel, 0.0) << pair.name << " at " << w;
                // The limit is 256 and not 255, since 255.9 still truncates to a valid 255.
                EXPECT_LT(channel, 256.0) << pair.name << " at " << w;
            }
            // Making a std::string compares the text; two const char pointers would be compared by
            // address.
            if (pair.name == std::string("yellow to white"))
                yellowWhitePeakRed = std::max(yellowWhitePeakRed, scaled[0]);
        }
    }
    // Red is 240 at both ends yet rises to about 246.7 between them, because a straight line in
    // Lab is not straight in RGB.
    EXPECT_NEAR(yellowWhitePeakRed, 246.7, 0.05);
}

TEST(LabToRgb, ClampsColoursOutsideTheGamut)
{
    // A saturated red beyond sRGB: red above 255 and green below 0 before clamping.
    const auto scaled = LabToScaledRgb(50.0, 120.0, 0.0);
    // Confirms that the input really leaves the range on both sides, without which the clamping
    // checks would prove nothing.
    ASSERT_GT(scaled[0], 255.0);
    ASSERT_LT(scaled[1], 0.0);
    const RgbColor rgb = LabToRgb(50.0, 120.0, 0.0);
    EXPECT_EQ(rgb.red, 255);
    EXPECT_EQ(rgb.green, 0);
    EXPECT_EQ(LabToRgb(150.0, 0.0, 0.0), (RgbColor{255, 255, 255})) << "brighter than white";
}

} // namespace
