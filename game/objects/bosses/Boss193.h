#pragma once

namespace gml {

class GMLObjectInstance;
struct EncounterFrame;

// The encounter frame's row: the restart input keyboard first; the player handed off and back as scene control's
// 354 does (the closing copies the talking form's sprite); conversation 0; phase 1000 once the player is gone.
extern const EncounterFrame kEncounter193;

// obj_boss_193: the boss that walks at the player and kills it on contact. Single bullets only make it block; a
// player holding a listed weapon is disarmed instead of killed; two or more bullets in one collision event knock
// it down into obj_scene_194, which gets up as a new boss (phase 2) until the last knock-down. Its step runs the
// encounter frame (restart input keyboard first, opening, conversation 0 and checkpoint, closing) around the fight.

void obj_boss_193_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_193_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_193_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// Every bullet touching the boss counts (self is the boss, other the bullet the pass met).
void obj_boss_193_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_193_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
