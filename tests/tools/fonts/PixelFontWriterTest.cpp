/*
 * Tests the built-in pixel font from its glyph table to the finished page. The first test compares
 * the glyphs' rows directly; the others pass a FontSource through Layout, parse the resulting
 * description with the host's own BitmapFontFile and check the quads or the page's pixels. Writer
 * and reader are thus tested together, and a description the host can't parse fails too. Glyph
 * pointers come from the parsed font and pixels from the page, so both must stem from the same
 * Layout call.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "host/world/fonts/BitmapFontFile.h"
#include "tools/fonts/FontDescriptionWriter.h"
#include "tools/fonts/PixelFontGlyphs.h"

namespace {

using FontTool::FontDescriptionWriter;
using FontTool::FontSource;
using FontTool::PixelGlyph;

// The letters and marks French writes beside ASCII.
const std::u16string kFrench = u"\u00e0\u00e2\u00e4\u00e7\u00e9\u00e8\u00ea\u00eb\u00ee\u00ef\u00f4\u00f6\u00f9\u00fb"
                               u"\u00fc\u00ff\u0153\u00e6\u00c0\u00c2\u00c7\u00c9\u00c8\u00ca\u00cb\u00ce\u00cf\u00d4"
                               u"\u00d9\u00db\u00dc\u0152\u00c6\u00ab\u00bb";

// Both ends are included, U+0020 to U+007E, which makes 95 characters with the space.
std::u16string printableAscii()
{
    std::u16string characters;
    for (char16_t c = u' '; c <= u'~'; ++c)
        characters += c;
    return characters;
}

// Gives U+00E9 for é, so failure messages stay readable whatever the terminal's encoding.
std::string unit(char16_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
    return text;
}

TEST(PixelFont, EveryPrintableAsciiCharacterAndFrenchLetterHasAGlyphOfItsOwn)
{
    using Rows = std::array<uint8_t, PixelGlyph::kRows>;
    // Keyed by the drawing, so that two characters that look the same collide.
    std::map<Rows, char16_t> looks;
    for (char16_t c : printableAscii() + kFrench) {
        SCOPED_TRACE(unit(c));
        const PixelGlyph* glyph = FontTool::FindPixelGlyph(c);
        ASSERT_NE(glyph, nullptr);
        Rows rows{};
        std::copy(std::begin(glyph->rows), std::end(glyph->rows), rows.begin());
        // Only the space may be blank. Its empty rows still enter the map, so a second blank glyph
        // would be reported as its double.
        if (c != u' ') {
            EXPECT_NE(rows, Rows{}) << "the glyph draws something";
        }
        // emplace leaves an existing entry alone, so on a collision first->second is the earlier
        // character with the same look.
        const auto [first, fresh] = looks.emplace(rows, c);
        EXPECT_TRUE(fresh) << "drawn as " << unit(first->second) << " is";
    }
    // Goes through the raw table as well, since a lookup by character returns one glyph and can't
    // show that a code is listed twice.
    uint32_t count = 0;
    const PixelGlyph* glyphs = FontTool::PixelGlyphs(count);
    std::set<char16_t> codes;
    for (uint32_t i = 0; i < count; ++i)
        EXPECT_TRUE(codes.insert(glyphs[i].code).second) << unit(glyphs[i].code) << " once in the table";
}

// Where a glyph's quad stands: capitals on rows 2 to 8 as before, a descender or an accent over a capital extends
// it, the font's drop lowers it, a border widens it on every side.
struct QuadCase {
    const char* label;
    char16_t character;
    // Only scale multiplies; lowerBy and outline are in page pixels. For q at scale 3 with outline
    // 2, the width is 5 * 3 + 2 * 2 = 19, the height 9 * 3 + 2 * 2 = 31, and yoffset 3 - 2 = 1.
    int32_t scale, lowerBy, outline;
    int32_t width, height, xoffset, yoffset;
};

// googletest finds this by argument-dependent lookup, so it has to stay in QuadCase's namespace;
// failures then print the label instead of the struct's bytes.
void PrintTo(const QuadCase& c, std::ostream* out) { *out << c.label; }

class PixelFontQuads : public testing::TestWithParam<QuadCase> {};

TEST_P(PixelFontQuads, StandWhereTheirRowsAre)
{
    const QuadCase& c = GetParam();
    FontSource source;
    source.name = "fnt_quad";
    source.characters = std::u16string(1, c.character);
    source.scale = c.scale;
    source.lowerBy = c.lowerBy;
    source.outline = c.outline;
    std::string description, error;
    FontDescriptionWriter::Page page;
    ASSERT_TRUE(FontDescriptionWriter::Layout(source, description, page, error)) << error;
    const auto font = BitmapFontFile::CreateFromText(description.c_str());
    ASSERT_NE(font, nullptr);
    const BitmapFontGlyph* glyph = font->FindGlyph(c.character, 0);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->width, c.width);
    EXPECT_EQ(glyph->height, c.height);
    EXPECT_EQ(glyph->xoffset, c.xoffset);
    EXPECT_EQ(glyph->yoffset, c.yoffset);
    // At scale 3 with outline 2 the step stays 18 although the quad is 19 wide, so neighbouring
    // borders may overlap.
    EXPECT_EQ(glyph->xadvance, 6 * c.scale) << "the border does not widen the step";
    EXPECT_EQ(font->base, 8 * c.scale + c.lowerBy) << "the baseline moves with the glyphs";
    EXPECT_LE(glyph->y + glyph->height, int32_t(page.height)) << "the quad lies on its page";
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, PixelFontQuads,
    testing::Values(QuadCase{"a capital", u'B', 2, 0, 0, 10, 14, 0, 2},
                    QuadCase{"a lower case letter without descender", u'a', 2, 0, 0, 10, 14, 0, 2},
                    QuadCase{"a descender", u'g', 2, 0, 0, 10, 18, 0, 2},
                    QuadCase{"an accent over a capital", u'\u00c9', 2, 0, 0, 10, 18, 0, -2},
                    QuadCase{"a cedilla", u'\u00c7', 1, 0, 0, 5, 9, 0, 1},
                    QuadCase{"a lowered font", u'B', 2, 8, 0, 10, 14, 0, 10},
                    QuadCase{"a border", u'B', 2, 0, 1, 12, 16, -1, 1},
                    QuadCase{"a border at scale 3", u'q', 3, 0, 2, 19, 31, -2, 1}),
    [](const testing::TestParamInfo<QuadCase>& info) {
        // Test names allow only letters, digits and underscores: "a border at scale 3" becomes
        // a_border_at_scale_3. Labels must still differ after this replacement.
        std::string name = info.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// A bordered glyph: its strokes white and opaque, the border round them opaque in the border's grey (which the
// text's colour tints like the strokes), everything further out transparent.
TEST(PixelFont, BorderSurroundsTheStrokesInItsShade)
{
    FontSource source;
    source.name = "fnt_border";
    source.characters = u"L.";
    source.outline = 1;
    source.outlineShade = 0x40;
    std::string description, error;
    FontDescriptionWriter::Page page;
    ASSERT_TRUE(FontDescriptionWriter::Layout(source, description, page, error)) << error;
    const auto font = BitmapFontFile::CreateFromText(description.c_str());
    ASSERT_NE(font, nullptr);
    // Takes x and y from the quad's top left corner, border included, and turns them into an
    // offset in the page's rows of four bytes per pixel. Nothing is bounds-checked, so callers
    // must stay inside the quad.
    const auto pixel = [&](const BitmapFontGlyph* glyph, int32_t x, int32_t y) {
        const uint8_t* p = &page.rgba[(size_t(glyph->y + y) * page.width + size_t(glyph->x + x)) * 4];
        return std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]};
    };
    // L: its stem is column 0 of rows 2 to 8, its foot row 8; the quad has a column and a row of border first.
    const BitmapFontGlyph* l = font->FindGlyph(u'L', 0);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(pixel(l, 1, 1), (std::array<uint8_t, 4>{255, 255, 255, 255})) << "the stem's top";
    EXPECT_EQ(pixel(l, 0, 1), (std::array<uint8_t, 4>{0x40, 0x40, 0x40, 255})) << "left of it";
    EXPECT_EQ(pixel(l, 1, 0), (std::array<uint8_t, 4>{0x40, 0x40, 0x40, 255})) << "above it";
    EXPECT_EQ(pixel(l, 2, 0), (std::array<uint8_t, 4>{0x40, 0x40, 0x40, 255})) << "diagonally";
    // The stem is at x = 1 here, so a border of one pixel ends at x = 2.
    EXPECT_EQ(pixel(l, 3, 0)[3], 0) << "two columns right of the stem, above the letter";
    // The period: two dots at the bottom, nothing near the quad's top left corner.
    const BitmapFontGlyph* period = font->FindGlyph(u'.', 0);
    ASSERT_NE(period, nullptr);
    // The corner is clear because the quad reaches well above the dots; a quad cut down to them
    // would have border near here.
    EXPECT_EQ(pixel(period, 0, 0)[3], 0);

    // An outline of 5 must be refused with a message that names the setting, not drawn or silently
    // reduced.
    source.outline = 5;
    EXPECT_FALSE(FontDescriptionWriter::Layout(source, description, page, error));
    EXPECT_NE(error.find("outline"), std::string::npos) << error;
}

} // namespace
