#pragma once

namespace gml {

class GMLObjectInstance;

// obj_thrown_object_594: thrown by the player characters and taken back by obj_player_variant_589 once at rest.
// It flies without friction until its first door or window bounce, then spins and slows; a wall stops it dead.
// Moving, it hits ordinary enemies (never dogs or 162); it kills a trio enemy outright at any speed.
void obj_thrown_object_594_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_thrown_object_594_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_thrown_object_594_collision_obj_enemy_trio_593(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_thrown_object_594_collision_obj_player_variant_589(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_thrown_object_594_collision_obj_window_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_thrown_object_594_collision_obj_door_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_thrown_object_594_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
