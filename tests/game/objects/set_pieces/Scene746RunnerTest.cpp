#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/set_pieces/Scene746Runner.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/set_pieces/SetPiece414World.h"
#include "tests/game/objects/set_pieces/TalkingPeopleWorld.h"
#include "tests/support/SourcePaths.h"

namespace scene_746_runner_test {
namespace {

using namespace talkingpeopletest;

TEST(Scene746RunnerTables, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object, kind;
        gml::GMLEventHandler handler;
    };
    const Row rows[] = {{746, gml::eGMLEvent_Create, &gml::obj_scene_746_create},
                        {746, gml::eGMLEvent_Step, &gml::obj_scene_746_step},
                        {746, gml::eGMLEvent_Draw, &gml::shared_draw_with_small_shadow},
                        {747, gml::eGMLEvent_Create, &gml::obj_npc_747_create},
                        {747, gml::eGMLEvent_Step, &gml::obj_npc_747_step},
                        {747, gml::eGMLEvent_Draw, &gml::obj_npc_747_draw}};
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, 0), row.handler) << row.object;
}

// The person stands at the room's centre (240, 160): no tilt while the camera is on it.
constexpr double kPersonX = 240, kPersonY = 160;

class Scene746Runner : public TalkingPeopleWorld {
protected:
    gml::GMLObjectInstance* BuildScene()
    {
        BuildPeople();
        gml::Global(gml::kGlobal_world_flag_636) = 1;
        return Make(kScene746, kPersonX, kPersonY);
    }
};

// The room flag removes the person at its creation (the rest of the create still runs).
TEST_F(Scene746Runner, TheRoomFlagRemovesIt)
{
    BuildPeople();
    gml::Global(gml::kGlobal_room_flag_165) = 1;
    gml::Global(gml::kGlobal_world_flag_636) = 1;
    gml::GMLObjectInstance* person = Make(kScene746, kPersonX, kPersonY);
    EXPECT_EQ(Real(person, gml::kSlot_setpiece_value_177), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_world_flag_636).ToInt(), 0);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(kScene746), 0u);
}

// The whole scene: talk, camera (80 px right of the person) and ducking start in the step the player comes below
// 220 px; after the box the runner leaves at -0.5 px a step, the camera follows it 60 steps, then the player 17,
// the runner is gone in its 77th step and the player's indicator is back; the music is back at 1 in 13 steps.
TEST_F(Scene746Runner, TalkThenTheRunner)
{
    gml::GMLObjectInstance* person = BuildScene();
    EXPECT_EQ(Real(person, gml::kSlot_image_speed), 0.085);
    EXPECT_EQ(gml::Global(gml::kGlobal_world_flag_636).ToInt(), 0);
    gml::GMLObjectInstance* player = Make(obj_player_variant_656, kPersonX, kPersonY + 220);
    Slot(player, gml::kSlot_show_talk_indicator) = 1;
    const double w = View(gml::view_wview), h = View(gml::view_hview);
    SetView(kPersonX + 80 - w / 2 - 100, kPersonY - h / 2);
    Steps(2);
    EXPECT_EQ(Int(person, gml::kSlot_talk_stage), 0) << "exactly 220 px";
    Slot(player, gml::kSlot_y) = kPersonY + 219.5;
    Steps(1);
    EXPECT_EQ(m_conversations, std::vector<int32_t>{0});
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(Int(person, gml::kSlot_step_x), 80);
    EXPECT_NEAR(ViewX(), kPersonX + 80 - w / 2 - 90, 1e-9) << "a tenth of the way toward x + 80";
    EXPECT_NEAR(ViewAngle(), 0, 1e-9) << "at the centre";
    EXPECT_NEAR(Real(person, gml::kSlot_setpiece_value_177), 0.99, 1e-9);
    Steps(80);
    EXPECT_NEAR(Real(person, gml::kSlot_setpiece_value_177), 0.35, 0.01);

    CloseConversation();
    Steps(1);
    EXPECT_EQ(SpriteOf(person), spr_1233);
    ASSERT_EQ(Count(obj_npc_747), 1u);
    gml::GMLObjectInstance* runner = First(obj_npc_747);
    EXPECT_EQ(Int(person, gml::kSlot_new_instance), Int(runner, gml::kSlot_id));
    EXPECT_EQ(Real(runner, gml::kSlot_y), kPersonY);
    EXPECT_EQ(Real(runner, gml::kSlot_x), kPersonX - 8) << "made after its step's turn";
    // Made during the step pass, the runner takes its first step in the same pass: -0.5 and one step faster.
    EXPECT_NEAR(Real(runner, gml::kSlot_hspeed), -0.7, 1e-9);
    EXPECT_EQ(Real(runner, gml::kSlot_wait_timer), 59);
    EXPECT_EQ(Real(runner, gml::kSlot_image_speed), 0.2);
    Steps(12);
    EXPECT_GE(Real(person, gml::kSlot_setpiece_value_177), 1 - 1e-9) << "13 rises of 0.05";
    Steps(47); // 60 runner steps
    EXPECT_EQ(Real(runner, gml::kSlot_wait_timer), 0);
    EXPECT_NEAR(Real(runner, gml::kSlot_hspeed), -3.1, 1e-9);
    EXPECT_EQ(Slot(player, gml::kSlot_target_distance).GetType(), gml::eGMLVarType_Undefined);
    Steps(1);
    EXPECT_EQ(Int(player, gml::kSlot_step_x), 0);
    EXPECT_NEAR(Real(player, gml::kSlot_view_offset_distance), 219.5, 1e-9) << "the player followed now";
    EXPECT_NEAR(ViewAngle(), 0, 1e-9) << "straight below the centre";
    Steps(15);
    EXPECT_EQ(Count(obj_npc_747), 1u);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(Int(person, gml::kSlot_talk_stage), 1);
    Steps(1); // the 77th
    EXPECT_EQ(Count(obj_npc_747), 0u);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 1);
    Steps(1);
    EXPECT_EQ(Int(person, gml::kSlot_talk_stage), 2);
}

// The tilt follows twice the direction from the room centre: none on the axes, the largest on the diagonals.
TEST_F(Scene746Runner, TheTiltFromTheRoomCentre)
{
    BuildScene();
    struct TiltCase {
        double dx, dy, angle;
    };
    const TiltCase cases[] = {{0, -80, 0}, {80, 0, 0}, {-160, 0, 0}, {0, 160, 0}, {80, -80, -std::sqrt(2) / 2},
                              {-80, -80, std::sqrt(2) / 2}};
    for (const TiltCase& c : cases) {
        gml::GMLObjectInstance* runner = Make(obj_npc_747, kPersonX + c.dx, kPersonY + c.dy);
        gml::obj_npc_747_step(runner, runner);
        EXPECT_NEAR(ViewAngle(), c.angle, 1e-9) << c.dx << " " << c.dy;
        gml::instance_destroy(gml::GMLVarHandle(runner));
        gml::instance_destroy_flush();
    }
}

// The runner's draw: legs (sprite 1234 at twice the frame), then the body, each with the small shadow, turned by
// its direction (kept in wander_direction).
TEST_F(Scene746Runner, TheRunnersDraw)
{
    BuildScene();
    gml::GMLObjectInstance* runner = Make(obj_npc_747, 100, 50);
    Slot(runner, gml::kSlot_image_index) = 1.6;
    Slot(runner, gml::kSlot_direction) = 180;
    setpiece414test::SetPieceDrawCapture capture;
    gml::obj_npc_747_draw(runner, runner);
    EXPECT_EQ(Real(runner, gml::kSlot_wander_direction), 180);
    KIT_EXPECT_GOLDEN(capture.lines, std::string(SET_PIECES_GOLDEN_DIR) + "/npc_747_draw.txt");
}

} // namespace
} // namespace scene_746_runner_test
