#include "game/scripts/game_flow/SaveDataFiles.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_load_save_data(GMLObjectInstance *self, GMLObjectInstance *other) {
  CallStub("scr_load_save_data", self, other);
}

} // namespace gml
