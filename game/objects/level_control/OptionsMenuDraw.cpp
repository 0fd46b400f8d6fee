/*
 * Animates and draws the controls screen. OptionsMenuPaint renders the shown option's title and
 * help lines into global.view_surface, and obj_options_menu_draw lays that surface over the
 * background and rays, then adds the turned instances, the figure, an overlay and the fade. Two
 * clocks kept on the instance tie them together: the paint advances menu_slide, which turns the
 * demonstration, the figure and the circling overlay, while the draw advances facing, from which
 * both compute their colours and pulses. A changed selection reaches the screen's text only after
 * the next paint, because the draw merely reuses the surface.
 */
#include <list>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/objects/level_control/OptionsMenu.h"
#include "game/scripts/interface/OptionsMenuKeys.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kOptionsAlignCentre = 1;
constexpr int32_t kOptionsAlignMiddle = 1;
constexpr int32_t kOptionsBlendNormal = 0;
constexpr int32_t kTitleLayersMin = 1;
constexpr int32_t kTitleLayersMax = 22;
constexpr double kTitleHeight = 0.28;
constexpr double kFirstHelpHeight = 0.67;
constexpr double kSecondHelpHeight = 0.75;
constexpr double kSlideStep = 0.5;
constexpr double kFacingStep = 0.25;
constexpr double kPoseStep = 0.25;
constexpr double kPoseEnd = 3;
constexpr double kOverlayFrameStep = 0.4;
constexpr double kOverlayRadius = 40;
constexpr double kOverlayShadowAlpha = 0.5;
constexpr double kBarHeight = 44;
// The indicator hangs 16 pixels above its person and swings by 4, so between 12 and 20 pixels. Its
// angle is 16 times the turn; a turn of 0.5 degrees a paint makes 8 degrees, or 45 paints a bob.
constexpr double kIndicatorLift = 16;
constexpr double kIndicatorBob = 4;
constexpr int32_t kOptionsFadeInStep = 10;
constexpr int32_t kOptionsFadeOutStep = 5;
constexpr double kFadeEnd = 180;
// The help texts shown in the menu font even in gamepad mode (the others name pad buttons, in font 4).
constexpr int32_t kPlainPadHelp[] = {1698, 1692};
constexpr int32_t kPersonOption = 1412;
constexpr int32_t kRedOverlayOption = 1836;
constexpr int32_t kCirclingOverlayOption = 1835;

// Options are listed by title text id, so their paging order does not matter here. 1835 and 1836
// are also the two overlay options: their figure holds frame 0 beneath the animated overlay.
constexpr int32_t kStillOptions[] = {1420, 1418, 1414, 1422, 1423, 1424, 1835, 1836};
// The entries keep the address of a sprite handle, and its value is read only when the figure is
// compared with it.
const OptionsForcedStill kForcedStills[] = {{1419, &spr_1}, {1417, &spr_1}, {1421, &spr_100}};

// For handles that hold a colour: the pointer is dereferenced at once.
const GMLColour &MenuColour(const GMLVarHandle &value) { return *value.ToColour(); }
// Reads element 0 of a view array, so the screen is laid out by the first view alone.
double OptionsDrawView(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double MenuReal(GMLObjectInstance *self, int32_t slot) { return Var(self, slot).ToReal(); }

// The line's shadow copy one pixel right and down, then the line.
void DrawHelpLine(const std::u16string &text, double x, double y, const GMLColour &copy, const GMLColour &line) {
  draw_set_color(&copy);
  draw_text_transformed(x + 1, y + 1, text, 1, 1, 0);
  draw_set_color(&line);
  draw_text_transformed(x, y, text, 1, 1, 0);
}

bool PadFontFor(const std::u16string &help) {
  if (Global(kGlobal_gamepad_mode) != 1)
    return false;
  // The match is on the text itself, not on the option, so two options sharing a help text share
  // its font.
  for (int32_t plain : kPlainPadHelp)
    if (help == GameText(plain))
      return false;
  return true;
}

// The rules run from general to particular and a later one overwrites an earlier: still options,
// then stills tied to one sprite, then the person option, which steps its frame by hand. speed and
// frame refer to the instance's own variables, so each assignment acts on it directly.
void FigureAnimation(GMLObjectInstance *self) {
  GMLVarHandle &speed = Var(self, kSlot_image_speed);
  GMLVarHandle &frame = Var(self, kSlot_image_index);
  const GMLVarHandle &sprite = Var(self, kSlot_sprite_index);
  bool still = false;
  for (int32_t option : kStillOptions)
    still = still || OptionShown(self, option);
  if (still) {
    speed = 0;
    frame = 0;
  } else {
    // Written on every draw, so a figure stopped by one option moves again once another is shown.
    speed = 0.2;
  }
  for (const OptionsForcedStill &forced : kForcedStills) {
    if (OptionShown(self, forced.option) && sprite == *forced.sprite) {
      speed = 0;
      frame = 0;
    }
  }
  if (OptionShown(self, kPersonOption)) {
    speed = 0;
    // The pose plays once and holds on its last frame.
    if (sprite == spr_439) {
      // Quarter steps are exact in binary: from 0 the frame reaches 3 after twelve draws, the test
      // fails and it stays there.
      if (frame < kPoseEnd)
        frame += kPoseStep;
    } else {
      // Any other sprite rewinds the frame, so the pose starts from its beginning when spr_439 is
      // shown.
      frame = 0;
    }
  }
}

// Angles are in degrees and lengthdir_x(r, a) is r times the cosine, so 0.5 + lengthdir_x(0.5, a)
// sweeps 0 to 1, the full range of a merge. f grows by 0.25 a draw, so f * 3.12 gains 0.78 degrees
// and repeats after about 462 draws. The unequal factors keep the blends from moving in step.
void ClockColours(GMLObjectInstance *self, double f) {
  // The amount stays between 0.25 and 0.75, so the lower edge of the background is neither black
  // nor the full colour.
  Var(self, kSlot_text_colour)
      .SetColour(merge_color(MenuColour(c_black),
                             merge_color(MenuColour(c_yellow), MenuColour(c_red), 0.5 + lengthdir_x(0.5, f * 3.12)),
                             0.5 + lengthdir_x(0.25, f * 1.13)));
  const GMLColour warm =
      merge_color(merge_color(MenuColour(c_orange), MenuColour(c_maroon), 0.5 + lengthdir_x(0.5, f * 3.12)),
                  MenuColour(c_olive), 0.125 + lengthdir_y(0.125, f * 1.73));
  // Between 0.1 and 0.6 of the warm colour: the upper edge is kept darker on average than the
  // lower one.
  Var(self, kSlot_back_colour)
      .SetColour(merge_color(MenuColour(c_black), warm, 0.35 + lengthdir_y(0.25, f * 1.73)));
  const GMLColour cold =
      merge_color(merge_color(MenuColour(c_aqua), MenuColour(c_green), 0.5 + lengthdir_x(0.5, f * 3.12)),
                  MenuColour(c_lime), 0.125 + lengthdir_y(0.125, f * 1.73));
  const GMLColour flash = merge_color(MenuColour(c_white), MenuColour(c_blue), 0.5 + lengthdir_x(0.3, f));
  Global(kGlobal_menu_colour_200).SetColour(merge_color(cold, flash, 0.5 + lengthdir_x(0.5, f * 2.33)));
}

// Every instance with a sprite, turned about the pivot by global.temp_angle whatever its visible flag; the menu
// itself is only marked active. The walk goes over the list as it stood at its start.
void DrawDemonstration(GMLObjectInstance *self) {
  // The pivot is the menu's own position, and the angle is the slide last advanced by the paint.
  // The instances' x and y are left alone; only the place where they are drawn turns.
  Global(kGlobal_pivot_x) = Var(self, kSlot_x);
  Global(kGlobal_pivot_y) = Var(self, kSlot_y);
  Global(kGlobal_temp_angle) = Var(self, kSlot_menu_slide);
  const double px = Global(kGlobal_pivot_x).ToReal();
  const double py = Global(kGlobal_pivot_y).ToReal();
  const double turn = Global(kGlobal_temp_angle).ToReal();
  const GMLInstanceList instances = g_allInstances;
  for (GMLObjectInstance *instance : instances) {
    // One destroyed earlier in the frame waits in the list for the flush; it is no longer live.
    const InstanceRecord *record = instance->GetRecord();
    if ((record && record->destroyed) || !(Var(instance, kSlot_sprite_index) > 0))
      continue;
    const bool isMenu = Var(instance, kSlot_object_index) == obj_options_menu;
    if (Var(instance, kSlot_object_index) == obj_debris_7)
      Var(instance, kSlot_wander_direction) = 0;
    const double x = MenuReal(instance, kSlot_x);
    const double y = MenuReal(instance, kSlot_y);
    const double distance = point_distance(px, py, x, y);
    double orbit = point_direction(px, py, x, y);
    if (isMenu) {
      // The menu lies on its own pivot, so its distance is 0 and its turned position is the pivot
      // at any angle.
      Var(instance, kSlot_active) = 1;
    } else {
      Var(instance, kSlot_orbit_direction) = orbit;
      orbit = MenuReal(instance, kSlot_orbit_direction);
    }
    // With the pivot at (100, 100), an instance at (140, 100) has distance 40 and direction 0. A
    // turn of 90 draws it at (100, 60), since y grows downwards and positive angles run
    // anticlockwise.
    const double turnedX = px + lengthdir_x(distance, orbit + turn);
    const double turnedY = py + lengthdir_y(distance, orbit + turn);
    const double xscale = MenuReal(instance, kSlot_image_xscale);
    const double yscale = MenuReal(instance, kSlot_image_yscale);
    const GMLColour *blend = Var(instance, kSlot_image_blend).ToColour();
    const double alpha = MenuReal(instance, kSlot_image_alpha);
    // The menu's sprite is left to obj_options_menu_draw, but the indicator test below still
    // applies to it.
    if (!isMenu)
      draw_sprite_ext(Var(instance, kSlot_sprite_index).ToSprite(), Var(instance, kSlot_image_index).ToInt(),
                      turnedX, turnedY, xscale, yscale,
                      turn + MenuReal(instance, kSlot_image_angle) + MenuReal(instance, kSlot_wander_direction),
                      blend, alpha);
    // A talking person bobs its indicator above it.
    if (Var(instance, kSlot_sprite_index) == spr_180)
      draw_sprite_ext(spr_184.ToSprite(), 0, turnedX,
                      turnedY - kIndicatorLift + lengthdir_x(kIndicatorBob, turn * 16), xscale, yscale, 0, blend,
                      alpha);
  }
}

void DrawOverlay(GMLObjectInstance *self) {
  const double w = OptionsDrawView(view_wview);
  const double h = OptionsDrawView(view_hview);
  const int32_t frame = Var(self, kSlot_menu_flag_393).ToInt();
  const double slide = MenuReal(self, kSlot_menu_slide);
  if (OptionShown(self, kRedOverlayOption)) {
    draw_sprite_ext(spr_165.ToSprite(), frame, w / 2 + 1, h / 2 + 1, 1, 1, 0, c_black.ToColour(),
                    kOverlayShadowAlpha);
    draw_sprite_ext(spr_165.ToSprite(), frame, w / 2, h / 2, 1, 1, 0, c_red.ToColour(), 1);
    draw_set_blend_mode(kOptionsBlendNormal);
  } else if (OptionShown(self, kCirclingOverlayOption)) {
    // The overlay starts 40 pixels right of the centre at slide 0 and is 40 above it at 90. Half a
    // degree a paint makes 720 paints a circle. The shadow uses the same offset, so it keeps its
    // one pixel distance.
    const double dx = lengthdir_x(kOverlayRadius, slide);
    const double dy = lengthdir_y(kOverlayRadius, slide);
    draw_sprite_ext(spr_165.ToSprite(), frame, w / 2 + 1 + dx, h / 2 + 1 + dy, 1, 1, 0, c_black.ToColour(),
                    kOverlayShadowAlpha);
    draw_sprite_ext(spr_165.ToSprite(), frame, w / 2 + dx, h / 2 + dy, 1, 1, 0, c_white.ToColour(), 1);
    draw_set_blend_mode(kOptionsBlendNormal);
  }
}

} // namespace

std::span<const int32_t> OptionsStillOptions() { return kStillOptions; }
std::span<const OptionsForcedStill> OptionsForcedStills() { return kForcedStills; }

void OptionsMenuPaint(GMLObjectInstance *self) {
  const double w = OptionsDrawView(view_wview);
  const double h = OptionsDrawView(view_hview);
  // Everything up to surface_reset_target lands on the surface, so an early return between the two
  // would leave later drawing aimed at it.
  surface_set_target(Global(kGlobal_view_surface).ToSurface());
  // Alpha 0 leaves the surface transparent around the letters, letting the background and rays
  // show through.
  draw_clear_alpha(c_black.ToColour(), 0);
  Var(self, kSlot_menu_slide) += kSlideStep;
  draw_set_font(fnt_3.ToFont());
  draw_set_halign(kOptionsAlignCentre);
  draw_set_valign(kOptionsAlignMiddle);

  const double f = MenuReal(self, kSlot_facing);
  GMLVarHandle &layers = Var(self, kSlot_menu_position_172);
  // The cosine gives -8 to 22, which the limits below bring to 1 to 22, so the base layer is still
  // drawn when the depth would vanish. At f = 6 the angle is 90 and 7 layers are drawn.
  layers = lengthdir_x(15, f * 15) + 7;
  if (layers < kTitleLayersMin)
    layers = kTitleLayersMin;
  if (layers > kTitleLayersMax)
    layers = kTitleLayersMax;
  const int32_t selection = Var(self, kSlot_menu_selection).ToInt();
  const std::u16string title = string(Var(self, kSlot_option_texts).Index(selection));
  const GMLColour hue =
      merge_color(MenuColour(c_lime), MenuColour(c_yellow), 0.5 + lengthdir_x(0.5, f * 3.232));
  // The layers stack upwards, each larger and whiter: an extruded title whose depth breathes.
  GMLVarHandle &layer = Var(self, kSlot_loop_index);
  // The count may be fractional: 14.5 draws layers 0 to 14. The order matters, as each layer
  // partly covers the one before it.
  for (layer = 0; layer < layers; layer += 1) {
    const double k = layer.ToReal();
    const GMLColour colour = merge_color(hue, MenuColour(c_white), k * (1.0 / kTitleLayersMax));
    draw_set_color(&colour);
    // Layer 0 has plain size at the title's height. Layer 21, the last possible, is 10.5 pixels
    // higher, 1.21 times as large and 21/22 of the way to white.
    draw_text_transformed(w / 2, h * kTitleHeight - k * 0.5, title, 1 + k * 0.01, 1 + k * 0.01, 0);
  }

  const std::u16string first = string(Var(self, kSlot_game_array_159).Index(selection));
  const bool padFont = PadFontFor(first);
  if (padFont)
    draw_set_font(fnt_4.ToFont());
  const double pulse = lengthdir_x(0.5, f * 16);
  // During a capture the copy and the line share one colour and pulse together. Otherwise they
  // pulse in opposition: at pulse 0.5 the copy is white and the line orange, at -0.5 the reverse.
  if (Var(self, kSlot_rebind_mode) == 1) {
    const GMLColour capturing = merge_color(MenuColour(c_lime), MenuColour(c_white), 0.5 + pulse);
    DrawHelpLine(first, w / 2, h * kFirstHelpHeight, capturing, capturing);
  } else {
    DrawHelpLine(first, w / 2, h * kFirstHelpHeight,
                 merge_color(MenuColour(c_orange), MenuColour(c_white), 0.5 + pulse),
                 merge_color(MenuColour(c_orange), MenuColour(c_white), 0.5 - pulse));
  }
  // The second help line is painted in fnt_3 in either input mode.
  if (padFont)
    draw_set_font(fnt_3.ToFont());
  const std::u16string second = string(Var(self, kSlot_game_array_222).Index(selection));
  DrawHelpLine(second, w / 2, h * kSecondHelpHeight, merge_color(MenuColour(c_lime), MenuColour(c_white), 0.5 + pulse),
               merge_color(MenuColour(c_lime), MenuColour(c_white), 0.5 - pulse));
  surface_reset_target();
}

void obj_options_menu_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  const ScreenDressingRow &dressing = ScreenDressingOf(DressedScreen::Options);
  const double w = OptionsDrawView(view_wview);
  const double h = OptionsDrawView(view_hview);
  const double x0 = OptionsDrawView(view_xview);
  const double y0 = OptionsDrawView(view_yview);
  FigureAnimation(self);
  GMLVarHandle &facing = Var(self, kSlot_facing);
  facing += kFacingStep;
  const double f = facing.ToReal();
  ClockColours(self, f);

  // The background and rays are drawn with no rotation; the second projection below brings in the
  // view's angle, so the text, demonstration, figure and overlay tilt over an upright backdrop.
  d3d_set_projection_ortho(0, 0, w, h, 0);
  // The band leaves a strip of about 44 pixels free above and below. The first two colours belong
  // to the top corners, the last two to the bottom, giving a vertical gradient.
  draw_rectangle_color(x0, y0 + kBarHeight, x0 + w, y0 + h - (kBarHeight - 1),
                       Var(self, kSlot_back_colour).ToColour(), Var(self, kSlot_back_colour).ToColour(),
                       Var(self, kSlot_text_colour).ToColour(), Var(self, kSlot_text_colour).ToColour());
  DrawMenuRays(dressing.rays);
  d3d_set_projection_ortho(0, 0, w, h, view_angle.Index(0).ToReal());
  // The amount runs from 0 to 0.5, so the tint stays at least half white.
  const GMLColour tint =
      merge_color(MenuColour(c_white),
                  merge_color(MenuColour(c_aqua), MenuColour(c_fuchsia), 0.5 + lengthdir_x(0.5, f * 3)),
                  0.25 + lengthdir_x(0.25, f));
  DrawOutlinedSurface(Global(kGlobal_view_surface), dressing.surface, tint);

  DrawDemonstration(self);
  // Drawn after the instances, hence on top of them. The horizontal scale is fixed at 1, and the
  // angle is the slide alone, without image_angle.
  draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(), w / 2, h / 2, 1,
                  MenuReal(self, kSlot_image_yscale), MenuReal(self, kSlot_menu_slide), c_white.ToColour(), 1);
  Var(self, kSlot_menu_flag_393) += kOverlayFrameStep;
  DrawOverlay(self);
  SwayView(f);

  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  // From 0 the fade-in takes 18 draws to reach 180. Leaving reverses the same counter at half the
  // speed, so a departure at 100 fades out in 20 draws instead of the full 36.
  if (Var(self, kSlot_menu_locked) == 0 && pulse < kFadeEnd) {
    pulse += kOptionsFadeInStep;
    FadeWashColours(self);
    DrawFadeWash(self, dressing.wash, false);
  }
  if (Var(self, kSlot_menu_locked) == 1) {
    if (pulse > 0) {
      pulse -= kOptionsFadeOutStep;
      FadeWashColours(self);
      DrawFadeWash(self, dressing.wash, true);
    } else {
      // Asked again every frame until the room changes.
      room_goto(rm_1.ToRoom());
    }
  }
  DrawScreenFinish(self, dressing);
}

} // namespace gml
