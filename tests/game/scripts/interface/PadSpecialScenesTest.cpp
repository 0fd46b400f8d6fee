#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/interface/pad_world/PadSpecialScenes.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/scripts/interface/PadWorldKit.h"

namespace {
namespace pad_special_scenes_test {

using namespace padworldtest;
using gml::Global;

constexpr int32_t kDpadUp = 1;
constexpr int32_t kDpadDown = 2;
constexpr int32_t kDpadRight = 4;
constexpr int32_t kNoPiece = -12323;

class PadVehicle : public PadWorldKit {
protected:
    void SetUp() override
    {
        PadWorldKit::SetUp();
        BuildRoom();
        gml::view_angle.Index(0) = 0;
        Global(gml::kGlobal_temp_angle) = 0;
        m_self = Make(obj_player_variant_310, 160, 120);
        Slot(m_self, gml::kSlot_sprite_index) = spr_1;
        Velocity(0, 0);
    }
    void Velocity(double x, double y)
    {
        Slot(m_self, gml::kSlot_velocity_x) = x;
        Slot(m_self, gml::kSlot_velocity_y) = y;
    }
    double VX() { return Real(m_self, gml::kSlot_velocity_x); }
    double VY() { return Real(m_self, gml::kSlot_velocity_y); }
    void Drive() { gml::scr_pad_movement_variant_310(m_self, m_self); }
    GMLObjectInstance* m_self = nullptr;
};

// A push within the dead zones (|x| up to 15000, |y| up to 10000) is no push: friction takes 0.1 to -0.15 and then
// to 0, and a standing vehicle stays at 0.
TEST_F(PadVehicle, DeadZonesLetFrictionWork)
{
    m_stickX = 15000;
    m_stickY = -10000;
    Velocity(0.1, -0.3);
    Drive();
    EXPECT_DOUBLE_EQ(VX(), -0.15);
    EXPECT_DOUBLE_EQ(VY(), -0.05);
    Drive();
    EXPECT_EQ(VX(), 0);
    EXPECT_EQ(VY(), 0);
    Drive();
    EXPECT_EQ(VX(), 0);
    EXPECT_EQ(Real(m_self, gml::kSlot_player_flag_99), 0);
}

// The stick pushes by its fraction, the d-pad (tested after it) fully; pushes follow the turned view.
TEST_F(PadVehicle, PushesAlongTheView)
{
    m_stickX = 16384;
    Drive();
    EXPECT_DOUBLE_EQ(VX(), 0.125);
    Velocity(0, 0);
    m_buttons = {kDpadRight};
    Drive();
    EXPECT_DOUBLE_EQ(VX(), 0.25);
    m_stickX = 0;
    m_buttons = {kDpadUp};
    gml::view_angle.Index(0) = 90; // up on the turned screen is the room's right
    Velocity(0, 0);
    Drive();
    EXPECT_NEAR(VX(), 0.25, 1e-12);
    EXPECT_NEAR(VY(), 0, 1e-12);
    EXPECT_NEAR(Real(m_self, gml::kSlot_start_angle), 0, 1e-9);
}

// The cap wobbles with three times global.temp_angle: at 30 the limits are x within +-2 and y between -2.25 and
// 1.75.
TEST_F(PadVehicle, TheCapWobbles)
{
    Global(gml::kGlobal_temp_angle) = 30;
    Velocity(5, 5);
    Drive();
    EXPECT_NEAR(VX(), 2, 1e-9);
    EXPECT_NEAR(VY(), 1.75, 1e-9);
    Velocity(-5, -5);
    Drive();
    EXPECT_NEAR(VX(), -2, 1e-9);
    EXPECT_NEAR(VY(), -2.25, 1e-9);
}

// The load grows by 0.01 in each moving step only; at 1.25 every player stalls in sprite 570 with sound 69, and the
// stalled vehicle only keeps active at 1.
TEST_F(PadVehicle, TheLoadStallsTheVehicle)
{
    GMLObjectInstance* screen = Make(obj_screen_312, 0, 0);
    Slot(screen, gml::kSlot_screen_value_164) = 1.0;
    Drive();
    EXPECT_EQ(Real(screen, gml::kSlot_screen_value_164), 1.0);
    Velocity(1, 0);
    Drive();
    EXPECT_DOUBLE_EQ(Real(screen, gml::kSlot_screen_value_164), 1.01);
    EXPECT_GT(Real(m_self, gml::kSlot_player_flag_99), 0);
    EXPECT_DOUBLE_EQ(Real(m_self, gml::kSlot_x), 160.75);

    Slot(screen, gml::kSlot_screen_value_164) = 1.25;
    Velocity(1, 0);
    Drive();
    EXPECT_EQ(Slot(m_self, gml::kSlot_sprite_index).ToInt(), spr_570);
    EXPECT_EQ(VX(), 0);
    EXPECT_EQ(Real(m_self, gml::kSlot_player_flag_99), 0);
    EXPECT_EQ(Real(m_self, gml::kSlot_image_speed), 0.15);
    EXPECT_EQ(Played(), std::vector<int32_t>{snd_69});
    m_buttons = {kDpadRight};
    Drive();
    EXPECT_EQ(Real(m_self, gml::kSlot_active), 1);
    EXPECT_EQ(VX(), 0);
}

struct ClimbCase {
    const char* name;
    int32_t sprite;
    double y;
    bool up, down;
    double toY;
    double yscale;
    double frame;
    int32_t toSprite;
};

class PadClimber : public PadWorldKit, public testing::WithParamInterface<ClimbCase> {};

// The climber between its sprite's heights: 577 from 368 to 528 (flipped going up), 803 from 192 to 464, where
// going down lands it (801); both inputs held move it up and then down in one step.
TEST_P(PadClimber, Climb)
{
    const ClimbCase& c = GetParam();
    BuildRoom(rm_1, 320, 640);
    GMLObjectInstance* self = Make(obj_scene_326, 100, c.y);
    Slot(self, gml::kSlot_sprite_index) = c.sprite;
    Slot(self, gml::kSlot_image_index) = 1;
    Slot(self, gml::kSlot_image_yscale) = 5;
    Slot(self, gml::kSlot_show_talk_indicator) = 1;
    if (c.up)
        m_buttons.push_back(kDpadUp);
    if (c.down)
        m_stickY = -10001;
    gml::scr_pad_move_scene_326(self, self);
    EXPECT_EQ(Real(self, gml::kSlot_y), c.toY);
    EXPECT_EQ(Real(self, gml::kSlot_image_yscale), c.yscale);
    EXPECT_NEAR(Real(self, gml::kSlot_image_index), c.frame, 1e-9);
    EXPECT_EQ(Slot(self, gml::kSlot_sprite_index).ToInt(), c.toSprite);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PadClimber,
    testing::Values(ClimbCase{"LadderUp", spr_577, 400, true, false, 399, -1, 0.8, spr_577},
                    ClimbCase{"LadderTop", spr_577, 368, true, false, 368, -1, 0.8, spr_577},
                    ClimbCase{"LadderDown", spr_577, 527, false, true, 528, 1, 1.2, spr_577},
                    ClimbCase{"LadderFoot", spr_577, 528, false, true, 528, 1, 1.2, spr_577},
                    ClimbCase{"LadderBoth", spr_577, 400, true, true, 400, 1, 1, spr_577},
                    ClimbCase{"RopeUp", spr_803, 193, true, false, 192, 1, 1.2, spr_803},
                    ClimbCase{"RopeTop", spr_803, 192, true, false, 192, 1, 1.2, spr_803},
                    ClimbCase{"RopeDown", spr_803, 463, false, true, 464, 1, 1.2, spr_803},
                    ClimbCase{"RopeLands", spr_803, 464, false, true, 464, 1, 0, spr_801},
                    ClimbCase{"Landed", spr_801, 464, true, true, 464, 5, 1, spr_801}),
    [](const testing::TestParamInfo<ClimbCase>& info) { return info.param.name; });

// Without the talk indicator the climber does not move; at the ladder's foot the pick-up button hands over to
// scene 325, anywhere else it does nothing.
TEST_F(PadClimber, StillWithoutIndicatorAndLeavesAtTheFoot)
{
    BuildRoom(rm_1, 320, 640);
    GMLObjectInstance* self = Make(obj_scene_326, 100, 400);
    Slot(self, gml::kSlot_sprite_index) = spr_577;
    Slot(self, gml::kSlot_show_talk_indicator) = 0;
    m_buttons = {kDpadUp, kDpadDown, kPickUpButton};
    gml::scr_pad_move_scene_326(self, self);
    EXPECT_EQ(Real(self, gml::kSlot_y), 400);
    gml::scr_pad_leave_scene_326(self, self);
    EXPECT_FALSE(Gone(self));
    Slot(self, gml::kSlot_y) = 528;
    gml::scr_pad_leave_scene_326(self, self);
    EXPECT_TRUE(Gone(self));
    ASSERT_EQ(Count(obj_scene_325), 1u);
    EXPECT_EQ(Real(First(obj_scene_325), gml::kSlot_y), 528);
}

class PadDragDrop : public PadWorldKit {
protected:
    void SetUp() override
    {
        PadWorldKit::SetUp();
        BuildRoom();
        m_game = Make(obj_drag_drop_game, 0, 0);
        Cursor(300, 220);
    }
    void Cursor(double x, double y)
    {
        Slot(m_game, gml::kSlot_scene_value_118) = x;
        Slot(m_game, gml::kSlot_scene_value_113) = y;
    }
    GMLObjectInstance* Piece(double x, double y)
    {
        GMLObjectInstance* piece = Make(obj_drag_drop_part_798, x, y);
        Slot(piece, gml::kSlot_scene_flag_244) = 0;
        return piece;
    }
    std::vector<int32_t> Held()
    {
        std::vector<int32_t> held;
        for (gml::InstanceRecord* record : InstancesOf(obj_drag_drop_part_798))
            held.push_back(Slot(record->instance, gml::kSlot_scene_flag_244).ToInt());
        return held;
    }
    void Grab() { gml::scr_pad_drag_grab(m_game, m_game); }
    GMLObjectInstance* m_game = nullptr;
};

// Grab where nothing lies: nothing held, -12323 left; grab over two overlapping pieces: the last visited; grab
// again while holding: dropped, nothing taken; release hands the held piece to its step.
TEST_F(PadDragDrop, GrabDropAndRelease)
{
    GMLObjectInstance* first = Piece(100, 100);
    GMLObjectInstance* second = Piece(106, 100);
    Grab();
    EXPECT_EQ(Held(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), kNoPiece);

    Cursor(103, 100);
    Grab();
    EXPECT_EQ(Held(), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(Global(gml::kGlobal_execution_mode) == Slot(second, gml::kSlot_id));
    EXPECT_EQ(Real(m_game, gml::kSlot_x), 103);

    Grab();
    EXPECT_EQ(Held(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 1);

    Cursor(88, 100);
    Grab();
    EXPECT_EQ(Held(), (std::vector<int32_t>{1, 0}));
    gml::scr_pad_drag_release(m_game, m_game);
    EXPECT_EQ(Held(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(Slot(first, gml::kSlot_in_sight).ToInt(), 1);
    EXPECT_EQ(Slot(second, gml::kSlot_in_sight).ToInt(), 0);
}

// Quitting asks to leave with sound 77; grabs are ignored afterwards.
TEST_F(PadDragDrop, QuitIgnoresLaterGrabs)
{
    Piece(100, 100);
    gml::scr_pad_drag_quit(m_game, m_game);
    EXPECT_EQ(Slot(m_game, gml::kSlot_scene_flag_361).ToInt(), 1);
    EXPECT_EQ(Played(), std::vector<int32_t>{snd_77});
    Global(gml::kGlobal_execution_mode) = 0;
    Cursor(100, 100);
    Grab();
    EXPECT_EQ(Held(), std::vector<int32_t>{0});
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 0);
}

} // namespace pad_special_scenes_test
} // namespace
