#pragma once

namespace gml {

class GMLObjectInstance;

// obj_player_parent (object 44): its one event serves all its children.

// The end of a carried player's stay: no longer persistent.
void obj_player_parent_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
