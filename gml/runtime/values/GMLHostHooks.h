#pragma once

#include <cstddef>
#include <cstdint>

#include "gml/runtime/values/GMLEvents.h"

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
    // ObjectManager::RemoveInstance: takes the record out of the manager's lists and gives its cell back.
    void (*removeInstance)(InstanceRecord* record) = nullptr;
    // ObjectManager::UnlistInstances: takes the records out of the manager's lists in one pass over them, ahead
    // of their removeInstance calls, which then leave the lists alone. Unset: each removal takes its own out.
    void (*unlistInstances)(InstanceRecord* const* records, size_t count) = nullptr;
    // MarkInstanceMoved: queues the record's collision body once for the next collision-grid update.
    void (*markInstanceMoved)(InstanceRecord* record) = nullptr;
    // CollisionManager::NoteBodyKind: the record's solid (or object) was written; the collision manager keeps a
    // copy of both for each body. Unset: nothing keeps one, and nothing happens.
    void (*markSolidChanged)(InstanceRecord* record) = nullptr;
    // SpriteManager::GetSprite without an added reference: makes the sprite's entry on first use.
    void (*touchSprite)(int32_t spriteIndex) = nullptr;
    // SurfaceManager::GetSurfaceWidth / GetSurfaceHeight / CreateSurface (-1 when no slot can be had).
    int32_t (*getSurfaceWidth)(int32_t surfaceId) = nullptr;
    int32_t (*getSurfaceHeight)(int32_t surfaceId) = nullptr;
    int32_t (*createSurface)(int32_t width, int32_t height) = nullptr;

    // gml::GetEventHandler: the handler of (object index, event kind, subevent), null when there is none.
    GMLEventHandler (*getEventHandler)(int32_t objectIndex, int32_t kind, int32_t subevent) = nullptr;

    // What game start and restart read of the application: the render scale, the internal render size, the
    // window size of the framework's settings, and the settings file's trigger/shoulder swap (0 or 1).
    float (*getRenderScale)() = nullptr;
    int32_t (*getInternalWidth)() = nullptr;
    int32_t (*getInternalHeight)() = nullptr;
    int32_t (*getWindowWidth)() = nullptr;
    int32_t (*getWindowHeight)() = nullptr;
    uint8_t (*getTriggerSwap)() = nullptr;
    // GMKDataManager::GetRoomInOrder: the room index at a position of the room order.
    int32_t (*getRoomInOrder)(int32_t position) = nullptr;
    // IsLanguageNotEnglish: the configured language's name is not "English".
    bool (*isLanguageNotEnglish)() = nullptr;

    // The program tables' gml::Bind<Kind>Constants and gml::Release<Kind>Constants (the fonts' release takes no
    // flag and ignores it).
    void (*bindConstants)(GMLConstantKind kind) = nullptr;
    void (*releaseConstants)(GMLConstantKind kind, bool zeroCache) = nullptr;
    // ClearStatisticMap: empties the achievement bridge's statistic-name map.
    void (*clearStatisticMap)() = nullptr;
    // InstanceRecord::RunDestroyEvent: the destroy handler with self = other = the instance, then the record's
    // destroyed flag (also without a handler).
    void (*runDestroyEvent)(InstanceRecord* record) = nullptr;
};

// The installed hooks; assign members directly. Returns the set in force.
GMLHostHooks& HostHooks();

GMLObjectInstance* HostFindInstance(int32_t instanceId);
void HostQueueRemoveSurface(int32_t surfaceId);
GMLSpriteRef* HostGetSpriteRef(int32_t spriteIndex);
GMLResourceRef* HostGetRoomRef(int32_t roomIndex);
const ObjectRecord* HostGetObjectRecord(int32_t objectIndex);
InstanceRecord* HostAddInstance(GMLObjectInstance* instance, int32_t roomIndex);
void HostRemoveInstance(InstanceRecord* record);
void HostUnlistInstances(InstanceRecord* const* records, size_t count);
void HostMarkInstanceMoved(InstanceRecord* record);
void HostMarkSolidChanged(InstanceRecord* record);
void HostTouchSprite(int32_t spriteIndex);
int32_t HostGetSurfaceWidth(int32_t surfaceId);
int32_t HostGetSurfaceHeight(int32_t surfaceId);
int32_t HostCreateSurface(int32_t width, int32_t height);
GMLEventHandler HostGetEventHandler(int32_t objectIndex, int32_t kind, int32_t subevent);
float HostGetRenderScale();
int32_t HostGetInternalWidth();
int32_t HostGetInternalHeight();
int32_t HostGetWindowWidth();
int32_t HostGetWindowHeight();
uint8_t HostGetTriggerSwap();
int32_t HostGetRoomInOrder(int32_t position);
bool HostIsLanguageNotEnglish();
void HostBindConstants(GMLConstantKind kind);
void HostReleaseConstants(GMLConstantKind kind, bool zeroCache);
void HostClearStatisticMap();
void HostRunDestroyEvent(InstanceRecord* record);

} // namespace gml
