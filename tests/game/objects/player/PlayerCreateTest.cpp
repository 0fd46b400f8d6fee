#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/player/PlayerWorld.h"

namespace {

using namespace playertest;
using gml::Global;

class PlayerCreate : public PlayerWorld {};

TEST_F(PlayerCreate, RoomOneThirtyOneStartsTheLevelWithMaskThreeChosen)
{
    BuildRoom({"....", ".P..", "...."}, rm_131);
    Global(gml::kGlobal_mask_number) = 12;
    Global(gml::kGlobal_mask_chosen) = 0;
    Global(gml::kGlobal_level_active) = 0;
    gml::GMLObjectInstance* player = MakePlayer();
    EXPECT_EQ(Global(gml::kGlobal_mask_number).ToInt(), 3);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToInt(), 1);
    EXPECT_EQ(Int(player, gml::kSlot_worn_mask), 3) << "the instance copies the mask after the room's override";
    // Follows the chosen flag, which the room has just raised from 0 to 1.
    EXPECT_EQ(Int(player, gml::kSlot_has_mask), 1);
}

TEST_F(PlayerCreate, AnotherRoomLeavesTheMaskGlobals)
{
    BuildRoom({"....", ".P..", "...."});
    Global(gml::kGlobal_mask_number) = 12;
    Global(gml::kGlobal_mask_chosen) = 0;
    gml::GMLObjectInstance* player = MakePlayer();
    EXPECT_EQ(Global(gml::kGlobal_mask_number).ToInt(), 12);
    // The mask number is 12 but none is chosen, so the player counts as having no mask.
    EXPECT_EQ(Int(player, gml::kSlot_has_mask), 0);
    EXPECT_EQ(Int(player, gml::kSlot_delay_timer), 20);
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_84), 1);
    EXPECT_EQ(Int(player, gml::kSlot_setpiece_sprite_149), -1);
    EXPECT_TRUE(Slot(player, gml::kSlot_sprite_copy) == Slot(player, gml::kSlot_sprite_index));
    EXPECT_EQ(Int(player, gml::kSlot_clear_notice_shown), 0);
}

struct CreateHitCase {
    const char* name;
    int32_t maskChosen;
    int32_t maskNumber;
    int32_t draw; // random(1) is draw / 32768, rounded half up
    int32_t hitTimer;
};

class PlayerHitAllowance : public PlayerWorld, public testing::WithParamInterface<CreateHitCase> {};

TEST_P(PlayerHitAllowance, ComesFromTheMaskOrTheDraw)
{
    const CreateHitCase& c = GetParam();
    BuildRoom({"....", ".P..", "...."});
    Global(gml::kGlobal_mask_chosen) = c.maskChosen;
    Global(gml::kGlobal_mask_number) = c.maskNumber;
    // The draw is handed to the create event as its scripted random number.
    gml::GMLObjectInstance* player = MakePlayer(c.draw);
    EXPECT_EQ(Int(player, gml::kSlot_hit_timer), c.hitTimer);
}

// A mask number counts only while a mask is chosen: 21 gives 2, or the drawn 0 when it is not
// chosen. For other masks 16383 / 32768 is just under a half and rounds to 0, while 16384 / 32768
// is exactly a half and rounds to 1. Mask 9 with a drawn 1 stays at 1, so the two are not added.
INSTANTIATE_TEST_SUITE_P(
    Masks, PlayerHitAllowance,
    testing::Values(CreateHitCase{"Mask21", 1, 21, 0, 2}, CreateHitCase{"Mask9", 1, 9, 0, 1},
                    CreateHitCase{"Mask21NotChosen", 0, 21, 0, 0}, CreateHitCase{"OtherMaskDrawBelowHalf", 1, 3, 16383, 0},
                    CreateHitCase{"OtherMaskDrawAtHalf", 1, 3, 16384, 1}, CreateHitCase{"Mask9DrawnOneStays", 1, 9, 32767, 1}),
    [](const testing::TestParamInfo<CreateHitCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerCreate, MadeInAWallMovesToTheSavedPlaceBeforeItsFacingIsSet)
{
    BuildRoom({"....", ".#..", "...."});
    Global(gml::kGlobal_saved_x) = 40;
    Global(gml::kGlobal_saved_y) = 8;
    gml::GMLObjectInstance* player = MakePlayerAt(Centre(1), Centre(1));
    EXPECT_EQ(Position(player), "(40, 8)");
    // The position noted in the call proves the order: the facing script ran after the move, not
    // at (24, 24).
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_set_start_facing at (40, 8)"});
}

TEST_F(PlayerCreate, MadeInTheOpenStaysWhereItIs)
{
    // The wall begins at 32, beside the player but not touching it, so the saved place must go
    // unused.
    BuildRoom({"....", ".P#.", "...."});
    Global(gml::kGlobal_saved_x) = 40;
    gml::GMLObjectInstance* player = MakePlayer();
    EXPECT_EQ(Position(player), "(24, 24)");
}

TEST_F(PlayerCreate, DebugPlayerLeavesADebugInstanceAndNoPlayerAfterTheFlush)
{
    BuildRoom({"....", ".P..", "...."});
    Global(gml::kGlobal_debug_player) = 1;
    MakePlayer();
    // Destroying only marks the player; it leaves the instance lists at the flush, so the counts
    // are taken after it.
    gml::instance_destroy_flush();
    EXPECT_TRUE(InstancesOf(obj_player).empty());
    ASSERT_EQ(InstancesOf(obj_player_debug).size(), 1u);
    EXPECT_EQ(Position(InstancesOf(obj_player_debug)[0]->instance), "(24, 24)");
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_set_start_facing at (24, 24)"})
        << "the rest of the create runs on the destroyed player";
}

TEST_F(PlayerCreate, AnAssignedLockTargetIsKept)
{
    BuildRoom({"....", ".P..", "...."});
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), -1) << "the game's start value";
    MakePlayer();
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), -1) << "the start value counts as assigned";
}

TEST_F(PlayerCreate, PadModeClearsTheInputLatches)
{
    BuildRoom({"....", ".P..", "...."});
    // Set on the fixture before the player is made, since the create event is what reads the mode.
    m_gamepadMode = 1;
    MakePlayer();
    // The latches are cleared before any other noted call, including the one that sets the facing.
    EXPECT_EQ(m_calls.front(), "scr_init_input_latches");
}

} // namespace
