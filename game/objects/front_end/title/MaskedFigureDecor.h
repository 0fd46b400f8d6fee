#pragma once

namespace gml {

class GMLObjectInstance;

// obj_decor_154 (object 154): a still figure with a soft shadow and, on top, the frame of the mask sprite 237 that
// its worn_mask selects (an unset worn_mask shows frame 0). Its create is shared_create_stop_animation.

// The shadow (always black at 0.5), the figure, the mask frame, each with the instance's scales and angle.
void obj_decor_154_draw(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
