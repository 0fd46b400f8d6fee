#include "gml/builtins/GMLInstances.h"

#include "gml/runtime/GMLHostHooks.h"
#include "gml/runtime/GMLObject.h"
#include "gml/runtime/GMLObjectInstance.h"
#include "gml/runtime/GMLSimulation.h"

namespace gml {

namespace {

// Frees one destroyed instance: its body first (already unlinked, so not unlinked again), then its record.
void instance_destroy_finish(GMLObjectInstance* instance)
{
    if (!instance)
        return;
    InstanceRecord* record = instance->GetRecord();
    if (GMLObject* object = instance->GetObject())
        object->FreeInstance(instance);
    else
        GMLObjectInstance::Dispose(instance);
    if (record)
        HostRemoveInstance(record);
}

} // namespace

void instance_destroy_flush()
{
    // Taken out first: nothing that runs here may queue again, but the list is left whole and empty whatever.
    GMLInstanceList pending;
    pending.swap(g_pendingDestroys);
    for (GMLObjectInstance* instance : pending)
        instance_destroy_finish(instance);
}

} // namespace gml
