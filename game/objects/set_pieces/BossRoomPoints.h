#pragma once

namespace gml {

class GMLObjectInstance;

// The boss rooms' interaction point and set-up.
//
// obj_scene_190 opens the encounter with the boss 655: once the trio 595 is gone it shows a bobbing talk indicator
// in room 133; when the second player character 656 stands at it and a mouse button is pressed (or the pad's pick-up
// button held), the player family is replaced by the scripted person 698, conversation 2 starts two seconds later
// and, once it is over, the boss 655 comes at (320, 40).
//
// obj_scene_192 turns the room of the boss 193 into the fight at its start (only while the level proper runs): the
// scene controller 69 for the level controllers, the doors near the left edge shut, the targets frozen, the boss
// 8 px right of and 16 px below its place with the decor 197 at its place and the floor decal 841 24 px to its left.
// Each obj_target_191 leaves a still copy of itself (the marker 426 at frame 1) and goes.

void obj_scene_190_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_190_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The parent's draw (none: no parent is named), then the indicator in room 133.
void obj_scene_190_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// Conversation 2.
void obj_scene_190_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// The interaction, at most once; the global left press performs this event too.
void obj_scene_190_global_right_pressed(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_scene_192_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
// K does nothing in the boss room.
void obj_scene_192_keypress_k(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_target_191_room_start(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
