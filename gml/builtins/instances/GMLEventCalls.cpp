#include "gml/builtins/instances/GMLEventCalls.h"

#include <algorithm>
#include <vector>

#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"

namespace gml {

namespace {

bool knownEvent(int32_t objectIndex, int32_t kind)
{
    return objectIndex >= 0 && objectIndex < kObjectTypeCount && kind >= eGMLEvent_Create &&
           kind <= eGMLEvent_KeyRelease;
}

GMLEventHandler lookUp(int32_t objectIndex, int32_t kind, int32_t subevent)
{
    return knownEvent(objectIndex, kind) ? HostGetEventHandler(objectIndex, kind, subevent) : nullptr;
}

int32_t parentOf(int32_t objectIndex)
{
    if (objectIndex < 0 || objectIndex >= kObjectTypeCount)
        return -1;
    const ObjectRecord* record = HostGetObjectRecord(objectIndex);
    return record ? record->parentIndex : -1;
}

// The highest of the object and its ancestors whose lookup gives this handler: the object that owns it (the lookup
// falls back through the ancestors).
int32_t ownerOf(int32_t objectIndex, int32_t kind, int32_t subevent, GMLEventHandler handler)
{
    int32_t owner = objectIndex;
    for (int32_t steps = 0; steps < kObjectTypeCount; ++steps) {
        const int32_t above = parentOf(owner);
        if (above < 0 || lookUp(above, kind, subevent) != handler)
            break;
        owner = above;
    }
    return owner;
}

// A handler only passes its instance, not its object: started from the instance's object every time, an
// ancestor's handler that calls up (or one the object inherits) would find itself again and run without end.
// So a call starts above the owner of the handler that called it: the running inherited call's for a call from
// inside one, else the handler that the instance's object runs for the event.
struct InheritedCall {
    GMLObjectInstance* self;
    int32_t kind;
    int32_t subevent;
    int32_t owner;
};
std::vector<InheritedCall> g_inheritedCalls;

} // namespace

void event_perform(const GMLVarHandle& self, const GMLVarHandle& other, int32_t kind, int32_t subevent)
{
    GMLObjectInstance* instance = self.ToInstance();
    if (!instance)
        return;
    if (GMLEventHandler handler = lookUp(instance->GetObjectIndex(), kind, subevent))
        handler(instance, other.ToInstance());
}

void event_inherited(GMLObjectInstance* self, GMLObjectInstance* other, int32_t kind, int32_t subevent)
{
    if (!self)
        return;
    const int32_t objectIndex = self->GetObjectIndex();
    int32_t from = objectIndex;
    if (GMLEventHandler own = lookUp(objectIndex, kind, subevent))
        from = ownerOf(objectIndex, kind, subevent, own);
    auto running = std::find_if(g_inheritedCalls.rbegin(), g_inheritedCalls.rend(), [&](const InheritedCall& c) {
        return c.self == self && c.kind == kind && c.subevent == subevent;
    });
    if (running != g_inheritedCalls.rend())
        from = running->owner;
    const int32_t parent = parentOf(from);
    if (parent < 0)
        return;
    GMLEventHandler handler = lookUp(parent, kind, subevent);
    if (!handler)
        return;
    g_inheritedCalls.push_back({self, kind, subevent, ownerOf(parent, kind, subevent, handler)});
    handler(self, other);
    g_inheritedCalls.pop_back();
}

} // namespace gml
