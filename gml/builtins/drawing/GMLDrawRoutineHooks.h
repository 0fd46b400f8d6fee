#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// What the shared drawing routines (shadowed self-draw, deferred prompts) reach of the room and object managers,
// which fill these in while they live. Without a room manager no tile layer qualifies; without an object manager
// nothing can be queued for later in the frame, and the queued draws are lost.
struct GMLDrawRoutineHooks {
    // RoomManager::GetTileLayerSurface: the surface of the baked tile layer chosen for a depth; -1 when no layer
    // qualifies.
    int32_t (*layerSurface)(int32_t depth) = nullptr;
    // ObjectManager::QueueDeferredSprite: one record (sprite, sub-image, x, y, x scale, y scale, rotation, colour,
    // alpha) drawn with draw_sprite_ext when the draw pass crosses below depth -99.
    void (*queueDeferredSprite)(GMLVarHandle sprite, GMLVarHandle subimage, GMLVarHandle x, GMLVarHandle y,
                                GMLVarHandle xscale, GMLVarHandle yscale, GMLVarHandle rotation,
                                GMLVarHandle colour, GMLVarHandle alpha) = nullptr;
};

// The installed hooks; assign members directly.
GMLDrawRoutineHooks& DrawRoutineHooks();

} // namespace gml
