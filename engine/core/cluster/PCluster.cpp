/*
 * Owns objects in instance lists, each holding objects of one class, and frees them together. List
 * records come from a pool; object storage comes from an optional preallocated block while it has
 * room. Creation checks sizes, takes a record, attaches storage, links the list and then
 * constructs the objects, and freeing runs the other way. Absorbing moves lists, records, blocks
 * and device buffer names to another cluster without copying objects. On teardown, objects go
 * before the class descriptions they depend on, and memory blocks and device buffers go after the
 * objects.
 */
#include "engine/core/cluster/PCluster.h"

#include <new>

#include "engine/core/cluster/PAssetReference.h"
#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/cluster/PClassDataMemberDynamic.h"
#include "engine/core/cluster/PClassDescriptorDynamic.h"
#include "engine/core/cluster/PClusterPlatformLoader.h"
#include "engine/core/base/PTTYCallback.h"
#include "engine/core/base/PNumbers.h"

namespace Quelm {

namespace {

// Objects of dynamic classes must go while their class descriptors still exist.
bool holdsClassDescriptions(const PInstanceList& list)
{
    const PClassDescriptor* objectClass = list.getClass();
    return (isClassRegistered<PClassDescriptorDynamic>() && objectClass == getTypeDescriptor<PClassDescriptorDynamic>()) ||
           (isClassRegistered<PClassDataMemberDynamic>() && objectClass == getTypeDescriptor<PClassDataMemberDynamic>());
}

} // namespace

PCluster::PCluster() : m_listRecords(sizeof(PInstanceList), kListRecordsPerBlock, alignof(PInstanceList), "PInstanceList") {}

PCluster::~PCluster()
{
    // Runs while the tracker is still attached, so it hears of each list that goes. The second
    // call below clears lists that exist after detaching, and the dynamic classes go last because
    // destroying objects needs their descriptors.
    deleteAllInstanceLists();
    if (m_memoryTracker) {
        m_memoryTracker->detach(*this);
        m_memoryTracker = nullptr;
    }
    deleteAllInstanceLists();
    m_listRecords.freeBlocks();
    m_namespace.deleteDynamicClasses();
}

void PCluster::registerMembers(PClassDescriptor& d)
{
    addMethod<&PCluster::create>(d, "create");
    addMethod<&PCluster::deleteObject>(d, "deleteObject");
    addMethod<&PCluster::deleteInstancesOfType>(d, "deleteInstancesOfType");
    addMethod<&PCluster::absorb>(d, "absorb");
}

PResult PCluster::setPreallocatedMemory(uint32_t totalBytes, uint32_t usableBytes, uint32_t listCount)
{
    if (totalBytes == 0 || usableBytes > totalBytes)
        return PRESULT_INVALID_ARGUMENT;
    // A cluster gets one block this way; further ones arrive only through absorb.
    if (m_preallocatedBlocks)
        return PRESULT_ALREADY_SET;
    PreallocatedBlock* block = createPreallocatedBlock(totalBytes, usableBytes, listCount);
    if (!block)
        return PRESULT_OUT_OF_MEMORY;
    return attachPreallocatedBlock(block, totalBytes, listCount);
}

PCluster::PreallocatedBlock* PCluster::createPreallocatedBlock(uint32_t totalBytes, uint32_t usableBytes,
                                                               uint32_t listCount)
{
    if (totalBytes == 0 || usableBytes > totalBytes)
        return nullptr;
    // The block holds a header, the data and then the list records, so the data is rounded up to
    // the records' alignment. If that is 8, 100 data bytes take 104 and the first record follows
    // there. The sum is 64 bits wide so that large arguments cannot wrap.
    uint64_t dataBytes = roundUp(totalBytes, alignof(PInstanceList));
    uint64_t size = kPreallocatedHeaderSize + dataBytes + uint64_t(listCount) * sizeof(PInstanceList);
    auto* raw = static_cast<uint8_t*>(PMemoryBase::allocate(size_t(size), 16));
    if (!raw)
        return nullptr;
    return ::new (raw) PreallocatedBlock{nullptr, raw + kPreallocatedHeaderSize, usableBytes, 0};
}

PResult PCluster::attachPreallocatedBlock(PreallocatedBlock* block, uint32_t totalBytes, uint32_t listCount)
{
    if (m_preallocatedBlocks)
        return PRESULT_ALREADY_SET;
    block->m_next = nullptr;
    m_preallocatedBlocks = block;
    // The block does not store its total size, so totalBytes and listCount must be the values it
    // was created with; others would place records over object data or past the end.
    m_listRecords.addRecords(block->m_data + roundUp(totalBytes, alignof(PInstanceList)), listCount);
    return PRESULT_OK;
}

void* PCluster::allocatePreallocated(uint32_t bytes, uint32_t alignment)
{
    PreallocatedBlock* block = m_preallocatedBlocks;
    if (!block)
        return nullptr;
    // With 10 bytes used and alignment 8, a request for 20 bytes starts at 16 and ends at 36,
    // which becomes the new used count. Only the front block is tried, and null means it has no
    // room.
    uint64_t offset = roundUp(block->m_usedBytes, alignment ? alignment : 1);
    if (offset + bytes > block->m_usableBytes)
        return nullptr;
    block->m_usedBytes = uint32_t(offset + bytes);
    return block->m_data + offset;
}

bool PCluster::isInPreallocatedBlock(const void* address) const
{
    auto* at = static_cast<const uint8_t*>(address);
    for (PreallocatedBlock* block = m_preallocatedBlocks; block; block = block->m_next)
        if (at >= block->m_data && at < block->m_data + block->m_usedBytes)
            return true;
    return false;
}

PInstanceList* PCluster::allocateInstanceList(uint32_t objectBytes, uint32_t count, PClassDescriptor* objectClass,
                                              uint32_t extraBytes)
{
    if (objectBytes == 0 || count == 0 || !objectClass)
        return nullptr;
    if (objectClass->isAbstract()) {
        ttyPrintf(PTTY_WARNING, "Class '%s' is abstract and an instance list cannot be allocated\n",
                  objectClass->getName());
        return nullptr;
    }
    // Multiplied in 64 bits, because a wrapped product could make a buffer that is too small look
    // large enough.
    uint64_t required = uint64_t(count) * objectClass->getSize();
    if (objectBytes < required) {
        ttyPrintf(PTTY_WARNING, "Trying to allocate list of %d '%s' instances in %d bytes when %d bytes are required\n",
                  int32_t(count), objectClass->getName(), int32_t(objectBytes), int32_t(required));
        return nullptr;
    }
    uint64_t totalBytes = uint64_t(objectBytes) + extraBytes;
    if (totalBytes > UINT32_MAX)
        return nullptr;
    void* record = m_listRecords.take();
    if (!record)
        return nullptr;
    auto* list = ::new (record) PInstanceList(objectClass, this);
    void* storage = allocatePreallocated(uint32_t(totalBytes), objectClass->getAlignment());
    // Storage is null when the preallocated block could not serve the request. On failure the list
    // is not linked yet, so giving back its record is enough.
    if (!list->allocateStorage(count, uint32_t(totalBytes), storage)) {
        releaseListRecord(list);
        return nullptr;
    }
    list->m_objectsConstructed = true;
    m_instanceLists.pushBack(list);
    // The tracker is told before createObjects runs the constructors, so it must not expect
    // finished objects in the list.
    if (m_memoryTracker)
        m_memoryTracker->instanceListAdded(*list);
    return list;
}

PInstanceList* PCluster::allocateInstanceListFor(uint32_t count, PClassDescriptor* objectClass, uint32_t extraBytes)
{
    if (count == 0 || !objectClass)
        return nullptr;
    uint64_t bytes = uint64_t(count) * objectClass->getSize();
    // Checked before narrowing: 70000 objects of 65536 bytes need 4587520000 bytes, more than 32
    // bits can hold.
    if (bytes > UINT32_MAX)
        return nullptr;
    return allocateInstanceList(uint32_t(bytes), count, objectClass, extraBytes);
}

PBase* PCluster::createObjects(uint32_t count, PClassDescriptor* objectClass, uint32_t extraBytes)
{
    if (!objectClass)
        return nullptr;
    if (objectClass->getFlags() & PCLASS_NO_DEFAULT_CONSTRUCTOR) {
        ttyPrintf(PTTY_WARNING,
                  "Class '%s' has no default constructor and cannot be allocated with PCluster::create()\n",
                  objectClass->getName());
        return nullptr;
    }
    if (count == 0)
        return nullptr;
    PInstanceList* list = allocateInstanceListFor(count, objectClass, extraBytes);
    if (!list)
        return nullptr;
    for (uint32_t k = 0; k < count; ++k)
        objectClass->constructObject(list->getObject(k));
    return list->m_firstObject;
}

PTypedObject PCluster::create(const PClassDescriptor& objectClass)
{
    auto* objectClassPointer = const_cast<PClassDescriptor*>(&objectClass);
    // When creation fails, the result is made from a null object and the class.
    return PTypedObject(createObjects(1, objectClassPointer, 0), objectClassPointer);
}

PResult PCluster::destroyObject(PBase* object)
{
    PInstanceList* owner = nullptr;
    for (PInstanceList* list : m_instanceLists) {
        // Slots are identified by object start, so the pointer is first converted by each list's
        // own class. The search walks the lists in order and its cost grows with their number.
        if (list->m_class && list->containsSlot(list->m_class->startFromReflected(object))) {
            owner = list;
            break;
        }
    }
    if (!owner)
        return PRESULT_NOT_FOUND;
    // Any non-zero result is an error; it is passed on and the list stays.
    if (PResult result = owner->destroyObject(object))
        return result;
    if (owner->m_liveObjects > 0)
        return PRESULT_OK;
    // An emptied list that the loader placed in the preallocated block stays (its memory is not the list's),
    // unless its class is dynamic and may go away before the cluster does.
    if (isInPreallocatedBlock(owner->m_storage) && !owner->m_class->isDynamic())
        return PRESULT_OK;
    freeInstanceList(owner);
    return PRESULT_OK;
}

void PCluster::deleteInstancesOfType(const PClassDescriptor& objectClass)
{
    PInstanceList* list = m_instanceLists.first();
    while (list) {
        PInstanceList* next = m_instanceLists.next(list);
        // Exact class only; objects of derived classes sit in lists of their own and are kept.
        if (list->m_class == &objectClass)
            freeInstanceList(list);
        list = next;
    }
}

void PCluster::freeInstanceList(PInstanceList* list)
{
    // Unlinked before any destructor runs, so a destructor that calls back into the cluster no
    // longer finds this list. The tracker is told while the objects still exist.
    if (list->isLinked())
        list->unlink();
    if (m_memoryTracker)
        m_memoryTracker->instanceListRemoved(*list);
    list->destroyAll();
    releaseListRecord(list);
}

void PCluster::releaseListRecord(PInstanceList* list)
{
    // The record was built by placement new in pool memory, so it is destroyed by hand and
    // returned to the pool instead of being deleted.
    list->~PInstanceList();
    m_listRecords.push(list);
}

void PCluster::deleteAllInstanceLists()
{
    // The first pass spares the lists of dynamic descriptors and members, the second takes them
    // too.
    for (bool descriptions : {false, true}) {
        PInstanceList* list = m_instanceLists.first();
        while (list) {
            PInstanceList* next = m_instanceLists.next(list);
            if (descriptions || !holdsClassDescriptions(*list))
                freeInstanceList(list);
            list = next;
        }
    }
    // Records may lie inside the preallocated blocks, so the pool lets go of them before those
    // blocks are freed.
    m_listRecords.freeBlocks();
    while (PreallocatedBlock* block = m_preallocatedBlocks) {
        m_preallocatedBlocks = block->m_next;
        PMemoryBase::free(block);
    }
    releaseDeviceBuffers();
}

// After the objects: their data blocks waited in their destructors until no queued draw reads the buffers.
void PCluster::releaseDeviceBuffers()
{
    PSerialization::PBinary::PClusterDeviceBufferRelease release =
        PSerialization::PBinary::getClusterDeviceBufferRelease();
    if (release) {
        const uint32_t own[] = {m_vertexBuffer, m_indexBuffer};
        if (m_vertexBuffer || m_indexBuffer)
            release(own, 2);
        if (m_absorbedDeviceBuffers.getCount())
            release(m_absorbedDeviceBuffers.data(), m_absorbedDeviceBuffers.getCount());
    }
    // Cleared even without a release function, so a second call, as in the destructor, does not
    // release the same names twice.
    m_vertexBuffer = m_indexBuffer = 0;
    m_absorbedDeviceBuffers.freeStorage();
}

void PCluster::absorb(PCluster& other)
{
    // Without this check the loop below would take a list off the front and append it to the same
    // cluster forever.
    if (&other == this)
        return;
    // The records of the lists moved below lie in the other cluster's pool, so the pool memory has
    // to change owner with them.
    m_listRecords.absorb(other.m_listRecords); // both hold instance-list records of one size
    while (PInstanceList* list = other.m_instanceLists.first()) {
        list->unlink();
        m_instanceLists.pushBack(list);
        list->m_cluster = this;
        PAssetReference::adoptCluster(*list);
    }
    // Blocks go to the front; the absorbed cluster keeps none.
    while (PreallocatedBlock* block = other.m_preallocatedBlocks) {
        other.m_preallocatedBlocks = block->m_next;
        block->m_next = m_preallocatedBlocks;
        m_preallocatedBlocks = block;
    }
    // The shared buffers follow the data blocks that name them.
    if (!m_vertexBuffer && !m_indexBuffer && other.m_absorbedDeviceBuffers.getCount() == 0) {
        m_vertexBuffer = other.m_vertexBuffer;
        m_indexBuffer = other.m_indexBuffer;
    } else if (other.m_vertexBuffer || other.m_indexBuffer || other.m_absorbedDeviceBuffers.getCount()) {
        // The other cluster's own two names come first, then those it had absorbed. With 2 kept
        // and 3 absorbed there, 5 slots are added: 2 and 3 for its own buffers, 4 to 6 for the
        // rest.
        const uint32_t kept = m_absorbedDeviceBuffers.getCount();
        const uint32_t added = 2 + other.m_absorbedDeviceBuffers.getCount();
        // Without memory the names are dropped: a leak, never a buffer deleted while blocks here draw from it.
        if (m_absorbedDeviceBuffers.resize(kept + added) == PRESULT_OK) {
            m_absorbedDeviceBuffers[kept] = other.m_vertexBuffer;
            m_absorbedDeviceBuffers[kept + 1] = other.m_indexBuffer;
            for (uint32_t i = 2; i < added; ++i)
                m_absorbedDeviceBuffers[kept + i] = other.m_absorbedDeviceBuffers[i - 2];
        }
    }
    // The other cluster must forget the names, or its destructor would release buffers that
    // objects here still use.
    other.m_vertexBuffer = other.m_indexBuffer = 0;
    other.m_absorbedDeviceBuffers.freeStorage();
}

} // namespace Quelm
