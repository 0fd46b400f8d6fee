/*
 * Tests the small geometry and text helpers of the level scripts: turning, walking a line, sight
 * and door checks, the nearest enemy and ordinal suffixes. A test draws a room as a string with
 * one character per cell, 16 pixels wide, and calls the helper with the actor as self where one is
 * needed. Several helpers answer twice, by return value and by writing slots of self or globals,
 * and the tests compare both. Others move self while testing and must put it back, so positions
 * are checked afterwards as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLLists.h"
#include "tests/gml/builtins/world/AsciiRoomWorld.h"

namespace {

using namespace worldtest;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// Two overloads keep the number's kind: an int argument stays an int in the handle, which the turn
// test needs for its check of the result's type.
GMLVarHandle V(double value) { return GMLVarHandle(value); }
GMLVarHandle V(int32_t value) { return GMLVarHandle(value); }

class LineHelpers : public AsciiRoomTest {};

// ---- scr_turn_toward_angle ---------------------------------------------------------------------------------------

struct TurnRow {
    const char* name;
    int32_t angle, target, step;
    int32_t expected;
};

// GoogleTest uses this to name the row in a failure; otherwise it would print the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const TurnRow& row) { return out << row.name; }

class TurnTest : public LineHelpers, public testing::WithParamInterface<TurnRow> {};

// The difference is taken the short way round and then limited by the step. From 350 toward 10 it
// is 20, within the step of 30, so the result is 370 and not 10; a caller that needs 0 to 359 has
// to wrap it.
TEST_P(TurnTest, TurnsByAtMostTheStepWithoutWrappingTheResult)
{
    const TurnRow& row = GetParam();
    BuildRoom({"@"});
    const GMLVarHandle turned = gml::scr_turn_toward_angle(Actor(), Actor(), V(row.angle), V(row.target), V(row.step));
    EXPECT_EQ(turned.GetType(), gml::eGMLVarType_Int) << "ints stay ints";
    EXPECT_EQ(turned.ToInt(), row.expected);
}

// Starts outside 0 to 359 are replaced before the turn: 370 counts as 0 and reaches 10, while -5
// counts as 359 and ends at 359 + 10 = 369.
INSTANTIATE_TEST_SUITE_P(
    Angles, TurnTest,
    testing::Values(TurnRow{"PastNorthUnwrapped", 350, 10, 30, 370}, // d = -340 corrected to 20
                    TurnRow{"AboveThreeFiftyNineStartsFromZero", 370, 10, 30, 10},
                    TurnRow{"BelowZeroStartsFromThreeFiftyNine", -5, 90, 10, 369}, // d = -269 corrected to 91
                    TurnRow{"NoDifferenceWithinAStepOfZero", 100, 100, 0, 100},
                    TurnRow{"BoundedByTheStepClockwise", 10, 100, 15, 25},
                    TurnRow{"BoundedByTheStepAnticlockwise", 100, 10, 15, 85}),
    [](const testing::TestParamInfo<TurnRow>& info) { return info.param.name; });

// ---- the line walks ----------------------------------------------------------------------------------------------

// The actor (box x - 4 .. x + 3) stands at x 18 of row 0; object a's box at column 2 starts at x 32, so three
// steps of 3 px (right edge 30) stay clear of it and a fourth (33) meets it.
struct WalkRow {
    const char* name;
    std::string art;
    double fromX, length, step;
    int32_t expected;
    // Chooses the helper that takes two objects; rows that leave it out test the one that takes
    // three.
    bool two = false;
};

std::ostream& operator<<(std::ostream& out, const WalkRow& row) { return out << row.name; }

class WalkTest : public LineHelpers, public testing::WithParamInterface<WalkRow> {};

TEST_P(WalkTest, WalksFromSelfAndPutsItBack)
{
    const WalkRow& row = GetParam();
    BuildRoom({row.art});
    GMLObjectInstance* actor = Actor();
    // Off the cell's centre on purpose: from 18 the box's right edge of 21 reaches 30 after three
    // steps and 33 after four, so a count wrong by one changes the answer.
    gml::Var(actor, gml::kSlot_x) = 18;
    const GMLVarHandle y = V(Centre(0));
    const GMLVarHandle a = ObjectValue(kObjectA);
    const GMLVarHandle b = ObjectValue(kObjectB);
    const GMLVarHandle c = ObjectValue(kObjectC);
    // Object a is passed last in both calls, so a row that hits it shows that the last argument is
    // looked at too.
    const GMLVarHandle hit =
        row.two ? gml::scr_line_blocked_by_two(actor, actor, V(row.fromX), y, V(row.fromX + row.length), y,
                                               V(row.step), c, a)
                : gml::scr_line_blocked_by_three(actor, actor, V(row.fromX), y, V(row.fromX + row.length), y,
                                                 V(row.step), b, c, a);
    EXPECT_EQ(hit.ToInt(), row.expected);
    EXPECT_EQ(Real(actor, gml::kSlot_x), 18);
    // The position is held in the instance's variable and in its record, and the walk must restore
    // both.
    EXPECT_EQ(actor->GetRecord()->x, 18);
    EXPECT_EQ(Real(actor, gml::kSlot_y), Centre(0));
}

// The count is the length over the step, rounded to the nearest: 10 / 3 = 3.33 gives three steps
// and 11 / 3 = 3.67 gives four. A length of 0 gives none, so even a neighbour is not met.
INSTANTIATE_TEST_SUITE_P(
    Lines, WalkTest,
    testing::Values(WalkRow{"TenPixelsMakeThreeSteps", "@.a", 18, 10, 3, 0},
                    WalkRow{"ElevenPixelsMakeFourSteps", "@.a", 18, 11, 3, 1},
                    WalkRow{"TheThirdObjectCounts", "@.a", 18, 40, 3, 1},
                    WalkRow{"TwoObjects", "@.a", 18, 40, 3, 1, true},
                    WalkRow{"AChildOfAnObjectCounts", "@.c", 18, 40, 3, 1},
                    WalkRow{"NoObjectOnTheLine", "@.#", 18, 40, 3, 0},
                    // (x1, y1) fixes only the direction and the count: the walk starts from self.
                    WalkRow{"TheWalkStartsFromSelf", "@.a", 1000, 11, 3, 1},
                    WalkRow{"EqualPointsMakeNoStep", "@a", 18, 0, 3, 0}),
    [](const testing::TestParamInfo<WalkRow>& info) { return info.param.name; });

TEST_F(LineHelpers, EqualPointsTestNothingEvenOverAnObject)
{
    BuildRoom({"@a"});
    GMLObjectInstance* actor = Actor();
    // Puts the actor right on object a. The result is still 0, because places are tested only
    // after a step and equal points give no step.
    gml::Var(actor, gml::kSlot_x) = Centre(1);
    const GMLVarHandle x = V(Centre(1));
    const GMLVarHandle y = V(Centre(0));
    const GMLVarHandle a = ObjectValue(kObjectA);
    EXPECT_EQ(gml::scr_line_blocked_by_three(actor, actor, x, y, x, y, V(3), a, a, a).ToInt(), 0);
}

// Mended: the game divides by a step of 0; here nothing is walked.
TEST_F(LineHelpers, AStepOfZeroWalksNothingAndSaysSo)
{
    BuildRoom({"@a"});
    GMLObjectInstance* actor = Actor();
    const GMLVarHandle a = ObjectValue(kObjectA);
    EXPECT_EQ(gml::scr_line_blocked_by_three(actor, actor, V(Centre(0)), V(Centre(0)), V(Centre(1)), V(Centre(0)),
                                             V(0), a, a, a)
                  .ToInt(),
              0);
    EXPECT_EQ(Real(actor, gml::kSlot_x), Centre(0));
    // Looks for a part of the message only, so the rest of its wording may change.
    bool said = false;
    for (const std::string& message : Messages())
        said = said || message.find("step of 0") != std::string::npos;
    EXPECT_TRUE(said);
}

// ---- scr_direction_in_front_half, scr_door_at_point --------------------------------------------------------------

TEST_F(LineHelpers, TheFrontHalfIsStrictlyMoreThanNinetyDegreesFromTheBack)
{
    BuildRoom({"@"});
    struct Case {
        int32_t facing, direction, expected, back;
    };
    // The back is the facing plus 180, brought below 360: 350 gives 170. A direction counts as in
    // front when it is more than 90 away from the back, so for facing 0 and back 180, 89 is 91
    // away and passes, while 90 is exactly 90 away and does not.
    for (const Case& c : {Case{0, 90, 0, 180}, Case{0, 89, 1, 180}, Case{180, 0, 0, 0}, Case{90, 359, 0, 270},
                          Case{90, 100, 1, 270}, Case{350, 10, 1, 170}, Case{10, 300, 1, 190}, Case{200, 10, 0, 20},
                          Case{200, 200, 1, 20}}) {
        SCOPED_TRACE(std::to_string(c.facing) + " toward " + std::to_string(c.direction));
        EXPECT_EQ(gml::scr_direction_in_front_half(Actor(), Actor(), V(c.facing), V(c.direction)).ToInt(), c.expected);
        // The helper also leaves its answer and both angles in slots of self. The same actor
        // serves all cases, so each call must overwrite what the one before left.
        EXPECT_EQ(Int(Actor(), gml::kSlot_in_sight), c.expected);
        EXPECT_EQ(Int(Actor(), gml::kSlot_sight_back_angle), c.back);
        EXPECT_EQ(Int(Actor(), gml::kSlot_sight_target_angle), c.direction);
    }
}

TEST_F(LineHelpers, ADoorOrItsParentIsADoorAtThePoint)
{
    BuildRoom({"@D.#"});
    GMLObjectInstance* actor = Actor();
    const GMLVarHandle y = V(Centre(0));
    // Column 1 holds the door, column 2 is empty and column 3 is a wall, so the three calls tell a
    // door from nothing and from something merely solid.
    EXPECT_EQ(gml::scr_door_at_point(actor, actor, V(Centre(1)), y).ToInt(), 1);
    EXPECT_EQ(gml::scr_door_at_point(actor, actor, V(Centre(2)), y).ToInt(), 0);
    EXPECT_EQ(gml::scr_door_at_point(actor, actor, V(Centre(3)), y).ToInt(), 0) << "a wall is no door";
    EXPECT_EQ(Real(actor, gml::kSlot_x), Centre(0)) << "self is not moved";
}

// ---- scr_sight_point_check ---------------------------------------------------------------------------------------

struct SightPointRow {
    const char* name;
    std::string art;
    double x; // the point on row 0
    int32_t expected;
    // Separate from the result, because a ray can pass and still mark self: an intact window gives
    // 0 here as blocked but 1 as seen.
    int32_t seen; // in_sight and scene_flag_271
};

std::ostream& operator<<(std::ostream& out, const SightPointRow& row) { return out << row.name; }

class SightPointTest : public LineHelpers, public testing::WithParamInterface<SightPointRow> {};

TEST_P(SightPointTest, AnIntactWindowLetsTheRayPassAndMarksSelfSeen)
{
    const SightPointRow& row = GetParam();
    BuildRoom({row.art});
    GMLObjectInstance* actor = Actor();
    // Both flags start at 0 so that a 1 afterwards can only come from this call.
    gml::Var(actor, gml::kSlot_in_sight) = 0;
    gml::Var(actor, gml::kSlot_scene_flag_271) = 0;
    EXPECT_EQ(gml::scr_sight_point_check(actor, actor, V(row.x), V(Centre(0))).ToInt(), row.expected);
    EXPECT_EQ(Int(actor, gml::kSlot_in_sight), row.seen);
    EXPECT_EQ(Int(actor, gml::kSlot_scene_flag_271), row.seen);
}

// A point at x 32 puts the actor's box over columns 1 and 2 at once.
INSTANTIATE_TEST_SUITE_P(
    Points, SightPointTest,
    testing::Values(SightPointRow{"Nothing", "@..", Centre(1), 0, 0},
                    SightPointRow{"AnIntactWindow", "@W.", Centre(1), 0, 1},
                    SightPointRow{"Window57", "@V.", Centre(1), 0, 1},
                    SightPointRow{"ABrokenWindow", "@w.", Centre(1), 1, 0},
                    SightPointRow{"BrokenWindow58", "@v.", Centre(1), 1, 0},
                    SightPointRow{"Obstacle50", "@O.", Centre(1), 1, 0},
                    SightPointRow{"AWallIsNotItsConcern", "@#.", Centre(1), 0, 0},
                    SightPointRow{"IntactAndBrokenTogether", "@Ww", 32, 0, 1}),
    [](const testing::TestParamInfo<SightPointRow>& info) { return info.param.name; });

// ---- scr_nearest_enemy_to_point ----------------------------------------------------------------------------------

TEST_F(LineHelpers, TheNearestEnemyIsTheLastVisitedAmongTheNearest)
{
    BuildRoom({"@.@...@"});
    // The ids are read before anything is destroyed, as they are compared again later.
    const int32_t first = Nth(kActor, 0)->GetId();
    const int32_t second = Nth(kActor, 1)->GetId();
    // Columns 0 and 2 are equally near the centre of column 1.
    GMLVarHandle nearest = gml::scr_nearest_enemy_to_point(nullptr, nullptr, V(Centre(1)), V(Centre(0)));
    EXPECT_EQ(nearest.ToInt(), second) << "a tie goes to the last visited";
    EXPECT_EQ(gml::Global(gml::kGlobal_attacker).ToInt(), second);
    // The list gets one entry for each living enemy, not only for the nearest.
    EXPECT_EQ(gml::ds_list_size(gml::Global(gml::kGlobal_nearest_distance_list).ToList()), 3);
    // One pixel left of the first enemy's centre there is no tie, so the order of visiting no
    // longer matters.
    EXPECT_EQ(gml::scr_nearest_enemy_to_point(nullptr, nullptr, V(Centre(0) - 1), V(Centre(0))).ToInt(), first);

    gml::instance_destroy(GMLVarHandle(Nth(kActor, 1)));
    // The point is where the destroyed enemy stood, at distance 0, so counting it would make it
    // win. Of the remaining two, column 0 is two cells away and column 6 four.
    nearest = gml::scr_nearest_enemy_to_point(nullptr, nullptr, V(Centre(2)), V(Centre(0)));
    EXPECT_EQ(nearest.ToInt(), first) << "a destroyed enemy is not counted";
    EXPECT_EQ(gml::ds_list_size(gml::Global(gml::kGlobal_nearest_distance_list).ToList()), 2)
        << "a new list each call";
}

TEST_F(LineHelpers, NoEnemyGivesMinus1234)
{
    // A room without an actor. Result and global both get -1234, which a test against noone (-4)
    // would not match.
    BuildRoom({"#"});
    EXPECT_EQ(gml::scr_nearest_enemy_to_point(nullptr, nullptr, V(0), V(0)).ToInt(), -1234);
    EXPECT_EQ(gml::Global(gml::kGlobal_attacker).ToInt(), -1234);
}

// ---- scr_ordinal_suffix ------------------------------------------------------------------------------------------

TEST_F(LineHelpers, OrdinalSuffixesOfTheDayTexts)
{
    BuildRoom({"@"});
    struct Case {
        GMLVarHandle day;
        const char16_t* suffix; // null: undefined
    };
    // The whole text decides, not its last digit: "21" gives "st" but "11" gives "th". Days
    // outside 1 to 31, an empty text and the number 1 instead of the text "1" all give undefined.
    const Case cases[] = {{GMLVarHandle(u"1"), u"st"},  {GMLVarHandle(u"2"), u"nd"},  {GMLVarHandle(u"3"), u"rd"},
                          {GMLVarHandle(u"4"), u"th"},  {GMLVarHandle(u"11"), u"th"}, {GMLVarHandle(u"12"), u"th"},
                          {GMLVarHandle(u"21"), u"st"}, {GMLVarHandle(u"22"), u"nd"}, {GMLVarHandle(u"23"), u"rd"},
                          {GMLVarHandle(u"30"), u"th"}, {GMLVarHandle(u"31"), u"st"}, {GMLVarHandle(u"32"), nullptr},
                          {GMLVarHandle(u"0"), nullptr}, {GMLVarHandle(u""), nullptr}, {GMLVarHandle(1), nullptr}};
    for (const Case& c : cases) {
        const GMLVarHandle suffix = gml::scr_ordinal_suffix(nullptr, nullptr, c.day);
        if (c.suffix)
            EXPECT_EQ(*suffix.ToString(), std::u16string(c.suffix));
        else
            EXPECT_EQ(suffix.GetType(), gml::eGMLVarType_Undefined);
    }
}

} // namespace
