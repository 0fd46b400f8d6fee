/*
 * Runs the player's whole step by hand and checks what its small per-frame checks leave behind:
 * the prompt on the level controllers, the level clear popup, the look flag, a sprite that winds
 * down, dripping blood and a countdown. A test builds a room from its art, makes the player,
 * writes the slots and globals that matter and then steps once or more. State carries over between
 * steps in the player's slots, so the number of steps and what changes between them are part of
 * each test that steps more than once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/player/ObjPlayer.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLText.h"
#include "platform/Input.h"
#include "tests/game/objects/player/PlayerWorld.h"

namespace {

using namespace playertest;
using gml::Global;

// The per-frame checks of the player's step, run by calling the step itself (the walk does nothing without keys).
class PlayerChecks : public PlayerWorld {
protected:
    // Keyboard mode is written after the player is made. A test that wants the pad must set the
    // global after this returns, as PlayerLookKey does.
    gml::GMLObjectInstance* Ready(const std::vector<std::string>& art, int32_t room = rm_1)
    {
        BuildRoom(art, room);
        gml::GMLObjectInstance* player = MakePlayer();
        Global(gml::kGlobal_gamepad_mode) = 0;
        return player;
    }
    void Step(gml::GMLObjectInstance* player) { gml::obj_player_step(player, player); }
    // Only the player's step runs here, so popups pile up and the length of the list counts the
    // notices shown so far. A title without text is kept as an empty string so that it still
    // counts.
    std::vector<std::u16string> PopupTitles()
    {
        std::vector<std::u16string> titles;
        for (gml::InstanceRecord* record : InstancesOf(obj_text_popup_174)) {
            const std::u16string* text = Slot(record->instance, gml::kSlot_title_text).ToString();
            titles.push_back(text ? *text : u"");
        }
        return titles;
    }
};

struct PromptCase {
    const char* name;
    double weaponDx; // a floor weapon this far right of the player; 0: none
    bool touchingKnockedDown;
    int32_t prompt;
};

class PlayerPrompt : public PlayerChecks, public testing::WithParamInterface<PromptCase> {};

TEST_P(PlayerPrompt, EveryControllerShowsIt)
{
    const PromptCase& c = GetParam();
    // Two controllers stand in the room, so a prompt written to just one of them would fail.
    gml::GMLObjectInstance* player = Ready({"L...L", ".P...", "....."});
    if (c.weaponDx != 0)
        Create(obj_debris_7, Real(player, gml::kSlot_x) + c.weaponDx, Real(player, gml::kSlot_y));
    if (c.touchingKnockedDown)
        Create(obj_enemy_knocked_down, Real(player, gml::kSlot_x) + 4, Real(player, gml::kSlot_y));
    Step(player);
    // global.execution_mode holds the prompt only until the walk recomputes it later in the step.
    std::vector<gml::InstanceRecord*> controllers = InstancesOf(obj_level_controller);
    ASSERT_EQ(controllers.size(), 2u);
    for (gml::InstanceRecord* controller : controllers)
        EXPECT_EQ(Int(controller->instance, gml::kSlot_cursor_style), c.prompt);
}

// The reach is below 32, not up to it: 31.9 gives prompt 2 and exactly 32 gives 0. A touched
// knocked-down enemy gives 1 even with a weapon 20 away, well within reach.
INSTANTIATE_TEST_SUITE_P(Reach, PlayerPrompt,
                         testing::Values(PromptCase{"WeaponJustWithinReach", 31.9, false, 2},
                                         PromptCase{"WeaponAtThirtyTwo", 32, false, 0},
                                         PromptCase{"NothingNear", 0, false, 0},
                                         PromptCase{"KnockedDownWinsOverWeapon", 20, true, 1}),
                         [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerChecks, TheClearNoticeShowsOncePerEnemyFreeStretch)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."});
    // The second step finds kSlot_clear_notice_shown already set and adds no popup.
    Step(player);
    Step(player);
    EXPECT_EQ(PopupTitles(), std::vector<std::u16string>{u"Level clear"}) << "once, with text 1513";
    gml::InstanceRecord* enemy = Create(obj_enemy_28, 56, 40);
    // The step that sees the enemy resets the flag to 0; without it the next clear stretch would
    // stay silent.
    Step(player);
    EXPECT_EQ(Int(player, gml::kSlot_clear_notice_shown), 0) << "an enemy clears it again";
    // No flush follows, so the next step must already leave the destroyed enemy out of its search.
    gml::instance_destroy(enemy->instance);
    Step(player);
    EXPECT_EQ(PopupTitles().size(), 2u) << "a level cleared again shows it again";
}

TEST_F(PlayerChecks, AnActiveLevelShowsNoNotice)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."});
    Global(gml::kGlobal_level_active) = 1;
    Step(player);
    EXPECT_TRUE(PopupTitles().empty());
    // This slot is set once nothing holds the clear back, even though the active level keeps the
    // popup from showing.
    EXPECT_EQ(Int(player, gml::kSlot_saved_solid), 1);
}

TEST_F(PlayerChecks, RoomFifteenNeverShowsTheNotice)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."}, rm_15);
    Step(player);
    EXPECT_TRUE(PopupTitles().empty());
    // The flag is set here without a popup, so the flag alone does not prove that a notice was
    // shown.
    EXPECT_EQ(Int(player, gml::kSlot_clear_notice_shown), 1);
}

// Rooms 118 and 119: a cleared level shows no notice while a set-piece enemy shows one of its listed sprites.
struct SetPieceCase {
    const char* name;
    int32_t room;
    int32_t object;
    // An address, so the sprite's value is read when the test runs and not when the table is
    // built.
    const gml::GMLVarHandle* sprite;
    bool notice;
};

class PlayerSetPieceNotice : public PlayerChecks, public testing::WithParamInterface<SetPieceCase> {};

TEST_P(PlayerSetPieceNotice, HoldsTheNoticeBackWhileAListedSpriteShows)
{
    const SetPieceCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."}, c.room);
    gml::InstanceRecord* enemy = Create(c.object, 56, 40);
    // The sprite is written through this record, so a failed creation has to end the case here.
    ASSERT_NE(enemy, nullptr);
    // The object's mere presence does not hold the notice back: the cases with an unlisted sprite
    // still expect it. Only the sprite written here decides.
    Var(enemy, gml::kSlot_sprite_index) = *c.sprite;
    Step(player);
    EXPECT_EQ(PopupTitles().size(), c.notice ? 1u : 0u);
    EXPECT_EQ(Int(player, gml::kSlot_saved_solid), c.notice ? 1 : 0);
    EXPECT_EQ(Int(player, gml::kSlot_clear_notice_shown), c.notice ? 1 : 0);
}

// Room, object and sprite must match together. Room 118 pairs object 457 with 795 and 796, and
// object 458 with 798 and 799; room 119 pairs object 469 with 816 and 817. Sprite 795 on object
// 458, or on object 457 in room 119, therefore lets the notice through.
INSTANTIATE_TEST_SUITE_P(
    Rooms, PlayerSetPieceNotice,
    testing::Values(SetPieceCase{"Room118Enemy457Sprite795", rm_118, obj_enemy_457, &gml::spr_795, false},
                    SetPieceCase{"Room118Enemy457Sprite796", rm_118, obj_enemy_457, &gml::spr_796, false},
                    SetPieceCase{"Room118Enemy457DeadSprite797", rm_118, obj_enemy_457, &gml::spr_797, true},
                    SetPieceCase{"Room118Enemy458Sprite798", rm_118, obj_enemy_458, &gml::spr_798, false},
                    SetPieceCase{"Room118Enemy458Sprite799", rm_118, obj_enemy_458, &gml::spr_799, false},
                    SetPieceCase{"Room118Enemy458Sprite795IsNotItsOwn", rm_118, obj_enemy_458, &gml::spr_795, true},
                    SetPieceCase{"Room118IgnoresEnemy469", rm_118, obj_enemy_469, &gml::spr_816, true},
                    SetPieceCase{"Room119Enemy469Sprite816", rm_119, obj_enemy_469, &gml::spr_816, false},
                    SetPieceCase{"Room119Enemy469Sprite817", rm_119, obj_enemy_469, &gml::spr_817, false},
                    SetPieceCase{"Room119Enemy469Sprite818", rm_119, obj_enemy_469, &gml::spr_818, true},
                    SetPieceCase{"Room119IgnoresEnemy457", rm_119, obj_enemy_457, &gml::spr_795, true},
                    SetPieceCase{"OtherRoomsIgnoreTheSprites", rm_1, obj_enemy_457, &gml::spr_795, true}),
    [](const testing::TestParamInfo<SetPieceCase>& info) { return std::string(info.param.name); });

// Either set piece is enough to hold the notice. The sprites go from 795 and 799 (held) to 797 and
// 799 (still held by the second) to 797 and 800, where the popup appears. The held steps must not
// mark the notice as shown, or the third step would add nothing.
TEST_F(PlayerChecks, RoomOneEighteenShowsTheNoticeTheStepAfterBothSetPiecesChangeSprite)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."}, rm_118);
    gml::InstanceRecord* first = Create(obj_enemy_457, 40, 40);
    gml::InstanceRecord* second = Create(obj_enemy_458, 56, 40);
    Var(first, gml::kSlot_sprite_index) = gml::spr_795;
    Var(second, gml::kSlot_sprite_index) = gml::spr_799;
    Step(player);
    Var(first, gml::kSlot_sprite_index) = gml::spr_797;
    Step(player);
    EXPECT_TRUE(PopupTitles().empty()) << "object 458 still shows sprite 799";
    Var(second, gml::kSlot_sprite_index) = gml::spr_800;
    Step(player);
    EXPECT_EQ(PopupTitles(), std::vector<std::u16string>{u"Level clear"});
}

// The look key: Shift (seen only by keyboard_check_direct) on the keyboard, the pad's look control with the pad;
// the other device's control does nothing.
struct LookKeyCase {
    const char* name;
    int32_t gamepadMode;
    bool shiftHeld;
    bool padLookHeld;
    int32_t look;
};

class PlayerLookKey : public PlayerChecks, public testing::WithParamInterface<LookKeyCase> {};

TEST_P(PlayerLookKey, FollowsTheActiveDevicesControl)
{
    const LookKeyCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."});
    int32_t padAsked = 0;
    // Counts its calls, so the test can tell a control that was never asked from one that was
    // asked and ignored.
    FakeStub("scr_pad_left_shoulder_held", [&](auto, auto, auto) {
        ++padAsked;
        return gml::GMLVarHandle(c.padLookHeld ? 1 : 0);
    });
    // With the pad active the step can also read the right stick; zeros keep it centred so that
    // only the look control matters.
    for (const char* stick : {"scr_pad_right_thumb_x", "scr_pad_right_thumb_y"})
        FakeStub(stick, [](auto, auto, auto) { return gml::GMLVarHandle(0); });
    Global(gml::kGlobal_gamepad_mode) = c.gamepadMode;
    // The key is set and the input pass run before the step, so that the step sees the new key
    // state.
    SetKey(Platform::Scancode::LeftShift, c.shiftHeld);
    InputPass();
    Step(player);
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_250), c.look);
    EXPECT_EQ(padAsked, c.gamepadMode == 1 ? 1 : 0) << "the pad's control is asked only while the pad plays";
    EXPECT_EQ(Global(gml::kGlobal_game_array_625).ReadIndex(0).ToInt(), c.look) << "look mode marks the array";
}

// The two "ignores" cases hold only the other device's control and expect 0, so a step that
// accepted either device would fail them.
INSTANTIATE_TEST_SUITE_P(
    Devices, PlayerLookKey,
    testing::Values(LookKeyCase{"KeyboardShiftHeld", 0, true, false, 1},
                    LookKeyCase{"KeyboardShiftUp", 0, false, false, 0},
                    LookKeyCase{"KeyboardIgnoresThePad", 0, false, true, 0},
                    LookKeyCase{"PadLookControlHeld", 1, false, true, 1},
                    LookKeyCase{"PadIgnoresShift", 1, true, false, 0}),
    [](const testing::TestParamInfo<LookKeyCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerChecks, SpriteElevenFiftyFourWindsDownThenGivesWay)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."});
    Slot(player, gml::kSlot_sprite_index) = gml::spr_1154;
    // Each step takes 0.2 off: 0.5 becomes 0.3, then 0.1. The third step would reach -0.1, so the
    // frame is set to 0 and the sprite changes to 1156. The first two are compared loosely because
    // 0.2 has no exact binary form; the last is exact.
    Slot(player, gml::kSlot_image_index) = 0.5;
    std::vector<double> frames;
    for (int step = 0; step < 3; ++step) {
        Step(player);
        frames.push_back(Real(player, gml::kSlot_image_index));
    }
    EXPECT_NEAR(frames[0], 0.3, 1e-12);
    EXPECT_NEAR(frames[1], 0.1, 1e-12);
    EXPECT_EQ(frames[2], 0.0);
    EXPECT_TRUE(Slot(player, gml::kSlot_sprite_index) == gml::spr_1156);
}

TEST_F(PlayerChecks, TheWoundedBodyDripsOnAScriptedTwo)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."});
    Slot(player, gml::kSlot_sprite_index) = gml::spr_1285;
    // The drop lands at facing - 33, so a facing of 33 gives angle 0 and a plain offset to the
    // right: 24 + 11 = 35.
    Slot(player, gml::kSlot_facing) = 33;
    // One number is drawn per step, so the first step makes no drop and the second makes one.
    ScriptRandom({0, 13107}); // round(random(5)): 0, then 1.99997, which rounds to 2
    Step(player);
    EXPECT_TRUE(InstancesOf(obj_gore_849).empty());
    Step(player);
    ASSERT_EQ(InstancesOf(obj_gore_849).size(), 1u);
    EXPECT_EQ(Position(InstancesOf(obj_gore_849)[0]->instance), "(35, 24)") << "11 px along facing - 33";
}

TEST_F(PlayerChecks, TheCountdownStopsAtZero)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."});
    // Starting at 1, the first step reaches 0 and the second must leave it there and not go on to
    // -1.
    Slot(player, gml::kSlot_player_timer_242) = 1;
    Step(player);
    Step(player);
    EXPECT_EQ(Int(player, gml::kSlot_player_timer_242), 0);
}

} // namespace
