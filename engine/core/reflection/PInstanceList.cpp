/*
 * Manages a block of equal-sized object slots and tracks which of them are still live. The class
 * descriptor converts between a slot's start and the reflected pointer that callers hold.
 * Destroying one object sets its bit in a bitmap allocated on first need; getObject reads that
 * bit, so destroyAll destructs only the objects that remain.
 */
#include "engine/core/reflection/PInstanceList.h"

#include <cstring>

#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/base/PMemoryBase.h"

namespace Quelm {

PInstanceList::PInstanceList(PClassDescriptor* objectClass, PCluster* cluster)
    : m_cluster(cluster), m_class(objectClass)
{
}

uint32_t PInstanceList::getClassSize() const { return m_class ? m_class->getSize() : 0; }

bool PInstanceList::allocateStorage(uint32_t count, uint32_t bytes, void* externalStorage)
{
    // Multiplied in 64 bits, so a large count cannot wrap and appear to fit.
    uint64_t objectBytes = uint64_t(count) * getClassSize();
    if (objectBytes > bytes)
        return false;
    if (count > 1 && (m_class->getFlags() & PCLASS_HEADER))
        return false;
    uint8_t* block = static_cast<uint8_t*>(externalStorage);
    if (!block && bytes > 0) {
        uint32_t alignment = m_class->getAlignment() ? m_class->getAlignment() : 1;
        block = static_cast<uint8_t*>(PMemoryBase::allocate(bytes, alignment));
        if (!block)
            return false;
    }
    // Runs after the last failure exit, so a refused call leaves the old contents intact. It must
    // precede the bitmap reset, or objects already destroyed would be destructed again.
    destroyAll();
    resetDestroyedSlots(); // marks of the old storage mean nothing for the new one
    m_storage = block;
    m_capacity = m_liveObjects = count;
    // With 3 objects of 24 bytes in 100 bytes, 28 are left over.
    m_extraBytes = bytes - uint32_t(objectBytes);
    m_ownsStorage = externalStorage == nullptr;
    m_firstObject = block ? m_class->reflectedFromStart(block) : nullptr;
    return true;
}

bool PInstanceList::containsSlot(const void* address) const
{
    auto* at = static_cast<const uint8_t*>(address);
    return m_storage && at >= m_storage && at < m_storage + uint64_t(m_capacity) * getClassSize();
}

PBase* PInstanceList::getObject(uint32_t index) const
{
    if (index >= m_capacity || isSlotDestroyed(index))
        return nullptr;
    return m_class->reflectedFromStart(m_storage + size_t(index) * getClassSize());
}

PResult PInstanceList::destroyObject(PBase* object)
{
    if (!object)
        return PRESULT_NULL_POINTER;
    uint8_t* start = m_class->startFromReflected(object);
    uint32_t size = getClassSize();
    // The address must be the exact start of a slot: for size 24, offset 48 is slot 2, while
    // offset 50 is refused.
    if (!containsSlot(start) || size == 0 || (start - m_storage) % size != 0)
        return PRESULT_INVALID_ARGUMENT;
    uint32_t index = uint32_t((start - m_storage) / size);
    if (isSlotDestroyed(index))
        return PRESULT_ALREADY_EXISTS;
    // The bitmap is obtained before the destructor runs, so a failed allocation leaves the object
    // live and unmarked.
    if (!m_destroyedBits) {
        size_t words = (size_t(m_capacity) + 31) / 32;
        m_destroyedBits = static_cast<uint32_t*>(PMemoryBase::allocate(words * sizeof(uint32_t), alignof(uint32_t)));
        if (!m_destroyedBits)
            return PRESULT_OUT_OF_MEMORY;
        std::memset(m_destroyedBits, 0, words * sizeof(uint32_t));
    }
    if (m_objectsConstructed)
        m_class->destructInPlace(object);
    // Slot 37 is bit 5 of word 1.
    m_destroyedBits[index / 32] |= 1u << (index % 32);
    --m_liveObjects;
    return PRESULT_OK;
}

void PInstanceList::destroyAll()
{
    if (m_objectsConstructed && m_storage) {
        for (uint32_t i = 0; i < m_capacity; ++i)
            if (PBase* object = getObject(i))
                m_class->destructInPlace(object);
    }
    // External storage is only forgotten here; its provider keeps ownership.
    if (m_ownsStorage && m_storage)
        PMemoryBase::free(m_storage);
    m_storage = nullptr;
    m_firstObject = nullptr;
    m_capacity = 0;
    m_liveObjects = 0;
}

void PInstanceList::resetDestroyedSlots()
{
    PMemoryBase::free(m_destroyedBits);
    m_destroyedBits = nullptr;
}

} // namespace Quelm
