/*
 * Answers whether self can see a point, either by passing self's collision record to the sight
 * hook or by stepping a point and testing each position. Both checks bracket their test with
 * BeginSightSolidStates and EndSightSolidStates, which change solid flags on shared objects, so a
 * path that has run Begin must also reach End. The verdict gathers in self's in_sight slot and is
 * copied to the result last. closest_point_on_segment stands apart as pure geometry.
 */
#include "gml/builtins/world/GMLLineOfSight.h"

#include <array>
#include <cmath>

#include "gml/builtins/bridges/GMLGameScriptHooks.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionHooks.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

constexpr int32_t kObstacle50 = 50; // obj_obstacle_50
constexpr int32_t kDoorParent = 21; // obj_door_parent
constexpr int32_t kGlass39 = 39;    // obj_glass_39
constexpr int32_t kGlass38 = 38;    // obj_glass_38

// The objects a sight test sees through (and their descendants): obstacle 50 and the four windows.
constexpr std::array<int32_t, 5> kSeeThrough = {50, 55, 56, 57, 58};

// The last pixels before the target that the stepped walk never tests.
constexpr double kSteppedTargetMargin = 8.0;

// Null when the index has no object, so callers skip the loop; otherwise it points at the object's
// own list, not a copy.
const GMLInstanceList* LiveList(int32_t objectIndex)
{
    return g_objects[objectIndex] ? &g_objects[objectIndex]->GetInstances() : nullptr;
}

double SightReal(GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToReal(); }

} // namespace

// Must not be nested: a second Begin before End would save the forced 1 as each door's own state,
// and End would then leave all those doors solid.
void BeginSightSolidStates()
{
    SetSolidOfObject(kObstacle50, 0);
    if (const GMLInstanceList* doors = LiveList(kDoorParent)) {
        for (GMLObjectInstance* door : *doors) {
            *door->GetVariable(kSlotSavedSolid) = door->GetVariable(kSlot_solid)->ToInt() != 0 ? 1 : 0;
            door->SetSolid(1);
        }
    }
    solid_group_disable(GMLVarHandle());
    SetSolidOfObject(kGlass39, 1);
    SetSolidOfObject(kGlass38, 1);
}

// Needs a Begin before it, since each door takes whatever saved_solid holds.
void EndSightSolidStates()
{
    SetSolidOfObject(kGlass39, 0);
    SetSolidOfObject(kGlass38, 0);
    solid_group_enable(GMLVarHandle());
    SetSolidOfObject(kObstacle50, 1);
    if (const GMLInstanceList* doors = LiveList(kDoorParent)) {
        for (GMLObjectInstance* door : *doors)
            door->SetSolid(door->GetVariable(kSlotSavedSolid)->ToInt());
    }
}

void check_line_of_sight(GMLVarHandle& result, GMLObjectInstance* self, GMLObjectInstance* other, GMLVarHandle tx,
                         GMLVarHandle ty, GMLVarHandle step)
{
    if (!self) {
        result = 0;
        return;
    }
    GMLVarHandle& inSight = *self->GetVariable(kSlotInSight);
    inSight = 0;
    BeginSightSolidStates();
    GMLVarHandle seen;
    sight_test(seen, self, other, std::move(tx), std::move(ty), std::move(step));
    // sight_test zeroes this slot but gives its answer only through its result, so the answer is
    // stored here.
    inSight = seen.ToInt();
    EndSightSolidStates();
    result = inSight;
}

void sight_test(GMLVarHandle& result, GMLObjectInstance* self, GMLObjectInstance*, GMLVarHandle tx,
                GMLVarHandle ty, GMLVarHandle step)
{
    InstanceRecord* record = self ? self->GetRecord() : nullptr;
    // The hook hears of the see-through objects before the body check, so a record without a
    // collision body still reports them.
    if (auto namesObject = CollisionHooks().namesObject; record && namesObject)
        for (int32_t object : kSeeThrough)
            namesObject(object, "sight_test");
    if (!record || !record->collisionBody) {
        result = 0;
        return;
    }
    const double sx = SightReal(self, kSlot_x);
    const double sy = SightReal(self, kSlot_y);
    const double targetX = tx.ToReal();
    const double targetY = ty.ToReal();
    *self->GetVariable(kSlotInSight) = 0;
    // Without an installed hook the answer is 0, the same as meeting nothing.
    auto sightTest = CollisionHooks().sightTest;
    const int32_t seen = sightTest ? sightTest(record, sx, sy, targetX, targetY, step.ToReal(), step.ToInt(),
                                               kSeeThrough.data(), int32_t(kSeeThrough.size()))
                                   : 0;
    result = seen;
}

GMLPoint closest_point_on_segment(double ax, double ay, double bx, double by, double px, double py)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Mended: a segment of no length has no direction; its one point is the nearest (not NaN).
    if (!(length > 0.0))
        return {ax, ay};
    const double ux = dx / length;
    const double uy = dy / length;
    // Distance from A, along the segment, to the foot of the perpendicular from P. With A (0, 0),
    // B (10, 0) and P (4, 3), q is 4 and the result (4, 0); with P (12, 3), q is 12, past the
    // length 10, so B is returned.
    const double q = ux * (px - ax) + uy * (py - ay);
    if (q <= 0.0)
        return {ax, ay};
    if (q > length)
        return {bx, by};
    return {ax + q * ux, ay + q * uy};
}

void check_line_of_sight_stepped(GMLVarHandle& result, GMLObjectInstance* self, GMLObjectInstance* other,
                                 GMLVarHandle tx, GMLVarHandle ty, GMLVarHandle step)
{
    if (!self) {
        result = 0;
        return;
    }
    double cx = SightReal(self, kSlot_x);
    double cy = SightReal(self, kSlot_y);
    GMLVarHandle& inSight = *self->GetVariable(kSlotInSight);
    inSight = 0;
    const double targetX = tx.ToReal();
    const double targetY = ty.ToReal();
    const double stepLength = step.ToReal();
    const double direction = point_direction(cx, cy, targetX, targetY);
    // The offset is fixed once from the starting position; the walked point does not follow self
    // if self moves later.
    const double dx = lengthdir_x(stepLength, direction);
    const double dy = lengthdir_y(stepLength, direction);
    BeginSightSolidStates();
    const GMLVarHandle selfValue(self);
    const GMLVarHandle otherValue(other);
    // Set only by place_free: a 1 that the script puts in in_sight does not end the testing.
    bool blocked = false;
    for (int32_t i = 0;; ++i) {
        // The count is taken again on every pass, from where self stands now. Mended: a step of 0 or less (or
        // NaN) tests no point; a tiny positive step gives an infinite count, which round makes INT32_MIN.
        const double distance = point_distance(SightReal(self, kSlot_x), SightReal(self, kSlot_y), targetX, targetY);
        // At distance 100 and step 10, 92 * 0.1 = 9.2 rounds to 9, so points 0 to 80 pixels out
        // are tested, self's own position first. A target nearer than 8 pixels gives no positive
        // count.
        const int32_t count = stepLength > 0.0 ? round((distance - kSteppedTargetMargin) * (1.0 / stepLength)) : 0;
        if (i >= count)
            break;
        if (!blocked) {
            const GMLVarHandle seeThrough = RunGameScript(kSightPointScript, GameScriptHooks().sightPointCheck, self,
                                                          other, GMLVarHandle(cx), GMLVarHandle(cy));
            // in_sight is read after the script has run, so a 1 stored by the script is not
            // lowered to 2.
            if (seeThrough.ToBool() && inSight.ToReal() == 0.0)
                inSight = 2;
            // Tested after the script so that a solid hit overrides a 2 set at this same point.
            if (!place_free(selfValue, otherValue, cx, cy)) {
                inSight = 1;
                blocked = true;
            }
        }
        cx += dx;
        cy += dy;
    }
    EndSightSolidStates();
    result = inSight;
}

} // namespace gml
