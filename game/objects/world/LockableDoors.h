#pragma once

namespace gml {

class GMLObjectInstance;

// The two doors the player unlocks (solid 1 until used): a global left press (the right press does the same) or
// the gamepad's pick-up input, while a player character stands at the door and global.hud_flag_609 is 0.

// 329: a player family in sprite 561 just left of it takes the pose beside the door (sprite 583, sound 65).
void obj_door_329_mouse53(GMLObjectInstance* self, GMLObjectInstance* other);
// 360: once no enemy and no knocked-down enemy is left, a player just below it opens it: every obj_player drops
// its weapon (when armed) and becomes an obj_player_variant_67 wearing its mask.
void obj_door_360_mouse53(GMLObjectInstance* self, GMLObjectInstance* other);
// The gamepad's use (in gamepad mode), then the swing.
void obj_door_329_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_360_step(GMLObjectInstance* self, GMLObjectInstance* other);
// 360's door with its shadow and, while it can be used, the prompt beside it, bobbing 3 px along the line through
// the door, queued to be drawn above the room.
void obj_door_360_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
