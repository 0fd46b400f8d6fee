#pragma once

namespace gml {

class GMLObjectInstance;

// The draw of the executions of large enemies (195, 365) and of the level scene's execution 678: the sprite with
// its shadow a pixel right and down, then the worn mask whatever global.mask_chosen holds.
void obj_execution_195_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
