/*
 * Steps a cursor over the slots of the instance lists whose class matches a filter, passing over
 * destroyed slots. The constructor already stands on the first live object, so a caller tests
 * isAtEnd, uses getObject and then increments; a null list is the end state. The iterator keeps
 * plain pointers into the cluster, whose lists must stay in place during the walk.
 */
#pragma once

#include <cstdint>

#include "engine/core/cluster/PCluster.h"

namespace Quelm {

// Walks every live object of a class and its subclasses across the instance lists of a cluster, in list order
// and slot order. Lists without live objects are passed over.
class PClusterIteratorBase {
public:
    PClusterIteratorBase(const PCluster& cluster, const PClassDescriptor* filter)
        : m_lists(&cluster.getInstanceLists()), m_list(m_lists->first()), m_filter(filter)
    {
        findFirstList();
    }

    bool isAtEnd() const { return m_list == nullptr; }
    PBase* getObject() const { return m_list ? reinterpret_cast<PBase*>(m_slot + m_offset) : nullptr; }
    PInstanceList* getList() const { return m_list; }

    void operator++()
    {
        if (!m_list)
            return;
        // The count includes the current slot, so 1 means this is the list's last one.
        if (m_remaining > 1) {
            --m_remaining;
            ++m_index;
            m_slot += m_stride;
            skipDestroyed();
        } else {
            nextList();
        }
    }

private:
    bool isMatchingList() const
    {
        // The end counts as a match, which is what stops the search loop in findFirstList. A null
        // filter, in contrast, matches no list.
        if (!m_list)
            return true;
        const PClassDescriptor* listClass = m_list->getClass();
        if (!listClass || !m_filter || !listClass->isTypeOf(*m_filter))
            return false;
        return m_list->getLiveCount() > 0;
    }
    void findFirstList()
    {
        while (!isMatchingList())
            m_list = m_lists->next(m_list);
        if (m_list)
            setList();
        else
            m_slot = nullptr, m_stride = 0, m_remaining = 0, m_offset = 0, m_index = 0;
    }
    void nextList()
    {
        m_list = m_lists->next(m_list);
        findFirstList();
    }
    void setList()
    {
        m_stride = m_list->getClassSize();
        m_slot = m_list->getStorage();
        m_remaining = m_list->getCapacity();
        // A slot starts at the allocated block, while the reflected base may lie further in;
        // getObject adds this offset.
        m_offset = m_list->getClass()->m_offsetToBaseInAllocatedBlock;
        m_index = 0;
        skipDestroyed();
    }
    void skipDestroyed()
    {
        while (m_list->isSlotDestroyed(m_index)) {
            if (m_remaining <= 1) {
                // The call has already placed the cursor in another list or at the end, where the
                // list is null, so the loop must not test its condition again.
                nextList();
                return;
            }
            --m_remaining;
            ++m_index;
            m_slot += m_stride;
        }
    }

    // Declared ahead of m_list, whose initializer reads it.
    const PSimpleDoubleList<PInstanceList>* m_lists;
    uint8_t* m_slot = nullptr;
    uint32_t m_stride = 0;
    uint32_t m_remaining = 0;
    int32_t m_offset = 0;
    uint32_t m_index = 0;
    PInstanceList* m_list;
    const PClassDescriptor* m_filter;
};

// The same walk, typed by the filter class.
template <typename T>
class PClusterIterator : public PClusterIteratorBase {
public:
    explicit PClusterIterator(const PCluster& cluster) : PClusterIteratorBase(cluster, getTypeDescriptor<T>()) {}
    T* get() const { return getObject() ? objectFromReflected<T>(getObject()) : nullptr; }
};

} // namespace Quelm
