/*
 * Draws an execution in two passes, the shadowed sprite first, so that the worn mask lands on top
 * of it.
 */
#include "game/objects/set_pieces/Execution195.h"

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

void obj_execution_195_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    shared_draw_with_small_shadow(self, other);
    scr_draw_mask(self, other, GMLVarHandle(1));
}

} // namespace gml
