#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// An arrow at the border of view 0 where the line from its centre to the target (room coordinates) leaves it,
// turned toward the target; nothing for a target inside the view. The projection is view 0's again afterwards.
void scr_draw_offscreen_aim_arrow(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& targetX,
                                  const GMLVarHandle& targetY);

} // namespace gml
