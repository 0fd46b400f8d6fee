#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tools/fonts/PixelTextPicture.h"

namespace {

using Picture = std::vector<std::string>;

// Lines drawn as a picture: the strokes where the font has pixels, each line centred on the widest, the rows the
// text inks, a rim round the strokes with room left for it at the edges.
struct TextCase {
    const char* label;
    std::vector<std::u16string> lines;
    int32_t scale, border;
    Picture picture;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.label; }

class PixelTextPictures : public testing::TestWithParam<TextCase> {};

TEST_P(PixelTextPictures, DrawTheStrokesWhereTheFontHasThem)
{
    const TextCase& c = GetParam();
    Picture picture;
    std::string error;
    ASSERT_TRUE(FontTool::PixelTextPicture(c.lines, c.scale, c.border, picture, error)) << error;
    EXPECT_EQ(picture, c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PixelTextPictures,
    testing::Values(
        TextCase{"OneCapital", {u"I"}, 1, 0,
                 {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        TextCase{"TwiceTheSize", {u"L"}, 2, 0,
                 {"##........", "##........", "##........", "##........", "##........", "##........",
                  "##........", "##........", "##........", "##........", "##........", "##........",
                  "##########", "##########"}},
        // A rim a pixel wide, diagonals too, and a pixel of room for it on every side.
        TextCase{"Rimmed", {u"-"}, 1, 1, {".......", ".......", ".......", "ooooooo", "o#####o", "ooooooo",
                                          ".......", ".......", "......."}},
        // Glyphs a pixel apart, the lines two; the shorter line centred.
        TextCase{"TwoLines", {u"II", u"I"}, 1, 0,
                 {".###...###.", "..#.....#..", "..#.....#..", "..#.....#..", "..#.....#..", "..#.....#..",
                  ".###...###.", "...........", "...........", "....###....", ".....#.....", ".....#.....",
                  ".....#.....", ".....#.....", ".....#.....", "....###...."}},
        // A descender lowers every line's bottom row: the capital stands on the baseline above it.
        TextCase{"Descender", {u"Ig"}, 1, 0,
                 {".###.......", "..#........", "..#....####", "..#...#...#", "..#...#...#", "..#....####",
                  ".###......#", "......#...#", ".......###."}}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.label); });

struct BadText {
    const char* label;
    std::vector<std::u16string> lines;
    int32_t scale, border;
    const char* message;
};

void PrintTo(const BadText& c, std::ostream* out) { *out << c.label; }

class PixelTextRefuses : public testing::TestWithParam<BadText> {};

TEST_P(PixelTextRefuses, WithAMessageAndNoPicture)
{
    const BadText& c = GetParam();
    Picture picture{"kept"};
    std::string error;
    EXPECT_FALSE(FontTool::PixelTextPicture(c.lines, c.scale, c.border, picture, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(picture, Picture{"kept"});
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PixelTextRefuses,
    testing::Values(BadText{"NoLine", {}, 1, 0, "no text"}, BadText{"OnlyEmptyLines", {u"", u""}, 1, 0, "no text"},
                    BadText{"ACharacterTheFontLacks", {u"OK", u"\u4e00"}, 1, 0, "character 19968"},
                    BadText{"ScaleZero", {u"A"}, 0, 0, "scale 0"}, BadText{"ScaleTooLarge", {u"A"}, 17, 0, "scale 17"},
                    BadText{"NegativeBorder", {u"A"}, 1, -1, "border -1"},
                    BadText{"BorderTooWide", {u"A"}, 1, 5, "border 5"}),
    [](const testing::TestParamInfo<BadText>& info) { return std::string(info.param.label); });

} // namespace
