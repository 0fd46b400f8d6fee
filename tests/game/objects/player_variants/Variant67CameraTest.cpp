/*
 * Checks where one step of character 67 leaves the view and its roll. The fixture puts the
 * character, the view and a fake mouse pointer at known places, and each test then brings about
 * one camera: aiming, by Shift or the pad's shoulder; dialogue, by taking control away while a box
 * or marker exists; or the free camera. After the step the tests read element 0 of the view arrays
 * and the slots left on instances. Expected places come from FollowMove, which restates the follow
 * rule, or from plain arithmetic with a wider tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/builtins/values/GMLMathematics.h"
#include "platform/Input.h"
#include "tests/game/objects/player_variants/Variant67World.h"

namespace variant67test {

using namespace playertest;
using gml::Global;

// The pointer position lives at namespace scope because the hooks are lambdas without captures.
// They read it when called, so a test may change it after ReadyAt, which resets it to the window's
// centre.
int32_t g_cameraPointerX = 0;
int32_t g_cameraPointerY = 0;

double ViewAt(const gml::GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

// Character 67 in a 320 x 320 room (centre (160, 160)) seen through a 160 x 90 view at (100, 100); the mouse in
// the kit's 1280 x 720 window.
class Variant67Camera : public Variant67World {
protected:
    // The view hooks outlive a test, so they are put back here. Without the flag, a test that
    // never called ReadyAt would overwrite them with a default m_hooks.
    void TearDown() override
    {
        if (m_pointerSet)
            gml::ViewHooks() = m_hooks;
        Variant67World::TearDown();
    }
    gml::GMLObjectInstance* ReadyAt(double x, double y, int32_t room = rm_1)
    {
        // 20 cells of 16 px give the 320 px on which FollowMove's room centre rests; another size
        // here needs a change there too.
        gml::GMLObjectInstance* character = ReadyCharacter(std::vector<std::string>(20, std::string(20, '.')), room);
        // The copy must be taken before the pointer hooks are replaced. A second ReadyAt in the
        // same test would save the replaced ones, so call it once.
        m_hooks = gml::ViewHooks();
        m_pointerSet = true;
        gml::ViewHooks().pointerX = [] { return g_cameraPointerX; };
        gml::ViewHooks().pointerY = [] { return g_cameraPointerY; };
        g_cameraPointerX = 640;
        g_cameraPointerY = 360;
        Slot(character, gml::kSlot_x) = x;
        Slot(character, gml::kSlot_y) = y;
        // Set after the character is made, so whatever its creation did to the view is overwritten
        // and the tests can count from (100, 100).
        gml::view_xview.Index(0) = 100;
        gml::view_yview.Index(0) = 100;
        return character;
    }
    // The dialogue camera holds the character: no control, a dialogue box open.
    gml::GMLObjectInstance* ReadyInDialogue(double x, double y, int32_t room = rm_1)
    {
        gml::GMLObjectInstance* character = ReadyAt(x, y, room);
        // In these tests this slot says who has control: 0 holds the character, 1 leaves it free.
        Slot(character, gml::kSlot_show_talk_indicator) = 0;
        Create(obj_dialogue_box, 0, 0);
        return character;
    }
    // The follow move writes this variable on the instance it frames, so its mere presence is the
    // sign and its value does not matter. It tells that some step followed the instance, not that
    // the latest one did.
    static bool Followed(gml::GMLObjectInstance* instance)
    {
        return instance->FindVariable(gml::kSlot_target_direction) != nullptr;
    }

    gml::GMLViewHooks m_hooks;
    bool m_pointerSet = false;
};

// One camera-follow move as the rule states it: the view's reference point (its centre, `shift` px left) closes
// `glide` of its distance to the lead point, `share` of the way from the instance toward the room centre (shifted
// alike) and raised by `lead`.
struct ViewPlace {
    // The view's top left corner in room pixels and its roll in degrees.
    double x, y, angle;
};
// Works through the same built-ins as the game, table rounding included, so tests can compare with
// it to 1e-9. The angle passed in is ignored, since a move replaces the roll and does not add to
// it.
ViewPlace FollowMove(ViewPlace view, double ix, double iy, double shift, double lead, double share = 0.2,
                     double glide = 0.1)
{
    const double cx = 320 / 2 - shift, cy = 320 / 2;
    // The direction runs from the centre out to the instance, so turning it by 180 degrees leads
    // back toward the centre.
    const double distance = gml::point_distance(ix, iy, cx, cy), direction = gml::point_direction(cx, cy, ix, iy);
    const double tx = ix + gml::lengthdir_x(distance * share, direction - 180);
    const double ty = iy + gml::lengthdir_y(distance * share, direction - 180) - lead;
    const double vx = view.x + 160 / 2 - shift, vy = view.y + 90 / 2;
    const double step = gml::point_distance(vx, vy, tx, ty) * glide, heading = gml::point_direction(vx, vy, tx, ty);
    // Corner and reference point differ by a constant, so the same step moves both. The doubled
    // direction makes the roll 0 straight left, right, above or below the centre and largest on
    // the diagonals, growing by one degree per 160 px.
    return {view.x + gml::lengthdir_x(step, heading), view.y + gml::lengthdir_y(step, heading),
            gml::lengthdir_y(distance / 160, direction * 2)};
}

// ---- The aim camera ----

struct AimCase {
    const char* name;
    int32_t gamepadMode;
    // In the table the rows with this layout are the ones that snap, with the mouse as well as
    // with the pad.
    bool shoulderLayout;
    int32_t mouseX, mouseY; // window pixels
    double stickX;          // the right stick, -32768..32768
    double viewWidth, viewHeight;
    double aimDx, aimDy;    // the aim point from the character at (160, 160)
    bool snaps;             // the view centres on the aim point, else closes a tenth of the way
};

class Variant67Aim : public Variant67Camera, public testing::WithParamInterface<AimCase> {};

// The shoulder stub reports held in every row, while Shift goes down only in the keyboard rows.
// The aim point is read from two slots of the character and the view is then checked against it.
TEST_P(Variant67Aim, AimPointAndView)
{
    const AimCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyAt(160, 160);
    gml::view_wview.Index(0) = c.viewWidth;
    gml::view_hview.Index(0) = c.viewHeight;
    Global(gml::kGlobal_gamepad_mode) = c.gamepadMode;
    Global(gml::kGlobal_pad_shoulder_layout) = c.shoulderLayout ? 1 : 0;
    g_cameraPointerX = c.mouseX;
    g_cameraPointerY = c.mouseY;
    FakeStub("scr_pad_left_shoulder_held", [](auto, auto, auto) { return gml::GMLVarHandle(1); });
    FakeStub("scr_pad_right_thumb_x", [&c](auto, auto, auto) { return gml::GMLVarHandle(c.stickX); });
    FakeStub("scr_pad_right_thumb_y", [](auto, auto, auto) { return gml::GMLVarHandle(0); });
    SetKey(Platform::Scancode::LeftShift, c.gamepadMode == 0);
    InputPass();
    Step(character);
    const double ax = 160 + c.aimDx, ay = 160 + c.aimDy;
    EXPECT_NEAR(Real(character, gml::kSlot_player_value_115), ax, 1e-9);
    EXPECT_NEAR(Real(character, gml::kSlot_player_value_116), ay, 1e-9);
    // With the mouse in the corner the aim point is (80, 115) and the view's centre (180, 145), so
    // a tenth of the way moves the view from (100, 100) to (90, 97).
    const double cx = 100 + c.viewWidth / 2, cy = 100 + c.viewHeight / 2;
    const double vx = c.snaps ? ax - c.viewWidth / 2 : 100 + (ax - cx) * 0.1;
    const double vy = c.snaps ? ay - c.viewHeight / 2 : 100 + (ay - cy) * 0.1;
    // Through the built-ins' sine table: a few hundredths off the exact glide.
    EXPECT_NEAR(ViewAt(gml::view_xview), vx, 0.05);
    EXPECT_NEAR(ViewAt(gml::view_yview), vy, 0.05);
    EXPECT_EQ(ViewAt(gml::view_angle), 0) << "at the room centre";
}

// The window is 8 times the view, so a pointer 640 px left and 360 px above its centre aims 80 and
// 45 px away. A full push of the stick gives 32768 * 0.006 = 196.608 px without the shoulder
// layout, but 25 px with it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Variant67Aim,
    testing::Values(AimCase{"MouseAtTheCentreAimsAtTheCharacter", 0, false, 640, 360, 0, 160, 90, 0, 0, false},
                    AimCase{"MouseAtTheCornerIsHalfAView", 0, false, 0, 0, 0, 160, 90, -80, -45, false},
                    AimCase{"ShoulderLayoutSnapsWithTheMouseToo", 0, true, 640, 360, 0, 160, 90, 0, 0, true},
                    AimCase{"PadAtRestLeads24Right", 1, true, 0, 0, 0, 160, 90, 24, 0, true},
                    AimCase{"PadFullRightIs25", 1, true, 0, 0, 32768, 960, 544, 25, 0, true},
                    AimCase{"PadWithoutShoulderLayoutUnclamped", 1, false, 0, 0, 32768, 160, 90, 32768 * 0.006, 0,
                            false}),
    CaseName<AimCase>);

// The character stands 160 px from the room centre at 45 degrees, about (273, 47). Doubling the
// direction gives 90 degrees, where the roll reaches its extreme for that distance.
TEST_F(Variant67Camera, TheAimRollIsAtMostOneDegreeAt160Pixels)
{
    const double x = 160 + gml::lengthdir_x(160, 45), y = 160 + gml::lengthdir_y(160, 45);
    gml::GMLObjectInstance* character = ReadyAt(x, y);
    SetKey(Platform::Scancode::LeftShift, true);
    InputPass();
    Step(character);
    EXPECT_NEAR(ViewAt(gml::view_angle), -1, 1e-3) << "lengthdir_y(1, 90)";
}

// ---- The dialogue camera ----

// Two speakers (boss 193 with its 32 px lead, then boss 570): two partial moves in table order, each from where
// the last left the view, and the roll of the last.
TEST_F(Variant67Camera, OneMovePerSpeakerInTableOrder)
{
    // The boss that should move the view first is made last, so following in creation order would
    // fail the test.
    gml::GMLObjectInstance* character = ReadyInDialogue(40, 40);
    gml::GMLObjectInstance* late = Create(obj_boss_570, 250, 60)->instance;
    gml::GMLObjectInstance* early = Create(obj_boss_193, 80, 280)->instance;
    Step(character);
    // The lead point is (78.4, 224) and the reference point (92, 145), so the first move leaves
    // the view near (98.64, 107.9). The second starts from there, which is why the order of the
    // two calls matters.
    ViewPlace expected = FollowMove({100, 100, 0}, 80, 280, 88, 32);
    expected = FollowMove(expected, 250, 60, 88, 0);
    EXPECT_NEAR(ViewAt(gml::view_xview), expected.x, 1e-9);
    EXPECT_NEAR(ViewAt(gml::view_yview), expected.y, 1e-9);
    EXPECT_NEAR(ViewAt(gml::view_angle), expected.angle, 1e-9);
    // Being followed clears this flag on the speaker.
    for (gml::GMLObjectInstance* speaker : {early, late})
        EXPECT_EQ(Int(speaker, gml::kSlot_player_flag_82), 0);
    EXPECT_FALSE(Followed(character));
}

// A speaker standing at the shifted centre: lead point (x, y - 32), no roll; the view settles with that point 88
// px left of its centre.
TEST_F(Variant67Camera, TheViewSettlesWithTheLeadPoint88PixelsLeftOfItsCentre)
{
    gml::GMLObjectInstance* character = ReadyInDialogue(40, 40);
    gml::GMLObjectInstance* speaker = Create(obj_scene_194, 160 - 88, 160)->instance;
    // Each step leaves nine tenths of the distance, and 0.9 to the power 300 is about 2e-14, so
    // the first 26 px shrink far below the tolerance. The view ends at about (80, 83).
    for (int i = 0; i < 300; ++i)
        Step(character);
    EXPECT_EQ(Real(speaker, gml::kSlot_view_offset_distance), 0);
    EXPECT_EQ(ViewAt(gml::view_angle), 0);
    EXPECT_NEAR(ViewAt(gml::view_xview) + 160 / 2 - 88, 160 - 88, 0.01);
    EXPECT_NEAR(ViewAt(gml::view_yview) + 90 / 2, 160 - 32, 0.01);
}

TEST_F(Variant67Camera, NoSpeakerLeavesTheViewAndItsRoll)
{
    gml::GMLObjectInstance* character = ReadyInDialogue(40, 40);
    // A roll other than 0 shows that the step leaves it alone; with 0 a reset would go unnoticed.
    gml::view_angle.Index(0) = 0.7;
    Step(character);
    EXPECT_EQ(ViewAt(gml::view_xview), 100);
    EXPECT_EQ(ViewAt(gml::view_yview), 100);
    EXPECT_EQ(ViewAt(gml::view_angle), 0.7);
}

// Who the dialogue camera follows, by the rows' conditions.
struct SpeakerCase {
    const char* name;
    int32_t object;
    int32_t slot;    // set on the instance (-1: none)
    double value;
    int32_t extra;   // another object made first (-1: none)
    int32_t room;
    int32_t hudFlag; // global.hud_flag_609
    int32_t interaction;
    bool followed;
};

class Variant67Speakers : public Variant67Camera, public testing::WithParamInterface<SpeakerCase> {};

TEST_P(Variant67Speakers, WhoIsFollowed)
{
    const SpeakerCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyInDialogue(40, 40, c.room);
    // Set once the world stands, so nothing done while making it can replace the row's values.
    Global(gml::kGlobal_hud_flag_609) = c.hudFlag;
    Global(gml::kGlobal_interaction_state) = c.interaction;
    if (c.extra >= 0)
        Create(c.extra, 0, 0);
    gml::GMLObjectInstance* speaker = Create(c.object, 200, 200)->instance;
    if (c.slot >= 0)
        Slot(speaker, c.slot) = c.value;
    Step(character);
    EXPECT_EQ(Followed(speaker), c.followed);
}

// Stands for no slot as well as no extra object; the test acts on either only when it is 0 or
// more.
constexpr int32_t kNone = -1;

// Most conditions come with a row that misses them. The fade needs both its flag and cutscene 590,
// the controller is followed even beside a fade without the flag, and flag 609 lets enemy 354 in
// but keeps enemy 361 out.
INSTANTIATE_TEST_SUITE_P(
    Rows, Variant67Speakers,
    testing::Values(
        SpeakerCase{"FadeWithACutscene", obj_fade, gml::kSlot_dialogue_flag, 1, obj_cutscene_590, rm_1, 0, 0, true},
        SpeakerCase{"FadeWithoutACutscene", obj_fade, gml::kSlot_dialogue_flag, 1, kNone, rm_1, 0, 0, false},
        SpeakerCase{"SceneControllerAlone", obj_scene_controller_580, kNone, 0, kNone, rm_1, 0, 0, true},
        SpeakerCase{"SceneControllerWithASilentFade", obj_scene_controller_580, kNone, 0, obj_fade, rm_1, 0, 0,
                    true},
        SpeakerCase{"SetPieceInPhase4", obj_set_piece_530, gml::kSlot_phase, 4, kNone, rm_1, 0, 0, true},
        SpeakerCase{"SetPieceInPhase3", obj_set_piece_530, gml::kSlot_phase, 3, kNone, rm_1, 0, 0, false},
        SpeakerCase{"Enemy549InPhase2", obj_enemy_549, gml::kSlot_phase, 2, kNone, rm_1, 0, 0, true},
        SpeakerCase{"Npc653WhileInteracting", obj_npc_653, kNone, 0, kNone, rm_1, 0, 2, true},
        SpeakerCase{"Npc653Otherwise", obj_npc_653, kNone, 0, kNone, rm_1, 0, 1, false},
        SpeakerCase{"Enemy354WithTheFlag", obj_enemy_354, kNone, 0, kNone, rm_1, 1, 0, true},
        SpeakerCase{"Enemy361WithTheFlag", obj_enemy_361, kNone, 0, kNone, rm_1, 1, 0, false},
        SpeakerCase{"Enemy361WithoutIt", obj_enemy_361, kNone, 0, kNone, rm_1, 0, 0, true},
        SpeakerCase{"Scene380InPhase1InRoom98", obj_scene_380, gml::kSlot_phase, 1, kNone, rm_98, 0, 0, true},
        SpeakerCase{"Scene380InPhase1ElseWhere", obj_scene_380, gml::kSlot_phase, 1, kNone, rm_1, 0, 0, false},
        SpeakerCase{"Scene215InControl", obj_scene_215, gml::kSlot_show_talk_indicator, 1, kNone, rm_1, 0, 0, true},
        SpeakerCase{"Scene215Held", obj_scene_215, gml::kSlot_show_talk_indicator, 0, kNone, rm_1, 0, 0, false}),
    CaseName<SpeakerCase>);

// The scene-controller row while a fade carries the dialogue (row 6 marks it): not followed.
TEST_F(Variant67Camera, AFadeThatSpeaksKeepsTheSceneControllerOut)
{
    // No cutscene exists here, so the fade is not followed itself, yet its dialogue flag is enough
    // to shut the controller out.
    gml::GMLObjectInstance* character = ReadyInDialogue(40, 40);
    Slot(Create(obj_fade, 10, 10)->instance, gml::kSlot_dialogue_flag) = 1;
    gml::GMLObjectInstance* controller = Create(obj_scene_controller_580, 200, 200)->instance;
    Step(character);
    EXPECT_FALSE(Followed(controller));
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 1);
}

struct Room98Case {
    const char* name;
    int32_t room;
    int32_t scenePhase; // -1: no obj_scene_380
    bool characterFollowed;
    int32_t savedSolid; // -1: untouched
};

class Variant67Room98 : public Variant67Camera, public testing::WithParamInterface<Room98Case> {};

// Marker 846 takes the place of the dialogue box here, so the setup goes through ReadyAt and takes
// control away by hand.
TEST_P(Variant67Room98, TheCharacterSpeaksUnlessScene380IsInPhase1)
{
    const Room98Case& c = GetParam();
    gml::GMLObjectInstance* character = ReadyAt(40, 40, c.room);
    Slot(character, gml::kSlot_show_talk_indicator) = 0;
    Create(obj_marker_846, 0, 0);
    if (c.scenePhase >= 0)
        Slot(Create(obj_scene_380, 200, 200)->instance, gml::kSlot_phase) = c.scenePhase;
    Step(character);
    EXPECT_EQ(Followed(character), c.characterFollowed);
    EXPECT_EQ(Int(character, gml::kSlot_player_flag_82), c.characterFollowed ? 0 : 1)
        << "the marker alone leaves the flag at 1 until the character is followed";
    // In room 98 the step writes saved_solid, 1 when the character is followed and 0 when scene
    // 380 is in phase 1. Elsewhere the variable must not even exist.
    if (c.savedSolid >= 0)
        EXPECT_EQ(Int(character, gml::kSlot_saved_solid), c.savedSolid);
    else
        EXPECT_EQ(character->FindVariable(gml::kSlot_saved_solid), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, Variant67Room98,
                         testing::Values(Room98Case{"Alone", rm_98, -1, true, 1},
                                         Room98Case{"Scene380InPhase2", rm_98, 2, true, 1},
                                         Room98Case{"Scene380InPhase1", rm_98, 1, false, 0},
                                         Room98Case{"OtherRooms", rm_1, -1, false, -1}),
                         CaseName<Room98Case>);

// ---- The free camera ----

TEST_F(Variant67Camera, TheCharacterInControlIsFramedWithoutRollAtTheCentre)
{
    // Standing at the room centre, the character is its own lead point. The view's centre (180,
    // 145) closes a tenth of the way to (160, 160), so the view goes to (98, 101.5), and the old
    // roll is replaced by 0.
    gml::GMLObjectInstance* character = ReadyAt(160, 160);
    gml::view_angle.Index(0) = 0.5;
    Step(character);
    const ViewPlace expected = FollowMove({100, 100, 0}, 160, 160, 0, 0);
    EXPECT_NEAR(ViewAt(gml::view_xview), expected.x, 1e-9);
    EXPECT_NEAR(ViewAt(gml::view_yview), expected.y, 1e-9);
    EXPECT_EQ(ViewAt(gml::view_angle), 0);
}

// The view's centre is (180, 145), so a fifth of the way to (260, 40) is (16, -21) and the view
// ends near (116, 79). The character is not framed in that step.
TEST_F(Variant67Camera, Scene571TakesTheViewAFifthPerStepEvenInControl)
{
    gml::GMLObjectInstance* character = ReadyAt(160, 160);
    gml::GMLObjectInstance* focus = Create(obj_scene_571, 260, 40)->instance;
    Step(character);
    EXPECT_NEAR(ViewAt(gml::view_xview), 100 + (260 - 180) * 0.2, 0.05) << "straight toward it, no shift";
    EXPECT_NEAR(ViewAt(gml::view_yview), 100 + (40 - 145) * 0.2, 0.05);
    EXPECT_EQ(Int(focus, gml::kSlot_player_flag_82), 0);
    EXPECT_FALSE(Followed(character));
}

struct FocusCase {
    const char* name;
    int32_t control;
    std::vector<int32_t> objects; // made at (240, 240)
    bool visible;                 // of the checkpoint
    // Kept apart from viewMoves because the view can also stay still with nobody framed, as with
    // the invisible checkpoint.
    bool characterFramed;
    bool viewMoves;
};

class Variant67Focus : public Variant67Camera, public testing::WithParamInterface<FocusCase> {};

TEST_P(Variant67Focus, WhoIsFramed)
{
    const FocusCase& c = GetParam();
    // Even from here a framed character moves the view: its lead point lies a fifth of the way to
    // the room centre, at (176, 148), so the view shifts by about (-0.4, 0.3).
    gml::GMLObjectInstance* character = ReadyAt(100 + 80, 100 + 45); // the character at the view's centre
    Slot(character, gml::kSlot_show_talk_indicator) = c.control;
    for (int32_t object : c.objects) {
        gml::GMLObjectInstance* made = Create(object, 240, 240)->instance;
        // Applied to each object of the row, though only the checkpoint rows differ in it.
        Slot(made, gml::kSlot_visible) = c.visible ? 1 : 0;
    }
    Step(character);
    EXPECT_EQ(Followed(character), c.characterFramed);
    // An exact comparison is right, since an untouched view keeps the 100 it was given and a move
    // of less than a pixel must still count.
    const bool moved = ViewAt(gml::view_xview) != 100 || ViewAt(gml::view_yview) != 100;
    EXPECT_EQ(moved, c.viewMoves);
}

// No dialogue box is made, so control 0 alone does not bring in the dialogue camera. The pickup
// takes the view only without control, and enemy 549 gives it back to the character even then.
INSTANTIATE_TEST_SUITE_P(
    Cases, Variant67Focus,
    testing::Values(FocusCase{"PickupInAScene", 0, {obj_pickup_233}, true, false, true},
                    FocusCase{"PickupWhileInControl", 1, {obj_pickup_233}, true, true, true},
                    FocusCase{"InvisibleCheckpointHoldsTheView", 0, {obj_checkpoint_302}, false, false, false},
                    FocusCase{"VisibleCheckpoint", 0, {obj_checkpoint_302}, true, false, true},
                    FocusCase{"Enemy549KeepsItOnTheCharacter", 0, {obj_pickup_233, obj_enemy_549}, true, true, true}),
    CaseName<FocusCase>);

} // namespace variant67test
