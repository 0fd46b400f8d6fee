/*
 * Drives the checkpoint, its companions and scene 133 through their event handlers and compares
 * the resulting state with fixed numbers. A test builds the room, sets globals and slots, places
 * instances, then either calls one handler directly for a single isolated reaction or runs whole
 * frames so that alarms and steps count down together. Results are read back from instance slots,
 * globals, the view arrays, the recorded script calls and the temporary save. The checkpoint's
 * room start begins the chain: it saves, wakes the companions and arms the player swap, and the
 * frame counts in the later tests are measured from that call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/world/Checkpoints.h"
#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/objects/world/LevelExitsWorld.h"
#include "tests/support/KitFiles.h"

namespace checkpoint_object_tests {

using namespace exitstest;

// Supplies the name suffix of each parameterised case from the struct's own name field, so a name
// must be unique within its suite and made of letters, digits or underscores, as GoogleTest
// requires.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// The scripted draw that makes random_real(n) give share × n.
constexpr int32_t DrawOf(double share) { return int32_t(share * 32768); }

constexpr double kCentreX = 160; // of the 320 x 240 room
constexpr double kCentreY = 120;

class CheckpointWorld : public LevelExitsWorld {
protected:
    // A save counts only when the file exists and holds something; an empty tempsave.sav reads as
    // not saved.
    bool Saved()
    {
        const std::optional<std::string> file = Files().Get("tempsave.sav");
        return file.has_value() && !file->empty();
    }
    gml::GMLObjectInstance* Checkpoint(double x, double y = 60)
    {
        return Make(obj_checkpoint_302, x, y);
    }
    // The checkpoint's room start with the player at (40, 60) and two companions.
    gml::GMLObjectInstance* SavedCheckpoint(int32_t persistent = 0)
    {
        gml::GMLObjectInstance* player = Make(obj_player, 40, 60);
        Slot(player, gml::kSlot_persistent) = persistent;
        Slot(player, gml::kSlot_facing) = 135;
        // The companions must be in the room before the handler below runs, because that call is
        // what wakes them.
        Make(obj_checkpoint_helper_304, 200, 60);
        Make(obj_checkpoint_helper_304, 200, 160);
        gml::GMLObjectInstance* checkpoint = Checkpoint(100);
        // Called by hand, outside any frame, so the alarms still hold their full values when the
        // caller starts counting frames.
        gml::obj_checkpoint_302_other4(checkpoint, checkpoint);
        return checkpoint;
    }
};

// ---- room start -----------------------------------------------------------------------------------------------

struct RoomStartCase {
    const char* name;
    double x;
    int32_t levelActive;
    int32_t stageBefore;
    // Whether the handler saves, freezes the level and sets the alarms; all of these are expected
    // together or not at all.
    bool reacts;
    // Kept apart from reacts because the two can differ: a checkpoint that has already run does
    // nothing yet stays visible, while one that is refused for its place or an inactive level is
    // hidden.
    int32_t visibleAfter;
};

class CheckpointRoomStart : public CheckpointWorld, public testing::WithParamInterface<RoomStartCase> {};

TEST_P(CheckpointRoomStart, FreezesTheLevelAndSavesOnlyLeftOfTheCentre)
{
    const RoomStartCase& c = GetParam();
    BuildWorld();
    gml::Global(gml::kGlobal_level_active) = c.levelActive;
    gml::GMLObjectInstance* player = Make(obj_player, 40, 60);
    // Starts at 1 so that a save which cleared the flag without putting it back would show in the
    // check at the end.
    Slot(player, gml::kSlot_persistent) = 1;
    std::vector<gml::GMLObjectInstance*> companions = {Make(obj_checkpoint_helper_304, 200, 60),
                                                      Make(obj_checkpoint_helper_304, 200, 160)};
    gml::GMLObjectInstance* checkpoint = Checkpoint(c.x);
    Slot(checkpoint, gml::kSlot_checkpoint_stage) = c.stageBefore;
    // Set by hand so that a 0 afterwards can only come from the handler hiding the checkpoint.
    Slot(checkpoint, gml::kSlot_visible) = 1;
    gml::obj_checkpoint_302_other4(checkpoint, checkpoint);

    EXPECT_EQ(Saved(), c.reacts);
    EXPECT_EQ(Int(checkpoint, gml::kSlot_visible), c.visibleAfter);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), c.reacts ? 0 : c.levelActive);
    // No frame has run since the call, so the alarms still read exactly what was set: 40 here and
    // 90 on the companions. A refused start leaves them idle at -1.
    EXPECT_EQ(Alarm(checkpoint, 0), c.reacts ? 40 : -1);
    for (gml::GMLObjectInstance* companion : companions) {
        EXPECT_EQ(Int(companion, gml::kSlot_visible), c.reacts ? 1 : 0);
        EXPECT_EQ(Alarm(companion, 0), c.reacts ? 90 : -1);
    }
    // Expected to be 0 in every case, including the one that has just saved.
    EXPECT_EQ(gml::Global(gml::kGlobal_checkpoint_saved).ToInt(), 0);
    EXPECT_EQ(Int(player, gml::kSlot_persistent), 1) << "the player's persistence comes back after the save";
    EXPECT_EQ(Int(checkpoint, gml::kSlot_checkpoint_stage), c.reacts ? 1 : c.stageBefore);
}

// The comparison with the centre is strict: x = 100 reacts, while 160, the centre itself, is
// refused like 220. The last case differs from the first only in its stage of 1, which is enough
// to stop a second save.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckpointRoomStart,
    testing::Values(RoomStartCase{"LeftOfTheCentreInARunningLevel", kCentreX - 60, 1, 0, true, 1},
                    RoomStartCase{"ExactlyAtTheCentre", kCentreX, 1, 0, false, 0},
                    RoomStartCase{"RightOfTheCentre", kCentreX + 60, 1, 0, false, 0},
                    RoomStartCase{"InAnInactiveLevel", kCentreX - 60, 0, 0, false, 0},
                    RoomStartCase{"RunOnceAlready", kCentreX - 60, 1, 1, false, 1}),
    CaseName<RoomStartCase>);

// The view is pulled a fifth of the way from the player away from the room's centre, and tilted.
TEST_F(CheckpointWorld, TheRoomStartTiltsTheViewAwayFromTheCentre)
{
    BuildWorld();
    gml::GMLObjectInstance* checkpoint = SavedCheckpoint();
    (void)checkpoint;
    const double px = 40, py = 60;
    const double distance = gml::point_distance(px, py, kCentreX, kCentreY);
    const double toCentre = gml::point_direction(px, py, kCentreX, kCentreY);
    gml::GMLObjectInstance* player = First(obj_player);
    EXPECT_EQ(Real(player, gml::kSlot_view_offset_distance), distance);
    EXPECT_EQ(Real(player, gml::kSlot_view_offset_direction), toCentre);
    // With the player at (40, 60) the centre is 120 right and 60 down, a distance of about 134.2.
    // A fifth of that, pointing away, is (-24, -12), and taking off 80 and 45 puts the view's
    // corner at about (-64, 3).
    EXPECT_EQ(View(gml::view_xview), px + gml::lengthdir_x(distance * 0.2, toCentre - 180) - 160 * 0.5);
    EXPECT_EQ(View(gml::view_yview), py + gml::lengthdir_y(distance * 0.2, toCentre - 180) - 90 * 0.5);
    // The tilt's length is the distance over 160, about 0.84, and the doubled direction gives the
    // sign and share: here about 0.67 degrees.
    EXPECT_EQ(View(gml::view_angle), gml::lengthdir_y(distance * (1.0 / 160), toCentre * 2));
    // Away from the centre (up and left of a player up and left of it), by about a fifth of the distance.
    EXPECT_NEAR(View(gml::view_xview), px - (kCentreX - px) * 0.2 - 80, 0.1);
    EXPECT_NEAR(View(gml::view_yview), py - (kCentreY - py) * 0.2 - 45, 0.1);
}

// ---- the player swap ------------------------------------------------------------------------------------------

TEST_F(CheckpointWorld, AlarmsSwapThePlayerForCharacter67AndBack)
{
    BuildWorld();
    // A mask number of 7 with mask_chosen at 0 lets the test follow the mask onto the character
    // and back, and see the flag raised by the return swap.
    gml::Global(gml::kGlobal_mask_number) = 7;
    gml::Global(gml::kGlobal_mask_chosen) = 0;
    gml::GMLObjectInstance* checkpoint = SavedCheckpoint();
    // Taken after the room start has moved the view, since the swap must leave that view where it
    // is.
    const double viewX = View(gml::view_xview), viewY = View(gml::view_yview);
    // Alarm 0 was set to 40 outside a frame, so 39 frames leave it at 1 and the next one fires it.
    Frames(39);
    ASSERT_EQ(Count(obj_player), 1u) << "the swap waits 40 steps";
    Frame();
    ASSERT_EQ(Count(obj_player), 0u);
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    gml::GMLObjectInstance* character = First(obj_player_variant_67);
    EXPECT_EQ(Int(character, gml::kSlot_sprite_index), spr_364);
    EXPECT_EQ(Real(character, gml::kSlot_x), 40);
    EXPECT_EQ(Int(character, gml::kSlot_facing), 135);
    EXPECT_EQ(Int(character, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Int(character, gml::kSlot_worn_mask), 7);
    EXPECT_EQ(Int(character, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(View(gml::view_xview), viewX);
    EXPECT_EQ(View(gml::view_yview), viewY);
    EXPECT_EQ(Alarm(checkpoint, 1), 99) << "set to 100 by alarm 0 and counted in the same pass";

    // Changed from the 364 that the swap gave, so the returning player can have 446 only by
    // copying it from the character.
    Slot(character, gml::kSlot_sprite_index) = gml::spr_446;
    // Alarm 1 stood at 99 after frame 40; 98 more frames bring it to 1, and the player returns in
    // frame 139.
    Frames(98);
    ASSERT_EQ(Count(obj_player), 0u);
    Frame();
    ASSERT_EQ(Count(obj_player), 1u);
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    gml::GMLObjectInstance* player = First(obj_player);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_446) << "the character's sprite carries over";
    EXPECT_EQ(Int(player, gml::kSlot_facing), 135);
    EXPECT_EQ(Int(player, gml::kSlot_worn_mask), 7);
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_chosen).ToInt(), 1);
}

TEST_F(CheckpointWorld, APersistentPlayerIsNotSwappedUntilItIsNot)
{
    BuildWorld();
    gml::GMLObjectInstance* checkpoint = SavedCheckpoint(1);
    Frames(40);
    EXPECT_EQ(Count(obj_player), 1u);
    EXPECT_EQ(Alarm(checkpoint, 0), 2) << "tried again in 2 steps";
    // Long enough for two more tries, both of which must leave the persistent player alone and arm
    // the alarm again.
    Frames(4);
    EXPECT_EQ(Count(obj_player), 1u);
    Slot(First(obj_player), gml::kSlot_persistent) = 0;
    // One retry interval is enough, wherever the alarm stands in its count of 2.
    Frames(2);
    EXPECT_EQ(Count(obj_player), 0u);
    EXPECT_EQ(Count(obj_player_variant_67), 1u);
}

// ---- the checkpoint's step ------------------------------------------------------------------------------------

struct StepCase {
    const char* name;
    // 1 is an open companion and 2 a closing one; the level can restart only with 2.
    int32_t companionMode;
    int32_t leftOver; // an instance of this object left in the room, or -1
    int32_t levelActive;
    bool visible;
    int32_t levelActiveAfter;
    size_t popups;
    // 1 only when a companion is closing but something is still left in the room. It stays 0 when
    // the level restarts and when the check is not reached.
    int32_t activeAfter;
};

class CheckpointStep : public CheckpointWorld, public testing::WithParamInterface<StepCase> {};

TEST_P(CheckpointStep, RestartsTheLevelOnceTheCompanionClosesOnAnEmptyRoom)
{
    const StepCase& c = GetParam();
    BuildWorld();
    gml::Global(gml::kGlobal_level_active) = c.levelActive;
    // A value the handler does not write, so the 0 or 1 checked at the end must come from this
    // step.
    gml::Global(gml::kGlobal_execution_mode) = 5;
    Make(obj_player, 40, 200);
    gml::GMLObjectInstance* companion = Make(obj_checkpoint_helper_304, 200, 60);
    Slot(companion, gml::kSlot_mode) = c.companionMode;
    // Placed far from the checkpoint at (100, 60), so it counts as left over in the room without
    // overlapping the checkpoint.
    if (c.leftOver >= 0)
        Make(c.leftOver, 300, 220);
    gml::GMLObjectInstance* checkpoint = Checkpoint(100);
    Slot(checkpoint, gml::kSlot_visible) = c.visible ? 1 : 0;
    gml::obj_checkpoint_302_step(checkpoint, checkpoint);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), c.levelActiveAfter);
    EXPECT_EQ(Count(obj_text_popup_174), c.popups);
    EXPECT_EQ(Int(checkpoint, gml::kSlot_active), c.activeAfter);
    // The flag is checked only where the step gets as far as looking at the companions: in a
    // stopped level with a visible checkpoint.
    if (c.levelActive == 0 && c.visible) {
        EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), c.companionMode == 2 ? 1 : 0)
            << "the scratch flag: a companion is closing";
    }
}

// Each of the four leftover kinds blocks the restart by itself. The last three cases each break
// one other condition, and none of them opens a popup.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckpointStep,
    testing::Values(StepCase{"CompanionClosingOnAnEmptyRoom", 2, -1, 0, true, 1, 1, 0},
                    StepCase{"AnEnemyLeft", 2, obj_enemy_37, 0, true, 0, 0, 1},
                    StepCase{"AKnockedDownEnemyLeft", 2, obj_enemy_knocked_down, 0, true, 0, 0, 1},
                    StepCase{"AMarker217Left", 2, obj_marker_217, 0, true, 0, 0, 1},
                    StepCase{"AnEnemy92Left", 2, obj_enemy_92, 0, true, 0, 0, 1},
                    StepCase{"CompanionStillOpen", 1, -1, 0, true, 0, 0, 0},
                    StepCase{"Invisible", 2, -1, 0, false, 0, 0, 0},
                    StepCase{"LevelRunning", 2, -1, 1, true, 1, 0, 0}),
    CaseName<StepCase>);

TEST_F(CheckpointWorld, IsSolidAgainOnceNoEnemyOverlapsIt)
{
    BuildWorld();
    gml::GMLObjectInstance* checkpoint = Checkpoint(100);
    gml::GMLObjectInstance* enemy = Make(obj_enemy_37, 104, 60);
    // Cleared by hand to stand for the state after a release. The first step must keep it at 0
    // while the enemy, 4 px away, overlaps; the second sets it once the enemy is at 200.
    Slot(checkpoint, gml::kSlot_solid) = 0;
    gml::obj_checkpoint_302_step(checkpoint, checkpoint);
    EXPECT_EQ(Int(checkpoint, gml::kSlot_solid), 0);
    Slot(enemy, gml::kSlot_x) = 200;
    gml::obj_checkpoint_302_step(checkpoint, checkpoint);
    EXPECT_EQ(Int(checkpoint, gml::kSlot_solid), 1);
}

// ---- the companion --------------------------------------------------------------------------------------------

// Woken with alarm 90 and a wait of 100 steps: opens 0.5 a step to 12 (24 steps), releases its enemy at the next,
// holds 100 steps and closes 0.5 a step.
TEST_F(CheckpointWorld, TheCompanionOpensReleasesOneEnemyEachAndCloses)
{
    BuildWorld();
    gml::GMLObjectInstance* checkpoint = SavedCheckpoint();
    std::vector<gml::GMLObjectInstance*> companions;
    for (gml::InstanceRecord* record : InstancesOf(obj_checkpoint_helper_304))
        companions.push_back(record->instance);
    ASSERT_EQ(companions.size(), 2u);
    // Counted from the room start: frames 1 to 100 wait, 101 to 124 open, 125 releases, 225 is the
    // first closing step. The 90-step alarm runs within the wait, not before it; one after the
    // other they would start the opening near frame 191.
    Frames(100);
    EXPECT_EQ(Int(companions[0], gml::kSlot_mode), 1);
    EXPECT_EQ(Real(companions[0], gml::kSlot_image_index), 0) << "still waiting";
    EXPECT_EQ(SoundsPlayed(), "41") << "one sound for both companions";
    Frames(24);
    EXPECT_EQ(Real(companions[0], gml::kSlot_image_index), 12);
    EXPECT_EQ(Count(obj_enemy_37), 0u);
    Frame();
    ASSERT_EQ(Count(obj_enemy_37), 2u);
    for (gml::InstanceRecord* record : InstancesOf(obj_enemy_37))
        EXPECT_EQ(Real(record->instance, gml::kSlot_x), 200 - 20);
    // One grid build for each of the two released enemies.
    EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "scr_build_motion_grid"), 2);
    EXPECT_EQ(Int(checkpoint, gml::kSlot_solid), 0) << "the released enemies may walk through";
    Frames(99);
    EXPECT_EQ(Int(companions[0], gml::kSlot_mode), 1);
    Frame();
    EXPECT_EQ(Int(companions[0], gml::kSlot_mode), 2);
    EXPECT_EQ(Real(companions[0], gml::kSlot_image_index), 11.5);
    // From 11.5 the closing needs 23 steps; the 7 beyond that show that the frame stays at 0 and
    // that no second enemy comes.
    Frames(30);
    EXPECT_EQ(Real(companions[0], gml::kSlot_image_index), 0);
    EXPECT_EQ(Count(obj_enemy_37), 2u) << "released once";
}

TEST_F(CheckpointWorld, ASleepingCompanionDoesNothing)
{
    BuildWorld();
    gml::GMLObjectInstance* companion = Make(obj_checkpoint_helper_304, 200, 60);
    // Mode 1 alone must not start it. Without the checkpoint's room start the wait stays at its
    // full 100, although 200 frames are well past frame 125, when a woken companion releases its
    // enemy.
    Slot(companion, gml::kSlot_mode) = 1;
    Frames(200);
    EXPECT_EQ(Real(companion, gml::kSlot_wait_timer), 100);
    EXPECT_EQ(Count(obj_enemy_37), 0u);
}

// ---- scene 133 ------------------------------------------------------------------------------------------------

constexpr double kSceneX = 160, kSceneY = 120;

class Scene133World : public CheckpointWorld {
protected:
    gml::GMLObjectInstance* Scene(int32_t gamepad = 0)
    {
        // Set before the object is made, so the mode is already in place for its creation and for
        // its first step.
        gml::Global(gml::kGlobal_gamepad_mode) = gamepad;
        return Make(obj_scene_133, kSceneX, kSceneY);
    }
};

TEST_F(Scene133World, SavesTwoStepsAfterItIsMade)
{
    BuildWorld();
    gml::GMLObjectInstance* player = Make(obj_player, 40, 60);
    Slot(player, gml::kSlot_persistent) = 1;
    gml::GMLObjectInstance* scene = Scene(1);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), 0);
    // The whole list is compared, so making the object may run this one script and no other
    // recorded one.
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_init_input_latches"});
    Frame();
    EXPECT_FALSE(Saved());
    Frame();
    EXPECT_TRUE(Saved());
    // Unlike the checkpoint's room start, which gives the flag back, this save leaves the player
    // non-persistent.
    EXPECT_EQ(Int(player, gml::kSlot_persistent), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_checkpoint_saved).ToInt(), 0);
    EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "scr_pad_use_scene_133"), 2) << "each step, in pad mode";
    (void)scene;
}

struct UseCase {
    const char* name;
    double dx;     // the player's offset from the scene object
    double facing; // the player's
    double xscale; // the player's: a wide player touches from further right
    int32_t modeBefore;
    bool used;
    // 1 when the player is accepted, 0 when refused, and still the preset 9 when the scene was
    // already used and the handler leaves before testing the player.
    int32_t executionModeAfter;
};

class Scene133Use : public Scene133World, public testing::WithParamInterface<UseCase> {};

// Two rules meet here. The player's box, moved 12 px along its facing, must overlap the object:
// from -30 its right edge lands at -10 and touches, from -37 at -17 and misses the edge at -16.
// The player must also stand less than 40 px to the right: the wide box at 40 still overlaps but
// is refused.
TEST_P(Scene133Use, NeedsThePlayerAgainstItAndNotRightOfIt)
{
    const UseCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* scene = Scene();
    Slot(scene, gml::kSlot_mode) = c.modeBefore;
    gml::GMLObjectInstance* player = Make(obj_player, kSceneX + c.dx, kSceneY);
    Slot(player, gml::kSlot_facing) = c.facing;
    Slot(player, gml::kSlot_image_xscale) = c.xscale;
    gml::Global(gml::kGlobal_execution_mode) = 9;
    // Distinct known values, so the copies kept in the scene's slots can be told apart after the
    // handler has tilted the view.
    gml::view_xview.Index(0) = 11;
    gml::view_yview.Index(0) = 12;
    gml::view_angle.Index(0) = 3;
    // Queued only for the accepted cases, where the boss's heading takes one random draw.
    if (c.used)
        ScriptRandom({DrawOf(0.25)});
    gml::obj_scene_133_mouse50(scene, scene);

    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), c.executionModeAfter);
    EXPECT_EQ(Int(scene, gml::kSlot_mode), c.used ? 1 : c.modeBefore);
    ASSERT_EQ(Count(obj_boss_298), c.used ? 1u : 0u);
    if (!c.used) {
        EXPECT_EQ(View(gml::view_xview), 11);
        return;
    }
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_365);
    EXPECT_EQ(Int(player, gml::kSlot_image_index), 1);
    EXPECT_EQ(Real(player, gml::kSlot_image_speed), 0.5);
    gml::GMLObjectInstance* boss = First(obj_boss_298);
    EXPECT_EQ(Real(boss, gml::kSlot_x), 52);
    // Below the bottom edge of the 240 px high room, so the boss starts out of it.
    EXPECT_EQ(Real(boss, gml::kSlot_y), 304);
    // A quarter of the 20-degree spread above 260, which makes 265.
    EXPECT_DOUBLE_EQ(Real(boss, gml::kSlot_direction), 260 + 20 * 0.25);
    EXPECT_EQ(Int(boss, gml::kSlot_flags), 0);
    EXPECT_EQ(Int(boss, gml::kSlot_enemy_flag_106), 0);
    EXPECT_EQ(Real(scene, gml::kSlot_player_value_205), 11) << "the view before the tilt is kept";
    EXPECT_EQ(Real(scene, gml::kSlot_player_value_206), 12);
    EXPECT_EQ(Real(scene, gml::kSlot_wander_direction), 3);
    EXPECT_NE(View(gml::view_xview), 11) << "tilted";

    // Held on: nothing more.
    gml::obj_scene_133_mouse50(scene, scene);
    EXPECT_EQ(Count(obj_boss_298), 1u);
}

// The object spans 16 px either side; the player's box moved 12 px ahead must reach it (a 16 px box from 35 px
// left or right at most; one four times as wide from further out).
INSTANTIATE_TEST_SUITE_P(Cases, Scene133Use,
                         testing::Values(UseCase{"AgainstItFromTheLeft", -30, 0, 1, 0, true, 1},
                                         UseCase{"AgainstItFromTheRight", 30, 180, 1, 0, true, 1},
                                         UseCase{"FacingAway", -30, 180, 1, 0, false, 0},
                                         UseCase{"TooFarLeft", -37, 0, 1, 0, false, 0},
                                         UseCase{"WideJustInsideTheReach", 39, 180, 4, 0, true, 1},
                                         UseCase{"WideAtTheReach", 40, 180, 4, 0, false, 0},
                                         UseCase{"UsedAlready", -30, 0, 1, 1, false, 9}),
                         CaseName<UseCase>);

// The hint that the draw queues for later in the frame: (sprite, x, y, rotation).
std::vector<std::vector<double>>& QueuedHints()
{
    // Static storage because the hook is a plain function that cannot capture a test's locals. It
    // outlives a test, so a user must clear it first.
    static std::vector<std::vector<double>> hints;
    return hints;
}

// The parameter list has to match the draw hook's; only the four values that the test compares are
// kept.
void RecordHint(gml::GMLVarHandle sprite, gml::GMLVarHandle, gml::GMLVarHandle x, gml::GMLVarHandle y,
                gml::GMLVarHandle, gml::GMLVarHandle, gml::GMLVarHandle rotation, gml::GMLVarHandle,
                gml::GMLVarHandle)
{
    QueuedHints().push_back({double(sprite.ToInt()), x.ToReal(), y.ToReal(), rotation.ToReal()});
}

TEST_F(Scene133World, BobsItsHintUntilUsedThenAnimatesToFrame3)
{
    BuildWorld();
    gml::GMLObjectInstance* scene = Scene();
    auto kept = gml::DrawRoutineHooks().queueDeferredSprite;
    gml::DrawRoutineHooks().queueDeferredSprite = &RecordHint;
    QueuedHints().clear();
    gml::obj_scene_133_draw(scene, scene);
    gml::obj_scene_133_draw(scene, scene);
    Slot(scene, gml::kSlot_mode) = 1;
    gml::obj_scene_133_draw(scene, scene);
    // Put back before the first assertion, since a failing ASSERT returns at once and would leave
    // the recorder installed for later tests.
    gml::DrawRoutineHooks().queueDeferredSprite = kept;

    // Each draw uses the phase and then advances it by 8: the first hint sits at phase 0 with the
    // full 3 px, the second at phase 8 with about 2.97.
    const double swing = gml::lengthdir_x(3, 8);
    const std::vector<std::vector<double>> expected = {{double(spr_184), kSceneX + 32, kSceneY + 60 + 3, 180},
                                                       {double(spr_184), kSceneX + 32, kSceneY + 60 + swing, 180}};
    ASSERT_EQ(QueuedHints().size(), expected.size()) << "no hint once used";
    for (size_t i = 0; i < expected.size(); ++i)
        for (size_t j = 0; j < 4; ++j)
            EXPECT_NEAR(QueuedHints()[i][j], expected[i][j], 1e-9) << "hint " << i << " field " << j;
    // Three draws of 8 degrees, so the one made after use also advanced the phase although it
    // queued no hint.
    EXPECT_EQ(Real(scene, gml::kSlot_facing), 24) << "the phase runs on";

    Frames(20);
    EXPECT_NEAR(Real(scene, gml::kSlot_image_index), 3, 1e-9);
}

} // namespace checkpoint_object_tests
