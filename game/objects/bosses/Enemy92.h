#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_92 (92): an enemy without an attack. It stands, turns toward the player while one of its kind lies
// knocked down, and dies at the first hit: a player's blow that reaches it in that step, or a player bullet or
// thrown weapon touched before (dying in its next step). Its death leaves the death burst, a corpse and, when it
// held a weapon (sprite 206), a pickup.
void obj_enemy_92_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_92_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_92_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// Its collision with a player bullet and with a thrown weapon.
void obj_enemy_92_collision_player_projectile(GMLObjectInstance* self, GMLObjectInstance* other);

// obj_enemy_92_knocked_down (93): at the end of its getting-up animation it stands up as a 92 that turns toward the
// player.
void obj_enemy_92_knocked_down_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
