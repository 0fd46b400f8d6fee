#pragma once

namespace gml {

class GMLObjectInstance;
struct EncounterFrame;

// obj_boss_655: the boss of the second player character's encounter, built like a player character (legs under
// the body, a walking counter, mask 0 at its sprite's per-frame offsets). It walks in to the person 698, talks,
// fetches the weapon lying on the floor, chases the player and kills it on contact; a strike of the player's
// sprite 375 or a thrown object kills it.
//
// Unlike the other encounters it saves the checkpoint in its create, and the checkpoint keeps the floor: the floor
// decals still lying as objects are baked into the floor surface and the floor surface is kept as a sprite, which
// the first step after a reload paints back.

void obj_boss_655_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The fight (Boss655Fight.cpp).
void obj_boss_655_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_655_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// The swing (sprite 18) ends back on sprite 22 mirrored, so that swings alternate sides.
void obj_boss_655_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
// The restart request, only while the player's dead body (obj_player_dead) exists.
void obj_boss_655_keypress_r(GMLObjectInstance* self, GMLObjectInstance* other);

// The encounter frame's row: the music stopped before the boss music; conversation 1.
extern const EncounterFrame kEncounter655;

// The first action of every step: after a reload of the checkpoint (restore_floor_pending set) the floor surface,
// when it exists, is cleared and the snapshot taken at the save is drawn into it.
void Boss655RestoreFloor(GMLObjectInstance* self);

} // namespace gml
