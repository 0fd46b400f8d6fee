#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_354, the two-gun enemy: a child of the enemy parent that handles its own events. It opens its level
// with a conversation (the player handed to its scene form meanwhile), plays its getting-up, gives the player back
// and renews the level controller, then turns toward the player in sight and fires its two guns in turn. Every
// player bullet is a wound; a wounded enemy bleeds at a rate set by its wounds until it dies, scores, drops two
// guns and leaves a corpse.

// Blood 120, 40 steps of waiting, the checkpoint in one step, ten rounds; the room's motion grid.
void obj_enemy_354_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The checkpoint save, flagged as one while it runs.
void obj_enemy_354_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// Opening, end of the conversation, the bleeding and the fight.
void obj_enemy_354_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Every bullet touching it (mask enlarged by half) is a wound; the shot's blood.
void obj_enemy_354_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
// The dying animation leaves the corpse; the getting-up gives way to the fighting sprite at rest.
void obj_enemy_354_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
// Room start of 354, 361 and 658: nothing that play reads. Its presence keeps the enemy parent's room start (gun and
// rounds) from running for 354.
void obj_enemy_354_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
// Draw of 354 and 361: a dark copy under the sprite, then the sprite, rotated by the heading.
void obj_enemy_354_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
