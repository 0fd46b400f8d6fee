#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PResult.h"
#include "engine/core/base/PSimpleDoubleList.h"

namespace Quelm {

class PCluster;
class PInstanceList;

// A cluster's node in its tracker's list of observed clusters.
struct PClusterTrackerLink : PSimpleDoubleListElement<PClusterTrackerLink> {
    PCluster* m_owner = nullptr;
};

// Counts the objects and instance lists per class (and per ancestor) of the clusters it observes.
class PClusterMemoryTracker {
public:
    struct Counter {
        int32_t m_objects;
        int32_t m_instanceLists;
    };

    PClusterMemoryTracker() = default;
    PClusterMemoryTracker(const PClusterMemoryTracker&) = delete;
    PClusterMemoryTracker& operator=(const PClusterMemoryTracker&) = delete;
    ~PClusterMemoryTracker();

    // Starts observing a cluster and counts the lists it holds already. 22 when another tracker observes it.
    PResult attach(PCluster& cluster);
    // Only for a cluster this tracker observes: unlinks it and removes its lists from the counters.
    void detach(PCluster& cluster);
    void instanceListAdded(const PInstanceList& list) { count(list, +1); }
    void instanceListRemoved(const PInstanceList& list) { count(list, -1); }
    // One counter per class index up to the highest registered one (new counters 0); 13 when out of memory.
    PResult resizeTable();
    void releaseTable() { m_counters.freeStorage(); }

    const Counter* getCounter(uint32_t classIndex) const
    {
        return classIndex < m_counters.getCount() ? &m_counters[classIndex] : nullptr;
    }

private:
    void count(const PInstanceList& list, int32_t sign);

    PSimpleDoubleList<PClusterTrackerLink> m_clusters;
    PArray<Counter> m_counters;
};

} // namespace Quelm
