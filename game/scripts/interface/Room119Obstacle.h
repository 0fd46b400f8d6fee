#pragma once

namespace gml {

class GMLObjectInstance;

// Room 119's one scripted obstacle use: a player-family character against the left side of the obstacle at
// (480, 256) makes every player-family instance drop its weapon and go, scene 324 takes their place and the
// obstacle opens (sprite 575, scene 323 beside it). A used obstacle only gets active := 1. Other rooms: nothing.
void scr_use_room119_obstacle(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
