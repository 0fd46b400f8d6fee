#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// obj_startup_controller (object 20), placed in the title room: its create is
// the game's start-up (marker and settings files, key bindings, the globals'
// defaults, saved progress, the three shared surfaces, the title's rays, the
// new-game start state); afterwards it is the title menu, turning keys, mouse
// and pad into the title menu's commands, fading out when an item that leaves
// the title is confirmed and changing the room in its draw.

void obj_startup_controller_create(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
// The wait timer, the pad's commands, a lost view surface remade, the rebound
// up and down keys, then the menu painted into global.view_surface.
void obj_startup_controller_step(GMLObjectInstance *self,
                                 GMLObjectInstance *other);
// The title screen: background, rays, menu surface, view sway, fade-in or
// fade-out (and at its end the room change), bars, scan lines and vignette.
void obj_startup_controller_draw(GMLObjectInstance *self,
                                 GMLObjectInstance *other);
// global.platform_services := 1, then the platform bridge is defined.
void obj_startup_controller_game_start(GMLObjectInstance *self,
                                       GMLObjectInstance *other);
// Deletes "mask.tmp" from the save store when it is there.
void obj_startup_controller_room_start(GMLObjectInstance *self,
                                       GMLObjectInstance *other);
// Held D and A change the volume (the script acts on the volume page only);
// Right and Left perform them.
void obj_startup_controller_keyboard_d(GMLObjectInstance *self,
                                       GMLObjectInstance *other);
void obj_startup_controller_keyboard_a(GMLObjectInstance *self,
                                       GMLObjectInstance *other);
void obj_startup_controller_keyboard_right(GMLObjectInstance *self,
                                           GMLObjectInstance *other);
void obj_startup_controller_keyboard_left(GMLObjectInstance *self,
                                          GMLObjectInstance *other);
// W and S move the highlight; Up and Down perform them; Esc goes back, Enter
// confirms.
void obj_startup_controller_key_press_w(GMLObjectInstance *self,
                                        GMLObjectInstance *other);
void obj_startup_controller_key_press_s(GMLObjectInstance *self,
                                        GMLObjectInstance *other);
void obj_startup_controller_key_press_up(GMLObjectInstance *self,
                                         GMLObjectInstance *other);
void obj_startup_controller_key_press_down(GMLObjectInstance *self,
                                           GMLObjectInstance *other);
void obj_startup_controller_key_press_escape(GMLObjectInstance *self,
                                             GMLObjectInstance *other);
void obj_startup_controller_key_press_enter(GMLObjectInstance *self,
                                            GMLObjectInstance *other);

// The menu rows and the logo painted into global.view_surface (cleared first),
// at the end of the step.
void StartupMenuPaint(GMLObjectInstance *self);
// The title's colour cycle: facing += 0.25, then text_colour black, back_colour
// and global.menu_colour_200 from the waves of facing (the title card runs it
// too).
void TitleColourCycle(GMLObjectInstance *self);

// A global's default, set by the create only when the global does not exist yet
// (text: null for a number).
struct StartupDefault {
  int32_t global;
  int32_t value;
  const char16_t *text;
};
std::span<const StartupDefault> StartupDefaults();

// A pad command of the title menu. Its sources, tested in this order: the stick
// (when it has one), the button, the button whose number a global holds (when
// it has one). A latched command runs its script on the press edge; an
// unlatched one in every held step. The release slot is cleared in every step
// the command is not held.
enum class TitlePadStick : uint8_t {
  None,
  LeftXAbove,
  LeftXBelow,
  LeftYAbove,
  LeftYBelow
};
struct TitlePadCommand {
  const char *name;
  TitlePadStick stick;
  int32_t button;
  int32_t buttonGlobal; // -1: none
  bool latched;
  int32_t release; // the latch slot, or the slot an unlatched command clears
  void (*script)(GMLObjectInstance *, GMLObjectInstance *);
};
std::span<const TitlePadCommand> TitlePadCommands();

} // namespace gml
