#pragma once

namespace gml {

class GMLObjectInstance;

// The per-step AI of an enemy of the base family: the unarmed enemy's bounce and weapon search, or the state
// script of ai_state with the player's position. Not built yet: calls its stub.
void scr_enemy_ai_parent(GMLObjectInstance* self, GMLObjectInstance* other);
// The state scripts of obj_enemy_159 (walls turned at right angles, weapon search while unarmed) and of
// obj_enemy_649 (which first fires at the other enemies). Not built yet: each calls its stub.
void scr_enemy_ai_159(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_649(GMLObjectInstance* self, GMLObjectInstance* other);
// The state scripts of the group of obj_enemy_parent_347 and its twins 30 and 28. Not built yet: each calls its stub.
void scr_enemy_ai_347(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_348(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_30(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_346(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_28(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_349(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_350(GMLObjectInstance* self, GMLObjectInstance* other);
// The state scripts of the bleeding melee enemies 392 and 162 (each starts its swing: sound, swing sprite,
// image_speed 1 or 0.5) and of the dog (roaming, sight and the chase along a path). Not built yet: each calls its
// stub.
void scr_enemy_ai_392(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_162(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_dog_ai(GMLObjectInstance* self, GMLObjectInstance* other);
// The state scripts of the melee enemies 37 and 40 (each starts its swing within reach) and the behaviour of the
// talking person 320 (its patrol, sight test and talk). Not built yet: each calls its stub.
void scr_enemy_ai_37(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_40(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_320(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
