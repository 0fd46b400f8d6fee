#include "game/scripts/interface/DisplayScale.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_display_scale_save(GMLObjectInstance *self, GMLObjectInstance *other) {
  CallStub("scr_display_scale_save", self, other);
}

void scr_display_scale_cancel(GMLObjectInstance *self, GMLObjectInstance *other) {
  CallStub("scr_display_scale_cancel", self, other);
}

} // namespace gml
