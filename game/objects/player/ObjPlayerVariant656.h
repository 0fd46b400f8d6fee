#pragma once

namespace gml {

class GMLObjectInstance;

// obj_player_variant_656 (object 656), the second character under obj_player_variant_589 in the talking scenes:
// it moves and aims like its parent but neither strikes nor throws, and enemy bullets pass it by.

// The parent's start values and fallback, then the talk indicator and the body's turn on, look mode off; the
// facing stays 0 (no start facing).
void obj_player_variant_656_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The parent's control blocks (pad pick-up, aim latch, look, aim and view, frozen walk, walk) unless a talk plays,
// then the talk next to obj_scene_633: sprite 1030 from frame 0 by 0.1 up to 3, then sprite 367 and control back.
void obj_player_variant_656_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The parent's draw after the dialogue wait (sprite 1320 counts up by 0.15 below frame 3 while a dialogue box
// exists, else control returns with sprite 1031); the body turns toward the aim only while player_flag_290 is 1.
void obj_player_variant_656_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// Nothing: an enemy bullet does not hurt this character.
void obj_player_variant_656_collision_obj_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
// Every mask in the room once one lies 10 px ahead, whatever the delay and the throwables; else the left button's
// (empty) event. Nothing in pad mode.
void obj_player_variant_656_mouse_global_right_held(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
