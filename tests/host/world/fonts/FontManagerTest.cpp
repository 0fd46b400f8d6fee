/*
 * Runs the font manager over an archive of small font descriptions, with a recorder in place of
 * the renderer, so that materials, meshes and placements can be compared as plain values. The
 * fixture writes the descriptions and reads a table of five fonts; a test then loads them, sets a
 * current font, and measures or draws. Measures come back as numbers, while draws end up in the
 * recorder, which keeps the placement, colour and mesh. The text built-ins reach the same manager
 * through hooks that are shared by the whole process, so the fixture takes them out again after a
 * test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/rendering/PTexture2D.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLTextMeasureHooks.h"
#include "gml/runtime/values/GMLRecords.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/data/FontRecord.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/graphics/HostPassTypes.h"
#include "host/world/fonts/FontManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/host/world/HostEngineTestSupport.h"
#include "tests/engine/gl/GLRecorder.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/world/DrawRecorder.h"
#include "tools/data/TableWriter.h"
#include "tools/fonts/FontDescriptionWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// Fonts 0 to 4 of the fonts table (font index = slot): advances of 10 with kerning (A, B) = -2 and its "_INT"
// variant with advances of 12; an icon font; a font without '%'; a font without files.
enum Font { kMain, kIcon, kNoPercent, kLost, kDamaged };
// The line height of the generated descriptions: two lines measure 18 and three 27. The
// hand-written fnt_damaged carries its own, 7.
constexpr int32_t kLineHeight = 9;

// Set-up stops short of loading, so that a test can still swap the font table or make the recorder
// refuse materials before it calls Load.
class FontManagerTest : public hosttest::DataFileTest {
protected:
    // Runs once before the first test of the suite, not once per test.
    static void SetUpTestSuite() { hosttest::PrepareHostEngine(); }

    void SetUp() override
    {
        DataFileTest::SetUp();
        std::vector<ArchiveSource> entries;
        // The assertion returns from the lambda and not from SetUp, so the remaining entries are
        // still added; the recorded fatal failure then keeps the test body from running.
        auto add = [&entries](FontTool::FontSource source) {
            std::string error;
            ASSERT_TRUE(FontTool::FontDescriptionWriter::Write(source, entries, error)) << error;
        };
        // No font has a glyph for Z, and this one has '%' to stand in for it. With the kerning
        // "AB" measures 10 + 10 - 2 = 18.
        add({"fnt_main", u"ABC% ", 1, 10, 0, false, {{u'A', u'B', -2}}});
        // Different advances and no kerning tell the variants apart by one measure: "AB" is 24
        // here and 18 in the plain font.
        add({"fnt_main_INT", u"ABCD%", 1, 12, 0, false, {}});
        add({"fnt_icon", u"AB%", 1, 0, 0, true, {}});
        add({"fnt_nopct", u"AB", 1, 10, 0, false, {}});
        // The negative count wins over the glyph that follows it: nothing of 'A' is read, yet the
        // line height of 7 still counts.
        entries.push_back({"Fonts/fnt_damaged.fnt", "<font><common lineHeight=\"7\"/><chars count=\"-1\">"
                                                    "<char id=\"65\" xadvance=\"5\"/></chars></font>"});
        // Cut inside its second glyph, as a damaged entry may be.
        entries.push_back({"Fonts/fnt_cut.fnt", "<font><chars count=\"2\"><char id=\"65\" xadvance=\"6\"/>"
                                                "<char id=\"66\" xadv"});
        // Present but without a byte, which is a different case from fnt_lost, whose entry the
        // archive does not have at all.
        entries.push_back({"Fonts/fnt_empty.fnt", ""});
        OpenArchive(entries);

        // The order must match the Font enum, whose values the tests pass as font indices.
        ReadFontTable({"fnt_main", "fnt_icon", "fnt_nopct", "fnt_lost", "fnt_damaged"});
        // The entry points at two fixture members and owns neither; it is what the sprite batch
        // test queues its items with.
        m_entry.m_texture = &m_spriteTexture;
        m_entry.m_record = &m_spriteRecord;
    }

    // The font table of five fonts, indices 0-4, named so.
    void ReadFontTable(const std::array<const char*, 5>& names)
    {
        std::vector<FontRecord> records(names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            records[i].index = int32_t(i);
            std::strcpy(records[i].name, names[i]);
        }
        // Keys and record indices run alike from 0 to 4, which is what makes a font's index and
        // its slot the same number.
        const std::vector<uint8_t> table = WriteTable<FontRecord>({0, 1, 2, 3, 4}, records);
        FileReader reader;
        // The reader works on the bytes of the local table, which stays alive until ReadFonts has
        // returned.
        reader.OpenBytes(table.data(), int32_t(table.size()));
        ASSERT_TRUE(data.ReadFonts(reader, "fonts"));
    }

    void TearDown() override
    {
        // Done here and not at the end of a test, because a failed assertion leaves the test early
        // and the hooks would go on pointing at a destroyed manager.
        FontManager::InstallHooks(nullptr);
        DataFileTest::TearDown();
    }

    // The manager after loading, the current font set.
    void Load(int32_t font, bool notEnglish = false)
    {
        // With notEnglish set, a font's "_INT" description is preferred where the archive has one.
        fonts.InitializeFonts(notEnglish);
        fonts.SetFont(font);
    }

    // Counts draws, not meshes: two draws of the same cached text give the same mesh. With too few
    // draws at() throws, so a missing draw fails the test instead of reading past the end.
    const DrawRecorder::RecordedMesh* MeshOf(size_t draw) const
    {
        return static_cast<const DrawRecorder::RecordedMesh*>(recorder.m_draws.at(draw).mesh);
    }
    // Vertex v (x, y, z, u, v) of a recorded mesh.
    static std::vector<float> Vertex(const DrawRecorder::RecordedMesh* mesh, size_t v)
    {
        // A vertex is five floats, so vertex 8 begins at float 40.
        return std::vector<float>(mesh->vertices.begin() + long(v * 5), mesh->vertices.begin() + long(v * 5 + 5));
    }

    GLRecorder m_gl;
    // The managers are built from members declared above them, and members are destroyed in
    // reverse order, so fonts goes before the sprites, recorder and clusters it was given. Keep
    // this order when adding members.
    ClusterManager clusters;
    GMKDataManager data;
    DrawRecorder recorder;
    FrameScratch scratch;
    SpriteManager sprites{clusters, data, recorder, scratch};
    // Four different values, so that a swapped channel shows in a comparison.
    float colour[4] = {1, 0.5f, 0.25f, 0.75f};
    FontManager fonts{clusters, data, sprites, recorder, colour};
    PTexture2D m_spriteTexture;
    SpriteRecord m_spriteRecord;
    SpriteEntry m_entry;
};

TEST_F(FontManagerTest, LoadingReadsEachDescriptionAndMakesOneMaterialPerFont)
{
    Load(kMain);
    // The count takes in fonts that gave nothing: fnt_lost has no description and is still one of
    // the five.
    EXPECT_EQ(fonts.GetLoadedCount(), 5);
    ASSERT_EQ(recorder.m_materials.size(), 3u) << "the lost font has no page; the damaged one has none either\n"
                                               << messages.All();
    // Materials are recorded in slot order, with gaps left out: 0 is fnt_main, 1 fnt_icon and 2
    // fnt_nopct.
    const DrawRecorder::Material& main = recorder.m_materials[0];
    EXPECT_EQ(main.slot, 0);
    ASSERT_NE(main.page, nullptr);
    EXPECT_EQ(main.page->m_width, 16u * 7) << "the page texture of Fonts/fnt_main_0.png";
    EXPECT_EQ(main.effect, clusters.GetCluster("Shaders/Font.cgfx", false));
    EXPECT_EQ(recorder.m_materials[1].effect, clusters.GetCluster("Shaders/IconFont.cgfx", false))
        << "zero colour channels pick the icon-font effect";
    EXPECT_EQ(fonts.GetSlot(0).GetPagePath(), "Fonts/fnt_main_0.png");
    EXPECT_FALSE(fonts.GetSlot(kLost).HasMaterial());
    EXPECT_NE(messages.All().find("Cannot find data file Fonts/fnt_lost.fnt"), std::string::npos);

    FontManager quitting(clusters, data, sprites, recorder, colour);
    int32_t asked = 0;
    // The function answers false twice and true on the third call, which fits the two fonts
    // loaded. Both of those have a page and still get no material, so materials are not made while
    // the descriptions are being read.
    quitting.InitializeFonts(false, [&asked] { return ++asked > 2; });
    EXPECT_EQ(quitting.GetLoadedCount(), 2) << "loading stops once the application quits";
    EXPECT_EQ(recorder.m_materials.size(), 3u) << "and makes no material then";
}

TEST_F(FontManagerTest, TheInternationalDescriptionIsTakenWhenItExists)
{
    Load(kMain, true);
    EXPECT_EQ(fonts.GetTextWidth(u"AB"), 24) << "fnt_main_INT: advances of 12, no kerning";
    EXPECT_EQ(fonts.GetSlot(0).GetPagePath(), "Fonts/fnt_main_INT_0.png");
    EXPECT_EQ(fonts.GetSlot(kIcon).GetPagePath(), "Fonts/fnt_icon_0.png") << "no _INT variant: the plain one";
}

TEST_F(FontManagerTest, MeasuresFollowAdvancesKerningsAndLineBreaks)
{
    Load(kMain);
    EXPECT_EQ(fonts.GetTextWidth(u"AB"), 18) << "advances of 10, kerning -2";
    // The first line is 18 wide, the second 10 + 10 - 2 + 10 = 28.
    EXPECT_EQ(fonts.GetTextWidth(u"AB#ABC"), 28) << "the widest line";
    EXPECT_EQ(fonts.GetTextHeight(u"AB#C"), 2 * kLineHeight);
    // Two breaks make three lines; the last is empty and counts all the same.
    EXPECT_EQ(fonts.GetTextHeight(u"A\nB#"), 3 * kLineHeight) << "line feed and '#' both end a line";
    EXPECT_EQ(fonts.GetTextWidth(u"AZ"), 20) << "a character without a glyph measures as '%'";

    FontManager::InstallHooks(&fonts);
    EXPECT_EQ(gml::string_width(u"AB"), 18.0) << "string_width measures through the text-measure hooks";
    EXPECT_EQ(gml::string_height(u"AB#C"), 18.0);
    // The hooks follow the manager's current font, so changing it here changes what the built-ins
    // measure next.
    fonts.SetFont(kNoPercent);
    EXPECT_EQ(gml::string_width(u"AZB"), 20.0) << "neither the character nor '%': nothing for it";
    fonts.SetFont(kLost);
    EXPECT_EQ(gml::string_width(u"AB"), 0.0) << "a font without a description";
    fonts.SetFont(kDamaged);
    EXPECT_EQ(gml::string_width(u"AB"), 0.0) << "a negative count: no glyphs";
    // Width and height come from different parts of the description: the glyphs are missing, the
    // line height is not.
    EXPECT_EQ(gml::string_height(u"AB"), 7.0);
    // Unlike draw_set_font, which keeps the current font for an unknown one, SetFont with an index
    // outside the table leaves no font current.
    fonts.SetFont(40);
    EXPECT_EQ(fonts.GetCurrentSlot(), -1) << "no font of that index";
    EXPECT_EQ(gml::string_width(u"AB"), 0.0);
    FontManager::InstallHooks(nullptr);
    EXPECT_EQ(gml::TextMeasureHooks().stringWidth, nullptr);
}

TEST_F(FontManagerTest, DrawTextMovesHalfCoordinatesUpToWholePixels)
{
    Load(kMain);
    fonts.DrawText(10.5f, 3.5f, u"AB");
    fonts.DrawText(-2.5f, 7.25f, u"AB");
    fonts.DrawTextTransformed(10.5f, 3.5f, u"AB", 2, 3, 90);
    ASSERT_EQ(recorder.Kinds(), (std::vector<std::string>{"text", "text", "text"}));
    // GML's y grows downwards and the world's upwards, so y is negated after the move: 3.5 becomes
    // 4, then -4. The plain form gives z the same value as y.
    const TextPlacement& a = recorder.m_draws[0].placement;
    const TextPlacement& b = recorder.m_draws[1].placement;
    const TextPlacement& c = recorder.m_draws[2].placement;
    EXPECT_EQ(std::vector<float>({a.x, a.y, a.z}), (std::vector<float>{11, -4, -4})) << "(10.5, 3.5) -> (11, 4)";
    EXPECT_EQ(std::vector<float>({b.x, b.y}), (std::vector<float>{-2.5f, -7.25f})) << "-2.5 has the fraction -0.5";
    EXPECT_EQ(std::vector<float>({c.x, c.y, c.xScale, c.yScale, c.angle}), (std::vector<float>{10.5f, -3.5f, 2, 3, 90}))
        << "the transformed form does not round";
    EXPECT_EQ(recorder.m_draws[0].floats, (std::vector<float>{1, 0.5f, 0.25f, 0.75f})) << "the current colour";
    EXPECT_EQ(recorder.m_draws[0].slot, 0);
    // Position, scale and angle travel in the placement and not in the vertices, so three draws at
    // different places share one mesh.
    EXPECT_EQ(recorder.m_meshesMade, 1) << "one mesh for the text in its alignment";
}

// The text built-ins through the hooks: a font the remap does not know, or none, keeps the current one; the
// half-pixel move and the alignments are the manager's.
TEST_F(FontManagerTest, TextBuiltInsReachTheManagerAndKeepTheFontForAnUnknownOne)
{
    // Not Load, which would set a font; the first draw below has to find none.
    fonts.InitializeFonts(false);
    FontManager::InstallHooks(&fonts);
    gml::draw_text(0.0, 0.0, u"AB");
    EXPECT_TRUE(recorder.m_draws.empty()) << "no font set yet";
    gml::GMLResourceRef main(kMain), unknown(40);
    gml::draw_set_font(&main);
    gml::draw_set_font(&unknown);
    gml::draw_set_font(nullptr);
    EXPECT_EQ(fonts.GetCurrentSlot(), 0) << "an unknown or null font keeps the current one";

    // The manager keeps values that name no alignment as they are; they fall back to left and top
    // when the text is laid out.
    gml::draw_set_halign(7);
    gml::draw_set_valign(2);
    EXPECT_EQ(fonts.GetHAlign(), 7);
    EXPECT_EQ(fonts.GetVAlign(), 2);
    gml::draw_text(12.5, 7.5, u"AB");
    fonts.SetHAlign(0);
    fonts.SetVAlign(0);
    gml::draw_text(12.5, 7.5, u"AB");
    gml::draw_text(-12.5, 7.25, u"AB");
    gml::draw_text_transformed(12.5, 7.5, u"AB", -1.0, 1.0, 0.0);
    gml::draw_text_transformed(12.5, 7.5, u"AB", 0.0, 1.0, 0.0);
    // Five draws were asked for since the font was set, and the one with scale -1 is missing, so
    // index 3 is the draw with scale 0.
    ASSERT_EQ(recorder.Kinds(), (std::vector<std::string>{"text", "text", "text", "text"}));
    const TextPlacement& a = recorder.m_draws[0].placement;
    const TextPlacement& c = recorder.m_draws[2].placement;
    const TextPlacement& d = recorder.m_draws[3].placement;
    EXPECT_EQ(std::vector<float>({a.x, a.y}), (std::vector<float>{13, -8})) << "(12.5, 7.5) lands on (13, 8)";
    EXPECT_EQ(std::vector<float>({c.x, c.y}), (std::vector<float>{-12.5f, -7.25f})) << "-12.5 stays";
    EXPECT_EQ(d.xScale, 0.0f) << "scale 0 draws; a negative one does not";
    EXPECT_EQ(MeshOf(0)->vertices, MeshOf(1)->vertices) << "halign 7 and valign 2 lay out as left and top";
}

TEST_F(FontManagerTest, TextMeshesAreCachedPerAlignmentAndFreedAfterAFrameUndrawn)
{
    Load(kMain);
    FontSlot& slot = fonts.GetSlot(0);
    fonts.DrawText(0, 0, u"AB");
    fonts.SetHAlign(1);
    fonts.DrawText(0, 0, u"AB");
    fonts.DrawText(0, 0, u"AB");
    EXPECT_EQ(slot.GetCachedTextCount(), 2u) << "two alignments, two entries";
    EXPECT_EQ(recorder.m_meshesMade, 2);
    // The two literals join into "ABCT". They are written apart to show where the text ends and
    // the alignment begins.
    EXPECT_EQ(slot.GetCache().count(u"AB" u"CT"), 1u) << "the key: the text, 'C' for centre and 'T' for top";
    // The length is given because the string holds a NUL, at which a plain literal would end.
    EXPECT_EQ(FontSlot::CacheKey(u"x", 9, 5), std::u16string(u"x\0B", 3)) << "other values: a NUL character";

    // A draw renews its entry, and the end of a frame ages it. An entry thus survives the end of
    // the frame it was drawn in and goes at the next one unless it was drawn again.
    fonts.EndFrame(); // frame n ends: life 1
    EXPECT_EQ(slot.GetCachedTextCount(), 2u);
    fonts.SetHAlign(0);
    fonts.DrawText(0, 0, u"AB"); // frame n + 1 draws only the left one
    fonts.EndFrame();
    EXPECT_EQ(slot.GetCachedTextCount(), 1u) << "the centred text was not drawn in frame n + 1";
    EXPECT_EQ(recorder.m_meshesDestroyed, 1);
    fonts.SetHAlign(1);
    fonts.DrawText(0, 0, u"AB"); // frame n + 2
    EXPECT_EQ(recorder.m_meshesMade, 3) << "rebuilt";
    // Three made less one destroyed: the left text and the rebuilt centred one.
    EXPECT_EQ(recorder.m_meshesLive, 2);
}

TEST_F(FontManagerTest, AlignmentsPlaceEachLine)
{
    Load(kMain);
    fonts.SetHAlign(2);
    fonts.SetVAlign(5);
    fonts.DrawText(0, 0, u"AB#C");
    // A glyph takes four vertices, so A starts at 0, B at 4 and C at 8. Of the four, the first is
    // bottom left and the last top right.
    const DrawRecorder::RecordedMesh* mesh = MeshOf(0);
    ASSERT_EQ(mesh->quads, 3u);
    // Glyphs are 5 x 7 with a y offset of 1; the first line (width 18) starts at -18, the second (width 10) at
    // -10; with bottom alignment the first line's y is the text height, 18, the second's 9.
    EXPECT_EQ(Vertex(mesh, 0)[0], -18.0f) << "left of A";
    // From the line's y of 18 the offset of 1 gives a top of 17, and the height of 7 a bottom of
    // 10.
    EXPECT_EQ(Vertex(mesh, 1)[1], 17.0f) << "top of A";
    EXPECT_EQ(Vertex(mesh, 0)[1], 10.0f) << "bottom of A";
    // -18 + 10 - 2 = -10.
    EXPECT_EQ(Vertex(mesh, 4)[0], -10.0f) << "left of B: A's advance with the kerning";
    EXPECT_EQ(Vertex(mesh, 8)[0], -10.0f) << "left of C: the second line ends at the anchor too";
    EXPECT_EQ(Vertex(mesh, 9)[1], 8.0f) << "top of C";
    const float pageWidth = 16 * 7, pageHeight = 9;
    // A's glyph covers columns 1 to 6 and rows 1 to 8 of the page. Rows count from the top and v
    // from the bottom, hence the 1 minus.
    EXPECT_EQ(Vertex(mesh, 0), (std::vector<float>{-18, 10, 0, 1 / pageWidth, 1 - 8 / pageHeight}));
    EXPECT_EQ(Vertex(mesh, 3), (std::vector<float>{-13, 17, 0, 6 / pageWidth, 1 - 1 / pageHeight}));
    // Two triangles a glyph, sharing the edge between its second and third vertex; the next
    // glyph's indices are 4 higher.
    EXPECT_EQ(mesh->indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7, 8, 9, 10, 10, 9, 11}));

    fonts.SetHAlign(4);
    fonts.SetVAlign(1);
    fonts.DrawText(0, 0, u"AB#C");
    EXPECT_EQ(Vertex(MeshOf(1), 0)[0], -9.0f) << "centred: minus half the width";
    EXPECT_EQ(Vertex(MeshOf(1), 1)[1], 8.0f) << "middle: half the height, 9, less the offset";
    // Lines are centred by their own width: C's line is 10 wide and starts at -5, not at the -9 of
    // the first line.
    EXPECT_EQ(Vertex(MeshOf(1), 8)[0], -5.0f);
}

TEST_F(FontManagerTest, NothingIsDrawnWithoutAFontAGlyphOrVisibleCharacters)
{
    Load(kMain);
    fonts.DrawText(0, 0, u"");
    // Breaks alone give the text a height but no quad, so no mesh is made and nothing gets cached
    // for the recorder to count.
    fonts.DrawText(0, 0, u"##\n");
    EXPECT_TRUE(recorder.m_draws.empty()) << "texts without visible characters";
    EXPECT_EQ(recorder.m_meshesMade, 0);
    fonts.DrawText(0, 0, u"AZ");
    EXPECT_EQ(MeshOf(0)->quads, 2u) << "Z drawn with the glyph of '%'";

    fonts.SetFont(kNoPercent);
    fonts.DrawText(0, 0, u"AZB");
    EXPECT_EQ(MeshOf(1)->quads, 2u) << "no glyph and no '%': nothing for that character";
    // Both characters drop out, which leaves a text without quads; the count stays at the two
    // draws made above.
    fonts.DrawText(0, 0, u"ZZ");
    EXPECT_EQ(recorder.m_draws.size(), 2u);

    fonts.SetFont(kLost);
    fonts.DrawText(0, 0, u"AB");
    fonts.SetFont(-1);
    fonts.DrawText(0, 0, u"AB");
    fonts.DrawTextTransformed(0, 0, u"AB", 1, 1, 0);
    EXPECT_EQ(recorder.m_draws.size(), 2u) << "a font without description or page, and no font";
}

TEST_F(FontManagerTest, ATextBeyondSixteenBitIndicesIsCut)
{
    Load(kMain);
    // 16384 A and one B are 16385 visible characters; the '#' is not counted.
    fonts.DrawText(0, 0, std::u16string(16384, u'A') + u"#B");
    ASSERT_EQ(recorder.m_draws.size(), 1u);
    EXPECT_EQ(MeshOf(0)->quads, uint32_t(FontSlot::kMaxQuads));
    // 16383 quads have 65532 vertices, so the highest index is 65531 and fits sixteen bits.
    EXPECT_EQ(MeshOf(0)->indices.back(), 4 * 16383 - 1);
    EXPECT_NE(messages.All().find("Text of 16385 characters cut to 16383"), std::string::npos) << messages.All();
}

TEST_F(FontManagerTest, TextFlushesTheSpriteBatchFirst)
{
    Load(kMain);
    // Queues one item without flushing, so that the order of the recorded draws depends on what
    // the text draw does with the waiting batch.
    auto sprite = [this] {
        ASSERT_TRUE(sprites.BeginItem(&m_entry));
        sprites.CommitItem();
    };
    sprite();
    fonts.DrawText(0, 0, u"A");
    sprite();
    // No text follows the second sprite, so the test has to flush it itself.
    sprites.Flush();
    EXPECT_EQ(recorder.Kinds(), (std::vector<std::string>{"sprites", "text", "sprites"}));
}

// A description that the parser stops in, that holds no glyph or that is empty is named once, in one line naming the
// font and the entry, however many fonts share it; the glyphs read before the damage are kept.
TEST_F(FontManagerTest, ADamagedDescriptionIsNamedOnceAndKeepsTheGlyphsRead)
{
    // Replaces the table read in SetUp. Slots 0 and 2 share the cut description, which may be
    // reported once only.
    ReadFontTable({"fnt_cut", "fnt_damaged", "fnt_cut", "fnt_empty", "fnt_main"});
    // Drops the messages of the set-up, so that the lines below come from loading alone.
    messages.lines.clear();
    Load(0);

    const std::string in = " in " + Path("test.wad") + ": ";
    std::vector<std::string> named;
    for (const std::string& line : messages.lines)
        if (line.find(" is damaged: ") != std::string::npos)
            named.push_back(line);
    // The count of 2 takes in B, whose element breaks off inside its attributes.
    EXPECT_EQ(named, (std::vector<std::string>{
                         "3 Font fnt_cut is damaged: Fonts/fnt_cut.fnt" + in +
                             "the parser stops (Error reading Attributes. at line 1, column 66) after 2 glyphs\n",
                         "3 Font fnt_damaged is damaged: Fonts/fnt_damaged.fnt" + in + "it holds no glyph\n",
                         "3 Font fnt_empty is damaged: Fonts/fnt_empty.fnt" + in + "it is empty\n"}))
        << messages.All();
    // Both fonts that share the description are measured: reporting it once must not leave the
    // second without its glyphs.
    for (int32_t slot : {0, 2}) {
        fonts.SetFont(slot);
        EXPECT_EQ(fonts.GetTextWidth(u"AA"), 12) << "the glyphs read before the cut";
    }
}

TEST_F(FontManagerTest, ARefusedMaterialDrawsNothing)
{
    // Has to come before Load, since that is when the materials are made.
    recorder.m_materialsSucceed = false;
    Load(kMain);
    EXPECT_FALSE(fonts.GetSlot(0).HasMaterial());
    fonts.DrawText(0, 0, u"AB");
    EXPECT_TRUE(recorder.m_draws.empty());
    EXPECT_EQ(fonts.GetTextWidth(u"AB"), 18) << "measures need no material";
}

} // namespace
