/*
 * Bridges the motion-grid built-ins to the host's collision bodies: each hook goes from an
 * instance record to its collisionBody and asks that body. A null record or one without a body
 * answers false, and bodyBounds then leaves the caller's array unwritten.
 */
#include "host/world/collisions/MotionGridHooks.h"

#include "gml/builtins/world/GMLMotionGridHooks.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "host/world/collisions/CollisionBody.h"

void InstallMotionGridHooks(bool installed)
{
    gml::GMLMotionGridHooks& hooks = gml::MotionGridHooks();
    if (!installed) {
        hooks = {};
        return;
    }
    hooks.bodyBounds = [](gml::InstanceRecord* record, int32_t bounds[4]) {
        CollisionBody* body = record ? record->collisionBody : nullptr;
        if (!body)
            return false;
        // Must come before the reads, which take the corners as this call leaves them.
        body->UpdateBounds();
        bounds[0] = body->m_corners.minX;
        bounds[1] = body->m_corners.minY;
        bounds[2] = body->m_corners.maxX;
        bounds[3] = body->m_corners.maxY;
        return true;
    };
    hooks.bodyIntersectsRect = [](gml::InstanceRecord* record, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        CollisionBody* body = record ? record->collisionBody : nullptr;
        return body && body->IntersectsRect(x0, y0, x1, y1);
    };
}
