#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// obj_steam_switch_screen (object 837): asks once whether the platform service
// is wanted and keeps the answer as a marker file ("\steamon" or "\steamoff").
// A marker found at creation is applied at once and the screen moves on to the
// next room; otherwise the player picks an option, confirms (Enter or a click,
// bound to the shared bodies), the screen fades out, applies the choice, writes
// the marker and moves on.

// The stored answer applied, or the choice set up.
void obj_steam_switch_screen_create(GMLObjectInstance *self,
                                    GMLObjectInstance *other);
// Left and Right: the other option, until the choice is confirmed.
void obj_steam_switch_screen_key_press_left_right(GMLObjectInstance *self,
                                                  GMLObjectInstance *other);
// A and D: this instance's Left and Right.
void obj_steam_switch_screen_key_press_a(GMLObjectInstance *self,
                                         GMLObjectInstance *other);
void obj_steam_switch_screen_key_press_d(GMLObjectInstance *self,
                                         GMLObjectInstance *other);
// Title, the two options (the selected one wobbling), the hint, the fades, and
// once faded out the choice applied.
void obj_steam_switch_screen_draw(GMLObjectInstance *self,
                                  GMLObjectInstance *other);

// One option as the screen shows it: its value of menu_selection, its text,
// its centre's offset from the room's middle and the slot of its wobble angle.
struct ServiceOptionRow {
  int32_t selection;
  int32_t text;
  double offsetX;
  int32_t wobbleSlot;
};
std::span<const ServiceOptionRow> ServiceOptionRows();

} // namespace gml
