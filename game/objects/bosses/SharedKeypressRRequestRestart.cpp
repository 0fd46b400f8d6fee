/*
 * Lets the R key request a restart by setting menu_locked on the level controllers, but first
 * returns if a player-family instance exists, so a living player cannot trigger it.
 */
#include "game/objects/bosses/SharedKeypressRRequestRestart.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"

namespace gml {

void shared_keypress_r_request_restart(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    if (instance_exists(obj_player_parent))
        return;
    With(obj_level_controller, [](GMLObjectInstance* controller) { Var(controller, kSlot_menu_locked) = 1; });
}

} // namespace gml
