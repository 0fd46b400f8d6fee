#include "engine/core/cluster/PBinaryLoadCluster.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "engine/core/cluster/PAssetReference.h"
#include "engine/core/cluster/PBinaryFixups.h"
#include "engine/core/cluster/PClassDataMemberDynamic.h"
#include "engine/core/cluster/PClassDescriptorDynamic.h"
#include "engine/core/reflection/PClassLayoutInterface.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PClusterDataPlacement.h"
#include "engine/core/cluster/PClusterFileReader.h"
#include "engine/core/cluster/PClusterLoadContext.h"
#include "engine/core/cluster/PClusterPlatformLoader.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/cluster/PLoadedNamespace.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/base/PNumbers.h"
#include "engine/core/base/PTTYCallback.h"

namespace Quelm::PSerialization::PBinary {

namespace {

constexpr uint32_t kSlotSize = PClusterDataPlacement::kSlotSize;


template <typename T>
PClassDescriptor* descriptorIfRegistered()
{
    return isClassRegistered<T>() ? getTypeDescriptor<T>() : nullptr;
}


PResult damagedList(uint32_t list, const char* what)
{
    ttyPrintf(PTTY_WARNING, "Damaged cluster: instance list %u: %s\n", list, what);
    return PRESULT_CORRUPT_DATA;
}

// Creates one list per stored list whose class the run time knows, places its objects (converted where the
// stored layout drifted), its array data and its pointer slots.
PResult createInstanceLists(PClusterLoadContext& context, PClusterDataPlacement& placement)
{
    const PClusterFileContents& contents = *context.m_contents;
    PCluster& cluster = *context.m_cluster;
    PLoadedNamespace& loaded = *context.m_namespace;
    const PClusterHeader& h = contents.m_header;
    const uint32_t listCount = context.listCount();
    const uint32_t anyFlags = loaded.getAnyConversionFlags();
    context.m_unchangedLayout = (anyFlags & (PCONVERT_MEMBERS_DIFFER | PCONVERT_RESIZED)) == 0;

    PCluster::PreallocatedBlock* block = nullptr;
    if (context.m_unchangedLayout) {
        // One block: the object data as the file lays it out, then the pointer slots.
        const uint64_t dataBytes = PClusterDataPlacement::slotAreaOffset(h);
        const uint64_t total = PClusterDataPlacement::unchangedLayoutBytes(h);
        if (total > 0x7FFFFFFFu)
            return PRESULT_OUT_OF_MEMORY;
        if (total > 0) {
            if (placement.getBlock()) {
                // The object data were read into this block: it becomes the cluster's as it is.
                if (PResult r = placement.attachTo(cluster))
                    return r;
            } else {
                if (PResult r = cluster.setPreallocatedMemory(uint32_t(total), h.m_totalDataSize, listCount))
                    return r;
                if (h.m_totalDataSize) // out of the reader's memory: the one copy
                    std::memcpy(cluster.m_preallocatedBlocks->m_data, contents.m_objectData.data(), h.m_totalDataSize);
            }
            block = cluster.m_preallocatedBlocks;
            context.m_sharedSlots = block->m_data + dataBytes;
            context.m_sharedSlotsEnd = block->m_data + total;
            std::memset(context.m_sharedSlots, 0, size_t(total - dataBytes));
        }
    }

    uint64_t fileOffset = 0;
    for (uint32_t i = 0; i < listCount; ++i) {
        const PInstanceListHeader& stored = contents.m_lists[i];
        PLoadedList& entry = context.m_lists[i];
        PLoadedClass* lc = loaded.getClass(stored.m_classID - 1);
        entry.m_loadedClass = lc;
        // With an unchanged layout read into the block, source and storage are the same bytes; a conversion in
        // place is safe there, since no class changed size and each object is read before it is written.
        const uint8_t* source = contents.m_objectData.data() + fileOffset;
        const uint64_t listStart = fileOffset;
        fileOffset += stored.m_size;
        PClassDescriptor* run = lc->m_runtime;
        const bool storedHeader = (lc->m_record->m_flags & PPACKED_CLASS_HEADER) != 0;
        if (!run || stored.m_count == 0) {
            // Unknown at run time: passed over with its fix-ups; its bytes keep later lists where the file puts them.
            if (storedHeader && !run)
                return damagedList(i, "a header class unknown at run time");
            continue;
        }
        const bool header = (run->getFlags() & PCLASS_HEADER) != 0;
        if (header && (!storedHeader || stored.m_count != 1))
            return damagedList(i, "a header class stored as an ordinary one");
        const uint32_t size = run->getSize();
        const uint64_t objectBytes = uint64_t(stored.m_count) * size;
        PInstanceList* list = nullptr;
        uint8_t* storage = nullptr;
        if (block) {
            // Same layout: the list lies in the block exactly where the file puts it.
            const uint32_t alignment = run->getAlignment() ? run->getAlignment() : 1;
            if (listStart < block->m_usedBytes || listStart % alignment != 0 || objectBytes > stored.m_objectsSize)
                return damagedList(i, "its objects overlap the list before or are misaligned");
            if (listStart > block->m_usedBytes && !cluster.allocatePreallocated(uint32_t(listStart - block->m_usedBytes), 1))
                return damagedList(i, "its objects lie past the object data");
            list = cluster.allocateInstanceList(uint32_t(objectBytes), stored.m_count, run,
                                                stored.m_objectsSize - uint32_t(objectBytes) + stored.m_arraysSize);
            if (!list)
                return PRESULT_OUT_OF_MEMORY;
            storage = list->getStorage();
            if (storage != block->m_data + listStart)
                return damagedList(i, "its objects do not lie where the file puts them");
            entry.m_arrayData = storage + stored.m_objectsSize;
            entry.m_objectExtent = stored.m_objectsSize;
        } else {
            // Own block: objects (converted or copied), array data, then the list's pointer slots.
            const bool converts = lc->needsConversion();
            uint64_t objectEnd = converts && !header ? objectBytes : std::max<uint64_t>(stored.m_objectsSize, objectBytes);
            uint64_t arraysAt = converts ? roundUp(objectEnd, 16) : objectEnd;
            uint64_t slotsAt = roundUp(arraysAt + stored.m_arraysSize, kSlotSize);
            uint64_t bytes = slotsAt + uint64_t(kSlotSize) * stored.m_pointersInArraysCount;
            if (bytes > 0x7FFFFFFFu)
                return PRESULT_OUT_OF_MEMORY;
            list = cluster.allocateInstanceList(uint32_t(objectBytes), stored.m_count, run, uint32_t(bytes - objectBytes));
            if (!list)
                return PRESULT_OUT_OF_MEMORY;
            storage = list->getStorage();
            entry.m_arrayData = storage + arraysAt;
            entry.m_slots = storage + slotsAt;
            entry.m_slotsEnd = storage + bytes;
            entry.m_objectExtent = uint32_t(objectEnd);
            std::memset(storage, 0, size_t(bytes));
            if (converts) {
                if (header) {
                    // The stored child data stays at its offsets behind the converted header object.
                    const uint32_t storedSize = lc->m_record->size();
                    std::memcpy(storage + storedSize, source + storedSize, stored.m_objectsSize - storedSize);
                }
            } else {
                std::memcpy(storage, source, stored.m_objectsSize);
            }
            std::memcpy(entry.m_arrayData, source + stored.m_objectsSize, stored.m_arraysSize);
        }
        list->m_loaded = false;
        list->m_objectsConstructed = false; // until the references are resolved and the hooks ran
        entry.m_list = list;
        entry.m_objectSize = size;
        context.m_createdLists[i] = list;
        const bool converts = lc->needsConversion();
        if (converts) {
            alignas(16) uint8_t small[256];
            std::unique_ptr<uint8_t[]> large;
            const uint32_t storedSize = lc->m_record->size();
            // Converted one object at a time, so that a header object leaves its children's bytes alone.
            uint8_t* scratch = size <= sizeof small ? small : (large.reset(new (std::nothrow) uint8_t[size]), large.get());
            if (!scratch)
                return PRESULT_OUT_OF_MEMORY;
            for (uint32_t k = 0; k < stored.m_count; ++k) {
                convertObjects(*lc, 1, source + size_t(k) * storedSize, scratch, context.m_byteSwapped);
                std::memcpy(storage + size_t(k) * size, scratch, size);
            }
        }
        finishLoadedObjects(*run, storage, stored.m_count, size, !converts, context.m_byteSwapped);
    }
    return PRESULT_OK;
}

// Lists of a stored dynamic class move to the class of that name that a loaded descriptor now defines; the
// class they had may be deleted already, so only its recorded object size is used. A loaded class of another
// size cannot hold the list's objects: the file is corrupt, and the list leaves the deleted class behind anyway.
PResult switchToLoadedClasses(PClusterLoadContext& context)
{
    for (PLoadedList& entry : context.m_lists) {
        PInstanceList* list = entry.m_list;
        PLoadedClass* lc = entry.m_loadedClass;
        if (!list || (lc->m_record->m_flags & PPACKED_CLASS_DYNAMIC) == 0)
            continue;
        PClassDescriptor* now = context.m_cluster->getNamespace().getClassDescriptor(lc->m_name);
        if (!now || now == list->getClass())
            continue;
        if (now->getSize() != entry.m_objectSize) {
            list->m_class = now;
            return PRESULT_CORRUPT_DATA;
        }
        if (now->isDynamic() && lc->m_defaultData && now->getSize() <= lc->m_record->size())
            static_cast<PClassDescriptorDynamic*>(now)->mergeDefaultObject(lc->m_defaultData);
        list->m_class = now;
        list->m_firstObject = now->reflectedFromStart(list->getStorage());
    }
    return PRESULT_OK;
}

// Marks the lists loaded and runs their post-load hooks: asset references and loaded class descriptors first,
// then loaded members; then lists move to loaded classes, and every other class runs its hook (components learn
// their class there).
PResult runPostLoadHooks(PClusterLoadContext& context)
{
    PClassDescriptor* first[] = {descriptorIfRegistered<PAssetReference>(), descriptorIfRegistered<PClassDescriptorDynamic>()};
    PClassDescriptor* members = descriptorIfRegistered<PClassDataMemberDynamic>();
    for (PLoadedList& entry : context.m_lists)
        if (entry.m_list)
            entry.m_list->m_loaded = true;
    for (int round = 0; round < 3; ++round) {
        if (round == 2)
            if (PResult r = switchToLoadedClasses(context))
                return r;
        for (PLoadedList& entry : context.m_lists) {
            PInstanceList* list = entry.m_list;
            if (!list || list->m_objectsConstructed)
                continue;
            PClassDescriptor* objectClass = list->getClass();
            bool early = objectClass == first[0] || objectClass == first[1];
            bool member = objectClass == members;
            if ((round == 0 && !early) || (round == 1 && !member) || (round == 2 && (early || member)))
                continue;
            if (PResult r = objectClass->fixupLoadedInstances(list))
                return r;
            list->m_objectsConstructed = true;
        }
    }
    return PRESULT_OK;
}

PResult loadInstanceLists(PClusterLoadContext& context, PClusterDataPlacement& placement)
{
    const uint32_t listCount = context.m_contents->m_header.m_instanceListCount;
    if (context.m_lists.allocateElements(listCount) || context.m_createdLists.allocateElements(listCount))
        return PRESULT_OUT_OF_MEMORY;
    context.m_table.m_lists = context.m_createdLists.data();
    context.m_table.m_count = listCount;
    context.m_cluster->m_state &= ~3;
    if (PResult r = createInstanceLists(context, placement))
        return r;
    PArray<PResolvedUserFixup> userFixups;
    // A damaged file says in which pass it failed.
    auto pass = [](PResult r, const char* what) {
        if (r == PRESULT_CORRUPT_DATA || r == PRESULT_NOT_FOUND)
            ttyPrintf(PTTY_WARNING, "Damaged cluster: %s failed with %d\n", what, int(r));
        return r;
    };
    if (PResult r = pass(applyUserFixups(context, userFixups), "resolving the user fix-ups"))
        return r;
    if (PResult r = pass(fixupHeaderClassChildren(context), "placing the header-class children"))
        return r;
    if (PResult r = pass(applyPointerArrayFixups(context), "applying the pointer-array fix-ups"))
        return r;
    if (PResult r = pass(applyPointerFixups(context, userFixups), "applying the pointer fix-ups"))
        return r;
    if (PResult r = pass(applyArrayFixups(context), "applying the array fix-ups"))
        return r;
    return pass(runPostLoadHooks(context), "the post-load hooks");
}

PResult loadContents(PClusterFileContents& contents, PClusterDataPlacement& placement, PCluster& cluster,
                     std::unique_ptr<PClusterPlatformLoader>& platform)
{
    PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), true);
    if (PResult r = loaded.getStatus())
        return r;
    if (PResult r = loaded.resolveForCluster(cluster, true, true))
        return r;
    const PClusterHeader& h = contents.m_header;
    if (PClusterPlatformLoaderFactory factory = getClusterPlatformLoaderFactory()) {
        platform.reset(factory());
        if (!platform)
            return PRESULT_OUT_OF_MEMORY;
        if (PResult r = platform->begin(cluster, h))
            return r;
    } else if (h.m_indexBufferSize || h.m_vertexBufferSize || h.m_maxTextureBufferSize) {
        return PRESULT_NOT_INITIALIZED; // device data and nothing to put it on
    }
    PClusterLoadContext context;
    context.m_cluster = &cluster;
    context.m_namespace = &loaded;
    context.m_contents = &contents;
    context.m_byteSwapped = contents.m_byteSwapped;
    if (PResult r = loadInstanceLists(context, placement))
        return r;
    if (!platform)
        return PRESULT_OK;
    PStreamReaderMemory platformData(contents.m_platformData.data(), contents.m_platformData.getCount());
    return platform->end(platformData, cluster);
}

} // namespace

PResult loadCluster(PStreamReader& reader, PCluster& cluster)
{
    if (!PUtilitySerialization::isSerializationReady())
        return PRESULT_NOT_INITIALIZED;
    if (!reader.isOpen())
        return PRESULT_ACCESS_DENIED;
    PClusterDataPlacement placement; // outlives the contents, which may show its block
    PClusterFileContents contents;
    if (PResult r = readClusterFile(reader, contents, &placement))
        return r;
    std::unique_ptr<PClusterPlatformLoader> platform;
    PResult result = loadContents(contents, placement, cluster, platform);
    if (platform)
        platform->cleanup();
    if (result != PRESULT_OK) {
        // Nothing half-loaded stays: objects whose references were never resolved go without their destructors.
        cluster.deleteAllInstanceLists();
        cluster.getNamespace().deleteDynamicClasses();
    }
    return result;
}

} // namespace Quelm::PSerialization::PBinary
