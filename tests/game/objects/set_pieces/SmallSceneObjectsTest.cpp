#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/set_pieces/DefeatedEnemy364.h"
#include "game/objects/set_pieces/Enemy354.h"
#include "game/objects/set_pieces/Enemy361.h"
#include "game/objects/set_pieces/Executions195And365.h"
#include "game/objects/set_pieces/KnockedDownBoss.h"
#include "game/objects/set_pieces/PersonTakenAlong.h"
#include "game/tables/GameVariableSlots.h"
#include "game/objects/set_pieces/SmallSceneObjects.h"
#include "game/tables/EventTables.h"
#include "game/tables/InstanceCreationCode.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/set_pieces/ScenePieceWorld.h"

namespace {

using namespace scenepiecetest;
using gml::Global;

constexpr double kDialX = 100, kDialY = 100;

class SmallSceneWorld : public ScenePieceWorld {
protected:
    // The pointer 50 px from the dial at the angle.
    static void PointAt(double angle)
    {
        gml::mouse_x = kDialX + gml::lengthdir_x(50, angle);
        gml::mouse_y = kDialY + gml::lengthdir_y(50, angle);
    }
};

struct DialCase {
    const char* name;
    bool fresh;        // just made: previous angle 0, frame 0, no hold
    double frame;      // otherwise: the frame, the previous angle and the hold before the step
    double previous;
    int32_t hold;
    double pointer;    // the pointer's angle this step
    double frameAfter;
    int32_t holdAfter;
};

class SmallSceneDial : public SmallSceneWorld, public testing::WithParamInterface<DialCase> {};

// The dial: the frame returns toward 2 (down by 0.25, up by 0.1, 2 from 1.9 to 2) unless held; a turn of more than 8
// degrees toward smaller angles winds it up to 2 + half the turn when that is more (at most 12.25, then held 30
// steps); one toward larger angles winds it down by a quarter of the turn (at least 0, then held 15); the turn is
// the plain difference, so crossing 0/360 is a large turn the other way.
TEST_P(SmallSceneDial, FrameFollowsTheTurn)
{
    const DialCase& c = GetParam();
    BuildScenePieces({"........", "........"});
    gml::GMLObjectInstance* dial = Create(kDial497, kDialX, kDialY)->instance;
    EXPECT_EQ(Real(dial, gml::kSlot_image_speed), 0.0);
    if (!c.fresh) {
        Slot(dial, gml::kSlot_image_index) = c.frame;
        Slot(dial, gml::kSlot_previous_angle) = c.previous;
        Slot(dial, gml::kSlot_wait_timer) = c.hold;
    }
    PointAt(c.pointer);
    gml::obj_set_piece_part_497_step(dial, dial);
    // point_direction answers in steps of 360 / 4096 degrees: the frames follow within half a turn's step.
    const double angleStep = 360.0 / 4096;
    EXPECT_NEAR(Real(dial, gml::kSlot_image_index), c.frameAfter, angleStep / 2);
    EXPECT_EQ(Int(dial, gml::kSlot_wait_timer), c.holdAfter);
    EXPECT_NEAR(Real(dial, gml::kSlot_previous_angle), c.pointer, angleStep);
    EXPECT_NEAR(Real(dial, gml::kSlot_image_angle), c.pointer, angleStep);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, SmallSceneDial,
    testing::Values(DialCase{"FirstStepAgainstZeroWindsDown", true, 0, 0, 0, 90, 0, 15},
                    DialCase{"SmallTurnOnlyReturns", false, 5, 100, 0, 95, 4.75, 0},
                    DialCase{"ReturnsUpFromBelow", false, 1, 100, 0, 100, 1.1, 0},
                    DialCase{"SnapsToTwoNearIt", false, 1.95, 100, 0, 100, 2, 0},
                    DialCase{"QuickTurnDownWindsUp", false, 2, 100, 0, 80, 12, 0},
                    DialCase{"WindUpKeepsALargerFrame", false, 10, 100, 0, 88, 9.75, 0},
                    DialCase{"PastTheTopHeldThirty", false, 2, 100, 0, 70, 12.25, 30},
                    DialCase{"CrossingZeroWindsTheOtherWay", false, 8, 5, 0, 355, 0, 15},
                    DialCase{"HeldFrameStillTurns", false, 12.25, 90, 10, 110, 7.25, 9},
                    DialCase{"HeldFrameDoesNotReturn", false, 12.25, 90, 10, 90, 12.25, 9}),
    [](const testing::TestParamInfo<DialCase>& info) { return std::string(info.param.name); });

struct DrifterCase {
    const char* name;
    int32_t object;
    double x, y; // in a room whose cell (3, 1) (x 48 to 64, y 16 to 32) is wall
    double hspeed, vspeed;
    double hspeedAfter, vspeedAfter;
    bool jitters; // still blocked both ways after reversing: back again the next step
};

class SmallSceneDrifters : public SmallSceneWorld, public testing::WithParamInterface<DrifterCase> {};

// 430 and 564: 0.05 in a random direction at a random angle; each step the angle turns by |hspeed| and each axis
// reverses where a solid lies 20 steps ahead (one pixel at this speed), so one inside a solid reverses both every
// step and jitters in place.
TEST_P(SmallSceneDrifters, ReverseBeforeAWall)
{
    const DrifterCase& c = GetParam();
    BuildScenePieces({"........", "...#....", "........"});
    ScriptRandom({DrawOf(45, 360), DrawOf(90, 360)});
    gml::GMLObjectInstance* drifter = Create(c.object, c.x, c.y)->instance;
    EXPECT_EQ(Real(drifter, gml::kSlot_speed), 0.05);
    EXPECT_EQ(Real(drifter, gml::kSlot_direction), 45.0);
    EXPECT_EQ(Real(drifter, gml::kSlot_image_angle), 90.0);
    Slot(drifter, gml::kSlot_hspeed) = c.hspeed;
    Slot(drifter, gml::kSlot_vspeed) = c.vspeed;
    gml::obj_scene_430_step(drifter, drifter);
    EXPECT_DOUBLE_EQ(Real(drifter, gml::kSlot_hspeed), c.hspeedAfter);
    EXPECT_DOUBLE_EQ(Real(drifter, gml::kSlot_vspeed), c.vspeedAfter);
    EXPECT_DOUBLE_EQ(Real(drifter, gml::kSlot_image_angle), 90.0 - std::fabs(c.hspeed));
    if (!c.jitters)
        return;
    gml::obj_scene_430_step(drifter, drifter);
    EXPECT_DOUBLE_EQ(Real(drifter, gml::kSlot_hspeed), c.hspeed) << "back again";
    EXPECT_DOUBLE_EQ(Real(drifter, gml::kSlot_vspeed), c.vspeed);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, SmallSceneDrifters,
    testing::Values(DrifterCase{"OpenRoomKeepsGoing", kDrifter430, 100, 40, 0.05, 0.03, 0.05, 0.03, false},
                    DrifterCase{"OnePixelBeforeTheWallTurns", kDrifter430, 43.5, 24, 0.05, 0, -0.05, 0, false},
                    DrifterCase{"TwoPixelsBeforeItNotYet", kDrifter564, 42.5, 24, 0.05, 0, 0.05, 0, false},
                    DrifterCase{"AboveTheWallTurnsUp", kDrifter564, 56, 11.5, 0, 0.05, 0, -0.05, false},
                    DrifterCase{"InsideJitters", kDrifter430, 56, 24, 0.04, -0.03, -0.04, 0.03, true}),
    [](const testing::TestParamInfo<DrifterCase>& info) { return std::string(info.param.name); });

// 563 shows frame 1 of sprite 974 whatever its own sprite and frame; 779 a random angle tinted half way from white
// to aqua; 542 a random facing and the notice 32 px out; 507 facing x + y.
TEST_F(SmallSceneWorld, TheStillOnes)
{
    BuildScenePieces({"........", "........"});
    gml::GMLObjectInstance* decor = Create(kDecor563, 40, 20)->instance;
    EXPECT_EQ(Real(decor, gml::kSlot_image_speed), 0.0);
    Slot(decor, gml::kSlot_image_index) = 5;
    Slot(decor, gml::kSlot_image_angle) = 30;
    {
        SpriteItemLog log;
        gml::obj_decor_563_draw(decor, decor);
        ASSERT_EQ(log.items.size(), 1u);
        EXPECT_EQ(log.items[0].spriteIndex, spr_974);
        EXPECT_EQ(log.items[0].subimage, 1);
        EXPECT_EQ(log.items[0].rotation, 30.0f);
    }

    ScriptRandom({DrawOf(45, 360)});
    gml::GMLObjectInstance* tinted = Create(kTinted779, 40, 20)->instance;
    EXPECT_EQ(Real(tinted, gml::kSlot_image_angle), 45.0);
    const gml::GMLColour* tint = Slot(tinted, gml::kSlot_image_blend).ToColour();
    ASSERT_NE(tint, nullptr);
    EXPECT_NEAR(tint->GetRed(), 0.5, 0.5 / 255) << "half way from white's red to aqua's none";
    EXPECT_EQ(tint->GetGreen(), 1.0);
    EXPECT_EQ(tint->GetBlue(), 1.0);

    ScriptRandom({DrawOf(180, 360)});
    gml::GMLObjectInstance* marker = Create(obj_marker_542, 40, 20)->instance;
    EXPECT_EQ(Real(marker, gml::kSlot_facing), 180.0);
    EXPECT_EQ(Int(marker, gml::kSlot_game_counter_142), -32);

    EXPECT_EQ(Int(Create(kFacing507, 40, 20)->instance, gml::kSlot_facing), 60);
}

struct RowCase {
    int32_t object;
    int32_t kind;
    int32_t subevent;
    gml::GMLEventHandler handler;
};

// The program's tables hold every row of the scene pieces (create, step, draw and the patrolling enemy's own
// dispatcher entries), shared bodies where the pieces share them.
TEST(ScenePieceRows, TheTablesHoldEveryRow)
{
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    const std::vector<RowCase> rows = {
        {195, kCreate, 0, &gml::obj_execution_195_create},
        {195, kStep, 0, &gml::obj_execution_195_step},
        {195, kDraw, 0, &gml::obj_execution_195_draw},
        {365, kCreate, 0, &gml::obj_execution_195_create},
        {365, kStep, 0, &gml::obj_execution_365_step},
        {365, kDraw, 0, &gml::obj_execution_195_draw},
        {194, kCreate, 0, &gml::obj_scene_194_create},
        {194, kStep, 0, &gml::obj_scene_194_step},
        {194, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {364, kCreate, 0, &gml::obj_scene_364_create},
        {364, kStep, 0, &gml::obj_scene_364_step},
        {361, kCreate, 0, &gml::obj_enemy_361_create},
        {361, kStep, 0, &gml::obj_enemy_361_step},
        {361, kDraw, 0, &gml::obj_enemy_354_draw},
        {361, gml::eGMLEvent_Collision, 8, &gml::obj_enemy_361_collision_obj_player_bullet},
        {361, gml::eGMLEvent_Other, 4, &gml::obj_enemy_354_room_start},
        {361, gml::eGMLEvent_Other, 7, &gml::obj_enemy_361_animation_end},
        {215, kCreate, 0, &gml::obj_scene_215_create},
        {215, kStep, 0, &gml::obj_scene_215_step},
        {215, kDraw, 0, &gml::obj_scene_215_draw},
        {497, kCreate, 0, &gml::obj_set_piece_part_497_create},
        {497, kStep, 0, &gml::obj_set_piece_part_497_step},
        {497, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {507, kCreate, 0, &gml::obj_set_piece_part_507_create},
        {430, kCreate, 0, &gml::obj_scene_430_create},
        {430, kStep, 0, &gml::obj_scene_430_step},
        {564, kCreate, 0, &gml::obj_scene_430_create},
        {564, kStep, 0, &gml::obj_scene_430_step},
        {563, kCreate, 0, &gml::shared_create_stop_animation},
        {563, kDraw, 0, &gml::obj_decor_563_draw},
        {779, kCreate, 0, &gml::obj_scene_779_create},
        {779, kStep, 0, &gml::shared_empty_handler},
        {542, kCreate, 0, &gml::obj_marker_542_create},
    };
    for (const RowCase& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " subevent " << row.subevent;
    for (int32_t none : {364, 507, 430, 779, 542})
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, none, kDraw, 0), nullptr) << "object " << none << " draws itself";
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, 361, gml::eGMLEvent_Alarm, 0), nullptr) << "no parent to fall to";
}

} // namespace
