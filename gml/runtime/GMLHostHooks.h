#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;
class GMLResourceRef;
class GMLSpriteRef;

// What the value runtime needs from the host and the program tables. gml/runtime never links against them:
// the host fills these in at start-up, tests fill them with fakes. A hook that is called while unset aborts
// with its name.
struct GMLHostHooks {
    // ObjectManager::FindInstance: the GML instance of the live record with this id (newest record first);
    // null when there is no such record or it has no GML instance.
    GMLObjectInstance* (*findInstance)(int32_t instanceId) = nullptr;
    // SurfaceManager::QueueRemoveSurface: frees the surface at the end of the frame.
    void (*queueRemoveSurface)(int32_t surfaceId) = nullptr;
    // gml::GetSpriteRef: the shared reference of sprite 0 to 1507; the table keeps one reference of its own.
    GMLSpriteRef* (*getSpriteRef)(int32_t spriteIndex) = nullptr;
    // gml::GetRoomRef: the shared reference of a room; values point at it without owning it.
    GMLResourceRef* (*getRoomRef)(int32_t roomIndex) = nullptr;
};

// The installed hooks; assign members directly. Returns the set in force.
GMLHostHooks& HostHooks();

GMLObjectInstance* HostFindInstance(int32_t instanceId);
void HostQueueRemoveSurface(int32_t surfaceId);
GMLSpriteRef* HostGetSpriteRef(int32_t spriteIndex);
GMLResourceRef* HostGetRoomRef(int32_t roomIndex);

} // namespace gml
