#pragma once

#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadChecks.h"
#include "game/scripts/interface/PadPlayerActions.h"
#include "game/scripts/interface/PadPlayerMovement.h"
#include "game/scripts/interface/PadReading.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The gamepad's share of the player characters' input. Not built yet: each calls its stub.
// The view-relative movement of obj_player_variant_310.
void scr_pad_movement_variant_310(GMLObjectInstance* self, GMLObjectInstance* other);

// The press-driven executions' strikes on the pad's attack input (53 and 562).
void scr_pad_execution_hit_53(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_hit_562(GMLObjectInstance* self, GMLObjectInstance* other);
// The stage-driven executions' strikes on the pad's attack input (204, 610, 202 and 301).
void scr_pad_execution_stage_204(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_stage_610(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_stage_202(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_stage_301(GMLObjectInstance* self, GMLObjectInstance* other);
// Execution 300's strike on the pad's attack input.
void scr_pad_execution_hit_300(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
