#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host/world/drawing/CopyPixelRows.h"

namespace {

// Images of 4-byte pixels whose first byte names the pixel: 10 * row + column + 1 in the source, 0 where nothing
// was written in the destination. Each image lies in a buffer with guard bytes around it (0xEE), so a read or
// write outside shows as a changed guard (and under ASan as an error).
constexpr uint8_t kGuard = 0xEE;
constexpr size_t kMargin = 64;

struct Image {
    int32_t width, height, pitch; // pitch in bytes, at least 4 * width
    std::vector<uint8_t> bytes;

    Image(int32_t w, int32_t h, int32_t p) : width(w), height(h), pitch(p), bytes(kMargin * 2 + size_t(p) * h, kGuard)
    {
        for (int32_t row = 0; row < h; ++row)
            for (int32_t i = 0; i < p; ++i)
                at(row)[i] = 0;
    }
    uint8_t* at(int32_t row) { return bytes.data() + kMargin + size_t(row) * size_t(pitch); }
    void Name()
    {
        for (int32_t row = 0; row < height; ++row)
            for (int32_t column = 0; column < width; ++column)
                at(row)[column * 4] = uint8_t(10 * row + column + 1);
    }
    // The first byte of each pixel, rows top first, as "1 2 / 11 12"; padding past the width is not shown.
    std::string Text()
    {
        std::string text;
        for (int32_t row = 0; row < height; ++row) {
            if (row)
                text += " /";
            for (int32_t column = 0; column < width; ++column)
                text += (row || column ? " " : "") + std::to_string(at(row)[column * 4]);
        }
        return text;
    }
    bool GuardsIntact() const
    {
        for (size_t i = 0; i < kMargin; ++i)
            if (bytes[i] != kGuard || bytes[bytes.size() - 1 - i] != kGuard)
                return false;
        return true;
    }
};

struct Case {
    const char* name;
    int32_t sourceWidth, sourceHeight, sourcePitch;
    int32_t width, height, pitch;
    const char* expected;
};

class CopyPixelRowsTest : public testing::TestWithParam<Case> {};

TEST_P(CopyPixelRowsTest, CopiesTheTopLeftOverlapOnly)
{
    const Case& c = GetParam();
    Image source(c.sourceWidth, c.sourceHeight, c.sourcePitch);
    source.Name();
    Image destination(c.width, c.height, c.pitch);
    CopyPixelRows(source.at(0), c.sourcePitch, c.sourceWidth, c.sourceHeight, destination.at(0), c.pitch, c.width,
                  c.height);
    EXPECT_EQ(destination.Text(), c.expected);
    EXPECT_TRUE(source.GuardsIntact());
    EXPECT_TRUE(destination.GuardsIntact());

    // The same images stored bottom row first, walked from their top rows through negated pitches.
    Image flippedSource(c.sourceWidth, c.sourceHeight, c.sourcePitch);
    for (int32_t row = 0; row < c.sourceHeight; ++row)
        std::copy(source.at(row), source.at(row) + c.sourcePitch, flippedSource.at(c.sourceHeight - 1 - row));
    Image flipped(c.width, c.height, c.pitch);
    CopyPixelRows(flippedSource.at(c.sourceHeight - 1), -c.sourcePitch, c.sourceWidth, c.sourceHeight,
                  flipped.at(c.height - 1), -c.pitch, c.width, c.height);
    Image unflipped(c.width, c.height, c.pitch);
    for (int32_t row = 0; row < c.height; ++row)
        std::copy(flipped.at(row), flipped.at(row) + c.pitch, unflipped.at(c.height - 1 - row));
    EXPECT_EQ(unflipped.Text(), c.expected) << "bottom row first";
    EXPECT_TRUE(flippedSource.GuardsIntact());
    EXPECT_TRUE(flipped.GuardsIntact());
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, CopyPixelRowsTest,
    testing::Values(Case{"EqualPitchesInOneBlock", 2, 2, 8, 2, 2, 8, "1 2 / 11 12"},
                    Case{"EqualPaddedPitchesRowByRow", 2, 2, 12, 2, 2, 12, "1 2 / 11 12"},
                    Case{"DifferentPitches", 3, 2, 12, 3, 2, 16, "1 2 3 / 11 12 13"},
                    Case{"WiderThanTheSource", 2, 2, 8, 3, 2, 12, "1 2 0 / 11 12 0"},
                    Case{"TallerThanTheSource", 2, 1, 8, 2, 3, 8, "1 2 / 0 0 / 0 0"},
                    Case{"BothBeyondTheSource", 1, 1, 4, 3, 2, 12, "1 0 0 / 0 0 0"},
                    Case{"SmallerThanTheSource", 3, 3, 12, 2, 2, 8, "1 2 / 11 12"},
                    Case{"EmptyDestination", 2, 2, 8, 0, 0, 4, ""}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CopyPixelRows, NullImagesCopyNothing)
{
    Image image(1, 1, 4);
    CopyPixelRows(nullptr, 4, 1, 1, image.at(0), 4, 1, 1);
    CopyPixelRows(image.at(0), 4, 1, 1, nullptr, 4, 1, 1);
    EXPECT_EQ(image.Text(), "0");
}

} // namespace
