/*
 * Turns a held group of pad buttons into a single press by remembering in the instance that the
 * group was already down.
 */
#include "game/objects/front_end/dressing/PadSkipLatch.h"

#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

bool PadButtonsPressed(GMLObjectInstance *self, GMLObjectInstance *other,
                       std::span<const GMLVarHandle> buttons) {
  const GMLVarHandle pad(0);
  bool held = false;
  for (const GMLVarHandle &button : buttons) {
    if (scr_pad_check_button(self, other, pad,
                             scr_pad_button_mask(self, other, button))
            .ToBool()) {
      held = true;
      break;
    }
  }
  GMLVarHandle &latch = Var(self, kSlot_input_latch_a);
  if (!held) {
    // An empty group also ends here, with the latch cleared.
    latch = 0;
    return false;
  }
  if (!(latch == 0))
    return false;
  // Sliding from one button of the group to another, with no step in which none is held, gives no
  // second press.
  latch = 1;
  return true;
}

} // namespace gml
