#pragma once

namespace gml {

class GMLObjectInstance;

// The decor pieces with code of their own; their create events, where the decor table gives one, run its recipe.

// obj_decor_345 (object 345), a door that slides open (frames 0 to 9, half a frame a step) while a player stands
// within 80 px of the point 32 px below it, and closes otherwise. It never moves while a player overlaps it and
// takes back a frame whose mask would reach one.
void obj_decor_345_step(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_decor_521 (object 521), a sign cycling through the hues: half a hue a drawn frame, wrapping only above 255;
// the sprite, its frame 1 in the hue, and the additive glow of sprite 905.
void obj_decor_521_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_521_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_decor_214 (object 214): an additive light cone of 28 px and 70 degrees ahead of its angle, then the
// shadowed sprite.
void obj_decor_214_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_decor_128 (object 128): a piece whose frames above 11 (set by its placement's code) are open and
// non-solid; a shadow at (1, 2) only while solid.
void obj_decor_128_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_128_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_decor_246 (object 246): the shadowed draw with the shadow at (1, 2).
void obj_decor_246_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_decor_274 (object 274): shadow at (1, 2), the sprite, then sprite 510 over it at alpha 0.5.
void obj_decor_274_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_decor_608 (object 608; its create is the scenes' own): shadow at (1, 1), the sprite, then sprite 1069 over
// it at alpha 0.3.
void obj_decor_608_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_floor_decal_641 (object 641): a decal that waits for the mask choice and is stamped into the floor in the
// second step after global.mask_chosen became 1.
void obj_floor_decal_641_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_floor_decal_641_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
