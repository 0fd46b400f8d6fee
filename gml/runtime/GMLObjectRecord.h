#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;

// The fields of an object type's record in the objects data table that object types and instances read. The
// host parses the table; the runtime sees it through the host hook.
struct ObjectRecord {
    int32_t spriteIndex = -1; // -1 none
    int32_t depth = 0;
    int32_t parentIndex = -1; // -1 none
    int32_t maskIndex = -1;   // -1 none
    int32_t solid = 0;
    int32_t visible = 1;
    int32_t persistent = 0;
    uint8_t pooledInstances = 0; // non-zero: the object type recycles its instance bodies
};

// The object manager's record of one instance, in cells of the instance-record pool. The runtime mirrors the
// built-in variables into it at once (the step, draw and collision passes read them); the rest belongs to the
// object manager.
struct InstanceRecord {
    GMLObjectInstance* instance = nullptr; // null for a record without a GML instance
    int32_t objectIndex = -1;
    int32_t roomIndex = -1;

    double hspeed = 0.0;
    double vspeed = 0.0;
    double speed = 0.0;
    double direction = 0.0;
    double x = 0.0;
    double y = 0.0;
    double xprevious = 0.0;
    double yprevious = 0.0;
    double friction = 0.0;
    double image_angle = 0.0;
    double image_xscale = 1.0;
    double image_yscale = 1.0;
    double image_index = 0.0;
    double image_alpha = 1.0;

    int32_t solid = 0;
    int32_t depth = 0;
    int32_t visible = 1;
    int32_t persistent = 0;
    int32_t spriteIndex = -1;
    int32_t maskIndex = -1;

    // The object manager's own state (its collision body, list links): not read by the runtime.
    void* collisionBody = nullptr;
    bool bodyQueued = false;
    bool destroyed = false;
};

} // namespace gml
