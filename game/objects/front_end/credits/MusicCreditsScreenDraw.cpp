/*
 * Composes each frame of the credits from back to front and runs the closing sequence. The sky,
 * glow, floor and text surface are drawn first, then a level projection is set for the fade, the
 * black bars and the final overlay. The text, line number and running angle are taken as the step
 * left them, while the fade, the bars and the floor rows advance here, once per draw. One instance
 * flag turns the fade from in to out, and once the fade has run down the marker files are written
 * and the room changes.
 */
#include <string>

#include "game/objects/front_end/credits/MusicCreditsScreen.h"
#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/DamagedFiles.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace music_credits_draw {

constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;
// The backdrop reaches this far past the view on its outer sides, because the rocking view brings
// parts beyond its level edges into sight.
constexpr double kSkyMargin = 30;
constexpr double kGlowRadius = 192;
constexpr double kDiscRadius = 8;
constexpr int32_t kFloorCopies = 6;
constexpr double kFloorReach = 60;
constexpr double kFloorRestart = -30;
constexpr double kFloorSpeed = 0.5;
constexpr int32_t kFadeInStep = 10;
constexpr int32_t kFadeOutStep = 5;
constexpr double kFadeDone = 180;
constexpr int32_t kLastName = 9;
constexpr double kBarsEnd = 150;
constexpr double kBarsBase = 29;
constexpr double kBarsGrowth = 0.05;

const SurfaceOffset kOutline[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
const OutlinedSurfaceRow kTextSurface = {kOutline, false};
const FadeWashRow kWash = {WashPlace::RoomView, 10};
const VignetteRow kVignette = {0.5, VignetteSize::ByPort, 3, 30};

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }

// Every corner of the sky draws its own amount, the last corner's first.
void DrawSky(double w, double h) {
  // The four draws are separate statements because C++ leaves the order of evaluating call
  // arguments open; folding them into the calls below could change which corner gets which random
  // number.
  const double corner4 = random_real(0.1);
  const double corner3 = random_real(0.1);
  const double corner2 = 0.1 + random_real(0.1);
  const double corner1 = 0.1 + random_real(0.1);
  // The upper corners take 10 to 20% dark grey and the lower ones at most 10% maroon. Fresh
  // numbers every frame make the sky flicker.
  const GMLColour c1 = merge_color(Colour(c_black), Colour(c_dkgray), corner1);
  const GMLColour c2 = merge_color(Colour(c_black), Colour(c_dkgray), corner2);
  const GMLColour c3 = merge_color(Colour(c_black), Colour(c_maroon), corner3);
  const GMLColour c4 = merge_color(Colour(c_black), Colour(c_maroon), corner4);
  draw_rectangle_color(-kSkyMargin, -kSkyMargin, w + kSkyMargin, h + kSkyMargin,
                       &c1, &c2, &c3, &c4);
}

void DrawGlowAndDisc(double facing, double w, double h) {
  // With additive blending the black rim adds nothing, so the maroon glow fades out without an
  // edge. Its radius swings between 176 and 208.
  draw_set_blend_mode(kBlendAdditive);
  draw_circle_color(w / 2, h / 3, kGlowRadius + lengthdir_x(16, facing * 0.1),
                    c_maroon.ToColour(), c_black.ToColour());
  // Normal blending has to be back before the disc, or it and all that follows would be added to
  // the picture.
  draw_set_blend_mode(kBlendNormal);
  const GMLColour disc = merge_color(Colour(c_red), Colour(c_orange),
                                     0.6 + lengthdir_x(0.2, facing * 3));
  draw_set_color(&disc);
  // The disc is centred on h / 3, where the floor's upper edge lies. DrawFloor runs afterwards and
  // covers the lower half.
  draw_circle(w / 2, h / 3, kDiscRadius);
}

void DrawFloor(GMLObjectInstance *self, double facing, double w, double h) {
  GMLVarHandle &bottom = Var(self, kSlot_current_colour);
  // The outer weight stays between 0.8 and 0.9 towards the nearly black second mix, so the floor
  // keeps only a dark tint that drifts slowly.
  bottom.SetColour(merge_color(
      merge_color(Colour(c_purple), Colour(c_maroon),
                  0.7 + lengthdir_x(0.3, facing * 0.1)),
      merge_color(Colour(c_black), Colour(c_orange),
                  0.05 + lengthdir_x(0.02, facing * 0.14)),
      0.85 + lengthdir_x(0.05, facing * 0.3)));
  draw_rectangle_color(-kSkyMargin, h / 3, w + kSkyMargin, h + kSkyMargin,
                       c_black.ToColour(), c_black.ToColour(),
                       bottom.ToColour(), bottom.ToColour());
}

// Each part is a row of the floor: six mirrored pairs of its sprite spreading
// from its x, wider and redder the lower it lies, scrolling down by half a
// pixel a frame and starting over above the horizon.
void DrawFloorLine(GMLObjectInstance *part, double h) {
  // Here y serves as a depth, not as the screen position. Depth 50 gives a width scale of 2 and a
  // row at h / 2 + 50; depth 100 gives 3 and h / 2 + 150, so rows speed up as they approach.
  GMLVarHandle &y = Var(part, kSlot_y);
  GMLVarHandle &xscale = Var(part, kSlot_image_xscale);
  xscale = 1 + y.ToReal() * 0.02;
  GMLVarHandle &yscale = Var(part, kSlot_image_yscale);
  // A row at depth 0 or less gets no height, so it stays unseen until it has scrolled past the
  // restart stretch.
  if (y > 0)
    yscale = y.ToReal() * 0.01;
  else
    yscale = 0;
  GMLVarHandle &blend = Var(part, kSlot_image_blend);
  if (y < 0)
    blend.SetColour(Colour(c_black));
  else
    blend.SetColour(
        merge_color(Colour(c_black), Colour(c_red), y.ToReal() / (h + 32)));
  GMLSpriteRef *sprite = Var(part, kSlot_sprite_index).ToSprite();
  const double x = Var(part, kSlot_x).ToReal();
  const double angle = Var(part, kSlot_image_angle).ToReal();
  const double alpha = Var(part, kSlot_image_alpha).ToReal();
  GMLVarHandle &k = Var(part, kSlot_loop_index);
  for (k = 0; k < kFloorCopies; k += 1) {
    // Columns stand half a scaled sprite width apart. For k = 0 the distance is 0, and both draws
    // fall on the same place.
    const double d =
        k.ToReal() * sprite_get_width(sprite) * 0.5 * xscale.ToReal();
    const double r = h / 2 + y.ToReal() * 0.5 * xscale.ToReal();
    GMLVarHandle frame = Var(part, kSlot_line_count).Index(k.ToInt());
    draw_sprite_ext(sprite, frame.ToInt(), x + d, r, xscale.ToReal(),
                    yscale.ToReal(), angle, blend.ToColour(), alpha);
    draw_sprite_ext(sprite, frame.ToInt(), x - d, r, xscale.ToReal(),
                    yscale.ToReal(), angle, blend.ToColour(), alpha);
    frame += 0.1;
  }
  if (y < h + kFloorReach)
    y += kFloorSpeed;
  else
    y = kFloorRestart;
}

// Opening for writing creates the file or empties an existing one, and closing at once leaves it
// with no content: its presence is the whole message.
void WriteEmpty(GMLObjectInstance *self, const std::u16string &name) {
  GMLVarHandle &file = Var(self, kSlot_text_file);
  file_text_open_write(file, &name);
  file_text_close(file.ToTextFile());
}

void DeleteWhenPresent(const std::u16string &name) {
  if (file_exists(name))
    file_delete(name);
}

// The markers for the next start, then room 1 from the next frame.
void Leave(GMLObjectInstance *self) {
  const std::u16string xbox = StoreFileName(u"\\xbox");
  // In any gamepad mode other than 0 this marker is kept, unlike the three that are deleted below
  // whenever they exist.
  if (file_exists(xbox) && Global(kGlobal_gamepad_mode) == 0)
    file_delete(xbox);
  DeleteWhenPresent(StoreFileName(u"\\steamon"));
  DeleteWhenPresent(StoreFileName(u"\\steamoff"));
  DeleteWhenPresent(StoreFileName(u"\\alienware"));
  WriteEmpty(self, StoreFileName(u"\\skip"));
  const std::u16string options = StoreFileName(u"\\open_options");
  DeleteWhenPresent(options);
  WriteEmpty(self, options);
  room = rm_1;
}

// The bars grow once the caption has slid out (by 5% of their distance to 29
// a frame) and close the screen when they reach 150.
void DrawBars(GMLObjectInstance *self, double w, double h) {
  draw_set_color(c_black.ToColour());
  GMLVarHandle &bars = Var(self, kSlot_screen_counter_104);
  // From the starting height of 30 the distance to 29 is 1, so the first frame adds only 0.05. The
  // height is 29 + 1.05^n after n frames and reaches 150 on the 99th.
  if (Var(self, kSlot_line_index) > kLastName) {
    if (bars < kBarsEnd)
      bars += (bars.ToReal() - kBarsBase) * kBarsGrowth;
    else
      Var(self, kSlot_menu_locked) = 1;
  }
  draw_rectangle(0, 0, w, bars.ToReal());
  draw_rectangle(0, h - bars.ToReal(), w, h);
}

} // namespace music_credits_draw

void obj_music_credits_screen_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  const double w = music_credits_draw::View(view_wview);
  const double h = music_credits_draw::View(view_hview);
  const double facing = Var(self, kSlot_facing).ToReal();
  // The view rocks between -2 and 2 degrees. The running angle gains 4 a step, so one full swing
  // takes 450 steps.
  view_angle.Index(0) = lengthdir_x(2, facing * 0.2);
  music_credits_draw::DrawSky(w, h);
  music_credits_draw::DrawGlowAndDisc(facing, w, h);
  music_credits_draw::DrawFloor(self, facing, w, h);
  With(obj_title_menu_part, [h](GMLObjectInstance *part) {
    music_credits_draw::DrawFloorLine(part, h);
  });
  DrawOutlinedSurface(Global(kGlobal_view_surface),
                      music_credits_draw::kTextSurface,
                      music_credits_draw::Colour(c_white));
  // The projection returns to an angle of 0 here, so the fade, bars and overlay stay level while
  // the backdrop rocks.
  d3d_set_projection_ortho(0, 0, w, h, 0);
  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  // Fading in takes 18 frames. If the flag is set earlier, the fade-out starts from the value
  // reached: 60 runs down in 12 frames, the full 180 in 36.
  if (Var(self, kSlot_menu_locked) == 0 &&
      pulse < music_credits_draw::kFadeDone) {
    pulse += music_credits_draw::kFadeInStep;
    FadeWashColours(self);
    DrawFadeWash(self, music_credits_draw::kWash, false);
  }
  if (Var(self, kSlot_menu_locked) == 1) {
    // The value is tested before it is lowered, so leaving happens on the frame after the last
    // wash, and the return skips the bars and the overlay.
    if (!(pulse > 0)) {
      music_credits_draw::Leave(self);
      return;
    }
    pulse -= music_credits_draw::kFadeOutStep;
    FadeWashColours(self);
    DrawFadeWash(self, music_credits_draw::kWash, true);
  }
  // The bars come after the fade tests, so a flag set in DrawBars starts the fade-out on the next
  // frame.
  music_credits_draw::DrawBars(self, w, h);
  DrawSubtractiveOverlay(self, music_credits_draw::kVignette);
}

} // namespace gml
