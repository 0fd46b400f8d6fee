#include "game/scripts/game_flow/SettingsFiles.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_load_volume_settings(GMLObjectInstance *self,
                              GMLObjectInstance *other) {
  CallStub("scr_load_volume_settings", self, other);
}

void scr_load_keyboard_settings(GMLObjectInstance *self,
                                GMLObjectInstance *other) {
  CallStub("scr_load_keyboard_settings", self, other);
}

} // namespace gml
