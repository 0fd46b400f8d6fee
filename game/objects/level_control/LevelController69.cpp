/*
 * Runs a level room for object 69, from its first state through input and checkpoints to the
 * complete overlay, and lends its pause and floor repair to other code. Step reads the pad, then
 * repairs a reloaded checkpoint, then writes a requested one. Draw works first in room coordinates
 * for the cursor and the marks, then switches to view coordinates and stacks the overlay layer by
 * layer. If a 312 exists, draw stops after the aiming point and one counter. The counters that
 * animate the overlay live in instance slots and globals, so they advance once per draw.
 */
#include "game/objects/level_control/LevelController69.h"

#include <string>
#include <vector>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/objects/level_control/DialogueOverlay.h"
#include "game/objects/level_control/LevelControllerHud.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/PlayerOverlayDrawing.h"
#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/scripts/game_flow/LevelHud.h"
#include "game/scripts/game_flow/LevelProgressTitle.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/scripts/interface/PadReading.h"
#include "game/scripts/interface/PauseScripts.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace level_controller_69 {

constexpr double kCursorAnimation = 0.4;
// Places a strip 32 below the bottom edge of the view, where its box of 11 either way is still out
// of sight.
constexpr int32_t kGameCounterStart = -32;
constexpr int32_t kTitleDraws = 240;
constexpr int32_t kNoInstance = -124123; // an id no instance has
constexpr double kBarsResting = 15;
constexpr double kFadeClear = 180;
constexpr double kPromptTop = 40;
constexpr double kStripRiseBelow = 36;
constexpr double kStripTop = 40;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendSubtractive = 2;
constexpr int32_t kAlignCentre = 1;
constexpr double kPlayerX = 336;
constexpr double kPlayerY = 268;

// Entering one of these rooms saves the progress, shows the title card and sets the slow flag in
// create.
const GMLVarHandle *const kTitleRooms[] = {
    &rm_12, &rm_24, &rm_25,  &rm_26,  &rm_37,  &rm_38,  &rm_69,  &rm_71,  &rm_103,
    &rm_104, &rm_105, &rm_75, &rm_149, &rm_90, &rm_146, &rm_137, &rm_138, &rm_134,
};
// Each of these is also in kTitleRooms. Compared with object 311's list it adds room 103.
const GMLVarHandle *const kPlayerRooms[] = {
    &rm_12, &rm_24, &rm_25, &rm_26, &rm_37, &rm_38, &rm_69, &rm_71, &rm_103,
};
// Used by create while the character 589 exists; the number is the index handed to GameText.
const DialogueCaptionRow kCaptions[] = {
    {&rm_3, 1615}, {&rm_130, 1616}, {&rm_132, 1617}, {&rm_145, 1618},
};

// Reads element 0 of a view array, so the overlay is sized by view 0.
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }

bool InRooms(std::span<const GMLVarHandle *const> rooms) {
  for (const GMLVarHandle *listed : rooms) {
    if (room == *listed)
      return true;
  }
  return false;
}

// Reports a button that is down now, not a fresh press, which is why PadPause keeps a latch.
bool PadButtonDown(GMLObjectInstance *self, GMLObjectInstance *other, const GMLVarHandle &button) {
  return scr_pad_check_button(self, other, GMLVarHandle(0), scr_pad_button_mask(self, other, button)).ToBool();
}

// Held with the latch open: the latch closes and the pause menu opens; released: the latch opens.
void PadPause(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle &latch = Var(self, kSlot_input_latch_c);
  if (PadButtonDown(self, other, Global(kGlobal_menu_value_657))) {
    if (latch == 0) {
      // Closed before the menu opens, so a button still held when step next runs does not open a
      // second menu.
      latch = 1;
      scr_open_pause_menu(self, other);
    }
  } else {
    latch = 0;
  }
}

// Debris is made anew over a copy of the list taken first, so the new pieces are not met again.
void RenewDebris() {
  // The loop over 7 also meets pieces of 156. Those keep their instance and are just set active,
  // while the others are replaced.
  With(obj_debris_7, [](GMLObjectInstance *piece) {
    if (Var(piece, kSlot_object_index) == obj_debris_156) {
      Var(piece, kSlot_active) = 1;
      return;
    }
    GMLVarHandle renewed;
    // The new piece takes over x and y alone; everything else comes from its own creation. The old
    // piece is destroyed last because its position is read here.
    instance_create(renewed, Var(piece, kSlot_x).ToReal(), Var(piece, kSlot_y).ToReal(), obj_debris_7.ToObject());
    instance_destroy(GMLVarHandle(piece));
  });
}

// The checkpoint written with checkpoint_saved 1 and the players not persistent, the running game unchanged.
void SaveCheckpointOnRequest(GMLObjectInstance *self) {
  GMLVarHandle &request = Var(self, kSlot_surface_refresh);
  if (!(request == 1))
    return;
  // Cleared before the save, so the file holds no pending request and a reloaded game does not
  // save again at once.
  request = 0;
  // The first player's persistence is remembered here and given back to all players once the file
  // is written.
  Var(self, kSlot_saved_solid) = FirstOf(obj_player_parent, kSlot_persistent);
  SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(0));
  // Raised just around the save. The running game is back at 0 before its next step, while a
  // reloaded game wakes with 1, and that makes step call RepairRestoredFloor.
  Global(kGlobal_checkpoint_saved) = 1;
  game_save(string(working_directory) + u"\\tempsave.sav");
  Global(kGlobal_checkpoint_saved) = 0;
  SetOnAll(obj_player_parent, kSlot_persistent, Var(self, kSlot_saved_solid));
}

// Hidden without a player, and while character 67 is in the room with the player's flag 290 down.
bool CursorHiddenForPlayer() {
  if (!instance_exists(obj_player_parent))
    return true;
  // Reached when a player exists, so the flag is read from a real instance.
  return instance_exists(obj_player_variant_67) && FirstOf(obj_player_parent, kSlot_player_flag_290) == 0;
}

void DrawCursor(GMLObjectInstance *self) {
  const double x = Global(kGlobal_hud_value_b).ToReal();
  const double y = Global(kGlobal_hud_value_a).ToReal();
  const bool hiddenForPlayer = CursorHiddenForPlayer();
  // Called in either case and told whether the player's cursor may show. The dialogue, reply and
  // talk screens hold back just the coloured sprite below.
  DrawCursorStyleAt(self, x, y, !hiddenForPlayer);
  if (!hiddenForPlayer && !instance_exists(obj_dialogue_box) && !instance_exists(obj_reply_choice_screen) &&
      !instance_exists(obj_talk_screen)) {
    GMLVarHandle &colour = Var(self, kSlot_cursor_colour);
    colour = LockTargetLives() ? c_red : c_white;
    DrawWithShadow(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(), x, y,
                   Colour(colour));
  }
  // Outside the condition, so the blend mode is normal afterwards whether or not the sprite was
  // drawn.
  draw_set_blend_mode(kBlendNormal);
}

// Sways by 3 either way around y less lift: with y 100 and lift 16 it gives 87 at phase 0 and 81
// at phase 180. A phase of t * 6 repeats every 60 draws.
GMLVarHandle Bob(double y, double lift, double phase) { return GMLVarHandle(y - lift + lengthdir_x(3, phase)); }

void QueueIndicator(GMLObjectInstance *over, GMLObjectInstance *self, const GMLVarHandle &frame,
                    const GMLVarHandle &y) {
  draw_sprite_ext_deferred(over, self, frame, Var(over, kSlot_x), y, GMLVarHandle(1), GMLVarHandle(1),
                           GMLVarHandle(0), c_white, GMLVarHandle(1), GMLVarHandle(0));
}

// The bobbing marks over people who talk, pickups and scene objects, drawn later in the frame; in room 124 the
// marks over the debris that still has a part to play.
void DrawIndicators(GMLObjectInstance *self, double t) {
  // The frame is twice the person's own image index, so the mark follows that animation: index 3
  // shows frame 6.
  With(obj_npc_66, [self, t](GMLObjectInstance *npc) {
    if (Var(npc, kSlot_show_talk_indicator) == 1 && Var(npc, kSlot_sprite_index) == spr_180)
      QueueIndicator(npc, self, GMLVarHandle(Var(npc, kSlot_image_index).ToReal() * 2),
                     Bob(Var(npc, kSlot_y).ToReal(), 16, t * 6));
  });
  // Each pickup bobs on its own facing, while people and scene objects share t and move together.
  With(obj_pickup_233, [self](GMLObjectInstance *pickup) {
    if (Var(pickup, kSlot_prop_flag_325) == 1 && Var(pickup, kSlot_prop_flag_340) == 0)
      QueueIndicator(pickup, self, GMLVarHandle(0),
                     Bob(Var(pickup, kSlot_y).ToReal(), 12, Var(pickup, kSlot_facing).ToReal() * 2));
  });
  With(obj_scene_83, [self, t](GMLObjectInstance *scene) {
    if (Global(kGlobal_room_flag_588) == 1)
      QueueIndicator(scene, self, GMLVarHandle(t), Bob(Var(scene, kSlot_y).ToReal(), 16, t * 6));
  });
  if (!(room == rm_124 && instance_exists(obj_marker_217)))
    return;
  const bool enemy549 = instance_exists(obj_enemy_549);
  // Requires 549 to be gone too, so the marks for frames 20 and 34 cannot show together. With 549
  // gone but an 834 remaining, neither shows.
  const bool noneLeft = !enemy549 && !instance_exists(obj_execution_562) &&
                        !instance_exists(obj_crawling_survivor_835) && !instance_exists(obj_execution_834);
  With(obj_debris_156, [t, enemy549, noneLeft](GMLObjectInstance *debris) {
    const GMLVarHandle &frame = Var(debris, kSlot_image_index);
    // Drawn at once, unlike the queued marks above.
    if ((frame == 20 && enemy549) || (frame == 34 && noneLeft))
      draw_sprite(spr_184.ToSprite(), int32_t(t), Var(debris, kSlot_x).ToReal(),
                  Var(debris, kSlot_y).ToReal() - 16 + lengthdir_x(3, t * 6));
  });
}

// A black box rising from the bottom edge to g, with its text drawn twice, swaying with f.
struct StripText {
  std::u16string text;
  double width;
};
// Measures the text and also draws its box, so it must run before the lines of text. The font has
// to be set first because string_width measures in the current font; font and alignment then stay
// set for DrawStripLine.
StripText MeasuredStrip(const std::u16string &text, double h, double g) {
  draw_set_font(fnt_4.ToFont());
  draw_set_halign(kAlignCentre);
  draw_set_valign(kAlignCentre);
  const double width = string_width(text);
  draw_set_color(c_black.ToColour());
  // The box is the text width plus 24. At g 40 it spans h - 51 to h - 29; at g -32 it lies below
  // the view, from h + 21 to h + 43.
  draw_rectangle(0, h - g - 11, width + 18 + 6, h - g + 11);
  return {text, width};
}

void DrawStripLine(const StripText &strip, const GMLColour &colour, double h, double g, double f, double angle) {
  draw_set_color(&colour);
  // The text is centred on this point: a width of 100 gives 68, so it runs from 18 to 118 inside a
  // box ending at 124. The sway moves it by 1 in a circle.
  draw_text_transformed(lengthdir_x(1, f) + strip.width * 0.5 + 18, h - g + lengthdir_y(1, f), strip.text, 1, 1,
                        angle);
}

// Room 110 without a player: the restart key's prompt rises from the bottom.
void DrawRestartPrompt(GMLObjectInstance *self, double h) {
  if (!(room == rm_110) || instance_exists(obj_player_parent))
    return;
  GMLVarHandle &facing = Var(self, kSlot_facing);
  // At 8 degrees per draw the sway takes 45 draws for a full turn.
  facing += 8;
  const double f = facing.ToReal();
  GMLVarHandle &face = Var(self, kSlot_text_colour);
  GMLVarHandle &back = Var(self, kSlot_back_colour);
  // Both weights swing between 0 and 1, so the face runs from the aqua and fuchsia mix to pure
  // white.
  face.SetColour(merge_color(merge_color(Colour(c_aqua), Colour(c_fuchsia), lengthdir_x(0.5, f * 2.32) + 0.5),
                             Colour(c_white), lengthdir_x(0.5, f * 3) + 0.5));
  // The inner mix runs opposite to that of the face. The outer weight stays between 0.5 and 1, so
  // maroon never makes up more than half.
  back.SetColour(merge_color(Colour(c_maroon),
                             merge_color(Colour(c_aqua), Colour(c_fuchsia), 0.5 - lengthdir_x(0.5, f * 2.32)),
                             lengthdir_x(0.25, f * 3) + 0.75));
  GMLVarHandle &text = Var(self, kSlot_game_text_160);
  // Chosen anew on every draw, so a change between keyboard and pad shows at once.
  if (Global(kGlobal_gamepad_mode) == 0)
    text = string(Global(kGlobal_key_restart)) + u" " + GameText(1480);
  else
    text = GameText(1481);
  GMLVarHandle &rise = Var(self, kSlot_game_counter_142);
  // From -32 the prompt needs 72 draws to reach 40, where it is held.
  rise += 1;
  if (rise >= kPromptTop)
    rise = kPromptTop;
  const double g = rise.ToReal();
  const StripText strip = MeasuredStrip(string(text), h, g);
  if (!(g > kGameCounterStart))
    return;
  // The back goes first so that the face covers it. The face's phase is 180 degrees away, which
  // keeps the two copies 2 apart, on opposite sides of the centre.
  DrawStripLine(strip, Colour(back), h, g, f, lengthdir_x(2, f));
  DrawStripLine(strip, Colour(face), h, g, f - 180, lengthdir_x(2, f - 10));
}

// Every notice marker 542 rises its own strip; the second line sways after its facing has moved on by 10.
void DrawNoticeStrips(double h) {
  const bool variant = instance_exists(obj_player_variant_589) || instance_exists(obj_player_variant_656);
  With(obj_marker_542, [h, variant](GMLObjectInstance *marker) {
    GMLVarHandle &rise = Var(marker, kSlot_game_counter_142);
    // Steps of 4 below 36 cannot pass 40, and from 36 on the value snaps to it: 34 becomes 38,
    // then 40.
    if (rise < kStripRiseBelow)
      rise += 4;
    else
      rise = kStripTop;
    GMLVarHandle &text = Var(marker, kSlot_game_text_160);
    text = GameText(variant ? 1478 : 1477);
    const double g = rise.ToReal();
    const StripText strip = MeasuredStrip(string(text), h, g);
    GMLVarHandle &facing = Var(marker, kSlot_facing);
    const double before = facing.ToReal();
    // Drawn with the facing from before the advance; the line below uses the new facing for its
    // place and angle but the old one for its colour.
    DrawStripLine(strip, merge_color(Colour(c_teal), Colour(c_red), lengthdir_x(0.5, before) + 0.5), h, g, before,
                  lengthdir_x(2, before * 1.34));
    facing += 10;
    const double f = facing.ToReal();
    // The weight stays between 0 and 0.4, so this line remains mostly white.
    DrawStripLine(strip, merge_color(Colour(c_white), Colour(c_yellow), lengthdir_x(0.2, before) + 0.2), h, g,
                  f - 180, lengthdir_x(2, f * 1.34 - 10));
  });
}

// While controller_signal counts down: sound 47 from the first frame to the last, the room tiled with sprite 563
// and the letterbox bars.
void DrawSignalFlash(GMLObjectInstance *self, double t, double w, double h) {
  GMLVarHandle &signal = Var(self, kSlot_controller_signal);
  if (!(signal > 0))
    return;
  // Counted down before use: a signal of 3 gives draws at 2, 1 and 0. The sound starts at 2,
  // because previous is still 0, and stops at 0. That also leaves previous at 0, ready for the
  // next signal.
  signal -= 1;
  GMLVarHandle &previous = Var(self, kSlot_signal_previous);
  if (previous == 0)
    sound_play(snd_47.ToSound());
  previous = signal;
  if (signal == 0)
    sound_stop(snd_47.ToSound());
  // Half of t moves the tiles on by one frame every two draws.
  draw_sprite_tiled(spr_563.ToSprite(), int32_t(t * 0.5), 0, 0);
  const double bars = Var(self, kSlot_screen_counter_104).ToReal();
  draw_set_color(c_black.ToColour());
  draw_rectangle(0, 0, w, bars);
  // The lower bar is half as high again as the upper: 22.5 against 15 at rest.
  draw_rectangle(0, h, w, h - 1.5 * bars);
}

} // namespace level_controller_69

std::span<const GMLVarHandle *const> DialogueTitleRooms() { return level_controller_69::kTitleRooms; }
std::span<const GMLVarHandle *const> DialoguePlayerRooms() { return level_controller_69::kPlayerRooms; }
std::span<const DialogueCaptionRow> DialogueCaptionRows() { return level_controller_69::kCaptions; }

void PauseDialogueLevel(GMLObjectInstance *self, bool byRoomGoto) {
  // Both tests must pass, so no pause can start during a fade or once leaving has been requested.
  if (!(Var(self, kSlot_menu_locked) == 0 && Var(self, kSlot_slide_progress) == level_controller_69::kFadeClear))
    return;
  // A persistent player would be carried along into the pause room instead of staying in the
  // level.
  if (instance_exists(obj_player_parent) && FirstOf(obj_player_parent, kSlot_persistent) == 1)
    SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(0));
  // Noted before the change of room, after which room would name the pause room. Making the level
  // persistent keeps its instances for the return.
  Global(kGlobal_room_before_pause) = room;
  room_persistent = 1;
  const std::u16string capture = string(working_directory) + u"\\pause.bmp";
  // The screen must be on disk before sprite_add can load it as the pause background.
  screen_save(capture);
  Global(kGlobal_pause_background).SetSprite(sprite_add(capture));
  if (byRoomGoto)
    room_goto(rm_68.ToRoom());
  else
    room = rm_68;
}

// A saved game does not carry the contents of surfaces, so the floor is rebuilt after a reload.
// The old surfaces are cleared and the debris renewed first, and the flag is dropped so that this
// runs once per reload.
void RepairRestoredFloor(GMLObjectInstance *self, GMLObjectInstance *other) {
  With(obj_floor_surface_controller,
       [self](GMLObjectInstance *floor) { scr_clear_floor_surface(floor, self); });
  level_controller_69::RenewDebris();
  Global(kGlobal_checkpoint_saved) = 0;
  scr_rebuild_floor_surface(self, other);
}

void obj_level_controller_69_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace level_controller_69;
  Var(self, kSlot_setpiece_flag_161) = 1;
  Global(kGlobal_lock_target) = kNoInstance;
  Var(self, kSlot_screen_counter_187) = 0;
  Var(self, kSlot_slide_progress) = 0;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_screen_flag_134) = 0;
  Global(kGlobal_temp_angle) = 0;
  Var(self, kSlot_menu_flag_185) = 0;
  Var(self, kSlot_enemy_flag_148) = 0;
  Var(self, kSlot_facing) = 0;
  Var(self, kSlot_menu_room_151) = 0;
  Var(self, kSlot_game_timer_284) = 0;
  Var(self, kSlot_image_speed) = kCursorAnimation;
  Var(self, kSlot_cursor_style) = 0;
  Var(self, kSlot_wait_timer) = 0;
  Var(self, kSlot_scene_value_110) = 0;
  Var(self, kSlot_screen_counter_104) = kBarsResting;
  Var(self, kSlot_menu_flag_438) = 0;
  Var(self, kSlot_menu_flag_439) = 0;
  Var(self, kSlot_overlay_frame) = 0;
  // The following room in room order is the default destination until something else is written
  // here.
  Var(self, kSlot_target_room).SetRoom(room_next(room.ToRoom()));
  Var(self, kSlot_menu_flag_168) = 0;
  Var(self, kSlot_music_file) = -1;
  Var(self, kSlot_line_count) = 0;
  Var(self, kSlot_menu_flag_322) = 0;
  Var(self, kSlot_input_latch_a) = 0;
  Var(self, kSlot_input_latch_c) = 0;
  Var(self, kSlot_portrait_sprite) = spr_172;
  GMLVarHandle &slow = Var(self, kSlot_screen_flag_229);
  if (InRooms(kTitleRooms)) {
    scr_save_progress_and_level_title(self, other, room);
    slow = 1;
  } else {
    slow = 0;
  }
  // Room 109 gets the slow flag without the progress save or the title card.
  if (room == rm_109)
    slow = 1;
  Global(kGlobal_checkpoint_saved) = 0;
  Var(self, kSlot_window_width) = window_get_width();
  Var(self, kSlot_window_height) = window_get_height();
  SetFirstCursor(self);
  Var(self, kSlot_signal_previous) = 0;
  Var(self, kSlot_controller_signal) = 0;
  Var(self, kSlot_game_counter_142) = kGameCounterStart;
  Var(self, kSlot_level_title_timer) = kTitleDraws;
  // In room 124 the request is already up, so the first step writes a checkpoint.
  Var(self, kSlot_surface_refresh) = room == rm_124 ? 1 : 0;
  Var(self, kSlot_level_title) = u"";
  // The caption depends on 589 existing when this create runs; one made later does not change it.
  // The rooms in the table differ, so at most one row matches.
  if (instance_exists(obj_player_variant_589)) {
    for (const DialogueCaptionRow &row : kCaptions) {
      if (room == *row.room)
        Var(self, kSlot_level_title) = GameText(row.text);
    }
  }
  // A drawer already present is kept, so this create never adds a second one.
  if (!instance_exists(obj_effect_drawer_874)) {
    GMLVarHandle drawer;
    instance_create(drawer, 0, 0, obj_effect_drawer_874.ToObject());
  }
}

void obj_level_controller_69_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace level_controller_69;
  if (Global(kGlobal_gamepad_mode) == 1) {
    // Kept: the latch is never closed, so a held restart button performs the (empty) R event every step.
    if (PadButtonDown(self, other, Global(kGlobal_pad_button_restart))) {
      if (Var(self, kSlot_input_latch_a) == 0)
        event_perform(GMLVarHandle(self), GMLVarHandle(other), eGMLEvent_KeyPress, ord(u"R"));
    } else {
      Var(self, kSlot_input_latch_a) = 0;
    }
    PadPause(self, other);
  }
  scr_steam_update(self, other);
  // The repair comes before the save, so a checkpoint requested in the same step stores the
  // repaired state.
  if (Global(kGlobal_checkpoint_saved) == 1)
    RepairRestoredFloor(self, other);
  SaveCheckpointOnRequest(self);
}

void obj_level_controller_69_room_start(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace level_controller_69;
  Var(self, kSlot_loop_index) = 0;
  room_set_persistent(room.ToRoom(), 1);
  room_persistent = 1;
  Global(kGlobal_pause_resume) = 0;
  // Object 311 builds the grid in whatever room it starts; here it is limited to room 131.
  if (room == rm_131)
    scr_build_motion_grid(self, other);
  // Room start also runs on return to a persistent room, so a player still there must not be
  // doubled.
  if (InRooms(kPlayerRooms) && !instance_exists(obj_player_parent)) {
    GMLVarHandle player;
    instance_create(player, kPlayerX, kPlayerY, obj_player_variant_67.ToObject());
  }
}

void obj_level_controller_69_draw(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace level_controller_69;
  // Placed before the 312 check, as is the counter below, so both keep running while 312 draws the
  // overlay.
  UpdateAimPoint(self, other, AimPointOf(69));
  if (!instance_exists(obj_menu_controller_137) && !instance_exists(obj_dialogue_box))
    Global(kGlobal_screen_counter_304) += 1;
  if (instance_exists(obj_screen_312))
    return;
  GMLVarHandle &bars = Var(self, kSlot_screen_counter_104);
  // Bars lowered elsewhere grow back by 1 per draw: from 0 they need 15 draws.
  if (bars < kBarsResting)
    bars += 1;
  // The clock for the marks and the signal tiles. It is read once into t, so they share one value
  // within a draw.
  Global(kGlobal_temp_angle) += 1;
  const double t = Global(kGlobal_temp_angle).ToReal();
  // Cursor and marks use room positions, so they must come before the projection changes.
  DrawCursor(self);
  DrawIndicators(self, t);
  const double w = View(view_wview);
  const double h = View(view_hview);
  // From here 0, 0 is the top left corner of the view, whatever its place in the room. The calls
  // below are layers, each covering the earlier ones: the fade lies over panel, strips and weapon
  // display, and the title card over the fade.
  d3d_set_projection_ortho(0, 0, w, h, 0);
  DrawRestartPrompt(self, h);
  const DialogueOverlayRow &overlay = DialogueOverlayOf(69);
  DrawDialoguePanel(self, overlay);
  DrawLevelTitle(self);
  DrawNoticeStrips(h);
  scr_draw_weapon_hud(self, other);
  RunDialogueFade(self, other, overlay);
  Var(self, kSlot_screen_counter_187) += 1;
  scr_draw_players_overlay(self, other);
  DrawTitleCard(self, overlay);
  DrawSignalFlash(self, t, w, h);
  DrawScreenTexture(self);
  // Subtracting makes the vignette darken what is beneath it. The blend mode outlasts this event,
  // so it is set back to normal afterwards.
  draw_set_blend_mode(kBlendSubtractive);
  DrawVignette();
  draw_set_blend_mode(kBlendNormal);
}

void obj_level_controller_69_key_press_escape(GMLObjectInstance *self, GMLObjectInstance *) {
  // True selects room_goto for the move to the pause room.
  PauseDialogueLevel(self, true);
}

} // namespace gml
