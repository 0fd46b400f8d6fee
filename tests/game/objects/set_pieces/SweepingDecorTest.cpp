#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/SweepingDecor.h"
#include "tests/game/objects/set_pieces/SetPieceDecorWorld.h"

namespace setpiecedecortest {
namespace sweeping_decor_test {
namespace {

TEST(SweepingDecorLookup, TheTablesNameTheHandlers)
{
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_decor_355, gml::eGMLEvent_Create, 0), &gml::obj_decor_355_create);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_decor_355, gml::eGMLEvent_Draw, 0), &gml::obj_decor_355_draw);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_decor_355, gml::eGMLEvent_Step, 0), nullptr);
}

struct SweepStartCase {
    const char* name;
    double fraction; // of random_real(60)
    double angle;
    int32_t mode;
};

class SweepingDecorStart : public SetPieceDecorWorld, public testing::WithParamInterface<SweepStartCase> {};

// The start angle is r(60) - 30; exactly 0 sweeps up (mode 1), a negative angle down (mode 0).
TEST_P(SweepingDecorStart, TheSignOfTheStartAngleGivesTheSense)
{
    const SweepStartCase& c = GetParam();
    BuildDecor();
    gml::GMLObjectInstance* sweeper = Make(obj_decor_355, 64, 48, {DecorDraw(c.fraction)});
    EXPECT_EQ(Real(sweeper, gml::kSlot_enemy_array_126), c.angle);
    EXPECT_EQ(Real(sweeper, gml::kSlot_mode), c.mode);
    EXPECT_EQ(Real(sweeper, gml::kSlot_wait_timer), 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, SweepingDecorStart,
                         testing::Values(SweepStartCase{"ZeroSweepsUp", 0.5, 0, 1},
                                         SweepStartCase{"NegativeSweepsDown", 0.25, -15, 0},
                                         SweepStartCase{"PositiveSweepsUp", 0.75, 15, 1}),
                         DecorCaseName<SweepStartCase>);

class SweepingDecor : public SetPieceDecorWorld {
protected:
    gml::GMLObjectInstance* Sweeper(double angle, int32_t mode)
    {
        BuildDecor();
        gml::GMLObjectInstance* sweeper = Make(obj_decor_355, 64, 48, {DecorDraw(0.5)});
        Slot(sweeper, gml::kSlot_enemy_array_126) = angle;
        Slot(sweeper, gml::kSlot_mode) = mode;
        return sweeper;
    }
};

// At the low end the sense flips and the head already moves 0.2 back in the same draw; then 120 paused draws.
TEST_F(SweepingDecor, TheLowEndTurnsAndMovesInTheSameDraw)
{
    gml::GMLObjectInstance* sweeper = Sweeper(-30, 0);
    DrawPass();
    EXPECT_EQ(Real(sweeper, gml::kSlot_mode), 1);
    EXPECT_DOUBLE_EQ(Real(sweeper, gml::kSlot_enemy_array_126), -29.8);
    EXPECT_EQ(Real(sweeper, gml::kSlot_wait_timer), 120);
    for (int32_t draw = 0; draw < 120; ++draw)
        DrawPass();
    EXPECT_DOUBLE_EQ(Real(sweeper, gml::kSlot_enemy_array_126), -29.8) << "paused for 120 draws";
    EXPECT_EQ(Real(sweeper, gml::kSlot_wait_timer), 0);
    DrawPass();
    EXPECT_DOUBLE_EQ(Real(sweeper, gml::kSlot_enemy_array_126), -29.6);
}

// At the high end the pause begins without a move; below -30 in mode 0 the pause starts at once.
TEST_F(SweepingDecor, TheHighEndOnlyPauses)
{
    gml::GMLObjectInstance* sweeper = Sweeper(30, 1);
    DrawPass();
    EXPECT_EQ(Real(sweeper, gml::kSlot_mode), 0);
    EXPECT_EQ(Real(sweeper, gml::kSlot_enemy_array_126), 30);
    EXPECT_EQ(Real(sweeper, gml::kSlot_wait_timer), 120);
}

TEST_F(SweepingDecor, PastTheLowEndThePauseStartsAtOnce)
{
    gml::GMLObjectInstance* sweeper = Sweeper(-30.1, 0);
    DrawPass();
    EXPECT_EQ(Real(sweeper, gml::kSlot_mode), 1);
    EXPECT_DOUBLE_EQ(Real(sweeper, gml::kSlot_enemy_array_126), -29.9);
    EXPECT_EQ(Real(sweeper, gml::kSlot_wait_timer), 120);
}

// The base at its own angle, the head (sprite 607, the same frame) 5 px in front, turned by the sweep.
TEST_F(SweepingDecor, TheHeadStandsFivePixelsInFront)
{
    gml::GMLObjectInstance* sweeper = Sweeper(10, 1);
    Slot(sweeper, gml::kSlot_wait_timer) = 5;
    Slot(sweeper, gml::kSlot_image_angle) = 90;
    Slot(sweeper, gml::kSlot_image_index) = 2;
    SetPieceDecorCapture capture;
    DrawPass();
    EXPECT_EQ(capture.lines, (std::vector<std::string>{
                                 "sprite 1244 frame 2 at (64, 48) angle 90 colour 255 255 255 alpha 1",
                                 "sprite 607 frame 2 at (64, 43) angle 100 colour 255 255 255 alpha 1",
                             }));
    EXPECT_EQ(Real(sweeper, gml::kSlot_wait_timer), 4);
}

// The sweep lives in the draw: an undrawn sweeper does not move.
TEST_F(SweepingDecor, AnInvisibleSweeperStandsStill)
{
    gml::GMLObjectInstance* sweeper = Sweeper(0, 1);
    Slot(sweeper, gml::kSlot_visible) = 0;
    Frame();
    Frame();
    EXPECT_EQ(Real(sweeper, gml::kSlot_enemy_array_126), 0);
}

} // namespace
} // namespace sweeping_decor_test
} // namespace setpiecedecortest
