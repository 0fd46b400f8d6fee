#pragma once

#include <cstdint>

// The host's collision body: the built-ins pass it back to the host and never look inside.
class CollisionBody;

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

    // The modes of moveInstance that the movement built-ins use.
    static constexpr int32_t kMoveContact = 1;
    static constexpr int32_t kMoveBounce = 2;
    static constexpr int32_t kMoveBounceAdvanced = 3;
    static constexpr int32_t kMoveOutside = 4;

    // The record has a collision body that takes part in collisions (bound and active).
    bool (*hasActiveBody)(InstanceRecord* record) = nullptr;
    // CollisionManager::CollidesWithAny: the record's body where its record stands now against the candidates,
    // every body (not only solid ones), the precise test; false when the record has no active body.
    bool (*collidesWithAny)(InstanceRecord* record, CollisionBody* const* candidates, int32_t count) = nullptr;
    // CollisionManager::MeetsObjects: the record's body linked where its record stands now, the grid brought up
    // to date, then the bodies in its cells whose object is a listed one or descends from one, each tested
    // once; true at the first that collides.
    bool (*meetsObjects)(InstanceRecord* record, const int32_t* objects, int32_t objectCount) = nullptr;
    // CollisionManager::MoveInstance of the record's body in one of the modes above; nothing without a body.
    void (*moveInstance)(InstanceRecord* record, double directionDegrees, double distance, int32_t mode,
                         bool solidOnly) = nullptr;
    // CollisionManager::CollisionLine: the segment crosses the rotated box of an active body of the array.
    bool (*collisionLine)(CollisionBody* const* bodies, int32_t count, double x1, double y1, double x2,
                          double y2) = nullptr;
    // CollisionManager::SightTest: the record's body walked from (sx, sy) towards (tx, ty) past every body of
    // the pool that is solid or of a see-through object; 0 nothing met, 1 a blocking body, 2 only see-through
    // ones. The record stands at (sx, sy) again afterwards.
    int32_t (*sightTest)(InstanceRecord* record, double sx, double sy, double tx, double ty, double step,
                         int32_t stepPixels, const int32_t* seeThrough, int32_t seeThroughCount) = nullptr;

    // Told, before the test, of each object a meeting test names: place_meeting's (when self is an instance) target
    // object, each object of its list or the object of the instance it names; collision_line's object; the objects
    // sight_test (of an instance) sees through. Told whatever bodies self and the object's instances have, so that
    // a tool can hold what the code meets to collision bodies; the host sets none. `builtin`: the built-in's name.
    void (*namesObject)(int32_t objectIndex, const char* builtin) = nullptr;
};

// The installed hooks; assign members directly.
GMLCollisionHooks& CollisionHooks();

} // namespace gml
