#pragma once

namespace gml {

class GMLObjectInstance;

// obj_scene_647 (object 647), a laser sight: dark until its mode is set to 1 (by the breacher), then it sweeps
// left and right (3 x cos of an angle growing by 2 a step), finds the first solid above its placed y that is not a
// window, draws a flickering beam from there down past view 0, and fires at a player-family instance standing in
// the beam below it: an invisible enemy bullet on every player, a window broken by its x, shot sounds; after the
// first shot it no longer sweeps.
void obj_scene_647_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_647_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_647_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
