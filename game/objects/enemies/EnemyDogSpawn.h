#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_dog_spawn (object 42), the dog mauling the body of the player it has killed (made by the animal kill
// scripts with the body in player_instance_201 and its rotation). Its create is shared_create_stop_animation.

// While it waits (image_speed below 0.15) it rides 2 px ahead of the sliding body; when the body lies still or is
// gone, sounds 19, 18 and 6 once and the mauling animation starts. Then the dog and its shadow, turned by
// image_angle. Also obj_enemy_550_spawn's draw.
void obj_enemy_dog_spawn_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// The mauling done: an ordinary dog in its place, turned to image_angle rounded to 10 degrees (its direction is its
// own) and backed out of a solid by up to 8 px.
void obj_enemy_dog_spawn_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
