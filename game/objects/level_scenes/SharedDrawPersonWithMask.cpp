/*
 * Draws a figure in two layers, the body with its shadow first and the mask second, so the mask,
 * when one is chosen, ends up on top.
 */
#include "game/objects/level_scenes/SharedDrawPersonWithMask.h"

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/tables/GameGlobals.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

void shared_draw_person_with_mask(GMLObjectInstance* self, GMLObjectInstance* other)
{
    shared_draw_with_small_shadow(self, other);
    if (Global(kGlobal_mask_chosen).ToBool())
        scr_draw_mask(self, other, GMLVarHandle(1));
}

} // namespace gml
