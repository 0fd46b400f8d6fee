/*
 * Passes the step and draw events of two manager objects straight to native routines, handing on
 * self and other unchanged; these handlers keep no state of their own.
 */
#include "game/objects/level_scenes/effects/EffectDrawers.h"

#include "gml/builtins/drawing/GMLEffect36.h"
#include "gml/builtins/drawing/GMLPartGlow.h"

namespace gml {

void obj_effect_drawer_874_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    update_effect_36_and_bake(self, other);
}

void obj_effect_drawer_874_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    draw_effect_36_shadowed(self, other);
}

void obj_set_piece_drawer_872_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    draw_set_piece_part_glow(self, other);
}

} // namespace gml
