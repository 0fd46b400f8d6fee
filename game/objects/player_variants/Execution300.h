#pragma once

namespace gml {

class GMLObjectInstance;

// Execution 300 (obj_execution_300): the player kneeling over the downed boss 298 and striking it. Each press of the
// global left button (in gamepad mode the pad's attack input, through scr_pad_execution_hit_300) at the ready frame
// 3 strikes; hit_timer more strikes than the first are needed, and the last one scores, starts the music, leaves the
// corpse and gives the player back where the execution took place. An enemy bullet may kill the kneeling player and
// leave the victim lying as an ordinary knocked-down enemy.

// The strike from the frame test on, without the gamepad test: the left press runs it outside gamepad mode, the
// pad's strike script (with its own latch) in gamepad mode.
void Execution300Strike(GMLObjectInstance* self);

void obj_execution_300_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The pad's strike, the debug pad strike, the view following with its roll, the strike frame's advance.
void obj_execution_300_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_300_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);
// The players' bullet hit (character 67's); a fatal one leaves gore 211 and the victim as a body 22 too.
void obj_execution_300_collision_obj_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
// The faint glow, the shadow and the figure at image_angle, and the worn mask.
void obj_execution_300_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
