/*
 * Shows two logo screens and, on the first, readies the program's settings. Both screens share
 * StartupPrepare and StartupDraw and differ by their row in kStartupScreens. The draw also
 * advances the sequence: slide_progress climbs while menu_locked is 0, falls once it is 1, and at
 * the bottom the draw asks for the next room. Drawing more or less often would therefore change
 * the length of the fades.
 */
#include "game/objects/set_pieces/StartupScreens.h"

#include <cmath>
#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/DamagedFiles.h"
#include "game/scripts/game_flow/SettingsFiles.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLText.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kObjStartupScreen = 375;
constexpr int32_t kObjStartupScreen871 = 871;

constexpr double kStartupHoldSteps = 110;
// At 5 a draw the wipe in takes 36 draws, and at 10 a draw the wipe out takes 18.
constexpr double kStartupWipeEnd = 180;
constexpr double kStartupWipeIn = 5;
constexpr double kStartupWipeOut = 10;

// The draw handlers pick their rows by position, so the order matters. A view 393 high draws the
// first logo at 393 / 786 = 0.5.
const StartupScreenRow kStartupScreens[] = {
    {kObjStartupScreen, &spr_693, 786},
    {kObjStartupScreen871, &spr_1476, 768},
};

const FadeWashRow kStartupWipe = {WashPlace::Screen, 10};
const EdgeBarsRow kStartupBars = {10, 15};
const VignetteRow kStartupVignette = {0.5, VignetteSize::Fixed, 268, 24};

double StartupView(const GMLVarHandle &array) { return array.ReadIndex(0).ToReal(); }

void StartupPrepare(GMLObjectInstance *self) {
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_slide_progress) = 0;
  // The hold counts from creation, so the wipe in is part of the 110 steps.
  Var(self, kSlot_alarm).Index(0) = kStartupHoldSteps;
}

// Sound: a first line that gives no positive finite scale (text, empty, 0, negative) leaves the setting as it was,
// instead of a scale of 0 that the options page would start from and save back.
void StartupReadDisplayScale(GMLObjectInstance *self) {
  GMLVarHandle &file = Var(self, kSlot_text_file);
  const std::u16string name = StoreFileName(u"\\displayscale");
  file_text_open_read(file, &name);
  const std::u16string line = file_text_read_string(file.ToTextFile());
  // The file holds a percentage: "125" becomes 1.25.
  const double scale = real(line) * 0.01;
  // A NaN fails the first test and infinity the second.
  if (scale > 0 && std::isfinite(scale))
    Global(kGlobal_display_scale) = scale;
  else
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "displayscale: \"%s\" is no scale; the display scale stays\n",
                     NarrowText(line).c_str());
  // Reached whether the line was accepted or not, so the file does not stay open.
  file_text_close(file.ToTextFile());
}

void StartupDraw(GMLObjectInstance *self, const StartupScreenRow &screen) {
  const double w = StartupView(view_wview);
  const double h = StartupView(view_hview);
  const GMLColour background = make_color_rgb(234, 234, 222);
  draw_set_color(&background);
  draw_rectangle(0, 0, w, h);
  // GameMaker keeps the drawing colour between calls, so the background's colour is replaced once
  // the rectangle is done.
  draw_set_color(c_white.ToColour());
  // Both axes take the scale from the height, which keeps the logo's proportions whatever the
  // width of the view.
  const double scale = h / screen.scaleHeight;
  draw_sprite_ext(screen.logo->ToSprite(), 0, w / 2, h / 2, scale, scale, 0, c_white.ToColour(), 1);

  GMLVarHandle &wipe = Var(self, kSlot_slide_progress);
  // The wipe moves before it is drawn, so the first draw shows 5. Once it has reached 180 this
  // block is passed over and the logo stands without a wash.
  if (Var(self, kSlot_menu_locked) == 0 && wipe < kStartupWipeEnd) {
    wipe += kStartupWipeIn;
    FadeWashColoursAt(self, wipe.ToReal());
    DrawFadeWash(self, kStartupWipe, false);
  }
  if (Var(self, kSlot_menu_locked) == 1) {
    // From 180, the 18th draw brings the wipe to 0 and the 19th asks for the next room. The wash
    // is still drawn in that call, so the logo does not show again.
    if (wipe > 0)
      wipe -= kStartupWipeOut;
    else
      room_goto_next();
    FadeWashColoursAt(self, wipe.ToReal());
    DrawFadeWash(self, kStartupWipe, true);
  }
  // Drawn last, so the overlay and the bars lie over the logo and the wash alike.
  DrawSubtractiveOverlay(self, kStartupVignette);
  DrawEdgeBars(kStartupBars);
}

} // namespace

std::span<const StartupScreenRow> StartupScreenRows() { return kStartupScreens; }

void obj_startup_screen_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  StartupPrepare(self);
  Global(kGlobal_platform_services) = 1;
  // Set before the volume settings are loaded; assigned afterwards, it would overwrite a loaded
  // value.
  Global(kGlobal_music_volume) = 1;
  scr_load_volume_settings(self, other);
  // This path returns early, so the marker is not rewritten and the display scale is not read
  // again.
  if (file_exists(StoreFileName(u"\\skip"))) {
    Global(kGlobal_menu_flag_628) = 0;
    music_play_file(GMLVarHandle(StoreFileName(u"\\Kelvadu.mp3")));
    room_goto(rm_1.ToRoom());
    return;
  }
  GMLVarHandle &file = Var(self, kSlot_text_file);
  const std::u16string skip = StoreFileName(u"\\skip");
  // Opening for writing and closing at once leaves an empty file; its presence is what the test
  // above looks for. The close also frees text_file, which StartupReadDisplayScale uses again.
  file_text_open_write(file, &skip);
  file_text_close(file.ToTextFile());
  if (file_exists(StoreFileName(u"\\open_options")))
    file_delete(StoreFileName(u"\\open_options"));
  if (file_exists(StoreFileName(u"\\displayscale")))
    StartupReadDisplayScale(self);
}

void obj_startup_screen_871_create(GMLObjectInstance *self, GMLObjectInstance *) { StartupPrepare(self); }

void obj_startup_screen_draw(GMLObjectInstance *self, GMLObjectInstance *) { StartupDraw(self, kStartupScreens[0]); }

void obj_startup_screen_871_draw(GMLObjectInstance *self, GMLObjectInstance *) { StartupDraw(self, kStartupScreens[1]); }

} // namespace gml
