#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The pad's actions of the player characters, run first in their step events while the pad is the input device:
// each input becomes the action its mouse or keyboard event performs. An action "on press" runs once per press
// through its edge latch (an instance variable that falls when the input is released). With
// global.pad_shoulder_layout the triggers attack and take the secondary input in place of the shoulders, and the
// right trigger no longer locks on.

// obj_player: attack, room 119's obstacle and pick-up, pick-up by the secondary input, throw (B), finish a downed
// enemy (A), lock-on switch and the flick that moves the lock to another target.
void scr_pad_player_actions(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_player_variant_589: strike, throw (every step while held), the mask ahead, finish, lock-on and flick.
void scr_pad_actions_variant_589(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_player_variant_160: fire, let go of the held body, lock-on.
void scr_pad_actions_variant_160(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_player_variant_656: the pick-up button on press.
void scr_pad_actions_variant_656(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_player_variant_67: any action input on press.
void scr_pad_actions_variant_67(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_player_variant_310: the secondary input or the pick-up button, on press.
void scr_pad_actions_variant_310(GMLObjectInstance* self, GMLObjectInstance* other);

// scr_player_attack on self.
void scr_pad_player_attack(GMLObjectInstance* self, GMLObjectInstance* other);
// 589's strike while its delay timer is 0: sprite 375 from frame 0, timer 15, sound 3 or 4.
void scr_pad_attack_variant_589(GMLObjectInstance* self, GMLObjectInstance* other);
// A live lock target is dropped (sound 72); else the lockable instance nearest to the aim point is locked
// (sound 71), or none (-1234, silent).
void scr_pad_toggle_lock_on(GMLObjectInstance* self, GMLObjectInstance* other);
// The facing the draw events take, in degrees: towards the aim point while locked or aiming with the left
// trigger; else the right stick beyond the dead zone; else, for 67, 310 and 656 only, the direction of motion
// when moving; else facing unchanged.
GMLVarHandle scr_pad_aim_direction(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
