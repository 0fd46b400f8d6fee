#include "host/world/objects/TickManager.h"

#include <algorithm>

void TickManager::Tick()
{
    // Removals before additions: a tickable in both lists of one frame ends up a member.
    for (gml::ITickable* removed : m_pendingRemovals)
        std::erase(m_members, removed);
    m_members.insert(m_members.end(), m_pendingAdditions.begin(), m_pendingAdditions.end());
    m_pendingRemovals.clear();
    m_pendingAdditions.clear();
    // By index: a tick only queues changes, but the list must stay valid whatever a tickable does.
    for (size_t i = 0; i < m_members.size(); ++i)
        m_members[i]->Tick();
}
