#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/objects/GMLObjectConstant.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The player's weapon swap, pick-up and throw. A floor weapon is an obj_debris_7 whose frame is its weapon index
// and whose ammo its rounds; one lying within 32 px of the first player-family instance is in reach.

// The right button's long press (self the player): the carried weapon is laid down 8 px to the player's left
// and the first floor weapon in reach taken.
void scr_player_throw_weapon(GMLObjectInstance* self, GMLObjectInstance* other);
// The right button's short click (self the player): in this order, every hidden letter once one touches, new
// masks ahead or touching, a mask carrier's mask; else the first floor weapon in reach is taken and the weapon
// or item held before is thrown.
void scr_player_pick_up(GMLObjectInstance* self, GMLObjectInstance* other);
// self the floor weapon taken, other the player: every player-family instance shows the weapon's walking sprite
// (or holds the throwable item), and the level's record of weapon kinds taken marks it.
void scr_player_equip_floor_weapon(GMLObjectInstance* self, GMLObjectInstance* other);

// A mask that one of the three carrier objects hands over, tested in this order.
struct MaskCarrierRow {
    const GMLObjectConstant* carrier;
    int32_t mask;
    bool onlyWhileLocked; // the row is passed over once its mask is unlocked
    double ahead;         // the touch is tested this far ahead of the player along its facing
};
std::span<const MaskCarrierRow> MaskCarrierRows();

// Entered in the list of masks found, with its sound and its name's popup at the giver's (x, y), stored in the
// giver's new_instance (self the player).
void AnnounceMask(GMLObjectInstance* self, GMLObjectInstance* giver, const GMLVarHandle& mask);

} // namespace gml
