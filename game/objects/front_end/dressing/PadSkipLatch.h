#pragma once

#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The press edge of a group of pad 0's buttons, latched in self's
// input_latch_a: true in the step a button of the group is held while the
// latch is clear (the latch is then set); the latch clears only in a step in
// which none of them is held. The buttons are tested in order, stopping at the
// first one held.
bool PadButtonsPressed(GMLObjectInstance *self, GMLObjectInstance *other,
                       std::span<const GMLVarHandle> buttons);

} // namespace gml
