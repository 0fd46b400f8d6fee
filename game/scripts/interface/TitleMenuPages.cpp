#include "game/scripts/interface/TitleMenuPages.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_title_menu_main_page(GMLObjectInstance *self,
                              GMLObjectInstance *other) {
  CallStub("scr_title_menu_main_page", self, other);
}

void scr_title_menu_options_page(GMLObjectInstance *self,
                                 GMLObjectInstance *other) {
  CallStub("scr_title_menu_options_page", self, other);
}

void scr_title_menu_volume_page(GMLObjectInstance *self,
                                GMLObjectInstance *other) {
  CallStub("scr_title_menu_volume_page", self, other);
}

void scr_title_menu_display_scale_page(GMLObjectInstance *self,
                                       GMLObjectInstance *other) {
  CallStub("scr_title_menu_display_scale_page", self, other);
}

void scr_title_menu_goto_room(GMLObjectInstance *self,
                              GMLObjectInstance *other) {
  CallStub("scr_title_menu_goto_room", self, other);
}

} // namespace gml
