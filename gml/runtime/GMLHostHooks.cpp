/*
 * Keeps the one hook table of the process and the checked calls into it. Each wrapper here fetches
 * its pointer anew on every call, so a hook installed later takes effect at once, and an unset
 * hook ends the program by name instead of jumping through null.
 */
#include "gml/runtime/GMLHostHooks.h"

#include "gml/runtime/GMLRuntimeLinks.h"

namespace gml {

GMLHostHooks& HostHooks()
{
    static GMLHostHooks s_hooks;
    return s_hooks;
}

GMLObjectInstance* HostFindInstance(int32_t instanceId)
{
    auto hook = HostHooks().findInstance;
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

} // namespace gml
