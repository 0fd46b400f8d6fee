/*
 * Draws the dialogue scene, the screen fade and the title card for a level controller, keeping
 * their progress in that instance's variable slots between frames. A row from DialogueOverlayOf
 * tells the three drawing functions where one owner differs from the other. The panel and bars
 * move through scene_value_110 and screen_counter_104, while slide_progress drives both the fade
 * and the title card's alpha, with 0 covered and 180 clear. Once a locked fade has run down,
 * RunEndOfFade picks one exit: restart, room change or checkpoint reload. The counters move one
 * step per call, so speed follows the number of draws.
 */
#include "game/objects/level_control/DialogueOverlay.h"

#include <stdexcept>
#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace dialogue_overlay {

constexpr double kFadeClear = 180;
constexpr double kFadeInStep = 5;
constexpr double kSlowFadeLess = 4;
constexpr double kFadeOutStep = 10;
// The bars grow from 0 to 45 in 18 steps of 2.5. Both values are exact in binary and 45 is a
// multiple of the step, which the equality test in front of DrawLines relies on.
constexpr double kBarsOpen = 45;
constexpr double kBarsStep = 2.5;
constexpr double kBarsResting = 15;
constexpr double kPanelOut = 180;
constexpr double kPanelStep = 10;
constexpr double kPanelShrinkBarsAbove = 40;
constexpr double kPanelSlant = 70;
constexpr double kBottomBar = 1.5;
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kTextValign = 3;

// DialogueOverlayOf takes the first row whose owner matches, so a second row for the same owner
// would have no effect there.
const DialogueOverlayRow kRows[] = {
    {.owner = 69,
     .barsClosedAt = 15,
     .barsShrinkWithoutPanel = true,
     .lastRectangleAtZero = false,
     .room131MusicStop = true,
     .clearSurfacesBeforeLoad = true,
     .titleCardText = 0},
    // The intensity screen's overlay on the cursor-only controller: the bars stay once grown.
    {.owner = 312,
     .barsClosedAt = 0,
     .barsShrinkWithoutPanel = false,
     .lastRectangleAtZero = true,
     .room131MusicStop = false,
     .clearSurfacesBeforeLoad = false,
     .titleCardText = 1614},
};

// The rows hold addresses of the room constants, so a room's value is read when it is compared and
// not when the table is built.
const TitleCardRow kTitleCards[] = {
    {&rm_12, 1595}, {&rm_24, 1596}, {&rm_25, 1597}, {&rm_26, 1598},
    {&rm_37, 1599}, {&rm_38, 1600}, {&rm_69, 1601}, {&rm_71, 1602},
};

// Needs a handle that holds a colour, because the pointer from ToColour is dereferenced directly.
const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }

// The callback cannot end the With loop early, so later instances are visited and ignored. Null
// means that no instance exists.
GMLObjectInstance *FirstInstance(const GMLObjectConstant &object) {
  GMLObjectInstance *first = nullptr;
  With(object, [&first](GMLObjectInstance *instance) {
    if (!first)
      first = instance;
  });
  return first;
}

// The panel's gradient, or the speaking light's colour fading to black while a cut-scene 152 runs.
void PanelColours(GMLObjectInstance *self, double t) {
  // The cosine swings the blend between 0.25 and 0.75, so neither end colour is ever shown pure:
  // 0.75 at t = 0, 0.25 at t = 90.
  const double amount = lengthdir_x(0.25, t * 2) + 0.5;
  Var(self, kSlot_scene_colour_162).SetColour(merge_color(Colour(c_orange), Colour(c_lime), amount));
  Var(self, kSlot_scene_colour_163).SetColour(merge_color(Colour(c_maroon), Colour(c_navy), amount));
  if (!instance_exists(obj_cutscene_152))
    return;
  // The light's colour goes to the obj_level_controller instances, not to self directly. It has to
  // come after the two gradient writes above, which would otherwise replace it.
  With(obj_fade, [](GMLObjectInstance *light) {
    if (!(Var(light, kSlot_dialogue_flag) == 1))
      return;
    SetOnAll(obj_level_controller, kSlot_scene_colour_162, Var(light, kSlot_current_colour));
    SetOnAll(obj_level_controller, kSlot_scene_colour_163, c_black);
  });
}

// Two triangles share the diagonal from (left, 0) to (w, h) and form a shape whose left edge leans
// 70 pixels inwards towards the bottom. With the panel fully out, that edge runs from w - 180 at
// the top to w - 110 at the bottom.
void DrawPanel(GMLObjectInstance *self, double left, double w, double h) {
  const GMLColour *top = Var(self, kSlot_scene_colour_162).ToColour();
  const GMLColour *bottom = Var(self, kSlot_scene_colour_163).ToColour();
  draw_triangle_color(left, 0, w, 0, w, h, top, top, bottom);
  draw_triangle_color(left, 0, left + kPanelSlant, h, w, h, top, bottom, bottom);
  draw_sprite_ext(spr_183.ToSprite(), 0, left, 0, 1, 2, 15, c_white.ToColour(), 1);
}

// The bottom bar is half as high again as the top one: bars of 45 give 45 above and 67.5 below,
// which holds the text lines that start 57 and 39 above the bottom edge.
void DrawBars(double bars, double w, double h) {
  draw_set_color(c_black.ToColour());
  draw_rectangle(0, 0, w, bars);
  draw_rectangle(0, h, w, h - kBottomBar * bars);
}

// The box's line_count, copied to self by DrawDialoguePanel, selects the portrait's frame. The
// picture sways by up to 4 degrees, and the half-transparent black copy is drawn first so that it
// lies behind as a shadow.
void DrawPortrait(GMLObjectInstance *self, double left, double h, double t) {
  GMLSpriteRef *portrait = Var(self, kSlot_portrait_sprite).ToSprite();
  const int32_t frame = Var(self, kSlot_line_count).ToInt();
  const double xscale = Var(self, kSlot_image_xscale).ToReal();
  const double yscale = Var(self, kSlot_image_yscale).ToReal();
  const double angle = lengthdir_x(4, t * 1.67);
  draw_sprite_ext(portrait, frame, left + 130, h / 2 + 3, xscale, yscale, angle, c_black.ToColour(), 0.5);
  draw_sprite_ext(portrait, frame, left + 128, h / 2, xscale, yscale, angle, c_white.ToColour(), 1);
}

// The two lines upper-cased, a shadow in maroon to teal and the face in white to yellow, both darkened while the
// box's delay_timer runs down.
void DrawLines(GMLObjectInstance *self, GMLObjectInstance *box, double h, double t) {
  // A delay_timer of 10 gives 1, fully black; 5 gives half; 0 leaves the colours as they are.
  const double darken = Var(box, kSlot_delay_timer).ToReal() * 0.1;
  GMLVarHandle &shadow = Var(self, kSlot_scene_colour_296);
  GMLVarHandle &face = Var(self, kSlot_scene_colour_282);
  shadow.SetColour(merge_color(merge_color(Colour(c_maroon), Colour(c_teal), lengthdir_x(0.5, t) + 0.5),
                               Colour(c_black), darken));
  // This blend runs only from 0 to 0.5, so the face gets at most halfway to yellow, while the
  // shadow above covers its whole range.
  face.SetColour(merge_color(merge_color(Colour(c_white), Colour(c_yellow), 0.25 - lengthdir_x(0.25, t)),
                             Colour(c_black), darken));
  draw_set_halign(kAlignLeft);
  draw_set_valign(kTextValign);
  draw_set_font(fnt_4.ToFont());
  const int32_t entry = Var(box, kSlot_line_index).ToInt();
  const std::u16string first = string_upper(string(Var(box, kSlot_dialogue_lines).Index(entry)));
  const std::u16string second = string_upper(string(Var(box, kSlot_dialogue_lines_second).Index(entry)));
  draw_set_color(shadow.ToColour());
  draw_text(17, h - 57, first);
  draw_text(17, h - 39, second);
  // The face drifts diagonally by up to half a pixel over a shadow that stands still, so the gap
  // between them changes as the angle runs.
  const double j = lengthdir_x(0.5, t * 4);
  draw_set_color(face.ToColour());
  draw_text(15.5 - j, h - 58.5 - j, first);
  draw_text(15.5 - j, h - 40.5 - j, second);
}

// The flags are tested in order of priority: a restart wins over a room change, and the checkpoint
// reload is what remains when neither is set. menu_locked is cleared first so that the action is
// not started again on a following frame.
void RunEndOfFade(GMLObjectInstance *self, GMLObjectInstance *other, const DialogueOverlayRow &row) {
  Var(self, kSlot_menu_locked) = 0;
  if (Var(self, kSlot_menu_flag_185) == 1) {
    music_stop();
    music_set_volume(0);
    game_restart();
    return;
  }
  if (Var(self, kSlot_menu_room_151) == 1) {
    if (Var(self, kSlot_menu_flag_168) == 1) {
      music_stop();
      if (room == rm_42)
        music_set_volume(0);
      music_play_file(GMLVarHandle(string(Var(self, kSlot_music_file))));
    }
    // Comes after the music switch, so with this flag room 131 is left in silence even if
    // music_file was started just above. It reads the current room and must stay ahead of the
    // assignment to room.
    if (row.room131MusicStop && room == rm_131)
      music_stop();
    room = Var(self, kSlot_target_room);
    return;
  }
  if (row.clearSurfacesBeforeLoad)
    scr_clear_surfaces(self, other);
  game_load(string(working_directory) + u"\\tempsave.sav");
}

} // namespace dialogue_overlay

std::span<const DialogueOverlayRow> DialogueOverlayRows() { return dialogue_overlay::kRows; }

// The reference points into the static table, so it stays valid for the whole run. An owner
// without a row throws instead of getting default behaviour.
const DialogueOverlayRow &DialogueOverlayOf(int32_t owner) {
  for (const DialogueOverlayRow &row : dialogue_overlay::kRows) {
    if (row.owner == owner)
      return row;
  }
  throw std::logic_error("an object without a dialogue-overlay row");
}

std::span<const TitleCardRow> TitleCardRows() { return dialogue_overlay::kTitleCards; }

void DrawDialoguePanel(GMLObjectInstance *self, const DialogueOverlayRow &row) {
  using namespace dialogue_overlay;
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double t = Global(kGlobal_temp_angle).ToReal();
  GMLVarHandle &bars = Var(self, kSlot_screen_counter_104);
  GMLVarHandle &panel = Var(self, kSlot_scene_value_110);
  if (GMLObjectInstance *box = FirstInstance(obj_dialogue_box)) {
    Var(self, kSlot_line_count) = Var(box, kSlot_line_count);
    if (bars < kBarsOpen)
      bars += kBarsStep;
    // The panel waits until the bars have passed 15. Starting from 0, the bars reach 17.5 on the
    // seventh frame and the panel moves on that same frame.
    if (bars > kBarsResting && panel < kPanelOut)
      panel += kPanelStep;
    const double left = w - panel.ToReal();
    PanelColours(self, t);
    DrawPanel(self, left, w, h);
    DrawBars(bars.ToReal(), w, h);
    DrawPortrait(self, left, h, t);
    // The text waits for fully open bars, not for the panel: opened from nothing, it appears on
    // frame 18 with the panel at 120 of 180.
    if (bars == kBarsOpen)
      DrawLines(self, box, h, t);
    return;
  }
  // Closing from bars 45 and panel 180 lowers both for 12 frames, to 15 and 60. With barsClosedAt
  // 0 the panel then goes out alone and the bars rest at 15, still drawn every frame.
  if (!(bars > row.barsClosedAt))
    return;
  // If the box vanishes early, at bars 20 and panel 20, the panel needs two frames to reach 0.
  // Only then may a row with barsShrinkWithoutPanel lower the bars, to 17.5 and then 15.
  if (panel > 0)
    panel -= kPanelStep;
  else if (row.barsShrinkWithoutPanel)
    bars -= kBarsStep;
  if (panel > kPanelShrinkBarsAbove && bars > kBarsResting)
    bars -= kBarsStep;
  const double left = w - panel.ToReal();
  const bool panelShown = panel > 0;
  if (panelShown) {
    PanelColours(self, t);
    DrawPanel(self, left, w, h);
  }
  DrawBars(bars.ToReal(), w, h);
  if (panelShown)
    DrawPortrait(self, left, h, t);
}

// A fade-out from 180 reaches 0 on its 18th frame and still draws the wash there. The action
// follows on the 19th, so the covered picture is drawn before the room goes away.
void RunDialogueFade(GMLObjectInstance *self, GMLObjectInstance *other, const DialogueOverlayRow &row) {
  using namespace dialogue_overlay;
  GMLVarHandle &fade = Var(self, kSlot_slide_progress);
  const FadeWashRow &wash = ScreenDressingOf(DressedScreen::Level).wash;
  if (Var(self, kSlot_menu_locked) == 0) {
    if (fade < kFadeClear) {
      // The normal step of 5 clears the screen in 36 frames; with screen_flag_229 at 1 the step is
      // 1 and it takes 180.
      fade += kFadeInStep - kSlowFadeLess * Var(self, kSlot_screen_flag_229).ToReal();
      FadeWashColoursAt(self, fade.ToReal());
      DrawFadeWash(self, wash, false);
    } else {
      Var(self, kSlot_screen_flag_229) = 0;
      Var(self, kSlot_menu_flag_322) = 0;
    }
    return;
  }
  // A fade locked halfway through a slow fade-in can pass zero, for example from 7 to -3, so the
  // test is for above zero and not for an exact 0.
  if (fade > 0) {
    fade -= kFadeOutStep;
    if (Var(self, kSlot_menu_flag_185) == 1 || Var(self, kSlot_menu_flag_168) == 1)
      music_set_volume(fade.ToReal() * (1.0 / kFadeClear));
    FadeWashColoursAt(self, fade.ToReal());
    DrawFadeWash(self, wash, true);
    return;
  }
  if (row.lastRectangleAtZero) {
    FadeWashColoursAt(self, fade.ToReal());
    Var(self, kSlot_text_colour) = c_white;
    DrawFadeWash(self, wash, true);
  }
  RunEndOfFade(self, other, row);
}

void DrawTitleCard(GMLObjectInstance *self, const DialogueOverlayRow &row) {
  using namespace dialogue_overlay;
  if (!(Var(self, kSlot_menu_flag_322) == 1))
    return;
  GMLVarHandle &text = Var(self, kSlot_title_text);
  // Zero marks a row without a fixed text. The table is then searched by the current room, and
  // without a match title_text keeps its earlier value.
  if (row.titleCardText != 0) {
    text = GameText(row.titleCardText);
  } else {
    for (const TitleCardRow &card : kTitleCards) {
      if (room == *card.room)
        text = GameText(card.text);
    }
  }
  Var(self, kSlot_loop_index) = 0;
  const double w = View(view_wview);
  const double h = View(view_hview);
  // The cosine of slide_progress in degrees gives a soft curve: alpha 1 at 0, 0.5 at 90 and 0 at
  // 180.
  draw_set_alpha(0.5 + lengthdir_x(0.5, Var(self, kSlot_slide_progress).ToReal()));
  draw_set_font(fnt_2.ToFont());
  draw_set_halign(kAlignCentre);
  draw_set_valign(kAlignCentre);
  const std::u16string card = string(text);
  draw_set_color(c_gray.ToColour());
  draw_text(w / 2 + 1, h / 2 + 1, card);
  draw_set_color(c_white.ToColour());
  draw_text(w / 2, h / 2, card);
  // Alpha is shared drawing state, so it is put back to opaque for whatever is drawn next.
  draw_set_alpha(1);
}

} // namespace gml
