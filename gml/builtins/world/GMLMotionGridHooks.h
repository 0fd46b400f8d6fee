#pragma once

#include <cstdint>

namespace gml {

struct InstanceRecord;

// What the motion-grid built-ins reach of an instance's collision body, which the collision manager fills in when
// it starts. Without a collision manager no instance has a body, so no cell is ever marked.
struct GMLMotionGridHooks {
    // CollisionBody::UpdateBounds on the record's body, then the whole-pixel bounds of its corners (left, top,
    // right, bottom). False, and nothing written, when the record has no collision body.
    bool (*bodyBounds)(InstanceRecord* record, int32_t bounds[4]) = nullptr;
    // CollisionBody::IntersectsRect: the record's body covers some point of x0..x1, y0..y1 (edges included).
    bool (*bodyIntersectsRect)(InstanceRecord* record, int32_t x0, int32_t y0, int32_t x1, int32_t y1) = nullptr;
};

// The installed hooks; assign members directly.
GMLMotionGridHooks& MotionGridHooks();

} // namespace gml
