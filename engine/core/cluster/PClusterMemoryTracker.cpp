/*
 * Keeps running totals of object slots and instance lists per class for the clusters linked to it.
 * Attaching adds a cluster's present lists and detaching takes them off again, both through count.
 * A class index beyond the table is passed over, so the table has to be sized before lists are
 * counted for additions and removals to balance.
 */
#include "engine/core/cluster/PClusterMemoryTracker.h"

#include <cstring>

#include "engine/core/cluster/PCluster.h"

namespace Quelm {

namespace {

// Recurses through the child namespaces. The flag tells an empty registry from one whose highest
// index is 0.
void highestClassIndex(const PNamespace& nameSpace, uint32_t& highest, bool& any)
{
    for (PClassDescriptor* descriptor : nameSpace.getClasses()) {
        any = true;
        if (descriptor->m_classIndex > highest)
            highest = descriptor->m_classIndex;
    }
    for (PNamespace* child : nameSpace.m_children)
        highestClassIndex(*child, highest, any);
}

} // namespace

PClusterMemoryTracker::~PClusterMemoryTracker()
{
    // Unlinking brings the next cluster to the front, which ends the loop; clearing the back
    // pointer keeps a surviving cluster from calling a tracker that is gone.
    while (PClusterTrackerLink* link = m_clusters.first()) {
        link->unlink();
        link->m_owner->m_memoryTracker = nullptr;
    }
    releaseTable();
}

PResult PClusterMemoryTracker::attach(PCluster& cluster)
{
    // A repeated attach returns early, so the lists are not counted twice.
    if (cluster.m_memoryTracker == this)
        return PRESULT_OK;
    if (cluster.m_memoryTracker)
        return PRESULT_ALREADY_SET;
    cluster.m_memoryTracker = this;
    cluster.m_trackerLink.m_owner = &cluster;
    m_clusters.pushBack(&cluster.m_trackerLink);
    for (PInstanceList* list : cluster.getInstanceLists())
        instanceListAdded(*list);
    return PRESULT_OK;
}

void PClusterMemoryTracker::detach(PCluster& cluster)
{
    if (cluster.m_memoryTracker != this)
        return;
    if (cluster.m_trackerLink.isLinked())
        cluster.m_trackerLink.unlink();
    cluster.m_memoryTracker = nullptr;
    for (PInstanceList* list : cluster.getInstanceLists())
        instanceListRemoved(*list);
}

PResult PClusterMemoryTracker::resizeTable()
{
    uint32_t highest = 0;
    bool any = false;
    highestClassIndex(*PNamespace::GetGlobalNamespace(), highest, any);
    uint32_t wanted = any ? highest + 1 : 0;
    uint32_t had = m_counters.getCount();
    if (wanted <= had)
        return PRESULT_OK;
    // The old counters stay untouched if this allocation fails. The table does not shrink: a
    // highest index of 4 wants 5 counters, and a table of 8 is kept.
    Counter* block = PArray<Counter>::allocateBlock(wanted);
    if (!block)
        return PRESULT_OUT_OF_MEMORY;
    if (had)
        std::memcpy(block, m_counters.data(), had * sizeof(Counter));
    std::memset(block + had, 0, (wanted - had) * sizeof(Counter));
    m_counters.adoptOwned(block, wanted);
    return PRESULT_OK;
}

void PClusterMemoryTracker::count(const PInstanceList& list, int32_t sign)
{
    // A list of capacity 10 adds 10 objects and one list to its class and to each ancestor; with
    // sign -1 the unsigned product wraps to the same amount subtracted.
    for (PClassDescriptor* at = list.getClass(); at; at = at->getParent()) {
        if (at->m_classIndex >= m_counters.getCount())
            continue;
        Counter& counter = m_counters[at->m_classIndex];
        // Counted in 32-bit words that wrap, as the counters are.
        counter.m_objects = int32_t(uint32_t(counter.m_objects) + uint32_t(sign) * list.getCapacity());
        counter.m_instanceLists = int32_t(uint32_t(counter.m_instanceLists) + uint32_t(sign));
    }
}

} // namespace Quelm
