#pragma once

namespace gml {

class GMLObjectInstance;

// The small visual objects that hits, attacks, thrown objects and breaking windows leave: flashes and sparks
// that play once, pieces and shards that spin, slow down and settle into global.decal_surface (stamped with their
// shadow in the first step they rest while the surface exists), a crackle with a random frame, an additive ring
// and two rectangles drawn subtractively. Their creators set position, speed and direction (the rectangles'
// scale and colours). A sign below is round(random(1)) x 2 - 1, drawn before the magnitude it multiplies.

// obj_effect_17 (impact flash): a white-to-yellow-orange tint that flickers every step, a scale of 1 to 1.1 and
// an animation speed of 0.7 to 1; ends at its animation end (shared_destroy_self). Drawn with a small shadow.
void obj_effect_17_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_17_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_17_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_effect_18 (impact smoke): plays at 0.25 to 0.3 and ends in the first step its frame is past 7.7.
void obj_effect_18_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_18_step(GMLObjectInstance* self, GMLObjectInstance* other);

// obj_effect_35 and obj_effect_569 (ejected pieces): spin, fade from white to light grey as they slow from their
// first speed (0.1 until a speed is seen), stop at walls and bake at rest.
void obj_effect_35_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_35_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_35_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_effect_36 (loose piece): a random frame and angle, sliding to rest; its fading and baking are the
// effect-36 built-in's, run by another object.
void obj_effect_36_create(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_effect_216 (settling piece): spins and bakes at rest.
void obj_effect_216_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_216_step(GMLObjectInstance* self, GMLObjectInstance* other);

// obj_glass_shard (object 54, aqua) and obj_gore_189 (a dark shard with a random friction): spin and bake at rest
// at alpha 0.85; drawn at alpha 0.5 over a faint shadow while they fly.
void obj_glass_shard_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_gore_189_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_glass_shard_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_glass_shard_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// obj_effect_396 (crackle): a random frame every step for random(30) steps.
void obj_effect_396_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_396_step(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_effect_397 (puff): from frame 1 at 0.3 to 0.4, sliding to rest; ends at its animation end.
void obj_effect_397_create(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_effect_398 (ring): an additive ring of radius 20 that shrinks by 2 every draw and is destroyed in the draw
// after it reached 0.
void obj_effect_398_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_398_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_decal_78 and obj_decal_85: a 16 x 16 cell (scaled) drawn subtractively in a gradient from back_colour to
// text_colour, left to right (78) or top to bottom (85).
void obj_decal_78_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decal_85_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
