#include "gml/builtins/instances/GMLInstances.h"

#include <algorithm>
#include <limits>

#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/world/GMLCollisionHooks.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/objects/GMLSimulation.h"

namespace gml {

namespace {

// Already queued: a value in the list names it. An instance with a record is queued exactly when its record is
// marked destroyed (the first half marks it and the value follows), which spares a walk of the list per destroy.
bool isPending(GMLObjectInstance* instance)
{
    if (const InstanceRecord* record = instance->GetRecord())
        return record->destroyed;
    return std::any_of(g_pendingDestroys.begin(), g_pendingDestroys.end(),
                       [instance](const GMLVarHandle& value) { return value.ToInstance() == instance; });
}

// First half: the destroy event (which still sees the instance in every list, with its body active), the record's
// destroyed flag, the body released, then out of every list.
void instance_destroy_begin(GMLObjectInstance* instance)
{
    if (InstanceRecord* record = instance->GetRecord()) {
        instance->SetInDestroyEvent(true);
        HostRunDestroyEvent(record);
        instance->SetInDestroyEvent(false);
        if (auto releaseBody = CollisionHooks().releaseBody)
            releaseBody(record);
    }
    if (GMLObject* object = instance->GetObject())
        object->UnlinkInstance(instance);
}

// Second half: the body first (already unlinked, so not unlinked again; its values read as no instance from now
// on), then its record. A value whose instance was freed another way meanwhile names none and is skipped.
void instance_destroy_finish(const GMLVarHandle& value)
{
    GMLObjectInstance* instance = value.ToInstance();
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

void instance_create(GMLVarHandle& result, double x, double y, GMLObject* object)
{
    if (!object) {
        Quelm::ttyPrintf(Quelm::PTTY_INFO, "instance_create: no object (an unbound object constant); nothing made\n");
        result = 0;
        return;
    }
    // An exhausted pool is reported where it is met; the answer is no instance, never a half-made one.
    GMLObjectInstance* instance = object->CreateInstance(-1);
    if (!instance) {
        result = 0;
        return;
    }
    result = GMLVarHandle(instance);
    instance->SetX(x);
    instance->SetY(y);
    if (InstanceRecord* record = instance->GetRecord()) {
        if (GMLEventHandler create = HostGetEventHandler(record->objectIndex, eGMLEvent_Create, 0))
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

int32_t instance_number(GMLObject* object)
{
    return object ? static_cast<int32_t>(object->GetInstances().size()) : 0;
}

void instance_nearest(GMLVarHandle& result, double x, double y, GMLObject* object)
{
    GMLObjectInstance* nearest = nullptr;
    if (object) {
        double best = std::numeric_limits<double>::max();
        for (GMLObjectInstance* instance : object->GetInstances()) {
            const double distance = point_distance(x, y, instance->GetVariable(kSlot_x)->ToReal(),
                                                   instance->GetVariable(kSlot_y)->ToReal());
            if (distance < best) { // strictly: of equally near ones the earlier stays
                best = distance;
                nearest = instance;
            }
        }
    }
    if (nearest)
        result = GMLVarHandle(nearest);
    else
        result = 0;
}

void instance_find(GMLVarHandle& result, GMLObject* object, int32_t n)
{
    // A negative n counts as 0; it too finds nothing among no instances.
    const int32_t index = std::max(n, 0);
    if (!object || index >= instance_number(object)) {
        result = 0;
        return;
    }
    const GMLInstanceList& instances = object->GetInstances();
    auto it = instances.begin();
    std::advance(it, index);
    result = GMLVarHandle(*it);
}

void object_get_parent(GMLVarHandle& result, const GMLVarHandle& value)
{
    GMLObject* object = value.ToObject();
    if (!object)
        result = GMLVarHandle();
    else
        result = GMLVarHandle(object->GetParent());
}

void instance_destroy(const GMLVarHandle& value)
{
    // An int is looked up as an id; an instance value must still name a live body; an object value names none.
    GMLObjectInstance* instance = value.ToInstance();
    if (!instance || instance->IsInDestroyEvent() || isPending(instance))
        return;
    instance_destroy_begin(instance);
    // A value of its own, not a copy of the caller's handle: a later assignment to the caller's variable would
    // otherwise change what the list holds.
    g_pendingDestroys.emplace_back(instance);
}

void instance_destroy_flush()
{
    if (g_pendingDestroys.empty())
        return;
    // Taken out first, so the list is whole and empty whatever a destructor does; its storage is kept for reuse.
    std::vector<GMLVarHandle> pending;
    pending.swap(g_pendingDestroys);
    // The records leave the host's lists together, in one pass over them: one at a time, each removal would walk
    // the whole lists.
    static std::vector<InstanceRecord*> s_records;
    s_records.clear();
    for (const GMLVarHandle& value : pending) {
        if (GMLObjectInstance* instance = value.ToInstance(); instance && instance->GetRecord())
            s_records.push_back(instance->GetRecord());
    }
    HostUnlistInstances(s_records.data(), s_records.size());
    for (const GMLVarHandle& value : pending)
        instance_destroy_finish(value);
    pending.clear();
    if (g_pendingDestroys.empty())
        g_pendingDestroys.swap(pending);
}

} // namespace gml
