/*
 * Checks the exits 81 and 170 through what a player meets: whether they block the way, what a
 * touch hands on, and how they are drawn. Tables of cases set up a room and mostly call one
 * handler directly, with helpers that choose it by the exit's object; one test runs whole frames
 * instead. The parts meet in the exit's slots: the step sets solid and visible, the touch swaps
 * portrait_sprite from 420 to 411, and the draw picks its animation by that sprite. A touch also
 * makes the player persistent, which the step reads as having just arrived.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/effects/ExitMarkers.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/objects/world/LevelExitsWorld.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"

namespace exit_marker_tests {

using namespace exitstest;

// Works for any case struct with a name field. GoogleTest builds the test's name from it, so the
// names within a suite have to be unique and made of letters and digits.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

constexpr double kX = 160, kY = 120; // the exit; a 16 px player overlaps it within 16 px

// Serves the plain tests directly and is the base of the parameterised fixtures. Its three static
// helpers treat an object other than 81 as a 170, so a further kind of exit would need its own
// branch in each of them.
class ExitWorld : public LevelExitsWorld {
protected:
    // The step values give the way out as a unit direction, by default to the right. They are
    // written after the create event, so they replace whatever it set.
    gml::GMLObjectInstance* Exit(int32_t object, int32_t stepX = 1, int32_t stepY = 0, double x = kX,
                                 const gml::GMLVarHandle& target = gml::rm_23)
    {
        gml::GMLObjectInstance* exit = Make(object, x, kY);
        Slot(exit, gml::kSlot_step_x) = stepX;
        Slot(exit, gml::kSlot_step_y) = stepY;
        Slot(exit, gml::kSlot_target_room) = target;
        return exit;
    }
    static void Step(gml::GMLObjectInstance* exit)
    {
        if (Int(exit, gml::kSlot_object_index) == obj_touch_pickup_81)
            gml::obj_touch_pickup_81_step(exit, exit);
        else
            gml::obj_touch_pickup_170_step(exit, exit);
    }
    // The exit is self and the player is other, as in a GameMaker collision event. Calling it
    // directly skips the overlap test, so solid and locked exits can be tried as well.
    static void Touch(gml::GMLObjectInstance* exit, gml::GMLObjectInstance* player)
    {
        if (Int(exit, gml::kSlot_object_index) == obj_touch_pickup_81)
            gml::obj_touch_pickup_81_collision_obj_player_parent(exit, player);
        else
            gml::obj_touch_pickup_170_collision_obj_player_parent(exit, player);
    }
    static void Draw(gml::GMLObjectInstance* exit)
    {
        if (Int(exit, gml::kSlot_object_index) == obj_touch_pickup_81)
            gml::obj_touch_pickup_81_draw(exit, exit);
        else
            gml::obj_touch_pickup_170_draw(exit, exit);
    }
};

// ---- closed and open ------------------------------------------------------------------------------------------

struct StepCase {
    const char* name;
    int32_t exit;
    // Two rooms have their own rule: in 14 a visible checkpoint 302 closes the exit, and in 142 an
    // enemy 649 opens it although another enemy is left.
    int32_t room;
    std::vector<int32_t> others; // instances in the room besides the player
    double playerDx;             // the player's offset (it overlaps the exit within 16 px); NAN: no player
    // 1 stands for a player who has just come through an exit, as the touch sets this slot. The
    // exit under the player then lets him on, and one farther away is a wall.
    int32_t persistent;          // the player's
    // Decides the pickup 233 cases: the pickup closes the exit while this is 0 and no longer does
    // at 1.
    int32_t levelActive;
    int32_t solidAfter;   // from 0
    int32_t visibleAfter; // from 0
};

class ExitStep : public ExitWorld, public testing::WithParamInterface<StepCase> {};

// Calls the step once and reads the two slots. Solid 1 with visible 0 is a closed exit, 0 with 1
// an open one; 0 with 0 is a closed exit that the player overlaps, or one left alone.
TEST_P(ExitStep, IsAWallWhileEnemiesRemainAndAnArrowOnceClear)
{
    const StepCase& c = GetParam();
    BuildWorld(c.room);
    gml::Global(gml::kGlobal_level_active) = c.levelActive;
    gml::GMLObjectInstance* exit = Exit(c.exit);
    // Both start at 0, so an expected 1 proves that the step wrote it.
    Slot(exit, gml::kSlot_solid) = 0;
    Slot(exit, gml::kSlot_visible) = 0;
    for (int32_t other : c.others) {
        // 140 px right of the exit and 100 px below it, so it is their presence in the room that
        // counts and not a contact.
        gml::GMLObjectInstance* made = Make(other, 300, 220);
        // The room 14 rule depends on the checkpoint being shown, so it is made visible
        // explicitly.
        if (other == obj_checkpoint_302)
            Slot(made, gml::kSlot_visible) = 1;
    }
    // NAN can't be found with ==, as it is unequal even to itself. Without a player the step
    // leaves both slots at 0, even with an enemy in the room.
    if (!std::isnan(c.playerDx)) {
        // An offset of 60 keeps the 16 px boxes apart, and 8 makes them overlap by half. An exit
        // that turned solid in that second case would trap the player inside it.
        gml::GMLObjectInstance* player = Make(obj_player, kX + c.playerDx, kY);
        Slot(player, gml::kSlot_persistent) = c.persistent;
    }
    Step(exit);
    EXPECT_EQ(Int(exit, gml::kSlot_solid), c.solidAfter);
    EXPECT_EQ(Int(exit, gml::kSlot_visible), c.visibleAfter);
}

// Many cases come in pairs that differ in one thing. Enemy 92 closes 81 but not 170; the
// checkpoint counts in room 14 and not in room 1; enemy 649 opens 170 in room 142 and not in room
// 1. A persistent player 60 px away gives the one result with both slots at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitStep,
    testing::Values(
        StepCase{"AnEnemyLeftWallsItOff", obj_touch_pickup_81, rm_1, {obj_enemy_37}, 60, 0, 1, 1, 0},
        StepCase{"ClosingAroundThePlayerStaysPassable", obj_touch_pickup_81, rm_1, {obj_enemy_37}, 8, 0, 1, 0, 0},
        StepCase{"AKnockedDownEnemy", obj_touch_pickup_170, rm_1, {obj_enemy_knocked_down}, 60, 0, 1, 1, 0},
        StepCase{"AMarker217", obj_touch_pickup_170, rm_1, {obj_marker_217}, 60, 0, 1, 1, 0},
        StepCase{"AnEnemy658", obj_touch_pickup_81, rm_1, {obj_enemy_658}, 60, 0, 1, 1, 0},
        StepCase{"Enemy92Closes81", obj_touch_pickup_81, rm_1, {obj_enemy_92}, 60, 0, 1, 1, 0},
        StepCase{"Enemy92Leaves170Open", obj_touch_pickup_170, rm_1, {obj_enemy_92}, 60, 0, 1, 0, 1},
        StepCase{"AClearRoomShowsTheArrow", obj_touch_pickup_81, rm_1, {}, 60, 0, 1, 0, 1},
        StepCase{"JustCameThroughOtherExitsAreWalls", obj_touch_pickup_81, rm_1, {}, 60, 1, 1, 1, 1},
        StepCase{"JustCameThroughThisExitLetsThePlayerOn", obj_touch_pickup_81, rm_1, {}, 8, 1, 1, 0, 0},
        StepCase{"Room14WhileItsCheckpointShows", obj_touch_pickup_81, rm_14, {obj_checkpoint_302}, 60, 0, 1, 1,
                 0},
        StepCase{"ACheckpointShowingElsewhere", obj_touch_pickup_81, rm_1, {obj_checkpoint_302}, 60, 0, 1, 0, 1},
        StepCase{"Pickup233InAnInactiveLevel", obj_touch_pickup_170, rm_1, {obj_pickup_233}, 60, 0, 0, 1, 0},
        StepCase{"Pickup233InARunningLevel", obj_touch_pickup_170, rm_1, {obj_pickup_233}, 60, 0, 1, 0, 1},
        StepCase{"Room142OpensBeside649", obj_touch_pickup_170, rm_142, {obj_enemy_37, obj_enemy_649}, 60, 0, 1,
                 0, 1},
        StepCase{"Enemy649ElsewhereOpensNothing", obj_touch_pickup_170, rm_1, {obj_enemy_37, obj_enemy_649}, 60,
                 0, 1, 1, 0},
        StepCase{"WithoutAPlayerNothingChanges", obj_touch_pickup_81, rm_1, {obj_enemy_37}, NAN, 0, 1, 0, 0}),
    CaseName<StepCase>);

// ---- the touch ------------------------------------------------------------------------------------------------

struct TouchCase {
    const char* name;
    int32_t exit;
    int32_t player;
    // The two exits differ here: 81 refuses a touch while it is solid, and 170 takes it all the
    // same.
    int32_t solid;
    // The reverse of solid: 170 refuses while this is 1, and 81 hands over anyway.
    int32_t locked; // the controller's menu_locked before
    // Whether the touch takes effect; it chooses the expected value of nearly all the slots
    // checked below.
    bool handed;
};

class ExitTouch : public ExitWorld, public testing::WithParamInterface<TouchCase> {};

TEST_P(ExitTouch, HandsTheExitToTheControllerAndThePlayer)
{
    const TouchCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* controller = Controller();
    Slot(controller, gml::kSlot_menu_locked) = c.locked;
    // -1 differs from the exit's rm_23, so a refused touch can be told from one that wrote the
    // room.
    Slot(controller, gml::kSlot_target_room) = -1;
    // Points up. The player's step becomes three times this direction, so (0, -1) gives (0, -3).
    gml::GMLObjectInstance* exit = Exit(c.exit, 0, -1);
    Slot(exit, gml::kSlot_solid) = c.solid;
    Slot(exit, gml::kSlot_visible) = 1;
    Slot(exit, gml::kSlot_room_amount_137) = 4;
    Slot(exit, gml::kSlot_room_amount_138) = 5;
    gml::GMLObjectInstance* player = Make(c.player, kX, kY + 8);
    Slot(player, gml::kSlot_persistent) = 0;
    // 7 is neither 0 nor -3, so both parts of the step have to be written by an accepted touch and
    // left alone by a refused one.
    Slot(player, gml::kSlot_step_x) = 7;
    Slot(player, gml::kSlot_step_y) = 7;
    Touch(exit, player);
    EXPECT_EQ(Int(controller, gml::kSlot_target_room), c.handed ? rm_23 : -1);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_room_151), c.handed ? 1 : 0);
    // An accepted touch locks the controller; a refused one leaves the lock as it was, so a 170
    // touched at 1 still reads 1.
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), c.handed ? 1 : c.locked);
    EXPECT_EQ(Int(player, gml::kSlot_persistent), c.handed ? 1 : 0);
    EXPECT_EQ(Int(player, gml::kSlot_step_x), c.handed ? 0 : 7);
    EXPECT_EQ(Int(player, gml::kSlot_step_y), c.handed ? -3 : 7);
    EXPECT_EQ(Int(exit, gml::kSlot_portrait_sprite), c.handed ? spr_411 : spr_420);
    EXPECT_EQ(Int(exit, gml::kSlot_visible), c.handed ? 0 : 1);
    // The room amounts, and option_texts with them, are passed on by 170 alone. An accepted touch
    // of 81 leaves the player's at 0, although the exit holds 4 and 5.
    const bool amounts = c.handed && c.exit == obj_touch_pickup_170;
    EXPECT_EQ(Int(player, gml::kSlot_room_amount_137), amounts ? 4 : 0);
    EXPECT_EQ(Int(player, gml::kSlot_room_amount_138), amounts ? 5 : 0);
    EXPECT_EQ(Int(player, gml::kSlot_option_texts), amounts ? 1 : 0);
}

// The solid and the locked case are run for both exits with opposite results, which keeps the two
// rules from being merged by mistake. The execution object gets nothing from either exit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitTouch,
    testing::Values(TouchCase{"Exit81ByThePlayer", obj_touch_pickup_81, obj_player, 0, 0, true},
                    TouchCase{"Exit81ByCharacter656", obj_touch_pickup_81, obj_player_variant_656, 0, 0, true},
                    TouchCase{"ASolidExit81", obj_touch_pickup_81, obj_player, 1, 0, false},
                    TouchCase{"Exit81WithAnExitUnderWay", obj_touch_pickup_81, obj_player, 0, 1, true},
                    TouchCase{"Exit81ByAnExecutionObject", obj_touch_pickup_81, obj_execution_53, 0, 0, false},
                    TouchCase{"Exit170ByCharacter67", obj_touch_pickup_170, obj_player_variant_67, 0, 0, true},
                    TouchCase{"ASolidExit170", obj_touch_pickup_170, obj_player, 1, 0, true},
                    TouchCase{"Exit170WithAnExitUnderWay", obj_touch_pickup_170, obj_player, 0, 1, false},
                    TouchCase{"Exit170ByCharacter589", obj_touch_pickup_170, obj_player_variant_589, 0, 0, true},
                    TouchCase{"Exit170ByAnExecutionObject", obj_touch_pickup_170, obj_execution_53, 0, 0, false}),
    CaseName<TouchCase>);

// The mark goes by target room, not by object or distance: the 170 that also leads to rm_23
// changes its sprite, and the 81 that leads to rm_30 keeps 420.
TEST_F(ExitWorld, EveryExitToTheSameRoomLooksChosen)
{
    BuildWorld();
    Controller();
    gml::GMLObjectInstance* taken = Exit(obj_touch_pickup_81, 1, 0, kX);
    gml::GMLObjectInstance* twin = Exit(obj_touch_pickup_170, 1, 0, kX + 60);
    gml::GMLObjectInstance* other = Exit(obj_touch_pickup_81, 1, 0, kX - 60, gml::rm_30);
    // Just the first exit's handler runs, so the twin's new sprite has to come from that one call.
    Touch(taken, Make(obj_player, kX, kY));
    EXPECT_EQ(Int(taken, gml::kSlot_portrait_sprite), spr_411);
    EXPECT_EQ(Int(twin, gml::kSlot_portrait_sprite), spr_411);
    EXPECT_EQ(Int(other, gml::kSlot_portrait_sprite), spr_420);
}

// Through the game's frame: an open exit that the player walks into.
TEST_F(ExitWorld, WalkingIntoAClearRoomsExitLeavesByIt)
{
    BuildWorld();
    gml::GMLObjectInstance* controller = Controller();
    // Points left although the player comes from the left. The final step_x of -3 therefore shows
    // that the exit's direction decides, not the way the player was moving.
    Exit(obj_touch_pickup_81, -1, 0);
    gml::GMLObjectInstance* player = Make(obj_player, kX - 30, kY);
    Frame();
    EXPECT_EQ(Int(controller, gml::kSlot_menu_room_151), 0);
    // From 30 px to 10 px away: the 16 px boxes were apart in the first frame and overlap from now
    // on.
    Slot(player, gml::kSlot_x) = kX - 10;
    Frames(2);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_room_151), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_target_room), rm_23);
    EXPECT_EQ(Int(player, gml::kSlot_step_x), -3);
}

// ---- the draw -------------------------------------------------------------------------------------------------

struct ArrowCase {
    const char* name;
    int32_t stepX, stepY;
    // Counts quarter turns from the right, counterclockwise: right 0, up 1, left 2, down 3.
    int32_t frame;
};

class ExitArrow : public ExitWorld, public testing::WithParamInterface<ArrowCase> {};

TEST_P(ExitArrow, PointsOutAndSwingsAlongItsAxis)
{
    const ArrowCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* exit = Exit(obj_touch_pickup_170, c.stepX, c.stepY);
    // The draw adds 8 to the phase before using it, so 52 gives the 60 degrees in the formulas
    // below.
    Slot(exit, gml::kSlot_facing) = 52;
    worldtest::SpriteItems drawn;
    Draw(exit);
    ASSERT_EQ(drawn.items.size(), 1u);
    const gml::GMLSpriteDraw& arrow = drawn.items[0];
    EXPECT_EQ(arrow.spriteIndex, spr_420);
    EXPECT_EQ(arrow.subimage, c.frame);
    // The swing is 3 px times the cosine of 60 degrees, so 1.5: both Right and Left draw at x
    // 161.5, because the absolute step drops the sign. A step of 0 makes the swing 0.
    EXPECT_FLOAT_EQ(arrow.x, float(kX + gml::lengthdir_x(3 * std::abs(c.stepX), 60)));
    // Upright exits use lengthdir_y, which is negative at 60 degrees: 3 px give about -2.6, so Up
    // and Down both draw at y 117.4.
    EXPECT_FLOAT_EQ(arrow.y, float(kY + gml::lengthdir_y(3 * std::abs(c.stepY), 60)));
    // This sprite is never turned in these cases, as the frame already shows the direction; sprite
    // 411 works the other way round.
    EXPECT_EQ(arrow.rotation, 0);
    EXPECT_EQ(Real(exit, gml::kSlot_facing), 60);
}

// A step of (0, 0) still draws: it shares frame 0 with Right and stays at the exit's own (160,
// 120).
INSTANTIATE_TEST_SUITE_P(Cases, ExitArrow,
                         testing::Values(ArrowCase{"Right", 1, 0, 0}, ArrowCase{"Up", 0, -1, 1},
                                         ArrowCase{"Left", -1, 0, 2}, ArrowCase{"Down", 0, 1, 3},
                                         ArrowCase{"NoDirectionStandsStill", 0, 0, 0}),
                         CaseName<ArrowCase>);

struct ChosenCase {
    const char* name;
    int32_t stepX, stepY;
    bool drawn;
    // Which coordinate gets the swing; the other has to stay at the exit's own.
    bool alongX;
    double rotation;
};

class ChosenExit : public ExitWorld, public testing::WithParamInterface<ChosenCase> {};

// Frame: a sixteenth of the phase (48 after this draw: 3); swing 4 px, lengthdir_x for every direction.
TEST_P(ChosenExit, AnimatesTurnedToItsDirection)
{
    const ChosenCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* exit = Exit(obj_touch_pickup_81, c.stepX, c.stepY);
    // Put in by hand, in place of the touch that would mark the exit as chosen.
    Slot(exit, gml::kSlot_portrait_sprite) = gml::spr_411;
    Slot(exit, gml::kSlot_facing) = 40;
    worldtest::SpriteItems drawn;
    Draw(exit);
    ASSERT_EQ(drawn.items.size(), c.drawn ? 1u : 0u);
    // Ends the case without a direction here, as drawn.items is empty then and has no element 0 to
    // read.
    if (!c.drawn)
        return;
    const gml::GMLSpriteDraw& arrow = drawn.items[0];
    // About 2.68 px at 48 degrees. It isn't mirrored, so Left and Right both draw at x 162.68, and
    // Up and Down both at y 122.68.
    const double swing = gml::lengthdir_x(4, 48);
    EXPECT_EQ(arrow.spriteIndex, spr_411);
    EXPECT_EQ(arrow.subimage, 3);
    EXPECT_FLOAT_EQ(arrow.x, float(kX + (c.alongX ? swing : 0)));
    EXPECT_FLOAT_EQ(arrow.y, float(kY + (c.alongX ? 0 : swing)));
    EXPECT_EQ(arrow.rotation, float(c.rotation));
}

// The turn is measured from Down, which is 0: a quarter turn counterclockwise gives Right, half a
// turn Up, and -90 Left. Without a direction nothing is drawn, unlike sprite 420 on exit 170,
// which stands still.
INSTANTIATE_TEST_SUITE_P(Cases, ChosenExit,
                         testing::Values(ChosenCase{"Left", -1, 0, true, true, -90},
                                         ChosenCase{"Right", 1, 0, true, true, 90},
                                         ChosenCase{"Down", 0, 1, true, false, 0},
                                         ChosenCase{"Up", 0, -1, true, false, 180},
                                         ChosenCase{"NoDirectionDrawsNothing", 0, 0, false, false, 0}),
                         CaseName<ChosenCase>);

struct HidingCase {
    const char* name;
    int32_t exit;
    int32_t room;
    int32_t character; // a player character in the room
    int32_t levelActive;
    bool drawn;
};

class ExitHiding : public ExitWorld, public testing::WithParamInterface<HidingCase> {};

// Draws once with a single character in the room. The phase tells as much as the picture: a drawn
// exit moves it from 0 to 8, and a hidden one returns before touching it.
TEST_P(ExitHiding, HidesFromTheOtherCharacters)
{
    const HidingCase& c = GetParam();
    BuildWorld(c.room);
    gml::Global(gml::kGlobal_level_active) = c.levelActive;
    // Far from the exit at (160, 120): who is in the room decides, not how near they are.
    Make(c.character, 20, 20);
    gml::GMLObjectInstance* exit = Exit(c.exit);
    worldtest::SpriteItems drawn;
    Draw(exit);
    EXPECT_EQ(drawn.items.size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(Real(exit, gml::kSlot_facing), c.drawn ? 8 : 0) << "the phase stays while hidden";
}

// The two exits hide from different characters. 81 hides from 67 and 656 in room 1, but shows
// itself to 67 in room 113 while the level is active. 170 stays hidden from 67 even there, and 656
// sees it in room 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitHiding,
    testing::Values(HidingCase{"PlayerSees81", obj_touch_pickup_81, rm_1, obj_player, 1, true},
                    HidingCase{"Character67Misses81", obj_touch_pickup_81, rm_1, obj_player_variant_67, 1, false},
                    HidingCase{"Character656Misses81", obj_touch_pickup_81, rm_1, obj_player_variant_656, 1, false},
                    HidingCase{"Character67Sees81InRoom113", obj_touch_pickup_81, rm_113, obj_player_variant_67, 1,
                               true},
                    HidingCase{"ButNotWithTheLevelInactive", obj_touch_pickup_81, rm_113, obj_player_variant_67, 0,
                               false},
                    HidingCase{"Character67Misses170", obj_touch_pickup_170, rm_113, obj_player_variant_67, 1, false},
                    HidingCase{"Character656Sees170", obj_touch_pickup_170, rm_1, obj_player_variant_656, 1, true}),
    CaseName<HidingCase>);

} // namespace exit_marker_tests
