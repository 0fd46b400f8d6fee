#pragma once

#include <cstdint>
#include <string>

#include "engine/core/base/PResult.h"
#include "host/shell/graphics/ClusterSlot.h"

namespace Quelm {
class PCluster;
}

// Loads the game's cluster files ("GL/<name>.quelm" in the asset archive) by name on first request and keeps
// each in one of 1024 slots until it is unloaded explicitly; later requests of a name get the same cluster.
// There is no reference counting. No lock of its own: the loading thread uses it only while the main thread
// leaves the table alone.
class ClusterManager {
public:
    static constexpr int32_t kSlotCount = 1024;

    ClusterManager() = default;
    ClusterManager(const ClusterManager&) = delete;
    ClusterManager& operator=(const ClusterManager&) = delete;
    // Destroys every cluster still held, without a message.
    ~ClusterManager();

    // The cluster of the first slot named exactly so (byte for byte, case-sensitive); when there is none, or that
    // slot holds no cluster, the result of LoadCluster when load is set, else null.
    Quelm::PCluster* GetCluster(const char* name, bool load);
    // Reads the cluster into a free slot, the first at or after the cursor (wrapping from the last slot to 0), and
    // returns it. A file that is missing or damaged still gives its (empty) cluster; null when the cluster cannot
    // be allocated, or when every slot holds a cluster (a message says so; the table is left as it was).
    Quelm::PCluster* LoadCluster(const char* name);
    // Creates the slot's cluster, stores it there at once and fills it from the archive entry; the engine
    // loader's result.
    Quelm::PResult ReadClusterFile(const std::string& entryName, Quelm::PCluster*& slotCluster);
    // Frees a held cluster and its slot. Null, or a cluster no slot holds, is ignored without a word.
    void UnloadCluster(Quelm::PCluster* cluster);

    // For tests and diagnostics.
    const ClusterSlot& GetSlot(int32_t index) const { return m_slots[index]; }
    int32_t GetCursor() const { return m_cursor; }
    // -1 when no slot holds the cluster.
    int32_t FindSlot(const Quelm::PCluster* cluster) const;

private:
    int32_t m_cursor = 0;
    ClusterSlot m_slots[kSlotCount];
};
