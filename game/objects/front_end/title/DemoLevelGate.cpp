#include "game/objects/front_end/title/DemoLevelGate.h"

#include "game/objects/front_end/dressing/PadSkipLatch.h"
#include "game/objects/front_end/title/StartupController.h"
#include "gml/builtins/values/GMLRandom.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

// Pad button 11 is A in the pad scripts' numbering.
constexpr int32_t kPadA = 11;

void EnterLevel(GMLObjectInstance *self, GMLObjectInstance *other) {
  // The title room holds no start-up controller: its create is what a level
  // needs run first. What it makes in this room goes with the room change.
  obj_startup_controller_create(self, other);
  // How many frames the screens before drew depends on when loading ended:
  // from its start state the generator plays the level the same each time.
  g_random = GMLRandom{};
  room_goto_next();
}

} // namespace

void obj_demo_level_gate_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  const GMLVarHandle buttons[] = {GMLVarHandle(kPadA)};
  if (PadButtonsPressed(self, other, buttons))
    EnterLevel(self, other);
}

void obj_demo_level_gate_key_press_enter(GMLObjectInstance *self, GMLObjectInstance *other) {
  EnterLevel(self, other);
}

} // namespace gml
