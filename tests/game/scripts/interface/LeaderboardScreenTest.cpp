/*
 * Checks what the leaderboard's draw script puts on the screen: title, headers, rows, control
 * line, and the message or sprite shown while waiting. Draw calls the script once, runs a frame
 * and sorts the new lines of the draw log into texts and sprite items; the tests then pick texts
 * by their height on the screen. Expected positions are worked out from character counts, and
 * expected colours by repeating the script's blends. Several variables double as animation
 * counters that the script advances at each call, so tests set them to the value before the step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/scripts/interface/LeaderboardScreen.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/scripts/interface/LeaderboardWorld.h"

namespace {

using namespace boardtest;
using gml::Global;

// The widths are character counts times one fixed advance, so every column position can be worked
// out by hand. The sample text beside each one gives the count.
constexpr double kRankWidth = 7 * kSmallAdvance;   // "999999."
constexpr double kValueWidth = 10 * kSmallAdvance; // "9999999999"
constexpr double kDetailWidth = 5 * kSmallAdvance; // "E1660", wider than the 16 of the sample
constexpr double kGap = 5;

// Text is placed on whole pixels, a half moving up.
double Placed(double x) { return std::floor(x + 0.5); }

class BoardDrawing : public LeaderboardWorld {
protected:
    // One call of the script; the texts it drew and its sprite items (after the frame that flushes them).
    void Draw()
    {
        // The draw log keeps growing during a test, so its length is remembered and only lines
        // added after it are read.
        const size_t before = Draws().Lines().size();
        gml::scr_draw_leaderboard(self, self);
        // The script only queues its drawing; without this frame the log would hold nothing new.
        Frame();
        const std::vector<std::string> lines(Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end());
        // Both lists are replaced at each call, so after a second Draw only that one's output is
        // left.
        texts = ShownTexts(lines);
        items = kit::DrawItems(lines);
    }
    // The texts drawn at the row's y, in order.
    std::vector<Shown> Row(int32_t r) const { return At(68 + 14 * r); }
    // The parts of the screen are told apart by an exact y: the headers at 50, then the rows at
    // 68, 82, 96 and so on.
    std::vector<Shown> At(double y) const
    {
        std::vector<Shown> found;
        std::copy_if(texts.begin(), texts.end(), std::back_inserter(found), [y](const Shown& s) { return s.y == y; });
        return found;
    }
    size_t Count(const std::string& text) const
    {
        return size_t(std::count_if(texts.begin(), texts.end(), [&](const Shown& s) { return s.text == text; }));
    }
    // Read from view 0 when asked, so the expected positions follow the view of the world that was
    // built.
    static double ViewWidth() { return gml::view_wview.ReadIndex(0).ToReal(); }
    static double ViewHeight() { return gml::view_hview.ReadIndex(0).ToReal(); }

    std::vector<Shown> texts;
    std::vector<kit::DrawItem> items;
};

// ---- The columns: the name sample by the switches, never narrower than its header; boards 16 and 17 keep the
// four-column positions without the detail column.
struct LayoutRow {
    const char* name;
    int32_t language;
    bool flag617;
    int32_t board;
    // The width expected in the end, that is the larger of the sample's and the header's.
    double nameWidth;
};
std::ostream& operator<<(std::ostream& out, const LayoutRow& row) { return out << row.name; }

class BoardLayout : public BoardDrawing, public testing::WithParamInterface<LayoutRow> {};

TEST_P(BoardLayout, ColumnsAreCentredWithTheDetailColumnAlwaysCounted)
{
    const LayoutRow& row = GetParam();
    BuildBoard(row.language);
    Global(gml::kGlobal_game_flag_617) = row.flag617 ? 1 : 0;
    V(gml::kSlot_board_index) = row.board;
    Draw();

    // All four columns and the three gaps between them are centred as one block. The detail width
    // is part of the sum even on boards 16 and 17, so their other columns do not move.
    const double x0 = (ViewWidth() - (kRankWidth + row.nameWidth + kValueWidth + kDetailWidth + 3 * kGap)) / 2;
    const double x[] = {x0, x0 + kGap + kRankWidth, x0 + 2 * kGap + kRankWidth + row.nameWidth,
                        x0 + 3 * kGap + kRankWidth + row.nameWidth + kValueWidth};
    const bool detail = row.board != 16 && row.board != 17;
    const std::vector<Shown> headers = At(50);
    ASSERT_EQ(headers.size(), detail ? 4u : 3u);
    for (size_t c = 0; c < headers.size(); ++c) {
        // Text positions are rounded to whole pixels, so the exact column start goes through
        // Placed first.
        EXPECT_EQ(headers[c].x, Placed(x[c])) << "header " << c;
        EXPECT_EQ(headers[c].font, 0) << "font 2 is the fonts table's first";
    }
    // Three texts on any board, because the detail column of a row is a sprite and is found in
    // items instead.
    const std::vector<Shown> first = Row(0);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].text, "1.") << "the rank and its dot";
    for (size_t c = 0; c < 3; ++c)
        EXPECT_EQ(first[c].x, Placed(x[c])) << "column " << c;
    // The board built by default has three rows, each with one sprite where the detail column is
    // shown.
    ASSERT_EQ(items.size(), detail ? 3u : 0u);
    // Sprites are not moved to whole pixels as text is, so their x is compared unrounded.
    for (size_t r = 0; r < items.size(); ++r) {
        // Centred under the header text, turned by -90 degrees.
        EXPECT_DOUBLE_EQ(items[r].x, x[3] + kDetailWidth / 2);
        EXPECT_DOUBLE_EQ(items[r].y, 68 + 14 * double(r));
        EXPECT_EQ(items[r].angle, 270);
    }
}

// Outside English the header, 30 characters wide, beats the sample both with and without flag 617,
// so those cases all expect 30.
INSTANTIATE_TEST_SUITE_P(
    Switches, BoardLayout,
    testing::Values(LayoutRow{"EnglishThirtyTwoW", 0, false, 0, 32 * kSmallAdvance},
                    LayoutRow{"Flag617SixteenW", 0, true, 0, 16 * kSmallAdvance},
                    LayoutRow{"OtherLanguageHeaderWiderThan24W", 1, false, 0, 30 * kSmallAdvance},
                    LayoutRow{"OtherLanguageFlag617", 1, true, 5, 30 * kSmallAdvance},
                    LayoutRow{"Board16WithoutDetail", 0, false, 16, 32 * kSmallAdvance},
                    LayoutRow{"Board17WithoutDetail", 1, false, 17, 30 * kSmallAdvance}),
    [](const testing::TestParamInfo<LayoutRow>& info) { return info.param.name; });

// ---- The rows revealed: at most a page, in the row wave's colours.
struct RevealRow {
    const char* name;
    int32_t filled;    // rows of the reply
    // May be larger than the number of rows or than a page; the script has to limit it.
    int32_t lineIndex; // rows revealed by the screen's step
    int32_t drawn;
};
std::ostream& operator<<(std::ostream& out, const RevealRow& row) { return out << row.name; }

class BoardReveal : public BoardDrawing, public testing::WithParamInterface<RevealRow> {};

TEST_P(BoardReveal, DrawsTheRevealedRowsUpToAPage)
{
    const RevealRow& row = GetParam();
    BuildBoard();
    std::vector<std::u16string> names;
    for (int32_t k = 0; k < row.filled; ++k)
        names.push_back(u"p" + gml::string(gml::GMLVarHandle(k)));
    SetRows(names);
    V(gml::kSlot_line_index) = row.lineIndex;
    V(gml::kSlot_screen_flag_278) = 10;
    Draw();

    // The glow starts at phase 0 and steps to 0.25 first: 15 cos(3.75) + 7 is about 21.97, which
    // rounds up to 22 layers, each drawing the title once.
    EXPECT_EQ(Count("BOARD 0"), 22u) << "the title, also over no rows";
    EXPECT_EQ(At(50).size(), 4u) << "the headers, also over no rows";
    // Looks two rows past a full page of ten, so an eleventh row would be caught.
    for (int32_t r = 0; r < 12; ++r)
        EXPECT_EQ(Row(r).size(), r < row.drawn ? 3u : 0u) << "row " << r;
    EXPECT_EQ(items.size(), size_t(row.drawn));
    EXPECT_EQ(Real(gml::kSlot_screen_position_188), row.drawn);
    EXPECT_EQ(Real(gml::kSlot_screen_counter_132), row.drawn);
    // The loop variable starts at the last revealed row and falls by one for each row drawn. With
    // 15 revealed and 10 drawn it ends at 14 - 10 = 4, and with 3 of 3 at -1.
    EXPECT_EQ(Real(gml::kSlot_loop_index), row.lineIndex - 1 - row.drawn);
    // The wave moves even when no row is drawn, as long as the board is not loading.
    EXPECT_EQ(Real(gml::kSlot_screen_flag_278), 14) << "the wave advances by 4 a call";
    if (row.drawn > 0) {
        // The values of the rows go up in hundreds, so after three rows the last text is 300 and
        // after ten it is 1000.
        EXPECT_EQ(gml::string(V(gml::kSlot_screen_text_198)), gml::string(gml::GMLVarHandle(100 * row.drawn)))
            << "the last cell drawn is the last row's value";
    }
}

INSTANTIATE_TEST_SUITE_P(Reveal, BoardReveal,
                         testing::Values(RevealRow{"NoRows", 0, 0, 0}, RevealRow{"NoneRevealedYet", 10, 0, 0},
                                         RevealRow{"ThreeOfTen", 10, 3, 3}, RevealRow{"AtMostAPage", 12, 15, 10}),
                         [](const testing::TestParamInfo<RevealRow>& info) { return info.param.name; });

TEST_F(BoardDrawing, NeighbouringRowsSitAtDifferentPointsOfTheWaves)
{
    BuildBoard();
    V(gml::kSlot_screen_flag_278) = 86; // 90 after the step
    Draw();
    // Row r at loop_index 2 - r: white-aqua at 0.5 + cos(90 + 20 n) / 2, then teal at 0.5 + cos(90 + 30 n) / 2.
    for (int32_t r = 0; r < 3; ++r) {
        // The default board reveals three rows, so row 2 has n = 0 and sits at the middle of both
        // blends, 0.5 each. Row 1 has n = 1: cos 110 gives about 0.33 for aqua and cos 120 gives
        // 0.25 for teal.
        const double n = 2 - r;
        const gml::GMLColour light = gml::merge_color(*gml::c_white.ToColour(), *gml::c_aqua.ToColour(),
                                                      0.5 + gml::lengthdir_x(0.5, 90 + n * 20));
        const gml::GMLColour colour =
            gml::merge_color(light, *gml::c_teal.ToColour(), 0.5 + gml::lengthdir_x(0.5, 90 + n * 30));
        // All the texts of a row share its colour.
        for (const Shown& cell : Row(r))
            EXPECT_EQ(cell.rgba, Rgba(colour)) << "row " << r << " " << cell.text;
    }
    // Comparing the rows with each other makes sure that the waves really differ from row to row.
    EXPECT_NE(Row(0)[0].rgba, Row(1)[0].rgba);
    EXPECT_EQ(texts.back().rgba, "1 1 1 1") << "white again after the rows";
}

// ---- Names: cut to 23 units and "..." past 24 only outside English.
struct NameRow {
    const char* name;
    int32_t language;
    size_t length;
    bool cut;
};
std::ostream& operator<<(std::ostream& out, const NameRow& row) { return out << row.name; }

class BoardNames : public BoardDrawing, public testing::WithParamInterface<NameRow> {};

TEST_P(BoardNames, LongNamesAreCutOnlyOutsideEnglish)
{
    const NameRow& row = GetParam();
    BuildBoard(row.language);
    // The letters run through the alphabet, so a cut at the wrong place shows in the text.
    std::u16string name;
    for (size_t k = 0; k < row.length; ++k)
        name += char16_t(u'a' + k % 26);
    SetRows({name});
    Draw();
    const std::vector<Shown> cells = Row(0);
    ASSERT_EQ(cells.size(), 3u);
    const std::string whole(name.begin(), name.end());
    // With 25 characters outside English, the first 23 stay and the dots make 26; 24 characters
    // are still drawn whole. The copy to plain chars loses nothing, as the name holds only a to z.
    EXPECT_EQ(cells[1].text, row.cut ? whole.substr(0, 23) + "..." : whole);
}

INSTANTIATE_TEST_SUITE_P(Names, BoardNames,
                         testing::Values(NameRow{"English25", 0, 25, false}, NameRow{"English40", 0, 40, false},
                                         NameRow{"Other24Whole", 1, 24, false}, NameRow{"Other25Cut", 1, 25, true}),
                         [](const testing::TestParamInfo<NameRow>& info) { return info.param.name; });

// ---- The highlight: names compared after lower-casing both with the case tables.
struct HighlightRow {
    const char* name;
    std::u16string highlight;
    std::vector<bool> orange; // per row of kHighlightNames
};
std::ostream& operator<<(std::ostream& out, const HighlightRow& row) { return out << row.name; }
// Chosen to separate the rules: a mixed-case name, an empty one, one that merely begins with
// another, and one whose capital lies outside ASCII.
const std::vector<std::u16string> kHighlightNames = {u"ann", u"BoB", u"", u"bob2", u"\u00C4NN"};

class BoardHighlight : public BoardDrawing, public testing::WithParamInterface<HighlightRow> {};

TEST_P(BoardHighlight, TheNameIsComparedInLowerCase)
{
    const HighlightRow& row = GetParam();
    BuildBoard();
    SetRows(kHighlightNames);
    V(gml::kSlot_scene_text_521) = row.highlight;
    Draw();
    for (size_t r = 0; r < kHighlightNames.size(); ++r) {
        const std::vector<Shown> cells = Row(int32_t(r));
        // A row with an empty name still draws its rank and its value, which leaves two texts.
        ASSERT_EQ(cells.size(), kHighlightNames[r].empty() ? 2u : 3u) << "an empty text draws nothing";
        // Comparing the result with a bool checks both sides: the matching row is orange, and no
        // other row is.
        for (const Shown& cell : cells)
            EXPECT_EQ(cell.rgba == Rgba(gml::c_orange), row.orange[r]) << "row " << r << " " << cell.text;
    }
}

// Whole names are compared: "bOb" does not light up "bob2", and "bo" matches nothing. An empty
// highlight is compared like any other text and finds the row with the empty name.
INSTANTIATE_TEST_SUITE_P(
    Highlight, BoardHighlight,
    testing::Values(HighlightRow{"MixedCase", u"bOb", {false, true, false, false, false}},
                    HighlightRow{"EmptyMatchesOnlyTheEmptyName", u"", {false, false, true, false, false}},
                    HighlightRow{"BeyondAscii", u"\u00E4nn", {false, false, false, false, true}},
                    HighlightRow{"NoMatch", u"bo", {false, false, false, false, false}}),
    [](const testing::TestParamInfo<HighlightRow>& info) { return info.param.name; });

// ---- The title's glow: 1 to 22 layers, each 1 % larger and nearer white than the one before.
struct GlowRow {
    const char* name;
    // The script adds 0.25 before it uses the phase, so the cases are given a quarter below the
    // value they aim at.
    double phaseBefore;
    // Phase 0 gives 15 + 7 = 22. Phase 12 is 180 degrees, -15 + 7 = -8, raised to 1. Phase 4 is 60
    // degrees, 7.5 + 7 = 14.5, and the loop runs 15 times.
    int32_t layers;
};
std::ostream& operator<<(std::ostream& out, const GlowRow& row) { return out << row.name; }

class BoardGlow : public BoardDrawing, public testing::WithParamInterface<GlowRow> {};

TEST_P(BoardGlow, TheLayerCountSwingsWithinOneAndTwentyTwo)
{
    const GlowRow& row = GetParam();
    BuildBoard();
    V(gml::kSlot_board_index) = 7;
    V(gml::kSlot_screen_amount_157) = row.phaseBefore;
    Draw();
    const double phase = row.phaseBefore + 0.25;
    EXPECT_EQ(Real(gml::kSlot_screen_amount_157), phase);
    std::vector<Shown> layers;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(layers),
                 [](const Shown& s) { return s.text == "BOARD 7"; });
    ASSERT_EQ(layers.size(), size_t(row.layers));
    // The base colour swings between lime and yellow on a slower wave of the same phase, taken
    // after the step.
    const gml::GMLColour base = gml::merge_color(*gml::c_lime.ToColour(), *gml::c_yellow.ToColour(),
                                                 0.5 + gml::lengthdir_x(0.5, phase * 3.232));
    // The layers come in drawing order: the first has scale 1 and the plain base colour, and each
    // later one moves by 1/22 towards white, so even the 22nd, at 21/22, is not fully white.
    for (size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(layers[i].font, 1) << "font 33";
        EXPECT_EQ(layers[i].hAlign, 1);
        EXPECT_EQ(layers[i].x, ViewWidth() / 2);
        EXPECT_EQ(layers[i].y, 22);
        EXPECT_FLOAT_EQ(float(layers[i].scale), float(1 + double(i) * 0.01));
        EXPECT_EQ(layers[i].rgba, Rgba(gml::merge_color(base, *gml::c_white.ToColour(), double(i) / 22))) << "layer " << i;
    }
}

// The count is 15 cos(15 phase) + 7, limited to 1..22; 14.5 gives 15 layers.
INSTANTIATE_TEST_SUITE_P(Glow, BoardGlow,
                         testing::Values(GlowRow{"AtTheTopTwentyTwo", -0.25, 22}, GlowRow{"AtTheBottomOne", 11.75, 1},
                                         GlowRow{"FractionalCountRoundsUp", 3.75, 15}),
                         [](const testing::TestParamInfo<GlowRow>& info) { return info.param.name; });

// ---- Waiting and loading.
TEST_F(BoardDrawing, WithoutAReplyTheMessageOrTheLoadingSpriteShows)
{
    BuildBoard();
    // A row count of -1 means that no reply has come yet, which differs from a reply with 0 rows,
    // where the title and headers do show.
    V(gml::kSlot_leaderboard_row_count) = -1;
    Draw();
    ASSERT_EQ(At(ViewHeight() / 2).size(), 1u);
    const Shown message = At(ViewHeight() / 2)[0];
    EXPECT_EQ(message.text, "No reply yet");
    EXPECT_EQ(message.x, ViewWidth() / 2);
    EXPECT_EQ(message.hAlign, 1);
    EXPECT_EQ(message.rgba, "1 1 1 1");
    // The counts are added up so that one check covers title, headers and rows.
    EXPECT_EQ(Count("BOARD 0") + At(50).size() + Row(0).size(), 0u) << "no title, headers or rows";
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(Real(gml::kSlot_screen_amount_157), 0) << "the glow does not advance";

    // The row count is still -1; with the loading flag set the sprite takes the place of the
    // message.
    V(gml::kSlot_scene_flag_308) = 1;
    Draw();
    EXPECT_EQ(Count("No reply yet"), 0u);
    ASSERT_EQ(items.size(), 1u) << "the loading sprite";
    EXPECT_EQ(items[0].x, ViewWidth() / 2);
    EXPECT_EQ(items[0].y, ViewHeight() / 2);
    EXPECT_EQ(Count("BOARD 0"), 0u);
}

TEST_F(BoardDrawing, WhileLoadingABoardTheTitleAndHeadersStayOverTheLoadingSprite)
{
    BuildBoard();
    // The board keeps the rows it was built with, and that is what separates this case from
    // waiting for a first reply, where the title and headers are missing too.
    V(gml::kSlot_scene_flag_308) = 1;
    // An update would take this to 9, so the unchanged 5 shows that the rows' part of the script
    // was not run.
    V(gml::kSlot_screen_flag_278) = 5;
    Draw();
    EXPECT_EQ(Count("BOARD 0"), 22u);
    EXPECT_EQ(At(50).size(), 4u);
    EXPECT_TRUE(Row(0).empty());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].x, ViewWidth() / 2);
    EXPECT_EQ(Real(gml::kSlot_screen_flag_278), 5) << "no rows, no wave";
}

// ---- The control line: the hint, then the label and the modes 2, 0, 1, the selected one orange; the cursor
// steps by " /  " though " / " is drawn.
struct ControlRow {
    const char* name;
    int32_t mode;
    int32_t padMode;
    // Switches off the hint and the mode line together.
    bool enabled;
};
std::ostream& operator<<(std::ostream& out, const ControlRow& row) { return out << row.name; }

class BoardControls : public BoardDrawing, public testing::WithParamInterface<ControlRow> {};

TEST_P(BoardControls, TheModeLineListsTheModesWithTheSelectedOneOrange)
{
    const ControlRow& row = GetParam();
    BuildBoard();
    V(gml::kSlot_board_mode) = row.mode;
    Global(gml::kGlobal_gamepad_mode) = row.padMode;
    V(gml::kSlot_scene_flag_341) = row.enabled ? 1 : 0;
    Draw();
    // Both lines are placed from the bottom of the view, the hint 22 above it and the modes 8
    // above it.
    const std::vector<Shown> hint = At(ViewHeight() - 22);
    const std::vector<Shown> line = At(ViewHeight() - 8);
    if (!row.enabled) {
        EXPECT_TRUE(hint.empty());
        EXPECT_TRUE(line.empty());
        return;
    }
    // Only mode 1 selects the pad's texts; 0 and 2 both get the keyboard's.
    const bool pad = row.padMode == 1;
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(hint[0].text, pad ? "E1868" : "E1887");
    EXPECT_EQ(hint[0].x, ViewWidth() / 2);
    EXPECT_EQ(hint[0].hAlign, 1);

    // Label 5, " " 1, FRIENDS 7, AROUND 6, TOP 3 characters and two steps of 4.
    const double total = (5 + 1 + 7 + 6 + 3 + 2 * 4) * kSmallAdvance;
    // The whole line is centred as one block of 5 + 1 + 7 + 6 + 3 + 8 = 30 characters, then drawn
    // piece by piece with left alignment from here.
    const double x = (ViewWidth() - total) / 2;
    struct Item {
        std::string text;
        double x;
        int32_t mode; // -1 for the white parts
    };
    // Each start is the sum of the widths before it. The first separator begins at 13 and takes up
    // 4 although it draws 3 characters, so AROUND starts at 17; its 6 letters lead to 23, and
    // another step of 4 puts TOP at 27.
    const std::vector<Item> expected = {
        {pad ? "E1859" : "E1451", x, -1},
        {" ", x + 5 * kSmallAdvance, -1},
        {"FRIENDS", x + 6 * kSmallAdvance, 2},
        {" / ", x + 13 * kSmallAdvance, -1},
        {"AROUND", x + 17 * kSmallAdvance, 0},
        {" / ", x + 23 * kSmallAdvance, -1},
        {"TOP", x + 27 * kSmallAdvance, 1},
    };
    ASSERT_EQ(line.size(), expected.size());
    for (size_t i = 0; i < line.size(); ++i) {
        EXPECT_EQ(line[i].text, expected[i].text);
        EXPECT_EQ(line[i].x, Placed(expected[i].x)) << line[i].text;
        EXPECT_EQ(line[i].hAlign, 0);
        // The white parts carry -1, which no selected mode equals, so they can never be expected
        // in orange.
        EXPECT_EQ(line[i].rgba, expected[i].mode == row.mode ? Rgba(gml::c_orange) : "1 1 1 1") << line[i].text;
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, BoardControls,
                         testing::Values(ControlRow{"Mode0Keyboard", 0, 0, true}, ControlRow{"Mode1Pad", 1, 1, true},
                                         ControlRow{"Mode2PadMode2IsTheKeyboardText", 2, 2, true},
                                         ControlRow{"ControlsOff", 0, 1, false}),
                         [](const testing::TestParamInfo<ControlRow>& info) { return info.param.name; });

} // namespace
