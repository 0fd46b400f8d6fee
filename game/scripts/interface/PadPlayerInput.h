#pragma once

#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadChecks.h"
#include "game/scripts/interface/PadReading.h"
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
// The pad's buttons of the second character (obj_player_variant_589): its strike, throw, execution and lock-on.
void scr_pad_actions_variant_589(GMLObjectInstance* self, GMLObjectInstance* other);

// The press-driven executions' strikes on the pad's attack input (53 and 562).
void scr_pad_execution_hit_53(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_hit_562(GMLObjectInstance* self, GMLObjectInstance* other);
// The stage-driven executions' strikes on the pad's attack input (204, 610, 202 and 301).
void scr_pad_execution_stage_204(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_stage_610(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_stage_202(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_stage_301(GMLObjectInstance* self, GMLObjectInstance* other);
// Object 656's pad pick-up button: every mask when one lies 10 px ahead, else the left button's (empty) event.
void scr_pad_actions_variant_656(GMLObjectInstance* self, GMLObjectInstance* other);
// Character 67's pad interaction button: the right press's pick-up, talk and scene switch on a pad press.
void scr_pad_actions_variant_67(GMLObjectInstance* self, GMLObjectInstance* other);
// Execution 300's strike on the pad's attack input.
void scr_pad_execution_hit_300(GMLObjectInstance* self, GMLObjectInstance* other);
// Character 310's pad interaction button: the obstacle and the hidden letters on a pad press.
void scr_pad_actions_variant_310(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
