#pragma once

namespace gml {

class GMLObjectInstance;

// 792 animates in bursts: 0.1 frames a step and resting on frame 0 by turns, each phase 100 to 200 steps.
void obj_effect_792_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_792_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// 795 and 824 darken what lies beneath: their sprite in c_white, subtractive, counting their draws in facing.
void shared_create_subtractive_decor(GMLObjectInstance* self, GMLObjectInstance* other);
void shared_draw_subtractive(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
