#pragma once

namespace gml {

struct InstanceRecord;

// What the collision built-ins reach of the host's collision manager, which fills these in when it starts.
// Without a collision manager no instance has a collision body, so every place is free and there is no body to
// release.
struct GMLCollisionHooks {
    // CollisionManager::PlaceFree: the record's body tried at (x, y) against the solid bodies of other instances,
    // its position restored afterwards; true when none collides, and when the record has no active body.
    bool (*placeFree)(InstanceRecord* record, double x, double y) = nullptr;
    // CollisionManager::ReleaseBody: the destroyed instance's body leaves the grid.
    void (*releaseBody)(InstanceRecord* record) = nullptr;
};

// The installed hooks; assign members directly.
GMLCollisionHooks& CollisionHooks();

} // namespace gml
