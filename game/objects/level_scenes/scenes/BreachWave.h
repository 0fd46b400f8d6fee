#pragma once

namespace gml {

class GMLObjectInstance;

// Room 142's breach: a looping sound when exactly ten enemies remain; at exactly three the breacher (650) walks
// in, switches the laser sights on, bursts the door at x 288 (most enemies still standing fall and drop their
// weapons), makes the level active and becomes an ordinary obj_enemy_649. The spawner (651) then releases four
// pairs of enemies 180 steps apart, and 652 places a second group, shows itself and the 384s and saves the
// checkpoint. Enemies are counted over obj_enemy_parent and obj_enemy_knocked_down, descendants included.
void obj_scene_650_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_650_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_650_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_650_room_end(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_651_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_651_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_652_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_652_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_652_room_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
