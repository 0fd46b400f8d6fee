#pragma once

namespace gml {

class GMLObjectInstance;

// The draw of the scripted people at level exits (821, 822, 825) and of execution 639: the sprite with its shadow a
// pixel right and down, then the worn mask when global.mask_chosen is true.
void shared_draw_person_with_mask(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
