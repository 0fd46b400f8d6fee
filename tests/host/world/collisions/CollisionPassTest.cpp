// The collision pass and the queries in a headless world with recording handlers: motion with friction, solid
// and non-solid contacts, handlers that destroy or create instances, mutual pairs, the contact, outside and
// bounce moves, place tests and segment tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "gml/runtime/values/GMLMath.h"
#include "tests/host/world/CollisionTestSupport.h"

namespace worldtest {
namespace {

using gml::InstanceRecord;

// The sprite's box runs from 0 to 15 on both axes with its origin at 0, so an instance at x covers
// x to x + 16. Two instances on the same row touch when their x differ by less than 16: against a
// wall at 30, x = 14 is the last free place. The positions in the tests below rest on this.
constexpr int32_t kMover = 1;  // 16 x 16, not solid, has events with walls
constexpr int32_t kWall = 2;   // 16 x 16, solid
constexpr int32_t kSolid = 3;  // 16 x 16, solid, has events with walls
constexpr int32_t kEnemy = 4;  // 16 x 16, a child of kWall
constexpr int32_t kPlain = 5;  // 16 x 16, no events
constexpr int32_t kSprite = 10;
constexpr int32_t kCollision = gml::eGMLEvent_Collision;

// Each test gets a new world with the same five objects and places its own instances. The default
// event table gives tests of their own to kMover and kSolid only; a test that needs other pairs
// calls LoadEvents again, which replaces the lists rather than adding to them.
class CollisionPassTest : public CollisionWorldTest {
protected:
    void SetUp() override
    {
        CollisionWorldTest::SetUp();
        MakeCollisionWorld({BodyObject(kMover, kSprite), BodyObject(kWall, kSprite, 1),
                            BodyObject(kSolid, kSprite, 1), BodyObject(kEnemy, kSprite, 0, kWall),
                            BodyObject(kPlain, kSprite)},
                           {{kSprite, 0, 0, 15, 15, 0, 0, 1}});
        // kWall has no events here, yet a handler set for it with kSolid still runs: when a kSolid
        // instance finds the contact, it raises the wall's side as well as its own.
        LoadEvents({{kMover, {kWall}}, {kSolid, {kWall}}});
    }

    // One frame's collision work: the queries that the frame's other work makes update the grid before it.
    void Pass()
    {
        Collisions().UpdateGrid();
        Collisions().ProcessCollisions();
    }

    // Read the body through the record each time instead of keeping the pointer: the record's
    // pointer becomes null once the body is released or the instance destroyed.
    static CollisionBody* Body(InstanceRecord* record) { return record->collisionBody; }
};

// The move uses the speed from before friction. At speed 3 and friction 1 the instance moves the
// full 3 pixels and is left with speed 2; in the second pass 2 - 5 would be negative, so the speed
// ends at 0.
TEST_F(CollisionPassTest, AnInstanceWithoutEventsMovesAndSlowsByItsFriction)
{
    InstanceRecord* plain = Mover(kPlain, 100, 100, 3.0, 30.0);
    SetReal(plain, gml::kSlot_friction, 1.0);
    InstanceRecord* resting = Mover(kPlain, 300, 100, 0.0, 0.0);
    SetReal(resting, gml::kSlot_friction, 1.0);
    Pass();
    EXPECT_DOUBLE_EQ(plain->x, 100.0 + gml::lengthdir_x(3.0, 30.0));
    EXPECT_DOUBLE_EQ(plain->y, 100.0 + gml::lengthdir_y(3.0, 30.0));
    EXPECT_DOUBLE_EQ(plain->speed, 2.0);
    EXPECT_EQ(resting->speed, 0.0) << "friction does not act on a resting instance";
    EXPECT_EQ(resting->x, 300.0);

    SetReal(plain, gml::kSlot_friction, 5.0);
    Pass();
    EXPECT_EQ(plain->speed, 0.0) << "friction stops, never reverses";
}

// Traces a solid mover frame by frame toward a wall at 36. Its probes at 10 and 20 are free, since
// 20 + 16 only reaches 36. The probe at 30 touches and raises events, but whether it may move
// depends on its current place, not on the probe, so it goes from 20 to 30 and only then stays.
TEST_F(CollisionPassTest, ASolidInstanceStopsBeforeAWall)
{
    InstanceRecord* a = Mover(kSolid, 0, 0, 10.0, 0.0);
    InstanceRecord* wall = Create(kWall, 36, 0); // 20 pixels ahead of A's right edge
    Handle(kSolid, kCollision, kWall);
    Handle(kWall, kCollision, kSolid);

    Pass();
    EXPECT_EQ(a->x, 10.0) << "the one probe at 10 (the step of 32 clipped) is free";
    Pass();
    EXPECT_EQ(a->x, 20.0);
    EXPECT_TRUE(CallsOf(kCollision).empty());

    Pass();
    const std::vector<Call> both = {{kSolid, kCollision, kWall, a->id, wall->id},
                                    {kWall, kCollision, kSolid, wall->id, a->id}};
    EXPECT_EQ(CallsOf(kCollision), both) << "the probe at 30 touches: both sides get their event";
    EXPECT_EQ(a->x, 30.0) << "free where it was, so it still moves";

    Pass();
    EXPECT_EQ(a->x, 30.0) << "touching at its own place: it does not move";
    // The contact is raised again in every pass while it lasts: two calls from the third pass and
    // two from this one.
    EXPECT_EQ(CallsOf(kCollision).size(), 4u);
}

// The enemy at 8 overlaps the mover at 0 but is not solid itself. The mover's own solid flag alone
// decides that it stays, and the single call comes from matching the enemy to the wall event
// through its parent.
TEST_F(CollisionPassTest, TheOtherSolidFlagPlaysNoPart)
{
    InstanceRecord* a = Mover(kSolid, 0, 0, 10.0, 0.0);
    Create(kEnemy, 8, 0); // not solid, a wall by its parent
    Handle(kSolid, kCollision, kWall);
    Pass();
    EXPECT_EQ(CallsOf(kCollision).size(), 1u);
    EXPECT_EQ(a->x, 0.0) << "A is solid: it stays, touching";
}

// The handler runs while the pass is still going through the candidates it gathered, and PlaceFree
// makes a search of its own. If both used the same list, the nested query would overwrite it and
// the second wall could be lost.
TEST_F(CollisionPassTest, AQueryFromAHandlerLeavesThePassCandidatesAlone)
{
    InstanceRecord* bullet = Mover(kMover, 0, 0, 0.0, 0.0);
    InstanceRecord* first = Create(kWall, 8, 0);
    InstanceRecord* second = Create(kWall, 0, 8);
    Create(kPlain, 500, 300);
    Handle(kMover, kCollision, kWall, [&](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        // True although a kPlain instance stands at exactly that place, because the last argument
        // limits the test to solid instances.
        EXPECT_TRUE(Collisions().PlaceFree(self->GetRecord()->collisionBody, 500, 300, true));
    });
    Pass();
    std::vector<int32_t> others;
    for (const Call& call : CallsOf(kCollision))
        others.push_back(call.other);
    // The test looks for both walls without fixing which comes first.
    EXPECT_EQ(others.size(), 2u);
    EXPECT_NE(std::find(others.begin(), others.end(), first->id), others.end());
    EXPECT_NE(std::find(others.begin(), others.end(), second->id), others.end());
    EXPECT_EQ(bullet->x, 0.0);
}

TEST_F(CollisionPassTest, ANonSolidBulletIsSeenAtItsProbeAndPutBack)
{
    InstanceRecord* bullet = Mover(kMover, 0, 0, 40.0, 0.0);
    Create(kEnemy, 50, 0); // an enemy is a wall by its parent
    double seenAt = -1.0;
    Handle(kMover, kCollision, kWall, [&](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        seenAt = self->GetRecord()->x;
    });
    Pass();
    // The first probe at 32 reaches 48 and misses the enemy at 50. The second would be at 64 but
    // is clipped to the speed of 40, where the box reaches 56 and touches, so the handler sees x =
    // 40.
    EXPECT_EQ(seenAt, 2.0 * 32.0 > 40.0 ? 40.0 : 64.0) << "the second probe, clipped to the full speed";
    EXPECT_EQ(bullet->x, 40.0) << "put back, then moved by its speed";
}

// The mover is put back from its probe only if the handler left it there. Here the handler's -100
// stands, and the frame's step of 40 is added to it.
TEST_F(CollisionPassTest, AHandlerThatMovesTheBulletKeepsItsMove)
{
    InstanceRecord* bullet = Mover(kMover, 0, 0, 40.0, 0.0);
    Create(kWall, 50, 0);
    Handle(kMover, kCollision, kWall, [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        self->GetRecord()->SetX(-100.0);
    });
    Pass();
    EXPECT_EQ(bullet->x, -100.0 + 40.0);
}

TEST_F(CollisionPassTest, DestroyingTheMoverEndsItsProcessing)
{
    InstanceRecord* a = Mover(kSolid, 0, 0, 10.0, 0.0);
    Create(kWall, 20, 0);
    Create(kWall, 20, 20);
    Handle(kSolid, kCollision, kWall, [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        DestroyInGame(self->GetRecord());
    });
    Handle(kWall, kCollision, kSolid);
    Pass();
    EXPECT_EQ(a->x, 0.0) << "destroyed: it does not move this frame";
    EXPECT_EQ(Body(a), nullptr);
    // These are the two sides of the one contact: the wall's handler still runs after the mover's
    // handler has destroyed the mover.
    EXPECT_EQ(CallsOf(kCollision).size(), 2u) << "no further candidate is dispatched";
}

// The mover is solid and overlaps the wall from the start, so it would normally stay at 0. The
// wall destroys itself in its own handler, and without that contact the mover takes its full step
// of 10.
TEST_F(CollisionPassTest, DestroyingTheOtherOfASolidPairEndsTheCandidates)
{
    InstanceRecord* a = Mover(kSolid, 0, 0, 10.0, 0.0);
    InstanceRecord* wall = Create(kWall, 5, 0); // touching already
    Handle(kWall, kCollision, kSolid, [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        DestroyInGame(self->GetRecord());
    });
    Pass();
    EXPECT_TRUE(wall->destroyed);
    EXPECT_EQ(a->x, 10.0) << "the candidate loop ends and A moves";
}

// With events on both objects, each instance is visited and finds the same contact. The visit to a
// raises its own side and then b's; the visit to b raises b's side first. One contact therefore
// gives four calls in this exact order.
TEST_F(CollisionPassTest, MutualPairsFireBothHandlersFromEachSide)
{
    LoadEvents({{kSolid, {kWall}}, {kWall, {kSolid}}});
    InstanceRecord* a = Mover(kSolid, 0, 0, 0.0, 0.0);
    InstanceRecord* b = Create(kWall, 8, 0);
    Handle(kSolid, kCollision, kWall);
    Handle(kWall, kCollision, kSolid);
    Pass();
    const Call ab{kSolid, kCollision, kWall, a->id, b->id};
    const Call ba{kWall, kCollision, kSolid, b->id, a->id};
    EXPECT_EQ(CallsOf(kCollision), (std::vector<Call>{ab, ba, ba, ab}));
}

TEST_F(CollisionPassTest, EventsLoadedAgainTakeEffectInTheNextPass)
{
    LoadEvents({{kMover, {kPlain}}});
    Mover(kMover, 0, 0, 0.0, 0.0);
    Create(kEnemy, 8, 0); // a wall by its parent
    Handle(kMover, kCollision, kWall);
    Pass();
    // The handler for walls is set, but the loaded table now lists only kPlain for the mover. A
    // handler alone does not make an instance look for contacts.
    EXPECT_TRUE(CallsOf(kCollision).empty());
    LoadEvents({{kMover, {kWall}}});
    Pass();
    EXPECT_EQ(CallsOf(kCollision).size(), 1u) << "the mover has an event with walls now";
    LoadEvents({{kMover, {kPlain}}});
    Pass();
    EXPECT_EQ(CallsOf(kCollision).size(), 1u) << "and no longer";
}

TEST_F(CollisionPassTest, AnInstanceMadeDuringThePassIsVisited)
{
    Mover(kMover, 0, 0, 0.0, 0.0);
    Create(kWall, 8, 0);
    InstanceRecord* made = nullptr;
    Handle(kMover, kCollision, kWall, [&](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
        // The guard keeps the handler from making more than one instance, however often it is
        // called.
        if (!made)
            made = Mover(kPlain, 300, 300, 5.0, 0.0);
    });
    Pass();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->x, 305.0) << "visited and moved in the same pass";
}

// A wall comes to touch a resting mover across a 64-pixel cell edge (from x 100, in the second cell, to x 12,
// in the first) in a frame whose other work made no query: the pass finds the contact in that frame.
enum class WallArrives { MovedBeforeThePass, MadeBeforeThePass, MovedByAHandlerEarlierInThePass };

class CollisionAcrossCellEdgeTest : public CollisionPassTest, public testing::WithParamInterface<WallArrives> {};

TEST_P(CollisionAcrossCellEdgeTest, IsRaisedInTheFrameItHappens)
{
    InstanceRecord* first = nullptr;
    InstanceRecord* wall = nullptr;
    if (GetParam() == WallArrives::MovedByAHandlerEarlierInThePass) {
        first = Mover(kSolid, 300, 200, 0.0, 0.0); // visited before the mover, touching a wall of its own
        Create(kWall, 308, 200);
    }
    InstanceRecord* mover = Mover(kMover, 0, 0, 0.0, 0.0);
    if (GetParam() != WallArrives::MadeBeforeThePass)
        wall = Create(kWall, 100, 0);
    // Links the wall to its old cells before it moves, or leaves it out of the grid if it is not
    // made yet. The later change then has to be picked up by the pass itself.
    Collisions().UpdateGrid(); // the previous frame's queries
    switch (GetParam()) {
    case WallArrives::MovedBeforeThePass:
        wall->SetX(12.0);
        break;
    case WallArrives::MadeBeforeThePass:
        wall = Create(kWall, 12, 0);
        break;
    case WallArrives::MovedByAHandlerEarlierInThePass:
        Handle(kSolid, kCollision, kWall, [&](gml::GMLObjectInstance*, gml::GMLObjectInstance*) { wall->SetX(12.0); });
        break;
    }
    Handle(kMover, kCollision, kWall);
    // Called directly instead of through Pass(), whose UpdateGrid would bring the wall into its
    // new cell first and hide a pass that works with stale cells.
    Collisions().ProcessCollisions();
    std::vector<Call> moverCalls;
    for (const Call& call : CallsOf(kCollision))
        if (call.object == kMover)
            moverCalls.push_back(call);
    EXPECT_EQ(moverCalls, (std::vector<Call>{{kMover, kCollision, kWall, mover->id, wall->id}}));
    if (first) {
        EXPECT_EQ(CallsOf(kCollision).front().self, first->id) << "the handler ran first";
    }
}

// The names are indexed by the enum's value, so they must stay in the order of WallArrives.
// GoogleTest also needs them to be unique and made of letters, digits and underscores only.
std::string WallArrivalName(const testing::TestParamInfo<WallArrives>& info)
{
    static const char* const names[] = {"MovedBeforeThePass", "MadeBeforeThePass", "MovedByAHandlerEarlierInThePass"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Walls, CollisionAcrossCellEdgeTest,
                         testing::Values(WallArrives::MovedBeforeThePass, WallArrives::MadeBeforeThePass,
                                         WallArrives::MovedByAHandlerEarlierInThePass),
                         WallArrivalName);

// A loop that probes until it has covered the speed would never finish with infinity, and
// comparisons with NaN are false. The main check is that Pass comes back at all; the wall stands
// far away so that no contact ends the probing early.
TEST_F(CollisionPassTest, ANonFiniteSpeedEndsAfterOneProbe)
{
    for (double speed : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        InstanceRecord* a = Mover(kMover, 0, 0, speed, 0.0);
        Create(kWall, 300, 300);
        Pass(); // returns
        EXPECT_TRUE(Body(a) != nullptr);
        // Releases the body so that the NaN mover takes no part in the pass for infinity.
        Collisions().ReleaseBody(Body(a));
    }
}

// --- moves ------------------------------------------------------------------------------------------------------

TEST_F(CollisionPassTest, MoveToContactStepsOnePixelAtATime)
{
    InstanceRecord* a = Create(kPlain, 0, 100);
    Collisions().MoveInstance(Body(a), 0.0, -5.0, 1, false);
    EXPECT_EQ(a->x, 1000.0) << "a negative distance means 1000 steps";
    Collisions().MoveInstance(Body(a), 0.0, std::numeric_limits<double>::quiet_NaN(), 1, false);
    EXPECT_EQ(a->x, 2000.0) << "so does a NaN";
    Collisions().MoveInstance(Body(a), 0.0, std::numeric_limits<double>::infinity(), 1, false);
    EXPECT_EQ(a->x, 3000.0) << "and an infinite distance";
    Collisions().MoveInstance(Body(a), 0.0, 0.0, 1, false);
    EXPECT_EQ(a->x, 3000.0);
    Collisions().MoveInstance(Body(a), 180.0, 2.5, 1, false);
    EXPECT_EQ(a->x, 2997.0) << "at most ceil(2.5) steps";
    // The last of the three steps went from 2998 to 2997, so xprevious holds the place before the
    // last single step, not the place where the whole move began.
    EXPECT_EQ(a->xprevious, 2998.0);

    InstanceRecord* b = Create(kPlain, 0, 0);
    Create(kWall, 30, 0);
    Collisions().MoveInstance(Body(b), 0.0, 100.0, 1, true);
    EXPECT_EQ(b->x, 14.0) << "the last free place before the wall at 30";
}

TEST_F(CollisionPassTest, MoveOutsideStepsUntilFree)
{
    InstanceRecord* a = Create(kPlain, 0, 0);
    Collisions().MoveInstance(Body(a), 0.0, 50.0, 4, true);
    EXPECT_EQ(a->x, 0.0) << "not touching: nothing";

    Create(kWall, 10, 0);
    Collisions().MoveInstance(Body(a), 180.0, 50.0, 4, true);
    // The box must end at or before the wall's left edge at 10, and -6 + 16 = 10, which takes six
    // steps of one pixel.
    EXPECT_EQ(a->x, -6.0) << "the first free place";
    a->SetX(0.0);
    Collisions().MoveInstance(Body(a), 180.0, 3.0, 4, true);
    EXPECT_EQ(a->x, -3.0) << "out of steps: stays where it still touches";
    a->SetX(0.0);
    Collisions().MoveInstance(Body(a), 180.0, std::numeric_limits<double>::quiet_NaN(), 4, true);
    EXPECT_EQ(a->x, -6.0) << "a NaN distance steps like a negative one";
}

// The ball at 100 already overlaps the wall at 110 and meets its upright side head on, so both
// modes turn direction 0 to 180. Setting xprevious to 50 beforehand shows that any change made to
// it during the test is undone.
TEST_F(CollisionPassTest, BounceTurnsTheDirectionAndKeepsThePosition)
{
    for (int32_t mode : {2, 3}) {
        InstanceRecord* ball = Mover(kPlain, 100, 0, 3.0, 0.0);
        SetReal(ball, gml::kSlot_xprevious, 50.0);
        InstanceRecord* wall = Create(kWall, 110, 0);
        Collisions().MoveInstance(Body(ball), 0.0, 0.0, mode, true);
        EXPECT_DOUBLE_EQ(ball->direction, 180.0) << mode;
        EXPECT_EQ(ball->x, 100.0) << mode;
        EXPECT_EQ(ball->xprevious, 50.0) << "restored" << mode;
        // The next mode makes its own wall at the same place, so this one must stop taking part
        // first.
        Collisions().ReleaseBody(Body(wall));
    }
}

// Mode 7 takes the whole distance in one move and ends at 12, inside the wall at 10. A null body
// is accepted and nothing is moved.
TEST_F(CollisionPassTest, OtherModesMoveWithoutATest)
{
    InstanceRecord* a = Create(kPlain, 0, 0);
    Create(kWall, 10, 0);
    Collisions().MoveInstance(Body(a), 0.0, 12.0, 7, true);
    EXPECT_EQ(a->x, 12.0);
    Collisions().MoveInstance(nullptr, 0.0, 12.0, 7, true); // nothing
}

// --- place and segment tests ------------------------------------------------------------------------------------

TEST_F(CollisionPassTest, PlaceFreeTestsThePlaceAndLeavesThePosition)
{
    InstanceRecord* a = Create(kPlain, 100, 100);
    EXPECT_TRUE(Collisions().PlaceFree(Body(a), 100, 100, true)) << "alone at its own place";
    Create(kWall, 200, 100);
    Create(kMover, 300, 100);
    // At 190 the box reaches 206 and overlaps the wall at 200. At 290 it overlaps the mover at 300
    // in the same way, but that one is not solid and counts only when the last argument is false.
    EXPECT_FALSE(Collisions().PlaceFree(Body(a), 190, 100, true));
    EXPECT_TRUE(Collisions().PlaceFree(Body(a), 290, 100, true)) << "only solid instances count";
    EXPECT_FALSE(Collisions().PlaceFree(Body(a), 290, 100, false));
    EXPECT_EQ(a->x, 100.0);
    EXPECT_EQ(a->y, 100.0);
    // Reads x through the instance's variable as well, so that the record and what a script reads
    // are both seen to be back at 100.
    EXPECT_EQ(a->instance->GetVariable(gml::kSlot_x)->ToReal(), 100.0);
    EXPECT_TRUE(Body(a)->m_queued) << "queued to go back to its own cells";
    Collisions().UpdateGrid();
    EXPECT_TRUE(Collisions().PlaceFree(Body(a), 100, 100, true));
    // Without a body the answer is false, that is, not free.
    EXPECT_FALSE(Collisions().PlaceFree(nullptr, 0, 0, true));
}

// The line at y = 8 passes through the wall covering 0 to 16. The one at y = 100 runs between that
// wall and the one starting at 200, so it meets nothing.
TEST_F(CollisionPassTest, CollisionLineCrossesTheFirstWall)
{
    InstanceRecord* walls[3] = {Create(kWall, 100, 0), Create(kWall, 100, 200), Create(kWall, 300, 300)};
    CollisionBody* bodies[3] = {Body(walls[0]), Body(walls[1]), Body(walls[2])};
    EXPECT_TRUE(Collisions().CollisionLine(bodies, 3, 0, 8, 200, 8));
    EXPECT_FALSE(Collisions().CollisionLine(bodies, 3, 0, 100, 200, 100));
    for (CollisionBody* body : bodies)
        Collisions().ReleaseBody(body);
    // The array still points to the released bodies, which stay in the pool, so the test must skip
    // those that are not active even though their old places lie on the line.
    EXPECT_FALSE(Collisions().CollisionLine(bodies, 3, 0, 8, 200, 8)) << "no active body";
    EXPECT_FALSE(Collisions().CollisionLine(bodies, 0, 0, 8, 200, 8));
}

} // namespace
} // namespace worldtest
