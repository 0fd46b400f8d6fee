#pragma once

namespace gml {

class GMLObjectInstance;

// One-way barriers, the glass's end step and the body that ends an instance at an event.
//
// obj_trigger_199 (object 199, across the y axis, side in world_amount_199) and obj_trigger_200 (object 200,
// across the x axis, side in world_flag_429) re-decide their solid flag every step: side -1 is closed while the
// player is above (left of) the barrier, side 1 while it is below (right of) it, never while the barrier overlaps
// the player, and never once global.level_active is 1. Without a player-family instance the flag stays as it is.
void obj_trigger_199_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_trigger_200_step(GMLObjectInstance* self, GMLObjectInstance* other);

// obj_glass_39 and obj_glass_38: solid := 0 at the end of every step, whatever made the glass solid.
void obj_glass_39_end_step(GMLObjectInstance* self, GMLObjectInstance* other);

// instance_destroy of self: bullets leaving the room, short effects at their animation end, people at room end.
void shared_destroy_self(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
