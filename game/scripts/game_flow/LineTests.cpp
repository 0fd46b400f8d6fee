/*
 * Geometry and search helpers that work on the calling instance and on global state. The two line
 * scripts share one walk, which moves self along the line, tests for contact and restores the
 * position. The sight helpers report partly through self's variables, so their order of calls
 * matters: the direction test overwrites in_sight, while the point check only raises it. The
 * nearest-enemy search measures its kinds twice, first to find the smallest distance and then to
 * find who has it. Each script first looks for a registered fake, which replaces its whole body.
 */
#include "game/scripts/game_flow/LineTests.h"

#include <initializer_list>
#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "game/scripts/game_flow/TableKeys.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kNoNearestEnemy = -1234;

// The order decides ties in scr_nearest_enemy_to_point: a later kind replaces an equally near
// earlier one.
const GMLObjectConstant* const kNearestEnemyKinds[] = {
    &obj_enemy_parent,   &obj_enemy_166, &obj_enemy_658,      &obj_marker_217,
    &obj_enemy_550,      &obj_marker_470, &obj_boss_298,      &obj_enemy_trio_592,
    &obj_enemy_trio_593, &obj_enemy_92,   &obj_enemy_trio_595, &obj_boss_655,
};

const GMLVarHandle* const kDoorsAtPoint[] = {&obj_door_parent, &obj_door_420, &obj_door_31, &obj_door_173};

// The ordinal suffixes of the day texts "1" to "31", by day - 1.
constexpr const char16_t* kOrdinalSuffixes[] = {
    u"st", u"nd", u"rd", u"th", u"th", u"th", u"th", u"th", u"th", u"th", u"th", u"th", u"th", u"th", u"th", u"th",
    u"th", u"th", u"th", u"th", u"st", u"nd", u"rd", u"th", u"th", u"th", u"th", u"th", u"th", u"th", u"st",
};

// Tests self as if it stood at (x, y) and stops at the first object met, so the order of the list
// affects the work done but not the result.
bool MeetsAnyAt(GMLObjectInstance* self, GMLObjectInstance* other, double x, double y,
                std::initializer_list<const GMLVarHandle*> objects)
{
    const GMLVarHandle me(self);
    const GMLVarHandle them(other);
    for (const GMLVarHandle* object : objects) {
        if (place_meeting(me, them, x, y, *object))
            return true;
    }
    return false;
}

// The walk of both line scripts; the objects are tested in their order after each step.
GMLVarHandle WalkLine(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x1,
                      const GMLVarHandle& y1, const GMLVarHandle& x2, const GMLVarHandle& y2,
                      const GMLVarHandle& step, std::initializer_list<const GMLVarHandle*> objects)
{
    const double length = step.ToReal();
    // Mended: a step of 0 divides by zero in the game; no caller passes one.
    if (length == 0.0) {
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "line walk with a step of 0: nothing is walked\n");
        return GMLVarHandle(0);
    }
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    // x and y refer to self's own variables, which the loop changes, so the starting values have
    // to be copied before it.
    const GMLVarHandle keptX = ValueCopy(x);
    const GMLVarHandle keptY = ValueCopy(y);
    const double dist = point_distance(x1.ToReal(), y1.ToReal(), x2.ToReal(), y2.ToReal());
    const double dir = point_direction(x1.ToReal(), y1.ToReal(), x2.ToReal(), y2.ToReal());
    // The distance is rounded to whole steps, so the walk may stop short of the end or pass it:
    // distance 100 with step 30 gives 3 steps and a last test at 90. Distance 10 with step 30
    // gives 0 steps, and nothing is tested. A negative step gives a count of 0 or less, which also
    // skips the loop.
    const int32_t n = dist > 0.0 ? round(dist / length) : 0;
    const double dx = lengthdir_x(length, dir);
    const double dy = lengthdir_y(length, dir);
    int32_t hit = 0;
    // The walk starts from self's own position: (x1, y1) and (x2, y2) fix only the direction and the count.
    for (int32_t i = 0; i < n; ++i) {
        // The move comes before the test, so the starting position itself is not tested.
        x += dx;
        y += dy;
        if (MeetsAnyAt(self, other, x.ToReal(), y.ToReal(), objects)) {
            hit = 1;
            break;
        }
    }
    // The loop leaves with break rather than return so that a hit also passes through this
    // restore.
    x = keptX;
    y = keptY;
    return GMLVarHandle(hit);
}

} // namespace

std::span<const GMLObjectConstant* const> NearestEnemyKinds() { return kNearestEnemyKinds; }

GMLVarHandle scr_turn_toward_angle(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& angle,
                                   const GMLVarHandle& target, const GMLVarHandle& step)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_turn_toward_angle"))
        return (*fake)(self, other, {angle, target, step});
    GMLVarHandle a = ValueCopy(angle);
    // Not reduced modulo 360: 370 becomes 0 and -10 becomes 359.
    if (a > 359)
        a = 0;
    if (a < 0)
        a = 359;
    // The next two tests turn the difference into the shorter way round. From 350 toward 10 it is
    // -340, which becomes 20; from 10 toward 350 it is 340, which becomes -20. A difference of
    // exactly 180 or -180 stays and keeps its sign.
    GMLVarHandle d = target - a;
    if (d > 180)
        d = -(360 - d);
    if (d < -180)
        d = 360 + d;
    // The root of the square is the absolute difference. Within one step the angle lands on the
    // target instead of passing it; otherwise it moves one full step, so 350 toward 10 by 5 gives
    // 355.
    if (sqrt(sqr(d.ToReal())) <= step)
        a = a + d;
    else
        a = a + sign(d.ToReal()) * step;
    return a;
}

GMLVarHandle scr_line_blocked_by_three(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x1,
                                       const GMLVarHandle& y1, const GMLVarHandle& x2, const GMLVarHandle& y2,
                                       const GMLVarHandle& step, const GMLVarHandle& objectA,
                                       const GMLVarHandle& objectB, const GMLVarHandle& objectC)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_line_blocked_by_three"))
        return (*fake)(self, other, {x1, y1, x2, y2, step, objectA, objectB, objectC});
    return WalkLine(self, other, x1, y1, x2, y2, step, {&objectA, &objectB, &objectC});
}

GMLVarHandle scr_line_blocked_by_two(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x1,
                                     const GMLVarHandle& y1, const GMLVarHandle& x2, const GMLVarHandle& y2,
                                     const GMLVarHandle& step, const GMLVarHandle& objectA,
                                     const GMLVarHandle& objectB)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_line_blocked_by_two"))
        return (*fake)(self, other, {x1, y1, x2, y2, step, objectA, objectB});
    return WalkLine(self, other, x1, y1, x2, y2, step, {&objectA, &objectB});
}

GMLVarHandle scr_direction_in_front_half(GMLObjectInstance* self, GMLObjectInstance* other,
                                         const GMLVarHandle& facing, const GMLVarHandle& direction)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_direction_in_front_half"))
        return (*fake)(self, other, {facing, direction});
    GMLVarHandle& back = Var(self, kSlot_sight_back_angle);
    GMLVarHandle& target = Var(self, kSlot_sight_target_angle);
    GMLVarHandle& inSight = Var(self, kSlot_in_sight);
    // The test works from the direction behind self: facing 30 gives -150, wrapped to 210. One
    // addition of 360 is enough for a facing of -180 or more.
    back = facing - 180;
    if (back < 0)
        back += 360;
    target = direction;
    // This clears an in_sight raised earlier, for instance by scr_sight_point_check, so a caller
    // that needs that mark must read it first.
    inSight = 0;
    const GMLVarHandle& b = back;
    const GMLVarHandle& d = target;
    if (b < 90) {
        // The half-plane behind crosses 0 here. Facing 200 gives a back of 20, and a direction
        // passes when it lies above 110 and below 290. Both limits are excluded.
        if (d > b + 90 && d - 360 < b - 90)
            inSight = 1;
    } else if (b > 270) {
        // The half-plane behind crosses 360 here. Facing 100 gives a back of 280, and a direction
        // passes when it lies above 10 and below 190.
        if (d < b - 90 && d + 360 > b + 90)
            inSight = 1;
    } else if (d < b - 90 || d > b + 90) {
        // Here the half-plane in front is the one that may cross 0: facing 0 gives a back of 180,
        // and directions below 90 or above 270 pass.
        inSight = 1;
    }
    return ValueCopy(inSight);
}

GMLVarHandle scr_door_at_point(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                               const GMLVarHandle& y)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_door_at_point"))
        return (*fake)(self, other, {x, y});
    const GMLVarHandle me(self);
    const GMLVarHandle them(other);
    for (const GMLVarHandle* door : kDoorsAtPoint) {
        if (place_meeting(me, them, x.ToReal(), y.ToReal(), *door))
            return GMLVarHandle(1);
    }
    return GMLVarHandle(0);
}

GMLVarHandle scr_sight_point_check(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                   const GMLVarHandle& y)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_sight_point_check"))
        return (*fake)(self, other, {x, y});
    const double px = x.ToReal();
    const double py = y.ToReal();
    // The intact windows come first, so where one overlaps a broken window or the obstacle, the
    // point still returns 0.
    if (MeetsAnyAt(self, other, px, py, {&obj_window_55, &obj_window_57})) {
        // The mark is only set here, not cleared, so it outlasts later points of the ray that meet
        // no window.
        Var(self, kSlot_in_sight) = 1;
        Var(self, kSlot_scene_flag_271) = 1;
        return GMLVarHandle(0);
    }
    return GMLVarHandle(MeetsAnyAt(self, other, px, py, {&obj_window_broken_56, &obj_window_broken_58, &obj_obstacle_50})
                            ? 1
                            : 0);
}

GMLVarHandle scr_nearest_enemy_to_point(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                        const GMLVarHandle& y)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_nearest_enemy_to_point"))
        return (*fake)(self, other, {x, y});
    const double px = x.ToReal();
    const double py = y.ToReal();
    // Both passes use this one calculation, which is what lets the second find the nearest
    // instance by exact equality.
    auto distanceTo = [&](GMLObjectInstance* instance) {
        return point_distance(px, py, Var(instance, kSlot_x).ToReal(), Var(instance, kSlot_y).ToReal());
    };
    GMLVarHandle& list = Global(kGlobal_nearest_distance_list);
    list.SetList(ds_list_create()); // releases the list of the previous call
    for (const GMLObjectConstant* kind : kNearestEnemyKinds)
        With(*kind, [&](GMLObjectInstance* instance) { ds_list_add(list.ToList(), GMLVarHandle(distanceTo(instance))); });
    // Ascending order puts the smallest distance in element 0, the only element read afterwards.
    ds_list_sort(list.ToList(), true);
    GMLVarHandle& attacker = Global(kGlobal_attacker);
    // The reset keeps the id of an earlier search from surviving when no instance is found.
    attacker = kNoNearestEnemy;
    // With no instance element 0 is undefined and nothing equals it.
    const GMLVarHandle nearest = ds_list_find_value(list.ToList(), GMLVarHandle(0));
    // The search does not stop at a match: if an obj_enemy_parent and an obj_boss_655 are both 50
    // away, the second is kept.
    for (const GMLObjectConstant* kind : kNearestEnemyKinds) {
        With(*kind, [&](GMLObjectInstance* instance) {
            if (GMLVarHandle(distanceTo(instance)) == nearest)
                attacker = Var(instance, kSlot_id);
        });
    }
    return ValueCopy(attacker);
}

GMLVarHandle scr_ordinal_suffix(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& day)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_ordinal_suffix"))
        return (*fake)(self, other, {day});
    // The comparison is between texts, so "22" matches at n = 22 and takes element 21, "nd", while
    // "01" matches nothing.
    for (int32_t n = 1; n <= 31; ++n) {
        const std::string digits = std::to_string(n);
        if (day == GMLVarHandle(std::u16string(digits.begin(), digits.end())))
            return GMLVarHandle(kOrdinalSuffixes[n - 1]);
    }
    return GMLVarHandle();
}

} // namespace gml
