/*
 * Drives a `with` loop: GMLIterator picks a list walker for an object value or for `with (all)`, a
 * one-shot source for any other value, and forwards each step to it. Walkers over a list register
 * in a shared vector while they live, so that unlinking an instance can call StepOffRemovedNode
 * and move them off its node before the erase. Ask HasMore before Current, and call Advance after
 * the body.
 */
#include "gml/runtime/objects/GMLIterator.h"

#include <algorithm>
#include <vector>

#include "gml/runtime/values/GMLHostHooks.h"

namespace gml {

namespace {

// The instance-list walkers standing now (nested `with` statements); the main thread's only.
std::vector<InstanceListGMLIteratorData<GMLObject>*>& activeWalkers()
{
    static std::vector<InstanceListGMLIteratorData<GMLObject>*> s_walkers;
    return s_walkers;
}

} // namespace

// --- instance lists -------------------------------------------------------------------------------------------

InstanceListGMLIteratorData<GMLObject>::InstanceListGMLIteratorData(const GMLInstanceList* list)
    : m_list(list)
{
    // A walker without a list is not registered; its destructor then finds nothing to erase.
    if (m_list)
        activeWalkers().push_back(this);
}

InstanceListGMLIteratorData<GMLObject>::~InstanceListGMLIteratorData()
{
    auto& walkers = activeWalkers();
    // Erased by value, so walkers need not end in the reverse order of their start.
    walkers.erase(std::remove(walkers.begin(), walkers.end(), this), walkers.end());
}

bool InstanceListGMLIteratorData<GMLObject>::HasMore()
{
    return m_list && Next() != m_list->end();
}

void InstanceListGMLIteratorData<GMLObject>::StepPastNext()
{
    auto next = Next();
    if (next == m_list->end())
        return;
    m_last = next;
    m_atStart = false;
}

GMLVarHandle InstanceListGMLIteratorData<GMLObject>::Current()
{
    // At the end the result is an empty handle, and m_stepped stays as it was.
    if (!HasMore())
        return GMLVarHandle();
    GMLObjectInstance* instance = *Next();
    StepPastNext();
    m_stepped = true;
    return GMLVarHandle(instance);
}

void InstanceListGMLIteratorData<GMLObject>::Advance()
{
    // After Current the walk has moved on already, so Advance just clears the flag; without a
    // Current it takes the step itself. Stepping in both would skip an instance.
    if (!m_stepped && HasMore())
        StepPastNext();
    m_stepped = false;
}

void InstanceListGMLIteratorData<GMLObject>::StepOffRemovedNode(const GMLInstanceList& list,
                                                              const GMLObjectInstance* instance)
{
    for (auto* walker : activeWalkers()) {
        if (walker->m_list != &list)
            continue;
        // Back to the node before (or the front): the walk then goes on with the removed node's successor.
        while (!walker->m_atStart && *walker->m_last == instance) {
            if (walker->m_last == list.begin())
                walker->m_atStart = true;
            else
                --walker->m_last;
        }
    }
}

// --- single values --------------------------------------------------------------------------------------------

ValueGMLIteratorData::ValueGMLIteratorData(const GMLVarHandle& value)
    : m_value(value)
{
    // An int is an instance id only while the object manager has a live instance with it.
    if (m_value.GetType() == eGMLVarType_Int)
        m_pending = HostFindInstance(m_value.ToInt()) != nullptr;
    else
        m_pending = m_value.ToInstance() != nullptr;
}

bool ValueGMLIteratorData::HasMore()
{
    // Asking uses the value up: a second call gives false even if Current was not called, so a
    // loop must ask once per round.
    bool pending = m_pending;
    m_pending = false;
    return pending;
}

// --- the iterator ---------------------------------------------------------------------------------------------

GMLIterator::GMLIterator(GMLVarHandle value)
{
    if (value.GetType() == eGMLVarType_Object) {
        GMLObject* object = value.ToObject();
        m_data = new InstanceListGMLIteratorData<GMLObject>(object ? &object->GetInstances() : nullptr);
    }
    else {
        m_data = new ValueGMLIteratorData(value);
    }
}

GMLIterator::GMLIterator(AllInstances)
    : m_data(new InstanceListGMLIteratorData<GMLObject>(&g_allInstances))
{
}

} // namespace gml
