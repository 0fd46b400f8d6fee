#pragma once

namespace gml {

class GMLObjectInstance;

// Decor draw handlers 460 to 468: 460 to 462 (with 800 and 849) draw through the gore effects' plain draw
// (shared_draw_plain), which is this family's plain draw as well.

// 463: a random angle and frame 0 or 1, kept (image_speed 0); it draws with shared_draw_with_shadow.
void obj_decor_463_create(GMLObjectInstance* self, GMLObjectInstance* other);
// 468: drawn subtractively in a tint between white and 80 % white, 20 % light grey, new each draw; the blend
// mode is normal again afterwards.
void obj_decor_468_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
