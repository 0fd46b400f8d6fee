/*
 * Types titles out letter by letter over a dark moving band, dims each finished one, and then
 * leaves for global.next_room. One draw is one step: Type moves the reveal position, DrawTitle
 * paints the letters and sums their glows, EndTitle uses that sum to dim or change the title, and
 * Fade handles arrival and departure. menu_locked is 0 while titles run and 1 while leaving. The
 * order matters, since Type uses the letter count the previous DrawTitle left in loop_index, and
 * Fade acts on the lock EndTitle may just have set.
 */
#include "game/objects/front_end/cutscenes/TransitionScreen.h"

#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace transition {

constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;
constexpr int32_t kBlendSubtractive = 2;
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignMiddle = 1;
constexpr int32_t kParticles = 30;
constexpr int32_t kGlowEntries = 15;
// A lit glow starts at 10 and loses 0.25 a draw, so it lasts 40 draws.
constexpr double kGlowFull = 10;
constexpr double kGlowFade = 0.25;
constexpr double kTypingStep = 0.1;
constexpr double kDimStep = 0.05;
constexpr double kBand = 64;
constexpr double kPictureWidth = 400;
constexpr double kPictureHeight = 256;
constexpr int32_t kFadeInStep = 10;
constexpr int32_t kFadeOutStep = 5;
constexpr double kFadeDone = 180;

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}
// The title is looked up by line_index on each call, so a change of line in EndTitle shows from
// the next draw on.
std::u16string Title(GMLObjectInstance *self) {
  return string(Global(kGlobal_chapter_titles)
                    .Index(Var(self, kSlot_line_index).ToInt()));
}

// Typing: once the fade-in is over, the reveal position gains 0.1 a frame; a
// character is revealed when its integer part grows (in doubles, so on the
// typing frames 11, 21, 30, 40, 50, 61, ...), with a click unless it is a
// space or past the end, and its glow entry lit.
void Type(GMLObjectInstance *self) {
  GMLVarHandle &reveal = Var(self, kSlot_screen_text_123);
  const std::u16string title = Title(self);
  // Typing waits until Fade has brought pulse_angle to 180, and stops once the lock is set or the
  // reveal has reached the title's length.
  if (!(Var(self, kSlot_pulse_angle) >= kFadeDone &&
        Var(self, kSlot_menu_locked) == 0 && reveal < string_length(title)))
    return;
  reveal += kTypingStep;
  const double s = reveal.ToReal();
  if (!(floor(s) > floor(s - kTypingStep)))
    return;
  // string_copy counts from 1: with s at about 1.1 the position is about 2.1 and names the second
  // character.
  const GMLVarHandle position(s + 1);
  if (!(string_copy(title, position.ToInt(), 1) == u" " ||
        s >= string_length(title)))
    sound_play(snd_50.ToSound());
  // loop_index still holds the number of letters drawn last frame, which is the zero-based index
  // of the one now appearing. With one letter on screen, entry 1 is lit.
  Var(self, kSlot_slide_progress).Index(Var(self, kSlot_loop_index).ToInt()) =
      kGlowFull;
}

void CycleColours(GMLObjectInstance *self) {
  const double f = Real(self, kSlot_facing);
  GMLVarHandle &back = Var(self, kSlot_back_colour);
  // The inner amounts run from 0 to 1 and from 0 to 0.4, the outer one from 0.3 to 0.9, so each is
  // a valid blend. facing is advanced in DrawTitle, so the value used here is the one the previous
  // draw left.
  back.SetColour(merge_color(
      merge_color(Colour(c_dkgray), Colour(c_navy), lengthdir_x(0.5, f * 0.5) + 0.5),
      merge_color(Colour(c_black), Colour(c_teal), lengthdir_x(0.2, f * 0.67) + 0.2),
      lengthdir_x(0.3, f) + 0.6));
  // The view sways up to 2 degrees each way over 360 draws. DrawTitle passes this angle to its
  // projection, so it must be set first.
  view_angle.Index(0) = lengthdir_x(2, f);
  // A grey of brightness 0, 1 or 2 takes three quarters of the mix, which leaves a quarter of the
  // cycled colour and a faint flicker.
  const int32_t flicker = floor(random_real(3));
  back.SetColour(merge_color(*back.ToColour(), make_color_hsv(0, 0, flicker), 0.75));
  Var(self, kSlot_text_colour).SetColour(Colour(c_black));
}

void DrawBand(GMLObjectInstance *self) {
  d3d_set_projection_ortho_widescreen(0, 0, kPictureWidth, kPictureHeight, 0);
  const GMLColour *back = Var(self, kSlot_back_colour).ToColour();
  const GMLColour *text = Var(self, kSlot_text_colour).ToColour();
  // The top corners take back_colour and the bottom ones text_colour, which CycleColours has just
  // set to black, so the band darkens downwards.
  draw_rectangle_color(0, kBand, View(view_wview), View(view_hview) - kBand,
                       back, back, text, text);
}

// The thirty particles, drawn subtracted and moved; they wrap inside the band.
void DrawParticles(GMLObjectInstance *self) {
  const double w = View(view_wview);
  const double h = View(view_hview);
  draw_set_blend_mode(kBlendSubtractive);
  for (int32_t i = 0; i < kParticles; ++i) {
    // Positions sit in the globals temp_x and temp_y, so other code writing these arrays while the
    // screen runs would move the particles.
    GMLVarHandle x = Global(kGlobal_temp_x).Index(i);
    GMLVarHandle y = Global(kGlobal_temp_y).Index(i);
    GMLVarHandle angle = Var(self, kSlot_screen_angle_150).Index(i);
    GMLVarHandle turn = Var(self, kSlot_enemy_array_126).Index(i);
    const double speed = Var(self, kSlot_max_speed).Index(i).ToReal();
    // A white centre falling to a black rim, when subtracted, darkens most in the middle and not
    // at all at the edge, which gives soft dark spots.
    draw_circle_color(x.ToReal(), y.ToReal(),
                      Var(self, kSlot_particle_radius).Index(i).ToReal() +
                          random_real(0.5),
                      c_white.ToColour(), c_black.ToColour());
    x += lengthdir_x(speed, angle.ToReal());
    y += lengthdir_y(speed, angle.ToReal());
    angle += turn;
    // The rounding gives 2 for values from 1.5 to 2.5 out of 30, a chance of about 1 in 30 a
    // frame. The particle then gets a new turn of -4 to 4 degrees a frame.
    if (round(random_real(30)) == 2)
      turn = random_real(8) - 4;
    if (x < 0)
      x += w;
    // The shift is the band's height. With a view 256 high that is 128, so y 63 comes back at 191.
    // The create scatters y over the whole view, and these tests bring the strays into the band.
    if (y < kBand)
      y += h - 2 * kBand;
    if (y > h - kBand)
      y -= h - 2 * kBand;
    if (x > w)
      x -= w;
  }
  draw_set_blend_mode(kBlendNormal);
}

void DrawGlyph(double x, double y, const std::u16string &c) {
  draw_text_transformed(x, y, c, 1, 1, 0);
}

// The characters revealed so far: outline, body in a red-orange wave dimmed by
// speed_factor, then the glow copies; the glows fade and are summed into
// saved_solid.
void DrawTitle(GMLObjectInstance *self) {
  d3d_set_projection_ortho(View(view_xview), View(view_yview), View(view_wview),
                           View(view_hview), View(view_angle));
  draw_set_font(fnt_7.ToFont());
  draw_set_valign(kAlignMiddle);
  draw_set_halign(kAlignLeft);
  const std::u16string title = Title(self);
  GMLVarHandle &n = Var(self, kSlot_loop_index);
  n = 0;
  Var(self, kSlot_facing) += 1;
  GMLVarHandle &target = Var(self, kSlot_target_x);
  target = View(view_wview) / 2 - string_width(title) * 0.5;
  GMLVarHandle &glows = Var(self, kSlot_saved_solid);
  glows = 0;
  const double y = View(view_hview) / 2;
  const double facing = Real(self, kSlot_facing);
  const double dim = Real(self, kSlot_speed_factor);
  // The test is strict: at -1 or 0 nothing is drawn, at 0.1 the first letter, at 1.1 the first
  // two. n ends as the count drawn, which Type needs in the next frame.
  while (n < Var(self, kSlot_screen_text_123)) {
    const int32_t i = n.ToInt();
    GMLVarHandle &c = Var(self, kSlot_screen_text_198);
    c = string_copy(title, i + 1, 1);
    const std::u16string glyph = string(c);
    const double x = target.ToReal();
    draw_set_color(c_black.ToColour());
    DrawGlyph(x, y - 1, glyph);
    DrawGlyph(x, y + 1, glyph);
    DrawGlyph(x + 1, y, glyph);
    DrawGlyph(x - 1, y, glyph);
    // dim blends up from black: 1 gives the full wave colour, 0 a body as black as the outline.
    // The title therefore goes dark and not transparent.
    const GMLColour body = merge_color(
        Colour(c_black),
        merge_color(Colour(c_red), Colour(c_orange),
                    lengthdir_x(0.5, facing + 5 * i) + 0.5),
        dim);
    draw_set_color(&body);
    DrawGlyph(x, y, glyph);
    GMLVarHandle glow = Var(self, kSlot_slide_progress).Index(i);
    draw_set_blend_mode(kBlendAdditive);
    GMLVarHandle &k = Var(self, kSlot_screen_counter_132);
    // A glow of 9.75 still gives 10 copies, added in the body colour. Copy k strays up to k / 2
    // pixels each way, so copy 0 sits on the letter and copy 9 moves by at most 4.5.
    for (k = 0; k < ceil(glow.ToReal()); k += 1) {
      const double spread = k.ToReal();
      // The y draw comes first (the last argument first).
      const double dy = random_real(spread);
      const double dx = random_real(spread);
      DrawGlyph(x + 0.5 * spread - dx, y + 0.5 * spread - dy, glyph);
    }
    draw_set_blend_mode(kBlendNormal);
    if (glow > 0)
      glow -= kGlowFade;
    // Summed after the fade step, so the total is 0 in the very draw in which the last glow ends,
    // and EndTitle can act on it at once.
    glows += glow;
    n += 1;
    target += string_width(glyph);
  }
}

// A complete title whose glows are gone dims over 20 frames; then the next
// title starts, or after the last one the screen leaves.
void EndTitle(GMLObjectInstance *self) {
  GMLVarHandle &reveal = Var(self, kSlot_screen_text_123);
  if (!(Var(self, kSlot_saved_solid) == 0 &&
        reveal >= string_length(Title(self))))
    return;
  GMLVarHandle &dim = Var(self, kSlot_speed_factor);
  if (dim > 0) {
    dim -= kDimStep;
    return;
  }
  // A later title starts at 0 and not at the create's -1, so its first letter shows in the next
  // draw with no pause or click. The integer part does not grow there, so Type would not light
  // entry 0 and it is lit here. After the last title the 0 also keeps the test above false during
  // the fade-out, provided the title has characters.
  dim = 1;
  reveal = 0;
  Var(self, kSlot_slide_progress).Index(0) = kGlowFull;
  GMLVarHandle &line = Var(self, kSlot_line_index);
  if (line < Var(self, kSlot_menu_position_172))
    line += 1;
  else
    Var(self, kSlot_menu_locked) = 1;
}

// The destination's track, then the room; asked every frame until the room
// changes.
void Leave() {
  // Room 111 has its own track, room 151 starts none, and other rooms share the second track.
  const GMLVarHandle &next = Global(kGlobal_next_room);
  if (next == rm_111)
    music_play_file(GMLVarHandle(string(working_directory) + u"\\DreskelIntro.mp3"));
  else if (!(next == rm_151))
    music_play_file(GMLVarHandle(string(working_directory) + u"\\Ombrelin.mp3"));
  room_goto(next.ToRoom());
}

void Fade(GMLObjectInstance *self) {
  const ScreenDressingRow &dressing = ScreenDressingOf(DressedScreen::Title);
  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  if (Var(self, kSlot_menu_locked) == 0 && pulse < kFadeDone) {
    pulse += kFadeInStep;
    FadeWashColours(self);
    DrawFadeWash(self, dressing.wash, false);
  }
  if (Var(self, kSlot_menu_locked) == 1) {
    // From 180 the pulse takes 36 draws to reach 0. Leave is first called on the draw after that,
    // once the last wash has been drawn.
    if (pulse > 0) {
      pulse -= kFadeOutStep;
      FadeWashColours(self);
      DrawFadeWash(self, dressing.wash, true);
    } else {
      Leave();
    }
  }
}

void DrawOverlay(GMLObjectInstance *self) {
  draw_set_blend_mode(kBlendSubtractive);
  GMLVarHandle &offset = Var(self, kSlot_scanline_offset);
  // A new offset between -32 and 0 on each draw makes the tiled sprite jump vertically.
  offset = -random_real(32);
  draw_sprite_tiled(spr_74.ToSprite(), 0, 0, offset.ToReal());
  const double radius = View(view_wview) * 0.75 + random_real(10);
  // Subtracting black at the centre changes nothing, while lime at the rim takes green away, so
  // the picture loses green towards its edges. With a view 400 wide the radius is 300 to 310.
  draw_circle_color(Real(self, kSlot_x), Real(self, kSlot_y), radius,
                    c_black.ToColour(), c_lime.ToColour());
  draw_set_blend_mode(kBlendNormal);
}

} // namespace transition

void obj_transition_screen_create(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace transition;
  // Starting at -1 gives a pause of ten typing frames, and the first letter comes on the eleventh.
  Var(self, kSlot_screen_text_123) = -1;
  Var(self, kSlot_menu_position_172) = 1;
  Var(self, kSlot_line_index) = 0;
  for (int32_t i = 0; i < kGlowEntries; ++i)
    Var(self, kSlot_slide_progress).Index(i) = 0;
  // Entry 0 starts lit, yet it does not fade during the pause, because DrawTitle touches the glows
  // of revealed letters only.
  Var(self, kSlot_slide_progress).Index(0) = kGlowFull;
  Var(self, kSlot_speed_factor) = 1;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_pulse_angle) = 0;
  Var(self, kSlot_facing) = random_real(10000);
  for (int32_t i = 0; i < kParticles; ++i) {
    Var(self, kSlot_particle_radius).Index(i) = random_real(2) + 1;
    Var(self, kSlot_screen_angle_150).Index(i) = random_real(360);
    Var(self, kSlot_max_speed).Index(i) = random_real(2) + 1;
    Var(self, kSlot_enemy_array_126).Index(i) = random_real(8) - 4;
    Global(kGlobal_temp_x).Index(i) = random_real(View(view_wview));
    Global(kGlobal_temp_y).Index(i) = random_real(View(view_hview));
  }
}

void obj_transition_screen_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace transition;
  Type(self);
  CycleColours(self);
  DrawBand(self);
  DrawParticles(self);
  DrawTitle(self);
  EndTitle(self);
  // DrawTitle leaves a projection turned by view_angle, so the level one is set again, or the wash
  // and the overlay would sway with the title.
  d3d_set_projection_ortho_widescreen(0, 0, kPictureWidth, kPictureHeight, 0);
  Fade(self);
  DrawOverlay(self);
}

} // namespace gml
