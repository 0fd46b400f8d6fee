#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_159 (object 159): an armed patroller at speed 1 that its own state script turns at walls onto right
// angles. Its other events come through the dispatch of obj_enemy_parent; drawn by shared_enemy_draw_direction.

// The walking start that 159 and 649 share after their AI start state: a random frame, walking at the speed
// animated at 0.1, the spare hit and sight countdown, the start values, home point, turning side 1.
void EnemyWalkerStart(GMLObjectInstance* self, double speed);

// Its AI start state (scr_enemy_init_ai_159, also called scr_enemy_init_ai_walking_159), then the walking start
// at speed 1.
void obj_enemy_159_create(GMLObjectInstance* self, GMLObjectInstance* other);
// With the window group solid: awareness into the kill multiplier, a path animated at 0.2 (ended at its end in
// state 0), else the walk's animation; its state script (scr_enemy_ai_159, also called scr_enemy_ai_step_159).
// Without a player: state 0 and the heading snapped to 10 degrees.
void obj_enemy_159_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
