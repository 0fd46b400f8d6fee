#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/level_scenes/SharedDrawWithSmallShadowByDirection.h"
#include "game/objects/set_pieces/BurningFigures.h"
#include "game/tables/EventTables.h"
#include "game/tables/InstanceCreationCode.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "tests/game/objects/set_pieces/SetPiece414World.h"

namespace {

using namespace setpiece414test;
// Named, as the player tests' namespace has the same names and their tests may share this file's batch.
using worldtest::CaseName;
using worldtest::kHalf;

// Draws of a flame 487: its create's five, then its direction and speed.
constexpr size_t kFlame = 5 + 2;
// A fire 486's create: its angle and 30 particles.
constexpr size_t kFireCreate = 1 + 30 * kFlame;
// A burning figure's create: direction, turn rate, 30 flames.
constexpr size_t kFigureCreate = 2 + 30 * kFlame;

class BurningFigures : public SetPiece414World {};

// The thrown part's, the figure's and the remains' handlers are the program's entries.
TEST_F(BurningFigures, TheirHandlersAreInTheTables)
{
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    const Row rows[] = {
        {obj_set_piece_part_489, kCreate, 0, &gml::obj_set_piece_part_489_create},
        {obj_set_piece_part_489, kStep, 0, &gml::obj_set_piece_part_489_step},
        {obj_set_piece_part_490, kCreate, 0, &gml::obj_set_piece_part_490_create},
        {obj_set_piece_part_490, kStep, 0, &gml::obj_set_piece_part_490_step},
        {obj_set_piece_part_490, kDraw, 0, &gml::obj_set_piece_part_490_draw},
        {obj_set_piece_part_490, gml::eGMLEvent_Alarm, 0, &gml::obj_set_piece_part_490_alarm0},
        {obj_set_piece_part_494, kCreate, 0, &gml::shared_create_stop_animation},
        {obj_set_piece_part_494, kStep, 0, &gml::obj_set_piece_part_494_step},
        {obj_set_piece_part_494, kDraw, 0, &gml::shared_draw_with_small_shadow_by_direction},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

struct ThrownBurstCase {
    const char* name;
    bool inWall;
    bool overSetPiece;
    double speed;
    double throwDistance;
    bool bursts;
};

class BurningFiguresThrown : public BurningFigures, public testing::WithParamInterface<ThrownBurstCase> {};

// The thrown part adds its speed to its distance each step and bursts when blocked, slowed to 3 or beyond its throw
// distance, but never while it overlaps the set piece: one step of motion back it leaves a fire 486, destroys
// itself and plays a glass sound, then sound 56.
TEST_P(BurningFiguresThrown, BurstsAwayFromTheSetPieceOnly)
{
    const ThrownBurstCase& c = GetParam();
    BuildTrapRoom({"..........", "......#...", ".........."});
    const auto [wx, wy] = m_room.At('#');
    const double x = c.inWall ? wx : 40, y = c.inWall ? wy : 40;
    if (c.overSetPiece)
        Make(obj_set_piece_481, x, y);
    gml::GMLObjectInstance* part = Make(obj_set_piece_part_489, x, y, {kHalf});
    EXPECT_EQ(Real(part, gml::kSlot_image_angle), 180.0);
    EXPECT_EQ(Real(part, gml::kSlot_image_speed), 0.25);
    EXPECT_EQ(Real(part, gml::kSlot_friction), 0.1);
    Slot(part, gml::kSlot_speed) = c.speed;
    Slot(part, gml::kSlot_direction) = 0;
    Slot(part, gml::kSlot_player_distance) = 4;
    Slot(part, gml::kSlot_throw_distance) = c.throwDistance;
    if (c.bursts) {
        std::vector<int32_t> draws = Zeros(kFireCreate);
        draws.push_back(32767);
        ScriptRandom(draws);
    }
    gml::obj_set_piece_part_489_step(part, part);
    EXPECT_DOUBLE_EQ(Real(part, gml::kSlot_player_distance), 4 + c.speed);
    ASSERT_EQ(Count(obj_set_piece_part_486), c.bursts ? 1u : 0u);
    EXPECT_EQ(Count(obj_set_piece_part_489), c.bursts ? 0u : 1u);
    if (!c.bursts)
        return;
    EXPECT_EQ(Position(First(obj_set_piece_part_486)), "(" + Number(x - c.speed) + ", " + Number(y) + ")");
    EXPECT_EQ(SoundsPlayed(), "23 56");
}

INSTANTIATE_TEST_SUITE_P(
    Parts, BurningFiguresThrown,
    testing::Values(ThrownBurstCase{"FlyingFreely", false, false, 8, 100, false},
                    ThrownBurstCase{"Blocked", true, false, 8, 100, true},
                    ThrownBurstCase{"SlowedToThree", false, false, 3, 100, true},
                    ThrownBurstCase{"JustAboveThree", false, false, 3.1, 100, false},
                    ThrownBurstCase{"BeyondItsDistance", false, false, 8, 11.9, true},
                    ThrownBurstCase{"AtItsDistance", false, false, 8, 12, false},
                    ThrownBurstCase{"BlockedOverTheSetPiece", true, true, 8, 100, false},
                    ThrownBurstCase{"SlowOverTheSetPiece", false, true, 2, 100, false}),
    CaseName<ThrownBurstCase>);

// The figure's create: a random course at 2, animated at 0.25, a turn rate in [-4, 4), 200 steps to live, 30 flames
// thrown out at 2 to 5, sound 56.
TEST_F(BurningFigures, AFigureStartsBurningWithThirtyFlames)
{
    BuildTrapRoom({"......", "......"});
    std::vector<int32_t> draws = {DrawOf(0.25), DrawOf(0.75)};
    for (int32_t i = 0; i < 30; ++i) {
        draws.insert(draws.end(), 5, 0);
        draws.insert(draws.end(), {kHalf, kHalf});
    }
    gml::GMLObjectInstance* figure = Make(obj_set_piece_part_490, 48, 16, draws);
    EXPECT_EQ(Real(figure, gml::kSlot_direction), 90.0);
    EXPECT_EQ(Real(figure, gml::kSlot_speed), 2.0);
    EXPECT_EQ(Real(figure, gml::kSlot_image_speed), 0.25);
    EXPECT_EQ(Real(figure, gml::kSlot_enemy_array_126), 2.0);
    const gml::GMLAlarmInstance* alarm = figure->GetAlarms() ? figure->GetAlarms()->Find(0) : nullptr;
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->GetCountdown(), 200);
    const std::vector<gml::GMLObjectInstance*> flames = All(obj_effect_487);
    ASSERT_EQ(flames.size(), 30u);
    EXPECT_EQ(Real(flames.back(), gml::kSlot_direction), 180.0);
    EXPECT_EQ(Real(flames.back(), gml::kSlot_speed), 3.5);
    EXPECT_EQ(Real(flames.back(), gml::kSlot_friction), 0.15);
    EXPECT_EQ(SoundsPlayed(), "56");
}

struct FigureBounceCase {
    const char* name;
    std::vector<std::string> art; // the figure at 'f'
    double hspeed, vspeed;
    double hAfter, vAfter;
};

class BurningFiguresBounce : public BurningFigures, public testing::WithParamInterface<FigureBounceCase> {};

// Each step: a new turn rate one time in twenty, the bounce tests with walls and windows made solid (x four steps
// ahead, y one), the turn, one flame; the window group is left non-solid.
TEST_P(BurningFiguresBounce, BouncesOffWallsAndWindows)
{
    const FigureBounceCase& c = GetParam();
    m_legend = {{'f', -1}};
    BuildTrapRoom(c.art);
    const auto [fx, fy] = m_room.At('f');
    gml::GMLObjectInstance* figure = Make(obj_set_piece_part_490, fx, fy, Zeros(kFigureCreate));
    Slot(figure, gml::kSlot_enemy_array_126) = 0;
    Slot(figure, gml::kSlot_hspeed) = c.hspeed;
    Slot(figure, gml::kSlot_vspeed) = c.vspeed;
    // The chance (round(random(20)) at 0: none), then the flame.
    ScriptRandom(Zeros(1 + kFlame));
    gml::obj_set_piece_part_490_step(figure, figure);
    EXPECT_NEAR(Real(figure, gml::kSlot_hspeed), c.hAfter, 1e-9);
    EXPECT_NEAR(Real(figure, gml::kSlot_vspeed), c.vAfter, 1e-9);
    EXPECT_EQ(Count(obj_effect_487), 31u);
    for (gml::GMLObjectInstance* window : All(obj_window_55))
        EXPECT_EQ(Int(window, gml::kSlot_solid), 0) << "left non-solid";
}

INSTANTIATE_TEST_SUITE_P(
    Walls, BurningFiguresBounce,
    testing::Values(FigureBounceCase{"WallFourStepsAhead", {".....", ".f.#.", "....."}, 5, 0, -5, 0},
                    FigureBounceCase{"OpenAhead", {".....", ".f...", "....."}, 5, 0, 5, 0},
                    FigureBounceCase{"WindowFourStepsAhead", {".....", ".f.w.", "....."}, 5, 0, -5, 0},
                    FigureBounceCase{"WallBelowWithinAStep", {".....", "..f..", "..#.."}, 0, 2, 0, -2},
                    FigureBounceCase{"WallBelowOnlyFourStepsOn", {".....", "..f..", ".....", "..#.."}, 0, 5, 0, 5},
                    FigureBounceCase{"Corner", {".....", ".f#..", ".#..."}, 2, 2, -2, -2}),
    CaseName<FigureBounceCase>);

// The new turn rate comes one step in twenty (round(random(20)) = 2); the course turns by it every step.
TEST_F(BurningFigures, TheCourseTurnsByItsRate)
{
    BuildTrapRoom({"......", "......", "......"});
    gml::GMLObjectInstance* figure = Make(obj_set_piece_part_490, 48, 24, Zeros(kFigureCreate));
    Slot(figure, gml::kSlot_direction) = 90;
    std::vector<int32_t> draws = {DrawOf(0.1), 32767};
    draws.insert(draws.end(), kFlame, 0);
    ScriptRandom(draws);
    gml::obj_set_piece_part_490_step(figure, figure);
    EXPECT_NEAR(Real(figure, gml::kSlot_enemy_array_126), 4 - 8.0 / 32768, 1e-9);
    EXPECT_NEAR(Real(figure, gml::kSlot_direction), 94 - 8.0 / 32768, 1e-6);
}

// 200 steps after its creation the figure lies down as remains turned along its course; the remains run just past
// frame 10 in 67 steps and stay there, drawn rotated by their own direction (not the angle they were given).
TEST_F(BurningFigures, AfterTwoHundredStepsTheRemainsLieDown)
{
    BuildTrapRoom({"......", "......"});
    gml::GMLObjectInstance* figure = Make(obj_set_piece_part_490, 48, 16, Zeros(kFigureCreate));
    Slot(figure, gml::kSlot_direction) = 120;
    gml::obj_set_piece_part_490_alarm0(figure, figure);
    EXPECT_EQ(Count(obj_set_piece_part_490), 0u);
    ASSERT_EQ(Count(obj_set_piece_part_494), 1u);
    gml::GMLObjectInstance* remains = First(obj_set_piece_part_494);
    EXPECT_EQ(Position(remains), "(48, 16)");
    EXPECT_EQ(Real(remains, gml::kSlot_image_angle), 120.0);
    EXPECT_EQ(Real(remains, gml::kSlot_image_speed), 0.0);
    for (gml::GMLObjectInstance* flame : All(obj_effect_487))
        gml::instance_destroy(flame);
    Frames(66);
    EXPECT_LT(Real(remains, gml::kSlot_image_index), 10.0);
    Frame();
    EXPECT_GT(Real(remains, gml::kSlot_image_index), 10.0);
    const double rested = Real(remains, gml::kSlot_image_index);
    Frames(5);
    EXPECT_EQ(Real(remains, gml::kSlot_image_index), rested);
    Slot(remains, gml::kSlot_direction) = 30;
    SetPieceDrawCapture capture;
    gml::shared_draw_with_small_shadow_by_direction(remains, remains);
    EXPECT_EQ(capture.lines, (std::vector<std::string>{
                                 "sprite 421 frame 10 at 49 17 scale 1 1 angle 30 rgb 0 0 0 alpha 0.5",
                                 "sprite 421 frame 10 at 48 16 scale 1 1 angle 30 rgb 255 255 255 alpha 1"}));
}

// Played frame by frame, the figure burns for 200 steps, one flame a step, and then lies down. (The flames are
// plain records here: their create and step are off.)
TEST_F(BurningFigures, TheAlarmLaysTheFigureDownAfterTwoHundredSteps)
{
    BuildTrapRoom(std::vector<std::string>(12, std::string(12, '.')));
    for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step})
        Without(obj_effect_487, kind);
    Make(obj_set_piece_part_490, 96, 96, Zeros(2 + 30 * 2));
    // Each step: the chance of a new turn rate and the flame's direction and speed.
    ScriptRandom(Zeros(199 * 3));
    Frames(199);
    EXPECT_EQ(Count(obj_set_piece_part_490), 1u);
    EXPECT_EQ(Count(obj_effect_487), 30u + 199u);
    Frame();
    EXPECT_EQ(Count(obj_set_piece_part_490), 0u);
    EXPECT_EQ(Count(obj_set_piece_part_494), 1u);
}

// The figure's draw: the flames 857 and its own sprite, each first as a shadow one pixel down and right, rotated by
// its course.
TEST_F(BurningFigures, AFigureDrawsItsFlamesUnderItself)
{
    BuildTrapRoom({"......", "......"});
    gml::GMLObjectInstance* figure = Make(obj_set_piece_part_490, 48, 16, Zeros(kFigureCreate));
    Slot(figure, gml::kSlot_direction) = 45;
    Slot(figure, gml::kSlot_image_index) = 1;
    Slot(figure, gml::kSlot_image_alpha) = 0.5;
    SetPieceDrawCapture capture;
    gml::obj_set_piece_part_490_draw(figure, figure);
    EXPECT_EQ(capture.lines, (std::vector<std::string>{
                                 "sprite 857 frame 1 at 49 17 scale 1 1 angle 45 rgb 0 0 0 alpha 0.5",
                                 "sprite 4 frame 1 at 49 17 scale 1 1 angle 45 rgb 0 0 0 alpha 0.5",
                                 "sprite 857 frame 1 at 48 16 scale 1 1 angle 45 rgb 255 255 255 alpha 0.5",
                                 "sprite 4 frame 1 at 48 16 scale 1 1 angle 45 rgb 255 255 255 alpha 0.5"}));
}

} // namespace
