/*
 * Creates object types on demand and links their instances into live lists. GetGMLObject builds a
 * type when its index is first asked for, and the constructor asks for the parent in turn, so the
 * ancestors exist before the child is stored. A new instance is registered with the object
 * manager, then linked into the list of its type, of each ancestor and into g_allInstances; the
 * body keeps those nodes, which UnlinkInstance erases. Pooled types keep freed bodies for reuse.
 * An object's proxy reads from the front instance and writes through a copy of the list.
 */
#include "gml/runtime/objects/GMLObject.h"

#include <algorithm>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLIterator.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"

namespace gml {

GMLObject* g_objects[kObjectTypeCount] = {};

namespace {

// Object types whose construction is under way: one met again while building a parent chain closes a loop.
std::vector<int32_t>& constructionStack()
{
    static std::vector<int32_t> s_stack;
    return s_stack;
}

} // namespace

GMLObject* GetGMLObject(int32_t objectIndex)
{
    if (objectIndex < 0 || objectIndex >= kObjectTypeCount)
        return nullptr;
    if (GMLObject* object = g_objects[objectIndex])
        return object;
    std::vector<int32_t>& building = constructionStack();
    // If 5 has parent 7 and 7 has parent 5, asking for 5 builds 7, which asks for 5 again.
    // g_objects[5] is still null then, so this stack is what stops the recursion: 7 ends up
    // without a parent, and 5 keeps 7 as its own.
    if (std::find(building.begin(), building.end(), objectIndex) != building.end()) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Object %i: its parent chain loops back to itself; the chain is cut\n",
                         objectIndex);
        return nullptr;
    }
    const ObjectRecord* record = HostGetObjectRecord(objectIndex);
    building.push_back(objectIndex);
    // An index in range but without a record still gets a type, a plain one.
    GMLObject* object = record && record->pooledInstances ? new GMLObjectPooled(objectIndex)
                                                          : new GMLObject(objectIndex);
    building.pop_back();
    // Stored after the constructor has returned, so a lookup never hands out a half-built type.
    g_objects[objectIndex] = object;
    return object;
}

int32_t ObjectIndexOf(const GMLObject* object) { return object ? object->GetObjectIndex() : -1; }

GMLVarHandle* ObjectVariable(GMLObject* object, int32_t slot) { return object->GetVariable(slot); }

bool ObjectListsInstance(GMLObject* object, GMLObjectInstance* instance)
{
    return object && instance && ListContainsInstance(object->GetInstances(), instance);
}

bool ListContainsInstance(const GMLInstanceList& list, const GMLObjectInstance* instance)
{
    // A linear search; the cost grows with the length of the list.
    return std::find(list.begin(), list.end(), instance) != list.end();
}

// --- object types ---------------------------------------------------------------------------------------------

GMLObject::GMLObject(int32_t objectIndex)
    : m_objectIndex(objectIndex)
{
    for (int32_t slot = 0; slot < kInstanceSlotCount; ++slot)
        m_variables[slot].Reset(new (NewVarBodyCell()) RefGMLVar<GMLObject>(this, slot));
    const ObjectRecord* record = HostGetObjectRecord(objectIndex);
    int32_t parent = record ? record->parentIndex : -1;
    // As unsigned, -1 becomes 4294967295, so one comparison turns away both negative and too large
    // parents.
    if (static_cast<uint32_t>(parent) < static_cast<uint32_t>(kObjectTypeCount))
        m_parent = GetGMLObject(parent);
}

GMLObject::~GMLObject() = default; // the handles release the proxies; the list frees only its nodes

GMLObjectInstance* GMLObject::Register(GMLObjectInstance* instance)
{
    // The object manager refuses an instance when its record pool is exhausted (and says so): the body goes
    // back and the creation gives null, as for an exhausted instance pool.
    if (!HostAddInstance(instance, -1)) {
        // DisposeBody and not the virtual FreeInstance: for a pooled type a refused body returns
        // to the instance pool instead of the recycled list.
        DisposeBody(instance);
        return nullptr;
    }
    LinkInstance(instance);
    // Counted on this type alone; LinkInstance adds the instance to the ancestors' lists but
    // leaves their counts as they are.
    ++m_createdCount;
    return instance;
}

void GMLObject::DisposeBody(GMLObjectInstance* instance)
{
    GMLObjectInstance::Dispose(instance);
}

GMLObjectInstance* GMLObject::CreateInstance(int32_t id)
{
    GMLObjectInstance* instance = GMLObjectInstance::Create(this, id);
    if (!instance) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "GML pool \"%s\" exhausted: the instance of object %i is not created\n",
                         g_instancePool ? g_instancePool->GetName() : "instance bodies", m_objectIndex);
        return nullptr;
    }
    return Register(instance);
}

void GMLObject::DestroyInstance(GMLObjectInstance* instance)
{
    // Unlinking comes first, because the list nodes are recorded in the body that DisposeBody
    // destroys.
    UnlinkInstance(instance);
    DisposeBody(instance);
}

void GMLObject::FreeInstance(GMLObjectInstance* instance)
{
    DisposeBody(instance);
}

void GMLObject::LinkInstance(GMLObjectInstance* instance)
{
    std::vector<GMLObjectInstance::ListNode>& nodes = instance->GetListNodes();
    // An instance whose type has a parent and a grandparent gets four nodes: three from this loop
    // and one in g_allInstances. Iterators of a std::list stay valid while other elements come and
    // go, so they can be kept for a direct erase.
    for (GMLObject* object = this; object; object = object->m_parent)
        nodes.push_back({&object->m_instances, object->m_instances.insert(object->m_instances.end(), instance)});
    nodes.push_back({&g_allInstances, g_allInstances.insert(g_allInstances.end(), instance)});
}

void GMLObject::UnlinkInstance(GMLObjectInstance* instance)
{
    // Out of every list it was linked into (an instance unlinked already is in none).
    std::vector<GMLObjectInstance::ListNode>& nodes = instance->GetListNodes();
    for (const GMLObjectInstance::ListNode& node : nodes) {
        // A `with` walking this list steps off the node first, so the body may destroy any instance.
        InstanceListGMLIteratorData<GMLObject>::StepOffRemovedNode(*node.list, instance);
        node.list->erase(node.node);
    }
    // Emptied so that unlinking a second time does nothing; the stored iterators are invalid after
    // the erase.
    nodes.clear();
}

GMLVarHandle* GMLObject::GetVariable(int32_t slot)
{
    if (slot < 0 || slot >= kInstanceSlotCount)
        return nullptr;
    // The front instance may belong to a descendant type, since the list holds those too.
    if (!m_instances.empty())
        return m_instances.front()->GetVariable(slot);
    return m_variables[slot].GetBody() ? &m_variables[slot] : nullptr;
}

void GMLObject::ReleaseVariables()
{
    for (GMLVarHandle& variable : m_variables)
        variable.Release();
}

// --- pooled object types --------------------------------------------------------------------------------------

GMLObjectPooled::~GMLObjectPooled()
{
    PurgeRecycled();
}

GMLObjectInstance* GMLObjectPooled::CreateInstance(int32_t id)
{
    if (m_recycled.empty())
        return GMLObject::CreateInstance(id);
    // Taken from the front, where FreeInstance puts bodies, so the one freed last is reused first.
    // It leaves the recycled list before Register, which may dispose of it.
    GMLObjectInstance* instance = m_recycled.front();
    m_recycled.pop_front();
    // Kept as the game has it: the body is not initialised again; its variables keep their last values.
    instance->Revive(id);
    return Register(instance);
}

void GMLObjectPooled::DestroyInstance(GMLObjectInstance* instance)
{
    // FreeInstance does not touch the lists, so a body must be unlinked before it is kept for
    // reuse; otherwise a `with` would still visit it.
    UnlinkInstance(instance);
    FreeInstance(instance);
}

void GMLObjectPooled::FreeInstance(GMLObjectInstance* instance)
{
    // Clears the body's live serial but runs no destructor, which is why its variables survive
    // until Revive.
    instance->Retire();
    m_recycled.push_front(instance);
}

void GMLObjectPooled::PurgeRecycled()
{
    for (GMLObjectInstance* instance : m_recycled)
        DisposeBody(instance);
    m_recycled.clear();
}

// --- object.variable without instances ------------------------------------------------------------------------

GMLVarHandle RefGMLVar<GMLObject>::FrontVariable()
{
    const GMLInstanceList& instances = m_object->GetInstances();
    if (instances.empty() || !instances.front())
        return GMLVarHandle(static_cast<IGMLVar*>(nullptr));
    return instances.front()->AsValue().Member(m_slot);
}

GMLVarHandle RefGMLVar<GMLObject>::Index2(int32_t i, int32_t j)
{
    GMLVarHandle variable = FrontVariable();
    return variable.GetBody() ? variable->Index2(i, j) : GMLVarHandle();
}

GMLVarHandle RefGMLVar<GMLObject>::Index(int32_t i)
{
    GMLVarHandle variable = FrontVariable();
    return variable.GetBody() ? variable->Index(i) : GMLVarHandle();
}

GMLVarHandle RefGMLVar<GMLObject>::Member(int32_t slot)
{
    GMLVarHandle variable = FrontVariable();
    return variable.GetBody() ? variable->Member(slot) : GMLVarHandle();
}

void RefGMLVar<GMLObject>::WriteEach(void (*apply)(IGMLVar&, void*), void* context)
{
    GMLInstanceList instances = m_object->GetInstances(); // a copy: a write may create or destroy instances
    // Write passes its callable as the untyped context, and the function given as apply casts it
    // back, so this loop is shared by the different kinds of write.
    for (GMLObjectInstance* instance : instances) {
        GMLVarHandle variable = instance->AsValue().Member(m_slot);
        apply(*variable, context);
    }
}

} // namespace gml
