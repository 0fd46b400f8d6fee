/*
 * Runs the player's event handlers in small letter-art rooms and checks the slots, views and
 * instances they leave behind. Key presses go through the input pass or event_perform, while room
 * start, room end and alarm 2 are called directly, so a test sets slots and globals after Ready
 * and before the call. Alarm 0 is reached by running whole frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/player/ObjPlayer.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLEvents.h"
#include "platform/Input.h"
#include "tests/game/objects/player/PlayerWorld.h"

namespace {

using namespace playertest;
using gml::Global;
using Platform::Scancode;

class PlayerEvents : public PlayerWorld {
protected:
    gml::GMLObjectInstance* Ready(const std::vector<std::string>& art, int32_t room = rm_1)
    {
        BuildRoom(art, room);
        gml::GMLObjectInstance* player = MakePlayer();
        Global(gml::kGlobal_gamepad_mode) = 0;
        return player;
    }
    // Two input passes, one with the key down and one with it up, so the key is released before
    // the next Press and that one counts as new.
    void Press(Scancode key)
    {
        SetKey(key, true);
        InputPass();
        SetKey(key, false);
        InputPass();
    }
};

TEST_F(PlayerEvents, ShiftAndCtrlHeldRunNoKeyPress)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."});
    Press(Scancode::LeftShift);
    Press(Scancode::LeftControl);
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_233), 0) << "Shift and Ctrl lie outside the polled keys";
}

TEST_F(PlayerEvents, KeyPressSixteenThroughEventPerformTogglesTheFlag)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."});
    // event_perform skips the key polling. 16 takes the flag from 0 to 1 and 17 takes it back to
    // 0, so both subevents flip the same flag.
    gml::event_perform(player, player, gml::eGMLEvent_KeyPress, 16);
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_233), 1);
    gml::event_perform(player, player, gml::eGMLEvent_KeyPress, 17);
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_233), 0);
}

TEST_F(PlayerEvents, SpaceFinishesADownedEnemy)
{
    Ready({"....", ".P..", "...."});
    // Making the room and player may already have recorded calls; the comparison below is against
    // the whole list.
    m_calls.clear();
    Press(Scancode::Space);
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_player_execute_downed_enemy"});
}

TEST_F(PlayerEvents, PauseResumeSetsTheNoticeButMakesNothing)
{
    gml::GMLObjectInstance* player = Ready({"....", ".PE.", "...."});
    Global(gml::kGlobal_pause_resume) = 1;
    // A marker value: it is still 5 at the end, which shows the handler left the view alone as
    // well.
    gml::view_xview.Index(0) = 5;
    gml::obj_player_room_start(player, player);
    EXPECT_EQ(Int(player, gml::kSlot_clear_notice_shown), 0) << "an enemy exists";
    EXPECT_TRUE(InstancesOf(obj_level_controller).empty());
    EXPECT_EQ(View(gml::view_xview), 5.0);
}

TEST_F(PlayerEvents, RoomOneThirtyOneNeverShowsTheNotice)
{
    gml::GMLObjectInstance* player = Ready({"....", ".PE.", "...."}, rm_131);
    gml::obj_player_room_start(player, player);
    EXPECT_EQ(Int(player, gml::kSlot_clear_notice_shown), 1);
}

TEST_F(PlayerEvents, RoomStartMakesEachControllerOnce)
{
    gml::GMLObjectInstance* player = Ready({"L...", ".P..", "...."});
    gml::obj_player_room_start(player, player);
    EXPECT_EQ(InstancesOf(obj_level_controller).size(), 1u);
    ASSERT_EQ(InstancesOf(obj_overlay_23).size(), 1u);
    EXPECT_EQ(InstancesOf(obj_floor_surface_controller).size(), 1u);
    EXPECT_EQ(Position(First(obj_overlay_23)), "(24, 24)");
}

TEST_F(PlayerEvents, APersistentPlayerGetsItsKeptViewAndAlarmZero)
{
    gml::GMLObjectInstance* player = Ready({"L...", ".P..", "...."});
    Slot(player, gml::kSlot_persistent) = 1;
    Slot(player, gml::kSlot_player_value_205) = 30;
    Slot(player, gml::kSlot_player_value_206) = 12;
    gml::obj_player_room_start(player, player);
    EXPECT_EQ(View(gml::view_xview), 30.0);
    EXPECT_EQ(View(gml::view_yview), 12.0);
    EXPECT_EQ(Int(First(obj_level_controller), gml::kSlot_player_value_286), 30);
    EXPECT_EQ(Int(First(obj_level_controller), gml::kSlot_player_value_287), 12);
    int32_t frames = 0;
    // The bound of 40 ends the loop should the alarm not fire; the count would then be 40 and the
    // check below fails instead of hanging.
    while (Int(player, gml::kSlot_persistent) == 1 && frames < 40) {
        Frame(); // the persistent player draws nothing, so no random number is drawn
        ++frames;
    }
    EXPECT_EQ(frames, 36) << "alarm 0 ends the stay";
}

TEST_F(PlayerEvents, APlayerAtTheRoomCentreGetsACentredUntiltedView)
{
    gml::GMLObjectInstance* player = Ready({"L...", "....", "....", "...."});
    // Four cells of 16 px make the room 64 wide and high, so (32, 32) is its centre and the view
    // offset comes out as 0. The 40 x 20 view then starts at 32 - 20 = 12 and 32 - 10 = 22, and
    // the controller gets the same 12.
    Slot(player, gml::kSlot_x) = 32;
    Slot(player, gml::kSlot_y) = 32;
    gml::view_wview.Index(0) = 40;
    gml::view_hview.Index(0) = 20;
    gml::view_angle.Index(0) = 3;
    gml::obj_player_room_start(player, player);
    EXPECT_EQ(Real(player, gml::kSlot_view_offset_distance), 0.0);
    EXPECT_EQ(Real(player, gml::kSlot_view_offset_direction), 0.0);
    EXPECT_DOUBLE_EQ(View(gml::view_xview), 32 - 20.0);
    EXPECT_DOUBLE_EQ(View(gml::view_yview), 32 - 10.0);
    EXPECT_EQ(View(gml::view_angle), 0.0);
    EXPECT_DOUBLE_EQ(Real(First(obj_level_controller), gml::kSlot_player_value_286), 12.0);
}

TEST_F(PlayerEvents, RoomEndAppliesAPendingShiftOnce)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."});
    gml::obj_player_room_end(player, player);
    EXPECT_EQ(Position(player), "(24, 24)") << "not persistent: nothing";
    Slot(player, gml::kSlot_persistent) = 1;
    Slot(player, gml::kSlot_option_texts) = 1;
    Slot(player, gml::kSlot_room_amount_137) = 100;
    Slot(player, gml::kSlot_room_amount_138) = -8;
    Slot(player, gml::kSlot_player_value_205) = 1;
    Slot(player, gml::kSlot_player_value_206) = 2;
    gml::obj_player_room_end(player, player);
    // The first call cleared option_texts, so this one must add nothing: 24 + 100 = 124, 24 - 8 =
    // 16, and the kept pair goes from (1, 2) to (101, -6) once.
    gml::obj_player_room_end(player, player);
    EXPECT_EQ(Position(player), "(124, 16)");
    EXPECT_EQ(Int(player, gml::kSlot_player_value_205), 101);
    EXPECT_EQ(Int(player, gml::kSlot_player_value_206), -6);
    EXPECT_EQ(Int(player, gml::kSlot_option_texts), 0);
}

TEST_F(PlayerEvents, AlarmTwoAwayFromTheProgressMarkerLeavesAScene)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."});
    Slot(player, gml::kSlot_facing) = 135;
    gml::obj_player_alarm2(player, player);
    // Finishes the player's destruction before the instances are counted.
    gml::instance_destroy_flush();
    EXPECT_TRUE(InstancesOf(obj_player).empty());
    ASSERT_EQ(InstancesOf(obj_scene_341).size(), 1u);
    EXPECT_EQ(Int(First(obj_scene_341), gml::kSlot_image_angle), 135);
}

TEST_F(PlayerEvents, AlarmTwoOnTheProgressMarkerLeavesThePlayer)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."});
    // The marker lies exactly where the player stands, which is what keeps the handler from making
    // the swap tested above.
    Create(obj_level_progress, 24, 24);
    gml::obj_player_alarm2(player, player);
    EXPECT_EQ(InstancesOf(obj_player).size(), 1u);
    EXPECT_TRUE(InstancesOf(obj_scene_341).empty());
}

} // namespace
