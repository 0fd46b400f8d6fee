#pragma once

namespace gml {

class GMLObjectInstance;

// The execution objects' strikes on the pad's attack input, each run from its object's step in gamepad mode. A
// press counts on the latch edge (input_latch_b) and is used up even when the animation refuses it.

// Stage strikes: each drives execution_step through the object's fixed stages and sprays blood.
void scr_pad_execution_stage_204(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_stage_610(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_stage_202(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_stage_301(GMLObjectInstance* self, GMLObjectInstance* other);

// Hit strikes: each counts down hit_timer and the last blow scores, leaves a corpse and re-creates the player.
void scr_pad_execution_hit_53(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_hit_300(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_execution_hit_562(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
