#include "gml/builtins/bridges/GMLCloudSync.h"

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/threads/PMainThreadQueue.h"
#include "engine/core/threads/PThread.h"
#include "gml/builtins/bridges/GMLGameScriptHooks.h"
#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

Quelm::PThread& syncThread()
{
    static Quelm::PThread s_thread;
    return s_thread;
}

void scr_load_save_data(GMLObjectInstance* self)
{
    RunGameScript("scr_load_save_data", GameScriptHooks().loadSaveData, self, nullptr);
}

void postDone(bool changed, bool closeMessage)
{
    Quelm::getMainThreadQueue().post([changed, closeMessage] { CloudSyncDone(changed, closeMessage); });
}

} // namespace

int32_t cloud_sync_start(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (self)
        *self->GetVariable(kCloudSyncBusySlot) = int32_t(1);
    // Starts happen only while no synchronisation is busy, so an earlier thread has ended or is about to.
    JoinCloudSyncThread();
    // The engine's default stack: a size of 0 would give the least stack a thread may have here.
    Quelm::PThreadAttributes attributes(&CloudSyncThreadMain);
    attributes.m_priority = Quelm::PTHREAD_PRIORITY_BELOW_NORMAL;
    attributes.m_name = "CloudSyncThread";
    return int32_t(syncThread().create(attributes));
}

uint32_t CloudSyncThreadMain(void* /*argument*/)
{
    const GMLExtensionHooks& hooks = ExtensionHooks();
    if (hooks.requestCloudSync) {
        hooks.requestCloudSync(&CloudSyncDone);
        if (hooks.completeCloudSync)
            hooks.completeCloudSync();
    } else {
        // No save device: nothing can change, but the menu must not stay locked.
        postDone(false, false);
    }
    return 0;
}

void CloudSyncDone(bool changed, bool closeMessage)
{
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "sync done %i\n", changed ? 1 : 0);
    if (closeMessage) {
        if (void (*clear)() = ExtensionHooks().clearSystemMessage)
            clear();
    }
    const GMLInstanceList& instances = GetGMLObject(kCloudSyncControllerObject)->GetInstances();
    if (instances.empty())
        return;
    GMLObjectInstance* controller = instances.front();
    *controller->GetVariable(kCloudSyncBusySlot) = int32_t(0);
    if (changed)
        scr_load_save_data(controller);
}

void JoinCloudSyncThread()
{
    Quelm::PThread& thread = syncThread();
    thread.join(nullptr);
    thread.destroy();
}

} // namespace gml
