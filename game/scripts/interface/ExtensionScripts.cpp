#include "game/scripts/interface/LightingScripts.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_lighting_init(GMLObjectInstance *self, GMLObjectInstance *other) {
  CallStub("scr_lighting_init", self, other);
}

void scr_lighting_rotate_pink(GMLObjectInstance *self,
                              GMLObjectInstance *other) {
  CallStub("scr_lighting_rotate_pink", self, other);
}

} // namespace gml
