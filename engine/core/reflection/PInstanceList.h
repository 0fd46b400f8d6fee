#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/reflection/PBase.h"
#include "engine/core/base/PResult.h"
#include "engine/core/base/PSimpleDoubleList.h"

namespace Quelm {

class PCluster;
class PClassDescriptor;

// A contiguous block of objects of one class inside a cluster. Object k starts at storage + k * class size.
// Destroyed objects leave holes that are never reused.
//
// Destroyed slots are marked in a bitmap beside the list rather than chained through each slot's first word:
// on 64-bit a link does not fit into objects smaller than a pointer.
class PInstanceList : public PSimpleDoubleListElement<PInstanceList> {
public:
    PInstanceList(PClassDescriptor* objectClass, PCluster* cluster);
    PInstanceList(const PInstanceList&) = delete;
    PInstanceList& operator=(const PInstanceList&) = delete;
    // Forgets the destroyed slots; the objects and storage are the owner's business (destroyAll).
    ~PInstanceList() { resetDestroyedSlots(); }

    // False when count objects do not fit into bytes, or count > 1 for a class of at most one object per list,
    // or the allocation fails. Without external storage, bytes > 0 are allocated with the class's alignment.
    bool allocateStorage(uint32_t count, uint32_t bytes, void* externalStorage);
    // Reflected pointer of object `index`; null past the capacity or for a destroyed slot.
    PBase* getObject(uint32_t index) const;
    // 1 null, 5 outside the storage, 18 already destroyed, 13 when the slot mark cannot be allocated.
    PResult destroyObject(PBase* object);
    // Destroys every live object (when constructed) and frees owned storage; counts become 0.
    void destroyAll();
    void resetDestroyedSlots();

    bool isSlotDestroyed(uint32_t index) const
    {
        return m_destroyedBits && (m_destroyedBits[index / 32] >> (index % 32) & 1u) != 0;
    }
    // Whether the address lies in the object part of the storage.
    bool containsSlot(const void* address) const;
    uint32_t getClassSize() const;
    PClassDescriptor* getClass() const { return m_class; }
    PCluster* getCluster() const { return m_cluster; }
    uint32_t getCapacity() const { return m_capacity; }
    uint32_t getLiveCount() const { return m_liveObjects; }
    uint8_t* getStorage() const { return m_storage; }

    uint32_t* m_destroyedBits = nullptr;
    PCluster* m_cluster;
    PClassDescriptor* m_class;
    PBase* m_firstObject = nullptr;
    uint8_t* m_storage = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_liveObjects = 0;
    uint32_t m_extraBytes = 0;
    bool m_ownsStorage = true;
    bool m_objectsConstructed = true;
    bool m_loaded = false;
};

// The walk of the fix-ups that run over a list's objects after a load: `visit` (PBase*) sees each live object in
// slot order; a non-zero result of it ends the walk and is returned (a visitor returning nothing never stops).
// 1 for a null list; a list without storage has nothing to visit.
template <typename Visit>
PResult forEachInstance(const PInstanceList* instances, Visit&& visit)
{
    if (!instances)
        return PRESULT_NULL_POINTER;
    if (!instances->getStorage())
        return PRESULT_OK;
    for (uint32_t i = 0; i < instances->getCapacity(); ++i) {
        PBase* object = instances->getObject(i);
        if (!object)
            continue;
        if constexpr (std::is_void_v<decltype(visit(object))>)
            visit(object);
        else if (PResult result = visit(object))
            return result;
    }
    return PRESULT_OK;
}

} // namespace Quelm
