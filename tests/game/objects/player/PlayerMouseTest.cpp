/*
 * Tests how a player object answers the left, middle and right mouse buttons in a small scripted
 * world. PlayerMouse::Ready builds the room and the player and swaps the scripts that the buttons
 * lead to for fakes that log their names in m_calls. Some tests then drive the simulated device
 * through input passes, while others call a mouse handler directly. Results are read back from the
 * call log, the player's slots, global values and the instances left in the world. Ready has to
 * come first in a test, since the room, the player and the empty log come from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/player/ObjPlayer.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/game/objects/player/PlayerWorld.h"

namespace {

using namespace playertest;
using gml::Global;

// A scripted draw that gives random_real(n) = fraction x n.
constexpr int32_t Draw(double fraction) { return int32_t(fraction * 32768); }

// A value that holds no sprite gives -1, so a comparison with a sprite index fails cleanly instead
// of reading through a null pointer.
int32_t SpriteOf(const gml::GMLVarHandle& value)
{
    gml::GMLSpriteRef* sprite = value.ToSprite();
    return sprite ? sprite->GetIndex() : -1;
}

// A room of 34 x 18 cells (room 119's obstacle stands at (480, 256)), the obstacle and its scene pieces, the thrown
// weapon and the lock-on targets as 16 x 16 boxes.
class PlayerMouse : public PlayerWorld {
protected:
    // The call log is cleared last, so whatever the preparing input pass triggers is not counted
    // in a test. Pad mode is set to 0 because the left and right handlers do nothing while it is
    // 1.
    gml::GMLObjectInstance* Ready(int32_t room = rm_1)
    {
        m_extraSprites = {spr_57, spr_40, spr_73, spr_575, spr_802};
        m_extraObjects = {{obj_obstacle_11, -1, kBoxSprite},   {obj_scene_324, -1, -1},
                          {obj_scene_323, -1, -1},             {obj_thrown_weapon, -1, kBoxSprite},
                          {obj_enemy_166, -1, kBoxSprite},     {obj_enemy_658, -1, kBoxSprite},
                          {obj_marker_217, -1, kBoxSprite},    {obj_enemy_550, -1, kBoxSprite},
                          {obj_marker_470, -1, kBoxSprite},    {obj_player_bullet, -1, -1},
                          {obj_effect_35, -1, -1}};
        BuildRoom(std::vector<std::string>(18, std::string(34, '.')), room);
        gml::GMLObjectInstance* player = MakePlayerAt(100, 100);
        Global(gml::kGlobal_gamepad_mode) = 0;
        for (const char* name : {"scr_player_attack", "scr_player_throw_weapon", "scr_player_pick_up",
                                 "scr_play_lock_on_sound", "scr_play_lock_off_sound"})
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                // The name is captured as a pointer to a string literal, so it stays valid after
                // the loop that registers the fakes has ended.
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
        // The pointer over the window first: a button counts only once the pointer is known to be inside.
        Devices().mouse.inside = true;
        // Runs with no button down, so the first Buttons call of a test is seen as a change from
        // released to held.
        InputPass();
        m_calls.clear();
        return player;
    }
    // One input pass with the buttons so.
    void Buttons(bool left, bool middle, bool right)
    {
        // All three states are written each time, so a button passed as false is let go in the
        // same pass.
        Devices().mouse.left = left;
        Devices().mouse.middle = middle;
        Devices().mouse.right = right;
        InputPass();
    }
    size_t Count(const std::string& name) const { return size_t(std::count(m_calls.begin(), m_calls.end(), name)); }
};

// ---- Right button ----

struct RightCase {
    // Becomes the suffix of the generated test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    int32_t steps;
    size_t pickUps;
    size_t throws;
};

class RightButton : public PlayerMouse, public testing::WithParamInterface<RightCase> {};

// Holds the right button for the given number of passes, then lets go. The 20-step case logs no
// pick-up during its held steps, so the pick-up of the one-step case can only come from the
// release.
TEST_P(RightButton, ShortClicksPickUpAndLongPressesThrow)
{
    const RightCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready();
    for (int32_t step = 0; step < c.steps; ++step)
        Buttons(false, false, true);
    Buttons(false, false, false);
    EXPECT_EQ(Count("scr_player_pick_up"), c.pickUps);
    EXPECT_EQ(Count("scr_player_throw_weapon"), c.throws);
    // The count stops at 20: both 20 and 21 held steps leave it there, yet only the 21st brings a
    // throw.
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), c.pickUps ? 0 : 20) << "a pick-up clears the count";
}

// The cases sit on both sides of each limit: 19 steps still pick up, 20 do neither, and 21 throw.
INSTANTIATE_TEST_SUITE_P(Steps, RightButton,
                         testing::Values(RightCase{"OneStep", 1, 1, 0}, RightCase{"NineteenSteps", 19, 1, 0},
                                         RightCase{"TwentySteps", 20, 0, 0}, RightCase{"TwentyOneSteps", 21, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMouse, PadModeStopsLeftAndRightButNotTheMiddle)
{
    gml::GMLObjectInstance* player = Ready();
    Global(gml::kGlobal_gamepad_mode) = 1;
    // A count of 5 shows up both kinds of change: a held step would raise it and a short-click
    // release would clear it to 0.
    Slot(player, gml::kSlot_weapon_flag) = 5;
    gml::obj_player_mouse_global_left_held(player, player);
    gml::obj_player_mouse_global_right_held(player, player);
    gml::obj_player_mouse_global_right_released(player, player);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 5);
    gml::obj_player_mouse_global_middle_pressed(player, player);
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_play_lock_on_sound"});
}

// Two held passes give two calls, and the releasing pass adds none.
TEST_F(PlayerMouse, TheLeftButtonHeldAttacksEachStep)
{
    Ready();
    Buttons(true, false, false);
    Buttons(true, false, false);
    Buttons(false, false, false);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_player_attack", "scr_player_attack"}));
}

// ---- Lock-on ----

class LockOn : public PlayerMouse {
protected:
    // The second pass lets the button go, so that another Press in the same test counts as a new
    // press and not as a continued hold.
    void Press()
    {
        Buttons(false, true, false);
        Buttons(false, false, false);
    }
    // The globals run against the order of their letters: x goes to b and y to a.
    void Cursor(double x, double y)
    {
        Global(gml::kGlobal_hud_value_b) = x;
        Global(gml::kGlobal_hud_value_a) = y;
    }
    void ExpectRestored(gml::GMLObjectInstance* player)
    {
        EXPECT_EQ(Position(player), "(100, 100)");
        EXPECT_EQ(Real(player, gml::kSlot_image_xscale), 1.0);
        EXPECT_EQ(Real(player, gml::kSlot_image_yscale), 1.0);
    }
};

// A second enemy stands right under the cursor at (300, 100), so the expected -1234, the value for
// no lock, shows that the press releases the old target without taking the new one.
TEST_F(LockOn, ALiveTargetIsReleasedWhateverLiesUnderTheCursor)
{
    gml::GMLObjectInstance* player = Ready();
    gml::InstanceRecord* target = Create(obj_enemy_28, 200, 200);
    Create(obj_enemy_28, 300, 100);
    Global(gml::kGlobal_lock_target) = target->id;
    Cursor(300, 100);
    Press();
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_play_lock_off_sound"});
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), -1234);
    ExpectRestored(player);
}

TEST_F(LockOn, EmptyFloorLeavesTheLockAndRestoresThePlayer)
{
    gml::GMLObjectInstance* player = Ready();
    Create(obj_enemy_28, 300, 100);
    Global(gml::kGlobal_lock_target) = -1234;
    Cursor(200, 200);
    Press();
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), -1234);
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_play_lock_on_sound"}) << "which plays nothing without a target";
    // The x from before the press, kept in the slot; ExpectRestored then checks that the player is
    // back there.
    EXPECT_EQ(Real(player, gml::kSlot_saved_x), 100.0);
    ExpectRestored(player);
}

// The last touching instance of the last target object that meets the cursor wins.
TEST_F(LockOn, TheLastTouchingInstanceOfTheLastObjectIsLocked)
{
    gml::GMLObjectInstance* player = Ready();
    Create(obj_enemy_28, 200, 200);
    gml::InstanceRecord* second = Create(obj_enemy_28, 206, 200);
    Create(obj_enemy_28, 300, 300); // far from the cursor
    // The cursor lies 3 pixels from both enemies, so distance cannot decide between them and the
    // later one must win.
    Cursor(203, 200);
    Press();
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), second->id);
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_play_lock_on_sound"});
    ExpectRestored(player);

    // The lock is cleared first because a press with a live target would only release it.
    Global(gml::kGlobal_lock_target) = -1234;
    gml::InstanceRecord* marker = Create(obj_marker_470, 200, 200);
    Press();
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), marker->id) << "object 470 comes after the enemies";
}

// ---- Room 119's obstacle ----

class Obstacle : public PlayerMouse {
protected:
    // Puts the player 14 pixels to the left of the obstacle. The sprite and the ammo decide
    // whether the player counts as armed.
    gml::GMLObjectInstance* ReadyBeside(const gml::GMLVarHandle& sprite, double ammo)
    {
        gml::GMLObjectInstance* player = Ready(rm_119);
        Slot(player, gml::kSlot_x) = 466;
        Slot(player, gml::kSlot_y) = 256;
        Slot(player, gml::kSlot_facing) = 180;
        Slot(player, gml::kSlot_sprite_index) = sprite;
        Slot(player, gml::kSlot_ammo) = ammo;
        m_obstacle = Create(obj_obstacle_11, 480, 256)->instance;
        return player;
    }
    gml::GMLObjectInstance* m_obstacle = nullptr;
};

TEST_F(Obstacle, AnArmedPlayerBesideItDropsTheWeaponAndOpensIt)
{
    gml::GMLObjectInstance* player = ReadyBeside(gml::spr_57, 5);
    // Both draws are half of their range, which makes the throw exact: direction 180 - 70 - 20 =
    // 90 and speed 2.
    ScriptRandom({Draw(0.5), Draw(0.5)});
    gml::obj_player_mouse_global_left_held(player, player);
    // Destroying is deferred until this flush, so the player pointer must not be used after it.
    gml::instance_destroy_flush();
    EXPECT_TRUE(m_calls.empty()) << "no attack";
    EXPECT_TRUE(InstancesOf(obj_player).empty());
    gml::GMLObjectInstance* dropped = First(obj_thrown_weapon);
    ASSERT_NE(dropped, nullptr);
    EXPECT_DOUBLE_EQ(Real(dropped, gml::kSlot_x), 466 + gml::lengthdir_x(8, 90));
    EXPECT_DOUBLE_EQ(Real(dropped, gml::kSlot_y), 256 + gml::lengthdir_y(8, 90));
    EXPECT_EQ(Int(dropped, gml::kSlot_image_index), 0) << "weapon 0";
    EXPECT_EQ(Real(dropped, gml::kSlot_direction), 180 - 70 - 20.0);
    EXPECT_EQ(Real(dropped, gml::kSlot_speed), 2.0);
    EXPECT_EQ(Real(dropped, gml::kSlot_ammo), 5.0);
    gml::GMLObjectInstance* door = First(obj_scene_324);
    ASSERT_NE(door, nullptr);
    // Measured from the obstacle at (480, 256), this is 6 left and 16 down; the other piece lies 6
    // to the right.
    EXPECT_EQ(Position(door), "(474, 272)");
    EXPECT_EQ(SpriteOf(Slot(door, gml::kSlot_sprite_index)), spr_802);
    gml::GMLObjectInstance* piece = First(obj_scene_323);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(Position(piece), "(486, 256)");
    EXPECT_EQ(Real(piece, gml::kSlot_image_xscale), -1.0);
    EXPECT_EQ(SpriteOf(Slot(m_obstacle, gml::kSlot_sprite_index)), spr_575);
    EXPECT_EQ(Real(m_obstacle, gml::kSlot_image_index), 1.0);
    EXPECT_EQ(Real(m_obstacle, gml::kSlot_delay_timer), 2.0);
}

// With sprite 1 and no ammo nothing is dropped, but the scene still starts and the player is still
// removed. The active slot is read before the flush, while the player exists.
TEST_F(Obstacle, AnUnarmedPlayerOnlyGoes)
{
    gml::GMLObjectInstance* player = ReadyBeside(gml::spr_1, 0);
    gml::obj_player_mouse_global_left_held(player, player);
    EXPECT_EQ(Real(player, gml::kSlot_active), 1.0);
    gml::instance_destroy_flush();
    EXPECT_TRUE(InstancesOf(obj_player).empty());
    EXPECT_TRUE(InstancesOf(obj_thrown_weapon).empty());
    EXPECT_EQ(InstancesOf(obj_scene_324).size(), 1u);
}

TEST_F(Obstacle, AnOpenedObstacleOnlyGetsActiveAndTheAttackRuns)
{
    gml::GMLObjectInstance* player = ReadyBeside(gml::spr_57, 5);
    // Sprite 575 is what opening leaves on the obstacle, so setting it beforehand stands for one
    // already opened.
    Slot(m_obstacle, gml::kSlot_sprite_index) = gml::spr_575;
    gml::obj_player_mouse_global_left_held(player, player);
    EXPECT_EQ(Real(m_obstacle, gml::kSlot_active), 1.0);
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_player_attack"});
    EXPECT_TRUE(InstancesOf(obj_scene_324).empty());
}

TEST_F(Obstacle, AwayFromTheObstacleOrInAnotherRoomTheAttackRuns)
{
    gml::GMLObjectInstance* player = ReadyBeside(gml::spr_57, 5);
    // Now 180 pixels from the obstacle, with the room and the weapon unchanged.
    Slot(player, gml::kSlot_x) = 300;
    gml::obj_player_mouse_global_left_held(player, player);
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_player_attack"});
    EXPECT_TRUE(InstancesOf(obj_scene_324).empty());
}

// ---- The attack in play ----

// Sprite 57 with 3 rounds, the left button held: three shots over the frames, then none; each shot starts from
// sprite 57, which the end of the firing animation (sprite 40, four frames at 0.5) brings back.
TEST_F(PlayerMouse, HoldingTheLeftButtonFiresTheRoundsAndReturnsToTheWalk)
{
    gml::GMLObjectInstance* player = Ready();
    // Takes away the fake that Ready installed, so that the real attack runs.
    gml::GMLStubRegistry::Remove("scr_player_attack");
    // The stub below captures the frame counter and the shot list by reference, so it may run only
    // while this test body does.
    int32_t frame = 0;
    std::vector<std::string> shots;
    FakeStub("scr_line_blocked_by_three", [&](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
        shots.push_back("frame " + std::to_string(frame) + " from sprite " +
                        std::to_string(SpriteOf(Slot(self, gml::kSlot_sprite_index))));
        // Zero reports a clear line, which lets the shot go on.
        return gml::GMLVarHandle(0);
    });
    for (const char* name : {"scr_alert_enemies_to_noise", "scr_check_achievement_guns_for_show"})
        FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back(name);
            return gml::GMLVarHandle();
        });
    Slot(player, gml::kSlot_sprite_index) = gml::spr_57;
    Slot(player, gml::kSlot_ammo) = 3;
    Slot(player, gml::kSlot_delay_timer) = 0;
    // Shots come every 4 / 0.5 = 8 frames, at 0, 8 and 16, and the last animation is over by about
    // frame 24. The frames left over show that no fourth shot follows with the button still down.
    constexpr int32_t kFrames = 40;
    // The glow draws once a frame; each shot draws its bullet's direction and its shell's direction and speed.
    ScriptRandom(std::vector<int32_t>(kFrames + 3 * 3, 0));
    // Set on the device directly, since Buttons would add an input pass outside the counted
    // frames.
    Devices().mouse.left = true;
    for (frame = 0; frame < kFrames; ++frame)
        Frame();
    Devices().mouse.left = false;
    EXPECT_EQ(shots, (std::vector<std::string>{"frame 0 from sprite 57", "frame 8 from sprite 57",
                                               "frame 16 from sprite 57"}));
    EXPECT_EQ(InstancesOf(obj_player_bullet).size(), 3u);
    EXPECT_EQ(Int(player, gml::kSlot_ammo), 0);
    EXPECT_EQ(SpriteOf(Slot(player, gml::kSlot_sprite_index)), spr_57);
    EXPECT_EQ(Real(player, gml::kSlot_image_speed), 0.0) << "the walk stands";
    EXPECT_EQ(Count("scr_alert_enemies_to_noise"), 3u);
    EXPECT_EQ(Count("scr_check_achievement_guns_for_show"), 3u);
}

} // namespace
