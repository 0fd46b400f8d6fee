#pragma once

#include <cstdint>

#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLOperators.h"

// The pad and key readings the menus of a level share (pause menu, mask chooser, chapter select).
namespace gml::menu_input {

// A pad button by its number in the button table, on pad 0.
inline bool PadButton(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& number)
{
    return scr_pad_check_button(self, other, GMLVarHandle(0), scr_pad_button_mask(self, other, number)).ToBool();
}

inline double LeftStickY(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return scr_pad_left_thumb_y(self, other, GMLVarHandle(0)).ToReal();
}

// A control acting once per press through its latch slot.
template <class Action> void OnPress(GMLObjectInstance* self, bool held, int32_t latch, Action action)
{
    GMLVarHandle& state = Var(self, latch);
    if (!held) {
        state = 0;
        return;
    }
    if (state == 0) {
        state = 1;
        action();
    }
}

// A press of the key a global names (the rebound keys).
inline bool ReboundKeyPressed(int32_t global) { return keyboard_check_pressed(ord(string(Global(global)))); }

} // namespace gml::menu_input
