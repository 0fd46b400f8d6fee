#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The gamepad's share of the player characters' input. Not built yet: each calls its stub.
// Turns pad button presses into the player's pick-up, throw, execute and lock-on actions.
void scr_pad_player_actions(GMLObjectInstance* self, GMLObjectInstance* other);
// The aim direction of the pad in degrees.
GMLVarHandle scr_pad_aim_direction(GMLObjectInstance* self, GMLObjectInstance* other);
// The whole movement step of a player character while the pad is the input device.
void scr_pad_player_movement(GMLObjectInstance* self, GMLObjectInstance* other);
// The same for the view-relative movement.
void scr_pad_movement_variant_310(GMLObjectInstance* self, GMLObjectInstance* other);
// The shield player's pad movement and pad buttons (fire, let go of the held enemy, lock-on).
void scr_pad_movement_variant_160(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_actions_variant_160(GMLObjectInstance* self, GMLObjectInstance* other);
// Clears the pad's button latches when a player character is made.
void scr_init_input_latches(GMLObjectInstance* self, GMLObjectInstance* other);
// The right stick of a pad, -32768 to 32768 across and down.
GMLVarHandle scr_pad_right_thumb_x(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad);
GMLVarHandle scr_pad_right_thumb_y(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad);
// Whether the look control (left shoulder or trigger, by layout) is held.
GMLVarHandle scr_pad_left_shoulder_held(GMLObjectInstance* self, GMLObjectInstance* other);
// The pad's buttons of the second character (obj_player_variant_589): its strike, throw, execution and lock-on.
void scr_pad_actions_variant_589(GMLObjectInstance* self, GMLObjectInstance* other);
// Defines the gamepad extension's functions (gamepad mode at start-up).
void scr_pad_define_functions(GMLObjectInstance* self, GMLObjectInstance* other);
// The XInput mask of a button number: 1 to 10 the masks 1 to 512, 11 to 14 the masks 4096 to 32768.
GMLVarHandle scr_pad_button_mask(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& button);
// Whether the pad holds the buttons of the mask.
GMLVarHandle scr_pad_check_button(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad,
                                  const GMLVarHandle& mask);
// The left stick of a pad, raw: -32768 to 32767, right and up positive.
GMLVarHandle scr_pad_left_thumb_x(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad);
GMLVarHandle scr_pad_left_thumb_y(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad);

// The pad's attack input: held (check) and newly pressed (pressed), 1 or 0.
GMLVarHandle scr_pad_attack_check(GMLObjectInstance* self, GMLObjectInstance* other);
GMLVarHandle scr_pad_attack_pressed(GMLObjectInstance* self, GMLObjectInstance* other);
// The press-driven executions' strikes on the pad's attack input (53 and 562).
void scr_pad_execution_hit_53(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_hit_562(GMLObjectInstance* self, GMLObjectInstance* other);
// Object 656's pad pick-up button: every mask when one lies 10 px ahead, else the left button's (empty) event.
void scr_pad_actions_variant_656(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
