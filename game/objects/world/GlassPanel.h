#pragma once

namespace gml {

class GMLObjectInstance;

// Small solid pieces of a level whose own code runs once or reacts to hits.
//
// obj_spawner_179 (object 179): a glass panel that shatters in the first step a player bullet or a thrown weapon
// overlaps it: the remains obj_spawned_180 and the half-transparent obj_spawned_181 at its angle, a glass sound,
// a screen shake of 2 and 16 shards thrown outward along a 52.5 px line across it; then it is gone. Its create is
// shared_create_slow_animation.
void obj_spawner_179_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The remains: still, their frame count noted (181 also at alpha 0.5); their shared step plays them once at 0.2
// frames a step and leaves them on the last frame.
void obj_spawned_180_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_spawned_181_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_spawned_180_step(GMLObjectInstance* self, GMLObjectInstance* other);

// Obstacles: the sprite variant for their half of the room (11: sprite 77 for a sprite-76 obstacle left of the
// middle; 10: sprite 79 below the middle), then frame 1, still.
void obj_obstacle_10_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_obstacle_11_create(GMLObjectInstance* self, GMLObjectInstance* other);

// obj_window_broken_56 and obj_window_broken_58: their cells of global.motion_grid blocked, so enemies path around
// the frame (nothing while the global holds no grid).
void obj_window_broken_56_create(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
