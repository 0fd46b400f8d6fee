#pragma once

namespace gml {

class GMLObjectInstance;

// obj_scene_571, the sprite that rises from the player during the closing animation, swaying as it drifts up;
// 450 steps after it appears it makes the level controller fade out to room 129.

void obj_scene_571_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The sway: the direction turns by lengthdir_x(2, facing) while facing runs on by 2 a step.
void obj_scene_571_step(GMLObjectInstance* self, GMLObjectInstance* other);
// One of sprites 988, 989 and 990 at random.
void obj_scene_571_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
// The controllers lock the menu and fade to room 129; the player family stays behind.
void obj_scene_571_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// Its sprite raised by its offset; while the controller fades, one pixel higher each draw, and 8 of the fade's
// step given back.
void obj_scene_571_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
