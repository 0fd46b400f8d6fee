#pragma once

namespace gml {

class GMLObjectInstance;

// Movement that steers round walls. Not built yet: each calls its stub.
// A patroller's step: turns away from a wall ahead.
void scr_enemy_patrol_step(GMLObjectInstance* self, GMLObjectInstance* other);
// A wall follower's step: keeps the wall on one side.
void scr_enemy_follow_wall(GMLObjectInstance* self, GMLObjectInstance* other);
// The same, reversing its turning sign in a dead end.
void scr_enemy_follow_wall_reversing(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
