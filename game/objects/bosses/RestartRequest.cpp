/*
 * Turns two input sources, gamepad and bound key, into one R key press on the encounter, whose
 * handler asks the level controller for a restart if no player is left. The row passed to
 * RunRestartInput fixes the order of the two tests and may slip a call between them.
 */
#include "game/objects/bosses/RestartRequest.h"

#include "game/scripts/interface/InputLatches.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

const RestartInputRow kRestartInputSetPiece481{"set piece 481", true};
const RestartInputRow kRestartInputSetPiece530{"set piece 530", true};
const RestartInputRow kRestartInputBoss298{"boss 298", true};
const RestartInputRow kRestartInputBoss193{"boss 193", false};

void shared_keypress_r_request_restart(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    // The player check sits in the handler, so the input tests need not repeat it.
    if (instance_exists(obj_player_parent))
        return;
    With(obj_level_controller, [](GMLObjectInstance* controller) { Var(controller, kSlot_menu_locked) = 1; });
}

namespace {

void RestartPad(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_restart_as_key_r(self, other);
}

// The bound key's code is the first character of its text.
void RestartKey(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Performing the R event, rather than calling the handler, lets a rebound key reach whatever R
    // handler self has.
    if (keyboard_check_pressed(ord(string(Global(kGlobal_key_restart)))))
        event_perform(GMLVarHandle(self), GMLVarHandle(other), eGMLEvent_KeyPress, ord(u"R"));
}

} // namespace

void RunRestartInput(GMLObjectInstance* self, GMLObjectInstance* other, const RestartInputRow& row)
{
    // Neither test cancels the other: both run in either order. The hook is null in the four rows
    // above.
    if (row.padFirst) {
        RestartPad(self, other);
        if (row.between)
            row.between(self, other);
        RestartKey(self, other);
    } else {
        RestartKey(self, other);
        if (row.between)
            row.between(self, other);
        RestartPad(self, other);
    }
}

} // namespace gml
