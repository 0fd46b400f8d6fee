#pragma once

namespace gml {

class GMLObjectInstance;

// obj_boss_298 (298), the first boss: it walks the motion grid toward the player and kills on contact while it
// swings; a melee blow (sprite 87: with the death burst; sprite 133) or a thrown weapon knocks it down into
// obj_boss_298_partner (299), which gets up again unarmed after a while unless the player finishes it there.
// Its step runs the encounter frame first.
void obj_boss_298_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_298_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_298_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_298_collision_obj_thrown_weapon(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_298_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

// The boss becomes its knocked-down form, sliding away from the player; a held weapon (sprite 542 or 546) falls.
// Self stays for the caller to destroy.
void Boss298KnockDown(GMLObjectInstance* self);

// obj_boss_298_partner (299), the boss on the floor.
void obj_boss_298_partner_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_298_partner_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_298_partner_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_298_partner_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
