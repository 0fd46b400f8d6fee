/*
 * Checks how lock_target_in_direction moves the target lock between instances. Each parameter row
 * builds a one-cell room, makes the current target and its candidates, stores the target in the
 * lock global and calls the function once. The result is read back from that same global as an
 * instance id, so a row can say either which candidate wins or that the lock stays. A separate
 * test covers a global that holds no instance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "gml/builtins/world/GMLGeometry.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/gml/builtins/world/AsciiRoomWorld.h"

namespace {

using namespace worldtest;
using gml::GMLVarHandle;

GMLVarHandle& LockTarget() { return *gml::g_globalTable.Get(gml::kGlobal_lock_target); }

int32_t LockedId()
{
    // A global that holds no instance gives a null pointer here, reported as -1.
    gml::GMLObjectInstance* locked = LockTarget().ToInstance();
    return locked ? locked->GetId() : -1;
}

// The current target at (100, 100) and candidates around it; each row moves the lock along a direction.
struct Candidate {
    int32_t object;
    double x, y;
};

struct LockRow {
    const char* name;
    std::vector<Candidate> candidates; // made in this order, after the current target
    double dx, dy;
    int32_t expected; // the index of the candidate locked; -1: the current target stays
};

std::ostream& operator<<(std::ostream& out, const LockRow& row) { return out << row.name; }

class LockTargetTest : public kit::HeadlessWorld, public testing::WithParamInterface<LockRow> {};

TEST_P(LockTargetTest, MovesTheLockToTheInstanceNearestTheRay)
{
    kit::FixtureWorld world = AsciiWorld({"."});
    world.Object(obj_enemy_166).Object(obj_enemy_550).Object(obj_marker_217);
    Build(world);
    // The enemies stand in as plain targets here: without the enemy family's events.
    for (int32_t object : {obj_enemy_parent, obj_enemy_166, kEnemyChild}) {
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(object, kind);
        Without(object, gml::eGMLEvent_Alarm, 0);
        for (int32_t other : {4, 7})
            Without(object, gml::eGMLEvent_Other, other);
    }
    // The first frame enters the room, so it has to run before the instances are made.
    Frame();
    gml::InstanceRecord* current = Create(kActor, 100.0, 100.0);
    // The ids keep the order of the candidates, so a row's expected value indexes this list
    // directly.
    std::vector<int32_t> ids;
    for (const Candidate& candidate : GetParam().candidates)
        ids.push_back(Create(candidate.object, candidate.x, candidate.y)->id);
    LockTarget() = GMLVarHandle(current->instance);
    gml::lock_target_in_direction(GetParam().dx, GetParam().dy);
    const int32_t expected = GetParam().expected;
    EXPECT_EQ(LockedId(), expected < 0 ? current->id : ids[size_t(expected)]);
}

// Worked example for the first row: the ray runs right from (100, 100). The candidate at (200,
// 150) lies 50 pixels off it, the one at (300, 110) only 10, and the one at (0, 100) is behind, so
// index 1 wins although it is farther away. In the second row dy = 1 points to smaller y, towards
// (105, 0).
INSTANTIATE_TEST_SUITE_P(
    Directions, LockTargetTest,
    testing::Values(
        LockRow{"RightPicksTheNearestToTheRay", {{kActor, 200, 150}, {obj_enemy_166, 300, 110}, {kActor, 0, 100}},
                1.0, 0.0, 1},
        LockRow{"UpCountsUpwards", {{kActor, 200, 100}, {obj_marker_217, 105, 0}}, 0.0, 1.0, 1},
        LockRow{"NothingAheadKeepsTheTarget", {{kActor, 0, 100}, {kActor, 95, 300}}, 1.0, 0.0, -1},
        LockRow{"AThousandPixelsFromTheRayIsTooFar", {{kActor, 500, 1100}}, 1.0, 0.0, -1},
        // Both on the ray: the earlier object of the search order wins over the earlier-made instance.
        LockRow{"ATieGoesToTheFirstInObjectOrder", {{obj_enemy_550, 400, 100}, {obj_enemy_166, 200, 100}}, 1.0,
                0.0, 1},
        LockRow{"ATieInOneObjectGoesToTheFirstInItsList", {{kActor, 400, 100}, {kActor, 200, 100}}, 1.0, 0.0, 0},
        LockRow{"ADescendantOfTheEnemyParentCounts", {{kEnemyChild, 300, 100}}, 1.0, 0.0, 0},
        LockRow{"NoDirectionKeepsTheTarget", {{kActor, 200, 100}}, 0.0, 0.0, -1}),
    [](const testing::TestParamInfo<LockRow>& info) { return info.param.name; });

TEST_F(AsciiRoomTest, LockTargetInDirectionWithoutATargetDoesNothing)
{
    BuildRoom({"."});
    Create(kActor, 200.0, 100.0);
    // A plain int in place of an instance: both its kind and its value must survive the call, even
    // with a candidate in the room.
    LockTarget() = -1234;
    gml::lock_target_in_direction(1.0, 0.0);
    EXPECT_EQ(LockTarget().GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(LockTarget().ToInt(), -1234);
}

} // namespace
