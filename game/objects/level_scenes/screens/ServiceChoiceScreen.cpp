/*
 * Applies a stored answer about the platform service, or lets the player give one and stores it.
 * The create looks for the two marker files and moves on if it finds one; otherwise the key events
 * flip menu_selection and the draw shows the result. The draw also runs the way out: while
 * menu_locked is 1 it counts slide_progress down, and once that is at 0 or below it applies the
 * choice. Title, options and view tilt share facing as their clock, one tick per draw.
 */
#include "game/objects/level_scenes/screens/ServiceChoiceScreen.h"

#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/DamagedFiles.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace service_choice {

constexpr int32_t kTitleText = 1646;
constexpr int32_t kHintText = 1645;
constexpr int32_t kLeftKey = 37;
constexpr int32_t kRightKey = 39;
constexpr int32_t kAlignCentre = 1;
constexpr double kOptionBelow = 16; // the options' row below the room's middle
constexpr double kShadowOffset = 2;
constexpr double kWobbleStep = 4;
constexpr double kWobbleRest = 180; // lengthdir_x(1, 180) = -1 on both axes
constexpr double kHintHeight = 0.8; // of the room's height
constexpr double kFadeFull = 180;
constexpr double kFadeIn = 5;
constexpr double kFadeOut = 10;
// The hint is drawn in a fixed projection of this size, whatever the view.
constexpr double kHintProjectionWidth = 400;
constexpr double kHintProjectionHeight = 256;
const FadeWashRow kWash = {WashPlace::Screen, 10};

const char16_t kOnMarker[] = u"\\steamon";
const char16_t kOffMarker[] = u"\\steamoff";

// The selection values are what ApplyChoice tests: 0, 60 pixels left of the middle, turns the
// service on; 1, 60 pixels right, turns it off. Each option has its own wobble slot, so one can
// rest while the other moves.
const ServiceOptionRow kOptions[] = {
    {0, 1568, -60, kSlot_screen_angle_417},
    {1, 1569, 60, kSlot_screen_amount_157},
};

// The title's three copies, each a step up and left, its colour a phase
// behind.
struct TitleCopy {
  double lag; // degrees behind 5t
  double shift;
};
// Drawn in this order, so the unshifted copy lies at the bottom and the one moved by 2 pixels on
// top. At t = 0 their shares of red are 1, about 0.85 and 0.5; the cycle repeats after 72 draws.
const TitleCopy kTitleCopies[] = {{0, 0}, {45, 1}, {90, 2}};
constexpr double kTitleAbove = 20;
constexpr double kTitleRate = 5;

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }

// The file is closed with nothing written into it: its existence is the whole answer, which the
// create reads with file_exists. Both build the name through StoreFileName, so a marker is looked
// for where it was written.
void WriteMarker(GMLObjectInstance *self, const char16_t *marker) {
  GMLVarHandle &file = Var(self, kSlot_text_file);
  const std::u16string name = StoreFileName(marker);
  file_text_open_write(file, &name);
  file_text_close(file.ToTextFile());
}

void DrawTitle(double t) {
  const double rw = room_width.ToReal();
  const double rh = room_height.ToReal();
  const std::u16string title = GameText(kTitleText);
  for (const TitleCopy &copy : kTitleCopies) {
    const GMLColour colour =
        merge_color(Colour(c_orange), Colour(c_red),
                    0.5 + lengthdir_x(0.5, kTitleRate * t - copy.lag));
    draw_set_color(&colour);
    draw_text(rw / 2 - copy.shift, rh / 2 - kTitleAbove - copy.shift, title);
  }
}

void DrawOption(GMLObjectInstance *self, const ServiceOptionRow &option,
                double t) {
  const double x = room_width.ToReal() / 2 + option.offsetX;
  const double y = room_height.ToReal() / 2 + kOptionBelow;
  const bool selected = Var(self, kSlot_menu_selection) == option.selection;
  const double shade = 0.5 + lengthdir_x(0.5, t);
  const GMLColour shadow =
      selected ? merge_color(Colour(c_red), Colour(c_fuchsia), shade)
               : merge_color(Colour(c_navy), Colour(c_purple), shade);
  draw_set_color(&shadow);
  const std::u16string text = GameText(option.text);
  draw_text(x + kShadowOffset, y + kShadowOffset, text);
  GMLVarHandle &wobble = Var(self, option.wobbleSlot);
  if (selected) {
    draw_set_color(c_white.ToColour());
    // The wobble sets off from the rest angle, so the first selected draw uses 184 and the text
    // starts without a jump. At 4 degrees a draw one swing takes 90 draws.
    wobble += kWobbleStep;
  } else {
    draw_set_color(c_ltgray.ToColour());
    wobble = kWobbleRest;
  }
  // At rest w is -1, which puts the text 1 pixel right and down of its place and so 1 pixel short
  // of its shadow. While selected, w runs between -1 and 1 and the text slides along the diagonal.
  const double w = lengthdir_x(1, wobble.ToReal());
  draw_text(x - w, y - w, text);
}

void ApplyChoice(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (Var(self, kSlot_menu_selection) == 0) {
    // The functions are defined before the init, in the same order as in the create.
    scr_steam_define_functions(self, other);
    scr_steam_init(self, other);
    Global(kGlobal_platform_services) = 1;
    WriteMarker(self, kOnMarker);
  } else {
    Global(kGlobal_platform_services) = 0;
    WriteMarker(self, kOffMarker);
  }
  room_goto_next();
}

} // namespace service_choice

std::span<const ServiceOptionRow> ServiceOptionRows() {
  return service_choice::kOptions;
}

void obj_steam_switch_screen_create(GMLObjectInstance *self,
                                    GMLObjectInstance *other) {
  Var(self, kSlot_menu_selection) = 0;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_slide_progress) = 0;
  Var(self, kSlot_facing) = 0;
  Var(self, kSlot_screen_angle_417) = service_choice::kWobbleRest;
  Var(self, kSlot_screen_amount_157) = service_choice::kWobbleRest;
  Global(kGlobal_platform_services) = 0;
  if (file_exists(StoreFileName(service_choice::kOnMarker))) {
    Global(kGlobal_platform_services) = 1;
    scr_steam_define_functions(self, other);
    scr_steam_init(self, other);
    // The call returns here, so the second test and the hint text below still run.
    room_goto_next();
  }
  // Kept as the screen has it: with both markers present this test runs too,
  // and "off" wins.
  if (file_exists(StoreFileName(service_choice::kOffMarker))) {
    Global(kGlobal_platform_services) = 0;
    room_goto_next();
  }
  Var(self, kSlot_screen_text_501) = GameText(service_choice::kHintText);
}

void obj_steam_switch_screen_key_press_left_right(GMLObjectInstance *self,
                                                  GMLObjectInstance *) {
  // After the confirmation the answer has to stay put through the fade-out, since ApplyChoice
  // reads menu_selection only at its end.
  if (Var(self, kSlot_menu_locked) == 1)
    return;
  GMLVarHandle &selection = Var(self, kSlot_menu_selection);
  // With two options both keys mean "the other one", so Left on the left option wraps round to the
  // right one.
  selection = selection.ToBool() ? 0 : 1;
}

void obj_steam_switch_screen_key_press_a(GMLObjectInstance *self,
                                         GMLObjectInstance *other) {
  // Goes through the Left key's event instead of flipping the selection itself, so the lock test
  // there covers A too.
  event_perform(self, other, eGMLEvent_KeyPress, service_choice::kLeftKey);
}

void obj_steam_switch_screen_key_press_d(GMLObjectInstance *self,
                                         GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyPress, service_choice::kRightKey);
}

void obj_steam_switch_screen_draw(GMLObjectInstance *self,
                                  GMLObjectInstance *other) {
  const double t = Var(self, kSlot_facing).ToReal();
  draw_set_font(fnt_30.ToFont());
  draw_set_valign(service_choice::kAlignCentre);
  draw_set_halign(service_choice::kAlignCentre);
  service_choice::DrawTitle(t);
  draw_set_font(fnt_31.ToFont());
  for (const ServiceOptionRow &option : service_choice::kOptions)
    service_choice::DrawOption(self, option, t);
  // The view sways by up to 2 degrees either way, one full swing in 360 draws.
  view_angle.Index(0) = lengthdir_x(2, t);
  Var(self, kSlot_facing) += 1;

  // The angle of 0 keeps the hint level while the view tilts. It is set after the title and the
  // options, which are drawn before the projection changes.
  d3d_set_projection_ortho(0, 0, service_choice::kHintProjectionWidth,
                           service_choice::kHintProjectionHeight, 0);
  draw_set_font(fnt_2.ToFont());
  const double rw = room_width.ToReal();
  const double rh = room_height.ToReal();
  const std::u16string hint = string(Var(self, kSlot_screen_text_501));
  draw_set_color(c_dkgray.ToColour());
  draw_text(rw / 2 + 1, service_choice::kHintHeight * rh + 1, hint);
  draw_set_color(c_white.ToColour());
  draw_text(rw / 2, service_choice::kHintHeight * rh, hint);

  GMLVarHandle &fade = Var(self, kSlot_slide_progress);
  // A full fade-in takes 36 draws. A confirmation may cut it short, and the way out then starts
  // from the value reached.
  if (Var(self, kSlot_menu_locked) == 0 && fade < service_choice::kFadeFull) {
    fade += service_choice::kFadeIn;
    FadeWashColoursAt(self, fade.ToReal());
    DrawFadeWash(self, service_choice::kWash, false);
  }
  if (Var(self, kSlot_menu_locked) == 1) {
    // From 180 this takes 18 draws, and the choice is applied on the draw after. An odd multiple
    // of 5, say 85, runs down to -5, which this test also takes as finished.
    if (fade > 0) {
      fade -= service_choice::kFadeOut;
      FadeWashColoursAt(self, fade.ToReal());
      DrawFadeWash(self, service_choice::kWash, true);
    } else {
      service_choice::ApplyChoice(self, other);
    }
  }
}

} // namespace gml
