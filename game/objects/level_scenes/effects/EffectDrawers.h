#pragma once

namespace gml {

class GMLObjectInstance;

// Managers that run one native routine over a whole family each step or frame.
// The effect drawer (874): the hit pieces (object 36) fade, spin and, once stopped, are baked into the decal
// surface each step; the rest are drawn with their shadow each frame.
void obj_effect_drawer_874_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_drawer_874_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// The set-piece drawer (872): every set-piece part (object 498) with its colours and glow.
void obj_set_piece_drawer_872_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
