/*
 * Checks player variant 310 from creation through room start, step, clicks and draw, and then the
 * tables that connect its events to their handlers. Most of the step tests turn on shared state:
 * the drawn view, the remembered view in slots 205 and 206, the global screen shake, and the sway
 * kept on the screen object 312. Within one step the shake is updated first, the camera then reads
 * the sway, and the walk comes last, so a change made by the walk shows one step later. Faked
 * scripts record their names in m_calls, which lets a test prove that movement ran or was held
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/player/ObjPlayerParent.h"
#include "game/objects/player/SharedEmptyKeyPressEnter.h"
#include "game/objects/player_variants/PlayerVariantBulletHits.h"
#include "game/objects/player_variants/SharedPlayerAnimationEnd.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/game/objects/player_variants/Variant310World.h"
#include "platform/Input.h"
#include "tests/support/KitFiles.h"
#include "tests/support/SourcePaths.h"

namespace variant310test {

using namespace playertest;
using gml::Global;

double ViewAt(const gml::GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }
// The built-ins' sine table is a few thousandths of a degree off the exact roll.
constexpr double kTableError = 0.01;
// Cuts each UTF-16 unit down to one char, which keeps the text intact for the ASCII titles
// compared here.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

class Variant310 : public Variant310World {};

// ---- Create and checkpoint ----

TEST_F(Variant310, CreateCentresTheViewAndRemembersItWithoutShake)
{
    // The room is built by hand instead of through ReadyCharacter, because the create event is
    // what is being checked and the view size has to be set before it runs. Half of 160 by 90 is
    // 80 by 45, so a character at (40, 24) gives the corner (-40, -21): the view is not held
    // inside the room.
    BuildRoom(Floor(8));
    FakeV310Stubs();
    // With the gamepad mode off, the create must call none of the faked scripts, which the empty
    // m_calls at the end confirms.
    Global(gml::kGlobal_gamepad_mode) = 0;
    gml::view_wview.Index(0) = 160;
    gml::view_hview.Index(0) = 90;
    gml::GMLObjectInstance* character = Create(obj_player_variant_310, 40, 24)->instance;
    EXPECT_EQ(ViewAt(gml::view_xview), 40 - 80);
    EXPECT_EQ(ViewAt(gml::view_yview), 24 - 45);
    EXPECT_EQ(Real(character, gml::kSlot_player_value_205), 40 - 80);
    EXPECT_EQ(Real(character, gml::kSlot_player_value_206), 24 - 45);
    EXPECT_EQ(Alarm(character, 1), 2) << "the checkpoint two steps later";
    EXPECT_EQ(Slot(character, gml::kSlot_sprite_copy), gml::spr_561);
    EXPECT_EQ(Int(character, gml::kSlot_show_talk_indicator), 1);
    EXPECT_EQ(Int(character, gml::kSlot_hit_timer), 1);
    EXPECT_EQ(Int(character, gml::kSlot_player_flag_84), 1);
    EXPECT_TRUE(m_calls.empty()) << "the pad's latches only in gamepad mode";
}

TEST_F(Variant310, UnderTheDebugFlagOneDebugPlayerRemainsAndNoCheckpointIsWritten)
{
    BuildRoom(Floor(8));
    FakeV310Stubs();
    Without(obj_player_debug, gml::eGMLEvent_Draw);
    // With this flag set, creating character 310 leaves a debug player at the same place and
    // destroys the character. Its create event still runs to the end, so the view is centred and
    // alarm 1 is armed even on the instance that is about to go.
    Global(gml::kGlobal_debug_player) = 1;
    gml::view_wview.Index(0) = 160;
    gml::view_hview.Index(0) = 90;
    gml::GMLObjectInstance* character = Create(obj_player_variant_310, 56, 40)->instance;
    EXPECT_EQ(ViewAt(gml::view_xview), 56 - 80) << "the replaced character still finishes its create";
    EXPECT_EQ(Alarm(character, 1), 2);
    // A destroyed instance is taken out by the flush, so the counts are read after it.
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_variant_310), 0);
    ASSERT_EQ(Count(obj_player_debug), 1);
    EXPECT_EQ(Real(First(obj_player_debug), gml::kSlot_x), 56);
    EXPECT_EQ(Real(First(obj_player_debug), gml::kSlot_y), 40);
    // One frame more than the alarm's two steps, so a checkpoint from the destroyed character
    // would have shown up by now.
    Frames(3);
    EXPECT_FALSE(Files().Get("tempsave.sav").has_value()) << "alarm 1 of the destroyed character never fires";
}

TEST_F(Variant310, TwoStepsAfterCreationTheCheckpointHoldsTheFlagAndClearedFades)
{
    BuildRoom(Floor(8));
    FakeV310Stubs();
    gml::GMLObjectInstance* first = Create(obj_level_controller, 8, 8)->instance;
    gml::GMLObjectInstance* second = Create(obj_level_controller, 24, 8)->instance;
    // Two different fades make it visible which one comes back. Saving clears the fades for the
    // saved image and then restores them through a single global, so the 0.25 of the first
    // controller is lost and both end at 0.75.
    Slot(first, gml::kSlot_slide_progress) = 0.25;
    Slot(second, gml::kSlot_slide_progress) = 0.75;
    Create(obj_player_variant_310, 40, 40);
    Without(obj_player_variant_310, gml::eGMLEvent_Draw);
    // Alarm 1 starts at 2: the first frame brings it to 1 and the second fires it, which is when
    // the file must appear.
    Frame();
    EXPECT_FALSE(Files().Get("tempsave.sav").has_value()) << "one step after creation";
    Frame();
    ASSERT_TRUE(Files().Get("tempsave.sav").has_value()) << "two steps after creation";
    // The flag differs between the two worlds on purpose: 0 in the game that goes on running and 1
    // in the saved image. A state with 1 has therefore come from the checkpoint.
    EXPECT_EQ(Global(gml::kGlobal_checkpoint_saved).ToInt(), 0) << "the running game";
    // Kept as the game has it: the one global gives both controllers the last one's fade back.
    EXPECT_EQ(Real(first, gml::kSlot_slide_progress), 0.75);
    EXPECT_EQ(Real(second, gml::kSlot_slide_progress), 0.75);

    // The loaded state is read after a further frame. From here on the test looks its instances up
    // again and does not use the pointers taken before the load.
    gml::game_load(u"tempsave.sav");
    Frame();
    EXPECT_EQ(Global(gml::kGlobal_checkpoint_saved).ToInt(), 1) << "the saved image";
    const std::vector<gml::InstanceRecord*> controllers = InstancesOf(obj_level_controller);
    ASSERT_EQ(controllers.size(), 2u);
    for (gml::InstanceRecord* controller : controllers)
        EXPECT_EQ(Var(controller, gml::kSlot_slide_progress).ToReal(), 0);

    Files().Put("tempsave.sav", "older");
    gml::GMLObjectInstance* loaded = First(obj_player_variant_310);
    ASSERT_NE(loaded, nullptr);
    Slot(loaded, gml::kSlot_alarm).Index(1) = 1; // as a collected pickup 328 does
    Frame();
    EXPECT_NE(Files().Get("tempsave.sav"), std::optional<std::string>("older")) << "each arming writes it anew";
}

// ---- Room start and animation end ----

struct RoomStartCase {
    const char* name;
    int32_t persistent;
    double xview, yview, angle;
    // The expected alarm 0: 36 steps for a carried-over character, -1 for a new one, where the
    // alarm stays unarmed.
    int32_t alarm0;
};

class Variant310RoomStart : public Variant310World, public testing::WithParamInterface<RoomStartCase> {};

TEST_P(Variant310RoomStart, ViewAtRoomStart)
{
    const RoomStartCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyCharacter(Floor(8));
    Slot(character, gml::kSlot_x) = 100;
    Slot(character, gml::kSlot_y) = 60;
    Slot(character, gml::kSlot_persistent) = c.persistent;
    // The remembered corner (7, 9) is chosen to differ from the centred one, which for a character
    // at (100, 60) is (20, 15). The result then tells which of the two the handler used. The angle
    // 4 works the same way: kept when carried over, replaced by 1 when new.
    Slot(character, gml::kSlot_player_value_205) = 7;
    Slot(character, gml::kSlot_player_value_206) = 9;
    gml::view_angle.Index(0) = 4;
    gml::obj_player_variant_310_room_start(character, character);
    EXPECT_EQ(ViewAt(gml::view_xview), c.xview);
    EXPECT_EQ(ViewAt(gml::view_yview), c.yview);
    EXPECT_EQ(ViewAt(gml::view_angle), c.angle);
    EXPECT_EQ(Alarm(character, 0), c.alarm0);
}

INSTANTIATE_TEST_SUITE_P(Characters, Variant310RoomStart,
                         testing::Values(RoomStartCase{"CarriedOverRestoresTheRememberedViewAndKeepsTheRoll", 1, 7,
                                                       9, 4, 36},
                                         RoomStartCase{"NewCentresWithOneDegree", 0, 100 - 80, 60 - 45, 1, -1}),
                         CaseName<RoomStartCase>);

// The handler acts on the sprite that has just finished. Sprite 570, the collapse, goes back to
// the rest sprite 561 with its animation stopped, while 583, the door passage, must keep both
// sprite and speed because the step event is what ends it.
TEST_F(Variant310, AnimationEndTurnsTheCollapseBackToRestAndLeavesOtherSprites)
{
    gml::GMLObjectInstance* character = ReadyCharacter(Floor(4));
    Slot(character, gml::kSlot_sprite_index) = gml::spr_570;
    Slot(character, gml::kSlot_image_speed) = 0.15;
    gml::obj_player_variant_310_animation_end(character, character);
    EXPECT_EQ(Slot(character, gml::kSlot_sprite_index), gml::spr_561);
    EXPECT_EQ(Real(character, gml::kSlot_image_speed), 0);

    Slot(character, gml::kSlot_sprite_index) = gml::spr_583;
    Slot(character, gml::kSlot_image_speed) = 0.15;
    gml::obj_player_variant_310_animation_end(character, character);
    EXPECT_EQ(Slot(character, gml::kSlot_sprite_index), gml::spr_583);
    EXPECT_EQ(Real(character, gml::kSlot_image_speed), 0.15);
}

// ---- Step ----

TEST_F(Variant310, ADoorPassageLasts21StepsInWhichNothingElseHappensThenOpensTheDoors)
{
    gml::GMLObjectInstance* character = ReadyCharacter({"....", ".P..", "..D.", "...D"});
    Create(obj_level_controller, 8, 8);
    Slot(character, gml::kSlot_sprite_index) = gml::spr_583;
    Slot(character, gml::kSlot_image_index) = 0;
    Slot(character, gml::kSlot_show_talk_indicator) = 0;
    // The remembered view differs from the drawn one, and the shake is set to 3. A step that
    // applied the shake would show 15 and 17 instead of 12 and 14.
    Slot(character, gml::kSlot_player_value_205) = 12;
    Slot(character, gml::kSlot_player_value_206) = 14;
    Global(gml::kGlobal_screen_shake) = 3;
    int32_t steps = 0;
    // The limit of 40 ends the loop even if the sprite never changes; the exact count is checked
    // afterwards.
    while (Slot(character, gml::kSlot_sprite_index) == gml::spr_583 && steps < 40) {
        // Both values are planted again before each step. The step must reset the mode to 0, yet
        // leave the controller's 5 alone, which shows that the prompt is not handed on during the
        // passage.
        Global(gml::kGlobal_execution_mode) = 7;
        gml::SetOnAll(gml::obj_level_controller, gml::kSlot_cursor_style, gml::GMLVarHandle(5));
        Step(character);
        ++steps;
        EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 0);
        EXPECT_EQ(Int(First(obj_level_controller), gml::kSlot_cursor_style), 5) << "no prompt";
        EXPECT_EQ(ViewAt(gml::view_xview), 12) << "the remembered view, without the shake";
        EXPECT_EQ(ViewAt(gml::view_yview), 14);
    }
    EXPECT_EQ(steps, 21);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 3) << "no shake either";
    EXPECT_EQ(Int(character, gml::kSlot_show_talk_indicator), 1);
    for (gml::InstanceRecord* door : InstancesOf(obj_door_329))
        EXPECT_EQ(Var(door, gml::kSlot_image_index).ToReal(), 1) << "the doors show open";
    EXPECT_TRUE(m_calls.empty()) << "no movement";
}

TEST_F(Variant310, TheShakeDisplacesTheDrawnViewWhileTheRememberedOneStaysClean)
{
    gml::GMLObjectInstance* character = ReadyCharacter(Floor(8));
    Global(gml::kGlobal_screen_shake) = 3.5;
    Step(character);
    const double shake = Global(gml::kGlobal_screen_shake).ToReal();
    // The shake dies down before it is applied: 3.5 becomes 3, and the view is moved by 3 on both
    // axes.
    EXPECT_EQ(shake, 3) << "dies down by 0.5";
    // Slots 205 and 206 hold the view without the shake. Since the next step works from these, the
    // displacement does not add up from step to step, and with the shake at 0 the drawn view
    // equals the remembered one again.
    const double keptX = Real(character, gml::kSlot_player_value_205);
    const double keptY = Real(character, gml::kSlot_player_value_206);
    EXPECT_EQ(ViewAt(gml::view_xview), keptX + 3);
    EXPECT_EQ(ViewAt(gml::view_yview), keptY + 3);
    Global(gml::kGlobal_screen_shake) = 0;
    Step(character);
    EXPECT_EQ(ViewAt(gml::view_xview), Real(character, gml::kSlot_player_value_205)) << "no shake, no offset";
    EXPECT_EQ(ViewAt(gml::view_yview), Real(character, gml::kSlot_player_value_206));
}

// Values before and after one step. While collapsed, a shake below 6 grows by 0.25, which may
// carry it past 6 (5.9 becomes 6.15), and a shake of 6 stays. The sway loses 0.005 until it
// reaches the floor of 0.1. At rest the shake loses 0.5 and the sway is left alone.
struct ShakeCase {
    const char* name;
    // A pointer, so that the sprite handle is read when the test runs and not when the list of
    // cases is built.
    const gml::GMLVarHandle* sprite;
    double shakeBefore, shakeAfter;
    double swayBefore, swayAfter;
};

class Variant310Shake : public Variant310World, public testing::WithParamInterface<ShakeCase> {};

TEST_P(Variant310Shake, CollapseShakesAndCalmsTheSway)
{
    const ShakeCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyCharacter({"S...", ".P.."});
    // The sway lives on the screen object, which the S in the map places, and not on the
    // character.
    Slot(First(obj_screen_312), gml::kSlot_screen_value_164) = c.swayBefore;
    Slot(character, gml::kSlot_sprite_index) = *c.sprite;
    Global(gml::kGlobal_screen_shake) = c.shakeBefore;
    Step(character);
    EXPECT_DOUBLE_EQ(Global(gml::kGlobal_screen_shake).ToReal(), c.shakeAfter);
    EXPECT_DOUBLE_EQ(Real(First(obj_screen_312), gml::kSlot_screen_value_164), c.swayAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, Variant310Shake,
    testing::Values(ShakeCase{"CollapsedGrowsTheShakeAndLowersTheSway", &gml::spr_570, 1, 1.25, 0.5, 0.495},
                    ShakeCase{"CollapsedShakeBelowSixStillGrowsPastIt", &gml::spr_570, 5.9, 6.15, 1.25, 1.245},
                    ShakeCase{"CollapsedShakeAtSixStays", &gml::spr_570, 6, 6, 0.3, 0.295},
                    ShakeCase{"CollapsedSwayAtTheFloorStays", &gml::spr_570, 0, 0.25, 0.1, 0.1},
                    ShakeCase{"AtRestTheShakeDiesDown", &gml::spr_561, 2, 1.5, 0.5, 0.5},
                    ShakeCase{"AtRestNoShakeStaysNone", &gml::spr_561, 0, 0, 0.5, 0.5}),
    CaseName<ShakeCase>);

// With s as the sway, the roll is lengthdir_y(20 s, d), where d = lengthdir_x(30 s, 3 temp_angle).
// For s = 1 and temp_angle 0, d is 30 and the roll is -20 * sin(30) = -10, because y points down.
// At 30 the inner angle is 90, so d and the roll are 0. At 60 it is 180, d is -30 and the roll is
// +10.
struct SwayCase {
    const char* name;
    bool screen;
    double sway, tempAngle;
    double roll;
};

class Variant310Sway : public Variant310World, public testing::WithParamInterface<SwayCase> {};

// The facing camera: the view glides toward 24 px ahead and rolls by the sway, never by the place in the room.
TEST_P(Variant310Sway, TheRollIsTheSwayAngle)
{
    const SwayCase& c = GetParam();
    // Without the S there is no object to hold the sway. The camera must cope with that and give a
    // roll of 0, whatever temp_angle is.
    gml::GMLObjectInstance* character = ReadyCharacter(c.screen ? std::vector<std::string>{"S...", ".P.."}
                                                                : std::vector<std::string>{"....", ".P.."});
    if (c.screen)
        Slot(First(obj_screen_312), gml::kSlot_screen_value_164) = c.sway;
    Global(gml::kGlobal_temp_angle) = c.tempAngle;
    Step(character);
    EXPECT_NEAR(ViewAt(gml::view_angle), c.roll, kTableError);
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_player_movement_view"});
}

// lengthdir_y(20 s, lengthdir_x(30 s, 3 temp_angle)).
INSTANTIATE_TEST_SUITE_P(
    Screens, Variant310Sway,
    testing::Values(SwayCase{"NoScreenGivesNoRoll", false, 0, 10, 0},
                    SwayCase{"FullSwayAtAngleZeroRollsTenDegrees", true, 1, 0, -10},
                    SwayCase{"FullSwayAtAngleThirtySwingsBackToZero", true, 1, 30, 0},
                    SwayCase{"FullSwayAtAngleSixtyIsTheMirror", true, 1, 60, 10}),
    CaseName<SwayCase>);

TEST_F(Variant310, TheAimCameraReachesOnePointEightTimesTheMouseOffsetAndRollsBySway)
{
    gml::GMLObjectInstance* character = ReadyCharacter({"S...", ".P.."});
    Slot(First(obj_screen_312), gml::kSlot_screen_value_164) = 1;
    Global(gml::kGlobal_temp_angle) = 0;
    Slot(character, gml::kSlot_x) = 100;
    Slot(character, gml::kSlot_y) = 50;
    // The pointer is level with the window's centre, so the target moves on x alone: 100 + 40 *
    // 1.8 = 172, while y stays 50.
    PointAt(640 + 320, 360); // a quarter of the window right of its centre: 40 px of the 160 px view
    SetKey(Platform::Scancode::LeftShift, true);
    // The held Shift and the pointer have to pass through the input stage before the step can see
    // them, so this call must stay between SetKey and Step.
    InputPass();
    Step(character);
    EXPECT_EQ(Int(character, gml::kSlot_player_flag_250), 1);
    EXPECT_DOUBLE_EQ(Real(character, gml::kSlot_speed_factor), 1.8);
    EXPECT_NEAR(Real(character, gml::kSlot_player_value_115), 100 + 40 * 1.8, 1e-9) << "character 67's reach is 1";
    EXPECT_NEAR(Real(character, gml::kSlot_player_value_116), 50, 1e-9);
    EXPECT_NEAR(ViewAt(gml::view_angle), -10, kTableError) << "the sway, not the tilt of the place in the room";
    EXPECT_GT(Real(character, gml::kSlot_view_offset_distance), 0) << "the offsets are kept as the look has them";

    Create(obj_dialogue_box, 0, 0);
    m_calls.clear();
    // Shift is still held, so without the dialogue box the step would write a new target here. The
    // planted 0 shows that it is left untouched.
    Slot(character, gml::kSlot_player_value_115) = 0;
    Step(character);
    EXPECT_EQ(Real(character, gml::kSlot_player_value_115), 0) << "no aim while a dialogue box is open";
}

struct DialogueCase {
    const char* name;
    // The two cases without a speaker are told apart because the global may hold -1234 or may not
    // have been set at all; the camera has to stay put in both.
    int32_t speaker; // 0: -1234, 1: a live instance, 2: undefined
    bool moves;
};

class Variant310Dialogue : public Variant310World, public testing::WithParamInterface<DialogueCase> {};

TEST_P(Variant310Dialogue, TheDialogueCameraFollowsTheSpeakerWhenThereIsOne)
{
    const DialogueCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyCharacter({"S...", ".P.."});
    Slot(First(obj_screen_312), gml::kSlot_screen_value_164) = 1;
    Global(gml::kGlobal_temp_angle) = 0;
    Slot(character, gml::kSlot_show_talk_indicator) = 0;
    Create(obj_dialogue_box, 0, 0);
    gml::GMLObjectInstance* speaker = Create(obj_scene_324, 300, 200)->instance;
    if (c.speaker == 0)
        Global(gml::kGlobal_enemy_instance_651) = -1234;
    else if (c.speaker == 1)
        Global(gml::kGlobal_enemy_instance_651) = Slot(speaker, gml::kSlot_id);
    else
        Global(gml::kGlobal_enemy_instance_651) = gml::GMLVarHandle();
    // The remembered view and the angle 3 are markers. When nobody speaks they must come out
    // unchanged. With a speaker at (300, 200), far to the right, the view has to move beyond x 10
    // and the roll has to follow the sway.
    Slot(character, gml::kSlot_player_value_205) = 10;
    Slot(character, gml::kSlot_player_value_206) = 20;
    gml::view_angle.Index(0) = 3;
    Step(character);
    if (c.moves) {
        EXPECT_GT(ViewAt(gml::view_xview), 10);
        EXPECT_NEAR(ViewAt(gml::view_angle), -10, kTableError) << "the sway";
        // The dialogue camera also writes to the speaker itself: flag 82 is cleared and the
        // distance to the target is stored there.
        EXPECT_EQ(Int(speaker, gml::kSlot_player_flag_82), 0);
        EXPECT_GT(Real(speaker, gml::kSlot_target_distance), 0);
    } else {
        EXPECT_EQ(ViewAt(gml::view_xview), 10) << "the view stays";
        EXPECT_EQ(ViewAt(gml::view_yview), 20);
        EXPECT_EQ(ViewAt(gml::view_angle), 3) << "and keeps its roll";
    }
    EXPECT_TRUE(m_calls.empty()) << "a conversation holds the character";
}

INSTANTIATE_TEST_SUITE_P(Speakers, Variant310Dialogue,
                         testing::Values(DialogueCase{"NobodySpeaks", 0, false}, DialogueCase{"ASpeaker", 1, true},
                                         DialogueCase{"NeverSetYet", 2, false}),
                         CaseName<DialogueCase>);

struct PromptCase {
    const char* name;
    std::vector<std::string> art;
    // The same number is expected in the global mode and in the controller's cursor style: 0 for
    // nothing, 2 for a weapon nearby, 1 for a body underfoot.
    int32_t prompt;
};

class Variant310Prompt : public Variant310World, public testing::WithParamInterface<PromptCase> {};

TEST_P(Variant310Prompt, TheLevelControllersGetThePrompt)
{
    const PromptCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyCharacter(c.art);
    Create(obj_level_controller, 8, 8);
    Step(character);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), c.prompt);
    EXPECT_EQ(Int(First(obj_level_controller), gml::kSlot_cursor_style), c.prompt);
}

// In the last map the K stands in the cell that holds the P in the others, and a weapon lies in
// the row below. Both prompts would apply, so the expected 1 fixes their order of precedence.
INSTANTIATE_TEST_SUITE_P(Floors, Variant310Prompt,
                         testing::Values(PromptCase{"Nothing", {"....", ".P..", "...."}, 0},
                                         PromptCase{"AWeaponNearby", {"....", ".Pw.", "...."}, 2},
                                         PromptCase{"ABodyUnderfootWinsOverAWeapon", {"....", ".K..", ".w.."}, 1}),
                         CaseName<PromptCase>);

TEST_F(Variant310, TheMovementAndThePadInteractionRunOnlyWhileThePlayerHasTheCharacter)
{
    gml::GMLObjectInstance* character = ReadyCharacter(Floor(4));
    Global(gml::kGlobal_gamepad_mode) = 1;
    Step(character);
    // The order matters here: movement is called first and the pad's actions after it.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_player_movement_view", "scr_pad_actions_variant_310"}));
    // The record of calls keeps growing, so it is emptied before the step that must add nothing to
    // it.
    m_calls.clear();
    Slot(character, gml::kSlot_show_talk_indicator) = 0;
    Step(character);
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(Variant310, ACarriedOverCharacterWalksOutWhileTheLevelFadesAndTakesNoInput)
{
    gml::GMLObjectInstance* character = ReadyCharacter({"...#", ".P.#", "...#", "...#"});
    // The walk-out needs a locked controller and a persistent character together. The step then
    // moves it by its stored step_x and step_y and calls no input script.
    Slot(Create(obj_level_controller, 8, 8)->instance, gml::kSlot_menu_locked) = 1;
    Slot(character, gml::kSlot_persistent) = 1;
    Slot(character, gml::kSlot_step_x) = 3;
    Slot(character, gml::kSlot_step_y) = 2;
    Step(character);
    EXPECT_EQ(Real(character, gml::kSlot_x), 24 + 3);
    EXPECT_EQ(Real(character, gml::kSlot_y), 24 + 2);
    EXPECT_TRUE(m_calls.empty());
    for (int32_t i = 0; i < 9; ++i)
        Step(character);
    // Ten steps have been made in all. On x, six steps of 3 lead from 24 to 42, and the following
    // one is refused because of the wall. Each axis is tried on its own, so y still gets all ten
    // steps of 2 and ends at 44.
    EXPECT_EQ(Real(character, gml::kSlot_x), 24 + 6 * 3) << "the wall from x 48 stops the x axis";
    EXPECT_EQ(Real(character, gml::kSlot_y), 24 + 10 * 2) << "while the y axis goes on";
}

// The real walk: holding the right key fills the sway; at the full sway the character collapses, the shake grows
// and the sway calms while it lies, and once the collapse has played the shake dies down.
TEST_F(Variant310, ScenarioWalkingFillsTheSwayUntilTheCharacterCollapses)
{
    gml::GMLObjectInstance* character = ReadyCharacter({"S.......", ".P......", "........"});
    // An empty function takes the fake away again, so this test runs the movement script itself
    // and m_calls no longer records it.
    FakeStub("scr_player_movement_view", {}); // the real walk
    gml::GMLObjectInstance* screen = First(obj_screen_312);
    Global(gml::kGlobal_key_up) = u"W";
    Global(gml::kGlobal_key_down) = u"S";
    Global(gml::kGlobal_key_left) = u"A";
    Global(gml::kGlobal_key_right) = u"D";
    Global(gml::kGlobal_temp_angle) = 0;
    Global(gml::kGlobal_screen_shake) = 0;
    // At a sway of 1 the camera rolls by -10. The walk afterwards adds 0.01, so the stored sway is
    // already 1.01 when the roll is checked.
    Slot(screen, gml::kSlot_screen_value_164) = 1.0;
    SetKey(Platform::Scancode::D, true);
    InputPass();
    Step(character);
    EXPECT_GT(Real(character, gml::kSlot_x), 24) << "walking right";
    EXPECT_DOUBLE_EQ(Real(screen, gml::kSlot_screen_value_164), 1.01);
    EXPECT_NEAR(ViewAt(gml::view_angle), -10, kTableError) << "rolled by the sway the camera met (1), before the walk";

    // This sway makes the walk collapse the character. The shake was handled earlier in the same
    // step, while the old sprite was still set, and so it is still 0 here.
    Slot(screen, gml::kSlot_screen_value_164) = 1.25;
    Step(character);
    ASSERT_EQ(Slot(character, gml::kSlot_sprite_index), gml::spr_570) << "the full sway collapses it";
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 0) << "the walk comes after the step's shake";
    const std::string lying = Position(character);
    // Three steps lying down: the shake grows to 3 * 0.25 = 0.75 and the sway falls from 1.25 to
    // 1.235. The D key is still held, yet the position must not change.
    for (int32_t i = 0; i < 3; ++i)
        Step(character);
    EXPECT_EQ(Position(character), lying) << "a collapsed character does not walk";
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 0.75);
    EXPECT_DOUBLE_EQ(Real(screen, gml::kSlot_screen_value_164), 1.25 - 3 * 0.005);

    // Called by hand, since the test runs single steps and waits for no animation to finish. The
    // next step finds the rest sprite, takes the shake from 0.75 down to 0.25 and walks again with
    // the key still held.
    gml::obj_player_variant_310_animation_end(character, character);
    Step(character);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 0.25) << "standing again, the shake dies down";
    EXPECT_NE(Position(character), lying) << "and it walks on";
}

// ---- Interaction ----

class Variant310Interaction : public Variant310World {
protected:
    // Puts the character at an exact spot and creates one obstacle at y 352. The x of the obstacle
    // can be changed because the reaction depends on its place in the room and not just on its
    // distance from the character.
    gml::GMLObjectInstance* ReadyAt(double x, double y, double obstacleX = 32)
    {
        gml::GMLObjectInstance* character = ReadyCharacter(Floor());
        Slot(character, gml::kSlot_x) = x;
        Slot(character, gml::kSlot_y) = y;
        m_obstacle = Create(obj_obstacle_11, obstacleX, 352)->instance;
        return character;
    }
    void Click(gml::GMLObjectInstance* character)
    {
        gml::obj_player_variant_310_global_left_press(character, character);
    }
    gml::GMLObjectInstance* m_obstacle = nullptr;
};

TEST_F(Variant310Interaction, AClickBesideTheObstacleEndsTheFamilysPartOfTheLevel)
{
    gml::GMLObjectInstance* character = ReadyAt(50, 352);
    // A second member of the player family, far from the obstacle, shows that the click removes
    // the family as a whole and not just the instance that was clicked with.
    Create(obj_player, 200, 40);
    Click(character);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_parent), 0) << "the whole player family, the character included";
    ASSERT_EQ(Count(obj_scene_324), 1);
    ASSERT_EQ(Count(obj_scene_323), 1);
    // Scene 323 takes the obstacle's own position (32, 352), and scene 324 stands 16 px to the
    // right of it and 16 px below.
    EXPECT_EQ(Position(First(obj_scene_324)), "(48, 368)");
    EXPECT_EQ(Position(First(obj_scene_323)), "(32, 352)");
    EXPECT_EQ(Slot(m_obstacle, gml::kSlot_sprite_index), gml::spr_575);
    EXPECT_EQ(Int(m_obstacle, gml::kSlot_image_index), 0);
}

struct ObstacleCase {
    const char* name;
    double characterX, characterY, obstacleX;
    // Marks an obstacle that already shows sprite 575, the one it gets once it has been used.
    bool used;
    int32_t active; // -1: never set
    int32_t scenes;
};

class Variant310Obstacle : public Variant310Interaction, public testing::WithParamInterface<ObstacleCase> {};

TEST_P(Variant310Obstacle, OnlyTheOneAtItsPlaceReacts)
{
    const ObstacleCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyAt(c.characterX, c.characterY, c.obstacleX);
    if (c.used)
        Slot(m_obstacle, gml::kSlot_sprite_index) = gml::spr_575;
    Click(character);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_scene_324) + Count(obj_scene_323), c.scenes);
    EXPECT_EQ(Count(obj_player_variant_310), c.scenes == 0 ? 1 : 0);
    // FindVariable gives null for a variable that was never set, which the check turns into -1.
    // This keeps "untouched" apart from an actual value.
    const gml::GMLVarHandle* active = m_obstacle->FindVariable(gml::kSlot_active);
    EXPECT_EQ(active ? active->ToInt() : -1, c.active);
}

// A used obstacle becomes active at any distance and creates no scenes, even with the character
// beside it. In the last case both are moved by 1 px, so the distance of 18 px that works
// elsewhere is kept, but the obstacle at x 33 is not at its place and nothing happens.
INSTANTIATE_TEST_SUITE_P(
    Places, Variant310Obstacle,
    testing::Values(ObstacleCase{"FarAwayNothing", 200, 100, 32, false, -1, 0},
                    ObstacleCase{"UsedOnlyBecomesActiveWherever", 200, 100, 32, true, 1, 0},
                    ObstacleCase{"UsedBesideItToo", 50, 352, 32, true, 1, 0},
                    ObstacleCase{"ElsewhereNeverReacts", 51, 352, 33, false, -1, 0}),
    CaseName<ObstacleCase>);

TEST_F(Variant310Interaction, TouchingOneHiddenLetterCollectsEveryOne)
{
    gml::GMLObjectInstance* character = ReadyAt(200, 40);
    // This letter is 4 px from the character and the other far away. Touching the first must
    // collect both, each with its own sound, popup and progress entry.
    gml::GMLObjectInstance* near = Create(obj_scene_638, 204, 40)->instance;
    gml::GMLObjectInstance* far = Create(obj_scene_638, 40, 200)->instance;
    Slot(near, gml::kSlot_screen_text_123) = 3;
    Slot(far, gml::kSlot_screen_text_123) = 15;
    Click(character);
    EXPECT_EQ(Count(obj_scene_638), 0);
    int32_t sounds = 0;
    // rfind with position 0 matches just at the start of the line, so it works as a prefix check.
    for (const std::string& line : SoundLines())
        sounds += line.rfind("sound play 58 ", 0) == 0;
    EXPECT_EQ(sounds, 2);
    EXPECT_EQ(Global(gml::kGlobal_screen_flag_642).ToInt(), 1);
    std::vector<std::string> titles;
    for (gml::InstanceRecord* popup : InstancesOf(obj_text_popup_802))
        titles.push_back(Narrow(gml::string(Var(popup, gml::kSlot_title_text))) + " at " + Position(popup->instance));
    EXPECT_EQ(titles, (std::vector<std::string>{"\"L3\" at (204, 40)", "\"L15\" at (40, 200)"}));
    // The letter's number is the index into the progress array, so 3 and 15 are set while their
    // neighbour 4 stays 0.
    const gml::GMLVarHandle& progress = Global(gml::kGlobal_ach_eye_for_details_progress);
    EXPECT_EQ(progress.ReadIndex(3).ToInt(), 1);
    EXPECT_EQ(progress.ReadIndex(15).ToInt(), 1);
    EXPECT_EQ(progress.ReadIndex(4).ToInt(), 0);
}

TEST_F(Variant310Interaction, ALetterIndexOutsideTheSixteenSetsNoFlagAndIsReported)
{
    gml::GMLObjectInstance* character = ReadyAt(200, 40);
    // The two values right outside the valid range 0 to 15. Such a letter is still collected and
    // shows its popup, but it produces a report instead of a progress flag.
    for (int32_t index : {-1, 16}) {
        gml::GMLObjectInstance* letter = Create(obj_scene_638, 200, 40)->instance;
        Slot(letter, gml::kSlot_screen_text_123) = index;
    }
    Click(character);
    EXPECT_EQ(Count(obj_text_popup_802), 2) << "the letters are still collected";
    int32_t reports = 0;
    for (const std::string& message : Messages())
        reports += message.rfind("2 A hidden letter has index", 0) == 0;
    EXPECT_EQ(reports, 2);
}

TEST_F(Variant310Interaction, ARightPressDoesWhatALeftPressDoesThroughTheLookup)
{
    gml::GMLObjectInstance* character = ReadyAt(200, 40);
    Slot(Create(obj_scene_638, 200, 40)->instance, gml::kSlot_screen_text_123) = 2;
    // Goes through the event tables instead of calling the handler: mouse subevent 54 must lead to
    // the shared right press, which in turn performs the left press of the same instance.
    gml::event_perform(Slot(character, gml::kSlot_id), Slot(character, gml::kSlot_id), gml::eGMLEvent_Mouse, 54);
    EXPECT_EQ(Count(obj_scene_638), 0);
    EXPECT_EQ(Count(obj_text_popup_802), 1);

    // An object whose chain has no global left press: the shared right press does nothing.
    gml::GMLObjectInstance* scene = Create(obj_scene_324, 200, 40)->instance;
    // The letter lies on the same spot as the scene, so a left press found by mistake would have a
    // target to collect.
    Create(obj_scene_638, 200, 40);
    gml::shared_right_press_to_left_press(scene, scene);
    EXPECT_EQ(Count(obj_scene_638), 1);
}

// ---- Draw ----

class Variant310Draw : public Variant310World {
protected:
    std::vector<std::string> DrawFrame(int32_t glowDraw = kHalf)
    {
        Draws().SetSpriteCorners(true);
        // Lines of earlier passes stay in the log, and some tests draw several frames, so the
        // result starts at the length noted here.
        const size_t before = Draws().Lines().size();
        ScriptRandom({glowDraw});
        DrawPass();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    // The items after the character's four (legs and body with their shadows): the markers drawn late, as
    // "x,y at rotation" in whole room pixels.
    static std::vector<std::string> Markers(const std::vector<std::string>& lines)
    {
        std::vector<std::string> markers;
        const std::vector<kit::DrawItem> items = kit::DrawItems(lines);
        // Rounding to whole numbers also swallows the small error of the sine table, so the
        // markers can be compared as exact text.
        for (size_t i = 4; i < items.size(); ++i)
            markers.push_back(std::to_string(std::lround(items[i].x)) + "," + std::to_string(std::lround(items[i].y)) +
                              " at " + std::to_string(std::lround(items[i].angle)));
        return markers;
    }
    // An instance that the draw pass passes over: only the character's draw shows.
    gml::GMLObjectInstance* Unseen(int32_t object, double x, double y)
    {
        gml::GMLObjectInstance* instance = Create(object, x, y)->instance;
        // Invisible instances still exist, so the character's draw can find them and place a
        // marker, while they add no items of their own.
        Slot(instance, gml::kSlot_visible) = 0;
        return instance;
    }
};

TEST_F(Variant310Draw, OneFrameMarkersGlowLegsAndBody)
{
    gml::GMLObjectInstance* character = ReadyCharacter(Floor());
    Slot(character, gml::kSlot_x) = 60;
    Slot(character, gml::kSlot_y) = 340;
    // This corner shows y 300 to 390 of the room, with the character, the obstacle and the doors
    // inside it.
    gml::view_xview.Index(0) = 0;
    gml::view_yview.Index(0) = 300;
    // The held-back markers are drawn when the pass crosses below depth -99: a room has its overlays there.
    Slot(Unseen(obj_scene_324, 0, 0), gml::kSlot_depth) = -100;
    Unseen(obj_obstacle_11, 32, 352);
    Unseen(obj_obstacle_11, 48, 352); // not at the spot: no marker
    // Two doors that differ in solid: the closed one gets a marker and the open one, with 0, gets
    // none.
    Slot(Unseen(obj_door_329, 100, 330), gml::kSlot_solid) = 1;
    Slot(Unseen(obj_door_329, 120, 330), gml::kSlot_solid) = 0;
    Global(gml::kGlobal_temp_angle) = 0;
    // Slot b of the HUD values is the x and slot a the y of the point the character turns to. With
    // the same x and a smaller y the facing becomes 90.
    Global(gml::kGlobal_hud_value_b) = 60;
    Global(gml::kGlobal_hud_value_a) = 300; // straight up from the character
    Slot(character, gml::kSlot_facing) = 0;
    const std::vector<std::string> lines = DrawFrame();
    KIT_EXPECT_GOLDEN(lines, std::string(VARIANT_GOLDEN_DIR) + "/variant310_frame.txt");
    EXPECT_EQ(Markers(lines), (std::vector<std::string>{"47,368 at 270", "91,346 at 90"}))
        << "the obstacle at the spot and the closed door, 3 px swayed at temp_angle 0";
    EXPECT_EQ(Real(character, gml::kSlot_facing), 90) << "toward the cursor";
    EXPECT_EQ(Slot(character, gml::kSlot_player_sprite_166), gml::spr_562);

    Global(gml::kGlobal_hud_flag_609) = 1;
    EXPECT_EQ(Markers(DrawFrame()), std::vector<std::string>{"47,368 at 270"}) << "doors unusable: no marker";
}

TEST_F(Variant310Draw, TheBodyShadowLagsTheTurnByOneFrameAndOtherSpritesKeepTheirFacing)
{
    gml::GMLObjectInstance* character = ReadyCharacter(Floor(8));
    Global(gml::kGlobal_hud_value_b) = Real(character, gml::kSlot_x);
    Global(gml::kGlobal_hud_value_a) = Real(character, gml::kSlot_y) - 50;
    Slot(character, gml::kSlot_facing) = 0;
    // Legs shadow, body shadow, legs, body.
    EXPECT_EQ(ItemAngles(DrawFrame()), (std::vector<double>{0, 0, 0, 90}));
    EXPECT_EQ(ItemAngles(DrawFrame()), (std::vector<double>{0, 90, 0, 90}));

    Global(gml::kGlobal_gamepad_mode) = 1;
    // The cursor is still straight up, so a body angle of 180 can come from the pad alone. The
    // shadow shows the previous 90 once more.
    m_padAim = 180;
    EXPECT_EQ(ItemAngles(DrawFrame()), (std::vector<double>{0, 90, 0, 180})) << "the pad's aim wins in gamepad mode";
    Slot(character, gml::kSlot_sprite_index) = gml::spr_570;
    EXPECT_EQ(ItemAngles(DrawFrame()), (std::vector<double>{0, 180, 0, 180})) << "collapsed: no turn";
}

TEST_F(Variant310Draw, CountdownsAndTheGlowOfTheCooldown)
{
    gml::GMLObjectInstance* character = ReadyCharacter(Floor(8));
    // The first draw takes 3 off the cooldown, 5 to 2, and the second leaves the 2 as it is, since
    // counting needs a value above 3. The delay timer drops by 1 and stays at 0.
    Slot(character, gml::kSlot_attack_cooldown) = 5;
    Slot(character, gml::kSlot_delay_timer) = 1;
    DrawFrame();
    EXPECT_EQ(Int(character, gml::kSlot_attack_cooldown), 2);
    EXPECT_EQ(Int(character, gml::kSlot_delay_timer), 0);
    DrawFrame();
    EXPECT_EQ(Int(character, gml::kSlot_attack_cooldown), 2) << "3 or less is never counted further";
    EXPECT_EQ(Int(character, gml::kSlot_delay_timer), 0);
}

// ---- The tables ----

struct OwnEntry {
    // The kind follows GameMaker's event numbers: 2 alarm, 4 collision, 5 key held, 6 mouse, 7
    // other, 9 key press. The subevent is the alarm number, the key code or, for a collision, the
    // index of the other object.
    int32_t object, kind, subevent;
    gml::GMLEventHandler handler;
};

TEST(Variant310Tables, TheLookupGivesEachRowsHandler)
{
    using namespace gml;
    const std::vector<std::pair<int32_t, std::vector<GMLEventHandler>>> tables = {
        {res::obj_player_variant_310,
         {&obj_player_variant_310_create, &obj_player_variant_310_step, &obj_player_variant_310_draw}},
        {res::obj_player_debug, {&obj_player_debug_create, &obj_player_debug_step, &obj_player_debug_draw}},
    };
    // Create, step and draw have arrays of their own, indexed directly by the object, while the
    // remaining events are found through LookUpEvent.
    for (const auto& [object, handlers] : tables) {
        EXPECT_EQ(g_createHandlers[object], handlers[0]) << object;
        EXPECT_EQ(g_stepHandlers[object], handlers[1]) << object;
        EXPECT_EQ(g_drawHandlers[object], handlers[2]) << object;
    }
    // The rows for alarm 0 expect the parent's handler, so they also check that the lookup climbs
    // to the parent when the object has no entry of its own.
    const std::vector<OwnEntry> rows = {
        {res::obj_player_variant_310, 2, 1, &obj_player_variant_310_alarm1},
        {res::obj_player_variant_310, 5, 87, &obj_player_variant_310_keyboard_w},
        {res::obj_player_variant_310, 5, 83, &obj_player_variant_310_keyboard_s},
        {res::obj_player_variant_310, 5, 68, &obj_player_variant_310_keyboard_d},
        {res::obj_player_variant_310, 5, 65, &obj_player_variant_310_keyboard_a},
        {res::obj_player_variant_310, 6, 53, &obj_player_variant_310_global_left_press},
        {res::obj_player_variant_310, 6, 54, &shared_right_press_to_left_press},
        {res::obj_player_variant_310, 7, 4, &obj_player_variant_310_room_start},
        {res::obj_player_variant_310, 7, 7, &obj_player_variant_310_animation_end},
        {res::obj_player_variant_310, 9, 13, &shared_empty_key_press_enter},
        {res::obj_player_variant_310, 2, 0, &obj_player_parent_alarm0},
        {res::obj_player_debug, 4, res::obj_enemy_bullet, &shared_player_variant_collision_enemy_bullet},
        {res::obj_player_debug, 7, 4, &obj_player_debug_room_start},
        {res::obj_player_debug, 7, 7, &shared_player_animation_end},
        {res::obj_player_debug, 9, 13, &obj_player_debug_key_press_enter},
        {res::obj_player_debug, 9, 17, &obj_player_debug_key_press_ctrl},
        {res::obj_player_debug, 9, 66, &obj_player_debug_key_press_b},
        {res::obj_player_debug, 9, 69, &obj_player_debug_key_press_e},
        {res::obj_player_debug, 2, 0, &obj_player_parent_alarm0},
    };
    for (const OwnEntry& row : rows)
        EXPECT_EQ(LookUpEvent(g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " subevent " << row.subevent;
    // Key code 32 is the space bar, which has no handler for either object or further up the
    // chain; the lookup must then end with null.
    for (int32_t object : {res::obj_player_variant_310, res::obj_player_debug})
        EXPECT_EQ(LookUpEvent(g_eventTables, object, 9, 32), nullptr) << "the parent knows no more";
}

} // namespace variant310test
