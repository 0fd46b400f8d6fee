#include "host/shell/graphics/ClusterManager.h"

#include <cstring>

#include "engine/core/base/PEscapeForMessage.h"
#include "engine/core/base/PTTYCallback.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "host/shell/files/AssetArchive.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/files/PlatformFolder.h"

using namespace Quelm;

ClusterManager::~ClusterManager()
{
    for (ClusterSlot& slot : m_slots) {
        delete slot.cluster;
        slot.cluster = nullptr;
    }
}

PCluster* ClusterManager::GetCluster(const char* name, bool load)
{
    if (!name)
        return nullptr;
    for (ClusterSlot& slot : m_slots) {
        const char* slotName = slot.name.c_str();
        if (!slotName || !*slotName || std::strcmp(slotName, name) != 0)
            continue;
        // A slot named without a cluster (a failed allocation) counts as a miss.
        if (!slot.cluster && load)
            return LoadCluster(name);
        return slot.cluster;
    }
    return load ? LoadCluster(name) : nullptr;
}

PCluster* ClusterManager::LoadCluster(const char* name)
{
    if (!name)
        return nullptr;
    // Every slot is looked at once at most: a full table fails instead of searching for ever.
    int32_t slot = m_cursor;
    int32_t looked = 0;
    while (m_slots[slot].cluster) {
        if (++looked == kSlotCount) {
            ttyPrintf(PTTY_ERROR, "Failed to load cluster %s: all %d cluster slots are in use\n",
                      escapeForMessage(name).c_str(), kSlotCount);
            return nullptr;
        }
        slot = slot == kSlotCount - 1 ? 0 : slot + 1;
    }
    // The cursor stays on the slot taken, so the next search starts there and moves past it.
    m_cursor = slot;
    ClusterSlot& taken = m_slots[slot];
    // Without the name a loaded cluster could never be found again; treated as the cluster's own allocation.
    if (taken.name.set(name) != PRESULT_OK) {
        ttyPrintf(PTTY_INFO, "Failed to load cluster! (OOM?)");
        return nullptr;
    }
    const std::string entryName = std::string(GetPlatformFolder()) + "/" + name + ".quelm";
    ReadClusterFile(entryName, taken.cluster);
    if (!taken.cluster)
        ttyPrintf(PTTY_INFO, "Failed to load cluster! (OOM?)");
    return taken.cluster;
}

PResult ClusterManager::ReadClusterFile(const std::string& entryName, PCluster*& slotCluster)
{
    slotCluster = new PCluster();
    if (!slotCluster)
        return PRESULT_OUT_OF_MEMORY;
    AssetArchive* archive = AssetArchive::GetShared();
    // A name the archive lacks gives the empty handle, on which the loader fails cleanly.
    const AssetHandle handle = archive ? archive->GetByName(entryName, true) : AssetHandle{};
    if (!handle.data) {
        ttyPrintf(PTTY_ERROR, "Cannot find cluster file %s (not in the archive)\n", escapeForMessage(entryName.c_str()).c_str());
        return PRESULT_FILE_NOT_FOUND;
    }
    PResult result;
    {
        PSerialization::PStreamReaderMemory stream(handle.data, uint32_t(handle.size));
        result = PSerialization::PBinary::loadCluster(stream, *slotCluster);
    }
    // The loader's messages say what was wrong and where; this one says in which file.
    if (result != PRESULT_OK)
        ttyPrintf(PTTY_ERROR, "Cluster file %s is damaged: not loaded (error %d)\n",
                  escapeForMessage(FileReader::DescribeSource(entryName.c_str())).c_str(), int(result));
    // The loaded cluster keeps nothing of the file's bytes.
    if (archive)
        archive->Free(handle);
    return result;
}

void ClusterManager::UnloadCluster(PCluster* cluster)
{
    const int32_t index = FindSlot(cluster);
    if (index < 0)
        return;
    ClusterSlot& slot = m_slots[index];
    ttyPrintf(PTTY_INFO, "Unloading cluster %s\n", escapeForMessage(slot.name.c_str()).c_str());
    slot.cluster = nullptr;
    slot.name.set(nullptr);
    delete cluster;
}

int32_t ClusterManager::FindSlot(const PCluster* cluster) const
{
    if (!cluster)
        return -1;
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (m_slots[i].cluster == cluster)
            return i;
    return -1;
}
