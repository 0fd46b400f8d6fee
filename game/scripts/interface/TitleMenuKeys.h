#pragma once

namespace gml {

class GMLObjectInstance;

// The title menu's commands, run with the title controller as self. Not built
// yet: each calls its stub. Moves the highlight up (ignored while wait_timer >
// 0 or the menu is locked).
void scr_title_menu_up(GMLObjectInstance *self, GMLObjectInstance *other);
// Moves the highlight down (likewise).
void scr_title_menu_down(GMLObjectInstance *self, GMLObjectInstance *other);
// Confirms the highlighted item.
void scr_title_menu_select(GMLObjectInstance *self, GMLObjectInstance *other);
// Goes back a page.
void scr_title_menu_back(GMLObjectInstance *self, GMLObjectInstance *other);
// On the volume page: raises the music volume by 0.01, then wait_timer := 2.
void scr_title_volume_up(GMLObjectInstance *self, GMLObjectInstance *other);
// On the volume page: lowers it likewise.
void scr_title_volume_down(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
