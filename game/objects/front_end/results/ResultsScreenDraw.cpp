/*
 * Composes each frame of the results screen from back to front: the gradient band, the scenery
 * instances, the passing silhouettes, the closing stripes with their notice, the table surface
 * painted by the step event, and last the fade and finish. Its motion comes mostly from facing,
 * which is advanced here once a frame and also read by the step event. Blend mode and projection
 * are shared drawing state, so code that changes them sets them back before the next layer. The
 * same goes for loop_index and back_colour, slots reused as scratch by several routines, which
 * write them before reading.
 */
#include <string>

#include "game/objects/front_end/results/ResultsScreen.h"
#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace results_draw {

constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendSubtractive = 2;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignTextDefault = 3;
constexpr double kBandMargin = 40;
constexpr int32_t kTickers = 5;
constexpr double kTickerStep = 8;
constexpr double kTickerMargin = 60;
constexpr double kTickerLift = 65;
constexpr double kTickerFrames = 6;
constexpr int32_t kStripes = 9;
constexpr double kStripesTop = 79;
constexpr double kStripeSpacing = 5;
constexpr double kStripeHeight = 3;
constexpr double kStripeLeft = 100;
constexpr double kNoticeLift = 24;
constexpr int32_t kMissingPointsText = 1612;
constexpr int32_t kUnlockEarnedText = 1613;
constexpr int32_t kFadeInStep = 10;
constexpr int32_t kFadeOutStep = 5;
constexpr double kFadeDone = 180;

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}

void DrawBand(GMLObjectInstance *self) {
  const double facing = Real(self, kSlot_facing);
  GMLVarHandle &top = Var(self, kSlot_text_colour);
  GMLVarHandle &bottom = Var(self, kSlot_back_colour);
  top.SetColour(make_color_hsv(0, 255, 15));
  // Maroon is mixed in by at most a quarter, since its weight runs from 0 to 0.25; the other two
  // weights cover the whole range from 0 to 1. The multipliers 3.12 and 1.73 differ, so the colour
  // mix doesn't repeat on every turn.
  const GMLColour cycle = merge_color(
      merge_color(Colour(c_fuchsia), Colour(c_red),
                  lengthdir_x(0.5, facing * 3.12) + 0.5),
      Colour(c_maroon), lengthdir_y(0.125, facing * 1.73) + 0.125);
  bottom.SetColour(merge_color(Colour(c_yellow), cycle,
                               lengthdir_y(0.5, facing * 1.73) + 0.5));
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double vx = View(view_xview);
  const double vy = View(view_yview);
  // An unrotated projection of the view's size, so the band isn't tilted by the view angle.
  d3d_set_projection_ortho(0, 0, w, h, 0);
  draw_rectangle_color(vx, vy + kBandMargin, vx + w, vy + h - kBandMargin,
                       top.ToColour(), top.ToColour(), bottom.ToColour(),
                       bottom.ToColour());
  draw_set_blend_mode(kBlendSubtractive);
  // Kept as the game has it: the shade's top edge is h - 39, not vy + h - 39.
  draw_rectangle_color(vx, h - 39, vx + w, vy + h - 50, c_black.ToColour(),
                       c_black.ToColour(), c_white.ToColour(),
                       c_white.ToColour());
  // Without this reset the scenery and the silhouettes would be drawn in the shade's blend mode.
  draw_set_blend_mode(kBlendNormal);
}

// Reads every value from the part instance and not from the results screen, so each part keeps its
// own position, scale and tint.
void DrawScenery() {
  With(obj_screen_part_139, [](GMLObjectInstance *part) {
    draw_sprite_ext(Var(part, kSlot_sprite_index).ToSprite(),
                    Var(part, kSlot_image_index).ToInt(),
                    Var(part, kSlot_x).ToReal(), Var(part, kSlot_y).ToReal(),
                    Var(part, kSlot_image_xscale).ToReal(),
                    Var(part, kSlot_image_yscale).ToReal(),
                    Var(part, kSlot_image_angle).ToReal(),
                    Var(part, kSlot_image_blend).ToColour(),
                    Var(part, kSlot_image_alpha).ToReal());
  });
}

// Five silhouettes passing along the bottom edge, 8 px a frame to the right,
// re-entering at the left with a new random frame.
void DrawTickers(GMLObjectInstance *self) {
  const double w = View(view_wview);
  const double h = View(view_hview);
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  for (i = 0; i < kTickers; i += 1) {
    const int32_t k = i.ToInt();
    GMLVarHandle x = Var(self, kSlot_ticker_x).Index(k);
    GMLVarHandle frame = Var(self, kSlot_ticker_frame).Index(k);
    draw_sprite_ext(spr_161.ToSprite(), frame.ToInt(), x.ToReal(),
                    h + kTickerLift, 1, 1, 0, c_black.ToColour(), 1);
    x += kTickerStep;
    // A crossing runs from -60 to the width plus 60: at a width of 400 that is 520 pixels, or 65
    // frames. The frame is changed only on re-entry, so a silhouette keeps its shape while it
    // crosses.
    if (x >= w + kTickerMargin) {
      x = -kTickerMargin;
      frame = floor(random_real(kTickerFrames));
    }
  }
}

void DrawClosing(GMLObjectInstance *self) {
  const double closing = Real(self, kSlot_speed_factor);
  if (!(closing > 0))
    return;
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double facing = Real(self, kSlot_facing);
  draw_set_blend_mode(kBlendSubtractive);
  // Rises along a cosine from 0.1 at closing 0 to 0.9 at closing 1. The wave of 0.1 either way
  // added in the loop then keeps the merge weight between 0 and 1.
  const double strength = lengthdir_x(0.4, 180 - closing * 180) + 0.5;
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  GMLVarHandle &shade = Var(self, kSlot_back_colour);
  for (i = 0; i < kStripes; i += 1) {
    const double n = i.ToReal();
    // A quarter turn between neighbours makes the left edges sway as a travelling wave; stripes
    // four apart move together.
    const double d = facing * 16 + n * 90;
    shade.SetColour(merge_color(Colour(c_black), Colour(c_white),
                                lengthdir_x(0.1, d) + strength));
    // Bars 3 high at a spacing of 5 leave gaps of 2 between them; the last of the nine has its
    // lower edge at h - 39.
    const double y = h - kStripesTop + kStripeSpacing * n;
    draw_rectangle_color(kStripeLeft + lengthdir_x(32, d) * closing, y, w,
                         y - kStripeHeight, c_black.ToColour(),
                         shade.ToColour(), shade.ToColour(),
                         c_black.ToColour());
  }
  draw_set_blend_mode(kBlendNormal);
  draw_set_halign(kAlignCentre);
  draw_set_valign(kAlignTextDefault);
  draw_set_font(fnt_2.ToFont());

  GMLVarHandle &notice = Var(self, kSlot_title_text);
  // With a threshold of 100000 and a cumulative score of 85000 the notice opens with 15000. A
  // newly earned unlock replaces this text, and the test for all unlocks earned comes last because
  // it overrides both.
  notice = string(Var(self, kSlot_unlock_threshold) -
                  Var(self, kSlot_cumulative_score)) +
           u" " + GameText(kMissingPointsText);
  if (Global(kGlobal_screen_timer_227) > 0)
    notice = GameText(kUnlockEarnedText);
  if (Var(self, kSlot_unlocks_complete) == 1) {
    notice = u"";
    return;
  }
  const std::u16string text = string(notice);
  const double c = lengthdir_x(0.5, facing * 5) + 0.5;
  const GMLColour front = merge_color(Colour(c_yellow), Colour(c_orange), c);
  draw_set_color(&front);
  draw_text(w / 2, h - kNoticeLift, text);
  // The same weight with the colours swapped, so one copy turns orange as the other turns yellow.
  // This copy is drawn second and so lies over the first, one pixel right and down.
  const GMLColour back = merge_color(Colour(c_orange), Colour(c_yellow), c);
  draw_set_color(&back);
  draw_text(w / 2 + 1, h - kNoticeLift + 1, text);
}

// The fade-in over the first 18 frames; after the confirm the fade-out over
// 36, then room 126 is requested every frame until the room changes.
void Fade(GMLObjectInstance *self, const ScreenDressingRow &dressing) {
  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  // Once pulse has reached 180 neither branch runs and no wash is drawn until menu_locked becomes
  // 1. The fade-out then starts from whatever pulse has reached: from 60 it would take 12 frames.
  if (Var(self, kSlot_menu_locked) == 0 && pulse < kFadeDone) {
    pulse += kFadeInStep;
    FadeWashColours(self);
    DrawFadeWash(self, dressing.wash, false);
  }
  if (Var(self, kSlot_menu_locked) == 1) {
    if (pulse > 0) {
      pulse -= kFadeOutStep;
      FadeWashColours(self);
      DrawFadeWash(self, dressing.wash, true);
    } else {
      GMLVarHandle &next = Var(self, kSlot_menu_room_151);
      next = rm_126;
      room_goto(next.ToRoom());
    }
  }
}

} // namespace results_draw

void obj_screen_138_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  const ScreenDressingRow &dressing = ScreenDressingOf(DressedScreen::Results);
  // Not wrapped at 360, because the fractional multipliers would make the waves jump there: 360 *
  // 1.73 is 622.8, not a whole number of turns.
  Var(self, kSlot_facing) += 0.25;
  results_draw::DrawBand(self);
  results_draw::DrawScenery();
  results_draw::DrawTickers(self);
  results_draw::DrawClosing(self);
  const double w = results_draw::View(view_wview);
  const double h = results_draw::View(view_hview);
  // The table sways with the view's angle of the frame before.
  d3d_set_projection_ortho(0, 0, w, h, results_draw::View(view_angle));
  DrawOutlinedSurface(Global(kGlobal_view_surface), dressing.surface,
                      results_draw::Colour(c_white));
  // Takes the tilt off again, so that the fade and the finish cover the view squarely.
  d3d_set_projection_ortho(0, 0, w, h, 0);
  // Sways by at most 2 degrees either way.
  view_angle.Index(0) = lengthdir_y(2, results_draw::Real(self, kSlot_facing) * 2.33);
  results_draw::Fade(self, dressing);
  DrawScreenFinish(self, dressing);
}

} // namespace gml
