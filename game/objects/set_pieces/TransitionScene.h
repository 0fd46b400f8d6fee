#pragma once

namespace gml {

class GMLObjectInstance;

// Player transition scene and animated prop. obj_trigger_401 waits for the player to stand on a narrow spot above
// it, then takes the whole player family out and plays obj_scene_402, the passage (a player-family member while it
// plays): sound 49 once in the first draw past frame 11, and at its animation's end the player back as
// obj_player_variant_67 in sprite 561 with the light grey marker 403 left behind. obj_scene_380 is a prop whose
// animation loops while obj_pickup_379 keeps it in phase 1 and stops at the end of the loop after.

// A player-family instance touching the trigger moved 2 px up, the first one's x strictly within (x + 13, x + 19).
void obj_trigger_401_step(GMLObjectInstance* self, GMLObjectInstance* other);

// From frame 1 at 0.2 a step.
void obj_scene_402_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The sound past frame 11 (once; never when never drawn), then the sprite with its small shadow.
void obj_scene_402_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_player_variant_67 at (x + 16, y - 6) in sprite 561, the marker 403 in light grey at (x, y), and gone.
void obj_scene_402_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_scene_380_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Phase 1 runs the animation at 0.25.
void obj_scene_380_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Outside phase 1 the animation stops at its end.
void obj_scene_380_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
