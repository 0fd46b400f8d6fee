/*
 * Captures the running game as a numbered video file: the create begins it, each step passes on a
 * frame, and the end of the game saves it.
 */
#include "game/objects/front_end/title/TrailerCapture.h"

#include <string>

#include "game/scripts/interface/ExtensionScripts.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace trailer_capture {
constexpr const char16_t *kNameStart = u"c:\\program1\\trailer";
constexpr const char16_t *kExtension = u".avi";
constexpr int32_t kFramesPerSecond = 50;
} // namespace trailer_capture

void obj_trailer_capture_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace trailer_capture;
  // The extension's functions are defined first, since the begin call below depends on them.
  scr_vcapture_define_functions(self, other);
  GMLVarHandle &number = Var(self, kSlot_loop_index);
  GMLVarHandle &name = Var(self, kSlot_text_file);
  number = 0;
  name = kNameStart;
  // During the search, name holds only the start of the path. With numbers 0 and 1 already taken
  // the loop stops at 2, so an earlier capture is not overwritten.
  while (file_exists(string(name) + string(number) + kExtension))
    number += 1;
  name = string(name) + string(number) + kExtension;
  scr_vcapture_begin(self, other, name, GMLVarHandle(kFramesPerSecond), GMLVarHandle());
}

void obj_trailer_capture_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  scr_vcapture_frame(self, other);
}

void obj_trailer_capture_game_end(GMLObjectInstance *self, GMLObjectInstance *other) {
  scr_vcapture_save(self, other);
}

} // namespace gml
