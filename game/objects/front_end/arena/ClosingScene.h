#pragma once

namespace gml {

class GMLObjectInstance;

// obj_boss_570, the scene that ends a level: the player who comes up to it becomes obj_player_variant_67 and is
// walked to it (phases 0-1), conversation 0 (2-3), the player raises a weapon and fires one bullet, which the
// scene answers with its hit animation and blood; the music fades into "\Mavrilo.mp3" while the player walks on
// (4), takes the mask off (5) and plays the closing animation (6), during which obj_scene_571 rises from it.

// Phase 0, no shot yet; the scene's three once-only globals cleared.
void obj_boss_570_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The hit animation, then the phase blocks in order (a phase changed by one block is seen by the later ones).
void obj_boss_570_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Every bullet (other) restarts the hit animation and throws blood; the bullet is gone.
void obj_boss_570_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
