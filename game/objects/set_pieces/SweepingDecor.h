#pragma once

namespace gml {

class GMLObjectInstance;

// Sweeping decor (355): a base sprite with sprite 607 as a head 5 px in front, sweeping between -30 and +30
// degrees of the base's angle at 0.2 a draw and pausing 120 draws at each end. The sweep lives in the draw, so it
// advances once per drawn view and stands still while undrawn.
void obj_decor_355_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_355_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
