/*
 * Shows the online score tables and turns keys and pad input into board, page and mode changes.
 * The step maps the pad to key releases and paints the table into a surface kept in a global; the
 * draw then puts that surface over an animated backdrop. Arrow keys pass on to the W, A, S and D
 * events, which do nothing until scene_flag_341 is set. The surface is also made anew when it has
 * gone missing. Escape, or a set leaderboard_reply, resets the leaderboard link and goes to
 * another room.
 */
#include "game/objects/level_scenes/screens/LeaderboardScreen.h"

#include <iterator>
#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/DamagedFiles.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/LeaderboardKeys.h"
#include "game/scripts/interface/LeaderboardScreen.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/bridges/GMLLeaderboards.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace leaderboard_screen {

constexpr int32_t kEnterKey = 13;
constexpr int32_t kEscapeKey = 27;
constexpr int32_t kSpaceKey = 32;
constexpr int32_t kLeftKey = 37;
constexpr int32_t kUpKey = 38;
constexpr int32_t kRightKey = 39;
constexpr int32_t kDownKey = 40;

constexpr int32_t kBoards = 22;
constexpr int32_t kFirstBoardText = 1270;
// The position in this list is the mode's index in the instance's array of mode names, so
// reordering it renames the modes.
constexpr int32_t kModeTexts[] = {1653, 1655, 1656};
constexpr double kTriggerHeld = 100; // of 0..255

constexpr double kRevealSteps = 5; // facing counts 0..5: a row every 6 steps
constexpr int32_t kSurfaceLines = 7;
constexpr double kLineTop = 12;
constexpr double kLineSpacing = 3;

constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendSubtractive = 2;
constexpr double kClockStep = 0.25;
constexpr double kBandMargin =
    40; // the backdrop band leaves this much above and below
constexpr double kLowerBand = 0.6; // of the view's height: the strip's line
constexpr double kStripEnd = -144; // three columns of the front layer
constexpr double kStripSpeed = 0.05;
constexpr int32_t kStripColumns = 11;
constexpr double kStripSpacing = 48;
constexpr double kFlashStep = 0.1;
constexpr double kTiltDegrees = 2;
constexpr double kTiltRate = 2.33;
constexpr double kFadeFull = 180;
constexpr double kFadeStep = 10;
const FadeWashRow kWash = {WashPlace::RoomView, 10};
const SurfaceOffset kOutline[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
const OutlinedSurfaceRow kTableLayer = {kOutline, false};

// The strip's three layers, back to front: the frame, the share of the scroll
// offset, the rise above the strip's line and the shade of the menu colour.
struct StripLayer {
  int32_t frame;
  double scroll;
  double rise;
  double shade;
};
// Over a full scroll of 144 pixels the layers move about 96, 48 and 144 pixels, that is two, one
// and three columns of 48. Each ends on a whole column, so the jump back to the start does not
// show; other shares would make it visible.
const StripLayer kStripLayers[] = {
    {1, 0.666, 2, 0.25}, {0, 0.333, 1, 0.5}, {0, 1, 0, 0.75}};

// Left and Right each have two rows sharing one latch slot, a trigger for one shoulder layout and
// a button for the other. That works because the layouts exclude each other, so only one of the
// two rows is looked at in a step.
const LeaderboardPadRow kPadRows[] = {
    {LeaderboardPadInput::LeftTrigger, 0, ShoulderLayout::Set,
     kSlot_hud_flag_171, kLeftKey},
    {LeaderboardPadInput::RightTrigger, 0, ShoulderLayout::Set,
     kSlot_input_latch_b, kRightKey},
    {LeaderboardPadInput::Button, 9, ShoulderLayout::Clear, kSlot_hud_flag_171,
     kLeftKey},
    {LeaderboardPadInput::Button, 10, ShoulderLayout::Clear,
     kSlot_input_latch_b, kRightKey},
    {LeaderboardPadInput::Button, 14, ShoulderLayout::Any,
     kSlot_input_latch_455, kSpaceKey},
    {LeaderboardPadInput::ConfirmButton, 0, ShoulderLayout::Any,
     kSlot_hud_flag_306, kEnterKey},
    {LeaderboardPadInput::Button, 1, ShoulderLayout::Any, kSlot_input_latch_d,
     kUpKey},
    {LeaderboardPadInput::Button, 2, ShoulderLayout::Any, kSlot_input_latch_e,
     kDownKey},
    {LeaderboardPadInput::BackButton, 0, ShoulderLayout::Any,
     kSlot_input_latch_c, kEscapeKey},
};

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.ReadIndex(0).ToReal(); }

bool ButtonHeld(GMLObjectInstance *self, GMLObjectInstance *other,
                const GMLVarHandle &button) {
  return scr_pad_check_button(self, other, GMLVarHandle(0),
                              scr_pad_button_mask(self, other, button))
      .ToBool();
}

bool InputHeld(GMLObjectInstance *self, GMLObjectInstance *other,
               const LeaderboardPadRow &row) {
  const GMLVarHandle pad(0);
  switch (row.input) {
  case LeaderboardPadInput::LeftTrigger:
    // The comparison is strict: a trigger reading of 100 is still released and 101 is held.
    return scr_pad_left_trigger(self, other, pad) > kTriggerHeld;
  case LeaderboardPadInput::RightTrigger:
    return scr_pad_right_trigger(self, other, pad) > kTriggerHeld;
  case LeaderboardPadInput::Button:
    return ButtonHeld(self, other, GMLVarHandle(row.button));
  case LeaderboardPadInput::ConfirmButton:
    // The confirm and back buttons are read from globals at each check, so a swapped layout takes
    // effect without touching the table.
    return ButtonHeld(self, other, Global(kGlobal_menu_value_600));
  case LeaderboardPadInput::BackButton:
    return ButtonHeld(self, other, Global(kGlobal_screen_value_621));
  }
  return false;
}

bool LayoutApplies(ShoulderLayout layout) {
  const bool set = Global(kGlobal_pad_shoulder_layout).ToBool();
  // Set matches when the global is on and Clear when it is off: for Clear with the global off,
  // both sides are false and so equal.
  return layout == ShoulderLayout::Any ||
         (layout == ShoulderLayout::Set) == set;
}

// Each row in order: held with its latch clear, the latch is set and the key
// release performed; not held, the latch clears. It runs in keyboard mode too.
void MapPad(GMLObjectInstance *self, GMLObjectInstance *other) {
  for (const LeaderboardPadRow &row : kPadRows) {
    // A row of the other layout must be skipped before its latch is touched. Its idle input would
    // otherwise clear the latch it shares, and a held button would fire on every step.
    if (!LayoutApplies(row.layout))
      continue;
    GMLVarHandle &latch = Var(self, row.latchSlot);
    if (!InputHeld(self, other, row)) {
      latch = 0;
      continue;
    }
    if (latch == 0) {
      // The latch is set before the event is performed, so it already counts as used while the
      // key's handler runs.
      latch = 1;
      event_perform(self, other, eGMLEvent_KeyRelease, row.key);
    }
  }
}

void PaintTable(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle &surface = Global(kGlobal_view_surface);
  const double w = View(view_wview);
  const double h = View(view_hview);
  // A surface can be lost while the game runs, for example when the graphics device is reset, so
  // its existence is checked on every step and not only at creation.
  if (!surface_exists(surface.ToSurface())) {
    surface_create(surface, w, h);
    ClearSurface(surface);
  }
  surface_set_target(surface.ToSurface());
  // The table is painted afresh each step on a fully transparent ground, so that the backdrop
  // shows through between the rows.
  draw_clear_alpha(c_black.ToColour(), 0);
  draw_set_font(fnt_17.ToFont());
  const double clock = Var(self, kSlot_screen_amount_157).ToReal();
  // The counter is an instance variable that DrawStrip uses too; neither may rely on its value
  // from before its own loop.
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  for (i = 0; i < kSurfaceLines; i += 1) {
    // Seven lines at y = 12, 15 and so on to 30.
    const double y = kLineTop + kLineSpacing * i.ToReal();
    // The mix stays between 0 and 0.5, from black to halfway to navy. Each line is 35 degrees on
    // from the one above, so the shimmer travels down them.
    const GMLColour colour =
        merge_color(Colour(c_black), Colour(c_navy),
                    0.25 + lengthdir_x(0.25, 4 * clock + 35 * i.ToReal()));
    draw_line_color(0, y, w, y, &colour, &colour);
  }
  d3d_set_projection_ortho(0, 0, w, h, 0);

  GMLVarHandle &timer = Var(self, kSlot_facing);
  // The timer climbs from 0 to 5 in five steps, and the sixth resets it and reveals one more row.
  if (timer < kRevealSteps) {
    timer += 1;
  } else {
    GMLVarHandle &revealed = Var(self, kSlot_line_index);
    // The row count starts at -1, so nothing is revealed until a real count has been stored.
    if (revealed < Var(self, kSlot_leaderboard_row_count))
      revealed += 1;
    timer = 0;
  }
  // Called while the surface is still the target and the reveal count is up to date, so what it
  // draws lands in the table layer.
  scr_draw_leaderboard(self, other);
  // Without this, later drawing would go on into the surface instead of the screen.
  surface_reset_target();
}

// W, S, D, A and Space: only once signed in.
void BoardKey(GMLObjectInstance *self, GMLObjectInstance *other,
              void (*script)(GMLObjectInstance *, GMLObjectInstance *)) {
  // The flag is only read here; a key pressed too early is dropped, not remembered.
  if (!Var(self, kSlot_scene_flag_341).ToBool())
    return;
  // Raised before the script runs; alarm 0 is what lowers it again.
  Var(self, kSlot_scene_flag_308) = 1;
  script(self, other);
}

void DrawBackdrop(GMLObjectInstance *self) {
  const double x = View(view_xview);
  const double y = View(view_yview);
  const double w = View(view_wview);
  const double h = View(view_hview);
  GMLVarHandle &clock = Var(self, kSlot_screen_amount_157);
  // The clock moves on with each draw, and the table's line colours in PaintTable read the same
  // value.
  clock += kClockStep;
  const double t = clock.ToReal();
  Var(self, kSlot_text_colour).SetColour(make_color_hsv(0, 255, 15));
  // The three mixes turn at different rates, 3.12, 1.73 and 3 degrees per clock unit, so the
  // backdrop takes long to repeat itself.
  const GMLColour warm = merge_color(Colour(c_fuchsia), Colour(c_red),
                                     0.5 + lengthdir_x(0.5, 3.12 * t));
  const GMLColour deep =
      merge_color(warm, Colour(c_navy), 0.125 + lengthdir_y(0.125, 1.73 * t));
  Var(self, kSlot_back_colour)
      .SetColour(merge_color(Colour(c_yellow), deep,
                             0.5 + lengthdir_y(0.5, 1.73 * t)));
  d3d_set_projection_ortho(0, 0, w, h, 0);
  // Wipes the whole view to black; the strips of 40 pixels above and below the band are simply
  // what is left of it.
  draw_clear(c_black.ToColour());
  const GMLColour *text = Var(self, kSlot_text_colour).ToColour();
  const GMLColour *back = Var(self, kSlot_back_colour).ToColour();
  draw_rectangle_color(x, y + kBandMargin, x + w, y + h - kBandMargin, text,
                       text, back, back);
  GMLVarHandle &glow = Var(self, kSlot_screen_colour_200);
  glow.SetColour(merge_color(Colour(c_orange), Colour(c_yellow),
                             0.5 + lengthdir_x(0.5, 3 * t)));
  const GMLColour pen = merge_color(*back, Colour(glow), 0.5);
  draw_set_color(&pen);
  // The menu parts and the strip take their colours from this global, so the backdrop has to be
  // drawn before them in each frame.
  Global(kGlobal_menu_colour).SetColour(merge_color(Colour(glow), *back, 0.5));
  // The gradient is the reverse of the one above: bright at the strip's line, dark at the bottom.
  draw_rectangle_color(x, kLowerBand * h, x + w, y + h - kBandMargin, back,
                       back, text, text);
}

void DrawMenuParts() {
  const GMLColour &menu = Colour(Global(kGlobal_menu_colour));
  // Runs once for each menu part instance. The part's own facing sets the mix, white at 0 degrees
  // and the plain menu colour at 180, so the parts need not glow together.
  With(obj_title_menu_part, [&menu](GMLObjectInstance *part) {
    const GMLColour colour =
        merge_color(menu, Colour(c_white),
                    0.5 + lengthdir_x(0.5, Var(part, kSlot_facing).ToReal()));
    draw_sprite_ext(Var(part, kSlot_sprite_index).ToSprite(),
                    Var(part, kSlot_image_index).ToInt(),
                    Var(part, kSlot_x).ToReal(), Var(part, kSlot_y).ToReal(),
                    Var(part, kSlot_image_xscale).ToReal(),
                    Var(part, kSlot_image_yscale).ToReal(),
                    Var(part, kSlot_image_angle).ToReal(), &colour,
                    Var(part, kSlot_image_alpha).ToReal());
  });
}

void DrawStrip(GMLObjectInstance *self) {
  const double x = View(view_xview);
  const double y = View(view_yview);
  const double w = View(view_wview);
  const double h = View(view_hview);
  // Kept as the screen has it: the band's bottom mixes the view's height with
  // its position, right only for a view at (0, 0).
  draw_set_blend_mode(kBlendSubtractive);
  draw_rectangle_color(x, h - 39, x + w, y + h - 50, c_black.ToColour(),
                       c_black.ToColour(), c_white.ToColour(),
                       c_white.ToColour());
  draw_set_blend_mode(kBlendNormal);

  GMLVarHandle &s = Var(self, kSlot_scene_value_270);
  // Falls by 0.05 a draw, about 2880 draws for the full 144 pixels, and then has 144 added back.
  if (s > kStripEnd)
    s -= kStripSpeed;
  else
    s += -kStripEnd;
  const GMLColour &menu = Colour(Global(kGlobal_menu_colour));
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  // Eleven columns leave room for the scroll: at an offset of -144 the front layer's columns start
  // from -144 up to 336.
  for (i = 0; i < kStripColumns; i += 1) {
    // The layers are drawn back to front within each column, the back one darkest and two pixels
    // higher, which gives the strip its depth.
    for (const StripLayer &layer : kStripLayers) {
      const GMLColour colour = merge_color(Colour(c_black), menu, layer.shade);
      draw_sprite_ext(spr_950.ToSprite(), layer.frame,
                      layer.scroll * s.ToReal() + kStripSpacing * i.ToReal(),
                      kLowerBand * h - layer.rise, 1, 1, 0, &colour, 1);
    }
  }
}

void DrawFlash(GMLObjectInstance *self) {
  GMLVarHandle &flash = Var(self, kSlot_setpiece_flag_161);
  // Nothing is drawn at 0, the value set at creation. A flash set to 1 is drawn at full strength
  // and then loses 0.1 a draw, gone after about ten.
  if (!(flash > 0))
    return;
  draw_set_alpha(flash.ToReal());
  flash -= kFlashStep;
  draw_set_color(c_white.ToColour());
  draw_rectangle(0, 0, View(view_wview), View(view_hview));
  // Full alpha is restored so that the fade and scan lines drawn afterwards are not weakened by
  // the flash.
  draw_set_alpha(1);
}

void WriteSkipMarker(GMLObjectInstance *self) {
  GMLVarHandle &file = Var(self, kSlot_text_file);
  const std::u16string name = StoreFileName(u"\\skip");
  // Opened for writing and closed at once, so the file ends up empty and only its presence tells
  // anything.
  file_text_open_write(file, &name);
  file_text_close(file.ToTextFile());
}

} // namespace leaderboard_screen

std::span<const LeaderboardPadRow> LeaderboardPadRows() {
  return leaderboard_screen::kPadRows;
}

void obj_leaderboard_screen_create(GMLObjectInstance *self,
                                   GMLObjectInstance *other) {
  scr_init_input_latches(self, other);
  // -1 stands for no rows known yet, which an empty board with 0 rows must not be confused with.
  Var(self, kSlot_leaderboard_row_count) = -1;
  Var(self, kSlot_leaderboard_page_size) = 10;
  Var(self, kSlot_scene_flag_341) = 0;
  Var(self, kSlot_board_mode) = 0;
  Var(self, kSlot_board_page) = 0;
  Var(self, kSlot_board_index) = 0;
  Var(self, kSlot_input_latch_455) = 0;
  Var(self, kSlot_scene_flag_308) = 0;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_scene_text_521) = u"";

  GMLVarHandle &surface = Global(kGlobal_view_surface);
  // The handle is a global that may still hold a surface from before. It is freed first, or
  // replacing the handle would leak it, and the new one fits the current view.
  if (surface_exists(surface.ToSurface()))
    surface_free(surface.ToSurface());
  surface_create(surface, leaderboard_screen::View(view_wview),
                 leaderboard_screen::View(view_hview));

  Var(self, kSlot_scene_value_270) = 0;
  Var(self, kSlot_line_index) = 0;
  // Already above the reveal limit of 5, so the first painted step goes straight to the reset and
  // starts the count at 0.
  Var(self, kSlot_facing) = 180;
  Var(self, kSlot_screen_amount_157) = 0;
  Var(self, kSlot_screen_flag_278) = 0;
  Var(self, kSlot_setpiece_flag_161) = 0;
  Var(self, kSlot_leaderboard_reply) = 0;
  Var(self, kSlot_pulse_angle) = 0;
  Var(self, kSlot_wait_timer) = 0;
  Var(self, kSlot_image_speed) = 1.0 / 6;

  // Text ids 1270 to 1291 become entries 0 to 21, so a board's index also picks its name.
  for (int32_t k = 0; k < leaderboard_screen::kBoards; ++k)
    Var(self, kSlot_item_sprites).Index(k) =
        GameText(leaderboard_screen::kFirstBoardText + k);
  for (int32_t m = 0; m < int32_t(std::size(leaderboard_screen::kModeTexts));
       ++m)
    Var(self, kSlot_hud_array_326).Index(m) =
        GameText(leaderboard_screen::kModeTexts[m]);

  Var(self, kSlot_scene_flag_308) = 0;
  // Registered last, so whatever is delivered to this instance finds its fields already set.
  leaderboard_set_receiver(GMLVarHandle(self));
}

void obj_leaderboard_screen_step(GMLObjectInstance *self,
                                 GMLObjectInstance *other) {
  leaderboard_screen::MapPad(self, other);
  // A set reply closes the screen through the Escape event, so the marker, sound and reset are the
  // same as for the key. The table is not painted in that step.
  if (Var(self, kSlot_leaderboard_reply).ToBool()) {
    event_perform(self, other, eGMLEvent_KeyRelease,
                  leaderboard_screen::kEscapeKey);
    return;
  }
  leaderboard_screen::PaintTable(self, other);
}

void obj_leaderboard_screen_alarm0(GMLObjectInstance *self,
                                   GMLObjectInstance *) {
  // Starts the reveal over from no rows with a fresh timer, and lowers the flag that BoardKey
  // raised.
  Var(self, kSlot_line_index) = 0;
  Var(self, kSlot_facing) = 0;
  Var(self, kSlot_scene_flag_308) = 0;
}

void obj_leaderboard_screen_room_end(GMLObjectInstance *self,
                                     GMLObjectInstance *other) {
  // The Escape event resets too, and its room change then ends this room, so leaving that way
  // makes the call twice. It covers every other way out of the room as well.
  leaderboard_reset(GMLVarHandle(self), GMLVarHandle(other));
}

void obj_leaderboard_screen_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  const double w = leaderboard_screen::View(view_wview);
  const double h = leaderboard_screen::View(view_hview);
  // The order is the layering: backdrop, menu parts, strip, table, flash, fade, and last the scan
  // lines and vignette over everything. The backdrop also sets colours the next two need.
  leaderboard_screen::DrawBackdrop(self);
  leaderboard_screen::DrawMenuParts();
  leaderboard_screen::DrawStrip(self);

  d3d_set_projection_ortho(0, 0, w, h, 0);
  // The layer's four offsets, one pixel to each side, form the table's outline, drawn from the
  // finished surface so that the rows need no outline of their own.
  DrawOutlinedSurface(Global(kGlobal_view_surface),
                      leaderboard_screen::kTableLayer,
                      leaderboard_screen::Colour(c_white));
  leaderboard_screen::DrawFlash(self);

  d3d_set_projection_ortho(0, 0, w, h, 0);
  // The tilt follows the reveal timer: at 5 the angle is 11.65 degrees, which tilts the view by
  // about 0.4 degrees, and at 0 it is level. The full 2 degrees are out of reach while the timer
  // stays within 0 to 5.
  view_angle.Index(0) = lengthdir_y(leaderboard_screen::kTiltDegrees,
                                    leaderboard_screen::kTiltRate *
                                        Var(self, kSlot_facing).ToReal());

  GMLVarHandle &fade = Var(self, kSlot_pulse_angle);
  // The fade in takes 18 draws of 10 each and then stops being drawn.
  if (Var(self, kSlot_menu_locked) == 0 &&
      fade < leaderboard_screen::kFadeFull) {
    fade += leaderboard_screen::kFadeStep;
    FadeWashColours(self);
    DrawFadeWash(self, leaderboard_screen::kWash, false);
  }

  d3d_set_projection_ortho(0, 0, w, h, 0);
  draw_set_color(c_black.ToColour());
  draw_set_blend_mode(leaderboard_screen::kBlendSubtractive);
  DrawScanLines(self, ScanLineDraw::OffsetThenTile);
  // Set again before the vignette, which therefore does not depend on the blend mode the scan
  // lines end with.
  draw_set_blend_mode(leaderboard_screen::kBlendSubtractive);
  DrawVignette(leaderboard_screen::Colour(c_maroon));
  // Normal blending has to be back before anything else draws, or it would be subtracted from the
  // screen.
  draw_set_blend_mode(leaderboard_screen::kBlendNormal);
}

void obj_leaderboard_screen_key_release_w(GMLObjectInstance *self,
                                          GMLObjectInstance *other) {
  // W and S turn pages, D and A change boards and Space changes the mode; these handlers differ
  // only in the script they pass on.
  leaderboard_screen::BoardKey(self, other, scr_leaderboard_previous_page);
}

void obj_leaderboard_screen_key_release_s(GMLObjectInstance *self,
                                          GMLObjectInstance *other) {
  leaderboard_screen::BoardKey(self, other, scr_leaderboard_next_page);
}

void obj_leaderboard_screen_key_release_d(GMLObjectInstance *self,
                                          GMLObjectInstance *other) {
  leaderboard_screen::BoardKey(self, other, scr_leaderboard_next_board);
}

void obj_leaderboard_screen_key_release_a(GMLObjectInstance *self,
                                          GMLObjectInstance *other) {
  leaderboard_screen::BoardKey(self, other, scr_leaderboard_previous_board);
}

void obj_leaderboard_screen_key_release_space(GMLObjectInstance *self,
                                              GMLObjectInstance *other) {
  leaderboard_screen::BoardKey(self, other, scr_leaderboard_next_mode);
}

void obj_leaderboard_screen_key_release_up(GMLObjectInstance *self,
                                           GMLObjectInstance *other) {
  // The arrows perform the letter's event instead of calling the script, so keyboard arrows,
  // letters and the mapped pad all meet the same check in BoardKey.
  event_perform(self, other, eGMLEvent_KeyRelease, ord(u"W"));
}

void obj_leaderboard_screen_key_release_down(GMLObjectInstance *self,
                                             GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyRelease, ord(u"S"));
}

void obj_leaderboard_screen_key_release_right(GMLObjectInstance *self,
                                              GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyRelease, ord(u"D"));
}

void obj_leaderboard_screen_key_release_left(GMLObjectInstance *self,
                                             GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyRelease, ord(u"A"));
}

void obj_leaderboard_screen_key_release_enter(GMLObjectInstance *self,
                                              GMLObjectInstance *) {
  // Lets the player ask again while not signed in; once the flag is set, Enter does nothing here.
  if (Var(self, kSlot_scene_flag_341) == 0)
    leaderboard_set_receiver(GMLVarHandle(self));
}

void obj_leaderboard_screen_key_release_escape(GMLObjectInstance *self,
                                               GMLObjectInstance *other) {
  leaderboard_screen::WriteSkipMarker(self);
  sound_play(snd_77.ToSound());
  // The link to this instance is dropped before the room change that ends it, so no reply is left
  // aimed at it.
  leaderboard_reset(GMLVarHandle(self), GMLVarHandle(other));
  room_goto(rm_1.ToRoom());
}

} // namespace gml
