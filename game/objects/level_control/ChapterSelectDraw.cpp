/*
 * Draws the chapter menu in two stages. During the step, ChapterSelectPaint moves the layer count,
 * the panel and the rotation on and paints the stack, panel text and captions into a transparent
 * surface. The draw event then lays down the band and rays, puts that surface and the icons over
 * them, and finishes with the fade. Nearly all colours and the caption sizes swing with one angle,
 * facing, which the draw event advances and the painting stage reads. The draw event also runs the
 * fade counter, and calls ChapterSelectFadeEnd once a fade-out has reached 0.
 */
#include <algorithm>
#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/objects/level_control/ChapterSelect.h"
#include "game/scripts/game_flow/ScoringTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace chapter_select_draw {

constexpr int32_t kLockedTitle = 1314;
constexpr int32_t kScoreLabel = 1605;
constexpr int32_t kGradeLabel = 1606;
constexpr int32_t kToggleLabel = 1607;
constexpr int32_t kToggleFirst = 1568;
constexpr int32_t kToggleSecond = 1569;
constexpr int32_t kNoToggleChapter = 12;
constexpr int32_t kFirstLateChapter = 20;
constexpr int32_t kLastCollectibleChapter = 15;
// Layer targets are whole numbers and the count starts at 1, so quarter steps land on the target
// exactly; a step that missed it would make the count swing around it for good.
constexpr double kLayerGrowth = 0.25;
// Has to divide the 96 of the open position, so that the panel stops exactly at -96 and at 0.
// Opening takes 12 steps.
constexpr double kPanelStep = 8;
constexpr double kPanelOpen = -96;
constexpr double kPanelLeft = 550;
// The panel's text and icons move 3.3 units for each unit of step_x: fully open, the text's left
// edge is at 550 - 96 * 3.3 = 233.2.
constexpr double kPanelSpeed = 3.3;
constexpr double kIconLeft = 556;
constexpr double kIconTop = 125;
constexpr double kSlideStep = 0.5;
constexpr double kFacingStep = 0.25;
constexpr double kBandEdge = 44;
constexpr double kFadeEnd = 180;
constexpr double kFadeInStep = 10;
constexpr double kFadeOutStep = 5;
constexpr int32_t kCaptionCopiesMax = 22;
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kPanelValign = 3;

// The value has to hold a colour, because the pointer is dereferenced without a test.
const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) { return Var(self, slot).ToReal(); }
void SetColour(const GMLColour &colour) { draw_set_color(&colour); }

void DrawStack(GMLObjectInstance *self) {
  const int32_t selection = Var(self, kSlot_menu_selection).ToInt();
  // There is no separate locked flag here: the create event replaced the title of a locked
  // chapter, and that text is what is tested.
  const bool locked = string(Var(self, kSlot_item_texts).Index(selection)) == GameText(kLockedTitle);
  GMLSpriteRef *sprite = Var(self, kSlot_sprite_index).ToSprite();
  const double layers = sprite_get_number(sprite);
  const double f = Real(self, kSlot_facing);
  // The stack gives way to the panel, moving up to 72 units left when step_x reaches -96.
  const double x = Real(self, kSlot_x) + Real(self, kSlot_step_x) * 0.75;
  const double y = Real(self, kSlot_y);
  GMLVarHandle &colour = Var(self, kSlot_current_colour);
  GMLVarHandle &k = Var(self, kSlot_loop_index);
  // The shown count may be fractional, and a part layer is drawn whole: 1.25 draws layers 0 and 1.
  for (k = 0; k < Var(self, kSlot_page_changed); k += 1) {
    const double layer = k.ToReal();
    // The bottom layer has the plain colour and higher ones blend further, to black for a locked
    // chapter and to white for an unlocked one. The cosine term runs from 0 to 1, so the hue
    // swings all the way between aqua and fuchsia.
    if (locked)
      colour.SetColour(merge_color(Colour(c_dkgray), Colour(c_black), layer * (1 / layers)));
    else
      colour.SetColour(merge_color(merge_color(Colour(c_aqua), Colour(c_fuchsia), lengthdir_x(0.5, f * 3.12) + 0.5),
                                   Colour(c_white), layer * (1 / layers)));
    // The layers share one rotation, while each is 0.6 higher and 1% larger than the one below,
    // which gives the depth. Layer 10 sits 6 units up at scale 1.1.
    draw_sprite_ext(sprite, k.ToInt(), x, y - 0.6 * layer, 1 + 0.01 * layer, 1 + 0.01 * layer,
                    Real(self, kSlot_menu_slide), colour.ToColour(), 1);
  }
}

void DrawPanel(GMLObjectInstance *self) {
  const double x = kPanelLeft + Real(self, kSlot_step_x) * kPanelSpeed;
  const int32_t selection = Var(self, kSlot_menu_selection).ToInt();
  draw_set_font(fnt_2.ToFont());
  draw_set_halign(kAlignLeft);
  draw_set_valign(kPanelValign);
  const std::u16string scoreLabel = GameText(kScoreLabel);
  const std::u16string gradeLabel = GameText(kGradeLabel);
  const GMLVarHandle score = *Global(kGlobal_screen_array_272).ReadIndex(selection);
  // A score of 0 counts as never played, and both the score and the grade then show a dash.
  const bool scored = score > 0;
  SetColour(Colour(c_yellow));
  draw_text(x, 92, scoreLabel);
  SetColour(Colour(c_white));
  draw_text(x + string_width(scoreLabel) + string_width(u" "), 92, scored ? string(score) : std::u16string(u"-"));
  SetColour(Colour(c_lime));
  draw_text(x, 106, gradeLabel);
  // Measured before the font changes, because the label is drawn in font 2 and the grade beside it
  // in font 27.
  const double gradeLeft = string_width(gradeLabel + u" ");
  draw_set_font(fnt_27.ToFont());
  SetColour(Colour(c_red));
  const std::u16string grade =
      scored ? string(scr_number_to_grade(self, self, *Global(kGlobal_level_best_grades).ReadIndex(selection)))
             : std::u16string(u"-");
  draw_text(x + gradeLeft, 93, grade);

  // Chapters 12, 20 and 21 show no toggle lines. Only the text is left out; the toggle's value is
  // not touched.
  if (selection == kNoToggleChapter || selection >= kFirstLateChapter)
    return;
  draw_set_font(fnt_2.ToFont());
  draw_set_halign(kAlignLeft);
  draw_set_valign(kPanelValign);
  const std::u16string first = GameText(kToggleFirst);
  const bool second = Var(self, kSlot_menu_toggle) == 1;
  SetColour(Colour(c_yellow));
  draw_text(x, 140, GameText(kToggleLabel));
  // The option in white is the one in force.
  SetColour(Colour(second ? c_white : c_gray));
  draw_text(x, 150, first);
  SetColour(Colour(c_gray));
  // The slash and the second option are placed by measured widths, so localised texts of other
  // lengths still join up.
  draw_text(x + string_width(first), 150, u"/");
  SetColour(Colour(second ? c_gray : c_white));
  draw_text(x + string_width(first + u"/"), 150, GameText(kToggleSecond));
}

// The cosine gives -8 to 22 and the clamp raises the low end to 1, so a caption never vanishes: 22
// copies at 0 degrees, 7 at 90 and 1 at 180.
double CaptionCopies(double angle) { return std::clamp(lengthdir_x(15, angle) + 7, 1.0, double(kCaptionCopiesMax)); }

// A caption as a stack of copies, each larger and whiter, standing upwards (step -0.5) or downwards (0.5).
void DrawCaption(GMLObjectInstance *self, const std::u16string &text, double copies, const GMLColour &hue, double y,
                 double step) {
  const double w = View(view_wview);
  GMLVarHandle &count = Var(self, kSlot_menu_position_172);
  count = copies;
  GMLVarHandle &k = Var(self, kSlot_loop_index);
  for (k = 0; k < count; k += 1) {
    const double c = k.ToReal();
    // Dividing by the maximum, not by the current count, keeps each copy's shade steady while the
    // stack grows and shrinks.
    SetColour(merge_color(hue, Colour(c_white), c * (1.0 / kCaptionCopiesMax)));
    draw_text_transformed(w / 2, y + step * c, text, 1 + 0.01 * c, 1 + 0.01 * c, 0);
  }
}

void DrawCaptions(GMLObjectInstance *self) {
  const int32_t selection = Var(self, kSlot_menu_selection).ToInt();
  const double f = Real(self, kSlot_facing);
  const double h = View(view_hview);
  const double pulse = lengthdir_x(0.5, f * 3.232) + 0.5;
  draw_set_font(fnt_49.ToFont());
  draw_set_halign(kAlignCentre);
  draw_set_valign(kAlignCentre);
  // The two captions run half a turn apart, so one is tallest while the other is a single copy. At
  // 0.25 of facing a draw, times 15, a full swing takes 96 draws.
  DrawCaption(self, string(Var(self, kSlot_item_subtitles).Index(selection)), CaptionCopies(f * 15),
              merge_color(Colour(c_lime), Colour(c_yellow), pulse), h * 0.28, -0.5);
  DrawCaption(self, string(Var(self, kSlot_item_texts).Index(selection)), CaptionCopies(f * 15 - 180),
              merge_color(Colour(c_aqua), Colour(c_fuchsia), pulse), h - h * 0.28, 0.5);
}

// Prepares the band's corner colours: back_colour for the top edge and text_colour for the bottom.
// Different multipliers of f keep the two from pulsing in step.
void BandColours(GMLObjectInstance *self, double f, double a) {
  Var(self, kSlot_text_colour)
      .SetColour(merge_color(Colour(c_black), merge_color(Colour(c_aqua), Colour(c_fuchsia), a),
                             lengthdir_x(0.25, f * 1.13) + 0.5));
  const GMLColour warm = merge_color(merge_color(Colour(c_lime), Colour(c_yellow), a), Colour(c_maroon),
                                     lengthdir_y(0.125, f * 1.73) + 0.125);
  Var(self, kSlot_back_colour).SetColour(merge_color(Colour(c_black), warm, lengthdir_y(0.25, f * 1.73) + 0.35));
}

// The icons go straight to the screen instead of into the surface, but use the panel's factor on
// step_x and so slide in with its text.
void DrawIcons(GMLObjectInstance *self) {
  const int32_t selection = Var(self, kSlot_menu_selection).ToInt();
  const double x = kIconLeft + Real(self, kSlot_step_x) * kPanelSpeed;
  GMLVarHandle &mask = Var(self, kSlot_menu_counter_146);
  mask = scr_chapter_mask(self, self, GMLVarHandle(selection));
  GMLVarHandle &colour = Var(self, kSlot_current_colour);
  // A negative mask number means the chapter has none, and a different sprite takes its place. A
  // mask not yet unlocked is tinted black, leaving only its outline shape.
  if (mask >= 0) {
    colour = *Global(kGlobal_masks_unlocked).ReadIndex(mask.ToInt()) == 0 ? c_black : c_white;
    draw_sprite_ext(spr_440.ToSprite(), mask.ToInt(), x, kIconTop, 1, 1, -90, colour.ToColour(), 1);
  } else {
    draw_sprite_ext(spr_1307.ToSprite(), 0, x, kIconTop, 1, 1, 0, c_white.ToColour(), 1);
  }
  // Chapters from 16 on have no collectible icon, so their letter index is never asked for.
  if (selection > kLastCollectibleChapter)
    return;
  const GMLVarHandle letter = scr_chapter_letter_index(self, self, GMLVarHandle(selection));
  const bool found = *Global(kGlobal_ach_eye_for_details_progress).ReadIndex(letter.ToInt()) == 1;
  draw_sprite_ext(spr_1088.ToSprite(), 0, x + 11, kIconTop, 1, 1, 0, found ? c_white.ToColour() : c_black.ToColour(),
                  1);
}

} // namespace chapter_select_draw

void ChapterSelectPaint(GMLObjectInstance *self) {
  using namespace chapter_select_draw;
  GMLVarHandle &surface = Global(kGlobal_view_surface);
  // Surfaces can be lost while the game runs, so this is tested on each paint and not just at
  // creation.
  if (!surface_exists(surface.ToSurface()))
    RemakeClearedSurface(surface, View(view_wview), View(view_hview));
  surface_set_target(surface.ToSurface());
  // Clearing to zero alpha lets the band and rays show through wherever nothing is painted.
  draw_clear_alpha(c_black.ToColour(), 0);
  Var(self, kSlot_loop_index) = 0;
  GMLVarHandle &shown = Var(self, kSlot_page_changed);
  const GMLVarHandle &target = Var(self, kSlot_menu_item_offset);
  if (shown < target)
    shown += kLayerGrowth;
  else if (shown > target)
    shown -= kLayerGrowth;
  GMLVarHandle &panel = Var(self, kSlot_step_x);
  if (Var(self, kSlot_phase) == 1) {
    if (panel > kPanelOpen)
      panel -= kPanelStep;
  } else if (panel < 0) {
    panel += kPanelStep;
  }
  DrawStack(self);
  Var(self, kSlot_menu_slide) += kSlideStep;
  // At 0 the panel is fully closed and its text is skipped; while it slides shut it is still
  // drawn.
  if (panel < 0)
    DrawPanel(self);
  DrawCaptions(self);
  // Without this, later drawing would keep going into the surface instead of the screen.
  surface_reset_target();
}

void obj_chapter_select_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace chapter_select_draw;
  const ScreenDressingRow &dressing = ScreenDressingOf(DressedScreen::ChapterSelect);
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double x0 = View(view_xview);
  const double y0 = View(view_yview);
  GMLVarHandle &facing = Var(self, kSlot_facing);
  // Advanced once per draw; the next step's painting uses this same value.
  facing += kFacingStep;
  const double f = facing.ToReal();
  const double a = lengthdir_x(0.5, f * 3.12) + 0.5;
  BandColours(self, f, a);
  // The band and rays are drawn with no rotation; the projection is set again below with the
  // view's angle for the surface and icons.
  d3d_set_projection_ortho(0, 0, w, h, 0);
  draw_rectangle_color(x0, y0 + kBandEdge, x0 + w, y0 + h - (kBandEdge - 1), Var(self, kSlot_back_colour).ToColour(),
                       Var(self, kSlot_back_colour).ToColour(), Var(self, kSlot_text_colour).ToColour(),
                       Var(self, kSlot_text_colour).ToColour());
  const GMLColour rays =
      merge_color(merge_color(merge_color(Colour(c_blue), Colour(c_red), a), Colour(c_yellow),
                              lengthdir_y(0.125, f * 1.73) + 0.125),
                  merge_color(Colour(c_white), Colour(c_fuchsia), lengthdir_x(0.3, f) + 0.5),
                  lengthdir_x(0.5, f * 2.33) + 0.5);
  Global(kGlobal_menu_colour_200).SetColour(rays);
  DrawMenuRays(dressing.rays);
  d3d_set_projection_ortho(0, 0, w, h, view_angle.Index(0).ToReal());
  // The blend amount runs from 0 to 0.5, so the tint stays at least half white and the painted
  // colours remain readable.
  const GMLColour tint = merge_color(Colour(c_white),
                                     merge_color(Colour(c_aqua), Colour(c_fuchsia), lengthdir_x(0.5, f * 3) + 0.5),
                                     lengthdir_x(0.25, f) + 0.25);
  DrawOutlinedSurface(Global(kGlobal_view_surface), dressing.surface, tint);
  DrawIcons(self);

  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  // The fade-in takes 18 draws, from 0 to 180 by 10. Locking the menu midway stops it, and the
  // fade-out starts from the value reached.
  if (Var(self, kSlot_menu_locked) == 0 && pulse < kFadeEnd) {
    pulse += kFadeInStep;
    FadeWashColours(self);
    DrawFadeWash(self, dressing.wash, false);
  }
  if (Var(self, kSlot_menu_locked) == 1) {
    // A full fade-out takes 36 draws by 5, and the draw after that one ends the screen. The volume
    // follows the counter: at 90 it is 0.5.
    if (pulse > 0) {
      pulse -= kFadeOutStep;
      // Leaving for the title keeps the music as it is.
      if (Var(self, kSlot_menu_flag_185) == 0)
        music_set_volume(pulse.ToReal() * (1 / kFadeEnd));
      FadeWashColours(self);
      DrawFadeWash(self, dressing.wash, true);
    } else {
      ChapterSelectFadeEnd(self);
    }
  }
  DrawScreenFinish(self, dressing);
}

} // namespace gml
