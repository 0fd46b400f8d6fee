#pragma once

#include <cstdint>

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

// What the menu's own keys share with the scripts above.
// Whether the shown option's title (option_texts[menu_selection]) is text `id` in the language in force: options
// are told by their titles, so two options whose titles are both empty tell as the same.
bool OptionShown(GMLObjectInstance* self, int32_t id);
// The move without its sound: every preview object destroyed; unless locked, the option `step` (+1 or -1) away
// with wrapping, its sprite and its preview. False when locked (nothing moved).
bool ShowNeighbourOption(GMLObjectInstance* self, int32_t step);

} // namespace gml
