/*
 * Keeps one process-wide set of function pointers and wraps each in a Host function, through which
 * the runtime reaches the host without linking against it. A wrapper reads its pointer at call
 * time, so a hook can be replaced between calls. HostUnlistInstances and HostMarkSolidChanged
 * return quietly when their pointer is null, because their work is optional; the other wrappers
 * hand NotBuiltYet the hook's name.
 */
#include "gml/runtime/values/GMLHostHooks.h"

#include "gml/runtime/values/GMLRuntimeLinks.h"

namespace gml {

GMLHostHooks& HostHooks()
{
    // Ready even when a static initialiser of another file asks for it. Writes to the members take
    // no lock, so they have to be finished before another thread calls a hook.
    static GMLHostHooks s_hooks;
    return s_hooks;
}

GMLObjectInstance* HostFindInstance(int32_t instanceId)
{
    auto hook = HostHooks().findInstance;
    // The call below the check goes through the pointer regardless, so this pattern relies on
    // NotBuiltYet not returning.
    if (!hook)
        NotBuiltYet("ObjectManager::FindInstance hook");
    return hook(instanceId);
}

void HostQueueRemoveSurface(int32_t surfaceId)
{
    auto hook = HostHooks().queueRemoveSurface;
    if (!hook)
        NotBuiltYet("SurfaceManager::QueueRemoveSurface hook");
    hook(surfaceId);
}

// The pointer is handed on as the hook gives it; no reference is added here, so a caller that
// keeps it has to take its own.
GMLSpriteRef* HostGetSpriteRef(int32_t spriteIndex)
{
    auto hook = HostHooks().getSpriteRef;
    if (!hook)
        NotBuiltYet("gml::GetSpriteRef hook");
    return hook(spriteIndex);
}

GMLResourceRef* HostGetRoomRef(int32_t roomIndex)
{
    auto hook = HostHooks().getRoomRef;
    if (!hook)
        NotBuiltYet("gml::GetRoomRef hook");
    return hook(roomIndex);
}

const ObjectRecord* HostGetObjectRecord(int32_t objectIndex)
{
    auto hook = HostHooks().getObjectRecord;
    if (!hook)
        NotBuiltYet("GMKDataManager::GetObject hook");
    return hook(objectIndex);
}

InstanceRecord* HostAddInstance(GMLObjectInstance* instance, int32_t roomIndex)
{
    auto hook = HostHooks().addInstance;
    if (!hook)
        NotBuiltYet("ObjectManager::AddInstance hook");
    return hook(instance, roomIndex);
}

void HostRemoveInstance(InstanceRecord* record)
{
    auto hook = HostHooks().removeInstance;
    if (!hook)
        NotBuiltYet("ObjectManager::RemoveInstance hook");
    hook(record);
}

void HostUnlistInstances(InstanceRecord* const* records, size_t count)
{
    // Without the hook the records stay listed until their own HostRemoveInstance calls take them
    // out.
    if (auto hook = HostHooks().unlistInstances)
        hook(records, count);
}

void HostMarkInstanceMoved(InstanceRecord* record)
{
    auto hook = HostHooks().markInstanceMoved;
    if (!hook)
        NotBuiltYet("MarkInstanceMoved hook");
    hook(record);
}

void HostMarkSolidChanged(InstanceRecord* record)
{
    // Null is a valid setting here: a host that keeps no copy of the solid flag has nothing to
    // refresh.
    if (auto hook = HostHooks().markSolidChanged)
        hook(record);
}

void HostTouchSprite(int32_t spriteIndex)
{
    auto hook = HostHooks().touchSprite;
    if (!hook)
        NotBuiltYet("SpriteManager::GetSprite hook");
    hook(spriteIndex);
}

int32_t HostGetSurfaceWidth(int32_t surfaceId)
{
    auto hook = HostHooks().getSurfaceWidth;
    if (!hook)
        NotBuiltYet("SurfaceManager::GetSurfaceWidth hook");
    return hook(surfaceId);
}

int32_t HostGetSurfaceHeight(int32_t surfaceId)
{
    auto hook = HostHooks().getSurfaceHeight;
    if (!hook)
        NotBuiltYet("SurfaceManager::GetSurfaceHeight hook");
    return hook(surfaceId);
}

int32_t HostCreateSurface(int32_t width, int32_t height)
{
    auto hook = HostHooks().createSurface;
    if (!hook)
        NotBuiltYet("SurfaceManager::CreateSurface hook");
    // A -1 from the hook passes through unchanged, so the caller has to test the id before using
    // it.
    return hook(width, height);
}

namespace {

// Calls a hook, or aborts with the name of what it stands for while it is unset.
template <class Hook, class... Args>
auto callHook(Hook hook, const char* name, Args... args)
{
    // The deduced return type lets hooks that return void share this template, since returning a
    // void call is allowed.
    if (!hook)
        NotBuiltYet(name);
    return hook(args...);
}

} // namespace

GMLEventHandler HostGetEventHandler(int32_t objectIndex, int32_t kind, int32_t subevent)
{
    // A null result means there is no handler for the event, while a null hook aborts; the caller
    // has to test for the first case itself.
    return callHook(HostHooks().getEventHandler, "gml::GetEventHandler hook", objectIndex, kind, subevent);
}
float HostGetRenderScale() { return callHook(HostHooks().getRenderScale, "Application::GetRenderScale hook"); }
int32_t HostGetInternalWidth() { return callHook(HostHooks().getInternalWidth, "Application::GetInternalWidth hook"); }
int32_t HostGetInternalHeight()
{
    return callHook(HostHooks().getInternalHeight, "Application::GetInternalHeight hook");
}
int32_t HostGetWindowWidth() { return callHook(HostHooks().getWindowWidth, "PApplication settings width hook"); }
int32_t HostGetWindowHeight() { return callHook(HostHooks().getWindowHeight, "PApplication settings height hook"); }
uint8_t HostGetTriggerSwap() { return callHook(HostHooks().getTriggerSwap, "GameConfig::GetTriggerSwap hook"); }
int32_t HostGetRoomInOrder(int32_t position)
{
    return callHook(HostHooks().getRoomInOrder, "GMKDataManager::GetRoomInOrder hook", position);
}
bool HostIsLanguageNotEnglish() { return callHook(HostHooks().isLanguageNotEnglish, "IsLanguageNotEnglish hook"); }
void HostBindConstants(GMLConstantKind kind) { callHook(HostHooks().bindConstants, "gml::Bind*Constants hook", kind); }
void HostReleaseConstants(GMLConstantKind kind, bool zeroCache)
{
    // zeroCache goes along for every kind, though the fonts' release ignores it.
    callHook(HostHooks().releaseConstants, "gml::Release*Constants hook", kind, zeroCache);
}
void HostClearStatisticMap() { callHook(HostHooks().clearStatisticMap, "ClearStatisticMap hook"); }
void HostRunDestroyEvent(InstanceRecord* record)
{
    callHook(HostHooks().runDestroyEvent, "InstanceRecord::RunDestroyEvent hook", record);
}

} // namespace gml
