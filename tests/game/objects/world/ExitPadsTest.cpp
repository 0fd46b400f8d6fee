/*
 * Drives two kinds of exit pad, obj_scene_164 and obj_scene_321, by calling their step, draw and
 * create handlers directly and comparing slots afterwards. A case builds the world first, then
 * writes globals and slots, then runs a handler, because the globals and the instances belong to
 * the built world. The pad, the player and the controller act on one another through their slots,
 * so the expectations look at all three. Tables of cases carry the rules; the room 91 checkpoint
 * is a single longer sequence because its steps depend on the ones before.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/objects/world/ExitPads.h"
#include "tests/game/objects/world/LevelExitsWorld.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/KitFiles.h"

namespace exit_pad_tests {

using namespace exitstest;

// Serves the tables alike because their case structs all have a name field. GoogleTest appends the
// result to the test's name, so a name must be unique within its table and hold just letters,
// digits and underscores.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// The 24 is half the plate plus half the player, 16 + 8. Hence the tables use an offset of 0 for a
// player on the pad and 40 for one off it.
constexpr double kX = 160, kY = 120; // the pad's centre; its 32 px plate touches a 16 px player within 24 px

class PadWorld : public LevelExitsWorld {
protected:
    // The angle is written after Make returns, so nothing that Make runs can have seen it. A case
    // that checks what create derives from the angle has to call create itself afterwards, as
    // PadWalk does.
    gml::GMLObjectInstance* Pad(int32_t object = obj_scene_164, double angle = 0)
    {
        gml::GMLObjectInstance* pad = Make(object, kX, kY);
        Slot(pad, gml::kSlot_image_angle) = angle;
        // PadHandOver expects this same room in the controller's target_room once the pad has
        // handed over.
        Slot(pad, gml::kSlot_target_room) = gml::rm_23;
        return pad;
    }
    // The slots start at values the pad's step must change: 3 for the movement so that stopping
    // the player shows, 0 for persistent so that setting it shows. With the expected results as
    // starting values the checks would pass without the pad doing anything.
    gml::GMLObjectInstance* Player(double dx, double dy, int32_t object = obj_player)
    {
        gml::GMLObjectInstance* player = Make(object, kX + dx, kY + dy);
        Slot(player, gml::kSlot_step_x) = 3;
        Slot(player, gml::kSlot_step_y) = 3;
        Slot(player, gml::kSlot_image_index) = 0;
        Slot(player, gml::kSlot_player_flag_99) = 0;
        Slot(player, gml::kSlot_persistent) = 0;
        return player;
    }
    // Runs one step of the pad alone, with the pad as both self and other; the rest of the room
    // does not advance. An object other than obj_scene_164 goes to the 321 handler, so pass one of
    // these two pads.
    static void Step(gml::GMLObjectInstance* pad)
    {
        if (Int(pad, gml::kSlot_object_index) == obj_scene_164)
            gml::obj_scene_164_step(pad, pad);
        else
            gml::obj_scene_321_step(pad, pad);
    }
    // An absent file and an empty one both count as not saved.
    bool Saved()
    {
        const std::optional<std::string> file = Files().Get("tempsave.sav");
        return file.has_value() && !file->empty();
    }
};

// ---- the pull -------------------------------------------------------------------------------------------------

struct PullCase {
    const char* name;
    double dx, dy;         // the player's offset from the centre
    double afterX, afterY; // after one step
    // Expects the pad's active slot at 1 and the walking animation at 0; otherwise active is 0 and
    // the animation has advanced.
    bool centred;
};

class PadPull : public PadWorld, public testing::WithParamInterface<PullCase> {};

// On a clear pad in an inactive level: 2 px a step toward the centre, strictly within 2 px counts as centred.
TEST_P(PadPull, WalksThePlayerToTheCentre)
{
    const PullCase& c = GetParam();
    BuildWorld();
    gml::Global(gml::kGlobal_level_active) = 0;
    gml::GMLObjectInstance* pad = Pad();
    gml::GMLObjectInstance* player = Player(c.dx, c.dy);
    Step(pad);
    EXPECT_EQ(Real(player, gml::kSlot_x) - kX, c.afterX);
    EXPECT_EQ(Real(player, gml::kSlot_y) - kY, c.afterY);
    EXPECT_EQ(Int(pad, gml::kSlot_active), c.centred ? 1 : 0);
    // The animation follows being centred, not being moved: a player exactly 2 px off stays put,
    // yet image_index still goes from 0 to 0.15.
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_image_index), c.centred ? 0 : 0.15);
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_player_flag_99), c.centred ? 0 : 0.4);
    EXPECT_EQ(Int(player, gml::kSlot_persistent), 1);
    EXPECT_EQ(Int(player, gml::kSlot_step_x), 0);
    EXPECT_EQ(Int(player, gml::kSlot_step_y), 0);
    EXPECT_EQ(Int(pad, gml::kSlot_scene_switch), 1) << "the player's movement reads it";
    EXPECT_EQ(Int(pad, gml::kSlot_wait_timer), 79) << "the countdown";
}

// The axes are handled separately, so (10, 10) becomes (8, 8) rather than moving 2 px along the
// diagonal. Centring is judged after the move: (3, -3) becomes (1, -1) and counts as centred in
// the same step, while (1, -1) is already close enough and is not moved.
INSTANTIATE_TEST_SUITE_P(Cases, PadPull,
                         testing::Values(PullCase{"FromTheLeft", -10, 0, -8, 0, false},
                                         PullCase{"FromBelowRight", 10, 10, 8, 8, false},
                                         PullCase{"ExactlyTwoOffIsNeitherMovedNorCentred", 2, 0, 2, 0, false},
                                         PullCase{"ExactlyTwoAboveLikewise", 0, -2, 0, -2, false},
                                         PullCase{"WithinTwo", 1, -1, 1, -1, true},
                                         PullCase{"MovedWithinTwo", 3, -3, 1, -1, true}),
                         CaseName<PullCase>);

struct HandOverCase {
    const char* name;
    int32_t object;
    int32_t levelActive; // 164: the pull of an inactive level, or of a running one without a vehicle
    int32_t amount137, amount138;
    bool locked;     // the controller's menu_locked before
    // The test writes -1 to the slot beforehand, so finding -1 afterwards means the pad left it
    // alone.
    int32_t options; // the player's option_texts after (-1: not written)
};

class PadHandOver : public PadWorld, public testing::WithParamInterface<HandOverCase> {};

// With the countdown at 2, the first two steps use it up and change neither the controller nor the
// door; the third closes the door by 0.5 and hands over.
TEST_P(PadHandOver, AfterTheCountdownHandsTheRoomOverOnce)
{
    const HandOverCase& c = GetParam();
    BuildWorld();
    gml::Global(gml::kGlobal_level_active) = c.levelActive;
    gml::GMLObjectInstance* controller = Controller();
    Slot(controller, gml::kSlot_menu_locked) = c.locked ? 1 : 0;
    // Preset to a value that is no expected room, so that an exit already under way can be seen to
    // leave it untouched.
    Slot(controller, gml::kSlot_target_room) = -1;
    gml::GMLObjectInstance* pad = Pad(c.object);
    // The two pads keep the same quantities in different slots. For 321 the wait_timer slot serves
    // the door's opening instead (see Pad321Door), so the hand-over countdown must be set in
    // world_timer_328.
    const int32_t countdownSlot =
        c.object == obj_scene_164 ? int32_t(gml::kSlot_wait_timer) : int32_t(gml::kSlot_world_timer_328);
    // 6 is the open end of the door's range, and half a unit is one closing step: 6 becomes 5.5.
    const int32_t doorSlot =
        c.object == obj_scene_164 ? int32_t(gml::kSlot_line_count) : int32_t(gml::kSlot_image_index);
    Slot(pad, countdownSlot) = 2;
    Slot(pad, doorSlot) = 6;
    gml::GMLObjectInstance* player = Player(0, 0);
    Slot(player, gml::kSlot_room_amount_137) = c.amount137;
    Slot(player, gml::kSlot_room_amount_138) = c.amount138;
    Slot(player, gml::kSlot_option_texts) = -1;
    Step(pad);
    Step(pad);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_room_151), 0) << "still counting down";
    EXPECT_EQ(Real(pad, doorSlot), 6);
    Step(pad);
    EXPECT_EQ(Real(pad, doorSlot), 5.5) << "the door closes";
    // A locked controller means an exit is already under way: menu_room_151 stays 0 and
    // target_room stays -1, although the door still closes and the player still becomes
    // persistent.
    EXPECT_EQ(Int(controller, gml::kSlot_menu_room_151), c.locked ? 0 : 1);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_target_room), c.locked ? -1 : rm_23);
    EXPECT_EQ(Int(player, gml::kSlot_option_texts), c.options);
    // The amount reaches the pad as part of the hand-over: 2 on the player gives 2 on the pad, but
    // 0 when the controller was locked.
    EXPECT_EQ(Int(pad, gml::kSlot_room_amount_137), c.locked ? 0 : c.amount137);
    EXPECT_EQ(Int(player, gml::kSlot_persistent), 1);
}

// The options are written when either amount differs from zero, not just when it is positive: 2, 3
// and -1 all give 1, while two zeros leave the -1. With a locked controller even an amount of 2
// leaves them unwritten.
INSTANTIATE_TEST_SUITE_P(
    Cases, PadHandOver,
    testing::Values(HandOverCase{"Pad164", obj_scene_164, 0, 0, 0, false, -1},
                    HandOverCase{"Pad164InARunningLevel", obj_scene_164, 1, 0, 0, false, -1},
                    HandOverCase{"FirstAmountSetsTheOptions", obj_scene_164, 0, 2, 0, false, 1},
                    HandOverCase{"NegativeSecondAmountSetsTheOptions", obj_scene_164, 0, 0, -1, false, 1},
                    HandOverCase{"ExitUnderWayAlready", obj_scene_164, 0, 2, 0, true, -1},
                    HandOverCase{"Pad321", obj_scene_321, 1, 0, 3, false, 1}),
    CaseName<HandOverCase>);

// ---- 164's door -----------------------------------------------------------------------------------------------

struct DoorCase {
    const char* name;
    int32_t room;
    int32_t levelActive;
    int32_t player;     // the player family's instance
    double dx;          // its offset (24 px and more: off the pad)
    int32_t extra;      // another instance in the room, or -1
    // Held by address and dereferenced in the test body, so the sprite's value is read when the
    // test runs, not when the table is built. Null leaves the instance with the sprite Make gave
    // it.
    const gml::GMLVarHandle* extraSprite; // that instance's sprite, or null
    // At 0 the door keeps its value, though the wait timer is still reset to 30.
    int32_t flag82;
    double doorAfter;   // line_count after one step from 1
    // Off the pad the timer goes back up to 30; on it, one step takes 10 to 9.
    int32_t waitAfter;  // from 10
    int32_t mask;       // after the step
    int32_t savedSolid; // -1: not written
};

class PadDoor : public PadWorld, public testing::WithParamInterface<DoorCase> {};

// One step from a door at 1, which leaves room to see it open, close or hold. The saved_solid slot
// starts at -1 so that a write of 0 or 1 can be told from no write.
TEST_P(PadDoor, OpensByItsRules)
{
    const DoorCase& c = GetParam();
    BuildWorld(c.room);
    gml::Global(gml::kGlobal_level_active) = c.levelActive;
    gml::GMLObjectInstance* pad = Pad();
    Slot(pad, gml::kSlot_line_count) = 1;
    Slot(pad, gml::kSlot_wait_timer) = 10;
    Slot(pad, gml::kSlot_player_flag_82) = c.flag82;
    Slot(pad, gml::kSlot_saved_solid) = -1;
    Make(c.player, kX + c.dx, kY);
    if (c.extra >= 0) {
        // Well off the pad, 140 px right and 100 px down from its centre, so what counts is that
        // the instance exists in the room, not that it touches anything.
        gml::GMLObjectInstance* extra = Make(c.extra, 300, 220);
        if (c.extraSprite)
            Slot(extra, gml::kSlot_sprite_index) = *c.extraSprite;
    }
    Step(pad);
    EXPECT_DOUBLE_EQ(Real(pad, gml::kSlot_line_count), c.doorAfter);
    EXPECT_EQ(Int(pad, gml::kSlot_wait_timer), c.waitAfter);
    EXPECT_EQ(Int(pad, gml::kSlot_mask_index), c.mask);
    EXPECT_EQ(Int(pad, gml::kSlot_saved_solid), c.savedSolid);
}

// The opening speed tells the rules apart: a clear, inactive level adds 0.2 (1 to 1.2), enemies
// left with the player off the pad add 0.5 (1 to 1.5). In room 118 the boss's sprite decides: with
// spr_795 the door holds at 1 and saved_solid becomes 0, with spr_1 it opens to 1.2 and
// saved_solid becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PadDoor,
    testing::Values(
        DoorCase{"ClearInactiveLevelOpensSlowly", rm_1, 0, obj_player, 40, -1, nullptr, 1, 1.2, 30, kPad, -1},
        DoorCase{"ClearRunningLevelOffThePadWaits", rm_1, 1, obj_player, 40, -1, nullptr, 1, 1, 30, kPad, -1},
        DoorCase{"EnemiesLeftOffThePad", rm_1, 1, obj_player, 40, obj_enemy_37, nullptr, 1, 1.5, 30, kPad, -1},
        DoorCase{"EnemiesLeftOnThePadCountsDown", rm_1, 1, obj_player, 0, obj_enemy_37, nullptr, 1, 1, 9, kPad, -1},
        DoorCase{"APickupKeepsItShut", rm_1, 0, obj_player, 40, obj_pickup_581, nullptr, 1, 1, 30, kPad, -1},
        DoorCase{"AVehicleKeepsItShutUnderThePlayer", rm_1, 1, obj_player, 0, obj_level_progress, nullptr, 1, 0, 9,
                 kPad, -1},
        DoorCase{"NoPlayerCharacterLeavesItOpen", rm_1, 0, obj_execution_53, 40, -1, nullptr, 1, 1, 30, spr_351, -1},
        DoorCase{"AStepSkippedByItsFlag", rm_1, 0, obj_player, 40, -1, nullptr, 0, 1, 30, spr_349, -1},
        DoorCase{"Room118Boss457Fighting", rm_118, 0, obj_player, 40, obj_enemy_457, &gml::spr_795, 1, 1, 30, spr_349,
                 0},
        DoorCase{"Room118Boss457Beaten", rm_118, 0, obj_player, 40, obj_enemy_457, &gml::spr_1, 1, 1.2, 30, kPad, 1},
        DoorCase{"Room119Boss469Fighting", rm_119, 0, obj_player, 40, obj_enemy_469, &gml::spr_816, 1, 1, 30, spr_349,
                 0}),
    CaseName<DoorCase>);

// ---- 164's draw -----------------------------------------------------------------------------------------------

struct DrawCase {
    const char* name;
    int32_t levelActive;
    int32_t extra; // another instance in the room, or -1
    bool arrow;
};

class PadDraw : public PadWorld, public testing::WithParamInterface<DrawCase> {};

// The order of the items is the drawing order, so a later one lies over an earlier one: plate,
// shadow, door, then the arrow if there is one.
TEST_P(PadDraw, ShowsThePlateTheDoorAndWhileClearTheArrow)
{
    const DrawCase& c = GetParam();
    BuildWorld();
    gml::Global(gml::kGlobal_level_active) = c.levelActive;
    gml::GMLObjectInstance* pad = Pad(obj_scene_164, 90);
    Slot(pad, gml::kSlot_image_index) = 2;
    if (c.extra >= 0)
        Make(c.extra, 300, 220);
    // Must exist before the draw call, since the sprites drawn are read back from it.
    worldtest::SpriteItems drawn;
    gml::obj_scene_164_draw(pad, pad);
    // An assertion that stops the test, because the lines below index the items and would read
    // past the end of a shorter list.
    ASSERT_EQ(drawn.items.size(), c.arrow ? 4u : 3u);
    EXPECT_EQ(drawn.items[0].spriteIndex, spr_349);
    EXPECT_EQ(drawn.items[1].spriteIndex, kPad);
    EXPECT_EQ(drawn.items[1].x, float(kX + 1)) << "the door's shadow";
    EXPECT_EQ(drawn.items[1].alpha, 0.5f);
    EXPECT_EQ(drawn.items[2].subimage, 2);
    if (c.arrow) {
        // Swung 3 px (phase 0) across the pad's angle of 90: toward x.
        EXPECT_EQ(drawn.items[3].spriteIndex, spr_184);
        // Compared with a tolerance because the swung position is a rounded float, unlike the
        // shadow's plain offset of 1 px above.
        EXPECT_NEAR(drawn.items[3].x, kX + 3, 1e-4);
        EXPECT_NEAR(drawn.items[3].y, kY, 1e-4);
        EXPECT_EQ(Real(pad, gml::kSlot_facing), 8);
    }
}

// A vehicle hides the arrow in a running level but not in an inactive one, so the last two rows
// differ in levelActive alone.
INSTANTIATE_TEST_SUITE_P(Cases, PadDraw,
                         testing::Values(DrawCase{"Clear", 1, -1, true},
                                         DrawCase{"AKnockedDownEnemy", 1, obj_enemy_knocked_down, false},
                                         DrawCase{"AMarker470", 1, obj_marker_470, false},
                                         DrawCase{"AVehicleInARunningLevel", 1, obj_level_progress, false},
                                         DrawCase{"AVehicleInAnInactiveLevel", 0, obj_level_progress, true}),
                         CaseName<DrawCase>);

// ---- 321 ------------------------------------------------------------------------------------------------------

struct Pad321Case {
    const char* name;
    double dx;   // the player's offset (off the pad from 24 px)
    int32_t wait; // before
    double door;  // before
    int32_t waitAfter;
    double doorAfter;
};

class Pad321Door : public PadWorld, public testing::WithParamInterface<Pad321Case> {};

// Near means strictly less than 96 px. A near player first runs the wait down (5 to 4, door held
// at 0) and then opens the door by 0.5 a step; a far one puts the wait back to 10 and closes the
// door by the same amount, stopping at 0.
TEST_P(Pad321Door, OpensByThePlayersDistance)
{
    const Pad321Case& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* pad = Pad(obj_scene_321);
    Slot(pad, gml::kSlot_wait_timer) = c.wait;
    Slot(pad, gml::kSlot_image_index) = c.door;
    Player(c.dx, 0);
    Step(pad);
    EXPECT_EQ(Int(pad, gml::kSlot_wait_timer), c.waitAfter);
    EXPECT_DOUBLE_EQ(Real(pad, gml::kSlot_image_index), c.doorAfter);
    // The mask follows the door's value after the step: 2.5 opening to 3 already gives spr_351,
    // and 3 closing to 2.5 already gives kPad.
    EXPECT_EQ(Int(pad, gml::kSlot_mask_index), c.doorAfter < 3 ? kPad : spr_351);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pad321Door,
                         testing::Values(Pad321Case{"NearWaits", 95, 5, 0, 4, 0},
                                         Pad321Case{"NearOpens", 95, 0, 2.5, 0, 3},
                                         Pad321Case{"NinetySixCountsAsFar", 96, 0, 3, 10, 2.5},
                                         Pad321Case{"FarAndShut", 200, 0, 0, 10, 0}),
                         CaseName<Pad321Case>);

// In room 91 the pad acts as a checkpoint rather than an exit. A wait of 1 is used up by the first
// step, and the second one saves.
TEST_F(PadWorld, Pad321InRoom91SavesOnceAndNeverHandsOver)
{
    BuildWorld(rm_91);
    gml::GMLObjectInstance* controller = Controller();
    gml::GMLObjectInstance* pad = Pad(obj_scene_321);
    Slot(pad, gml::kSlot_wait_timer) = 1;
    gml::GMLObjectInstance* player = Player(0, 0);
    // Player leaves this at 0; it is raised to 1 here so that the pad clearing it can be seen.
    Slot(player, gml::kSlot_persistent) = 1;
    Step(pad);
    EXPECT_FALSE(Saved()) << "after the wait";
    Step(pad);
    EXPECT_TRUE(Saved());
    EXPECT_EQ(Int(pad, gml::kSlot_checkpoint_done), 1);
    EXPECT_EQ(Int(player, gml::kSlot_persistent), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_checkpoint_saved).ToInt(), 0);
    // Replaces the saved contents with a marker that a second save would overwrite.
    Files().Put("tempsave.sav", "kept");
    // At 0.5 a step a shut door needs 12 steps to reach 6, so 30 also show that it stops there and
    // that standing on the pad brings neither another save nor a hand-over.
    for (int32_t i = 0; i < 30; ++i)
        Step(pad);
    EXPECT_EQ(Files().Get("tempsave.sav"), std::optional<std::string>("kept")) << "saved only once";
    EXPECT_EQ(Real(pad, gml::kSlot_image_index), 6);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_room_151), 0);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 0);

    // 100 px is beyond the 96 px limit, so the next step treats the player as far and the door
    // goes from 6 to 5.5.
    Slot(player, gml::kSlot_x) = kX + 100;
    Slot(pad, gml::kSlot_wait_timer) = 0;
    Step(pad);
    EXPECT_EQ(Real(pad, gml::kSlot_image_index), 5.5) << "off the pad it closes";
}

struct WalkCase {
    const char* name;
    double angle;
    double stepX, stepY;
};

class PadWalk : public PadWorld, public testing::WithParamInterface<WalkCase> {};

// Create is called by hand once the angle is set, since it derives the walking step from the
// angle. The comparison is exact, so a tiny trigonometric remainder where 0 is expected would
// fail; the object number in the message tells which pad did.
TEST_P(PadWalk, FollowsThePadsAngle)
{
    const WalkCase& c = GetParam();
    BuildWorld();
    for (int32_t object : {obj_scene_164, obj_scene_321}) {
        gml::GMLObjectInstance* pad = Make(object, kX, kY);
        Slot(pad, gml::kSlot_image_angle) = c.angle;
        if (object == obj_scene_164)
            gml::obj_scene_164_create(pad, pad);
        else
            gml::obj_scene_321_create(pad, pad);
        EXPECT_EQ(Real(pad, gml::kSlot_step_x), c.stepX) << object;
        EXPECT_EQ(Real(pad, gml::kSlot_step_y), c.stepY) << object;
    }
}

// With y growing downward, angle 0 walks down the screen, 90 right, 180 up and 270 left, half a
// pixel a step.
INSTANTIATE_TEST_SUITE_P(Cases, PadWalk,
                         testing::Values(WalkCase{"Angle0", 0, 0, 0.5}, WalkCase{"Angle90", 90, 0.5, 0},
                                         WalkCase{"Angle180", 180, 0, -0.5}, WalkCase{"Angle270", 270, -0.5, 0}),
                         CaseName<WalkCase>);

} // namespace exit_pad_tests
