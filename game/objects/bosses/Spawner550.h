#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_550_spawn (582): the placeholder that plays the arrival of an obj_enemy_550. Its create is
// shared_create_stop_animation and its draw the spawner draw of obj_enemy_dog_spawn, which starts the animation.

// The animation over: an obj_enemy_550 exactly where the spawner stands, turned to the spawner's angle rounded to
// the nearest 10 degrees (halves up: 355 gives 360, -5 gives 0), and the spawner gone. Nothing else is set on it.
void obj_enemy_550_spawn_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
