#pragma once

namespace gml {

class GMLObjectInstance;

// The pause scripts. Not built yet: each calls its stub.
// Opens the pause menu from a level controller (self), when its own state allows.
void scr_open_pause_menu(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
