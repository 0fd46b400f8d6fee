#pragma once

namespace gml {

class GMLObjectInstance;

// obj_gore_62 (object 62): a piece of gore thrown across the floor. It spins as it flies, bounces off walls, glass
// and windows at half speed (sprite 1385 passes through them), leaves a half-size pool where it comes to rest and
// then stamps itself into the decal surface. Its creator sets direction, speed and image_angle. Drawn by
// shared_draw_with_small_shadow.

// Still frame, friction 0.1, a random mirror and spin, flying, 100 steps of waiting.
void obj_gore_62_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The spin, the bounce, the pool at rest, and the stamp once its pool has baked.
void obj_gore_62_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
