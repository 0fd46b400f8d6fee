#pragma once

namespace gml {

class GMLObjectInstance;

// The scene 746: a person who talks to the second character when it comes within 220 px, with the camera on a point
// 80 px to its right and the music ducked; afterwards it sends out the runner 747, whom the camera follows for 60
// steps before it swings back to the character for 17; the runner is gone in its 77th step.
void obj_scene_746_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_746_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_747_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_747_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_747_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
