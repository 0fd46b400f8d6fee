#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;
class GMLResourceRef;
class GMLSpriteRef;
struct InstanceRecord;
struct ObjectRecord;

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
    // GMKDataManager::GetObject: the record of object type 0 to 875 in the objects table.
    const ObjectRecord* (*getObjectRecord)(int32_t objectIndex) = nullptr;
    // ObjectManager::AddInstance: binds a record to the instance (AttachRecord), gives it the next id when its
    // id is negative (SetId), uses the current room for room -1, and returns the record.
    InstanceRecord* (*addInstance)(GMLObjectInstance* instance, int32_t roomIndex) = nullptr;
    // MarkInstanceMoved: queues the record's collision body once for the next collision-grid update.
    void (*markInstanceMoved)(InstanceRecord* record) = nullptr;
    // SpriteManager::GetSprite without an added reference: makes the sprite's entry on first use.
    void (*touchSprite)(int32_t spriteIndex) = nullptr;
    // SurfaceManager::GetSurfaceWidth / GetSurfaceHeight / CreateSurface (-1 when no slot can be had).
    int32_t (*getSurfaceWidth)(int32_t surfaceId) = nullptr;
    int32_t (*getSurfaceHeight)(int32_t surfaceId) = nullptr;
    int32_t (*createSurface)(int32_t width, int32_t height) = nullptr;
};

// The installed hooks; assign members directly. Returns the set in force.
GMLHostHooks& HostHooks();

GMLObjectInstance* HostFindInstance(int32_t instanceId);
void HostQueueRemoveSurface(int32_t surfaceId);
GMLSpriteRef* HostGetSpriteRef(int32_t spriteIndex);
GMLResourceRef* HostGetRoomRef(int32_t roomIndex);
const ObjectRecord* HostGetObjectRecord(int32_t objectIndex);
InstanceRecord* HostAddInstance(GMLObjectInstance* instance, int32_t roomIndex);
void HostMarkInstanceMoved(InstanceRecord* record);
void HostTouchSprite(int32_t spriteIndex);
int32_t HostGetSurfaceWidth(int32_t surfaceId);
int32_t HostGetSurfaceHeight(int32_t surfaceId);
int32_t HostCreateSurface(int32_t width, int32_t height);

} // namespace gml
