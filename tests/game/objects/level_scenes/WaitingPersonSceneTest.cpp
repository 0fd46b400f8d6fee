/*
 * Runs the waiting-person scene object step by step and checks what its phases leave behind. Each
 * test calls BuildPeople first, makes the scene and the objects it reacts to, advances with Frame
 * or a direct step call, and then reads slots and instance counts. The phase slot carries the
 * control flow: it goes from 0 to 5, and one step can run several phases in a row, so some checks
 * expect the effects of two phases after a single frame. One test walks through the phases from 0
 * to 5; the hand-over tests write a later phase into the slot to start there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/level_scenes/scenes/WaitingPersonScene.h"
#include "game/objects/set_pieces/MaskHandOver.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/objects/level_scenes/SwappingPeopleWorld.h"

namespace waitingpersontest {
namespace {

using namespace swappingpeopletest;

class WaitingPerson : public SwappingPeopleWorld {};

// Without a player only the popups go and the doors open (when nothing hostile is left); the phase stays.
struct WaitingDoorsCase {
    // Also becomes the suffix of the generated test name, so it must be unique among the cases and
    // use identifier characters.
    const char* name;
    int32_t blocker; // -1: none
    // One character per door in the order passed to Doors, door 31 first: '.' for open, '#' for
    // still shut.
    std::string doors;
};

class WaitingPersonDoors : public SwappingPeopleWorld, public testing::WithParamInterface<WaitingDoorsCase> {};

TEST_P(WaitingPersonDoors, PopupsGoAndDoorsOpenOnlyWhenClear)
{
    const WaitingDoorsCase& c = GetParam();
    BuildPeople();
    gml::GMLObjectInstance* scene = Make(obj_scene_677, 500, 150);
    gml::GMLObjectInstance* door31 = Door(obj_door_31, 20);
    gml::GMLObjectInstance* door173 = Door(obj_door_173, 60);
    // Two popups, so a step that removed just one of them would fail the count.
    Make(obj_text_popup_174, 10, 10);
    Make(obj_text_popup_174, 30, 10);
    // Tested against 0 rather than for truth, because -1 stands for no blocker and would count as
    // true.
    if (c.blocker >= 0)
        Make(c.blocker, 300, 300);
    Frame();
    EXPECT_EQ(Count(obj_text_popup_174), 0u) << "removed every step";
    EXPECT_EQ(Doors({door31, door173}), c.doors);
    EXPECT_EQ(Slot(scene, gml::kSlot_phase).ToInt(), 0) << "no player: the phases wait";
    // A popup made after the first step must go as well, which shows that the removal is repeated
    // and doesn't depend on the doors opening.
    Make(obj_text_popup_174, 10, 10);
    Frame();
    EXPECT_EQ(Count(obj_text_popup_174), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitingPersonDoors,
                         testing::Values(WaitingDoorsCase{"NothingLeft", -1, ".."},
                                         WaitingDoorsCase{"AnEnemy", obj_enemy_parent, "##"},
                                         WaitingDoorsCase{"AKnockedDownEnemy", obj_enemy_knocked_down, "##"},
                                         WaitingDoorsCase{"AVariant160", obj_player_variant_160, "##"}),
                         [](const testing::TestParamInfo<WaitingDoorsCase>& info) { return std::string(info.param.name); });

// The zone is strict on every side: y < 96, 424 < x < 608.
struct WaitingZoneCase {
    const char* name;
    // Where the player stands when the step runs; the scene itself stays at (500, 150), outside
    // the zone.
    double x, y;
    bool enters;
};

class WaitingPersonZone : public SwappingPeopleWorld, public testing::WithParamInterface<WaitingZoneCase> {};

TEST_P(WaitingPersonZone, TheFirstStepInsideHandsOff)
{
    const WaitingZoneCase& c = GetParam();
    BuildPeople();
    gml::GMLObjectInstance* scene = Make(obj_scene_677, 500, 150);
    Make(obj_player, c.x, c.y);
    // Gives the hand-off a controller to replace; in the cases outside the zone no 69 may appear.
    Make(obj_level_controller, 0, 0);
    Frame();
    EXPECT_EQ(Slot(scene, gml::kSlot_phase).ToInt(), c.enters ? 1 : 0);
    EXPECT_EQ(Count(obj_player_variant_67), c.enters ? 1u : 0u) << "the hand-off in the same step";
    EXPECT_EQ(Count(obj_level_controller_69), c.enters ? 1u : 0u);
}

// The edge cases sit exactly on 424, 608 and 96, so changing a strict comparison to an inclusive
// one fails here; 424.5 shows that fractions past the edge already count as inside.
INSTANTIATE_TEST_SUITE_P(Cases, WaitingPersonZone,
                         testing::Values(WaitingZoneCase{"Inside", 500, 95, true},
                                         WaitingZoneCase{"JustInsideTheLeft", 424.5, 50, true},
                                         WaitingZoneCase{"OnTheLeftEdge", 424, 50, false},
                                         WaitingZoneCase{"OnTheRightEdge", 608, 50, false},
                                         WaitingZoneCase{"OnTheBottomEdge", 500, 96, false}),
                         [](const testing::TestParamInfo<WaitingZoneCase>& info) { return std::string(info.param.name); });

// The whole scene: hand-off, 20 steps of waiting, conversation 0, the walk and animation, conversation 1 in the step
// the animation ends, the hand-back with the view kept.
TEST_F(WaitingPerson, TalksTwiceAndHandsThePlayerBack)
{
    BuildPeople();
    // Makes every new level controller spoil the view. Without the scene putting the view back
    // after the hand-back, the last checks would read 999 instead of 33 and 44.
    On(obj_level_controller, gml::eGMLEvent_Create, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
        gml::view_xview.Index(0) = 999;
        gml::view_yview.Index(0) = 999;
    });
    gml::GMLObjectInstance* scene = Make(obj_scene_677, 500, 150);
    EXPECT_EQ(Real(scene, gml::kSlot_image_speed), 0.0) << "its create";
    gml::GMLObjectInstance* player = Make(obj_player, 500, 50);
    // A recognisable sprite and ammo count, followed from the player to the form and back again.
    Slot(player, gml::kSlot_sprite_index) = kPeopleArmed;
    Slot(player, gml::kSlot_ammo) = 3;
    Make(obj_level_controller, 0, 0);
    Make(obj_level_controller, 40, 0);

    Frame();
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    gml::GMLObjectInstance* form = First(obj_player_variant_67);
    EXPECT_EQ(Count(obj_player), 0u);
    EXPECT_EQ(Position(form), "(500, 50)");
    EXPECT_EQ(Slot(form, gml::kSlot_sprite_index).ToInt(), kPeopleArmed);
    EXPECT_EQ(Slot(form, gml::kSlot_ammo).ToInt(), 3);
    EXPECT_EQ(Slot(form, gml::kSlot_show_talk_indicator).ToInt(), 0);
    EXPECT_EQ(Slot(form, gml::kSlot_has_mask).ToInt(), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_chosen).ToInt(), 1);
    // Counting obj_level_controller includes its child 69, so the single instance found here is
    // the 69 fetched on the next line.
    ASSERT_EQ(Count(obj_level_controller), 1u) << "both controllers give way to one 69";
    gml::GMLObjectInstance* sceneController = First(obj_level_controller_69);
    ASSERT_NE(sceneController, nullptr);
    EXPECT_EQ(Position(sceneController), "(500, 50)") << "at the old player";
    EXPECT_EQ(Real(sceneController, gml::kSlot_screen_counter_104), 0.0);
    EXPECT_EQ(Real(sceneController, gml::kSlot_slide_progress), 180.0);
    // The player is straight above the scene, at direction 90. From 0 at 10 a step the turn takes
    // nine steps, well within the wait.
    EXPECT_EQ(Real(scene, gml::kSlot_direction), 10.0) << "turning toward the player at 10 a step";

    // The hand-off frame was already the first step of the wait, so these 19 complete the 20, and
    // the conversation starts in the frame after them.
    Frames(19);
    EXPECT_TRUE(m_peopleConversations.empty()) << "the wait runs 20 steps";
    Frame();
    EXPECT_EQ(m_peopleConversations, std::vector<int32_t>{0});
    EXPECT_EQ(Slot(scene, gml::kSlot_sprite_index).ToInt(), spr_1142);
    EXPECT_EQ(Slot(scene, gml::kSlot_phase).ToInt(), 2);
    EXPECT_EQ(Real(scene, gml::kSlot_image_speed), 0.2) << "phase 2 ran in the same step, the box open";

    // The box stays open for five frames to show that phase 2 holds the walk back until it is
    // closed.
    Frames(5);
    CloseBox();
    Frame();
    EXPECT_EQ(Slot(scene, gml::kSlot_sprite_index).ToInt(), spr_1140);
    EXPECT_EQ(Real(scene, gml::kSlot_image_speed), 0.0);
    // image_speed is 0 during the walk, so the step itself advances the frame by 0.125.
    EXPECT_EQ(Real(scene, gml::kSlot_image_index), 0.125) << "from frame 0";
    Frames(119);
    EXPECT_EQ(Real(scene, gml::kSlot_image_index), 15.0) << "120 steps of 0.125";
    EXPECT_EQ(Slot(scene, gml::kSlot_phase).ToInt(), 2);
    EXPECT_EQ(Real(scene, gml::kSlot_x), 500.0);
    // After k steps the frame is k * 0.125: step 47 gives 5.875 and still moves, step 48 gives 6
    // and doesn't. 47 moves of 0.5 bring y from 150 to 126.5.
    EXPECT_NEAR(Real(scene, gml::kSlot_y), 150 - 47 * 0.5, 1e-9) << "half a pixel up while the frame stays below 6";
    EXPECT_EQ(Real(scene, gml::kSlot_direction), 90.0);

    Frame();
    EXPECT_EQ(m_peopleConversations, (std::vector<int32_t>{0, 1})) << "phases 3 and 4 in one step";
    EXPECT_EQ(Slot(scene, gml::kSlot_phase).ToInt(), 4);
    // Two advances in one step: 15 + 0.125 + 0.125.
    EXPECT_EQ(Real(scene, gml::kSlot_image_index), 15.25) << "the idle loop of phase 3, then of phase 4";

    Frame();
    EXPECT_EQ(Real(scene, gml::kSlot_image_index), 12.0) << "the idle loop wraps after 15.25";
    // Set just before the hand-back, so these values can be told apart from the 999 written when
    // the new controller is created.
    gml::view_xview.Index(0) = 33;
    gml::view_yview.Index(0) = 44;
    CloseBox();
    Frame();
    EXPECT_EQ(Slot(scene, gml::kSlot_phase).ToInt(), 5);
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    ASSERT_EQ(Count(obj_player), 1u);
    gml::GMLObjectInstance* back = First(obj_player);
    EXPECT_EQ(Position(back), "(500, 50)");
    EXPECT_EQ(Slot(back, gml::kSlot_sprite_index).ToInt(), kPeopleArmed);
    EXPECT_EQ(Slot(back, gml::kSlot_ammo).ToInt(), 3);
    EXPECT_EQ(Slot(back, gml::kSlot_show_talk_indicator).ToInt(), 0);
    EXPECT_EQ(Slot(back, gml::kSlot_has_mask).ToInt(), 1);
    EXPECT_EQ(Slot(back, gml::kSlot_worn_mask).ToInt(), 5) << "global.mask_number";
    ASSERT_EQ(Count(obj_level_controller), 1u);
    EXPECT_EQ(Count(obj_level_controller_69), 0u);
    gml::GMLObjectInstance* controller = First(obj_level_controller);
    // Unlike the 69, which appeared at the old player, the renewed controller stands at the
    // person.
    EXPECT_EQ(Position(controller), Position(scene));
    EXPECT_EQ(Real(controller, gml::kSlot_screen_counter_104), 15.0);
    EXPECT_EQ(Real(controller, gml::kSlot_slide_progress), 180.0);
    EXPECT_EQ(gml::view_xview.Index(0).ToReal(), 33.0) << "the view as before the controllers were replaced";
    EXPECT_EQ(gml::view_yview.Index(0).ToReal(), 44.0);
    // The person faces up near (500, 126.5), so the point behind is about (500, 140.5), some 90 px
    // from the player at y = 50 and far beyond the 12 px limit.
    EXPECT_EQ(Count(obj_scene_677), 1u) << "the player is far from the point behind";
}

// Phase 5: the player within 12 px of the point 14 px behind the person is handed to the execution 678; an armed one
// throws its weapon aside first (course facing + 70 + r(40), then speed r(2) + 1).
struct WaitingHandOverCase {
    const char* name;
    int32_t sprite;
    // Applied along x alone, so it is the exact distance to that point.
    double distance; // from the point behind
    bool handsOver, drops;
};

class WaitingPersonHandOver : public SwappingPeopleWorld, public testing::WithParamInterface<WaitingHandOverCase> {};

TEST_P(WaitingPersonHandOver, AtThePointBehind)
{
    const WaitingHandOverCase& c = GetParam();
    BuildPeople();
    gml::GMLObjectInstance* scene = Make(obj_scene_677, 300, 300);
    // Starts directly in phase 5, skipping the conversations and the walk.
    Slot(scene, gml::kSlot_phase) = 5;
    Slot(scene, gml::kSlot_direction) = 90; // the point behind: (300, 314)
    Slot(scene, gml::kSlot_image_angle) = 30;
    Slot(scene, gml::kSlot_image_index) = 12;
    gml::GMLObjectInstance* player = Make(obj_player, 300 + c.distance, 314);
    Slot(player, gml::kSlot_sprite_index) = c.sprite;
    Slot(player, gml::kSlot_facing) = 90;
    Slot(player, gml::kSlot_ammo) = 4;
    // The draws are consumed in order as fractions of 32768: 16384 is a half, so r(40) gives 20
    // for the course; 8192 is a quarter, so r(2) gives 0.5 for the speed. Swapping the two draws
    // in the scene would break both checks.
    if (c.drops)
        ScriptRandom({16384, 8192});
    // The step alone, so the player handed over is still readable before the flush.
    gml::obj_scene_677_step(scene, scene);
    // Destroyed instances no longer count even before the flush, although their slots can still be
    // read.
    EXPECT_EQ(Count(obj_scene_677), c.handsOver ? 0u : 1u);
    EXPECT_EQ(Count(obj_player), c.handsOver ? 0u : 1u);
    EXPECT_EQ(Count(obj_thrown_weapon), c.drops ? 1u : 0u);
    if (!c.handsOver) {
        EXPECT_EQ(Real(scene, gml::kSlot_image_index), 12.125) << "idling";
        return;
    }
    EXPECT_EQ(Slot(player, gml::kSlot_active).ToInt(), c.drops ? 0 : 1) << "only the unarmed are made active";
    ASSERT_EQ(Count(obj_execution_678), 1u);
    gml::GMLObjectInstance* execution = First(obj_execution_678);
    EXPECT_EQ(Position(execution), "(300, 300)");
    // The person's image_angle of 30 turned by half a circle: 30 - 180.
    EXPECT_EQ(Real(execution, gml::kSlot_image_angle), -150.0);
    if (!c.drops) {
        // No Frame follows the direct step call, so the pending destructions are flushed here
        // before the test ends.
        gml::instance_destroy_flush();
        return;
    }
    gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
    // Facing 90, the left side points toward smaller x: the armed case at 311.5 puts the weapon at
    // 303.5, with y unchanged.
    EXPECT_NEAR(Real(weapon, gml::kSlot_x), 300 + c.distance - 8, 1e-9) << "8 px to the player's left side";
    EXPECT_NEAR(Real(weapon, gml::kSlot_y), 314, 1e-9);
    EXPECT_EQ(Slot(weapon, gml::kSlot_image_index).ToInt(), 7);
    EXPECT_EQ(m_peopleWeaponSprites, std::vector<int32_t>{kPeopleArmed});
    EXPECT_EQ(Real(weapon, gml::kSlot_direction), 90 + 70 + 20.0);
    // The player held 4, so this shows that the ammo isn't passed on to the thrown weapon.
    EXPECT_EQ(Slot(weapon, gml::kSlot_ammo).ToInt(), 0);
    EXPECT_EQ(Real(weapon, gml::kSlot_speed), 0.5 + 1) << "the second draw";
    gml::instance_destroy_flush();
}

// 11.5 and 12 enclose the limit, which is strict: at exactly 12 the person keeps idling. Both
// unarmed sprites are covered, since each must skip the throw.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitingPersonHandOver,
    testing::Values(WaitingHandOverCase{"ArmedDropsItsWeapon", kPeopleArmed, 11.5, true, true},
                    WaitingHandOverCase{"UnarmedSprite1", spr_1, 0, true, false},
                    WaitingHandOverCase{"UnarmedSprite133", spr_133, 0, true, false},
                    WaitingHandOverCase{"TwelveAwayIsTooFar", kPeopleArmed, 12, false, false}),
    [](const testing::TestParamInfo<WaitingHandOverCase>& info) { return std::string(info.param.name); });

// Phases 4 and 5 in one step: the hand-over finds the obj_player just made at the form's place.
TEST_F(WaitingPerson, HandBackAndHandOverInOneStep)
{
    BuildPeople();
    gml::GMLObjectInstance* scene = Make(obj_scene_677, 300, 300);
    // Phase 4 with no box open, so the hand-back happens in the very first step.
    Slot(scene, gml::kSlot_phase) = 4;
    Slot(scene, gml::kSlot_direction) = 90;
    Slot(scene, gml::kSlot_image_index) = 12;
    // Exactly the point 14 px behind a person facing 90, so the player made here is at distance 0
    // when phase 5 runs.
    gml::GMLObjectInstance* form = Make(obj_player_variant_67, 300, 314);
    // An unarmed sprite, so no weapon is thrown and no random draws need scripting.
    Slot(form, gml::kSlot_sprite_index) = spr_1;
    Make(obj_level_controller_69, 0, 0);
    Frame();
    EXPECT_EQ(Count(obj_scene_677), 0u);
    // Counted through the parent, so neither the form nor the player made from it may remain.
    EXPECT_EQ(Count(obj_player_parent), 0u) << "the new player handed over at once";
    EXPECT_EQ(Count(obj_execution_678), 1u);
    EXPECT_EQ(Count(obj_level_controller), 1u) << "the renewed controller";
}

} // namespace
} // namespace waitingpersontest
