#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The mask displays (535 to 537): a hidden mask on its pedestal (frame 0 the pedestal, frame 1 the mask). While
// its mask is not unlocked the mask rests there, and floats above its shadow with a glow while a player is within
// 24 px or wears mask 1; once taken (or unlocked already at creation) only the pedestal is drawn. One create and
// one draw over the rows.
struct MaskDisplayRow {
    int32_t object;
    int32_t maskEntry; // its entry of global.masks_unlocked
    const GMLVarHandle* glow;
};
std::span<const MaskDisplayRow> MaskDisplayRows();

void obj_follower_535_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_follower_536_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_follower_537_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_follower_535_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_follower_536_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_follower_537_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
