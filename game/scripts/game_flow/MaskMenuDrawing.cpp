/*
 * Draws the mask menu and advances its animation in the same call, so the rate of calls sets its
 * speed. Each obj_menu_controller_137 instance keeps its own state: a clock, the band's progress,
 * the column's position and the height of the black bars. Mode 1 slides the band in and then eases
 * the column to the selection. Mode 0 runs the closing stages in turn and finally destroys the
 * instance. Shading goes over the column and the texts go on top.
 */
#include "game/scripts/game_flow/MaskMenuDrawing.h"

#include <string>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace mask_menu {

constexpr double kBandIn = 32;
constexpr int32_t kBandInStep = 8;
constexpr int32_t kBandOutStep = 2;
constexpr int32_t kBarStep = 2;
constexpr double kColumnEase = 0.1;
constexpr double kFallAcceleration = 0.5;
constexpr double kBelowRoom = 40;
constexpr int32_t kEntryHeight = 80;
constexpr int32_t kHighlightedHeight = 120;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendSubtract = 2;

const GMLColour& Colour(const GMLVarHandle& value) { return *value.ToColour(); }
double Real(GMLObjectInstance* m, int32_t slot) { return Var(m, slot).ToReal(); }
double ViewSize(const GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

// Tests for an exact value, not for truth: callers pass 0 to ask for a locked mask and 1 for an
// unlocked one.
bool Unlocked(int32_t mask, int32_t flag) { return *Global(kGlobal_masks_unlocked).ReadIndex(mask) == flag; }

void DrawMask(GMLObjectInstance* m, int32_t frame, double x, double y, double scale, double angle,
              const GMLVarHandle& colour, double alpha)
{
    draw_sprite_ext(Var(m, kSlot_sprite_index).ToSprite(), frame, x, y, scale, scale, angle, colour.ToColour(), alpha);
}

void DrawBand(GMLObjectInstance* m, double H)
{
    const double f = Real(m, kSlot_facing);
    // lengthdir_x with length 0.5 swings between -0.5 and 0.5, so this blend covers 0 to 1 and the
    // red share 0 to 0.5. The differing clock factors keep the colours from cycling together.
    const GMLColour a = merge_color(merge_color(Colour(c_orange), Colour(c_yellow), 0.5 + lengthdir_x(0.5, f * 1.6436)),
                                    Colour(c_red), 0.25 + lengthdir_y(0.25, f * 2.3234));
    const GMLColour b = merge_color(merge_color(Colour(c_fuchsia), Colour(c_purple), 0.5 + lengthdir_x(0.5, f * 2.55)),
                                    Colour(c_maroon), 0.4 + lengthdir_x(0.4, f * 1.567));
    // At progress 0 the centre is -48 and the 64-wide band lies off the left edge; at 32 it is 80,
    // the x at which the masks are drawn.
    const double p = -48 + Real(m, kSlot_game_value_221) * 4;
    draw_rectangle_color(p - 32, -2, p + 32, H + 2, &a, &b, &b, &a);
    draw_sprite(spr_183.ToSprite(), 0, p - 32, 0);
    draw_sprite(spr_183.ToSprite(), 0, p + 32, 0);
}

void OpenStep(GMLObjectInstance* m, double H)
{
    GMLVarHandle& band = Var(m, kSlot_game_value_221);
    // The column waits until the band is in, which takes four calls from 0.
    if (band < kBandIn) {
        band = band + kBandInStep;
        return;
    }
    // A tenth of the way to where the highlighted entry sits at the middle of the view.
    GMLVarHandle& column = Var(m, kSlot_game_value_321);
    // With H 200 and entry 2 selected the target is 100 - 160 = -60, so a column at 40 moves by
    // -10 to 30. The moves shrink as it gets closer.
    column = column + (H / 2 - Real(m, kSlot_menu_selection) * kEntryHeight - column.ToReal()) * kColumnEase;
}

void DrawColumn(GMLObjectInstance* m)
{
    GMLVarHandle& offset = Var(m, kSlot_copy_y);
    offset = 0;
    const double column = Real(m, kSlot_game_value_321);
    const double f = Real(m, kSlot_facing);
    for (int32_t i = 0; i < Var(m, kSlot_leaderboard_scores); ++i) {
        const bool highlighted = Var(m, kSlot_menu_selection) == i;
        const double y = offset.ToReal();
        if (highlighted)
            DrawMask(m, i, 81, column + y + 22, 1.5, lengthdir_x(5, y * 1.765 + f * 2), c_black, 0.5);
        else
            DrawMask(m, i, 81, column + y + 2, 1, 0, c_black, 0.5);
        Var(m, kSlot_current_colour) = Unlocked(i, 0) ? c_black : c_ltgray;
        // The highlighted mask is only noted here and drawn after the loop, so that its neighbours
        // cannot cover it.
        if (highlighted)
            Var(m, kSlot_menu_selected_offset) = offset;
        else
            DrawMask(m, i, 80, column + y, 1, 0, Var(m, kSlot_current_colour), 1);
        // With entry 1 of four highlighted the offsets are 0, 80, 200 and 280. The taller slot
        // only shifts the entries after it, so the highlighted one stays at selection * 80, as
        // OpenStep assumes.
        offset = offset + (highlighted ? kHighlightedHeight : kEntryHeight);
    }
    // The highlighted entry over the others, swaying with the column's total height.
    const int32_t selected = Var(m, kSlot_menu_selection).ToInt();
    Var(m, kSlot_current_colour) = Unlocked(selected, 0) ? c_black : c_white;
    // The added 20 is half of the 40 by which the highlighted slot is taller. The selection must
    // be one of the entries in the loop, or the stored offset is left from an earlier call.
    DrawMask(m, selected, 80, column + Real(m, kSlot_menu_selected_offset) + 20, 1.5,
             lengthdir_x(5, offset.ToReal() * 1.765 + f * 2), Var(m, kSlot_current_colour), 1);
}

void CloseStep(GMLObjectInstance* m, double W)
{
    GMLVarHandle& column = Var(m, kSlot_game_value_321);
    GMLVarHandle& band = Var(m, kSlot_game_value_221);
    GMLVarHandle& bars = Var(m, kSlot_menu_amount_257);
    // Each call runs one stage, and a stage starts only when the one before has finished: the
    // column falls out of the room, the band withdraws, the bars shrink, the instance goes.
    if (column < room_height.ToReal() + kBelowRoom) {
        GMLVarHandle& fall = Var(m, kSlot_game_value_459);
        column = column + fall;
        fall = fall + kFallAcceleration;
    } else if (band > kBandIn - (W / 400) * kBandIn) {
        // The limit depends on the view width: 16 for a width of 200, 0 for 400, and below 0 for
        // wider views, which lets the band run further out.
        band = band - kBandOutStep;
    } else if (bars > 0) {
        bars = bars - kBarStep;
    } else {
        // DrawShading and DrawTexts still run for this instance in the same call.
        instance_destroy(m);
    }
}

void DrawShading(GMLObjectInstance* m, double W, double H)
{
    const double band = Real(m, kSlot_game_value_221);
    // When subtracting, white removes all colour and black removes none, so the gradients darken
    // the picture towards black.
    draw_set_blend_mode(kBlendSubtract);
    // A fresh random amount of up to 4 in each call makes the shaded edge flicker.
    const double top = band + random_real(4);
    draw_rectangle_color(-1, -1, W + 1, top, c_white.ToColour(), c_white.ToColour(), c_black.ToColour(),
                         c_black.ToColour());
    const double bottom = H - band - random_real(4);
    draw_rectangle_color(-1, H + 1, W + 1, bottom, c_black.ToColour(), c_black.ToColour(), c_white.ToColour(),
                         c_white.ToColour());
    // Darkens towards the right edge, over a width that follows the band: 32 * 7 = 224 when it is
    // fully in.
    draw_rectangle_color(W - band * 7, H + 1, W + 1, -2, c_black.ToColour(), c_white.ToColour(), c_white.ToColour(),
                         c_black.ToColour());
    // Without this reset the texts drawn next would be subtracted as well.
    draw_set_blend_mode(kBlendNormal);
}

void DrawTexts(GMLObjectInstance* m, double H)
{
    // Runs between 0 and 1 and repeats every 90 calls. The two colours use it in opposite
    // directions, so one is aqua when the other is white.
    const double shimmer = 0.5 + lengthdir_x(0.5, Real(m, kSlot_facing) * 4);
    const GMLColour a = merge_color(Colour(c_aqua), Colour(c_white), shimmer);
    const GMLColour b = merge_color(Colour(c_white), Colour(c_aqua), shimmer);
    const int32_t selected = Var(m, kSlot_menu_selection).ToInt();
    draw_set_font(fnt_49.ToFont());
    draw_set_halign(0);
    draw_set_valign(1);
    const std::u16string name = string(*Var(m, kSlot_menu_array_144).ReadIndex(selected));
    // The name slides with the band, from 438 at progress 0 to 150 at 32.
    const double x = 438 - Real(m, kSlot_game_value_221) * 9;
    const double y = H / 2 + 12;
    draw_set_color(c_black.ToColour());
    // Six black copies form the outline, heavier to the right and below. They must come before the
    // two coloured ones, which would otherwise be covered.
    const double outline[][2] = {{-1, 0}, {1, 0}, {2, 0}, {0, -1}, {0, 1}, {0, 2}};
    for (const auto& [dx, dy] : outline)
        draw_text(x + dx, y + dy, name);
    draw_set_color(&a);
    draw_text(x + 1, y + 1, name);
    draw_set_color(&b);
    draw_text(x, y, name);
    if (!Unlocked(selected, 1))
        return;
    draw_set_font(fnt_22.ToFont());
    const std::u16string caption = string_upper(string(*Var(m, kSlot_menu_array_191).ReadIndex(selected)));
    draw_set_color(c_black.ToColour());
    draw_text(x + 2, H / 2 + 29 + 1, caption);
    draw_set_color(c_white.ToColour());
    draw_text(x + 1, H / 2 + 29, caption);
}

void DrawMaskMenu(GMLObjectInstance* m)
{
    const double W = ViewSize(view_wview);
    const double H = ViewSize(view_hview);
    GMLVarHandle& clock = Var(m, kSlot_facing);
    clock = clock + 1;
    // Read before CloseStep runs, so a change in the bars shows in the next call.
    const double bars = Real(m, kSlot_menu_amount_257);
    draw_set_color(c_black.ToColour());
    draw_rectangle(-1, -1, W + 1, bars * 2);
    draw_rectangle(-1, H + 1, W + 1, H - bars * 2);
    DrawBand(m, H);
    if (Var(m, kSlot_mode) == 1)
        OpenStep(m, H);
    DrawColumn(m);
    if (Var(m, kSlot_mode) == 0)
        CloseStep(m, W);
    DrawShading(m, W, H);
    DrawTexts(m, H);
}

} // namespace mask_menu
} // namespace

void scr_draw_mask_menu(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_draw_mask_menu")) {
        (*fake)(self, other, {});
        return;
    }
    // Any other value stops the animation along with the drawing, so a menu that is closing stays
    // as it is until the flag returns to 0.
    if (!(Global(kGlobal_menu_flag_691) == 0))
        return;
    With(obj_menu_controller_137, [](GMLObjectInstance* screen) { mask_menu::DrawMaskMenu(screen); });
}

} // namespace gml
