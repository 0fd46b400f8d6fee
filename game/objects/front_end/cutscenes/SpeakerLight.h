#pragma once

namespace gml {

class GMLObjectInstance;

// obj_fade (object 153): a dialogue scene's coloured light for one speaker. It only keeps its amount, which moves
// towards dialogue_flag (1 while its speaker talks) by 0.05 a step; the scenes draw the glow and the dialogue
// controller borrows the speaking light's colour.

// fade_amount := the integer 0.
void obj_fade_create(GMLObjectInstance *self, GMLObjectInstance *other);
// Up by 0.05 while below the target, then down by 0.05 while above it: no clamp, so the amount settles one
// rounding step off its target (0.9500000000000002 rising to 1).
void obj_fade_step(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
