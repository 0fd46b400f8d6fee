/*
 * Runs three title screens from one shared create, step and draw, with a table row supplying each
 * screen's colours, texts and switches. Create records progress where the row asks for it, starts
 * the leave alarm and prepares the per-letter state. The step moves an invisible sweep across the
 * title and renders subtitle and title into global.view_surface, and the draw lays that surface
 * over a colour-cycling background, then adds bars, a caption and the fade. The sweep position
 * advances in the step and the colour phase in the draw, so each depends on its own event being
 * run.
 */
#include "game/objects/front_end/cutscenes/CaptionScreens.h"

#include <stdexcept>
#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/scripts/game_flow/SaveDataFiles.h"
#include "game/scripts/game_flow/ScoringTables.h"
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
namespace caption {

constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendSubtractive = 2;
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignMiddle = 1;
// In these 300 steps the sweep travels 900 pixels, from -192 to 708.
constexpr int32_t kLeaveAlarm = 300;
constexpr double kSweepStart = -192;
constexpr double kSweepStep = 3;
constexpr double kStartFacing = 90;
constexpr double kTrailCopies = 15;
constexpr double kSettleStep = 0.025;
constexpr double kSweepDepth = 64;
constexpr double kSubtitleLift = 36;
constexpr double kTopBar = 55;
constexpr double kBottomBar = 65;
constexpr double kCaptionLift = 58;
// The background band starts at 54 while the top bar reaches down to 55, and it ends 64 above the
// bottom while the lower bar begins at 65. The overlap of one pixel leaves no gap between band and
// bars.
constexpr double kBandTop = 54;
constexpr double kBandBottom = 64;
constexpr int32_t kFadeInStep = 10;
constexpr int32_t kFadeOutStep = 5;
constexpr double kFadeDone = 180;

// Rows hold the addresses of colours and fonts, so the values are read when a screen is drawn and
// not while this table is being set up. Designated initialisers must follow the order in which the
// struct declares its fields.
const CaptionScreenRow kRows[] = {
    {.object = 96,
     .firstCaption = 1333,
     .captionCount = 14,
     .marksProgress = true,
     .setsChapterRoom = false,
     .remakesSurface = true,
     .a1 = &c_black, .a2 = &c_maroon, .b1 = &c_red, .b2 = &c_orange,
     .k = 0.5,
     .t1 = &c_orange, .t2 = &c_white, .s1 = &c_orange, .s2 = &c_maroon,
     .subtitleFont = &fnt_49,
     .phaseStep = 0.25,
     .bottom = CaptionBottom::Black,
     .p0 = &c_black, .p1 = &c_purple, .p2 = &c_teal, .p3 = &c_maroon,
     .amount = 0.25,
     .amountRate = 1.73,
     .tickerSpeed = 8,
     .testsSurface = true,
     .setsCaptionValign = true},
    {.object = 730,
     .firstCaption = 1347,
     .captionCount = 11,
     .marksProgress = true,
     .setsChapterRoom = false,
     .remakesSurface = true,
     .a1 = &c_black, .a2 = &c_maroon, .b1 = &c_purple, .b2 = &c_fuchsia,
     .k = 0.25,
     .t1 = &c_fuchsia, .t2 = &c_white, .s1 = &c_purple, .s2 = &c_fuchsia,
     .subtitleFont = &fnt_49,
     .phaseStep = 0.65,
     .bottom = CaptionBottom::Black,
     .p0 = &c_white, .p1 = &c_aqua, .p2 = &c_teal, .p3 = &c_blue,
     .amount = 0.5,
     .amountRate = 1.73,
     .tickerSpeed = 13,
     .testsSurface = true,
     .setsCaptionValign = true},
    // Kept as the game has it: 411 draws the title layer without testing the
    // surface (nothing is drawn for a missing one) and never remakes it, and
    // its caption keeps the vertical alignment its step left.
    {.object = 411,
     .firstCaption = 1358,
     .captionCount = 11,
     .marksProgress = false,
     .setsChapterRoom = true,
     .remakesSurface = false,
     .a1 = &c_teal, .a2 = &c_blue, .b1 = &c_teal, .b2 = &c_aqua,
     .k = 0.5,
     .t1 = &c_white, .t2 = &c_aqua, .s1 = &c_aqua, .s2 = &c_teal,
     .subtitleFont = &fnt_3,
     .phaseStep = 0.25,
     .bottom = CaptionBottom::YellowWave,
     .p0 = &c_yellow, .p1 = &c_red, .p2 = &c_orange, .p3 = &c_maroon,
     .amount = 0.4,
     .amountRate = 24,
     .tickerSpeed = 12,
     .testsSurface = false,
     .setsCaptionValign = false},
};

// The object number is the key, and the create, step and draw functions at the end pass it as a
// literal. A number without a row throws instead of falling back to another screen's settings.
const CaptionScreenRow &RowOf(int32_t object) {
  for (const CaptionScreenRow &row : kRows) {
    if (row.object == object)
      return row;
  }
  throw std::logic_error("a caption screen without a row");
}

const GMLColour &Colour(const GMLVarHandle *value) { return *value->ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}

void Create(GMLObjectInstance *self, GMLObjectInstance *other,
            const CaptionScreenRow &row) {
  Global(kGlobal_remembered_music) = music_get_current();
  // Fade leaves for the room in this global. Only the row with this switch chooses it here; the
  // other screens use the value already in place.
  if (row.setsChapterRoom)
    Global(kGlobal_chapter_room) = rm_92;
  scr_reset_surfaces(self, other);
  // Level numbers count from 1 and the progress array from 0, so level 1 marks entry 0. The mark
  // is made before the save data is written.
  if (row.marksProgress) {
    const GMLVarHandle level = scr_level_number(self, other);
    Global(kGlobal_level_progress).Index((level - 1).ToInt()) = 1;
    scr_write_save_data(self, other);
  }
  Var(self, kSlot_alarm).Index(0) = kLeaveAlarm;
  Var(self, kSlot_sweep_x) = kSweepStart;
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  // Both arrays get one entry per character of the level name. The step walks the same global, so
  // the name must not grow while the screen is up.
  const int32_t letters = string_length(string(Global(kGlobal_level_name)));
  for (i = 0; i < letters; i += 1) {
    Var(self, kSlot_slide_progress).Index(i.ToInt()) = 1;
    Var(self, kSlot_mode).Index(i.ToInt()) = 0;
  }
  Var(self, kSlot_facing) = kStartFacing;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_pulse_angle) = 0;
  SeedScreenParts(obj_screen_part_97);
  SeedBottomTickers(self);
  // Captions are consecutive text numbers: object 96 takes 1333 to 1346, 730 takes 1347 to 1357
  // and 411 takes 1358 to 1368. Changing a count in the table would run into the next row's texts.
  for (int32_t n = 0; n < row.captionCount; ++n)
    Var(self, kSlot_caption_texts).Index(n) = GameText(row.firstCaption + n);
  // Rounding down turns a draw below 14 into an index from 0 to 13. The choice is made once, so
  // the same caption stays up for the whole screen.
  Var(self, kSlot_caption_choice) = floor(random_real(row.captionCount));
  // Subtitle and title are both placed from this point, the middle of the view-sized surface.
  Var(self, kSlot_x) = View(view_wview) / 2;
  Var(self, kSlot_y) = View(view_hview) / 2;
}

void DrawSubtitle(GMLObjectInstance *self, const CaptionScreenRow &row) {
  const double x = Real(self, kSlot_x);
  const double y = Real(self, kSlot_y);
  const double sweep = Real(self, kSlot_sweep_x);
  const std::u16string subtitle = string(Global(kGlobal_level_subtitle));
  draw_set_font(row.subtitleFont->ToFont());
  draw_set_halign(kAlignCentre);
  // The title letters depend on this vertical alignment too, because Step changes only the
  // horizontal one before drawing them.
  draw_set_valign(kAlignMiddle);
  // The two copies take the sine and the cosine of the same angle, so their shades run a quarter
  // turn apart. The sweep moves 3 pixels a step, which makes 6 degrees here and a cycle of 60
  // steps.
  const GMLColour below = merge_color(Colour(&c_white), Colour(&c_black),
                                      lengthdir_y(0.5, sweep * 2) + 0.5);
  draw_set_color(&below);
  draw_text(x + 1, y - kSubtitleLift + 1, subtitle);
  const GMLColour above = merge_color(Colour(&c_white), Colour(&c_black),
                                      lengthdir_x(0.5, sweep * 2) + 0.5);
  draw_set_color(&above);
  draw_text(x, y - kSubtitleLift, subtitle);
}

// One letter of the title: its settle colour, its trail's length and
// direction, the reveal, and (once revealed) its copies.
void DrawLetter(GMLObjectInstance *self, const CaptionScreenRow &row,
                const std::u16string &title) {
  const double x = Real(self, kSlot_x);
  const double y = Real(self, kSlot_y);
  const double sweep = Real(self, kSlot_sweep_x);
  // The letter number and the running offset live in the instance and are advanced at the end of
  // this function. It must therefore run once per letter, in order, after Step has reset both.
  const int32_t n = Var(self, kSlot_loop_index).ToInt();
  GMLVarHandle &target = Var(self, kSlot_target_x);
  GMLVarHandle &letter = Var(self, kSlot_title_letter);
  letter = string_copy(title, n + 1, 1);
  // The B pair's draw comes first (the last argument first).
  const double bMix = random_real(1);
  // Both numbers are drawn even for a letter that is still hidden, so the use of the random
  // sequence up to here does not depend on what is visible.
  const double aMix = random_real(1);
  // The weight moves between 0 and twice row.k: with 0.5 it covers both colour pairs fully, with
  // 0.25 it gets at most halfway to the second. The offset in the angle makes the colour travel
  // along the title as a wave.
  const GMLColour settle = merge_color(
      merge_color(Colour(row.a1), Colour(row.a2), aMix),
      merge_color(Colour(row.b1), Colour(row.b2), bMix),
      row.k - lengthdir_x(row.k, target.ToReal() * 0.25 - sweep * 1.5));
  Var(self, kSlot_letter_colour).SetColour(settle);
  GMLVarHandle &copies = Var(self, kSlot_player_distance);
  // A letter right at the sweep gets 15 copies, one 50 pixels away 10, one 140 pixels away 1 and
  // one 150 pixels away 0. The distance has no sign, so letters ahead of the sweep react as well
  // as those behind it.
  copies = round(kTrailCopies -
                 point_distance(sweep, y, x + target.ToReal(), y) * 0.1);
  GMLVarHandle slide = Var(self, kSlot_slide_progress).Index(n);
  // Out of the sweep's reach a letter still needs one copy, or a title letter that has been
  // revealed would vanish again.
  if (copies < 1) {
    copies = 1;
    if (slide < 1)
      slide += kSettleStep;
  } else {
    // Within reach the letter is marked as revealed, and nothing in the step or draw takes the
    // mark back, so it stays visible after the sweep has gone.
    slide = 0;
    Var(self, kSlot_mode).Index(n) = 1;
  }
  GMLVarHandle &angle = Var(self, kSlot_enemy_angle_136);
  // The trail points away from a spot 64 pixels below the title line at the sweep's position. A
  // letter directly above it gets 90 degrees, straight up, and the trail swings over as the sweep
  // passes.
  angle = point_direction(sweep, y + kSweepDepth, x + target.ToReal(), y);
  if (Var(self, kSlot_mode).Index(n) == 1) {
    GMLVarHandle &copy = Var(self, kSlot_screen_counter_132);
    for (copy = 0; copy < copies; copy += 1) {
      GMLColour colour;
      // Each copy lies one pixel further out and is drawn over the one before. The weights run
      // from 0 for the copy in place to at most 14/15 for the outermost, which nearly reaches the
      // second trail colour.
      if (copies > 1) {
        colour = merge_color(Colour(row.t1), Colour(row.t2),
                             copy.ToReal() * (1.0 / 15));
      } else {
        // A single copy mixes a flicker, newly drawn every frame, with the settle colour. A slide
        // of 0 shows only the flicker and 1 only the settle colour.
        colour = merge_color(
            merge_color(Colour(row.s1), Colour(row.s2), random_real(1)),
            settle, slide.ToReal());
      }
      draw_set_color(&colour);
      draw_text(x + target.ToReal() + lengthdir_x(copy.ToReal(), angle.ToReal()),
                y + lengthdir_y(copy.ToReal(), angle.ToReal()),
                string(letter));
    }
  }
  // The offset grows by this letter's own width, so hidden letters also keep their place and the
  // title does not shift as it is revealed.
  target += string_width(string(letter));
  Var(self, kSlot_loop_index) += 1;
}

void Step(GMLObjectInstance *self, const CaptionScreenRow &row) {
  GMLVarHandle &surface = Global(kGlobal_view_surface);
  if (row.remakesSurface && !surface_exists(surface.ToSurface())) {
    surface_create(surface, View(view_wview), View(view_hview));
    ClearSurface(surface);
  }
  surface_set_target(surface.ToSurface());
  // The surface is wiped to fully transparent every step, so no trail remains from the step before
  // and the background can show between the letters.
  draw_clear_alpha(c_black.ToColour(), 0);
  // The subtitle sets its own font and centred alignment, so it has to be finished before the
  // title's settings below. It also reads the sweep before this step moves it.
  DrawSubtitle(self, row);
  const std::u16string title = string(Global(kGlobal_level_name));
  // The font must be in place before the title's width is measured, since that width decides where
  // the first letter starts.
  draw_set_font(fnt_6.ToFont());
  Var(self, kSlot_loop_index) = 0;
  Var(self, kSlot_sweep_x) += kSweepStep;
  // Half the width to the left of centre is the first letter's left edge, which is why the letters
  // are then drawn left-aligned.
  Var(self, kSlot_target_x) = -string_width(title) * 0.5;
  draw_set_halign(kAlignLeft);
  const int32_t letters = string_length(title);
  for (int32_t n = 0; n < letters; ++n)
    DrawLetter(self, row, title);
  surface_reset_target();
}

// Steps 1 and 2 of the draw: the phase and the background's two colours.
void CycleColours(GMLObjectInstance *self, const CaptionScreenRow &row) {
  GMLVarHandle &facing = Var(self, kSlot_facing);
  // The phase moves before it is read, so the first frame already lies one step past the starting
  // 90 degrees.
  facing += row.phaseStep;
  const double f = facing.ToReal();
  // Despite its slot name, this colour fills the lower edge of the background in Draw; the back
  // colour set further down fills the upper edge.
  GMLVarHandle &bottom = Var(self, kSlot_text_colour);
  if (row.bottom == CaptionBottom::Black)
    bottom.SetColour(Colour(&c_black));
  else
    bottom.SetColour(merge_color(Colour(&c_yellow), Colour(&c_white),
                                 lengthdir_x(0.3, f * 3) + 0.7));
  // The first two colours trade places completely, while the third is mixed in by a quarter at
  // most. The unequal rates keep the two swings from moving in step.
  const GMLColour cycle = merge_color(
      merge_color(Colour(row.p1), Colour(row.p2), lengthdir_x(0.5, f * 3.12) + 0.5),
      Colour(row.p3), lengthdir_y(0.125, f * 1.73) + 0.125);
  // The weight runs from 0 to twice row.amount: up to 0.5 for object 96, 1 for 730 and 0.8 for
  // 411. With a phase step of 0.25, a rate of 24 turns 6 degrees a frame and pulses every 60
  // frames.
  Var(self, kSlot_back_colour)
      .SetColour(merge_color(Colour(row.p0), cycle,
                             lengthdir_y(row.amount, f * row.amountRate) +
                                 row.amount));
}

void DrawTitleLayer(const CaptionScreenRow &row, const ScreenDressingRow &dressing) {
  const GMLVarHandle &surface = Global(kGlobal_view_surface);
  if (row.testsSurface) {
    DrawOutlinedSurface(surface, dressing.surface, Colour(&c_white));
    return;
  }
  // Tinting the surface black turns its text into silhouettes. They have to be drawn before the
  // untinted copy, which would otherwise be covered by its own outline.
  for (const SurfaceOffset &offset : dressing.surface.outline)
    draw_surface_ext(surface.ToSurface(), offset.x, offset.y, 1, 1, 0,
                     c_black.ToColour(), 1);
  draw_surface_ext(surface.ToSurface(), 0, 0, 1, 1, 0, c_white.ToColour(), 1);
}

void DrawCaption(GMLObjectInstance *self, const CaptionScreenRow &row) {
  const double w = View(view_wview);
  const double h = View(view_hview);
  d3d_set_projection_ortho(0, 0, w, h, 0);
  draw_set_font(fnt_2.ToFont());
  draw_set_halign(kAlignCentre);
  if (row.setsCaptionValign)
    draw_set_valign(kAlignMiddle);
  const std::u16string caption = string(
      Var(self, kSlot_caption_texts).Index(Var(self, kSlot_caption_choice).ToInt()));
  // Four black copies, each one pixel off, form an outline, and the grey text goes on last. At 58
  // pixels above the bottom edge the line lies inside the lower bar.
  draw_set_color(c_black.ToColour());
  draw_text(w / 2, h - kCaptionLift - 1, caption);
  draw_text(w / 2, h - kCaptionLift + 1, caption);
  draw_text(w / 2 - 1, h - kCaptionLift, caption);
  draw_text(w / 2 + 1, h - kCaptionLift, caption);
  draw_set_color(c_dkgray.ToColour());
  draw_text(w / 2, h - kCaptionLift, caption);
}

// The fade-in over the first 18 frames; once the alarm has set menu_locked the
// fade-out over 36, then global.chapter_room is requested every frame (no
// overlay) until the room changes.
void Fade(GMLObjectInstance *self, const ScreenDressingRow &dressing) {
  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  if (Var(self, kSlot_menu_locked) == 0 && pulse < kFadeDone) {
    pulse += kFadeInStep;
    FadeWashColours(self);
    DrawFadeWash(self, dressing.wash, false);
  }
  if (Var(self, kSlot_menu_locked) == 1) {
    // The test comes before the subtraction, so the wash is still drawn on the frame that brings
    // the value to 0, and the room is requested one frame later.
    if (pulse > 0) {
      pulse -= kFadeOutStep;
      FadeWashColours(self);
      DrawFadeWash(self, dressing.wash, true);
    } else {
      room_goto(Global(kGlobal_chapter_room).ToRoom());
    }
  }
}

void Draw(GMLObjectInstance *self, const CaptionScreenRow &row) {
  const ScreenDressingRow &dressing = ScreenDressingOf(DressedScreen::Caption);
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double vx = View(view_xview);
  const double vy = View(view_yview);
  // The two background colours must be computed before the gradient below reads them from their
  // slots.
  CycleColours(self, row);
  d3d_set_projection_ortho(0, 0, w, h, 0);
  draw_rectangle_color(vx, vy + kBandTop, vx + w, vy + h - kBandBottom,
                       Var(self, kSlot_back_colour).ToColour(),
                       Var(self, kSlot_back_colour).ToColour(),
                       Var(self, kSlot_text_colour).ToColour(),
                       Var(self, kSlot_text_colour).ToColour());
  DrawScreenParts(obj_screen_part_97, nullptr);
  DrawBottomTickers(self, -row.tickerSpeed, TickerWrap::LeftEdge,
                    Colour(&c_black));
  // Only the title layer is drawn with the view's current angle. The projection goes back to 0
  // afterwards, so the bars and the caption stay level.
  d3d_set_projection_ortho(0, 0, w, h, View(view_angle));
  DrawTitleLayer(row, dressing);
  SwayView(Real(self, kSlot_facing));
  d3d_set_projection_ortho(0, 0, w, h, 0);
  // The bars come after the background, the parts, the tickers and the title, so they cut off
  // whatever reaches into the top 55 or the bottom 65 pixels.
  draw_set_color(c_black.ToColour());
  draw_rectangle(0, 0, w, kTopBar);
  draw_rectangle(0, h, w, h - kBottomBar);
  DrawCaption(self, row);
  Fade(self, dressing);
  DrawScreenFinish(self, dressing);
}

} // namespace caption

// The span points at the static table without copying it, so it stays valid for as long as the
// program runs.
std::span<const CaptionScreenRow> CaptionScreenRows() { return caption::kRows; }

// Each screen keeps its own entry point per event, and the literal number is the only thing that
// ties it to its row. It has to match that row's object field.
void obj_caption_screen_96_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  caption::Create(self, other, caption::RowOf(96));
}
void obj_caption_screen_730_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  caption::Create(self, other, caption::RowOf(730));
}
void obj_caption_screen_411_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  caption::Create(self, other, caption::RowOf(411));
}

// The row is looked up again on every step and draw, so no reference to it has to be kept in the
// instance.
void obj_caption_screen_96_step(GMLObjectInstance *self, GMLObjectInstance *) {
  caption::Step(self, caption::RowOf(96));
}
void obj_caption_screen_730_step(GMLObjectInstance *self, GMLObjectInstance *) {
  caption::Step(self, caption::RowOf(730));
}
void obj_caption_screen_411_step(GMLObjectInstance *self, GMLObjectInstance *) {
  caption::Step(self, caption::RowOf(411));
}

void obj_caption_screen_96_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  caption::Draw(self, caption::RowOf(96));
}
void obj_caption_screen_730_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  caption::Draw(self, caption::RowOf(730));
}
void obj_caption_screen_411_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  caption::Draw(self, caption::RowOf(411));
}

// Enter changes no state here, so pressing it does not shorten the wait for the leave alarm.
void obj_caption_screen_96_key_press_enter(GMLObjectInstance *, GMLObjectInstance *) {}

} // namespace gml
