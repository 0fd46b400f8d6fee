/*
 * Runs the state of the closing credits and paints their text and particle trails into surfaces,
 * which the draw event later puts on screen. An alarm sets the pace: it locks the current entry,
 * and the step then fades that entry out, moves to the next and unlocks it. After the last entry
 * the lock stays on and the thanks text is painted instead. Each step reads the pad, restores lost
 * surfaces, updates the colours and fades, and only then paints. The input handlers just raise a
 * flag, which the draw event answers by closing the screen.
 */
#include "game/objects/front_end/credits/CreditsScreen.h"

#include <span>
#include <string>

#include "game/objects/front_end/credits/CreditsContent.h"
#include "game/objects/front_end/dressing/PadSkipLatch.h"
#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/SaveDataFiles.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadConfirms.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace credits_screen {

constexpr int32_t kPadStart = 5;
constexpr int32_t kEndChapter = 15;
constexpr int32_t kBestGrade = 15;
// At 0.01 a step a fade takes about 100 steps, so an entry has about 100 steps to leave and the
// next about 100 to appear, which leaves some 120 at full strength. A pace below 200 would cut the
// fade-in short.
constexpr int32_t kEntryPace = 320;
// The index of the last row of CreditEntries(); it has to change with that table, because the
// alarm and Fade both use it as their stopping point.
constexpr int32_t kLastEntry = 14;
constexpr double kScrollStart = 58;
constexpr int32_t kParts = 24;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignTop = 3;
constexpr double kFadeStep = 0.01;
constexpr int32_t kNameCopies = 12;
constexpr double kTrailKeep = 0.994;
constexpr double kTrailClear = 0.1;
constexpr double kTrailGrowth = 1.02;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}

const int32_t kSurfaces[] = {kGlobal_view_surface, kGlobal_decal_surface,
                             kGlobal_floor_surface};

// Copies the table into instance arrays with the captions already localised, so the alarm can
// compare neighbouring captions and PaintEntry can index both arrays by line.
void FillEntries(GMLObjectInstance *self) {
  const std::span<const CreditEntryRow> entries = CreditEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const int32_t n = int32_t(i);
    Var(self, kSlot_credit_role_captions).Index(n) = GameText(entries[i].caption);
    Var(self, kSlot_credit_name_blocks).Index(n) = entries[i].names;
  }
}

void ReadPad(GMLObjectInstance *self, GMLObjectInstance *other) {
  // The pad counts only in gamepad mode, while the click and Escape handlers return in that mode,
  // so one kind of input is live at a time.
  if (!(Global(kGlobal_gamepad_mode) == 1))
    return;
  const GMLVarHandle buttons[] = {GMLVarHandle(kPadStart),
                                  Global(kGlobal_menu_value_600),
                                  Global(kGlobal_screen_value_621)};
  if (PadButtonsPressed(self, other, buttons))
    scr_pad_credits_exit(self, other);
}

// The entry fades in while the screen is not changing entries; while it is,
// the names (and the caption when the next entry has another) fade out, and
// once the names are gone the next entry begins.
void Fade(GMLObjectInstance *self) {
  GMLVarHandle &names = Var(self, kSlot_credit_names_alpha);
  GMLVarHandle &caption = Var(self, kSlot_credit_caption_alpha);
  if (Var(self, kSlot_menu_locked) == 0) {
    if (names < 1)
      names += kFadeStep;
    if (caption < 1)
      caption += kFadeStep;
  }
  if (!(Var(self, kSlot_menu_locked) == 1))
    return;
  if (Var(self, kSlot_credit_caption_changes) == 1 && caption > 0)
    caption -= kFadeStep;
  if (names > 0)
    names -= kFadeStep;
  GMLVarHandle &line = Var(self, kSlot_line_index);
  // The line moves on only once the names are invisible, so the swap is not seen. On entry 14 this
  // test fails: the lock stays on, the faded entry does not return, and the index stays inside the
  // table.
  if (names <= 0 && line < kLastEntry) {
    line += 1;
    Var(self, kSlot_menu_locked) = 0;
    // Cleared with the lock, so the flag holds for one change of entry and the next alarm decides
    // it again.
    Var(self, kSlot_credit_caption_changes) = 0;
  }
}

// Leaves centred, top-aligned text and full alpha behind, which PaintThanks relies on when it
// draws next.
void PaintEntry(GMLObjectInstance *self, double w, double h) {
  const int32_t line = Var(self, kSlot_line_index).ToInt();
  draw_set_halign(kAlignCentre);
  draw_set_valign(kAlignTop);
  draw_set_font(fnt_19.ToFont());
  draw_set_alpha(Real(self, kSlot_credit_caption_alpha));
  const std::u16string caption =
      string(Var(self, kSlot_credit_role_captions).Index(line));
  draw_set_color(Var(self, kSlot_back_colour).ToColour());
  // The back colour goes down first, 2 px right and below, as a shadow for the caption drawn over
  // it.
  draw_text(w / 2 + 2, h * 0.3 + 14, caption);
  draw_set_color(Var(self, kSlot_text_colour).ToColour());
  draw_text(w / 2, h * 0.3 + 12, caption);

  // Twelve copies of the names: fanned out to both sides while they fade, a
  // diagonal stack one pixel apart at full alpha.
  draw_set_font(fnt_20.ToFont());
  const double alpha = Real(self, kSlot_credit_names_alpha);
  draw_set_alpha(alpha);
  const std::u16string names =
      string(Var(self, kSlot_credit_name_blocks).Index(line));
  const double facing = Real(self, kSlot_facing);
  GMLVarHandle &k = Var(self, kSlot_loop_index);
  GMLVarHandle &spread = Var(self, kSlot_step_x);
  // The copies run from 6 px right to 5 px left of centre and climb 1 px each, so later copies
  // cover earlier ones. The colour weight runs from 0 to 11/12 across the stack.
  for (k = 0; k < kNameCopies; k += 1) {
    const double n = k.ToReal();
    const GMLColour colour = merge_color(
        merge_color(Colour(c_teal), Colour(c_aqua),
                    0.5 + lengthdir_x(0.5, facing)),
        merge_color(Colour(c_fuchsia), Colour(c_white),
                    0.5 + lengthdir_x(0.5, facing * 1.72)),
        n / kNameCopies);
    draw_set_color(&colour);
    // At alpha 0 the copies stand 60 to 104 px out; at alpha 1 the spread is 0. Copy 3 at alpha
    // 0.5 is (60 + 12) * 0.5 = 36 px out.
    spread = (60 + 4 * n) * (1 - alpha);
    // Half of an even number has no fraction, so even copies go left and odd ones right.
    if (!(frac(n * 0.5) > 0))
      spread = -spread.ToReal();
    draw_text(w / 2 + 6 - n + spread.ToReal(), h * 0.4 + 18 - n, names);
  }
  draw_set_alpha(1);
}

void PaintThanks(GMLObjectInstance *self, double w, double h) {
  if (!(Var(self, kSlot_credit_thanks_rolling) == 1))
    return;
  d3d_set_projection_ortho_widescreen(0, 0, 399, 255, 0);
  draw_set_font(fnt_21.ToFont());
  const std::u16string text = string(Var(self, kSlot_credit_thanks_text));
  const double scroll = Real(self, kSlot_screen_room_302);
  draw_set_color(Var(self, kSlot_back_colour).ToColour());
  // The scroll value is the height of the text's top edge above the bottom of the view. It starts
  // at 58 and is raised by the draw event, so the text climbs.
  draw_text(w / 2 + 1, h - scroll + 1, text);
  draw_set_color(Var(self, kSlot_text_colour).ToColour());
  draw_text(w / 2, h - scroll, text);
}

// Each frame the picture of the frame before comes back two per cent larger
// under the parts, so they leave trails streaming outward.
void PaintTrails() {
  // Two surfaces are needed because the picture is both the source and the target: the decal
  // surface is first copied to the floor surface, then cleared and rebuilt from that copy.
  GMLResourceRef *floor = Global(kGlobal_floor_surface).ToSurface();
  GMLResourceRef *decal = Global(kGlobal_decal_surface).ToSurface();
  surface_set_target(floor);
  // Slightly less than full alpha, so the picture loses a little strength with each pass.
  draw_surface_ext(decal, 0, 0, 1, 1, 0, c_white.ToColour(), kTrailKeep);
  surface_reset_target();
  surface_set_target(decal);
  draw_clear_alpha(c_black.ToColour(), kTrailClear);
  With(obj_credits_part_573, [](GMLObjectInstance *part) {
    // The tint is drawn afresh for each part on each step, so the parts flicker between white and
    // yellow.
    const GMLColour colour =
        merge_color(Colour(c_white), Colour(c_yellow), random_real(1));
    draw_sprite_ext(Var(part, kSlot_sprite_index).ToSprite(),
                    Var(part, kSlot_image_index).ToInt(),
                    Var(part, kSlot_x).ToReal(), Var(part, kSlot_y).ToReal(),
                    Var(part, kSlot_image_xscale).ToReal(),
                    Var(part, kSlot_image_yscale).ToReal(),
                    Var(part, kSlot_image_angle).ToReal(), &colour,
                    Var(part, kSlot_image_alpha).ToReal());
  });
  draw_set_blend_mode(kBlendAdditive);
  // The offset keeps the growth centred on a 400 by 256 picture: 2 per cent more is 8 by 5.12 px,
  // and half of that is 4 by 2.56.
  draw_surface_ext(floor, -4, -2.56, kTrailGrowth, kTrailGrowth, 0,
                   c_white.ToColour(), 1);
  // Blending is global drawing state, so it is put back before anything else draws.
  draw_set_blend_mode(kBlendNormal);
  surface_reset_target();
}

} // namespace credits_screen

void obj_credits_screen_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (Global(kGlobal_gamepad_mode) == 1)
    scr_init_input_latches(self, other);
  // The progress and the grade have to be set before the save is written for them to be part of
  // it.
  Global(kGlobal_level_progress).Index(credits_screen::kEndChapter) = 1;
  Global(kGlobal_level_best_grades).Index(credits_screen::kEndChapter) =
      credits_screen::kBestGrade;
  scr_write_save_data(self, other);
  credits_screen::FillEntries(self);
  Var(self, kSlot_line_index) = 0;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_credit_caption_changes) = 0;
  Var(self, kSlot_credit_caption_alpha) = 0;
  Var(self, kSlot_credit_names_alpha) = 0;
  Var(self, kSlot_screen_room_302) = credits_screen::kScrollStart;
  Var(self, kSlot_facing) = 0;
  // Fifteen entries at 320 steps each put the start of the thanks text 4800 steps after this
  // event.
  Var(self, kSlot_alarm).Index(0) = credits_screen::kEntryPace;
  Var(self, kSlot_credit_thanks_rolling) = 0;
  Var(self, kSlot_credit_thanks_text) = CreditThanksText();
  const double w = credits_screen::View(view_wview);
  const double h = credits_screen::View(view_hview);
  for (int32_t surface : credits_screen::kSurfaces)
    RemakeClearedSurface(Global(surface), w, h);
  // The places given here do not last: the particle's own create event picks new ones across the
  // whole room.
  for (int32_t i = 0; i < credits_screen::kParts; ++i) {
    // The last argument's draw first.
    const double y = random_real(h);
    const double x = random_real(w);
    GMLVarHandle part;
    instance_create(part, x, y, obj_credits_part_573.ToObject());
  }
  scr_unlock_achievement(self, other, GMLVarHandle(u"ACH_THE_END"));
  // The draw event works from these two: the pulse climbs from 0 to fade the screen in, and a flag
  // of 1 turns that into the closing fade.
  Var(self, kSlot_screen_flag_380) = 0;
  Var(self, kSlot_pulse_angle) = 0;
}

void obj_credits_screen_alarm0(GMLObjectInstance *self, GMLObjectInstance *) {
  GMLVarHandle &line = Var(self, kSlot_line_index);
  // Below the last entry n + 1 is at most 14, so the comparison with the next caption stays inside
  // the array.
  if (line < credits_screen::kLastEntry) {
    const int32_t n = line.ToInt();
    const GMLVarHandle &captions = Var(self, kSlot_credit_role_captions);
    // The localised texts are compared, not their ids. Between two of the last nine entries the
    // result is 0, so the caption stays while the names change.
    Var(self, kSlot_credit_caption_changes) =
        captions.Index(n) == captions.Index(n + 1) ? 0 : 1;
    Var(self, kSlot_menu_locked) = 1;
  } else {
    // With no next entry to compare, the caption always fades too, clearing the screen for the
    // thanks text.
    Var(self, kSlot_credit_caption_changes) = 1;
    Var(self, kSlot_menu_locked) = 1;
    Var(self, kSlot_credit_thanks_rolling) = 1;
  }
  // The alarm is set again even after the last entry; later rounds take the same branch and write
  // the same values.
  Var(self, kSlot_alarm).Index(0) = credits_screen::kEntryPace;
}

void obj_credits_screen_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  credits_screen::ReadPad(self, other);
  const double w = credits_screen::View(view_wview);
  const double h = credits_screen::View(view_hview);
  for (int32_t surface : credits_screen::kSurfaces) {
    // Surfaces live in video memory and can be lost while the game runs, so each is checked before
    // it is drawn to. A rebuilt one starts cleared, so earlier trails are gone.
    if (!surface_exists(Global(surface).ToSurface())) {
      surface_create(Global(surface), w, h);
      ClearSurface(Global(surface));
    }
  }
  // This surface receives only the text. Clearing it to alpha 0 keeps the rest transparent, so the
  // backdrop and trails show through when the draw event lays it over them.
  surface_set_target(Global(kGlobal_view_surface).ToSurface());
  draw_clear_alpha(c_black.ToColour(), 0);
  GMLVarHandle &facing = Var(self, kSlot_facing);
  // lengthdir_x(0.5, a) is half the cosine of a, so the weight swings between 0 and 1. At 2
  // degrees a step this colour repeats every 180 steps and the text colour, running 1.24 times as
  // fast, about every 145.
  Var(self, kSlot_back_colour)
      .SetColour(merge_color(credits_screen::Colour(c_yellow),
                             credits_screen::Colour(c_orange),
                             0.5 + lengthdir_x(0.5, facing.ToReal())));
  Var(self, kSlot_text_colour)
      .SetColour(merge_color(credits_screen::Colour(c_lime),
                             credits_screen::Colour(c_aqua),
                             0.5 + lengthdir_x(0.5, facing.ToReal() * 1.24)));
  facing += 2;
  // Fade comes before the painting, so PaintEntry sees the line and alphas that belong together in
  // this step.
  credits_screen::Fade(self);
  credits_screen::PaintEntry(self, w, h);
  credits_screen::PaintThanks(self, w, h);
  surface_reset_target();
  // Runs after the text surface is released, because it sets render targets of its own.
  credits_screen::PaintTrails();
}

void obj_credits_screen_mouse_global_left_pressed(GMLObjectInstance *self,
                                                  GMLObjectInstance *) {
  if (Global(kGlobal_gamepad_mode) == 1)
    return;
  // string_height measures in the font set last: font 21 while the text
  // scrolls.
  const double end =
      string_height(string(Var(self, kSlot_credit_thanks_text))) + 128;
  // The end has to agree with the one in the draw event's Scroll, which stops raising the value
  // there. A larger end here could never be reached, and a click would then not close the screen.
  if (Var(self, kSlot_screen_room_302) >= end)
    Var(self, kSlot_screen_flag_380) = 1;
}

void obj_credits_screen_keypress_escape(GMLObjectInstance *self,
                                        GMLObjectInstance *) {
  if (Global(kGlobal_gamepad_mode) == 1)
    return;
  // Unlike the click, Escape does not wait for the thanks text and closes the credits at any
  // point.
  Var(self, kSlot_screen_flag_380) = 1;
}

} // namespace gml
