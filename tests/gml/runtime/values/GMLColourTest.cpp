/*
 * Pins the arithmetic of a colour held as three doubles: packing into an int with red in the low
 * byte, unpacking, conversion from hue, saturation and value, and blending. The expected values
 * are compared exactly, so a change from truncation to rounding, or an added clamp, shows up at
 * once.
 */
#include <gtest/gtest.h>

#include "gml/runtime/values/GMLColour.h"

using namespace gml;

TEST(GMLColour, PackingTruncatesEachComponentAndKeepsItsLowByte)
{
    // A component is scaled by 255 and cut toward zero: 1.5 gives 382, whose low byte is 126, and
    // -0.5 gives -127, whose low byte is 129. The last row passes whole numbers, which are taken
    // as bytes already: 64, 160 and 255 become 0x40A0FF.
    struct Row {
        GMLColour colour;
        int32_t packed;
    } rows[] = {
        {GMLColour(1.0, 1.0, 1.0), 16777215},
        {GMLColour(0.5, 0.0, 0.0), 127},       // 127.5 truncates, it does not round
        {GMLColour(1.5, 0.0, 0.0), 382 & 255}, // never clamped: the low 8 bits of 382
        {GMLColour(0.0, 0.0, 1.0), 255 << 16},
        {GMLColour(0.0, 1.0, 0.0), 255 << 8},
        {GMLColour(-0.5, 0.0, 0.0), -127 & 255},
        {GMLColour(255, 160, 64), 0x40A0FF},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.colour.ToPacked(), row.packed)
            << row.colour.GetRed() << ", " << row.colour.GetGreen() << ", " << row.colour.GetBlue();
}

TEST(GMLColour, UnpackingSpreadsTheBytesAndIgnoresTheHighOne)
{
    EXPECT_EQ(GMLColour(255), GMLColour(1.0, 0.0, 0.0));
    EXPECT_EQ(GMLColour(16711680), GMLColour(0.0, 0.0, 1.0));
    EXPECT_EQ(GMLColour(0x7F0000FF), GMLColour(1.0, 0.0, 0.0)) << "bits 24 to 31 are ignored";
    EXPECT_EQ(GMLColour(0x008000), GMLColour(0.0, 128 / 255.0, 0.0));
    for (const GMLColourConstant& c : kGMLColourConstants)
        EXPECT_EQ(GMLColour(c.packed).ToPacked(), c.packed) << c.name << " packs back to itself";
}

TEST(GMLColour, FromHSV)
{
    struct Row {
        double h, s, v;
        GMLColour expected;
    } rows[] = {
        {0, 1, 1, GMLColour(1.0, 0.0, 0.0)},
        {60, 1, 1, GMLColour(1.0, 1.0, 0.0)},
        {120, 1, 1, GMLColour(0.0, 1.0, 0.0)},
        {180, 1, 1, GMLColour(0.0, 1.0, 1.0)},
        {240, 1, 1, GMLColour(0.0, 0.0, 1.0)},
        {300, 1, 1, GMLColour(1.0, 0.0, 1.0)},
        {360, 1, 1, GMLColour(1.0, 0.0, 0.0)}, // 360 and above count as 0
        {720, 1, 1, GMLColour(1.0, 0.0, 0.0)},
        {90, 0, 0.5, GMLColour(0.5, 0.5, 0.5)},   // no saturation: grey of the value, whatever the hue
        {90, -1, 0.25, GMLColour(0.25, 0.25, 0.25)},
        {30, 0.5, 1, GMLColour(1.0, 0.75, 0.5)},
    };
    for (const Row& row : rows) {
        // Starts as a grey that no row expects, so a component that FromHSV left unwritten would
        // show.
        GMLColour c(0.3, 0.3, 0.3);
        EXPECT_EQ(&GMLColour::FromHSV(c, row.h, row.s, row.v), &c);
        EXPECT_EQ(c, row.expected) << "h " << row.h << " s " << row.s << " v " << row.v;
    }
    GMLColour green;
    // All three arguments run from 0 to 255 here: 85 * 360 / 255 = 120.
    GMLColour::FromHSV255(green, 85, 255, 255);
    EXPECT_EQ(green, GMLColour(0.0, 1.0, 0.0)) << "hue 85 of 255 is 120 degrees";
}

TEST(GMLColour, LerpAndAddScalar)
{
    GMLColour a(0.0, 0.5, 1.0), b(1.0, 1.0, 0.0), out;
    EXPECT_EQ(a.Lerp(out, b, 0.0), a);
    EXPECT_EQ(a.Lerp(out, b, 1.0), b);
    // Halfway per component: 0 to 1 gives 0.5, 0.5 to 1 gives 0.75, 1 to 0 gives 0.5.
    EXPECT_EQ(a.Lerp(out, b, 0.5), GMLColour(0.5, 0.75, 0.5));
    EXPECT_EQ(GMLColour::AddScalar(out, a, 0.5), GMLColour(0.5, 1.0, 1.5)) << "never clamped";
    out.Clear();
    EXPECT_EQ(out, GMLColour(0.0, 0.0, 0.0));
}
