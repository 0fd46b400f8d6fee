#pragma once

namespace gml {

class GMLObjectInstance;

// The title menu's pages, run with the title controller as self. Not built yet:
// each calls its stub. Builds the main page.
void scr_title_menu_main_page(GMLObjectInstance *self,
                              GMLObjectInstance *other);
// Builds the options page.
void scr_title_menu_options_page(GMLObjectInstance *self,
                                 GMLObjectInstance *other);
// Builds the volume page. Not built yet: calls its stub.
void scr_title_menu_volume_page(GMLObjectInstance *self,
                                GMLObjectInstance *other);
// Builds the display-scale page and creates its adjuster. Not built yet.
void scr_title_menu_display_scale_page(GMLObjectInstance *self,
                                       GMLObjectInstance *other);
// Changes room for the confirmed item once the fade-out has run out.
void scr_title_menu_goto_room(GMLObjectInstance *self,
                              GMLObjectInstance *other);

} // namespace gml
