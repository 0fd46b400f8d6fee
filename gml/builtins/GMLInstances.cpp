/*
 * Creates, tests and destroys object instances, running their create and destroy events directly.
 * Destruction has two halves: instance_destroy runs the event, unlinks the instance and queues it
 * in g_pendingDestroys, and instance_destroy_flush later frees the queue. Until that flush the
 * memory stays valid, so handlers still running on a destroyed instance can finish.
 */
#include "gml/builtins/GMLInstances.h"

#include <algorithm>
#include <vector>

#include "gml/builtins/GMLCollisionHooks.h"
#include "gml/runtime/GMLHostHooks.h"
#include "gml/runtime/GMLObject.h"
#include "gml/runtime/GMLObjectInstance.h"
#include "gml/runtime/GMLObjectRecord.h"
#include "gml/runtime/GMLSimulation.h"

namespace gml {

namespace {

// Frees one destroyed instance: its body first (already unlinked, so not unlinked again), then its record.
void instance_destroy_finish(GMLObjectInstance* instance)
{
    if (!instance)
        return;
    // Fetched before the body is freed, since the instance cannot be asked for it afterwards.
    InstanceRecord* record = instance->GetRecord();
    if (GMLObject* object = instance->GetObject())
        object->FreeInstance(instance);
    else
        GMLObjectInstance::Dispose(instance);
    if (record)
        HostRemoveInstance(record);
}

// The instances whose destroy event is running: a destroy from inside it is ignored.
std::vector<GMLObjectInstance*> g_destroyEventsRunning;

} // namespace

void instance_create(GMLVarHandle& result, double x, double y, GMLObject* object)
{
    if (!object)
        return;
    GMLObjectInstance* instance = object->CreateInstance(-1);
    if (!instance)
        return;
    // Result and position are set before the create event, so the handler already sees its
    // instance at (x, y).
    result = GMLVarHandle(instance);
    instance->SetX(x);
    instance->SetY(y);
    if (instance->GetRecord()) {
        if (GMLEventHandler create = HostGetEventHandler(instance->GetObjectIndex(), eGMLEvent_Create, 0))
            create(instance, instance);
    }
}

bool instance_exists(const GMLVarHandle& value)
{
    switch (value.GetType()) {
    case eGMLVarType_Int:
    case eGMLVarType_Instance: return value.ToInstance() != nullptr;
    case eGMLVarType_Object: {
        GMLObject* object = value.ToObject();
        return object && !object->GetInstances().empty();
    }
    default: return false;
    }
}

void instance_destroy(const GMLVarHandle& value)
{
    GMLObjectInstance* instance = value.ToInstance();
    if (!instance || ListContainsInstance(g_pendingDestroys, instance))
        return;
    // Works as a stack: if A's destroy event destroys B, it holds A, B, and a further destroy of
    // either returns here. B is popped before A's event resumes.
    if (std::find(g_destroyEventsRunning.begin(), g_destroyEventsRunning.end(), instance) !=
        g_destroyEventsRunning.end())
        return;
    if (InstanceRecord* record = instance->GetRecord()) {
        if (GMLEventHandler destroy = HostGetEventHandler(record->objectIndex, eGMLEvent_Destroy, 0)) {
            g_destroyEventsRunning.push_back(instance);
            destroy(instance, instance);
            g_destroyEventsRunning.pop_back();
        }
        // Marked only after the event, so the handler runs with the record not yet flagged and the
        // instance still linked.
        record->destroyed = true;
        if (auto releaseBody = CollisionHooks().releaseBody)
            releaseBody(record);
    }
    if (GMLObject* object = instance->GetObject())
        object->UnlinkInstance(instance);
    g_pendingDestroys.push_back(instance);
}

void instance_destroy_flush()
{
    // Taken out first: nothing that runs here may queue again, but the list is left whole and empty whatever.
    GMLInstanceList pending;
    // The swap leaves g_pendingDestroys empty before the first free, so the loop walks a list
    // nobody else can change.
    pending.swap(g_pendingDestroys);
    for (GMLObjectInstance* instance : pending)
        instance_destroy_finish(instance);
}

} // namespace gml
