#pragma once

namespace gml {

class GMLObjectInstance;

// The draw of remains and figures that lie turned along their course: the sprite at (x + 1, y + 1) in black at
// alpha 0.5, then at (x, y) in its blend and alpha, both rotated by `direction` (its image_angle does not turn it).
void shared_draw_with_small_shadow_by_direction(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
