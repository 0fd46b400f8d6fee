#pragma once

namespace gml {

class GMLObjectInstance;

// Sets a new player character's facing by room. Not built yet: calls its stub.
void scr_set_start_facing(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
