#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Starts the conversation of that key in the current room (an object's constant for the talking objects): with
// mask 19 worn and chosen the alternative lines take over; else a dialogue box at self (self's new_instance), the
// controllers' scale reset to 1, and the room's block of the conversation table fills the box's lines, portrait,
// last index and the conversation's flags. Room 131's box is filled by the tutorial's script.
void scr_start_dialogue(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& conversation);

} // namespace gml
