#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Draws the worn mask (frame global.mask_number of sprite 237) over self at the current frame's mask offset: a
// faint black shadow one pixel right and down, then the mask in self's blend and alpha, both turned by facing and
// mirrored with the swing side. A true flag first takes the turn from image_angle and sets the swing side to 1.
void scr_draw_mask(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& flag);
// The same with the offset in screen axes: it is not turned by facing, while the mask sprite still is.
void scr_draw_mask_unrotated(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& flag);

} // namespace gml
