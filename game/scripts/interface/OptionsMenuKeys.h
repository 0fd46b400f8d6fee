#pragma once

namespace gml {

class GMLObjectInstance;

// The moves of the options menu (self is its instance): leave it, and show the previous or next of its 17
// options with the option's preview objects.

// Asks to leave, locks the menu, sound 77.
void scr_options_menu_back(GMLObjectInstance* self, GMLObjectInstance* other);
// Destroys every preview object (also while locked); unless locked, shows the previous option (0 wraps to 16)
// with its preview, sound 75.
void scr_options_menu_previous(GMLObjectInstance* self, GMLObjectInstance* other);
// As previous, the next option (16 wraps to 0), sound 74.
void scr_options_menu_next(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
