#pragma once

#include "gml/runtime/objects/GMLObjectConstant.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The pick-up and use scripts of pickups, doors and props in gamepad mode, each run from its object's step every
// step while global.gamepad_mode is 1. Press scripts act once per press of their input (latched in hud_flag_171,
// set before any other test, so a press that finds nothing is used up); held scripts act in every step it is held.

// Press of the pick-up input (the secondary input or the pick-up button).
void scr_pad_take_weapon_pickup(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_pick_up_581(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_pick_up_231(GMLObjectInstance* self, GMLObjectInstance* other);
// Press of the pick-up button.
void scr_pad_pick_up_366(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_pick_up_328(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_pick_up_260(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_use_interactive_405(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_use_interactive_406(GMLObjectInstance* self, GMLObjectInstance* other);
// Pick-up button held.
void scr_pad_collect_item(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_open_door_329(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_open_door_360(GMLObjectInstance* self, GMLObjectInstance* other);

// Every instance of `players` drops the weapon it shows: busy := 1 for the sprites that hold none (1, 133, 145),
// else 0 and an obj_thrown_weapon (in the instance's new_instance) flies off in a random direction at 2 to 3
// with that weapon and the instance's ammo.
void PadThrowOutWeapons(const GMLObjectConstant& players);

} // namespace gml
