#pragma once

namespace gml {

class GMLObjectInstance;

// The figures of scene 748, played with the second character 589 (and its child 656): each turns toward the
// character when near, offers a list screen while its talk indicator is on, dies with gore and a flying remains
// effect when a player-family attack strikes it, and once any figure has died plays its alarm and kills the
// character on contact. Every step it removes the overlay 23.
void obj_scene_748_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_748_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_748_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
