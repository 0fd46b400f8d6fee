/*
 * Paints the pause menu in two stages that share the instance's variables. PauseMenuPaint works
 * off screen: it advances the slide, then puts title and items into global.view_surface. The draw
 * moves backdrop_fade and menu_amount_257, lays that surface over the tinted screenshot and adds
 * the wash, overlay and bars on top. mode sets the direction of both fades, speed_factor how much
 * of title and items shows, and facing, which the backdrop drawing advances, times the pulsing of
 * the items. Closing ends with the return to the saved room, quitting with a restart of the game.
 */
#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/objects/level_control/PauseMenu.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace pause_menu_draw {

constexpr int32_t kTitleText = 1604;
constexpr int32_t kItems = 4;
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignMiddle = 1;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendSubtractive = 2;
constexpr double kSlideWidth = 260.0 / 400.0; // of the view's width
constexpr double kTitleHeight = 0.35;
constexpr double kItemsLeft = 56;
constexpr double kItemSpacing = 20;
constexpr double kSlideStep = 10;
constexpr double kSlideEnd = 180;
constexpr double kLeaveStep = 0.05;
constexpr double kWaveStep = 4;
constexpr double kOpenStep = 0.05;
constexpr double kBackdropInStep = 0.1;
constexpr double kBackdropOutStep = 0.05;
// Degrees per draw; the items read facing doubled, so their pulse takes 360 / 4 = 90 draws.
constexpr double kFacingStep = 2;
constexpr double kDriftRate = 1.35;
constexpr double kQuitStep = 5;
constexpr double kQuitStart = 180;
constexpr double kWashMargin = 10;
constexpr double kBarHeight = 44;

const SurfaceOffset kOutline[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) { return Var(self, slot).ToReal(); }

std::u16string ScreenshotName() { return string(working_directory) + u"\\pause.bmp"; }

void SetColour(const GMLColour &colour) { draw_set_color(&colour); }

// The title types in letter by letter with speed_factor; each letter is a stack of copies, each half a pixel
// higher, 1 % larger and whiter, whose count waves along the title.
void PaintTitle(GMLObjectInstance *self) {
  const double w = View(view_wview);
  const double h = View(view_hview);
  const std::u16string title = string(Var(self, kSlot_title_text));
  draw_set_font(fnt_1.ToFont());
  draw_set_halign(kAlignLeft);
  draw_set_valign(kAlignMiddle);
  // Centred on the full title's width, not on the letters shown so far, so letters already typed
  // keep their place. The font has to be set first, since string_width measures with it.
  GMLVarHandle &x = Var(self, kSlot_target_x);
  x = w / 2 - string_width(title) * 0.5;
  GMLVarHandle &letter = Var(self, kSlot_loop_index);
  GMLVarHandle &copy = Var(self, kSlot_screen_counter_132);
  GMLVarHandle &shown = Var(self, kSlot_screen_text_123);
  const double wave = Real(self, kSlot_title_wave_angle);
  // loop_index is not reset here: PauseMenuPaint sets it to 0 before the call. With a 10-letter
  // title and speed_factor 0.5 the loop draws letters 0 to 4.
  while (letter < string_length(title) * Real(self, kSlot_speed_factor)) {
    shown = string_copy(title, 1 + letter.ToInt(), 1);
    const std::u16string glyph = string(shown);
    // The count swings between 1 and 9 copies, and 60 degrees a letter make the wave repeat every
    // six letters. Copy 8, the highest, sits 4 pixels up at scale 1.08 and is 80 % white.
    for (copy = 0; copy < 5 + lengthdir_x(4, wave + letter.ToReal() * 60); copy += 1) {
      const double k = copy.ToReal();
      SetColour(merge_color(Colour(c_teal), Colour(c_white), k * 0.1));
      draw_text_transformed(x.ToReal(), h * kTitleHeight - k * 0.5, glyph, 1 + k * 0.01, 1 + k * 0.01, 0);
    }
    x += string_width(glyph);
    letter += 1;
  }
}

// The items slide in from alternate sides as speed_factor rises; the highlighted one is a trail of copies, the
// others two layers pulsing in opposite phase.
void PaintItems(GMLObjectInstance *self) {
  const double w = View(view_wview);
  const double h = View(view_hview);
  draw_set_font(fnt_3.ToFont());
  GMLVarHandle &item = Var(self, kSlot_loop_index);
  GMLVarHandle &copy = Var(self, kSlot_screen_counter_132);
  // PaintTitle leaves loop_index past its last letter, so the count starts over. copy needs no
  // reset per item, because a single item matches menu_selection.
  item = 0;
  copy = 0;
  const double f = Real(self, kSlot_facing);
  const bool open = Var(self, kSlot_mode) == 1;
  for (; item < kItems; item += 1) {
    const int32_t k = item.ToInt();
    const double x0 = w / 2 - kItemsLeft;
    const double y0 = h / 2 + k * kItemSpacing;
    const bool odd = k % 2 == 1;
    // Even items enter from the left and odd ones from the right; once mode is no longer 1 the
    // signs swap, so an item leaves on the side opposite to the one it came from. On a 400-pixel
    // view at speed_factor 0.5 the offset is 260 * 0.5 = 130 pixels.
    const double offset = Real(self, kSlot_scene_value_208) * (1 - Real(self, kSlot_speed_factor));
    Var(self, kSlot_step_x) = (odd == open) ? offset : -offset;
    const double dx = Real(self, kSlot_step_x);
    const std::u16string caption = string(Var(self, kSlot_pause_items).Index(k));
    if (Var(self, kSlot_menu_selection) == item) {
      GMLVarHandle &copies = Var(self, kSlot_menu_item_offset);
      copies = lengthdir_x(5, f * 2) + 6;
      for (; copy < copies; copy += 1) {
        SetColour(merge_color(Colour(c_fuchsia), Colour(c_white), copy.ToReal() * 0.085));
        draw_text(x0 + copy.ToReal() + dx, y0, caption);
      }
      continue;
    }
    const GMLColour &tint = PauseItemAvailable(self, k) ? Colour(c_aqua) : Colour(c_dkgray);
    GMLVarHandle &blend = Var(self, kSlot_slide_progress);
    // The two weights add up to 1: while one layer takes on the full tint the other is white.
    blend = lengthdir_x(0.5, f * 2) + 0.5;
    SetColour(merge_color(Colour(c_white), tint, blend.ToReal()));
    draw_text(x0 + 1 + dx, y0 + 1, caption);
    blend = 0.5 - lengthdir_x(0.5, f * 2);
    SetColour(merge_color(Colour(c_white), tint, blend.ToReal()));
    draw_text(x0 + dx, y0, caption);
  }
}

// Opening and closing, whatever the backdrop (a failed screenshot must not keep the level from returning): true
// when this draw returns to the saved room and draws nothing.
bool OpenOrClose(GMLObjectInstance *self) {
  GMLVarHandle &fade = Var(self, kSlot_backdrop_fade);
  GMLVarHandle &amount = Var(self, kSlot_menu_amount_257);
  if (Var(self, kSlot_mode) > 0) {
    if (fade < 1)
      fade += kBackdropInStep;
    if (amount < 1)
      amount += kOpenStep;
    return false;
  }
  // Tested before the decrement, so the draw that brings menu_amount_257 to 0 still paints and the
  // next one leaves. The sprite and the file go first, each behind an existence check, as either
  // may not be there.
  if (amount <= 0) {
    GMLSpriteRef *backdrop = Global(kGlobal_pause_background).ToSprite();
    if (sprite_exists(backdrop))
      sprite_delete(backdrop);
    if (file_exists(ScreenshotName()))
      file_delete(ScreenshotName());
    room = Global(kGlobal_room_before_pause);
    // Mended: the ducking (or the quit fade) would otherwise stay on the level's music.
    music_set_volume(1);
    return true;
  }
  if (fade > 0)
    fade -= kBackdropOutStep;
  amount -= kOpenStep;
  return false;
}

// The screenshot twice, tinted and drifting in opposite directions.
void DrawBackdrop(GMLObjectInstance *self) {
  GMLSpriteRef *backdrop = Global(kGlobal_pause_background).ToSprite();
  if (!sprite_exists(backdrop))
    return;
  GMLVarHandle &f = Var(self, kSlot_facing);
  const double fade = Real(self, kSlot_backdrop_fade);
  Var(self, kSlot_back_colour)
      .SetColour(merge_color(Colour(c_red), Colour(c_aqua), lengthdir_x(0.5, f.ToReal()) + 0.5));
  Global(kGlobal_temp_x) = lengthdir_x(0.5 * fade, f.ToReal() * kDriftRate);
  Global(kGlobal_temp_y) = lengthdir_y(0.5 * fade, f.ToReal() * kDriftRate);
  f += kFacingStep;
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double sw = Global(kGlobal_screen_width).ToReal();
  const double sh = Global(kGlobal_screen_height).ToReal();
  const GMLColour tint = merge_color(Colour(c_white), Colour(Var(self, kSlot_back_colour)), fade * 0.5);
  const double dx = Global(kGlobal_temp_x).ToReal();
  const double dy = Global(kGlobal_temp_y).ToReal();
  // Opposite swings keep the two alphas adding up to 1.6: one copy goes from 0.6 to 1 while the
  // other goes from 1 to 0.6.
  const double swing = lengthdir_x(0.2, f.ToReal());
  draw_sprite_general(backdrop, 0, 0, 0, sw, sh, dx, dy, w / sw, h / sh, 0, &tint, &tint, &tint, &tint, 0.8 + swing);
  draw_sprite_general(backdrop, 0, 0, 0, sw, sh, -dx, -dy, w / sw, h / sh, 0, &tint, &tint, &tint, &tint,
                      0.8 - swing);
}

// The quit: 36 draws of a flash from black to white with the music fading, then the game saved and restarted.
void Quit(GMLObjectInstance *self) {
  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  // Checked before the step, so the draw that takes pulse_angle to 0 still paints its wash. The
  // save is committed before the restart is asked for.
  if (!(pulse > 0)) {
    music_stop();
    music_set_volume(0);
    save_data_commit();
    game_restart();
    return;
  }
  pulse -= kQuitStep;
  // Starts from the level the ducking left: at full fade and pulse_angle 180 this gives 0.5, the
  // same as 1 - 0.5 in the draw, so the music fades without a jump.
  if (room == rm_68)
    music_set_volume(pulse.ToReal() * (1 - Real(self, kSlot_backdrop_fade) * 0.5) / kQuitStart);
  FadeWashColours(self);
  const double x = View(view_xview);
  const double y = View(view_yview);
  draw_rectangle_color(x - kWashMargin, y - kWashMargin, x + View(view_wview) + kWashMargin,
                       y + View(view_hview) + kWashMargin, Var(self, kSlot_text_colour).ToColour(),
                       Var(self, kSlot_back_colour).ToColour(), Var(self, kSlot_back_colour).ToColour(),
                       Var(self, kSlot_text_colour).ToColour());
}

} // namespace pause_menu_draw

// Eases in but leaves evenly: opening turns slide_angle up to 180 in steps of 10 and maps it
// through a cosine, so angles 0, 90 and 180 give speed_factor 0, 0.5 and 1. Otherwise speed_factor
// drops by 0.05 a step. Has to run before the painting, which reads speed_factor.
void PauseMenuSlide(GMLObjectInstance *self) {
  GMLVarHandle &angle = Var(self, kSlot_slide_angle);
  GMLVarHandle &reveal = Var(self, kSlot_speed_factor);
  const GMLVarHandle &mode = Var(self, kSlot_mode);
  if (mode == 1) {
    if (angle < pause_menu_draw::kSlideEnd)
      angle += pause_menu_draw::kSlideStep;
  } else {
    // Keeps the angle in line with how far the menu is open, so a return to mode 1 goes on from
    // there: at menu_amount_257 of 1 the angle is 180 and title and items are back at once.
    angle = Var(self, kSlot_menu_amount_257) * pause_menu_draw::kSlideEnd;
  }
  if (mode == 1) {
    reveal = 0.5 - lengthdir_x(0.5, angle.ToReal());
    return;
  }
  if (reveal > 0)
    reveal -= pause_menu_draw::kLeaveStep;
  // Waits until the items are out of sight; the existence test keeps later steps of mode 2 from
  // making a second one.
  if (reveal <= 0 && mode == 2 && !instance_exists(obj_drag_drop_game)) {
    GMLVarHandle game;
    instance_create(game, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_drag_drop_game.ToObject());
  }
}

void PauseMenuPaint(GMLObjectInstance *self) {
  const double w = pause_menu_draw::View(view_wview);
  const double h = pause_menu_draw::View(view_hview);
  Var(self, kSlot_scene_value_208) = w * pause_menu_draw::kSlideWidth;
  GMLVarHandle &surface = Global(kGlobal_view_surface);
  if (!surface_exists(surface.ToSurface()))
    RemakeClearedSurface(surface, w, h);
  surface_set_target(surface.ToSurface());
  draw_clear_alpha(c_black.ToColour(), 0);
  Var(self, kSlot_title_text) = GameText(pause_menu_draw::kTitleText);
  // Runs before the existence test below, so the step that creates the mini-game already leaves
  // title and items out.
  PauseMenuSlide(self);
  Var(self, kSlot_loop_index) = 0;
  if (!instance_exists(obj_drag_drop_game)) {
    pause_menu_draw::PaintTitle(self);
    pause_menu_draw::PaintItems(self);
  }
  Var(self, kSlot_title_wave_angle) -= pause_menu_draw::kWaveStep;
  surface_reset_target();
}

void obj_pause_menu_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  // Comes first because the last closing draw deletes the screenshot and changes the room, after
  // which there is nothing left to draw.
  if (pause_menu_draw::OpenOrClose(self))
    return;
  pause_menu_draw::DrawBackdrop(self);
  const OutlinedSurfaceRow outline{pause_menu_draw::kOutline, false};
  DrawOutlinedSurface(Global(kGlobal_view_surface), outline, pause_menu_draw::Colour(c_white));
  if (Var(self, kSlot_menu_locked) == 1)
    pause_menu_draw::Quit(self);
  else if (room == rm_68)
    music_set_volume(1 - pause_menu_draw::Real(self, kSlot_backdrop_fade) * 0.5);

  DrawScanLines(self, ScanLineDraw::OffsetThenTile);
  draw_set_blend_mode(pause_menu_draw::kBlendSubtractive);
  DrawVignette();
  draw_set_blend_mode(pause_menu_draw::kBlendNormal);
  const double w = pause_menu_draw::View(view_wview);
  const double h = pause_menu_draw::View(view_hview);
  // The bars grow with the opening: at menu_amount_257 of 0.5 they are 22 pixels high. Drawn last,
  // they cover the wash of the quit too.
  const double bar = pause_menu_draw::kBarHeight * pause_menu_draw::Real(self, kSlot_menu_amount_257);
  draw_set_color(c_black.ToColour());
  draw_rectangle(0, 0, w + 1, bar);
  draw_rectangle(0, h - bar, w + 1, h);
}

} // namespace gml
