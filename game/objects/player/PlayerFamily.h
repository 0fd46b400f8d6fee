#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Routines that the player characters' events share (the other player objects reuse them with the differences
// their events list).

// object.variable read: the first live instance's value, int 0 when there is none or the object is not bound.
GMLVarHandle FirstOf(const GMLVarHandle& object, int32_t slot);
// object.variable := value: every live instance of the object gets it.
void SetOnAll(const GMLVarHandle& object, int32_t slot, const GMLVarHandle& value);

// The level-clear notice: kept off in rooms 15, 56 and 78 and while set piece 481 exists; cleared while enemies,
// knocked-down enemies, the two markers, obj_enemy_658 or enemy bullets exist; shown once (text 1513 in an
// obj_text_popup_174) per enemy-free stretch while the level is not active and room 118's or 119's set pieces do
// not show their listed sprites.
void PlayerLevelClearCheck(GMLObjectInstance* self);

// The context prompt of the heads-up display: 2 while a floor weapon lies within 32 px of the player, 1 while a
// knocked-down enemy touches it (this wins), else 0; every level controller gets it.
void PlayerProximityPrompt(GMLObjectInstance* self);

// View 0 glides a tenth of the way toward the aim point each step and tilts by the player's place in the room.
// In look mode (player_flag_250) the aim point comes from the mouse or the right stick, and in the pad's shoulder
// layout the view centres on it at once; otherwise it is 24 px ahead along facing. A window of size 0 (minimised)
// would divide by zero: the mouse look keeps the last view then.
void PlayerAimAndView(GMLObjectInstance* self, GMLObjectInstance* other);

// While the player is persistent and the level controller's menu_locked is 1, it drifts by (step_x, step_y),
// each axis stopping where a solid blocks it, and the walk cycle runs by hand. True when it did (the step ends).
bool PlayerFrozenWalk(GMLObjectInstance* self);

// The room start's view: the kept view position for a persistent player (alarm 0 armed to 36), else the player's
// place pulled a fifth of the way toward the room centre, tilted; the level controllers get the view position.
void PlayerRoomStartView(GMLObjectInstance* self);

// The lock-on toggle: a live global.lock_target is released (lock-off sound, -1234). Otherwise self, its mask
// doubled, stands on the aiming cursor; each target object that it meets there in turn resets the lock to -1234
// and hands it to the last of its instances (in list order) that touches a player-family instance. Position and
// scale are restored, then the lock-on sound script runs (it plays only for a live target).
void PlayerLockOnToggle(GMLObjectInstance* self, GMLObjectInstance* other, std::span<const GMLVarHandle* const> targets);


} // namespace gml
