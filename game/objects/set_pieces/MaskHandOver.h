#pragma once

namespace gml {

class GMLObjectInstance;

// Mask hand-over scene obj_scene_863: once the level is cleared (no enemy, no knocked-down enemy, no text popup
// 182) and a player stands in it, the controllers and the player are swapped for their scene forms, three
// conversations run with 21 steps between them, and then every player-family member comes back as obj_player
// wearing the chosen mask, with one new level controller and the view kept. Its marker 846 stands while the scene
// runs. The scene controller 69 has no restart of its own: the scene's R restarts while the player is dead.

// Create of 677 and 863: image_speed 0, phase 0.
void obj_scene_677_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The pad's restart button as the R key, then the scene's phases.
void obj_scene_863_step(GMLObjectInstance* self, GMLObjectInstance* other);
// With a dead player and a scene controller 69: the controller's restart from the checkpoint.
void obj_scene_863_keypress_r(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
