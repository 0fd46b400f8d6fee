#include "game/scripts/interface/TitleMenuKeys.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_title_menu_up(GMLObjectInstance *self, GMLObjectInstance *other) {
  CallStub("scr_title_menu_up", self, other);
}

void scr_title_menu_down(GMLObjectInstance *self, GMLObjectInstance *other) {
  CallStub("scr_title_menu_down", self, other);
}

void scr_title_menu_select(GMLObjectInstance *self, GMLObjectInstance *other) {
  CallStub("scr_title_menu_select", self, other);
}

void scr_title_menu_back(GMLObjectInstance *self, GMLObjectInstance *other) {
  CallStub("scr_title_menu_back", self, other);
}

void scr_title_volume_up(GMLObjectInstance *self, GMLObjectInstance *other) {
  CallStub("scr_title_volume_up", self, other);
}

void scr_title_volume_down(GMLObjectInstance *self, GMLObjectInstance *other) {
  CallStub("scr_title_volume_down", self, other);
}

} // namespace gml
