/*
 * Exercises the collision, movement and solidity built-ins against small rooms drawn as text. A
 * test draws its room with BuildRoom, fetches the placed instances through Actor or Nth, calls a
 * built-in at trial coordinates from Centre, and compares the answer and often the state left
 * behind. BuildRoom has to run before Actor and Nth, since they look up what it placed. Several
 * tests read a value both from the instance's variable slot and from its record, because the two
 * have to agree. Where the outcome depends on what is queued for the grid, the test calls
 * UpdateGrid itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "gml/builtins/world/GMLCollisionHooks.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "host/world/collisions/CollisionManager.h"
#include "tests/gml/builtins/world/AsciiRoomWorld.h"

namespace {

using namespace worldtest;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// [n, objects...] as the generated code builds it.
GMLVarHandle ObjectArray(const std::vector<int32_t>& objects)
{
    GMLVarHandle array(gml::eGMLVarType_Array);
    // Element 0 is the count that bounds place_meeting's walk, so the objects start at index 1:
    // {A, B} becomes [2, A, B]. A count smaller than the list would hide its tail.
    array.Index(0) = int32_t(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        array.Index(int32_t(i + 1)) = GMLVarHandle(gml::GetGMLObject(objects[i]));
    return array;
}

// ---- place_meeting with objects ----------------------------------------------------------------------------------

// The actor tried over each cell of the row: a, b, A's child c, the unlisted d, and an empty cell.
const std::vector<std::string> kMeetingRow = {
    "..........",
    ".@.a.b.c.d",
};

// One trial position with two expected answers, so a single row shows how the array form and the
// single-object form differ over the same cell.
struct MeetingRow {
    const char* name;
    int32_t cell; // the column the actor is tried at, in row 1
    bool meetsArray; // with [2, A, B]
    bool meetsA;     // with A alone
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the same namespace
// as the row type. Without it a failing case would be printed as raw bytes instead of its name.
std::ostream& operator<<(std::ostream& out, const MeetingRow& row) { return out << row.name; }

class PlaceMeetingObjectsTest : public AsciiRoomTest, public testing::WithParamInterface<MeetingRow> {};

TEST_P(PlaceMeetingObjectsTest, FindsTheListedObjectsAndTheirDescendantsAndNothingElse)
{
    BuildRoom(kMeetingRow);
    GMLObjectInstance* actor = Actor();
    ASSERT_NE(actor, nullptr);
    const GMLVarHandle self(actor);
    // A cell is 16 pixels wide and Centre gives its middle, so cell 3 is tried at 3 * 16 + 8 = 56.
    const double x = Centre(GetParam().cell);
    const double y = Centre(1);
    // The two calls share one position and differ in the target alone. Over b, at cell 5, the
    // array answers true and A alone answers false, which shows that the second array element is
    // really tried.
    EXPECT_EQ(gml::place_meeting(self, self, x, y, ObjectArray({kObjectA, kObjectB})), GetParam().meetsArray);
    EXPECT_EQ(gml::place_meeting(self, self, x, y, ObjectValue(kObjectA)), GetParam().meetsA);
    EXPECT_EQ(Real(actor, gml::kSlot_x), Centre(1)) << "the trial position is restored";
    EXPECT_EQ(actor->GetRecord()->x, Centre(1));
    // The actor is drawn at column 1 of row 1, so the same Centre(1), 24, is the right resting
    // value for x and for y.
    EXPECT_EQ(actor->GetRecord()->y, Centre(1));
}

// The third row is the inheritance case: c is neither A nor B, yet it counts for both targets
// because it descends from A.
INSTANTIATE_TEST_SUITE_P(Cells, PlaceMeetingObjectsTest,
                         testing::Values(MeetingRow{"OverA", 3, true, true}, MeetingRow{"OverB", 5, true, false},
                                         MeetingRow{"OverAChildOfA", 7, true, true},
                                         MeetingRow{"OverAnUnlistedObject", 9, false, false},
                                         MeetingRow{"OverNothing", 4, false, false}),
                         [](const testing::TestParamInfo<MeetingRow>& info) { return info.param.name; });

// The lists in turn, twice round: what one list asks is never answered from another's, the list asked just
// before included.
TEST_F(AsciiRoomTest, PlaceMeetingWithListsInTurnAnswersEachForItsOwnObjects)
{
    BuildRoom(kMeetingRow);
    const GMLVarHandle self(Actor());
    // The order matters, as neighbouring turns are chosen to disagree. {A, B} at cell 9 is false
    // although {C} and {B, C} were true there earlier, so an answer carried over from another list
    // would show up. kObjectC is what the letter d places at cell 9, not the letter c at cell 7.
    const struct {
        std::vector<int32_t> objects;
        int32_t cell;
        bool meets;
    } turns[] = {
        {{kObjectA}, 3, true},           {{kObjectB}, 5, true},          {{kObjectB, kObjectC}, 9, true},
        {{kObjectA, kObjectB}, 7, true}, {{kObjectC}, 9, true},          {{kObjectA}, 5, false},
        {{kObjectB}, 5, true},           {{kObjectA, kObjectB}, 9, false}, {{kObjectB, kObjectA}, 7, true},
    };
    // The second round asks the same questions once all the lists have been seen, so anything
    // remembered from the first round is in play. It also puts {B, A} directly before {A}.
    for (int32_t round = 0; round < 2; ++round) {
        for (size_t i = 0; i < std::size(turns); ++i) {
            // A list of one is passed as a plain object value rather than as [1, A], so the turns
            // switch between both target forms as well as between lists.
            const GMLVarHandle target =
                turns[i].objects.size() == 1 ? ObjectValue(turns[i].objects[0]) : ObjectArray(turns[i].objects);
            EXPECT_EQ(gml::place_meeting(self, self, Centre(turns[i].cell), Centre(1), target), turns[i].meets)
                << "round " << round << ", turn " << i;
        }
    }
}

TEST_F(AsciiRoomTest, PlaceMeetingArrayElementsThatNameNoObjectAreSkippedAndTheCountBoundsTheWalk)
{
    BuildRoom(kMeetingRow);
    const GMLVarHandle self(Actor());
    GMLVarHandle array(gml::eGMLVarType_Array);
    array.Index(0) = 3;
    // A string stands where an object is expected. The walk has to step over it and go on, not
    // stop, or B at element 2 would never be reached.
    array.Index(1) = u"not an object";
    array.Index(2) = GMLVarHandle(gml::GetGMLObject(kObjectB));
    array.Index(3) = GMLVarHandle(gml::GetGMLObject(kObjectA));
    EXPECT_TRUE(gml::place_meeting(self, self, Centre(5), Centre(1), array)) << "B, after a skipped element";
    EXPECT_TRUE(gml::place_meeting(self, self, Centre(3), Centre(1), array));
    // With the count at 2 the walk covers elements 1 and 2, the string and B. A is still stored at
    // element 3 but no longer takes part, so the place over a, true a moment ago, is now false.
    array.Index(0) = 2;
    EXPECT_FALSE(gml::place_meeting(self, self, Centre(3), Centre(1), array)) << "element 3 lies past the count";
    // The array holds three objects after its count, so the walk has to end at the array's real
    // length. Trusting the count would read far beyond the last element.
    array.Index(0) = 1000000000;
    EXPECT_TRUE(gml::place_meeting(self, self, Centre(3), Centre(1), array)) << "a count past the end";
}

TEST_F(AsciiRoomTest, PlaceMeetingNeverCountsTheCallersOwnInstance)
{
    BuildRoom({"@.@"});
    // Nth counts from 0, and the instance at column 0 has to be the one taken here: the first
    // check tries its own place, the second the place of the other actor at column 2.
    GMLObjectInstance* first = Nth(kActor, 0);
    const GMLVarHandle self(first);
    EXPECT_FALSE(gml::place_meeting(self, self, Centre(0), Centre(0), ObjectValue(kActor)))
        << "its own object at its own place";
    EXPECT_TRUE(gml::place_meeting(self, self, Centre(2), Centre(0), ObjectValue(kActor)))
        << "the other instance of the object";
}

TEST_F(AsciiRoomTest, PlaceMeetingWithAnInstanceTestsThatInstanceAlone)
{
    BuildRoom({"@.a.b.a"});
    const GMLVarHandle self(Actor());
    const GMLVarHandle firstA(Nth(kObjectA, 0));
    const GMLVarHandle b(Nth(kObjectB, 0));
    EXPECT_TRUE(gml::place_meeting(self, self, Centre(2), Centre(0), firstA));
    EXPECT_FALSE(gml::place_meeting(self, self, Centre(6), Centre(0), firstA)) << "the other A is not the target";
    EXPECT_FALSE(gml::place_meeting(self, self, Centre(2), Centre(0), b));
    // The target here is a number, the id of b, instead of an instance value. It has to resolve to
    // the same instance, so the test at b's cell is true.
    EXPECT_TRUE(gml::place_meeting(self, self, Centre(4), Centre(0), GMLVarHandle(Nth(kObjectB)->GetId())))
        << "an instance id";
    EXPECT_FALSE(gml::place_meeting(self, self, Centre(4), Centre(0), GMLVarHandle(-4))) << "an id naming none";
}

// At the place the actor stands (the most common test) its body is queued for the grid all the same, as the
// trial's writes would queue it; met or not, at its place or elsewhere, the actor stands where it stood.
TEST_F(AsciiRoomTest, PlaceMeetingAtItsOwnPlaceQueuesTheBodyAndEveryTestLeavesThePlace)
{
    BuildRoom({"@.a"});
    GMLObjectInstance* actor = Actor();
    GMLObjectInstance* a = Nth(kObjectA, 0);
    const GMLVarHandle self(actor);
    gml::InstanceRecord* record = actor->GetRecord();
    // Updating the grid empties the queue, which gives a known start: the body is not queued, so a
    // mark seen later can come from the place_meeting call alone.
    GetCollisionManager()->UpdateGrid();
    ASSERT_FALSE(record->bodyQueued);
    EXPECT_FALSE(gml::place_meeting(self, self, Centre(0), Centre(0), GMLVarHandle(a)));
    EXPECT_TRUE(record->bodyQueued) << "the moved mark";
    // Puts a on top of the actor so that the next test at the actor's own place is a hit. The
    // update that follows links a at its new place and clears the actor's mark again, so the hit
    // case is checked from a clean start like the miss.
    a->SetX(Centre(0));
    GetCollisionManager()->UpdateGrid();
    EXPECT_TRUE(gml::place_meeting(self, self, Centre(0), Centre(0), GMLVarHandle(a)));
    EXPECT_TRUE(record->bodyQueued);
    EXPECT_TRUE(gml::place_meeting(self, self, Centre(0), Centre(0), ObjectValue(kObjectA)));
    EXPECT_FALSE(gml::place_meeting(self, self, Centre(2), Centre(0), GMLVarHandle(a))) << "tried elsewhere";
    EXPECT_EQ(Real(actor, gml::kSlot_x), Centre(0));
    EXPECT_EQ(Real(actor, gml::kSlot_y), Centre(0));
    EXPECT_EQ(record->x, Centre(0));
    EXPECT_EQ(record->y, Centre(0));
}

TEST_F(AsciiRoomTest, PlaceMeetingWithoutATargetOrWithTwoObjectsIsFalseAndAnObjectSelfTradesPlaces)
{
    BuildRoom({"@.a"});
    const GMLVarHandle actor(Actor());
    EXPECT_FALSE(gml::place_meeting(actor, actor, Centre(2), Centre(0), GMLVarHandle())) << "undefined target";
    // Both self and target are objects, so neither can be the instance that is moved to the trial
    // place. The answer is false even though a stands at that very cell.
    EXPECT_FALSE(gml::place_meeting(ObjectValue(kActor), actor, Centre(2), Centre(0), ObjectValue(kObjectA)));
    // The object becomes the target and the instance the one that is moved.
    EXPECT_TRUE(gml::place_meeting(ObjectValue(kObjectA), actor, Centre(2), Centre(0), actor));
    // At cell 1 the actor's box spans 20 to 27 and a's cell begins at 32, so they do not touch.
    // That shows the trial position is applied to the instance in the other argument.
    EXPECT_FALSE(gml::place_meeting(ObjectValue(kObjectA), actor, Centre(1), Centre(0), actor));
    EXPECT_EQ(Actor()->GetRecord()->x, Centre(0));
}

// Each object a meeting test names reaches the hook, with the built-in's name, whether or not it or self has a
// body: what a tool holds to the objects' bodies. Nothing for a place_meeting that names nothing or whose self is no
// instance.
TEST_F(AsciiRoomTest, MeetingTestsNameTheirObjectsToTheHookWhateverTheBodies)
{
    BuildRoom({"@.a"});
    gml::InstanceRecord* bodiless = Create(kEnemyChild, Centre(2), Centre(0));
    ASSERT_NE(bodiless, nullptr);
    ASSERT_EQ(bodiless->collisionBody, nullptr);
    const GMLVarHandle actor(Actor());
    const GMLVarHandle nobody(bodiless->instance);
    using Named = std::vector<std::pair<int32_t, std::string>>;
    // Static, so the lambda below can use it without a capture and the vector outlives the test
    // body that installs the hook. It also means names pile up until they are cleared.
    static Named s_named;
    gml::CollisionHooks().namesObject = [](int32_t object, const char* builtin) {
        s_named.emplace_back(object, builtin);
    };
    const struct {
        const char* name;
        std::function<void()> test;
        // Compared as a whole vector, so the order of the names and any repeated name count, not
        // just which objects appear.
        Named named;
    } cases[] = {
        {"an instance without a body", [&] { gml::place_meeting(actor, actor, Centre(2), Centre(0), nobody); },
         {{kEnemyChild, "place_meeting"}}},
        {"its id", [&] {
             gml::place_meeting(actor, actor, Centre(2), Centre(0), GMLVarHandle(bodiless->instance->GetId()));
         }, {{kEnemyChild, "place_meeting"}}},
        {"a list", [&] {
             // The actor is tried right over a, so the first listed object is already met, and
             // still the second one has to be named. Naming therefore covers the whole list and
             // may not end at the first hit.
             gml::place_meeting(actor, actor, Centre(2), Centre(0), ObjectArray({kObjectA, kEnemyChild}));
         }, {{kObjectA, "place_meeting"}, {kEnemyChild, "place_meeting"}}},
        {"from a self without a body",
         [&] { gml::place_meeting(nobody, nobody, Centre(2), Centre(0), ObjectValue(kObjectA)); },
         {{kObjectA, "place_meeting"}}},
        {"from an object self, which trades places with the instance",
         [&] { gml::place_meeting(ObjectValue(kObjectA), actor, Centre(2), Centre(0), actor); },
         {{kObjectA, "place_meeting"}}},
        {"no target", [&] { gml::place_meeting(actor, actor, Centre(2), Centre(0), GMLVarHandle()); }, {}},
        {"a line past an object without bodies", [&] {
             gml::collision_line(actor, actor, 0.0, Centre(0), Centre(2), Centre(0),
                                 gml::GetGMLObject(kEnemyChild), 1, true);
         }, {{kEnemyChild, "collision_line"}}},
        {"sight from a self without a body", [&] {
             // The self has no body, so there is no walk to make, yet the five objects the sight
             // test deals with are expected by name and in this order.
             GMLVarHandle result;
             gml::sight_test(result, bodiless->instance, bodiless->instance, GMLVarHandle(Centre(0)),
                             GMLVarHandle(Centre(0)), GMLVarHandle(4));
         }, {{obj_obstacle_50, "sight_test"}, {obj_window_55, "sight_test"}, {obj_window_broken_56, "sight_test"},
             {obj_window_57, "sight_test"}, {obj_window_broken_58, "sight_test"}}},
    };
    for (const auto& c : cases) {
        // Drops what the previous case reported. Room setup and the building of the case table run
        // before the first clear, so they cannot leak into a comparison either.
        s_named.clear();
        c.test();
        EXPECT_EQ(s_named, c.named) << c.name;
    }
}

// ---- place_free ------------------------------------------------------------------------------------------------

TEST_F(AsciiRoomTest, PlaceFreeCountsSolidBodiesOnlyAndIsFreeForAnInstanceWithoutABody)
{
    BuildRoom({"@.#.a"});
    const GMLVarHandle actor(Actor());
    EXPECT_FALSE(gml::place_free(actor, actor, Centre(2), Centre(0)));
    EXPECT_TRUE(gml::place_free(actor, actor, Centre(4), Centre(0))) << "a is not solid";
    EXPECT_TRUE(gml::place_free(actor, actor, Centre(1), Centre(0)));
    gml::InstanceRecord* bodiless = Create(kEnemyChild, Centre(0), Centre(0));
    ASSERT_NE(bodiless, nullptr);
    ASSERT_EQ(bodiless->collisionBody, nullptr);
    const GMLVarHandle value(bodiless->instance);
    EXPECT_TRUE(gml::place_free(value, value, Centre(2), Centre(0))) << "no body: always free";
    // The same bodiless instance over the same wall: place_free says free and place_meeting says
    // not met. Both follow from having no body to overlap with.
    EXPECT_FALSE(gml::place_meeting(value, value, Centre(2), Centre(0), ObjectValue(kWall)));
}

TEST_F(AsciiRoomTest, PlaceFreeAndPlaceMeetingFollowAWallMadeNotSolidAndSolidAgain)
{
    BuildRoom({"@.#.a"});
    const GMLVarHandle actor(Actor());
    GMLObjectInstance* wall = Nth(kWall);
    *wall->GetVariable(gml::kSlot_solid) = 0;
    EXPECT_TRUE(gml::place_free(actor, actor, Centre(2), Centre(0))) << "the wall is not solid now";
    EXPECT_TRUE(gml::place_meeting(actor, actor, Centre(2), Centre(0), ObjectValue(kWall))) << "but still there";
    *wall->GetVariable(gml::kSlot_solid) = 1;
    EXPECT_FALSE(gml::place_free(actor, actor, Centre(2), Centre(0))) << "solid again";
    // SetBuiltin is another way to write solid, beside assigning through GetVariable as above.
    // place_free has to notice a change made by either route.
    gml::GMLVar solid(1);
    Nth(kObjectA)->SetBuiltin(gml::kSlot_solid, solid);
    EXPECT_FALSE(gml::place_free(actor, actor, Centre(4), Centre(0))) << "a made solid";
}

// ---- movement --------------------------------------------------------------------------------------------------

// The actor in a corridor, its box at x - 4 .. x + 3; the wall's box begins at 8 x 16 = 128, so contact stops the
// actor at 124. The second row starts the actor inside a wall.
const std::vector<std::string> kCorridor = {
    "##########",
    "#@......##",
    "##########",
};

struct ContactRow {
    const char* name;
    bool insideWall;
    // The most one-pixel steps to take. A negative value sets no limit, and 0 allows no step at
    // all.
    double maximum;
    double x;         // where the actor ends
    double xprevious; // the position before its last step
};

std::ostream& operator<<(std::ostream& out, const ContactRow& row) { return out << row.name; }

class MoveContactTest : public AsciiRoomTest, public testing::WithParamInterface<ContactRow> {};

TEST_P(MoveContactTest, StepsOnePixelAtATimeUpToTheWall)
{
    BuildRoom(kCorridor);
    GMLObjectInstance* actor = Actor();
    // Column 8 of the corridor's middle row is a wall, so Centre(8), 136, starts the actor
    // overlapping it. Centre(1), 24, is the free start.
    const double start = GetParam().insideWall ? Centre(8) : Centre(1);
    actor->SetX(start);
    *actor->GetVariable(gml::kSlot_xprevious) = -1.0;
    *actor->GetVariable(gml::kSlot_yprevious) = -1.0;
    const GMLVarHandle self(actor);
    // Direction 0 is to the right. At x 124 the actor's box covers 120 to 127, and one more pixel
    // would put it on the wall's first column, 128.
    gml::move_contact_solid(self, self, 0.0, GetParam().maximum);
    EXPECT_EQ(Real(actor, gml::kSlot_x), GetParam().x);
    EXPECT_EQ(Real(actor, gml::kSlot_xprevious), GetParam().xprevious);
    EXPECT_EQ(Real(actor, gml::kSlot_y), Centre(1));
    // The -1 written before the call is no position the actor can have here, so finding it still
    // in place means no step was recorded. The expected yprevious follows from that rather than
    // needing its own column in the table.
    const bool moved = GetParam().xprevious != -1.0;
    EXPECT_EQ(Real(actor, gml::kSlot_yprevious), moved ? Centre(1) : -1.0) << "yprevious is written with xprevious";
}

// With a limit of 10 the actor goes from 24 to 34, and xprevious is one pixel behind at 33. When
// the wall ends the walk, x and xprevious are both 124, so the resting place itself was recorded
// as the previous one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveContactTest,
    testing::Values(ContactRow{"UpToTheWall", false, -1.0, 124.0, 124.0},
                    ContactRow{"TenStepsShortOfTheWall", false, 10.0, Centre(1) + 10.0, Centre(1) + 9.0},
                    ContactRow{"MaximumZeroDoesNotMove", false, 0.0, Centre(1), -1.0},
                    ContactRow{"AlreadyInsideAWallDoesNotMove", true, -1.0, Centre(8), -1.0}),
    [](const testing::TestParamInfo<ContactRow>& info) { return info.param.name; });

TEST_F(AsciiRoomTest, MoveContactAllStopsAtBodiesThatAreNotSolid)
{
    BuildRoom({"@...a..#"});
    GMLObjectInstance* actor = Actor();
    const GMLVarHandle self(actor);
    gml::move_contact_all(self, self, 0.0, -1.0);
    EXPECT_EQ(Real(actor, gml::kSlot_x), double(4 * kCell - 4)) << "a's box begins at 64";
    // Starts from 60, where the last call left the actor touching a. As a is not solid it is
    // passed through, and the wall at 7 * 16 = 112 stops the actor at 108.
    gml::move_contact_solid(self, self, 0.0, -1.0);
    EXPECT_EQ(Real(actor, gml::kSlot_x), double(7 * kCell - 4)) << "through a, up to the wall";
}

TEST_F(AsciiRoomTest, MoveOutsideSolidLeavesAWallAlongTheDirectionAndIgnoresAnId)
{
    BuildRoom({"....#"});
    GMLObjectInstance* actor = Create(kActor, Centre(4), Centre(0))->instance;
    gml::move_outside_solid(GMLVarHandle(actor->GetId()), GMLVarHandle(), 180.0, -1.0);
    EXPECT_EQ(Real(actor, gml::kSlot_x), Centre(4)) << "an id does nothing";
    const GMLVarHandle self(actor);
    // Direction 180 is to the left. From 72 the actor has to reach 60, where its box covers 56 to
    // 63; at 61 it would still overlap the wall's first column, 64.
    gml::move_outside_solid(self, self, 180.0, -1.0);
    EXPECT_EQ(Real(actor, gml::kSlot_x), double(4 * kCell - 4)) << "the first place clear of the wall's box";
    gml::move_outside_solid(self, self, 180.0, -1.0);
    EXPECT_EQ(Real(actor, gml::kSlot_x), double(4 * kCell - 4)) << "already clear: no move";
}

TEST_F(AsciiRoomTest, BounceOffAWallAtFortyFiveDegreesMirrorsTheDirectionAndKeepsThePlace)
{
    BuildRoom({
        "#####",
        ".....",
        ".....",
    });
    // At y 21 the actor's box begins at 17, just below the wall row that ends at 15, so it is
    // clear where it stands. A step of 4 at 45 degrees goes up by about 2.8, to a box top near 14,
    // and that is what meets the wall.
    GMLObjectInstance* actor = Create(kActor, Centre(2), double(kCell + 5))->instance;
    actor->SetDirection(45.0);
    actor->SetSpeed(4.0);
    const GMLVarHandle self(actor);
    gml::move_bounce_solid(self, self, false);
    EXPECT_NEAR(Real(actor, gml::kSlot_direction), 315.0, 1e-9);
    EXPECT_EQ(Real(actor, gml::kSlot_x), Centre(2));
    EXPECT_EQ(Real(actor, gml::kSlot_y), double(kCell + 5));
    EXPECT_EQ(Real(actor, gml::kSlot_speed), 4.0);
}

// ---- collision_line ----------------------------------------------------------------------------------------------

TEST_F(AsciiRoomTest, CollisionLineLeavesOutOnlyTheCallersOwnBody)
{
    BuildRoom({"@...@"});
    GMLObjectInstance* first = Nth(kActor, 0);
    const GMLVarHandle self(first);
    gml::GMLObject* actors = gml::GetGMLObject(kActor);
    // Only the first actor's box lies on this line.
    EXPECT_TRUE(gml::collision_line(self, self, 0.0, Centre(0), Centre(1), Centre(0), actors, 1, false));
    // The final argument leaves the caller out. The line runs from 8 to 24 and crosses just the
    // caller's own box, so nothing remains to be met.
    EXPECT_FALSE(gml::collision_line(self, self, 0.0, Centre(0), Centre(1), Centre(0), actors, 1, true));
    EXPECT_TRUE(gml::collision_line(self, self, 0.0, Centre(0), Centre(4), Centre(0), actors, 1, true))
        << "the other actor";
    // A null object matches nothing, even on a line that crosses both actors with the caller
    // included.
    EXPECT_FALSE(gml::collision_line(self, self, 0.0, Centre(0), Centre(4), Centre(0), nullptr, 1, false));
}

TEST_F(AsciiRoomTest, CollisionLineWithNotMeFromAnInstanceWithoutARecordTestsTheOthers)
{
    BuildRoom({"@.a"});
    gml::GMLObject* objectsA = gml::GetGMLObject(kObjectA);
    // Created directly instead of through the room, so it has no record and no body that could be
    // left out. The test owns it and has to dispose of it at the end.
    GMLObjectInstance* loose = GMLObjectInstance::Create(gml::GetGMLObject(kActor), 7);
    ASSERT_NE(loose, nullptr);
    ASSERT_EQ(loose->GetRecord(), nullptr);
    const GMLVarHandle looseValue(loose);
    EXPECT_TRUE(gml::collision_line(looseValue, looseValue, 0.0, Centre(0), Centre(3), Centre(0), objectsA, 0, true));
    // Leaving the caller out needs a caller, so a self that names no instance gives false although
    // a lies on the line. The next call asks the same without that flag and finds a.
    EXPECT_FALSE(gml::collision_line(GMLVarHandle(-3), GMLVarHandle(), 0.0, Centre(0), Centre(3), Centre(0),
                                     objectsA, 0, true))
        << "a value naming no instance";
    EXPECT_TRUE(gml::collision_line(GMLVarHandle(-3), GMLVarHandle(), 0.0, Centre(0), Centre(3), Centre(0),
                                    objectsA, 0, false));
    GMLObjectInstance::Dispose(loose);
}

// ---- motion and solid switches -----------------------------------------------------------------------------------

TEST_F(AsciiRoomTest, MotionAddAddsToTheSpeedsAndHspeedIsWrittenFirst)
{
    BuildRoom({"@"});
    GMLObjectInstance* actor = Actor();
    const GMLVarHandle self(actor);
    gml::motion_add(self, self, 0.0, 3.0);
    EXPECT_EQ(Real(actor, gml::kSlot_hspeed), 3.0);
    EXPECT_EQ(Real(actor, gml::kSlot_speed), 3.0);
    // Speeds that cancel to rest: the direction is the one of the last write that left some speed. With hspeed
    // written first, that is (0, vspeed), straight down; vspeed first would leave (hspeed, 0), to the left.
    const double dx = gml::lengthdir_x(2.0, 45.0);
    const double dy = gml::lengthdir_y(2.0, 45.0);
    *actor->GetVariable(gml::kSlot_hspeed) = -dx;
    *actor->GetVariable(gml::kSlot_vspeed) = -dy;
    // y grows downwards, so lengthdir_y(2, 45) is about -1.41 and vspeed starts at about +1.41.
    // Once hspeed has become 0, what is left is (0, 1.41), which points to 270. The start speeds
    // are the negatives of the added ones, so the sums are compared with exactly 0.
    gml::motion_add(self, self, 45.0, 2.0);
    EXPECT_EQ(Real(actor, gml::kSlot_hspeed), 0.0);
    EXPECT_EQ(Real(actor, gml::kSlot_vspeed), 0.0);
    EXPECT_EQ(Real(actor, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Real(actor, gml::kSlot_direction), 270.0);
}

TEST_F(AsciiRoomTest, SolidGroupDisableThenEnableLeavesTheTwoEnemyLikeObjectsNonSolid)
{
    BuildRoom({"GgWVwvEF#"});
    const GMLVarHandle ignored;
    gml::solid_group_disable(ignored);
    // The slot and the record's copy of solid are both checked, since a switch that updated just
    // one of them would leave the instance and the collision side disagreeing.
    for (int32_t object : {obj_glass_39, obj_glass_38, obj_window_55, obj_window_57, obj_window_broken_56,
                           obj_window_broken_58, obj_enemy_457, obj_enemy_458}) {
        EXPECT_EQ(Int(Nth(object), gml::kSlot_solid), 0) << object;
        EXPECT_EQ(Nth(object)->GetRecord()->solid, 0) << object;
    }
    gml::solid_group_enable(ignored);
    for (int32_t object : {obj_glass_39, obj_glass_38, obj_window_55, obj_window_57, obj_window_broken_56,
                           obj_window_broken_58}) {
        EXPECT_EQ(Int(Nth(object), gml::kSlot_solid), 1) << object;
        EXPECT_EQ(Nth(object)->GetRecord()->solid, 1) << object;
    }
    // Disabling cleared these two, and enabling does not set them again, so a disable and enable
    // pair is not neutral for them: code that needs them solid afterwards has to set that itself.
    EXPECT_EQ(Int(Nth(obj_enemy_457), gml::kSlot_solid), 0);
    EXPECT_EQ(Int(Nth(obj_enemy_458), gml::kSlot_solid), 0);
    EXPECT_EQ(Nth(obj_enemy_458)->GetRecord()->solid, 0);
    EXPECT_EQ(Int(Nth(kWall), gml::kSlot_solid), 1) << "other objects are not touched";
}

} // namespace
