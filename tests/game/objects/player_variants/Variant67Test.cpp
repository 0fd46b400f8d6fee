/*
 * Runs the create, step, room start and mouse press handlers of player character 67 in small rooms
 * drawn as text and checks what they leave in slots, globals, instance counts and played sounds.
 * Fakes stand in for the movement, pad and dialogue scripts and log into m_calls, so an empty log
 * shows that an event ended before reaching them. The create tests build the room and install the
 * fakes themselves, because the event under test runs inside Create; the other event tests start
 * from ReadyCharacter, which clears the log and resets the view after creation. Steps and room
 * starts call the handler directly, while presses go through the event tables. The last test
 * checks those tables by themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/SharedLeftPressToRightPress.h"
#include "game/objects/player/ObjPlayerParent.h"
#include "game/objects/player/SharedEmptyKeyPressEnter.h"
#include "game/objects/player_variants/PlayerVariantBulletHits.h"
#include "game/objects/player_variants/SharedPlayerAnimationEnd.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLEvents.h"
#include "platform/Input.h"
#include "tests/game/objects/player_variants/Variant67World.h"

namespace variant67test {

using namespace playertest;
using gml::Global;

// Adds nothing to the world; it gives the tests without parameters a suite of their own.
class Variant67 : public Variant67World {};

// ---- Create ----

TEST_F(Variant67, UnderTheDebugPlayerFlagADebugPlayerTakesItsPlaceAfterTheCreateFinished)
{
    // One letter or dot is a 16 px cell, and an object stands at its cell's centre: the 'P' in
    // column 1 of row 1 is (24, 24). Here the character is created by hand at (40, 24) instead, so
    // the position checked below can come only from that call.
    BuildRoom({"....", ".P..", "...."});
    FakeCharacterStubs();
    // Must be set before Create, because the create event reads it while it runs.
    Global(gml::kGlobal_debug_player) = 1;
    gml::GMLObjectInstance* character = Create(obj_player_variant_67, 40, 24)->instance;
    EXPECT_EQ(Int(character, gml::kSlot_hit_timer), 1) << "the start values come before the replacement";
    EXPECT_EQ(Alarm0(character), 18) << "and the rest after it";
    EXPECT_EQ(Int(character, gml::kSlot_show_talk_indicator), 1);
    // The flush completes the pending destruction, so the character's own slots are all read above
    // it and the instances are counted below it.
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_variant_67), 0);
    ASSERT_EQ(Count(obj_player_debug), 1);
    EXPECT_EQ(Real(First(obj_player_debug), gml::kSlot_x), 40);
    EXPECT_EQ(Real(First(obj_player_debug), gml::kSlot_y), 24);
}

// The animation end script runs once per existing obj_player, with that player as self and the
// newcomer as other. Both players are made before the recording fake is installed, so the list
// holds just the calls that come from creating character 67.
TEST_F(Variant67, EveryPlayerFirstTakesItsAnimationEndWithTheNewCharacterAsOther)
{
    BuildRoom({"....", ".P..", "...."});
    FakeCharacterStubs();
    Create(obj_player, 8, 8);
    Create(obj_player, 24, 8);
    std::vector<std::string> ends;
    FakeStub("scr_player_animation_end", [&ends](gml::GMLObjectInstance* self, gml::GMLObjectInstance* other, auto) {
        // FindVariable gives null for a slot that has not been written yet. Since the create event
        // sets hit_timer, "unset" proves that the call came before the start values, an order that
        // the final values alone could not show.
        ends.push_back(Position(self) + " for " + std::to_string(Int(other, gml::kSlot_object_index)) +
                       (other->FindVariable(gml::kSlot_hit_timer) ? " set" : " unset"));
        return gml::GMLVarHandle();
    });
    Create(obj_player_variant_67, 40, 40);
    EXPECT_EQ(JoinedLines(ends), "(8, 8) for 67 unset, (24, 8) for 67 unset") << "before the new one's start values";
}

// One room and the state that the create must leave there: control is the expected
// show_talk_indicator, and the last three fields are the character's two mask slots and the global
// mask_chosen.
struct CreateRoomCase {
    const char* name;
    int32_t room;
    int32_t control;
    int32_t hasMask;
    int32_t wornMask;
    int32_t maskChosen;
};

class Variant67CreateRooms : public Variant67World, public testing::WithParamInterface<CreateRoomCase> {};

TEST_P(Variant67CreateRooms, ControlAndMask)
{
    const CreateRoomCase& c = GetParam();
    BuildRoom({"....", ".P..", "...."}, c.room);
    FakeCharacterStubs();
    // Mask 5 is on offer in each of the rooms, so a worn_mask of 0 means that the room refused it,
    // not that there was none to wear.
    Global(gml::kGlobal_mask_number) = 5;
    Global(gml::kGlobal_mask_chosen) = 0;
    gml::GMLObjectInstance* character = Create(obj_player_variant_67, 24, 24)->instance;
    EXPECT_EQ(Int(character, gml::kSlot_show_talk_indicator), c.control);
    EXPECT_EQ(Int(character, gml::kSlot_has_mask), c.hasMask);
    EXPECT_EQ(Int(character, gml::kSlot_worn_mask), c.wornMask);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), c.maskChosen);
    EXPECT_TRUE(Slot(character, gml::kSlot_sprite_copy) == Slot(character, gml::kSlot_sprite_index));
    EXPECT_EQ(Real(character, gml::kSlot_step_start_x), 24);
    EXPECT_EQ(Int(character, gml::kSlot_player_flag_290), 1);
}

// Room 109 withholds control until its walk-in is over, room 166 puts the offered mask on and
// marks it as chosen, and rm_1 stands for a room without a special rule.
INSTANTIATE_TEST_SUITE_P(Rooms, Variant67CreateRooms,
                         testing::Values(CreateRoomCase{"Room109WalksInFirst", rm_109, 0, 0, 0, 0},
                                         CreateRoomCase{"Room166WearsTheMask", rm_166, 1, 1, 5, 1},
                                         CreateRoomCase{"OtherRooms", rm_1, 1, 0, 0, 0}),
                         CaseName<CreateRoomCase>);

// ---- Step start ----

TEST_F(Variant67, Sprite715StopsTheStepButItsStartIsRemembered)
{
    gml::GMLObjectInstance* character = ReadyCharacter({"........", ".P......", "........"});
    Slot(character, gml::kSlot_sprite_index) = gml::spr_715;
    // An arbitrary value that the prompt code would overwrite: the prompt cases below end in 0, 1
    // or 2, so a surviving 7 shows that this code did not run.
    Global(gml::kGlobal_execution_mode) = 7;
    // Moves the character away from its creation x of 24, so that a step_start_x of 30 must have
    // been written by this step and not by the create.
    Slot(character, gml::kSlot_x) = 30;
    Step(character);
    EXPECT_EQ(Real(character, gml::kSlot_step_start_x), 30);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 7) << "no prompt";
    EXPECT_EQ(gml::view_xview.ReadIndex(0).ToReal(), 0) << "no camera";
    EXPECT_TRUE(m_calls.empty()) << "no movement";
    // The slot does not exist at all, so the step returned before the place where it writes this
    // flag as 0 or 1.
    EXPECT_EQ(character->FindVariable(gml::kSlot_player_flag_82), nullptr);
}

TEST_F(Variant67, Room109WalksUpTwoPixelsAStepThenHandsOver)
{
    // Sixteen rows of 16 px make the room 256 px high, enough to hold the starting y of 230.
    gml::GMLObjectInstance* character = ReadyCharacter(std::vector<std::string>(16, "........"), rm_109);
    Create(obj_overlay_313, 40, 40);
    Slot(character, gml::kSlot_y) = 230;
    Slot(character, gml::kSlot_sprite_index) = gml::spr_75;
    std::vector<double> ys;
    for (int i = 0; i < 4; ++i) {
        // Checked before each step, the fourth included: arriving at 224 in the third step does
        // not yet give control.
        EXPECT_EQ(Int(character, gml::kSlot_show_talk_indicator), 0) << "step " << i;
        Step(character);
        ys.push_back(Real(character, gml::kSlot_y));
    }
    // From 230 three steps of 2 px reach 224. The fourth step starts there, so it hands over
    // control instead of walking and y stays the same.
    EXPECT_EQ(ys, (std::vector<double>{228, 226, 224, 224}));
    EXPECT_EQ(Int(character, gml::kSlot_show_talk_indicator), 1) << "handed over in the step that starts at 224";
    // The slot grows by 0.3 in each of the three walking steps and is left alone by the step that
    // hands over.
    EXPECT_DOUBLE_EQ(Real(character, gml::kSlot_player_flag_99), 0.3 * 3);
    EXPECT_EQ(JoinedLines(m_calls), "scr_player_movement") << "only the last step moves the character";
    EXPECT_EQ(Count(obj_overlay_313), 1) << "only sprite 1 swaps the overlays";
    // The same overlay survived four steps under sprite 75. With sprite 1 a single step replaces
    // it by obj_overlay_23 at the same x.
    Slot(character, gml::kSlot_sprite_index) = gml::spr_1;
    Step(character);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_overlay_313), 0);
    ASSERT_EQ(Count(obj_overlay_23), 1);
    EXPECT_EQ(Real(First(obj_overlay_23), gml::kSlot_x), 40);
}

// A situation around the character and the number that the step must publish for it: 2 for a
// weapon in reach, 1 for a body underneath, 0 for neither.
struct PromptCase {
    const char* name;
    double weaponDistance; // to the right of the character; 0: none
    bool bodyUnder;
    int32_t prompt;
};

class Variant67Prompt : public Variant67World, public testing::WithParamInterface<PromptCase> {};

TEST_P(Variant67Prompt, OnEveryLevelController)
{
    const PromptCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyCharacter({"........", ".P......", "........"});
    Create(obj_level_controller, 0, 0);
    // Two controllers, so that a step which told just the first one would fail in the loop at the
    // end.
    Create(obj_level_controller, 0, 0);
    if (c.weaponDistance > 0)
        Create(obj_debris_7, 24 + c.weaponDistance, 80);
    Slot(character, gml::kSlot_y) = 80;
    if (c.bodyUnder)
        Create(obj_enemy_knocked_down, 24, 80);
    Step(character);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), c.prompt);
    for (gml::InstanceRecord* controller : InstancesOf(obj_level_controller))
        EXPECT_EQ(Var(controller, gml::kSlot_cursor_style).ToInt(), c.prompt);
}

// The reach is strictly less than 32 px: 31.9 gives prompt 2 and 32 gives 0. In the last case a
// weapon at 20 px would give 2 by itself, but the body underneath takes precedence and the result
// is 1.
INSTANTIATE_TEST_SUITE_P(Cases, Variant67Prompt,
                         testing::Values(PromptCase{"WeaponJustInReach", 31.9, false, 2},
                                         PromptCase{"WeaponAt32IsOut", 32, false, 0},
                                         PromptCase{"BodyUnderneath", 0, true, 1},
                                         PromptCase{"BodyWinsOverWeapon", 20, true, 1}),
                         CaseName<PromptCase>);

// Which camera moved the view: the aim writes the aim point, the dialogue camera the speaker's glide, the free
// camera the character's glide without an aim point.
struct BranchCase {
    const char* name;
    bool shift;      // the aim key
    bool dialogueBox;
    bool marker846;
    int32_t control; // show_talk_indicator
    const char* branch;
};

class Variant67Branch : public Variant67World, public testing::WithParamInterface<BranchCase> {};

TEST_P(Variant67Branch, ExactlyOneCamera)
{
    const BranchCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyCharacter({"........", ".P......", "........"});
    // Overrides the control that the create granted in this room; 0 puts the character into a
    // scene.
    Slot(character, gml::kSlot_show_talk_indicator) = c.control;
    gml::GMLObjectInstance* speaker = Create(obj_boss_570, 100, 40)->instance;
    if (c.dialogueBox)
        Create(obj_dialogue_box, 0, 0);
    if (c.marker846)
        Create(obj_marker_846, 0, 0);
    SetKey(Platform::Scancode::LeftShift, c.shift);
    // The step sees the key through the processed input state, so the pass has to run between
    // SetKey and the step.
    InputPass();
    Step(character);
    std::string branch = "none";
    // The slots examined here do not exist until a camera writes them, so their mere presence
    // identifies the branch. The aim is tested first, then the speaker, then the character itself.
    if (character->FindVariable(gml::kSlot_player_value_115))
        branch = "aim";
    else if (speaker->FindVariable(gml::kSlot_target_direction))
        branch = "dialogue";
    else if (character->FindVariable(gml::kSlot_target_direction))
        branch = "free";
    EXPECT_EQ(branch, c.branch);
    // This flag follows the dialogue box alone: the marker 846 also selects the dialogue camera in
    // a scene, yet leaves the flag at 1.
    EXPECT_EQ(Int(character, gml::kSlot_player_flag_82), c.dialogueBox ? 0 : 1);
    // The held key is recorded even when a dialogue box keeps the aim camera from running.
    EXPECT_EQ(Int(character, gml::kSlot_player_flag_250), c.shift ? 1 : 0);
    EXPECT_EQ(Real(character, gml::kSlot_speed_factor), 1);
}

// The aim needs the key and no box. The dialogue camera needs a box or the marker, and control 0.
// Whatever fails both falls to the free camera: with key, box and control 1 the box rules out the
// aim and the control rules out the dialogue.
INSTANTIATE_TEST_SUITE_P(
    Cases, Variant67Branch,
    testing::Values(BranchCase{"AimKeyWithoutBox", true, false, false, 1, "aim"},
                    BranchCase{"AimKeyWithBoxInAScene", true, true, false, 0, "dialogue"},
                    BranchCase{"AimKeyWithBoxInControl", true, true, false, 1, "free"},
                    BranchCase{"MarkerAloneInAScene", false, false, true, 0, "dialogue"},
                    BranchCase{"SceneWithoutBoxOrMarker", false, false, false, 0, "free"},
                    BranchCase{"Nothing", false, false, false, 1, "free"}),
    CaseName<BranchCase>);

// ---- Step tail ----

struct WalkOutCase {
    const char* name;
    std::vector<std::string> art;
    double x, y;
    double imageSpeed;
    double imageIndex; // after the step, from 0
};

class Variant67WalkOut : public Variant67World, public testing::WithParamInterface<WalkOutCase> {};

// The character drifts by (8, 8): a wall right of it stops only the x move, a wall below only the y move. A strike
// sprite with an enemy in reach: no strike is resolved during the walk-out.
TEST_P(Variant67WalkOut, EachAxisPastSolidsWithoutInput)
{
    const WalkOutCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyCharacter(c.art);
    Create(obj_level_controller, 0, 0);
    // This lock together with the persistent flag set below starts the walk-out; the persistent
    // flag alone does not, as the test after these cases shows.
    gml::SetOnAll(gml::obj_level_controller, gml::kSlot_menu_locked, gml::GMLVarHandle(1));
    Slot(character, gml::kSlot_persistent) = 1;
    Slot(character, gml::kSlot_step_x) = 8;
    Slot(character, gml::kSlot_step_y) = 8;
    Slot(character, gml::kSlot_image_speed) = c.imageSpeed;
    Slot(character, gml::kSlot_image_index) = 0;
    Slot(character, gml::kSlot_sprite_index) = gml::spr_4;
    Create(obj_enemy_28, Real(character, gml::kSlot_x) + 32, Real(character, gml::kSlot_y));
    Step(character);
    EXPECT_EQ(Real(character, gml::kSlot_x), c.x);
    EXPECT_EQ(Real(character, gml::kSlot_y), c.y);
    // Only the step handler runs here, not the engine's own animation, so any change of the frame
    // comes from the handler: 0.15 when image_speed is 0, nothing when the sprite already animates
    // by itself.
    EXPECT_DOUBLE_EQ(Real(character, gml::kSlot_image_index), c.imageIndex);
    EXPECT_DOUBLE_EQ(Real(character, gml::kSlot_player_flag_99), 0.4);
    EXPECT_TRUE(m_calls.empty()) << "no movement script";
    EXPECT_EQ(Count(obj_enemy_28), 1);
    // The step stores the view position in the character, and the room start of a carried
    // character reads it back to restore the view.
    EXPECT_EQ(Real(character, gml::kSlot_player_value_205), gml::view_xview.ReadIndex(0).ToReal());
}

// From (24, 24) a free drift of (8, 8) ends at (32, 32). A wall in the cell to the right keeps x
// at 24 while y still reaches 32, and a wall below does the reverse, so the two axes are tested
// separately.
INSTANTIATE_TEST_SUITE_P(
    Cases, Variant67WalkOut,
    testing::Values(WalkOutCase{"Free", {".....", ".P...", ".....", "....."}, 32, 32, 0, 0.15},
                    WalkOutCase{"WallRight", {".....", ".P#..", ".....", "....."}, 24, 32, 0, 0.15},
                    WalkOutCase{"WallBelow", {".....", ".P...", ".#...", "....."}, 32, 24, 1, 0}),
    CaseName<WalkOutCase>);

// There is no level controller in this room and hence no menu lock, so the persistent flag alone
// leaves the normal movement script running.
TEST_F(Variant67, APersistentCharacterWithoutFadeMovesAndStrikesLikeAnyOther)
{
    gml::GMLObjectInstance* character = ReadyCharacter({".....", ".P...", "....."});
    Slot(character, gml::kSlot_persistent) = 1;
    Step(character);
    EXPECT_EQ(JoinedLines(m_calls), "scr_player_movement");
}

// ---- Room start ----

TEST_F(Variant67, RoomStartRestoresTheViewOfACarriedCharacter)
{
    // ReadyCharacter has set the view to (0, 0), so the 30 and 12 found afterwards must come from
    // the two saved slots.
    gml::GMLObjectInstance* character = ReadyCharacter({".....", ".P...", "....."}, rm_1);
    Slot(character, gml::kSlot_persistent) = 1;
    Slot(character, gml::kSlot_player_value_205) = 30;
    Slot(character, gml::kSlot_player_value_206) = 12;
    Global(gml::kGlobal_mask_chosen) = 1;
    // A value that a fresh character's room start would replace by 1; it has to survive for a
    // carried one.
    gml::view_angle.Index(0) = 0.5;
    gml::obj_player_variant_67_room_start(character, character);
    EXPECT_EQ(gml::view_xview.ReadIndex(0).ToReal(), 30);
    EXPECT_EQ(gml::view_yview.ReadIndex(0).ToReal(), 12);
    EXPECT_EQ(gml::view_angle.ReadIndex(0).ToReal(), 0.5);
    EXPECT_EQ(Alarm0(character), 36);
    // Outside room 166 the room start takes back the choice of a mask.
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), 0);
}

TEST_F(Variant67, RoomStartCentresAFreshCharacterWithARollOfOne)
{
    gml::GMLObjectInstance* character = ReadyCharacter({".....", ".P...", "....."}, rm_166);
    Global(gml::kGlobal_mask_number) = 4;
    // The create event in room 166 has already set this to 1, so it is cleared again to prove that
    // the room start sets it by itself.
    Global(gml::kGlobal_mask_chosen) = 0;
    Create(obj_level_controller, 0, 0);
    gml::obj_player_variant_67_room_start(character, character);
    // The view is 160 by 90, so centring on (24, 24) gives (-56, -21). The negative values show
    // that the view is not held inside the room.
    EXPECT_EQ(gml::view_xview.ReadIndex(0).ToReal(), 24 - 160 / 2);
    EXPECT_EQ(gml::view_yview.ReadIndex(0).ToReal(), 24 - 90 / 2);
    EXPECT_EQ(gml::view_angle.ReadIndex(0).ToReal(), 1);
    EXPECT_EQ(First(obj_level_controller)->FindVariable(gml::kSlot_player_value_286), nullptr)
        << "the level controller is not told";
    EXPECT_EQ(Int(character, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Int(character, gml::kSlot_worn_mask), 4);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), 1) << "room 166 wears the mask";
}

// ---- Right press ----

class Variant67Press : public Variant67World {
protected:
    // Performs the mouse event with the character as both self and other. Subevent 54 is the
    // global right press and 53 the global left press, which its table row forwards to the right
    // press handler.
    void Press(gml::GMLObjectInstance* character, int32_t subevent = 54)
    {
        gml::event_perform(character, character, gml::eGMLEvent_Mouse, subevent);
    }
};

// One mask in reach is enough to collect every mask effect in the room, however far away the
// second one is.
TEST_F(Variant67Press, TwoMasksOneInReachBothTakenThroughTheLeftPressToo)
{
    // The character at (24, 24) facing right: a mask 10 px ahead is in reach; the other lies far away.
    gml::GMLObjectInstance* character = ReadyCharacter({"........", ".PM.....", "........", "......M."});
    std::vector<gml::InstanceRecord*> masks = InstancesOf(obj_effect_813);
    ASSERT_EQ(masks.size(), 2u);
    Var(masks[0], gml::kSlot_image_index) = 3;
    // A fractional frame separates the two uses of the value: the unlock list is indexed with 26,
    // while the HUD list and the popup title keep 26.5.
    Var(masks[1], gml::kSlot_image_index) = 26.5;
    // The counter is the next free place in the HUD list: starting from 1, the two masks go to
    // places 1 and 2 and the counter ends at 3.
    Global(gml::kGlobal_hud_counter_587) = 1;
    Press(character, 53);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_effect_813), 0);
    EXPECT_EQ(Global(gml::kGlobal_masks_unlocked).ReadIndex(3).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_masks_unlocked).ReadIndex(26).ToInt(), 1) << "the frame as an integer";
    EXPECT_EQ(Global(gml::kGlobal_hud_array_607).ReadIndex(1).ToReal(), 3);
    EXPECT_EQ(Global(gml::kGlobal_hud_array_607).ReadIndex(2).ToReal(), 26.5);
    EXPECT_EQ(Global(gml::kGlobal_hud_counter_587).ToInt(), 3);
    EXPECT_EQ(SoundsPlayed(), "58 58");
    std::vector<std::string> titles;
    for (gml::InstanceRecord* popup : InstancesOf(obj_text_popup_802)) {
        const std::u16string* title = Var(popup, gml::kSlot_title_text).ToString();
        // Titles are UTF-16 and are narrowed character by character, which is enough for the plain
        // ASCII names that the fake produces. A title that is not a string shows up as "?".
        titles.push_back(title ? std::string(title->begin(), title->end()) : "?");
    }
    EXPECT_EQ(JoinedLines(titles), "\"Mask 3\", \"Mask 26.5\"");
    EXPECT_TRUE(m_calls.empty()) << "a pickup ends the press";
}

TEST_F(Variant67Press, AMaskEffectOfNoMaskIsLeftAloneWithAMessage)
{
    gml::GMLObjectInstance* character = ReadyCharacter({"........", ".PM.....", "........"});
    // The first frame past the masks: 26.5 is still accepted in the test above, 27 is not.
    Var(InstancesOf(obj_effect_813).at(0), gml::kSlot_image_index) = 27;
    Global(gml::kGlobal_hud_counter_587) = 0;
    Press(character);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_effect_813), 1);
    EXPECT_EQ(Count(obj_text_popup_802), 0);
    EXPECT_EQ(Global(gml::kGlobal_hud_counter_587).ToInt(), 0);
    bool told = false;
    for (const std::string& message : Messages())
        told = told || message.find("frame 27") != std::string::npos;
    EXPECT_TRUE(told);
}

// A reason for the press to be ignored although a mask lies in reach. A pickup would leave both a
// popup and a sound, so their absence shows that the press ended early.
struct IgnoredCase {
    const char* name;
    int32_t gamepadMode;
    bool dialogueBox;
};

class Variant67PressIgnored : public Variant67Press, public testing::WithParamInterface<IgnoredCase> {};

TEST_P(Variant67PressIgnored, NothingHappens)
{
    gml::GMLObjectInstance* character = ReadyCharacter({"........", ".PM.....", "........"});
    Global(gml::kGlobal_gamepad_mode) = GetParam().gamepadMode;
    if (GetParam().dialogueBox)
        Create(obj_dialogue_box, 0, 0);
    Press(character);
    EXPECT_EQ(Count(obj_text_popup_802), 0);
    EXPECT_EQ(SoundsPlayed(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Variant67PressIgnored,
                         testing::Values(IgnoredCase{"PadInUse", 1, false}, IgnoredCase{"DialogueBoxOpen", 0, true}),
                         CaseName<IgnoredCase>);

// A person and a scene object in reach (12 px ahead): the talk and the scene object's switch in one press.
TEST_F(Variant67Press, TalkAndTheSceneSwitchInOnePress)
{
    gml::GMLObjectInstance* character = ReadyCharacter({"........", ".PN.....", "........"});
    gml::GMLObjectInstance* scene = Create(obj_scene_83, 40, 24)->instance;
    Slot(scene, gml::kSlot_sprite_index) = gml::spr_201;
    // The person talks only while this slot is set; the next test clears it and gets no talk from
    // them.
    gml::SetOnAll(gml::obj_npc_66, gml::kSlot_show_talk_indicator, gml::GMLVarHandle(1));
    Press(character);
    // The fake logs the script's first argument and the object that called it: conversation 66,
    // started by character 67.
    EXPECT_EQ(JoinedLines(m_calls), "dialogue 66 by 67");
    EXPECT_TRUE(Slot(character, gml::kSlot_sprite_index) == gml::spr_439);
    // A first press switches the scene object from sprite 201 to 202. The next test starts from
    // 202 and so covers the second stage.
    EXPECT_TRUE(Slot(scene, gml::kSlot_sprite_index) == gml::spr_202);
    EXPECT_EQ(Int(scene, gml::kSlot_image_index), 1);
    EXPECT_EQ(SoundsPlayed(), "30 49");
}

// With sprite 202 already showing, the press starts conversation 84 from the scene object itself
// and then puts obj_scene_84 in its place, keeping its angle.
TEST_F(Variant67Press, AQuietPersonAndAUsedSceneObject)
{
    gml::GMLObjectInstance* character = ReadyCharacter({"........", ".PN.....", "........"});
    gml::GMLObjectInstance* scene = Create(obj_scene_83, 40, 24)->instance;
    Slot(scene, gml::kSlot_sprite_index) = gml::spr_202;
    Slot(scene, gml::kSlot_image_angle) = 30;
    gml::SetOnAll(gml::obj_npc_66, gml::kSlot_show_talk_indicator, gml::GMLVarHandle(0));
    Press(character);
    gml::instance_destroy_flush();
    EXPECT_EQ(JoinedLines(m_calls), "dialogue 84 by 83") << "the person stays quiet";
    EXPECT_EQ(Count(obj_scene_83), 0);
    ASSERT_EQ(Count(obj_scene_84), 1);
    EXPECT_EQ(Real(First(obj_scene_84), gml::kSlot_image_angle), 30);
    EXPECT_EQ(Global(gml::kGlobal_room_flag_597).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToInt(), 1);
    EXPECT_EQ(SoundsPlayed(), "9");
}

// ---- The tables ----

struct OwnEntry {
    int32_t kind, subevent;
    gml::GMLEventHandler handler;
    bool operator==(const OwnEntry& o) const
    {
        return kind == o.kind && subevent == o.subevent && handler == o.handler;
    }
};

// Create, step and draw handlers have arrays of their own, indexed by object; the other events are
// looked up by kind and subevent.
TEST(Variant67Tables, TheLookupGivesEachRowsHandler)
{
    using namespace gml;
    EXPECT_EQ(g_createHandlers[res::obj_player_variant_67], &obj_player_variant_67_create);
    EXPECT_EQ(g_stepHandlers[res::obj_player_variant_67], &obj_player_variant_67_step);
    EXPECT_EQ(g_drawHandlers[res::obj_player_variant_67], &obj_player_variant_67_draw);
    // The subevent depends on the kind: the other object's index for collisions (4), a key code
    // for held (5) and pressed (9) keys, such as 87 for W, and the alarm number for alarms (2).
    // The alarm row names the parent's handler.
    const std::vector<OwnEntry> rows = {
        {4, res::obj_player_bullet, &obj_player_variant_67_collision_obj_player_bullet},
        {4, res::obj_enemy_bullet, &shared_player_variant_collision_enemy_bullet},
        {5, 87, &obj_player_variant_67_keyboard_w},
        {5, 83, &obj_player_variant_67_keyboard_s},
        {5, 68, &obj_player_variant_67_keyboard_d},
        {5, 65, &obj_player_variant_67_keyboard_a},
        {6, 53, &shared_left_press_to_right_press},
        {6, 54, &obj_player_variant_67_global_right_press},
        {7, 4, &obj_player_variant_67_room_start},
        {7, 7, &shared_player_animation_end},
        {9, 13, &shared_empty_key_press_enter},
        {2, 0, &obj_player_parent_alarm0},
    };
    for (const OwnEntry& row : rows)
        EXPECT_EQ(LookUpEvent(g_eventTables, res::obj_player_variant_67, row.kind, row.subevent), row.handler)
            << "kind " << row.kind << " subevent " << row.subevent;
    EXPECT_EQ(LookUpEvent(g_eventTables, res::obj_player_variant_67, 9, 32), nullptr) << "the parent knows no more";
}

} // namespace variant67test
