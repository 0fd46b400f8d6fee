#pragma once

namespace gml {

class GMLObjectInstance;

// The player's weapon swap, pick-up and throw. Not built yet: each calls its stub.
// Clears weapon_flag, then throws the carried weapon (if any) as an obj_thrown_weapon and leaves the player unarmed.
void scr_player_throw_weapon(GMLObjectInstance* self, GMLObjectInstance* other);
// Picks up what lies under or just ahead of the player: a letter, a mask, a floor weapon or another pickup.
void scr_player_pick_up(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
