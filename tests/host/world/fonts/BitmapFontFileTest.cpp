/*
 * Checks that font descriptions in XML text are read into glyph, page and kerning tables, that
 * broken text still gives a font, and that measuring with extreme metrics stays within int32.
 * CreateFromText does the reading throughout; the tables are then examined directly, through the
 * glyph and kerning lookups, or through a FontSlot that has been given the font. The last test
 * reads back what FontDescriptionWriter lays out, which holds reader and writer to the same form.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/world/fonts/BitmapFontFile.h"
#include "host/world/fonts/FontSlot.h"
#include "tools/fonts/FontDescriptionWriter.h"

namespace {

// The counts of the three tables a description gave.
struct Tables {
    size_t glyphs, pages, kernings;
    bool operator==(const Tables&) const = default;
};

struct FormCase {
    const char* label;
    const char* text;
    Tables tables;
    bool parsed; // the parser took the whole text (no parse error kept)
};

class BitmapFontForms : public testing::TestWithParam<FormCase> {};

TEST_P(BitmapFontForms, ReadNoRecordBeyondTheDeclaredCounts)
{
    // A font comes back even for empty or broken text, so a failed parse shows in parseError and
    // not as null.
    const auto font = BitmapFontFile::CreateFromText(GetParam().text);
    ASSERT_NE(font, nullptr);
    const Tables tables{font->glyphs.size(), font->pageRecords.size(), font->kernings.size()};
    EXPECT_EQ(tables.glyphs, GetParam().tables.glyphs);
    EXPECT_EQ(tables.pages, GetParam().tables.pages);
    EXPECT_EQ(tables.kernings, GetParam().tables.kernings);
    EXPECT_EQ(font->parseError.empty(), GetParam().parsed) << font->parseError;
}

// A count opens its table: records before it are not read, records beyond it are dropped, and a
// missing or negative count admits none. A second count starts the table afresh, so two glyphs
// followed by a count of 1 and one more glyph leave one. Nesting does not matter, as the chars
// element inside extra is read too.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, BitmapFontForms,
    testing::Values(
        FormCase{"Whole",
                 "<font><common pages=\"1\"/><pages><page id=\"0\" file=\"a_0.png\"/></pages>"
                 "<chars count=\"2\"><char id=\"65\"/><char id=\"66\"/></chars>"
                 "<kernings count=\"1\"><kerning first=\"65\" second=\"66\" amount=\"-2\"/></kernings></font>",
                 {2, 1, 1}, true},
        FormCase{"ExtraElementsIgnored",
                 "<font><common pages=\"1\"/><page id=\"0\"/><page id=\"1\"/>"
                 "<chars count=\"1\"><char id=\"65\"/><char id=\"66\"/><char id=\"67\"/></chars>"
                 "<kernings count=\"0\"><kerning first=\"65\" second=\"66\" amount=\"1\"/></kernings></font>",
                 {1, 1, 0}, true},
        FormCase{"NegativeCounts",
                 "<font><common pages=\"-1\"/><page id=\"0\"/><chars count=\"-5\"><char id=\"65\"/></chars>"
                 "<kernings count=\"-2147483648\"><kerning/></kernings></font>",
                 {0, 0, 0}, true},
        FormCase{"MissingCounts", "<font><common/><page/><chars><char id=\"65\"/></chars><kernings><kerning/></kernings></font>",
                 {0, 0, 0}, true},
        FormCase{"RecordsBeforeTheirCount", "<font><char id=\"65\"/><chars count=\"1\"/><char id=\"66\"/></font>",
                 {1, 0, 0}, true},
        FormCase{"HugeCountCostsNothingUntilRecordsCome", "<font><chars count=\"2147483647\"><char/></chars></font>",
                 {1, 0, 0}, true},
        FormCase{"UnknownElementsAndNesting",
                 "<font><extra><chars count=\"1\"><glyph id=\"1\"/><char id=\"65\"/></chars></extra>"
                 "<!-- a comment --><?pi?><kernings count=\"1\"><note/></kernings></font>",
                 {1, 0, 0}, true},
        FormCase{"ParseErrorKeepsWhatCameBefore", "<font><chars count=\"3\"><char id=\"65\"/><char id=\"66\"/><char id=",
                 {3, 0, 0}, false}, // the cut element too, its id not read
        FormCase{"SecondCountStartsAgain", "<font><chars count=\"2\"><char/><char/></chars><chars count=\"1\"><char/></chars></font>",
                 {1, 0, 0}, true},
        FormCase{"Empty", "", {0, 0, 0}, false},
        FormCase{"NotXml", "info face=Arial size=32", {0, 0, 0}, false},
        // An attribute left open at a UTF-8 lead byte: the parser steps over the text's NUL into the zeros after
        // it, never past them.
        FormCase{"OpenAttributeEndingInALeadByte", "<?xml><t e=\"\"H=\"\xF1", {0, 0, 0}, false},
        FormCase{"UnquotedValues", "<chars count=1><char id=\"37\"xadvance=895067294 ", {1, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Metrics as large as int32 allows are summed wide: widths and heights hold at +-INT32_MAX instead of wrapping.
TEST(BitmapFontFile, MeasuresHoldWithinInt32WhateverTheMetrics)
{
    // Each row drives a sum out of range: 3 * 895067294 = 2685201882 is above 2147483647, two
    // advances of -2147483648 fall below -INT32_MAX, and four glyphs make three kerned pairs. A #
    // starts a new line, so AAA#A is 2 * 3 = 6 high.
    struct Row {
        const char* name;
        const char* metrics; // attributes of the one glyph, 'A'
        const char16_t* text;
        int32_t width, height;
    } rows[] = {
        {"advances", "xadvance=\"895067294\"", u"AAA#A", INT32_MAX, 6},
        {"negative advances", "xadvance=\"-2147483648\"", u"AA", -INT32_MAX, 3},
        {"kerning", "xadvance=\"1\"", u"AAAA", INT32_MAX, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The kerning amount is 0 except in the kerning row, so each row leaves the range for one
        // reason only.
        const std::string description =
            std::string("<font><common lineHeight=\"3\"/><chars count=\"1\"><char id=\"65\" ") + row.metrics +
            "/></chars><kernings count=\"1\"><kerning first=\"65\" second=\"65\" amount=\"" +
            (std::string(row.name) == "kerning" ? "2147483647" : "0") + "\"/></kernings></font>";
        FontSlot slot;
        slot.SetFontFile(BitmapFontFile::CreateFromText(description.c_str()));
        EXPECT_EQ(slot.GetTextWidth(row.text), row.width);
        EXPECT_EQ(slot.GetTextHeight(row.text), row.height);
    }
    // No glyphs are declared, so the height comes from the line height alone: three lines of
    // INT32_MAX each.
    FontSlot tall;
    tall.SetFontFile(BitmapFontFile::CreateFromText("<font><common lineHeight=\"2147483647\"/></font>"));
    EXPECT_EQ(tall.GetTextHeight(u"A#B#C"), INT32_MAX);
}

// A number is read after leading blanks up to the first character that does not fit, so 1e3 gives
// 1, and text without digits gives 0. The value is then narrowed to its field: 70000 becomes 4464
// in 16 bits, a spacing of 300 becomes 44 in 8 bits, and bold becomes 0 or 1.
TEST(BitmapFontFile, AttributesThatDoNotParseAreZero)
{
    const auto font = BitmapFontFile::CreateFromText(
        "<font><info face=\"Pix\" size=\"70000\" bold=\"7\" italic=\"x\" charset=\"ANSI\" padding=\"1,2,3\""
        " spacing=\"4,300\" outline=\"2\"/><common lineHeight=\"12px\" base=\"abc\" redChnl=\"3\" greenChnl=\"3\""
        " blueChnl=\"3\"/><chars count=\"1\"><char id=\"65\" x=\"\" y=\"-4\" width=\"1e3\" xadvance=\" 9\"/></chars>"
        "</font>");
    EXPECT_EQ(font->face, "Pix");
    EXPECT_EQ(font->charset, "ANSI");
    EXPECT_EQ(font->size, int16_t(70000 - 65536)) << "kept as 16 bits";
    EXPECT_EQ(font->bold, 1);
    EXPECT_EQ(font->italic, 0);
    // Only three of the four paddings are given, and the last one stays 0.
    EXPECT_EQ(std::vector<int>(font->padding, font->padding + 4), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(std::vector<int>(font->spacing, font->spacing + 2), (std::vector<int>{4, 300 - 256}));
    EXPECT_EQ(font->outline, 2);
    EXPECT_EQ(font->GetLineHeight(), 12) << "read as %d: the digits before the unit";
    EXPECT_EQ(font->base, 0);
    // True without any alphaChnl: the value 3 for red, green and blue is enough.
    EXPECT_TRUE(font->HasZeroColourChannels());
    ASSERT_EQ(font->glyphs.size(), 1u);
    EXPECT_EQ(font->glyphs[0].x, 0);
    EXPECT_EQ(font->glyphs[0].y, -4);
    EXPECT_EQ(font->glyphs[0].width, 1);
    EXPECT_EQ(font->glyphs[0].xadvance, 9);
}

// FindGlyph tries its first code, then the second, and gives null when the font has neither. Codes
// and kerning pairs may occur twice; the first record counts.
TEST(BitmapFontFile, GlyphsFallBackToTheSecondCodeAndKerningsNeedExactGlyphs)
{
    const auto font = BitmapFontFile::CreateFromText(
        "<font><chars count=\"4\"><char id=\"65\" xadvance=\"1\"/><char id=\"37\" xadvance=\"2\"/>"
        "<char id=\"65\" xadvance=\"3\"/><char id=\"66\"/></chars>"
        "<kernings count=\"3\"><kerning first=\"65\" second=\"66\" amount=\"-2\"/>"
        "<kerning first=\"65\" second=\"66\" amount=\"-9\"/><kerning first=\"37\" second=\"66\" amount=\"5\"/>"
        "</kernings></font>");
    ASSERT_NE(font->FindGlyph(u'A', u'%'), nullptr);
    EXPECT_EQ(font->FindGlyph(u'A', u'%')->xadvance, 1) << "the first glyph of the code";
    EXPECT_EQ(font->FindGlyph(u'Z', u'%')->xadvance, 2) << "the fallback";
    EXPECT_EQ(font->FindGlyph(u'Z', u'Y'), nullptr);
    EXPECT_EQ(font->GetKerningByCodes(u'A', u'B'), -2) << "the first kerning record";
    EXPECT_EQ(font->GetKerningByCodes(u'Z', u'B'), 0) << "no fallback for kernings";
    EXPECT_EQ(font->GetKerningByCodes(u'B', u'A'), 0);
    // This form takes glyphs, so the fallback counts under its own code 37, and the pair 37, 66
    // gives 5. Asked by code, Z and B gave 0 above.
    EXPECT_EQ(font->GetKerning(font->FindGlyph(u'Z', u'%'), font->FindGlyph(u'B', u'B')), 5);
    EXPECT_EQ(font->GetKerning(nullptr, font->FindGlyph(u'B', u'B')), 0);
    EXPECT_FALSE(font->HasZeroColourChannels());
}

TEST(BitmapFontFile, ReadsWhatOurWriterWrites)
{
    FontTool::FontSource source;
    source.name = "fnt_round";
    source.characters = u"AB%";
    source.scale = 2;
    source.kernings = {{u'A', u'B', -3}};
    source.zeroColourChannels = true;
    std::string description, error;
    FontTool::FontDescriptionWriter::Page page;
    ASSERT_TRUE(FontTool::FontDescriptionWriter::Layout(source, description, page, error)) << error;
    const auto font = BitmapFontFile::CreateFromText(description.c_str());
    ASSERT_EQ(font->glyphs.size(), 3u);
    // Glyphs keep the order of the source's characters, so index 1 is B. It starts at x = 13,
    // twelve columns after A, whose cell starts at column 1.
    EXPECT_EQ(font->glyphs[1].id, 'B');
    EXPECT_EQ(font->glyphs[1].x, 13);
    EXPECT_EQ(font->glyphs[1].width, 10);
    EXPECT_EQ(font->glyphs[1].height, 14);
    EXPECT_EQ(font->glyphs[1].yoffset, 2);
    EXPECT_EQ(font->glyphs[1].xadvance, 12);
    EXPECT_EQ(font->GetLineHeight(), 18);
    EXPECT_EQ(font->GetKerningByCodes(u'A', u'B'), -3);
    EXPECT_EQ(font->scaleW, int32_t(page.width));
    ASSERT_EQ(font->pageRecords.size(), 1u);
    EXPECT_EQ(font->pageRecords[0].file, "fnt_round_0.png");
    EXPECT_TRUE(font->HasZeroColourChannels());
    // A pixel is four bytes with alpha last, hence (row * width + column) * 4 + 3. Both checks
    // look at row 1: one four columns into the cell of A, the other at its first column.
    EXPECT_EQ(page.rgba[(size_t(1) * page.width + 1 + 4) * 4 + 3], 255) << "the top of A's apex";
    EXPECT_EQ(page.rgba[(size_t(1) * page.width + 1) * 4 + 3], 0) << "beside it";

    // The writer has no shape for U+20AC, which is 8364 in decimal. Layout has to fail and name
    // that code instead of leaving the character out.
    source.characters = u"\u20ac";
    EXPECT_FALSE(FontTool::FontDescriptionWriter::Layout(source, description, page, error));
    EXPECT_NE(error.find("8364"), std::string::npos) << error;
}

} // namespace
