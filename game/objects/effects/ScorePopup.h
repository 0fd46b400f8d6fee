#pragma once

namespace gml {

class GMLObjectInstance;

// obj_score_popup: the floating score text of kills, hits and executions; its creator places it and sets its
// title_text. All its animation runs in its draw, once per drawn frame: the text grows from scale 0.6 while the
// popup rises at half a pixel per step, switches at 0.9 to shrinking by 0.1 per draw while it starts to fall, and
// is destroyed by the draw that finds its scale at 0 or below. The text is drawn with a black outline of eight
// offset copies and a two-colour body that wobble and cycle through aqua, fuchsia, white and maroon.
void obj_score_popup_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Visible from its first step.
void obj_score_popup_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_score_popup_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
