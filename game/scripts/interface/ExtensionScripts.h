#pragma once

namespace gml {

class GMLObjectInstance;

// The lighting plug-in's bridge scripts. Not built yet: each calls its stub.
// Starts the lighting plug-in.
void scr_lighting_init(GMLObjectInstance *self, GMLObjectInstance *other);
// Turns the lights to the pink rotation.
void scr_lighting_rotate_pink(GMLObjectInstance *self,
                              GMLObjectInstance *other);

} // namespace gml
