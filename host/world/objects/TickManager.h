#pragma once

#include <vector>

#include "gml/runtime/objects/ITickable.h"

// Objects that want one call per frame outside the event passes. Changes of the membership are queued and
// applied at the start of the next tick, so a tickable may ask to join or leave while the members are ticked.
// The manager never owns or deletes a tickable. Nothing registers one today: alarms count down in the begin step.
class TickManager {
public:
    TickManager() = default;
    TickManager(const TickManager&) = delete;
    TickManager& operator=(const TickManager&) = delete;

    void QueueAdd(gml::ITickable* tickable) { m_pendingAdditions.push_back(tickable); }
    void QueueRemove(gml::ITickable* tickable) { m_pendingRemovals.push_back(tickable); }

    // One frame: the queued removals (every membership of each), then the queued additions (a tickable queued
    // twice is a member twice), then a tick of every member in order.
    void Tick();

    const std::vector<gml::ITickable*>& GetMembers() const { return m_members; }

private:
    std::vector<gml::ITickable*> m_members;
    std::vector<gml::ITickable*> m_pendingRemovals;
    std::vector<gml::ITickable*> m_pendingAdditions;
};
