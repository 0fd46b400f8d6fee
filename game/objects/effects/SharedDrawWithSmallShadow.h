#pragma once

namespace gml {

class GMLObjectInstance;

// The draw of the corpses, gore and many small objects: the own sprite at its frame, scales and angle, first one
// pixel right of and below its place in black at half alpha, then at its place with image_blend and image_alpha.
void shared_draw_with_small_shadow(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
