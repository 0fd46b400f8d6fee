#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "host/world/collisions/CollisionManager.h"
#include "tests/gml/builtins/world/AsciiRoomWorld.h"

namespace {

using namespace worldtest;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// What the game-flow script does at one point of the stepped walk: an intact window (55 or 57) sets in_sight and
// scene_flag_271 and answers 0; otherwise 1 over a broken window (56, 58) or obstacle 50. Every call's point is
// kept.
struct SeeThroughPointScript {
    std::vector<std::pair<double, double>> points;

    GMLVarHandle operator()(GMLObjectInstance* self, GMLObjectInstance* other,
                            std::initializer_list<GMLVarHandle> arguments)
    {
        const double x = arguments.begin()[0].ToReal();
        const double y = arguments.begin()[1].ToReal();
        points.emplace_back(x, y);
        const GMLVarHandle me(self);
        const GMLVarHandle them(other);
        auto meets = [&](int32_t object) {
            return gml::place_meeting(me, them, x, y, GMLVarHandle(gml::GetGMLObject(object)));
        };
        if (meets(obj_window_55) || meets(obj_window_57)) {
            *self->GetVariable(gml::kSlotInSight) = 1;
            *self->GetVariable(gml::kSlotSceneFlag271) = 1;
            return GMLVarHandle(0);
        }
        return GMLVarHandle(meets(obj_window_broken_56) || meets(obj_window_broken_58) || meets(obj_obstacle_50) ? 1
                                                                                                                : 0);
    }
};

class LineOfSightTest : public AsciiRoomTest {
protected:
    // The stepped walk's script, faked for the test; its calls land in m_script.
    void FakeSeeThroughScript()
    {
        FakeStub(gml::kSightPointScript, [this](GMLObjectInstance* self, GMLObjectInstance* other,
                                                 std::initializer_list<GMLVarHandle> arguments) {
            return m_script(self, other, arguments);
        });
    }

    static int32_t Look(GMLObjectInstance* self, double tx, double ty, double step)
    {
        GMLVarHandle result;
        gml::check_line_of_sight(result, self, self, GMLVarHandle(tx), GMLVarHandle(ty), GMLVarHandle(step));
        EXPECT_EQ(result.GetType(), gml::eGMLVarType_Int);
        return result.ToInt();
    }
    static int32_t LookStepped(GMLObjectInstance* self, double tx, double ty, double step)
    {
        GMLVarHandle result;
        gml::check_line_of_sight_stepped(result, self, self, GMLVarHandle(tx), GMLVarHandle(ty),
                                         GMLVarHandle(step));
        return result.ToInt();
    }

    SeeThroughPointScript m_script;
};

// ---- check_line_of_sight -----------------------------------------------------------------------------------------

// The actor at column 1 looks at the centre of column 12 of row 0.
struct SightRow {
    const char* name;
    std::vector<std::string> art;
    double step;
    int32_t expected;
    int32_t firstSolidBefore = -1; // the first instance of the row's first object gets this solid first (-1: as placed)
};

std::ostream& operator<<(std::ostream& out, const SightRow& row) { return out << row.name; }

class SightTest : public LineOfSightTest, public testing::WithParamInterface<SightRow> {};

TEST_P(SightTest, TellsWhatStandsBetweenTheInstanceAndTheTarget)
{
    const SightRow& row = GetParam();
    BuildRoom(row.art);
    GMLObjectInstance* actor = Actor();
    if (row.firstSolidBefore >= 0) {
        const char mark = row.art[0][6];
        Nth(Legend().at(mark))->SetSolid(row.firstSolidBefore);
    }
    EXPECT_EQ(Look(actor, Centre(12), Centre(0), row.step), row.expected);
    EXPECT_EQ(Int(actor, gml::kSlotInSight), row.expected);
    EXPECT_EQ(actor->GetRecord()->x, Centre(1)) << "the walk puts the actor back";
    EXPECT_EQ(actor->GetRecord()->y, Centre(0));
    EXPECT_EQ(Real(actor, gml::kSlot_x), Centre(1));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SightTest,
    testing::Values(SightRow{"NothingOnTheLine", {".@..........."}, 4.0, 0},
                    SightRow{"AWindowAlone", {".@....W......"}, 4.0, 2},
                    SightRow{"ABrokenWindow", {".@....w......"}, 4.0, 2},
                    SightRow{"Window57", {".@....V......"}, 4.0, 2},
                    SightRow{"BrokenWindow58", {".@....v......"}, 4.0, 2},
                    SightRow{"Obstacle50", {".@....O......"}, 4.0, 2},
                    SightRow{"AClosedDoor", {".@....D......"}, 4.0, 1},
                    SightRow{"AnOpenDoor", {".@....D......"}, 4.0, 1, 0},
                    SightRow{"GlassThatWasNotSolid", {".@....G......"}, 4.0, 1, 0},
                    SightRow{"Glass38", {".@....g......"}, 4.0, 1},
                    SightRow{"AWall", {".@....#......"}, 4.0, 1},
                    SightRow{"ASolidEnemy457IsIgnored", {".@....E......"}, 4.0, 0},
                    SightRow{"ABodyThatIsNotSolid", {".@....a......"}, 4.0, 0},
                    SightRow{"AWallBehindAWindow", {".@..W.#......"}, 4.0, 1},
                    SightRow{"AWallOffTheLine", {".@...........", "......#......"}, 4.0, 0},
                    // Sound: a step that truncates to 0 would never advance; nothing is met.
                    SightRow{"AStepBelowOnePixel", {".@....#......"}, 0.5, 0},
                    SightRow{"ANegativeStep", {".@....#......"}, -4.0, 0}),
    [](const testing::TestParamInfo<SightRow>& info) { return info.param.name; });

// The instance looked at is a solid 8 x 8 body on the target: steps stop more than `step` short of the target, so
// with 4-pixel steps the last place tried (8 pixels short) clears it, and with 2-pixel steps one (4 short) does
// not.
TEST_F(LineOfSightTest, ABodyCentredOnTheTargetIsTriedOnlyMoreThanAStepShortOfIt)
{
    BuildRoom({".@.........P"});
    GMLObjectInstance* actor = Actor();
    EXPECT_EQ(Look(actor, Centre(11), Centre(0), 4.0), 0);
    EXPECT_EQ(Look(actor, Centre(11), Centre(0), 2.0), 1);
}

TEST_F(LineOfSightTest, ATargetOnTheStartMeetsNothingAndTheSolidStatesAreStillSwitched)
{
    BuildRoom({"@#G"});
    GMLObjectInstance* actor = Actor();
    Nth(obj_glass_39)->SetSolid(0);
    EXPECT_EQ(Look(actor, Centre(0), Centre(0), 4.0), 0) << "the wall next to the actor is not in any direction";
    EXPECT_EQ(Real(actor, gml::kSlot_x), Centre(0));
    EXPECT_EQ(Int(Nth(obj_glass_39), gml::kSlot_solid), 1) << "glass ends solid";
}

TEST_F(LineOfSightTest, SightTestWithoutABodyGivesZeroAndTouchesNothing)
{
    BuildRoom({"...#"});
    GMLObjectInstance* bodiless = Create(kEnemyChild, Centre(0), Centre(0))->instance;
    *bodiless->GetVariable(gml::kSlotInSight) = 7;
    GMLVarHandle result(5);
    gml::sight_test(result, bodiless, bodiless, GMLVarHandle(Centre(3)), GMLVarHandle(Centre(0)), GMLVarHandle(4));
    EXPECT_EQ(result.ToInt(), 0);
    EXPECT_EQ(Int(bodiless, gml::kSlotInSight), 7);
    gml::check_line_of_sight(result, nullptr, nullptr, GMLVarHandle(0.0), GMLVarHandle(0.0), GMLVarHandle(4));
    EXPECT_EQ(result.ToInt(), 0) << "no instance at all";
}

// The walk passes by a body far from its line on the place where the grid last linked it; a wall that has since
// moved onto the line, grown over it or been made on it is met all the same.
enum class WallChange { Moved, Grown, MadeOnTheLine };

struct WallChangeRow {
    const char* name;
    WallChange change;
};

std::ostream& operator<<(std::ostream& out, const WallChangeRow& row) { return out << row.name; }

class WallChangedSinceTheGridLinkedIt : public LineOfSightTest, public testing::WithParamInterface<WallChangeRow> {};

TEST_P(WallChangedSinceTheGridLinkedIt, IsMet)
{
    BuildRoom({".@..........", "............", "......#....."});
    GMLObjectInstance* actor = Actor();
    GMLObjectInstance* wall = Nth(kWall);
    GetCollisionManager()->UpdateGrid();
    ASSERT_EQ(Look(actor, Centre(12), Centre(0), 4.0), 0) << "two rows off the line";
    switch (GetParam().change) {
    case WallChange::Moved:
        *wall->GetVariable(gml::kSlot_y) = Centre(0);
        break;
    case WallChange::Grown:
        // 64 pixels tall about its centre: from y 8, the line's own row.
        *wall->GetVariable(gml::kSlot_image_yscale) = 4.0;
        break;
    case WallChange::MadeOnTheLine:
        gml::instance_destroy(GMLVarHandle(wall));
        gml::instance_destroy_flush();
        GetCollisionManager()->UpdateGrid();
        ASSERT_EQ(Look(actor, Centre(12), Centre(0), 4.0), 0);
        Create(kWall, Centre(6), Centre(0));
        break;
    }
    EXPECT_EQ(Look(actor, Centre(12), Centre(0), 4.0), 1);
    GetCollisionManager()->UpdateGrid();
    EXPECT_EQ(Look(actor, Centre(12), Centre(0), 4.0), 1) << "and where the grid links it again";
}

INSTANTIATE_TEST_SUITE_P(Walls, WallChangedSinceTheGridLinkedIt,
                         testing::Values(WallChangeRow{"Moved", WallChange::Moved},
                                         WallChangeRow{"Grown", WallChange::Grown},
                                         WallChangeRow{"MadeOnTheLine", WallChange::MadeOnTheLine}),
                         [](const testing::TestParamInfo<WallChangeRow>& info) { return info.param.name; });

// The walk tells solid bodies from the others by a copy of `solid` that every write of it keeps.
TEST_F(LineOfSightTest, AWallMadeNotSolidIsSeenPastAndMadeSolidAgainBlocks)
{
    BuildRoom({".@....#......"});
    GMLObjectInstance* actor = Actor();
    GMLObjectInstance* wall = Nth(kWall);
    EXPECT_EQ(Look(actor, Centre(12), Centre(0), 4.0), 1);
    wall->SetSolid(0);
    EXPECT_EQ(Look(actor, Centre(12), Centre(0), 4.0), 0);
    *wall->GetVariable(gml::kSlot_solid) = 1;
    EXPECT_EQ(Look(actor, Centre(12), Centre(0), 4.0), 1);
}

// ---- the solid states around both tests --------------------------------------------------------------------------

struct StatesRow {
    const char* name;
    bool stepped;
};

std::ostream& operator<<(std::ostream& out, const StatesRow& row) { return out << row.name; }

class SolidStatesTest : public LineOfSightTest, public testing::WithParamInterface<StatesRow> {};

TEST_P(SolidStatesTest, WindowsGlassAndObstaclesEndSolidDoorsGetTheirOwnBackAndTheEnemyLikeOnesEndNonSolid)
{
    BuildRoom({"@...DDGgWOEF"});
    FakeSeeThroughScript();
    Nth(kDoor, 1)->SetSolid(0);
    Nth(obj_glass_39)->SetSolid(0);
    Nth(obj_glass_38)->SetSolid(0);
    Nth(obj_window_55)->SetSolid(0);
    Nth(obj_obstacle_50)->SetSolid(0);
    GMLObjectInstance* actor = Actor();
    if (GetParam().stepped)
        LookStepped(actor, Centre(2), Centre(3), 4.0);
    else
        Look(actor, Centre(2), Centre(3), 4.0);
    EXPECT_EQ(Int(Nth(kDoor, 0), gml::kSlot_solid), 1);
    EXPECT_EQ(Int(Nth(kDoor, 1), gml::kSlot_solid), 0) << "an open door stays open";
    EXPECT_EQ(Nth(kDoor, 1)->GetRecord()->solid, 0);
    EXPECT_EQ(Int(Nth(kDoor, 0), gml::kSlotSavedSolid), 1);
    EXPECT_EQ(Int(Nth(kDoor, 1), gml::kSlotSavedSolid), 0);
    for (int32_t object : {obj_glass_39, obj_glass_38, obj_window_55, obj_obstacle_50}) {
        EXPECT_EQ(Int(Nth(object), gml::kSlot_solid), 1) << object;
        EXPECT_EQ(Nth(object)->GetRecord()->solid, 1) << object;
    }
    EXPECT_EQ(Int(Nth(obj_enemy_457), gml::kSlot_solid), 0) << "solid before";
    EXPECT_EQ(Int(Nth(obj_enemy_458), gml::kSlot_solid), 0);
}

INSTANTIATE_TEST_SUITE_P(Tests, SolidStatesTest,
                         testing::Values(StatesRow{"CheckLineOfSight", false}, StatesRow{"Stepped", true}),
                         [](const testing::TestParamInfo<StatesRow>& info) { return info.param.name; });

// ---- check_line_of_sight_stepped ---------------------------------------------------------------------------------

// The actor at column 1 (x 24) walks a point along row 0 towards tx.
struct SteppedRow {
    const char* name;
    std::string art;
    double tx;
    double step;
    int32_t expected;
    int32_t flag271;
    size_t points; // points the script was asked about
};

std::ostream& operator<<(std::ostream& out, const SteppedRow& row) { return out << row.name; }

class SteppedSightTest : public LineOfSightTest, public testing::WithParamInterface<SteppedRow> {};

TEST_P(SteppedSightTest, WalksThePointAndAsksTheScriptAndPlaceFree)
{
    const SteppedRow& row = GetParam();
    BuildRoom({row.art});
    FakeSeeThroughScript();
    GMLObjectInstance* actor = Actor();
    EXPECT_EQ(LookStepped(actor, row.tx, Centre(0), row.step), row.expected);
    EXPECT_EQ(Int(actor, gml::kSlotInSight), row.expected);
    EXPECT_EQ(Int(actor, gml::kSlotSceneFlag271), row.flag271);
    EXPECT_EQ(m_script.points.size(), row.points);
    EXPECT_EQ(Real(actor, gml::kSlot_x), Centre(1));
}

// The game's own point script, installed through the game-script hooks, answers as the fake does.
TEST_P(SteppedSightTest, GivesTheSameThroughTheGameScript)
{
    const SteppedRow& row = GetParam();
    BuildRoom({row.art});
    GMLObjectInstance* actor = Actor();
    EXPECT_EQ(LookStepped(actor, row.tx, Centre(0), row.step), row.expected);
    EXPECT_EQ(Int(actor, gml::kSlotSceneFlag271), row.flag271);
    EXPECT_EQ(Real(actor, gml::kSlot_x), Centre(1));
}

// With tx = 168 and 10-pixel steps the count is round((144 - 8) / 10) = 14. A wall at column 8 (box from 128)
// meets the point at 134, the twelfth.
INSTANTIATE_TEST_SUITE_P(
    Lines, SteppedSightTest,
    testing::Values(SteppedRow{"NothingOnTheLine", ".@..........", 168.0, 10.0, 0, 0, 14},
                    SteppedRow{"ABrokenWindow", ".@....w.....", 168.0, 10.0, 2, 0, 14},
                    SteppedRow{"Obstacle50", ".@....O.....", 168.0, 10.0, 2, 0, 14},
                    SteppedRow{"AnIntactWindow", ".@....W.....", 168.0, 10.0, 1, 1, 14},
                    SteppedRow{"AnIntactWindowBeforeABrokenOne", ".@..W...w...", 168.0, 10.0, 1, 1, 14},
                    SteppedRow{"AWallBehindABrokenWindow", ".@..w...#...", 168.0, 10.0, 1, 0, 12},
                    SteppedRow{"AClosedDoor", ".@......D...", 168.0, 10.0, 1, 0, 12},
                    SteppedRow{"ATargetNearerThanEightAndHalfAStep", ".@#.........", 24.0 + 12.0, 10.0, 0, 0, 0},
                    // Sound: a step of 0 or less tests no point (a negative step with a target 4 pixels away
                    // would otherwise count 4 points); a tiny step's infinite count truncates to INT32_MIN.
                    SteppedRow{"StepZero", ".@..#.......", 168.0, 0.0, 0, 0, 0},
                    SteppedRow{"ANegativeStepNearTheTarget", ".@#.........", 24.0 + 4.0, -1.0, 0, 0, 0},
                    SteppedRow{"ATinyStep", ".@..#.......", 168.0, 1e-300, 0, 0, 0}),
    [](const testing::TestParamInfo<SteppedRow>& info) { return info.param.name; });

TEST_F(LineOfSightTest, SteppedWalkTestsTheStartAndEveryStepButTheLastEightPixels)
{
    BuildRoom({".@"});
    FakeSeeThroughScript();
    EXPECT_EQ(LookStepped(Actor(), Centre(1) + 108.0, Centre(0), 10.0), 0);
    std::vector<std::pair<double, double>> expected;
    for (int32_t i = 0; i < 10; ++i)
        expected.emplace_back(Centre(1) + 10.0 * i, Centre(0));
    EXPECT_EQ(m_script.points, expected) << "distance 108, step 10: n = round(100 / 10) = 10";
}

} // namespace
