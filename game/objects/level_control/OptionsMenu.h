#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_options_menu (object 198), placed in a room of its own: the controls screen. It shows one of 17 options at a
// time with its help lines and a demonstration made of real game objects turning about the screen's centre,
// pages with A and D (Left, Right, the rebound left and right keys, the pad), captures the four movement keys
// (option 0) and the restart key (option 16), and leaves for room 1 with Escape or the pad's back button after a
// fade-out. An option is told by its title (option_texts[menu_selection]) against a localised text id.

// State, texts, the view centre, ten pre-grown rays at 0.57 of the view's height, alarms 0 (45) and 1 (90).
void obj_options_menu_create(GMLObjectInstance *self, GMLObjectInstance *other);
// Every 90 steps: the demonstration of the shown option one stage on (OptionsDemoRows).
void obj_options_menu_alarm1(GMLObjectInstance *self, GMLObjectInstance *other);
// The lock-out count-down, the texts rebuilt after a change of input device, the pad's back, next and previous,
// the rebound left and right keys, the binding labels; then the text surface painted (OptionsMenuPaint).
void obj_options_menu_step(GMLObjectInstance *self, GMLObjectInstance *other);
// Leaves an empty "open_options" in the store, which the title reads to open on its options page.
void obj_options_menu_room_end(GMLObjectInstance *self, GMLObjectInstance *other);
// The background, rays, text, demonstration, figure, overlay, view sway, fade (its end changes the room) and the
// screen's finish.
void obj_options_menu_draw(GMLObjectInstance *self, GMLObjectInstance *other);
// D and A page (keyboard mode, not capturing, lock-out over); Right and Left perform them.
void obj_options_menu_key_press_d(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_options_menu_key_press_a(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_options_menu_key_press_right(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_options_menu_key_press_left(GMLObjectInstance *self, GMLObjectInstance *other);
// Asks to leave (keyboard mode, not capturing).
void obj_options_menu_key_press_escape(GMLObjectInstance *self, GMLObjectInstance *other);
// Starts a capture on options 0 and 16, with a 10-step lock-out.
void obj_options_menu_key_press_enter(GMLObjectInstance *self, GMLObjectInstance *other);
// Every key press: the 3-step lock-out, and while capturing the key as the next binding.
void obj_options_menu_key_press_any(GMLObjectInstance *self, GMLObjectInstance *other);

// The shown option painted into global.view_surface (cleared first): the layered title, the two help lines.
void OptionsMenuPaint(GMLObjectInstance *self);

// A value a demonstration stage gives the companion it makes.
struct OptionsSlotValue {
  int32_t slot;
  double value;
};
// One option's demonstration in alarm 1: a figure showing `shown` becomes `next`, any other becomes `shown`; the
// companion (an object; null: none) is made at the menu's position plus (dx, dy) with the values, in the stage
// named by companionWhenShown; the person of the option (obj_npc_66) takes personWhenShown or personOtherwise
// (null: the person is left alone), and resetFrameWhenShown restarts the figure's pose.
struct OptionsDemoRow {
  int32_t option; // title text id
  const GMLVarHandle *shown;
  const GMLVarHandle *next;
  const GMLVarHandle *companion;
  bool companionWhenShown;
  double dx;
  double dy;
  std::span<const OptionsSlotValue> values;
  const GMLVarHandle *personWhenShown;
  const GMLVarHandle *personOtherwise;
  bool resetFrameWhenShown;
};
std::span<const OptionsDemoRow> OptionsDemoRows();
// The options whose figure stands still on frame 0 (the draw's first rule).
std::span<const int32_t> OptionsStillOptions();
// A still frame forced while the option's figure shows the sprite.
struct OptionsForcedStill {
  int32_t option;
  const GMLVarHandle *sprite;
};
std::span<const OptionsForcedStill> OptionsForcedStills();

} // namespace gml
