#pragma once

#include <span>

namespace gml {

class GMLObjectInstance;

// The red spatter of hits and kills. Their creators give them speed, direction and angle; the default draw shows
// them. Reds are hue 0 with value (then saturation) 255 - r(55) truncated: both drawn at creation, the value
// alone in a step (full saturation).

// The sprays (780, 782, 783, 784) play their frames once at 0.4 to 0.5 a step, mirrored by image_yscale only,
// flickering every step; 782 and 784 slow by a random friction and 784's animation settles at 0.2 to 0.25.
// Their animation end is shared_destroy_self.
struct SpatterSprayRow {
    const char* name;
    double frictionBase; // friction := r(0.1) + this; 0: no friction
    double slowAbove;    // each step above this image_speed loses 0.05; 0: it keeps its speed
};
std::span<const SpatterSprayRow> SpatterSprayRows();

void shared_create_spatter_effect(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_782_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_784_create(GMLObjectInstance* self, GMLObjectInstance* other);
void shared_step_spatter_flicker(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_784_step(GMLObjectInstance* self, GMLObjectInstance* other);

// The drop (781): tumbles through its even frames (the next one every third step) while it slides; in the first
// step below its settle speed it lands (on the odd frame after its current one when still moving), turns c_red
// and is stamped into global.floor_surface without shadow.
void obj_effect_781_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_781_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
