/*
 * Animates a floating text whose whole state sits in the instance's own slots: scale, phase,
 * facing and vspeed. Create seeds them, step only raises visible, and draw paints with the values
 * it finds before it advances them for the next draw. Draw returns early until visible is 1, so
 * the text neither grows nor turns before that. The one facing value drives both the colour cycles
 * and the wobble.
 */
#include "game/objects/effects/ScorePopup.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kPopupStartScale = 0.6;
constexpr double kPopupFullScale = 0.9;
// From 0.6, 49 growing draws reach 0.900125; the next draw finds the limit passed and only
// switches the phase. Ten shrinking draws then end just below 0, and the one after destroys the
// popup.
constexpr double kPopupGrowth = 0.006125;
constexpr double kPopupShrink = 0.1;
constexpr double kPopupFall = 0.2;
constexpr double kPopupPhaseTurn = 4; // degrees of facing per draw
constexpr int32_t kPopupCentred = 1;

const GMLColour& PopupColour(const GMLVarHandle& value) { return *value.ToColour(); }

// The body's base colour: aqua towards fuchsia as the phase turns.
GMLColour PopupBase(double f)
{
    // The cosine term swings between -0.5 and 0.5, which keeps the merge amount within 0 to 1.
    return merge_color(PopupColour(c_aqua), PopupColour(c_fuchsia), 0.5 + lengthdir_x(0.5, f * 2.32));
}

} // namespace

void obj_score_popup_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_prop_position_145) = kPopupStartScale;
    Var(self, kSlot_prop_flag_69) = 0;
    Var(self, kSlot_vspeed) = -0.5;
    // A random start keeps popups created together from cycling in step.
    Var(self, kSlot_facing) = random_real(1000);
    Global(kGlobal_screen_flag_663) = 0;
}

void obj_score_popup_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { Var(self, kSlot_visible) = 1; }

void obj_score_popup_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (!(Var(self, kSlot_visible) == 1))
        return;
    GMLVarHandle& scale = Var(self, kSlot_prop_position_145);
    const double s = scale.ToReal(), f = Var(self, kSlot_facing).ToReal();
    Var(self, kSlot_text_colour) =
        GMLVarHandle(merge_color(PopupBase(f), PopupColour(c_white), 0.5 + lengthdir_x(0.5, f * 3)));
    // The amount runs from 0.5 to 1, so this colour is at most half maroon.
    Var(self, kSlot_back_colour) =
        GMLVarHandle(merge_color(PopupColour(c_maroon), PopupBase(f), 0.75 + lengthdir_x(0.25, f * 3)));

    draw_set_color(c_black.ToColour());
    draw_set_font(fnt_0.ToFont());
    draw_set_halign(kPopupCentred);
    draw_set_valign(kPopupCentred);
    draw_set_color(c_black.ToColour());

    const double a = f * 4;
    // The two offsets are opposite points of a circle of radius 1, turning 16 degrees per draw.
    const double dx = lengthdir_x(1, a), dy = lengthdir_y(1, a);
    const double ex = lengthdir_x(1, a - 180), ey = lengthdir_y(1, a - 180);
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double angle = Var(self, kSlot_image_angle).ToReal();
    const std::u16string text = string(Var(self, kSlot_title_text));
    const auto drawText = [&](double px, double py) { draw_text_transformed(px, py, text, s, s, angle); };
    drawText(x + dx - 1, y + dy);
    drawText(x + dx + 1, y + dy);
    drawText(x + ex + 1, y + ey);
    drawText(x + ex - 1, y + ey);
    drawText(x + dx, y + dy - 1);
    drawText(x + dx, y + dy + 1);
    drawText(x + ex, y + ey + 1);
    drawText(x + ex, y + ey - 1);
    // The body goes on after all black copies, or the outline would cover it.
    draw_set_color(Var(self, kSlot_back_colour).ToColour());
    drawText(x + dx, y + dy);
    draw_set_color(Var(self, kSlot_text_colour).ToColour());
    drawText(x + ex, y + ey);

    GMLVarHandle& phase = Var(self, kSlot_prop_flag_69);
    if (phase == 1) {
        // The draw that finds the scale at 0 or below has drawn it (a negative scale draws nothing) and ends it.
        if (scale > 0)
            scale -= kPopupShrink;
        else
            instance_destroy(self);
        // Starting from -0.5, the third addition gives 0.1 and the popup moves down.
        Var(self, kSlot_vspeed) += kPopupFall;
    }
    // Tested after the shrinking: the draw that switches does not grow.
    if (phase == 0) {
        if (scale < kPopupFullScale)
            scale += kPopupGrowth;
        else
            phase = 1;
    }
    Var(self, kSlot_facing) += kPopupPhaseTurn;
}

} // namespace gml
