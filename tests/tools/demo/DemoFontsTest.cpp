#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/LocalizationTable.h"
#include "host/shell/files/AssetArchive.h"
#include "host/shell/files/FileReader.h"
#include "host/world/fonts/BitmapFontFile.h"
#include "tests/host/shell/DataTestSupport.h"

// The demo pack's fonts as the game reads them: every character of the texts and of the game's own formats has a
// glyph in the font of every slot, and the lines the screens lay out (at the places their code draws them) stay
// clear of each other and of the icons between them.
namespace {

// The pieces the game's code joins to its texts when it draws them: numbers (a real's text may carry a sign, a
// point and an exponent), the volume's percent, the ammunition's slash, the combo's "x" and "+", the results' quotes
// and seconds, the grades, the ordinals, the leaderboard's separators.
const char16_t* const kGameFormats[] = {u"0123456789-.e+", u"%", u"/", u" / ", u"x", u"#+", u"\"", u"s", u", ",
                                        u"...", u"A+", u"B-", u"C", u"D", u"F", u"st", u"nd", u"rd", u"th"};

struct Language {
    const char* name;
    const char* fontSuffix; // the "_INT" description the game reads for every language but English
};
const Language kLanguages[] = {{"English", ""}, {"French", "_INT"}};

class DemoFonts : public testing::Test {
protected:
    void SetUp() override
    {
        AssetArchive::SetShared(&archive);
        archive.Open(TARVOCK_DEMO_ARCHIVE);
        ASSERT_GT(archive.GetCount(), 0) << "the build writes " << TARVOCK_DEMO_ARCHIVE;
        data.LoadFonts("tarvock_fonts.bin");
        data.LoadRooms("tarvock_rooms.bin");
        data.LoadSprites("tarvock_sprites.bin");
    }
    void TearDown() override
    {
        EXPECT_EQ(messages.All(), "") << "the demo pack is read without a message";
        AssetArchive::SetShared(nullptr);
    }

    // The description a font slot draws with in the language.
    const BitmapFontFile& Font(int32_t fontIndex, const Language& language)
    {
        const FontRecord* record = data.GetFont(fontIndex);
        EXPECT_NE(record, nullptr) << "font " << fontIndex;
        const std::string name = "Fonts/" + std::string(record ? record->name : "") + language.fontSuffix + ".fnt";
        std::unique_ptr<BitmapFontFile>& font = fonts[name];
        if (!font) {
            FileReader reader;
            reader.Open(name.c_str(), false, false, nullptr, 0, true);
            const std::string text = reader.GetData() ? std::string(reader.GetData(), reader.GetData() + reader.GetSize())
                                                      : std::string();
            EXPECT_FALSE(text.empty()) << name;
            font = BitmapFontFile::CreateFromText(text.c_str());
        }
        return *font;
    }

    hosttest::MessageLog messages;
    AssetArchive archive;
    GMKDataManager data;
    std::map<std::string, std::unique_ptr<BitmapFontFile>> fonts;
};

std::string utf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else {
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "<U+%04X>", unsigned(c));
            out += escaped;
        }
    }
    return out;
}

// Missing glyphs draw as '%': every character of every text of the table and of the game's formats has a glyph of
// its own in the font of each slot, the English texts in the slot's font and the French ones in its "_INT" form.
TEST_F(DemoFonts, EverySlotsFontHasAGlyphForEveryCharacterOfTheTextsAndFormats)
{
    ASSERT_GT(data.GetFontCount(), 0);
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        LocalizationTable table;
        table.Load("tarvock_localization.bin", language.name);
        std::u16string characters;
        for (int32_t id = 0; id < table.GetCount(); ++id)
            characters += table.GetString(id);
        for (const char16_t* format : kGameFormats)
            characters += format;
        std::sort(characters.begin(), characters.end());
        characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
        for (int32_t position = 0; position < data.GetFontCount(); ++position) {
            const int32_t fontIndex = data.GetFontRecord(position)->index;
            const BitmapFontFile& font = Font(fontIndex, language);
            for (char16_t c : characters) {
                if (c != u'#' && c != u'\n') { // line breaks
                    EXPECT_NE(font.FindGlyph(c, 0), nullptr)
                        << "font " << fontIndex << " has no glyph for " << utf8(std::u16string(1, c));
                }
            }
        }
    }
}

// Where a text's glyphs fall when the game draws it at (x, y): its lines split at '#', each as wide as its glyphs'
// steps, placed by the alignments as the font slot places them (horizontal 1 centred, 2 right; vertical 1 middle,
// 3 top), the box the quads of its visible characters cover.
struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    bool Overlaps(const Box& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

std::string describe(const Box& box)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)-(%.1f, %.1f)", box.left, box.top, box.right, box.bottom);
    return text;
}

Box inkOf(const BitmapFontFile& font, const std::u16string& text, double x, double y, int32_t hAlign, int32_t vAlign)
{
    std::vector<std::u16string> lines(1);
    for (char16_t c : text) {
        if (c == u'#')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    const double height = double(lines.size()) * font.GetLineHeight();
    const double top = y - (vAlign == 1 ? std::trunc(height * 0.5) : 0.0);
    Box box;
    for (size_t line = 0; line < lines.size(); ++line) {
        double width = 0;
        for (char16_t c : lines[line])
            if (const BitmapFontGlyph* glyph = font.FindGlyph(c, u'%'))
                width += glyph->xadvance;
        double pen = x - (hAlign == 1 ? std::trunc(width * 0.5) : hAlign == 2 ? width : 0.0);
        for (char16_t c : lines[line]) {
            const BitmapFontGlyph* glyph = font.FindGlyph(c, u'%');
            if (!glyph)
                continue;
            if (c != u' ') {
                const double glyphTop = top + double(line) * font.GetLineHeight() + glyph->yoffset;
                box.left = std::min(box.left, pen + glyph->xoffset);
                box.right = std::max(box.right, pen + glyph->xoffset + glyph->width);
                box.top = std::min(box.top, glyphTop);
                box.bottom = std::max(box.bottom, glyphTop + glyph->height);
            }
            pen += glyph->xadvance;
        }
    }
    return box;
}

double widthOf(const BitmapFontFile& font, const std::u16string& text)
{
    double width = 0;
    for (char16_t c : text)
        if (const BitmapFontGlyph* glyph = font.FindGlyph(c, u'%'))
            width += glyph->xadvance;
    return width;
}

// A text as a screen draws it: the font slot, the words (localised texts by id joined to the game's own pieces),
// the place and the alignments.
struct Draw {
    int32_t font;
    std::u16string text;
    double x, y;
    int32_t hAlign, vAlign;
};

// Two draws whose glyphs must not meet, with the layout's name.
struct Apart {
    std::string layout;
    Draw first, second;
};

TEST_F(DemoFonts, ScreensLinesStayClearOfEachOther)
{
    const RoomRecord* chapterRoom = data.GetRoom(76);
    const RoomRecord* resultsRoom = data.GetRoom(30);
    const RoomRecord* titleRoom = data.GetRoom(1);
    const RoomRecord* levelRoom = data.GetRoom(14);
    ASSERT_TRUE(chapterRoom && resultsRoom && titleRoom && levelRoom);
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        LocalizationTable table;
        table.Load("tarvock_localization.bin", language.name);
        const auto t = [&table](int32_t id) { return table.GetString(id); };
        const auto w = [&](int32_t font, const std::u16string& text) { return widthOf(Font(font, language), text); };

        // The chapter panel, open (its left edge at 550 - 96 x 3.3): the score line, the grade line with the grade
        // letter after its caption, the toggle's caption and its two choices.
        const double panel = 550 - 96 * 3.3;
        const std::u16string best = t(1605) + u" 19600";
        const Draw grade{27, u"A+", panel + w(2, t(1606) + u" "), 93, 0, 3};
        // The results screen's three blocks (columns in steps of a 400th of the view's width) and its statistics
        // lines, the newest 12 pixels below the one before, right-aligned at 350 steps.
        const double s = resultsRoom->header.views[0].wview / 400.0;
        std::u16string longestTitle;
        for (int32_t id = 1548; id <= 1563; ++id)
            if (w(17, t(id)) > w(17, longestTitle))
                longestTitle = t(id);
        const std::u16string left = t(1647) + u" \"" + t(1270) + u"\"#" + t(1573) + u" 999s";
        const std::u16string title = t(1650) + u"#\"" + longestTitle + u"\"";
        const std::u16string right = t(1605) + u" 199600#" + t(1649) + u" 199600";
        const std::u16string newer = u"12" + t(1526), older = t(1521);
        // The title menu's rows and the pause menu's title over its first item; the mask chooser's name over its
        // description; the caption screen's subtitle over the level's name.
        const double titleX = titleRoom->header.views[0].wview / 2.0, titleY = titleRoom->header.views[0].hview / 2.0;
        const double levelW = levelRoom->header.views[0].wview, levelH = levelRoom->header.views[0].hview;
        const double maskX = 438 - 32 * 9;
        const std::vector<Apart> cases = {
            {"the panel's score line and grade line", {2, best, panel, 92, 0, 3}, {2, t(1606), panel, 106, 0, 3}},
            {"the panel's grade letter and score", {2, best, panel, 92, 0, 3}, grade},
            {"the panel's grade letter and toggle", grade, {2, t(1607), panel, 140, 0, 3}},
            {"the panel's toggle and its choices", {2, t(1607), panel, 140, 0, 3},
             {2, t(1568) + u"/" + t(1569), panel, 150, 0, 3}},
            {"the results' level block and title block", {17, left, 11 * s, 22, 0, 1}, {17, title, 200 * s, 22, 1, 1}},
            {"the results' title block and score block", {17, title, 200 * s, 22, 1, 1},
             {17, right, 387 * s, 22, 2, 1}},
            {"two statistics lines", {18, newer, 350 * s - w(18, newer) * 0.5, 190, 1, 1},
             {18, older, 350 * s - w(18, older) * 0.5, 178, 1, 1}},
            {"the grade caption and the letter grade", {15, t(1606), 280 - w(15, t(1606)) * 0.5, 215, 1, 1},
             {14, u"A+", 290 * s, 210, 0, 1}},
            {"the newest statistics line and the letter grade", {18, newer, 350 * s - w(18, newer) * 0.5, 190, 1, 1},
             {14, u"A+", 290 * s, 210, 0, 1}},
            {"two title menu rows", {3, t(1499), titleX, titleY + 56, 1, 1}, {3, t(1500), titleX, titleY + 76, 1, 1}},
            {"the pause menu's title and first item", {1, t(1604), titleX - w(1, t(1604)) * 0.5, titleY * 2 * 0.35, 0, 1},
             {3, t(1514), titleX - 56, titleY, 0, 1}},
            {"the mask's name and description", {49, t(1217), maskX, levelH / 2 + 12, 0, 1},
             {22, t(1243), maskX + 1, levelH / 2 + 29, 0, 1}},
            {"the caption's subtitle and level name", {49, t(1292), titleX, titleY - 36, 1, 1},
             {6, t(1270), titleX - w(6, t(1270)) * 0.5, titleY, 0, 1}},
            {"the heads-up score box and weapon line", {4, u"19600" + t(1474), levelW - 18, 20, 2, 1},
             {4, u"24/24" + t(1470), 18, levelH - 20, 0, 1}},
        };
        for (const Apart& c : cases) {
            SCOPED_TRACE(c.layout);
            const Box first = inkOf(Font(c.first.font, language), c.first.text, c.first.x, c.first.y,
                                    c.first.hAlign, c.first.vAlign);
            const Box second = inkOf(Font(c.second.font, language), c.second.text, c.second.x, c.second.y,
                                     c.second.hAlign, c.second.vAlign);
            EXPECT_FALSE(first.Overlaps(second)) << utf8(c.first.text) << " " << describe(first) << " and "
                                                 << utf8(c.second.text) << " " << describe(second);
        }

        // The panel's mask and collectible icons between its grade line and its toggle line.
        const Box gradeLine = inkOf(Font(2, language), t(1606), panel, 106, 0, 3);
        const Box toggleLine = inkOf(Font(2, language), t(1607), panel, 140, 0, 3);
        const std::pair<int32_t, double> icons[] = {{440, panel + 6}, {1307, panel + 6}, {1088, panel + 17}};
        for (const auto& [sprite, x] : icons) {
            SCOPED_TRACE(sprite);
            const SpriteRecord* record = data.GetSprite(sprite);
            ASSERT_NE(record, nullptr);
            const Box icon{x - record->originX, 125.0 - record->originY, x - record->originX + record->width,
                           125.0 - record->originY + record->height};
            EXPECT_FALSE(icon.Overlaps(gradeLine)) << describe(icon) << " and " << describe(gradeLine);
            EXPECT_FALSE(icon.Overlaps(toggleLine)) << describe(icon) << " and " << describe(toggleLine);
        }
        // Lines drawn centred across a screen, the widest of each kind: the menus' rows (the pages' labels, the
        // pause menu's items), the options' titles, keys and hints, the chapters' captions (their stacks grow each
        // copy by a hundredth, up to 22), the caption screen's lower line.
        struct Across {
            int32_t font;
            std::vector<int32_t> ids;
            double scale;
        };
        std::vector<int32_t> options = {1835, 1836, 1838, 1839, 1840, 1841, 1842, 1843, 1844, 1845, 1846, 1847, 1861,
                                        1862};
        for (int32_t id = 1411; id <= 1469; ++id)
            options.push_back(id);
        std::vector<int32_t> chapters, captions;
        for (int32_t id = 1270; id <= 1314; ++id)
            chapters.push_back(id);
        for (int32_t id = 1333; id <= 1346; ++id)
            captions.push_back(id);
        const Across across[] = {{3, {1497, 1498, 1499, 1500, 1505, 1506, 1753, 1664, 1815, 1869, 1871, 1514, 1515,
                                      1516, 1882},
                                  1.0},
                                 {3, options, 1.0},
                                 {49, chapters, 1.22},
                                 {2, captions, 1.0}};
        const double screenWidth = titleRoom->header.views[0].wview;
        for (const Across& kind : across)
            for (int32_t id : kind.ids)
                EXPECT_LE(w(kind.font, t(id)) * kind.scale, screenWidth) << utf8(t(id)) << " in font " << kind.font;
        // The heads-up display's score in its box (8 to 32 pixels from the top), plain and emphasised.
        for (int32_t font : {4, 5}) {
            const Box score = inkOf(Font(font, language), u"19600" + t(1474), levelW - 18, 20, 1, 1);
            EXPECT_GE(score.top, 8) << "font " << font;
            EXPECT_LE(score.bottom, 32) << "font " << font;
        }
    }
}

} // namespace
