/*
 * Paints the title in two stages. In the step, StartupMenuPaint puts the rows and the logo into
 * global.view_surface; in the draw, the background, the rays, that surface and a fade wash are
 * laid over each other. A growing phase, facing, moves on once per draw and drives the colours,
 * the row waves, the logo's tilt and the sway, so the paint uses the phase the last draw left.
 * menu_locked chooses between fade-in and fade-out, which both move pulse_angle.
 */
#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/objects/front_end/title/StartupController.h"
#include "game/scripts/interface/TitleMenuPages.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignMiddle = 1;
constexpr int32_t kAlignFallbackBottom =
    3; // the fallback caption's vertical alignment, as the screen sets it
constexpr double kRowsTop = 56;
constexpr double kRowHeight = 20;
constexpr double kTrailStep = 0.085;
constexpr double kIntroFast = 90;
constexpr double kIntroEnd = 180;
constexpr double kLogoTrailShare = 0.4;
constexpr double kLogoTrailBlend = 0.025;
constexpr int32_t kTitleFadeInStep = 10;
constexpr int32_t kTitleFadeOutStep = 5;
constexpr int32_t kFallbackCaption = 1611;

const GMLColour &TitleColour(const GMLVarHandle &value) { return *value.ToColour(); }
double TitleView(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double TitleReal(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}

// The row of item k, or -1 when the page hides it.
int32_t ItemRow(GMLObjectInstance *self, int32_t k) {
  return Var(self, kSlot_hud_array_140).Index(k).ToInt();
}

// The copy counter must be 0 on entry, which StartupMenuPaint sees to: the trail starts from it
// and nothing here resets it. As facing grows 0.25 per draw, the wave turns 2.5 degrees per draw
// and a full cycle takes 144 draws.
void PaintRows(GMLObjectInstance *self) {
  const double x = TitleReal(self, kSlot_x);
  const double y = TitleReal(self, kSlot_y);
  const double wave = TitleReal(self, kSlot_facing) * 10;
  GMLVarHandle &k = Var(self, kSlot_loop_index);
  GMLVarHandle &copy = Var(self, kSlot_screen_counter_132);
  for (k = 0; k < Var(self, kSlot_menu_item_count); k += 1) {
    const int32_t row = ItemRow(self, k.ToInt());
    if (row < 0)
      continue;
    const std::u16string label =
        string(Var(self, kSlot_item_labels).Index(row));
    const double rowY = y + kRowsTop + kRowHeight * row;
    if (Var(self, kSlot_menu_selection) == row) {
      GMLVarHandle &trail = Var(self, kSlot_menu_item_offset);
      // The trail swings between 1 and 11. At 11 there are copies 0 to 10, each one pixel further
      // right and drawn over the one before, the last blended 10 * 0.085 = 0.85 of the way to
      // white.
      trail = lengthdir_x(5, wave) + 6;
      while (copy < trail) {
        const GMLColour colour = merge_color(TitleColour(c_fuchsia), TitleColour(c_white),
                                             copy.ToReal() * kTrailStep);
        draw_set_color(&colour);
        draw_text(x + copy.ToReal(), rowY, label);
        copy += 1;
      }
      continue;
    }
    GMLVarHandle &blend = Var(self, kSlot_slide_progress);
    // Shadow and text use opposite waves whose blends add up to 1: when the shadow is fully aqua,
    // the text over it is white.
    blend = lengthdir_x(0.5, wave) + 0.5;
    const GMLColour under =
        merge_color(TitleColour(c_white), TitleColour(c_aqua), blend.ToReal());
    draw_set_color(&under);
    draw_text(x + 1, rowY + 1, label);
    blend = 0.5 - lengthdir_x(0.5, wave);
    const GMLColour over =
        merge_color(TitleColour(c_white), TitleColour(c_aqua), blend.ToReal());
    draw_set_color(&over);
    draw_text(x, rowY, label);
  }
}

void PaintLogo(GMLObjectInstance *self) {
  const double x = TitleReal(self, kSlot_x);
  const double y = TitleReal(self, kSlot_y);
  const double phase = TitleReal(self, kSlot_facing) * 4;
  const double angle = lengthdir_y(5, phase);
  const double counter = TitleReal(self, kSlot_screen_counter_187);
  if (counter <= kIntroFast) {
    draw_sprite_ext(spr_99.ToSprite(), 0, x, y, 1, 1, angle,
                    Var(self, kSlot_current_colour).ToColour(), 1);
    return;
  }
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  i = 0;
  GMLVarHandle &doubled = Var(self, kSlot_screen_position_188);
  // The number of copies that also get subimage 1 on top. The wave goes down to -40, and the lower
  // limit of 1 makes sure copy 0 has it.
  doubled = lengthdir_x(40, TitleReal(self, kSlot_facing) * 12);
  if (doubled < 1)
    doubled = 1;
  const GMLColour &intro = TitleColour(Var(self, kSlot_current_colour));
  // At counter 180 the limit is 1 + 90 * 0.4 = 37, so copies 0 to 36 are drawn.
  while (i.ToReal() < 1 + (counter - kIntroFast) * kLogoTrailShare) {
    const double n = i.ToReal();
    // The two opposed offsets leave 0.25 * n along the phase, so copy 36 lies 9 pixels from the
    // logo's position.
    const double copyX =
        x + lengthdir_x(0.25 * n, phase + 180) + lengthdir_x(0.5 * n, phase);
    const double copyY =
        y + lengthdir_y(0.25 * n, phase + 180) + lengthdir_y(0.5 * n, phase);
    // text_colour is only borrowed for the trail: TitleColourCycle sets it back to black before
    // the draw uses it for the background.
    GMLVarHandle &front = Var(self, kSlot_text_colour);
    front.SetColour(merge_color(TitleColour(c_fuchsia), intro, kLogoTrailBlend * n));
    GMLVarHandle &back = Var(self, kSlot_logo_back_colour);
    back.SetColour(
        merge_color(TitleColour(c_red), TitleColour(c_white), kLogoTrailBlend * n));
    draw_sprite_ext(spr_99.ToSprite(), 0, copyX, copyY, 1, 1, angle,
                    front.ToColour(), 1);
    if (i < doubled)
      draw_sprite_ext(spr_99.ToSprite(), 1, copyX, copyY, 1, 1, angle,
                      back.ToColour(), 1);
    i += 1;
  }
}

// Below 90 both additions apply, 5 per draw, so a counter starting at 0 reaches 90 after 18 draws;
// 45 more at 2 per draw take it to 180. The first branch ends on pure fuchsia, where s is 1, and
// the second starts close to it, so the colour does not jump.
void IntroColours(GMLObjectInstance *self) {
  GMLVarHandle &counter = Var(self, kSlot_screen_counter_187);
  if (counter < kIntroEnd)
    counter += 2;
  if (counter < kIntroFast)
    counter += 3;
  const double c = counter.ToReal();
  if (c <= kIntroFast) {
    const double s = abs(lengthdir_y(1, c));
    Var(self, kSlot_current_colour)
        .SetColour(
            merge_color(TitleColour(c_black),
                        merge_color(TitleColour(c_white), TitleColour(c_fuchsia), s), s));
  } else {
    Var(self, kSlot_current_colour)
        .SetColour(merge_color(TitleColour(c_fuchsia), TitleColour(c_aqua),
                               abs(lengthdir_x(1, c))));
  }
  TitleColourCycle(self);
}

} // namespace

void TitleColourCycle(GMLObjectInstance *self) {
  GMLVarHandle &facing = Var(self, kSlot_facing);
  facing += 0.25;
  const double f = facing.ToReal();
  Var(self, kSlot_text_colour).SetColour(TitleColour(c_black));
  // The fuchsia to aqua wave covers 0 to 1, but the red share only 0 to 0.25. The factors 3.12,
  // 1.73 and 2.33 differ, so the waves drift apart and the mix is slow to repeat.
  const GMLColour hue =
      merge_color(merge_color(TitleColour(c_fuchsia), TitleColour(c_aqua),
                              lengthdir_x(0.5, f * 3.12) + 0.5),
                  TitleColour(c_red), lengthdir_y(0.125, f * 1.73) + 0.125);
  // This blend stays within 0.5 to 1, so the background never falls below half the hue.
  Var(self, kSlot_back_colour)
      .SetColour(merge_color(TitleColour(c_black), hue,
                             lengthdir_y(0.25, f * 1.73) + 0.75));
  const GMLColour rays =
      merge_color(merge_color(TitleColour(c_blue), TitleColour(c_red),
                              lengthdir_x(0.5, f * 3.12) + 0.5),
                  TitleColour(c_yellow), lengthdir_y(0.125, f * 1.73) + 0.125);
  const GMLColour flash = merge_color(TitleColour(c_white), TitleColour(c_fuchsia),
                                      lengthdir_x(0.3, f) + 0.5);
  Global(kGlobal_menu_colour_200)
      .SetColour(merge_color(rays, flash, lengthdir_x(0.5, f * 2.33) + 0.5));
}

namespace {

void DrawFallbackCaption(GMLObjectInstance *self) {
  const double x = TitleReal(self, kSlot_x);
  const double y = TitleReal(self, kSlot_y);
  const std::u16string caption = GameText(kFallbackCaption);
  draw_set_font(fnt_4.ToFont());
  draw_set_valign(kAlignFallbackBottom);
  draw_set_halign(kAlignCentre);
  // The four black copies, one pixel out on each side, form an outline, so the white one must come
  // last.
  draw_set_color(c_black.ToColour());
  draw_text(x - 1, y, caption);
  draw_text(x + 1, y, caption);
  draw_text(x, y + 1, caption);
  draw_text(x, y - 1, caption);
  draw_set_color(c_white.ToColour());
  draw_text(x, y, caption);
}

// Item 0 of the main page is highlighted: the choice that starts a new game.
bool NewGameChosen(GMLObjectInstance *self) {
  return Var(self, kSlot_menu_selection) == ItemRow(self, 0) &&
         Var(self, kSlot_item_sprites) == 0;
}

// The fade-out; at its end the new game's music and room, then the page
// script's room for the other items.
void FadeOut(GMLObjectInstance *self, GMLObjectInstance *other,
             const ScreenDressingRow &dressing) {
  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  // From the full 180 the fade takes 36 draws, and the draw after that changes the room. For a new
  // game the music sinks with it: at 90 the volume is 90 / 180 = 0.5.
  if (pulse > 0) {
    pulse -= kTitleFadeOutStep;
    if (NewGameChosen(self))
      music_set_volume(pulse.ToReal() * (1.0 / 180));
    FadeWashColours(self);
    DrawFadeWash(self, dressing.wash, true);
    return;
  }
  if (NewGameChosen(self)) {
    music_stop();
    music_set_volume(0);
    music_play_file(GMLVarHandle(string(working_directory) + u"\\Crevane.mp3"));
    room = Var(self, kSlot_start_room);
  }
  scr_title_menu_goto_room(self, other);
}

} // namespace

void StartupMenuPaint(GMLObjectInstance *self) {
  const GMLVarHandle &surface = Global(kGlobal_view_surface);
  surface_set_target(surface.ToSurface());
  // Cleared to transparent, so the background and the rays show around the letters when the draw
  // lays the surface over them.
  draw_clear_alpha(c_black.ToColour(), 0);
  draw_set_halign(kAlignCentre);
  draw_set_valign(kAlignMiddle);
  draw_set_font(fnt_3.ToFont());
  Var(self, kSlot_loop_index) = 0;
  Var(self, kSlot_screen_counter_132) = 0;
  PaintRows(self);
  draw_set_blend_mode(0);
  PaintLogo(self);
  surface_reset_target();
}

void obj_startup_controller_draw(GMLObjectInstance *self,
                                 GMLObjectInstance *other) {
  const ScreenDressingRow &dressing = ScreenDressingOf(DressedScreen::Title);
  // Must come first, because the background below uses the colours it sets.
  IntroColours(self);
  const double w = TitleView(view_wview);
  const double h = TitleView(view_hview);
  // Runs 20 pixels past the view on each side, as a margin for the sway. The first two colours are
  // the top corners, so back_colour runs down into black.
  draw_rectangle_color(-20, -20, w + 20, h + 20,
                       Var(self, kSlot_back_colour).ToColour(),
                       Var(self, kSlot_back_colour).ToColour(),
                       Var(self, kSlot_text_colour).ToColour(),
                       Var(self, kSlot_text_colour).ToColour());
  DrawMenuRays(dressing.rays);
  if (!DrawOutlinedSurface(Global(kGlobal_view_surface), dressing.surface,
                           TitleColour(c_white)))
    DrawFallbackCaption(self);
  SwayView(TitleReal(self, kSlot_facing));

  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  // From 0 this takes 18 draws; once pulse_angle has reached 180, no wash is drawn.
  if (Var(self, kSlot_menu_locked) == 0 && pulse < kIntroEnd) {
    pulse += kTitleFadeInStep;
    FadeWashColours(self);
    DrawFadeWash(self, dressing.wash, false);
  }
  if (Var(self, kSlot_menu_locked) == 1)
    FadeOut(self, other, dressing);
  // Drawn after the washes, so the bars, scan lines and vignette stay on top of a fade.
  DrawScreenFinish(self, dressing);
}

} // namespace gml
