/*
 * Tests the vehicle that ends a level, following it from the room start to the room end. The door
 * opens for a near player and shuts behind a far one; a touching player is pulled in along the
 * vehicle's axis; once the door has run to its last frame, the controller receives the next room
 * and its music, once. Most cases are table rows run by a parameterised fixture, and each test
 * builds its world before creating the controller, the vehicle or the player. Frames drive the
 * door and the entry, while the room events are called by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/world/LevelProgress.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "tests/game/objects/world/LevelExitsWorld.h"

namespace level_progress_tests {

using namespace exitstest;

// The test framework accepts only letters, digits and underscores here, and each name must be
// unique within its suite.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// The middle of the 320 x 240 room, which leaves space for a player on every side.
constexpr double kX = 160, kY = 120;

class VehicleWorld : public LevelExitsWorld {
protected:
    // The vehicle is made after the room has started, so its room start event is called by hand.
    // The angle is set between the two: create still sees the default angle, the room start sees
    // the given one.
    gml::GMLObjectInstance* Vehicle(double angle = 0)
    {
        gml::GMLObjectInstance* vehicle = Make(obj_level_progress, kX, kY);
        Slot(vehicle, gml::kSlot_image_angle) = angle;
        gml::obj_level_progress_other4(vehicle, vehicle);
        return vehicle;
    }
    // Counts lines that begin with the prefix, so a bare script name matches whatever its
    // arguments, while "scr_add_stat Car 1" asks for them too.
    int32_t Calls(const std::string& prefix)
    {
        return int32_t(std::count_if(m_calls.begin(), m_calls.end(),
                                     [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
};

// ---- the door while nobody touches the vehicle ----------------------------------------------------------------

struct DoorCase {
    const char* name;
    int32_t room;
    int32_t levelActive;
    double distance; // of the player to the right of the vehicle (beyond 24 px nothing touches)
    double before;
    double after;
    const char* sounds;
    bool ownMask; // the mask left on the own sprite (else sprite 217)
};

class VehicleDoor : public VehicleWorld, public testing::WithParamInterface<DoorCase> {};

TEST_P(VehicleDoor, OpensTowardANearPlayerAndShutsBehindAFarOne)
{
    const DoorCase& c = GetParam();
    BuildWorld(c.room);
    gml::Global(gml::kGlobal_level_active) = c.levelActive;
    gml::GMLObjectInstance* vehicle = Vehicle();
    // The starting frame is set after the room start event and before the only frame, so the
    // result is exactly one step of the door.
    Slot(vehicle, gml::kSlot_image_index) = c.before;
    Make(obj_player, kX + c.distance, kY);
    Frame();
    EXPECT_DOUBLE_EQ(Real(vehicle, gml::kSlot_image_index), c.after);
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    // Sprite 217 is 48 px wide, so as a mask it reaches a player's box within 24 + 8 = 32 px. The
    // nearest player here is at 60 px, so none of the cases becomes an entry.
    EXPECT_EQ(Int(vehicle, gml::kSlot_mask_index), c.ownMask ? kVehicle : spr_217);
    EXPECT_EQ(Int(vehicle, gml::kSlot_active), c.room == rm_81 ? 1 : 0) << "active only in the drive rooms";
}

// The player counts as near at 60 px and as away at 80. Sound 28 goes with leaving frame 0 and
// sound 29 with reaching it, so the step from 1 to 0.8 is silent. In room 81 the door works even
// with the level inactive.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleDoor,
    testing::Values(DoorCase{"NearClosedDoorStartsToOpen", rm_1, 1, 60, 0, 0.2, "28", false},
                    DoorCase{"NearOpenDoorStaysOpen", rm_1, 1, 60, 2.2, 2.2, "", false},
                    DoorCase{"EightyPixelsCountsAsAway", rm_1, 1, 80, 0.2, 0, "29", false},
                    DoorCase{"AwayDoorClosesByAFifth", rm_1, 1, 100, 1, 0.8, "", false},
                    DoorCase{"AlmostShutDoorSnapsToZero", rm_1, 1, 100, 0.1, 0, "29", false},
                    DoorCase{"InactiveLevelLeavesTheDoor", rm_1, 0, 60, 0, 0, "", true},
                    DoorCase{"DriveRoomOpensWithTheLevelInactive", rm_81, 0, 60, 0, 0.2, "28", false}),
    CaseName<DoorCase>);

TEST_F(VehicleWorld, TheOpeningDoorTakesAnEleventhStepAndEndsAboveTwo)
{
    BuildWorld();
    gml::GMLObjectInstance* vehicle = Vehicle();
    Make(obj_player, kX + 60, kY);
    int32_t steps = 0;
    // Starting from -1 makes the first pass run. The loop ends after a frame that changes nothing,
    // and that last pass is counted as well, hence steps - 1 below: 12 passes for 11 moves.
    for (double last = -1; Real(vehicle, gml::kSlot_image_index) != last; ++steps) {
        last = Real(vehicle, gml::kSlot_image_index);
        Frame();
    }
    EXPECT_EQ(steps - 1, 11) << "ten additions of 0.2 leave it just below 2";
    EXPECT_NEAR(Real(vehicle, gml::kSlot_image_index), 2.2, 1e-9);
    EXPECT_EQ(SoundsPlayed(), "28") << "sound 28 only as the closed door starts";
}

// ---- the entry ------------------------------------------------------------------------------------------------

struct EntryCase {
    const char* name;
    double angle;
    double dx, dy; // the touching player's offset from the vehicle
    bool locked;   // obj_level_controller.menu_locked already 1
    double afterX, afterY; // the player after five steps, as offsets
    double frame;          // the door after five steps
    const char* sounds;
};

class VehicleEntry : public VehicleWorld, public testing::WithParamInterface<EntryCase> {};

// From 20 px out the player is pulled 3 px a step and passes the arrival line (8 px short of the centre) at the
// fifth step: the door has been opened 0.2 a step, and gives sound 29 and one more fifth once the player is in.
TEST_P(VehicleEntry, PullsThePlayerAlongItsAxis)
{
    const EntryCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* controller = Controller();
    Slot(controller, gml::kSlot_menu_locked) = c.locked ? 1 : 0;
    gml::GMLObjectInstance* vehicle = Vehicle(c.angle);
    gml::GMLObjectInstance* player = Make(obj_player, kX + c.dx, kY + c.dy);
    // Starts in a sprite other than 1, so that the change made by the entry can be seen.
    Slot(player, gml::kSlot_sprite_index) = gml::spr_364;
    Frames(5);
    // Five steps of 3 px make 15, so a start at -20 ends at -5. After four steps the player is at
    // -8, on the arrival line but not past it.
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_x) - kX, c.afterX);
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_y) - kY, c.afterY);
    EXPECT_NEAR(Real(vehicle, gml::kSlot_image_index), c.frame, 1e-9);
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    // A door still at frame 0 marks the rows in which no entry takes place, and there the sprite
    // must be untouched.
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), c.frame == 0 ? spr_364 : spr_1) << "the entry sets sprite 1";
}

// The open side turns counterclockwise with the angle: above at 0, left at 90, below at 180, right
// at 270. In the first four rows the door gains 5 x 0.2 and one extra fifth, 1.2 in all; the
// player already past the centre gives 5 x 0.4 = 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleEntry,
    testing::Values(EntryCase{"FromAboveAt0", 0, 0, -20, false, 0, -5, 1.2, "29"},
                    EntryCase{"FromTheLeftAt90", 90, -20, 0, false, -5, 0, 1.2, "29"},
                    EntryCase{"FromBelowAt180", 180, 0, 20, false, 0, 5, 1.2, "29"},
                    EntryCase{"FromTheRightAt270", 270, 20, 0, false, 5, 0, 1.2, "29"},
                    // Past the centre already: no pull, arrived at once, the door runs two fifths a step.
                    EntryCase{"FromBelowAt0IsNotPulled", 0, 0, 20, false, 0, 20, 2, "29 29 29 29 29"},
                    EntryCase{"AnOrientationOffTheTableDoesNothing", 45, 0, -20, false, 0, -20, 0, ""},
                    EntryCase{"ALockedControllerIgnoresThePlayer", 0, 0, -20, true, 0, -20, 0, ""}),
    CaseName<EntryCase>);

TEST_F(VehicleWorld, ThePlayerInSprite446MakesItActive)
{
    BuildWorld();
    gml::GMLObjectInstance* vehicle = Vehicle();
    gml::GMLObjectInstance* player = Make(obj_player, kX, kY - 20);
    // Room 1 is not a drive room, so the active flag can only come from this sprite. The sprite
    // also stays as it is, where a normal entry would set sprite 1.
    Slot(player, gml::kSlot_sprite_index) = gml::spr_446;
    Frame();
    EXPECT_EQ(Int(vehicle, gml::kSlot_active), 1);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_446);
}

// ---- the hand-over --------------------------------------------------------------------------------------------

struct HandOverCase {
    const char* name;
    int32_t room;
    int32_t player;
    int32_t mask;        // global.mask_number
    int32_t target;      // the controller's target_room
    const char* music;   // the controller's music_file (after the working directory for the tracks)
    bool counted;        // "Car" counted
    bool achievement;    // "ACH_BATMAN" unlocked
};

class VehicleHandOver : public VehicleWorld, public testing::WithParamInterface<HandOverCase> {};

TEST_P(VehicleHandOver, GivesTheControllerTheRoomAndTheMusicOnce)
{
    const HandOverCase& c = GetParam();
    BuildWorld(c.room);
    gml::GMLObjectInstance* controller = Controller();
    gml::Global(gml::kGlobal_mask_number) = c.mask;
    // Set to 1 beforehand, so that the 0 expected at the end shows the hand-over cleared it.
    gml::room_persistent = 1;
    gml::GMLObjectInstance* vehicle = Vehicle();
    // Placed on the vehicle's centre, the player has arrived at once, so the door starts its run
    // with no pull before it.
    Make(c.player, kX, kY);
    int32_t frames = 0;
    // The controller's lock marks the moment of the hand-over. The limit of 200 frames ends the
    // test if that moment never comes.
    while (Int(controller, gml::kSlot_menu_locked) == 0 && frames < 200) {
        Frame();
        ++frames;
    }
    // The door runs 0.4 a step up to 2, then 0.2: about 5 + 50 steps to 12.
    EXPECT_GT(frames, 50);
    EXPECT_GE(Real(vehicle, gml::kSlot_image_index), 12 - 1e-9);
    // The player is still on the vehicle during these extra frames, so a hand-over that could
    // repeat would show up in the counts below.
    Frames(5);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_room_151), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_flag_168), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_target_room), c.target);
    // A leading backslash marks a track below the working directory; the text from the faked music
    // script is compared as it stands.
    const std::string music = c.music[0] == '\\' ? Text(gml::working_directory) + c.music : c.music;
    EXPECT_EQ(Text(Slot(controller, gml::kSlot_music_file)), music);
    EXPECT_EQ(gml::room_persistent.ToInt(), 0);
    EXPECT_EQ(Calls("scr_add_stat Car 1"), c.counted ? 1 : 0);
    EXPECT_EQ(Calls("scr_unlock_achievement ACH_BATMAN"), c.achievement ? 1 : 0);
    // The next room comes from one script or the music from the other, depending on the row, so
    // together they must have been called exactly once.
    EXPECT_EQ(Calls("scr_room_after_level_exit") + Calls("scr_room_music"), 1) << "one hand-over";
    const std::string sounds = SoundsPlayed();
    // Counting the digit 7 is enough, because of the fixture's sounds 27, 28, 29 and 41 only the
    // first contains it.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), '7'), 1) << "sound 27 once, stat or not: " << sounds;
}

// The achievement needs both mask 20 and room 19, so two rows each drop one of the conditions.
// Variant 589 is not counted as "Car"; it goes to the vehicle's own target, room 18, except in
// room 66, where the target and the track are those of the player.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleHandOver,
    testing::Values(HandOverCase{"PlayerInRoom1", rm_1, obj_player, 3, rm_30, "\\Zelbo2.mp3", true, false},
                    HandOverCase{"PlayerInRoom14", rm_14, obj_player, 3, rm_30, "\\Crevane.mp3", true, false},
                    HandOverCase{"PlayerInRoom66", rm_66, obj_player, 3, rm_30, "\\Crevane.mp3", true, false},
                    HandOverCase{"PlayerInRoom132", rm_132, obj_player, 3, rm_30, "\\Wembrit.mp3", true, false},
                    HandOverCase{"Mask20InRoom19", rm_19, obj_player, 20, rm_30, "\\Zelbo2.mp3", true, true},
                    HandOverCase{"OtherMaskInRoom19", rm_19, obj_player, 3, rm_30, "\\Zelbo2.mp3", true, false},
                    HandOverCase{"Mask20Elsewhere", rm_1, obj_player, 20, rm_30, "\\Zelbo2.mp3", true, false},
                    HandOverCase{"VariantTakesItsOwnRoomAndMusic", rm_1, obj_player_variant_589, 3, rm_18,
                                 "music 1", false, false},
                    HandOverCase{"VariantInRoom66GoesByTheDriveRules", rm_66, obj_player_variant_589, 3, rm_30,
                                 "\\Crevane.mp3", false, false}),
    CaseName<HandOverCase>);

// The real room script: room 66's vehicle leads to room 80.
TEST_F(VehicleWorld, TheRoomAfterTheDriveComesFromTheRoomScript)
{
    BuildWorld(rm_66);
    // Has to follow BuildWorld, which registers the fake; with the fake removed, the game's own
    // script answers.
    gml::GMLStubRegistry::Remove("scr_room_after_level_exit");
    gml::GMLObjectInstance* controller = Controller();
    Vehicle();
    Make(obj_player, kX, kY);
    // The door needs about 55 steps, so 80 frames leave room to spare.
    Frames(80);
    EXPECT_EQ(Int(controller, gml::kSlot_target_room), rm_80);
}

// ---- room start and end ---------------------------------------------------------------------------------------

struct RoomStartCase {
    const char* name;
    bool character67;
    int32_t levelActive;
    int32_t target;
    bool paired; // global.world_value_760 from scr_return_room_after_screen
};

class VehicleRoomStart : public VehicleWorld, public testing::WithParamInterface<RoomStartCase> {};

TEST_P(VehicleRoomStart, ChoosesTheRoomAfterTheVehicle)
{
    const RoomStartCase& c = GetParam();
    BuildWorld();
    gml::Global(gml::kGlobal_level_active) = c.levelActive;
    // Neither -1 nor 77 is a room used here, so the final value tells whether the script's answer
    // was stored.
    gml::Global(gml::kGlobal_world_value_760) = -1;
    if (c.character67)
        Make(obj_player_variant_67, 20, 20);
    // Made directly and not through Vehicle(), so that the flag can be set between creation and
    // the room start, which must clear it.
    gml::GMLObjectInstance* vehicle = Make(obj_level_progress, kX, kY);
    Slot(vehicle, gml::kSlot_game_flag_165) = 1;
    gml::obj_level_progress_other4(vehicle, vehicle);
    EXPECT_EQ(Int(vehicle, gml::kSlot_target_room), c.target);
    EXPECT_EQ(Int(vehicle, gml::kSlot_game_flag_165), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_world_value_760).ToInt(), c.paired ? 77 : -1);
}

// Room 85 needs both character 67 and an inactive level; dropping either gives room 18. The row
// named Player creates no player at all: only the absence of character 67 counts.
INSTANTIATE_TEST_SUITE_P(Cases, VehicleRoomStart,
                         testing::Values(RoomStartCase{"Player", false, 0, rm_18, false},
                                         RoomStartCase{"Character67InARunningLevel", true, 1, rm_18, false},
                                         RoomStartCase{"Character67BetweenLevels", true, 0, rm_85, true}),
                         CaseName<RoomStartCase>);

struct RoomEndCase {
    const char* name;
    int32_t room;
    int32_t levelActiveAfter;
};

class VehicleRoomEnd : public VehicleWorld, public testing::WithParamInterface<RoomEndCase> {};

TEST_P(VehicleRoomEnd, HandsOnItsFlagAndEndsTheLevelInTenDriveRooms)
{
    const RoomEndCase& c = GetParam();
    BuildWorld(c.room);
    gml::GMLObjectInstance* vehicle = Make(obj_level_progress, kX, kY);
    Slot(vehicle, gml::kSlot_game_flag_165) = 1;
    // The room end is called by hand, with the level still active from BuildWorld, so a 0
    // afterwards comes from this event.
    gml::obj_level_progress_other5(vehicle, vehicle);
    EXPECT_EQ(gml::Global(gml::kGlobal_room_flag_165).ToInt(), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), c.levelActiveAfter);
}

// The flag is handed on in every row, whatever happens to the level. Rooms 127 and 143 are the
// drive rooms that leave the level active.
INSTANTIATE_TEST_SUITE_P(Cases, VehicleRoomEnd,
                         testing::Values(RoomEndCase{"Room81", rm_81, 0}, RoomEndCase{"Room99", rm_99, 0},
                                         RoomEndCase{"Room127KeepsTheLevel", rm_127, 1},
                                         RoomEndCase{"Room143KeepsTheLevel", rm_143, 1},
                                         RoomEndCase{"ALevelRoom", rm_1, 1}),
                         CaseName<RoomEndCase>);

TEST_F(VehicleWorld, Sprite738PlacesAMarkerTurnedLikeTheVehicle)
{
    BuildWorld();
    gml::GMLObjectInstance* plain = Make(obj_level_progress, kX, kY);
    EXPECT_EQ(Count(obj_marker_412), 0u);
    // The first creation ran with the vehicle's normal sprite and placed no marker. Sprite and
    // angle are changed before create is called again, because it reads both: the sprite decides
    // whether a marker is made, and the angle is copied to it.
    Slot(plain, gml::kSlot_sprite_index) = gml::spr_738;
    Slot(plain, gml::kSlot_image_angle) = 90;
    gml::obj_level_progress_create(plain, plain);
    ASSERT_EQ(Count(obj_marker_412), 1u);
    EXPECT_EQ(Int(First(obj_marker_412), gml::kSlot_image_angle), 90);
    EXPECT_EQ(Real(First(obj_marker_412), gml::kSlot_x), kX);
}

} // namespace level_progress_tests
