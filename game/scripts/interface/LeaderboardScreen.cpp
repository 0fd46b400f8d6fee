/*
 * Draws the leaderboard screen from the variables of one instance. scr_draw_leaderboard measures
 * the columns in font 2, then chooses by the row count and scene_flag_308 between title and
 * headers with rows or a loading sprite, the loading sprite alone, and a message; the control line
 * comes last. The phases of the title glow and of the row colours live in the instance and move on
 * as they are drawn, so an extra call speeds up the animation. Font, alignment and colour are
 * shared drawing state that one helper leaves for the next, so the order of the calls matters.
 */
#include "game/scripts/interface/LeaderboardScreen.h"

#include <algorithm>
#include <string>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// Centre belongs to the horizontal and middle to the vertical setting; they share the value 1 but
// are not interchangeable in meaning.
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignMiddle = 1;

constexpr double kColumnGap = 5;
constexpr double kHeaderY = 50;
constexpr double kRowHeight = 14;
// 50 + 14 + 4 = 68, so row r is drawn at 68 + 14 * r.
constexpr double kFirstRowY = kHeaderY + kRowHeight + 4;
constexpr double kTitleY = 22;
constexpr double kControlLineAbove = 8; // from the bottom of the view
// The hint sits one 14 px line above the control line, 22 px from the bottom.
constexpr double kHintAbove = kControlLineAbove + 14;

constexpr double kGlowPhaseStep = 0.25;
// Both the cap on the layers and the divisor of their blend to white, so the outermost layer, 21,
// is 21/22 white and never fully so.
constexpr double kGlowMaxLayers = 22;
constexpr double kRowWaveStep = 4;

// Headers of columns 0 to 3.
constexpr int32_t kHeaderTexts[] = {1657, 1658, 1659, 1660};
constexpr int32_t kHintPad = 1868, kHintKeyboard = 1887;
constexpr int32_t kModeLabelPad = 1859, kModeLabelKeyboard = 1451;

// The widest rank ("999999.") and value the columns are measured for.
constexpr char16_t kRankSample[] = u"999999.";
constexpr char16_t kValueSample[] = u"9999999999";
constexpr double kDetailSampleWidth = 16;
// A name of more units than this is cut to one unit fewer and "..." outside English.
constexpr int32_t kNameLimit = 24;

// The modes in the order the control line lists them.
constexpr int32_t kModeOrder[] = {2, 0, 1};

const GMLColour& Colour(const GMLVarHandle& value) { return *value.ToColour(); }
double ViewWidth() { return view_wview.ReadIndex(0).ToReal(); }
double ViewHeight() { return view_hview.ReadIndex(0).ToReal(); }
// Element i of an array variable as text, whatever type the element has.
std::u16string Element(GMLObjectInstance* self, int32_t slot, int32_t i) { return string(*Var(self, slot).ReadIndex(i)); }

// The boards whose rows carry no detail picture.
bool HasDetailColumn(GMLObjectInstance* self) { return Var(self, kSlot_board_index) != 16 && Var(self, kSlot_board_index) != 17; }

// Left edges of the four columns, in view coordinates.
struct Columns {
    double x[4];
};

// The name column is measured for a run of the wide letter W. The global flag is tested before the
// language, so with it set the sample is 16 letters in English too.
std::u16string NameSample()
{
    if (Global(kGlobal_game_flag_617).ToReal() != 0)
        return std::u16string(16, u'W');
    if (is_language_not_english())
        return std::u16string(24, u'W');
    return std::u16string(32, u'W');
}

// In the current font (font 2); the detail column counts in the centring on every board.
Columns MeasureColumns()
{
    // Each column is as wide as the larger of its sample and its translated header, so a long
    // translation pushes the later columns right instead of overlapping them.
    const double w0 = std::max(string_width(kRankSample), string_width(GameText(kHeaderTexts[0])));
    const double w1 = std::max(string_width(NameSample()), string_width(GameText(kHeaderTexts[1])));
    const double w2 = std::max(string_width(kValueSample), string_width(GameText(kHeaderTexts[2])));
    const double w3 = std::max(kDetailSampleWidth, string_width(GameText(kHeaderTexts[3])));
    Columns columns;
    // Widths 50, 200, 70 and 30 with three gaps of 5 make 365; in a view 480 wide the columns then
    // start at 57.5, 112.5, 317.5 and 392.5.
    columns.x[0] = (ViewWidth() - (w0 + w1 + w2 + w3 + 3 * kColumnGap)) / 2;
    columns.x[1] = columns.x[0] + kColumnGap + w0;
    columns.x[2] = columns.x[1] + kColumnGap + w1;
    columns.x[3] = columns.x[2] + kColumnGap + w2;
    return columns;
}

void DrawLoading(GMLObjectInstance* self)
{
    // The instance's own sprite and frame serve as the loading picture, so its normal animation
    // turns it.
    draw_sprite(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(), ViewWidth() / 2,
                ViewHeight() / 2);
    draw_set_color(c_white.ToColour());
}

// Layers from the smallest, nearest the base colour, to the largest, nearest white.
void DrawTitle(GMLObjectInstance* self)
{
    draw_set_font(fnt_33.ToFont());
    draw_set_halign(kAlignCentre);
    draw_set_valign(kAlignMiddle);
    GMLVarHandle& phase = Var(self, kSlot_screen_amount_157);
    // The phase is kept in the instance between draws; at 0.25 a draw the layer count below moves
    // 3.75 degrees and repeats after 96 draws.
    phase += kGlowPhaseStep;
    GMLVarHandle& layers = Var(self, kSlot_menu_position_172);
    // 15 * cosine + 7 swings between -8 and 22: at 90 degrees it gives 7 layers, at 180 degrees
    // -8, which is raised to 1 so that the title never vanishes.
    layers = lengthdir_x(15, phase.ToReal() * 15) + 7;
    if (layers < 1)
        layers = 1;
    if (layers > kGlowMaxLayers)
        layers = kGlowMaxLayers;
    const std::u16string title = Element(self, kSlot_item_sprites, Var(self, kSlot_board_index).ToInt());
    // The layer number is kept in loop_index, which DrawRows sets afresh before it uses the same
    // variable for the row colours.
    GMLVarHandle& layer = Var(self, kSlot_loop_index);
    layer = 0;
    // The count may be fractional: 6.3 draws seven layers, k = 0 to 6.
    for (int32_t k = 0; k < layers; ++k) {
        // The base colour depends on the phase alone, so it is the same for all layers of one
        // draw; the factor 3.232 lets it swing between lime and yellow more slowly than the layer
        // count changes.
        const GMLColour base =
            merge_color(Colour(c_lime), Colour(c_yellow), 0.5 + lengthdir_x(0.5, phase.ToReal() * 3.232));
        const GMLColour colour = merge_color(base, Colour(c_white), layer.ToReal() / kGlowMaxLayers);
        draw_set_color(&colour);
        // Layer 0 has the plain size and layer 21 is 1.21 times as large, all centred on the same
        // point.
        const double scale = 1 + layer.ToReal() * 0.01;
        draw_text_transformed(ViewWidth() / 2, kTitleY, title, scale, scale, 0);
        layer += 1;
    }
}

// Puts back font 2 and left alignment after DrawTitle; DrawRows relies on both. The vertical
// alignment stays in the middle, so the y values are the centres of the lines.
void DrawHeaders(GMLObjectInstance* self, const Columns& columns)
{
    draw_set_color(c_white.ToColour());
    draw_set_font(fnt_2.ToFont());
    draw_set_halign(kAlignLeft);
    const int32_t shown = HasDetailColumn(self) ? 4 : 3;
    for (int32_t c = 0; c < shown; ++c)
        draw_text(columns.x[c], kHeaderY, GameText(kHeaderTexts[c]));
}

// Neighbouring rows sit at different points of two colour waves, loop_index falling by one a row.
void SetRowColour(GMLObjectInstance* self, int32_t r)
{
    // The match is by name without regard to case, so two rows with the same name are both orange.
    if (string_lower(string(Var(self, kSlot_scene_text_521))) == string_lower(Element(self, kSlot_leaderboard_names, r))) {
        draw_set_color(c_orange.ToColour());
        return;
    }
    const double wave = Var(self, kSlot_screen_flag_278).ToReal();
    const double n = Var(self, kSlot_loop_index).ToReal();
    // Both blends run from 0 to 1. With wave 0 and n = 3 the angles are 60 and 90 degrees: 0.75 of
    // the way from white to aqua, then half of the way on to teal.
    const GMLColour light = merge_color(Colour(c_white), Colour(c_aqua), 0.5 + lengthdir_x(0.5, wave + n * 20));
    const GMLColour colour = merge_color(light, Colour(c_teal), 0.5 + lengthdir_x(0.5, wave + n * 30));
    draw_set_color(&colour);
}

void DrawRows(GMLObjectInstance* self, const Columns& columns)
{
    Var(self, kSlot_screen_flag_278) += kRowWaveStep;
    // Row r gets n = line_index - 1 - r: with five rows revealed, rows 0 to 4 get 4 down to 0.
    // SetRowColour reads this value, so it must be set before the loop and lowered once for each
    // row.
    Var(self, kSlot_loop_index) = Var(self, kSlot_line_index) - 1;
    GMLVarHandle& drawn = Var(self, kSlot_screen_position_188);
    // As many rows as are revealed, but no more than a page, so the arrays are not read past the
    // page size.
    drawn = Var(self, kSlot_line_index);
    if (drawn > Var(self, kSlot_leaderboard_page_size))
        drawn = Var(self, kSlot_leaderboard_page_size);
    GMLVarHandle& row = Var(self, kSlot_screen_counter_132);
    row = 0;
    GMLVarHandle& cell = Var(self, kSlot_screen_text_198);
    // The picture is centred under the header text, not in the measured width of the column.
    const double detailCentre = columns.x[3] + string_width(GameText(kHeaderTexts[3])) / 2;
    for (int32_t k = 0; k < drawn; ++k) {
        const int32_t r = row.ToInt();
        const double y = kFirstRowY + r * kRowHeight;
        SetRowColour(self, r);
        cell = Element(self, kSlot_leaderboard_ranks, r);
        draw_text(columns.x[0], y, string(cell) + u".");
        cell = Element(self, kSlot_leaderboard_names, r);
        // String positions count from 1. A name of 30 units becomes its first 23 and "...", 26 in
        // all; one of exactly 24 stays whole.
        if (is_language_not_english() && string_length(string(cell)) > kNameLimit)
            cell = string_copy(string(cell), 1, kNameLimit - 1) + u"...";
        draw_text(columns.x[1], y, string(cell));
        cell = Element(self, kSlot_leaderboard_values, r);
        draw_text(columns.x[2], y, string(cell));
        // The element of leaderboard_scores picks the frame of the picture, which is drawn turned
        // by -90 degrees.
        if (HasDetailColumn(self))
            draw_sprite_ext(spr_440.ToSprite(), Var(self, kSlot_leaderboard_scores).ReadIndex(r).ToInt(), detailCentre,
                            y, 1, 1, -90, c_white.ToColour(), 1);
        Var(self, kSlot_loop_index) -= 1;
        row += 1;
    }
    draw_set_color(c_white.ToColour());
}

// Sets its own font, colour and alignment, since neither title nor headers are drawn on this path.
void DrawWaitingMessage(GMLObjectInstance* self)
{
    draw_set_halign(kAlignCentre);
    draw_set_valign(kAlignMiddle);
    draw_set_color(c_white.ToColour());
    draw_set_font(fnt_2.ToFont());
    draw_text(ViewWidth() / 2, ViewHeight() / 2, string(Var(self, kSlot_scene_text_397)));
}

// Kept as the screen has it: the separators are drawn as " / " but the cursor and the centring step by " /  ".
void DrawControlLine(GMLObjectInstance* self)
{
    draw_set_halign(kAlignCentre);
    draw_set_color(c_white.ToColour());
    // Without a positive flag neither the hint nor the list of modes appears.
    if (!(Var(self, kSlot_scene_flag_341) > 0))
        return;
    const bool pad = Global(kGlobal_gamepad_mode) == 1;
    draw_text(ViewWidth() / 2, ViewHeight() - kHintAbove, GameText(pad ? kHintPad : kHintKeyboard));

    const std::u16string label = GameText(pad ? kModeLabelPad : kModeLabelKeyboard);
    // Indexed by mode number, not by place in the line, so that kModeOrder can change without
    // touching the widths.
    double modeWidth[3];
    for (int32_t m = 0; m < 3; ++m)
        modeWidth[m] = string_width(Element(self, kSlot_hud_array_326, m));
    const double space = string_width(u" ");
    const double separator = string_width(u" /  ");
    const double labelWidth = string_width(label);
    // Modes of 40, 50 and 60, separators of 12, a label of 80 and a space of 4 make 258; in a view
    // 480 wide the line starts at 111.
    const double total = modeWidth[0] + modeWidth[1] + modeWidth[2] + 2 * separator + labelWidth + space;

    draw_set_halign(kAlignLeft);
    double x = (ViewWidth() - total) / 2;
    const double y = ViewHeight() - kControlLineAbove;
    draw_text(x, y, label);
    x += labelWidth;
    draw_text(x, y, u" ");
    x += space;
    for (size_t i = 0; i < std::size(kModeOrder); ++i) {
        const int32_t mode = kModeOrder[i];
        if (i > 0) {
            // The mode before may have been drawn in orange, so white is set again for the
            // separator.
            draw_set_color(c_white.ToColour());
            draw_text(x, y, u" / ");
            x += separator;
        }
        draw_set_color(Var(self, kSlot_board_mode) == mode ? c_orange.ToColour() : c_white.ToColour());
        draw_text(x, y, Element(self, kSlot_hud_array_326, mode));
        x += modeWidth[mode];
    }
}

} // namespace

void scr_draw_leaderboard(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_draw_leaderboard")) {
        (*fake)(self, other, {});
        return;
    }
    Var(self, kSlot_loop_index) = 0;
    draw_set_font(fnt_2.ToFont());
    draw_set_halign(kAlignLeft);
    draw_set_valign(kAlignMiddle);
    // Must come before DrawTitle, which switches to font 33, because string_width measures in the
    // current font.
    const Columns columns = MeasureColumns();
    // A count of 0 still shows title and headers; only a negative one leads to the loading sprite
    // alone or the message.
    if (Var(self, kSlot_leaderboard_row_count) >= 0) {
        DrawTitle(self);
        DrawHeaders(self, columns);
        if (Var(self, kSlot_scene_flag_308).ToReal() != 0)
            DrawLoading(self);
        else
            DrawRows(self, columns);
    } else if (Var(self, kSlot_scene_flag_308).ToReal() != 0) {
        DrawLoading(self);
    } else {
        DrawWaitingMessage(self);
    }
    // Runs on each of the paths above; they all leave font 2 and middle vertical alignment set,
    // which it does not set itself.
    DrawControlLine(self);
}

} // namespace gml
