#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Mask removal scene and pickup quake: two small objects that play one effect and go.
//
// obj_scene_341 stands in for the player while it takes its mask off: its own sprite over 50 frames (0.2 a step)
// with a shadow, the worn mask's frames running backwards over the first three, the level's mask choice cleared
// and sound 42 halfway; at the end obj_player without a mask and the marker 342 lying at its angle.
//
// obj_pickup_effect_303 is a screen quake on the wall clock: 40 steps of waiting, sound 40, then five seconds of
// global.screen_shake rising to 5 over 1.5 s, held until 3.5 s and falling, and gone.

// The worn mask's sprite by global.mask_number; any other number keeps sprite 275.
struct MaskRemovalSprite {
    int32_t mask;
    const GMLVarHandle* sprite;
};
std::span<const MaskRemovalSprite> MaskRemovalSprites();

void obj_scene_341_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_341_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_341_draw(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_pickup_effect_303_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_effect_303_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
