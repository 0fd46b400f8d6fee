/*
 * Builds the credits picture from back to front: a shifting backdrop, the trails and text surfaces
 * painted by the step event, the edge bars, the fade wash and a vignette. It also advances what
 * depends on drawing, namely the rocking angle, the scroll of the thanks text and the fade. While
 * the close flag is 0 the fade value climbs to 180; once a handler raises the flag, Close runs it
 * back down and then changes room.
 */
#include <string>

#include "game/objects/front_end/credits/CreditsScreen.h"
#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace credits_draw {

constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;
constexpr double kProjectionWidth = 400;
constexpr double kProjectionHeight = 256;
constexpr double kBarHeight = 60;
constexpr double kScrollStep = 0.2;
// The click handler in CreditsScreen.cpp adds the same 128 to the text height, and the two have to
// stay equal.
constexpr double kScrollTail = 128;
constexpr double kStillCaption = 0.05;
constexpr int32_t kFadeInStep = 10;
constexpr int32_t kFadeOutStep = 5;
// Fading in takes 18 draws at 10 each; fading out from 180 takes 36 at 5 each.
constexpr double kFadeDone = 180;
constexpr int32_t kFirstTitleText = 1637;
constexpr int32_t kSecondTitleText = 1638;

const SurfaceOffset kOutline[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
const OutlinedSurfaceRow kTextSurface = {kOutline, false};
const FadeWashRow kWash = {WashPlace::RoomView, 10};
const EdgeBarsRow kBars = {1, kBarHeight};
const VignetteRow kVignette = {0.5, VignetteSize::ByPort, 3, 30};

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}
void Projection(double angle) {
  d3d_set_projection_ortho_widescreen(0, 0, kProjectionWidth, kProjectionHeight,
                                      angle);
}

// The lower corners draw their own random amounts, the last corner's first.
void DrawBackdrop(double facing, double w, double h) {
  const GMLColour c1 = merge_color(Colour(c_black), Colour(c_navy),
                                   0.1 + lengthdir_x(0.1, facing * 0.5));
  const GMLColour c2 = merge_color(Colour(c_black), Colour(c_navy),
                                   0.1 + lengthdir_x(0.1, facing * 2));
  // The red weight swings between 0.1 and 0.7, and each lower corner adds up to 0.05 of its own,
  // which makes the lower edge flicker.
  const double lower = 0.4 + lengthdir_x(0.3, facing * 0.76);
  const double corner4 = random_real(0.05);
  const double corner3 = random_real(0.05);
  const GMLColour c3 =
      merge_color(Colour(c_maroon), Colour(c_red), lower + corner3);
  const GMLColour c4 =
      merge_color(Colour(c_maroon), Colour(c_red), lower + corner4);
  draw_rectangle_color(0, kBarHeight, w, h - kBarHeight, &c1, &c2, &c3, &c4);
}

// The picture rocks while the thanks text rolls; before that it is set level
// again once the caption has faded.
void Rock(GMLObjectInstance *self, double facing) {
  // The angle swings 2 degrees either way. The facing grows by 2 a step, so 0.2 of it needs 900
  // steps for a full swing.
  if (Var(self, kSlot_credit_thanks_rolling) == 1)
    view_angle.Index(0) = lengthdir_x(2, facing * 0.2);
  else if (Var(self, kSlot_credit_caption_alpha) <= kStillCaption)
    view_angle.Index(0) = 0;
}

void Scroll(GMLObjectInstance *self) {
  if (!(Var(self, kSlot_credit_thanks_rolling) == 1))
    return;
  // The font has to be set before string_height, which measures in the current one.
  draw_set_font(fnt_21.ToFont());
  GMLVarHandle &scroll = Var(self, kSlot_screen_room_302);
  const double end =
      string_height(string(Var(self, kSlot_credit_thanks_text))) + kScrollTail;
  // At 0.2 a draw the text climbs 1 px in five draws. A text 1000 px high scrolls from 58 to 1128
  // in about 5350 draws.
  if (scroll < end)
    scroll += kScrollStep;
}

void DrawTrails(double facing) {
  draw_set_blend_mode(kBlendAdditive);
  // Three weights at different rates mix the four colours, so the tint takes long to repeat.
  const GMLColour tint = merge_color(
      merge_color(Colour(c_fuchsia), Colour(c_aqua),
                  0.5 + lengthdir_x(0.5, facing * 0.4)),
      merge_color(Colour(c_yellow), Colour(c_lime),
                  0.5 + lengthdir_x(0.5, facing)),
      0.5 + lengthdir_x(0.5, facing * 0.1));
  draw_surface_ext(Global(kGlobal_decal_surface).ToSurface(), 0, 0, 1, 1, 0,
                   &tint, 0.4);
  // The text surface and the bars that follow expect normal blending.
  draw_set_blend_mode(kBlendNormal);
}

// The fade-out lowers the music with the picture, then the chapter-title
// screen (room 44) leads on to room 151.
void Close(GMLObjectInstance *self) {
  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  // The fade starts from whatever value the fade-in had reached, so closing early takes fewer
  // draws: from 90 it is 18.
  if (pulse > 0) {
    pulse -= kFadeOutStep;
    // The pulse serves as the volume scale too: 180 is full volume, 90 is half and 0 is silence.
    music_set_volume(pulse.ToReal() / 180);
    FadeWashColours(self);
    DrawFadeWash(self, kWash, true);
    return;
  }
  // Reached on the draw after the pulse hits 0, so the last step of the fade is still shown.
  music_stop();
  Global(kGlobal_chapter_titles).Index(0) = GameText(kFirstTitleText);
  Global(kGlobal_chapter_titles).Index(1) = GameText(kSecondTitleText);
  Global(kGlobal_next_room) = rm_151;
  room_goto(rm_44.ToRoom());
}

} // namespace credits_draw

void obj_credits_screen_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  const double w = credits_draw::View(view_wview);
  const double h = credits_draw::View(view_hview);
  const double facing = credits_draw::Real(self, kSlot_facing);
  credits_draw::Projection(0);
  credits_draw::DrawBackdrop(facing, w, h);
  // Rock has to come before the next projection, which reads the angle it sets.
  credits_draw::Rock(self, facing);
  credits_draw::Projection(credits_draw::View(view_angle));
  credits_draw::Scroll(self);
  credits_draw::DrawTrails(facing);
  DrawOutlinedSurface(Global(kGlobal_view_surface), credits_draw::kTextSurface,
                      credits_draw::Colour(c_white));
  // Back to a level projection, so the bars and the fade wash do not rock with the picture.
  credits_draw::Projection(0);
  DrawEdgeBars(credits_draw::kBars);
  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  // The fade-in stops as soon as the flag is raised, so it and Close do not both change the pulse
  // in one draw.
  if (Var(self, kSlot_screen_flag_380) == 0 &&
      pulse < credits_draw::kFadeDone) {
    pulse += credits_draw::kFadeInStep;
    FadeWashColours(self);
    DrawFadeWash(self, credits_draw::kWash, false);
  }
  if (Var(self, kSlot_screen_flag_380) == 1)
    credits_draw::Close(self);
  // The vignette comes last, in plain view coordinates, so it lies over the bars and the fade as
  // well.
  d3d_set_projection_ortho(0, 0, w, h, 0);
  DrawSubtractiveOverlay(self, credits_draw::kVignette);
}

} // namespace gml
