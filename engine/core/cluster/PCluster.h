#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/cluster/PClusterMemoryTracker.h"
#include "engine/core/base/PFreeList.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/base/PSimpleDoubleList.h"
#include "engine/core/reflection/PTypedObject.h"

namespace Quelm {

// The container of reflected objects loaded from one cluster file or made for one purpose: instance lists per
// class, memory from one preallocated block, per-list allocations or caller storage, and a namespace for the
// dynamic classes that the cluster brings. Everything in it goes away with it.
class PCluster : public PBase, public PMemoryBase {
public:
    using PDescriptor = PClassDescriptorAbstract<PCluster>;
    static void registerMembers(PClassDescriptor& d);

    PCluster();
    PCluster(const PCluster&) = delete;
    PCluster& operator=(const PCluster&) = delete;
    ~PCluster();

    void clear() { deleteAllInstanceLists(); }

    // One block for the loader: total bytes of object data, of which usable bytes are handed out, and room for
    // listCount instance-list records. 5 bad sizes, 22 a block exists already, 13 no memory.
    PResult setPreallocatedMemory(uint32_t totalBytes, uint32_t usableBytes, uint32_t listCount);
    struct PreallocatedBlock;
    // The same in two steps, for a loader that reads into the block before it knows whether it keeps it: a block
    // that no cluster owns yet (null for bad sizes or without memory; PMemoryBase::free releases it), then given
    // to this cluster with the same sizes (22 a block exists already, and the block stays the caller's).
    static PreallocatedBlock* createPreallocatedBlock(uint32_t totalBytes, uint32_t usableBytes, uint32_t listCount);
    PResult attachPreallocatedBlock(PreallocatedBlock* block, uint32_t totalBytes, uint32_t listCount);
    // Bump allocation from the preallocated block; null without a block or when the bytes do not fit.
    void* allocatePreallocated(uint32_t bytes, uint32_t alignment);

    PInstanceList* allocateInstanceList(uint32_t objectBytes, uint32_t count, PClassDescriptor* objectClass,
                                        uint32_t extraBytes);
    PInstanceList* allocateInstanceListFor(uint32_t count, PClassDescriptor* objectClass, uint32_t extraBytes);
    // count objects built from the class's default object; the first one's reflected pointer, or null.
    PBase* createObjects(uint32_t count, PClassDescriptor* objectClass, uint32_t extraBytes);
    PTypedObject create(const PClassDescriptor& objectClass);
    // 19 not in this cluster, 5 not at an object's start, 18 already destroyed.
    PResult destroyObject(PBase* object);
    PResult deleteObject(PBase* object) { return object ? destroyObject(object) : PRESULT_NULL_POINTER; }
    // Frees the lists of exactly this class; lists of subclasses stay.
    void deleteInstancesOfType(const PClassDescriptor& objectClass);
    // Takes over every list and preallocated block of the other cluster, which is left empty.
    void absorb(PCluster& other);
    void deleteAllInstanceLists();
    void freeInstanceList(PInstanceList* list);

    PNamespace& getNamespace() { return m_namespace; }
    const PSimpleDoubleList<PInstanceList>& getInstanceLists() const { return m_instanceLists; }
    PClusterMemoryTracker* getMemoryTracker() const { return m_memoryTracker; }
    bool hasPreallocatedBlock() const { return m_preallocatedBlocks != nullptr; }

    // Header of a preallocated block; the data area follows it, aligned to 16.
    struct PreallocatedBlock {
        PreallocatedBlock* m_next;
        uint8_t* m_data;
        uint32_t m_usableBytes;
        uint32_t m_usedBytes;
    };
    static constexpr uint32_t kPreallocatedHeaderSize = (sizeof(PreallocatedBlock) + 15) & ~uint32_t(15);
    static constexpr uint32_t kListRecordsPerBlock = 20;

    PNamespace m_namespace;
    PSimpleDoubleList<PInstanceList> m_instanceLists;
    PreallocatedBlock* m_preallocatedBlocks = nullptr;
    PFreeList m_listRecords;
    PClusterMemoryTracker* m_memoryTracker = nullptr;
    int32_t m_state = 3; // no engine operation reads it
    // GL names of the shared buffers that the platform loader made for the cluster's vertex and index data, and
    // those of absorbed clusters, whose blocks now live here. They are deleted once the objects are gone.
    uint32_t m_vertexBuffer = 0;
    uint32_t m_indexBuffer = 0;
    PArray<uint32_t> m_absorbedDeviceBuffers;
    PClusterTrackerLink m_trackerLink;

private:
    bool isInPreallocatedBlock(const void* address) const;
    void releaseDeviceBuffers();
    void releaseListRecord(PInstanceList* list);
};

} // namespace Quelm
