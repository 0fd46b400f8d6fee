#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/player/ObjPlayerParent.h"
#include "game/objects/player/ObjPlayerVariant160.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "platform/Input.h"
#include "tests/game/objects/player/ShieldWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace playertest;
using gml::Global;
using Platform::Scancode;

constexpr int32_t kShieldTopDraw = 32767; // a draw of random(n) just below n

double ShieldView(const gml::GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

class Shield : public ShieldWorld {
protected:
    void Step(gml::GMLObjectInstance* shield) { gml::obj_player_variant_160_step(shield, shield); }
    void Hold(Scancode key, bool held = true)
    {
        SetKey(key, held);
        InputPass();
    }
    gml::GMLObjectInstance* Bullet(gml::GMLObjectInstance* at, double direction)
    {
        gml::GMLObjectInstance* bullet = Create(obj_enemy_bullet, Real(at, gml::kSlot_x), Real(at, gml::kSlot_y))->instance;
        Slot(bullet, gml::kSlot_direction) = direction;
        return bullet;
    }
    // n bullets on the shield; the collision of the first.
    void Shoot(gml::GMLObjectInstance* shield, int32_t n, double direction)
    {
        std::vector<gml::GMLObjectInstance*> bullets;
        for (int32_t i = 0; i < n; ++i)
            bullets.push_back(Bullet(shield, direction));
        gml::obj_player_variant_160_collision_obj_enemy_bullet(shield, bullets.front());
    }
    int32_t Alarm(gml::GMLObjectInstance* shield, int32_t n)
    {
        return gml::AlarmOf(Slot(shield, gml::kSlot_alarm).ToAlarmArray(), n)->GetCountdown();
    }
    bool Alive(gml::GMLObjectInstance* shield) { return First(obj_player_variant_160) == shield; }
};

// ---- Create ----

struct ShieldCreateCase {
    const char* name;
    int32_t padMode;
    bool rightHeld;
    const char* calls;
};

class ShieldCreate : public Shield, public testing::WithParamInterface<ShieldCreateCase> {};

TEST_P(ShieldCreate, StartValuesLatchAndAchievement)
{
    const ShieldCreateCase& c = GetParam();
    BuildRoom({"....", ".P..", "...."});
    FakeShieldStubs();
    Global(gml::kGlobal_mask_number) = 4;
    Global(gml::kGlobal_mask_chosen) = 1;
    Devices().mouse.inside = true; // a button counts once the pointer is known to be inside
    InputPass();
    Devices().mouse.right = c.rightHeld;
    InputPass();
    m_gamepadMode = c.padMode;
    gml::GMLObjectInstance* shield = MakeShield(24, 24);
    std::string calls;
    for (const std::string& call : m_calls)
        calls += (calls.empty() ? "" : ", ") + call;
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Int(shield, gml::kSlot_player_flag_456), c.rightHeld ? 1 : 0);
    for (int32_t slot : std::initializer_list<int32_t>{gml::kSlot_image_speed, gml::kSlot_facing, gml::kSlot_ammo, gml::kSlot_delay_timer,
                         gml::kSlot_start_angle, gml::kSlot_shield_legs_frame, gml::kSlot_enemy_flag_274,
                         gml::kSlot_finish_sound_played, gml::kSlot_player_flag_233, gml::kSlot_option_texts})
        EXPECT_EQ(Real(shield, slot), 0) << "slot " << slot;
    EXPECT_EQ(Int(shield, gml::kSlot_hit_timer), 10);
    EXPECT_EQ(Int(shield, gml::kSlot_player_flag_84), 1);
    EXPECT_EQ(Int(shield, gml::kSlot_setpiece_sprite_149), -1);
    EXPECT_EQ(Int(shield, gml::kSlot_worn_mask), 4);
    EXPECT_EQ(Int(shield, gml::kSlot_has_mask), 1);
    EXPECT_TRUE(Slot(shield, gml::kSlot_sprite_copy) == Slot(shield, gml::kSlot_sprite_index));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ShieldCreate,
    testing::Values(ShieldCreateCase{"KeyboardButtonUp", 0, false, "achievement ACH_GLENBORROW"},
                    ShieldCreateCase{"KeyboardRightHeld", 0, true, "achievement ACH_GLENBORROW"},
                    ShieldCreateCase{"Pad", 1, false, "scr_init_input_latches, achievement ACH_GLENBORROW"}),
    CaseName<ShieldCreateCase>);

TEST_F(Shield, TheDebugSwapMakesNothingAndDestroysSelf)
{
    BuildRoom({"....", ".P..", "...."});
    FakeShieldStubs();
    Global(gml::kGlobal_debug_player) = 1;
    const size_t before = InstancesOf(obj_player_parent).size();
    MakeShield(24, 24);
    EXPECT_EQ(InstancesOf(obj_player_parent).size(), before);
    EXPECT_EQ(m_calls, std::vector<std::string>{"achievement ACH_GLENBORROW"}) << "the rest of the create runs";
}

TEST_F(Shield, TheFirstDrawReloadsTheMaskOffsetsOfTheHoldingSprite)
{
    gml::GMLObjectInstance* shield = Ready({"....", ".P..", "...."});
    ASSERT_FALSE(Slot(shield, gml::kSlot_sprite_copy) == gml::spr_330) << "the create saw the default sprite";
    Slot(shield, gml::kSlot_active) = 0;
    ScriptRandom({0});
    DrawPass();
    EXPECT_TRUE(Slot(shield, gml::kSlot_sprite_copy) == gml::spr_330);
    EXPECT_EQ(Int(shield, gml::kSlot_active), 0) << "reloaded, not marked";
}

// ---- Step and keys ----

TEST_F(Shield, HoldingWWithTheDefaultBindingsWalksTwiceAFrame)
{
    gml::GMLObjectInstance* shield = Ready({"....", "....", ".P..", "...."});
    const double y = Real(shield, gml::kSlot_y);
    Hold(Scancode::W); // the input update's W event
    Step(shield);      // and the forwarded one
    EXPECT_EQ(Real(shield, gml::kSlot_y), y - 4);
    EXPECT_EQ(Real(shield, gml::kSlot_player_flag_99), 0.5);
    EXPECT_EQ(Real(shield, gml::kSlot_shield_legs_frame), 0.5);
    EXPECT_EQ(Int(shield, gml::kSlot_start_angle), 90);
}

TEST_F(Shield, ABindingToAnotherKeyRunsTheWEventOnce)
{
    gml::GMLObjectInstance* shield = Ready({"....", "....", ".P..", "...."});
    Global(gml::kGlobal_key_up) = gml::GMLVarHandle(u"K");
    const double y = Real(shield, gml::kSlot_y);
    Hold(Scancode::K);
    Step(shield);
    EXPECT_EQ(Real(shield, gml::kSlot_y), y - 2);
    EXPECT_EQ(Real(shield, gml::kSlot_player_flag_99), 0.25);
}

struct ShieldProbeCase {
    const char* name;
    double x, y;
    double dx, dy;
};

class ShieldProbes : public Shield, public testing::WithParamInterface<ShieldProbeCase> {};

// A wall in cell (1, 0), x 16 to 32 and y 0 to 16; the W key at the given place.
TEST_P(ShieldProbes, WMovesByTheFirstFreeProbe)
{
    const ShieldProbeCase& c = GetParam();
    BuildRoom({".#..", "....", "...."});
    FakeShieldStubs();
    gml::GMLObjectInstance* shield = MakeShield(c.x, c.y);
    gml::obj_player_variant_160_keyboard_w(shield, shield);
    EXPECT_EQ(Real(shield, gml::kSlot_x), c.x + c.dx);
    EXPECT_EQ(Real(shield, gml::kSlot_y), c.y + c.dy);
    EXPECT_EQ(Real(shield, gml::kSlot_player_flag_99), 0.25) << "the legs walk whether or not it moved";
}

INSTANTIATE_TEST_SUITE_P(Wall, ShieldProbes,
                         testing::Values(ShieldProbeCase{"Open", 24, 30, 0, -2}, ShieldProbeCase{"SlidesLeft", 13, 21, -2, 0},
                                         ShieldProbeCase{"SlidesRight", 35, 21, 2, 0},
                                         ShieldProbeCase{"Blocked", 24, 21, 0, 0}),
                         CaseName<ShieldProbeCase>);

TEST_F(Shield, WAAndDHeldLeaveTheLegsAtFortyFive)
{
    gml::GMLObjectInstance* shield = Ready({"......", "......", "..P...", "......", "......"});
    SetKey(Scancode::W, true);
    SetKey(Scancode::A, true);
    SetKey(Scancode::D, true);
    InputPass();
    EXPECT_EQ(Int(shield, gml::kSlot_start_angle), 45);
    Step(shield);
    EXPECT_EQ(Int(shield, gml::kSlot_start_angle), 45);
}

struct ShieldStopCase {
    const char* name;
    int32_t hitTimer;
    bool menu;
    int32_t windowSolidAfter; // a solid window: the solid switches turn it off
};

class ShieldKeysStop : public Shield, public testing::WithParamInterface<ShieldStopCase> {};

TEST_P(ShieldKeysStop, NoMoveAndNoLegs)
{
    const ShieldStopCase& c = GetParam();
    gml::GMLObjectInstance* shield = Ready({"......", "..P.W.", "......"});
    gml::GMLObjectInstance* window = First(obj_window_55);
    Slot(window, gml::kSlot_solid) = 1;
    Slot(shield, gml::kSlot_hit_timer) = c.hitTimer;
    if (c.menu)
        Create(obj_menu_controller_137);
    const double x = Real(shield, gml::kSlot_x);
    gml::obj_player_variant_160_keyboard_d(shield, shield);
    EXPECT_EQ(Real(shield, gml::kSlot_x), x);
    EXPECT_EQ(Real(shield, gml::kSlot_player_flag_99), 0);
    EXPECT_EQ(Int(shield, gml::kSlot_active), 1);
    EXPECT_EQ(Int(window, gml::kSlot_solid), c.windowSolidAfter);
}

INSTANTIATE_TEST_SUITE_P(Keys, ShieldKeysStop,
                         testing::Values(ShieldStopCase{"HitTwice", 8, false, 1}, ShieldStopCase{"MenuOpen", 10, true, 1}),
                         CaseName<ShieldStopCase>);

TEST_F(Shield, AWalkingKeyLeavesTheWindowsNonSolid)
{
    gml::GMLObjectInstance* shield = Ready({"......", "..P.W.", "......"});
    gml::GMLObjectInstance* window = First(obj_window_55);
    Slot(window, gml::kSlot_solid) = 1;
    gml::obj_player_variant_160_keyboard_d(shield, shield);
    EXPECT_EQ(Int(window, gml::kSlot_solid), 0);
}

TEST_F(Shield, TheFinishingSoundPlaysOnceFromFrameThree)
{
    gml::GMLObjectInstance* shield = Ready({"....", ".P..", "...."}, 0, gml::spr_1378);
    Slot(shield, gml::kSlot_image_index) = 2.9;
    Step(shield);
    EXPECT_EQ(SoundsPlayed(), "");
    Slot(shield, gml::kSlot_image_index) = 3;
    Step(shield);
    Step(shield);
    EXPECT_EQ(SoundsPlayed(), "35");
    EXPECT_EQ(Int(shield, gml::kSlot_finish_sound_played), 1);
}

TEST_F(Shield, TheStepResetsThePrompt)
{
    gml::GMLObjectInstance* shield = Ready({"L...", ".P..", "...."});
    gml::GMLObjectInstance* controller = First(obj_level_controller);
    Slot(controller, gml::kSlot_cursor_style) = 2;
    Global(gml::kGlobal_execution_mode) = 1;
    Step(shield);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 0);
    EXPECT_EQ(Int(controller, gml::kSlot_cursor_style), 0);
}

TEST_F(Shield, AFiringPoseBreaksTheWindowAheadAndStaysInPlace)
{
    gml::GMLObjectInstance* shield = Ready({"....", ".PW.", "...."}, 0, gml::spr_336);
    const double x = Real(shield, gml::kSlot_x), y = Real(shield, gml::kSlot_y);
    ScriptRandom(Halves(24 * 2 + 1)); // each shard's speed and direction, the glass sound's choice
    Step(shield);
    EXPECT_EQ(Count(obj_window_55), 0);
    EXPECT_EQ(Count(obj_window_broken_56), 1);
    EXPECT_EQ(Count(obj_glass_shard), 24);
    EXPECT_EQ(m_calls, std::vector<std::string>{"stat Windows"});
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), 4);
    EXPECT_EQ(Real(shield, gml::kSlot_x), x);
    EXPECT_EQ(Real(shield, gml::kSlot_y), y);
}

TEST_F(Shield, TheRightButtonLatchFallsWhenReleased)
{
    gml::GMLObjectInstance* shield = Ready({"....", ".P..", "...."});
    Slot(shield, gml::kSlot_player_flag_456) = 1;
    Step(shield);
    EXPECT_EQ(Int(shield, gml::kSlot_player_flag_456), 0);
}

struct ShieldLookCase {
    const char* name;
    int32_t padMode;
    bool shiftHeld;
    int32_t shoulder;
    int32_t look;
    const char* calls;
};

class ShieldLook : public Shield, public testing::WithParamInterface<ShieldLookCase> {};

// Shift is not among the keys that keyboard_check reports: the keyboard never holds the look mode.
TEST_P(ShieldLook, FromThePadShoulderOnly)
{
    const ShieldLookCase& c = GetParam();
    gml::GMLObjectInstance* shield = Ready({"....", ".P..", "...."});
    Global(gml::kGlobal_gamepad_mode) = c.padMode;
    m_shoulder = c.shoulder;
    Hold(Scancode::LeftShift, c.shiftHeld);
    Step(shield);
    EXPECT_EQ(Int(shield, gml::kSlot_player_flag_233), c.look);
    std::string calls;
    for (const std::string& call : m_calls)
        calls += (calls.empty() ? "" : ", ") + call;
    EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ShieldLook,
    testing::Values(ShieldLookCase{"ShiftHeld", 0, true, 1, 0, ""},
                    ShieldLookCase{"PadShoulder", 1, false, 1, 1,
                             "scr_pad_movement_variant_160, scr_pad_actions_variant_160"},
                    ShieldLookCase{"PadNoShoulder", 1, true, 0, 0,
                             "scr_pad_movement_variant_160, scr_pad_actions_variant_160"}),
    CaseName<ShieldLookCase>);

// ---- View ----

class ShieldViewTest : public Shield {
protected:
    gml::GMLObjectInstance* ReadyAt(double x, double y)
    {
        BuildRoom(std::vector<std::string>(25, std::string(25, '.'))); // 400 x 400
        FakeShieldStubs();
        gml::GMLObjectInstance* shield = MakeShield(x, y);
        gml::view_wview.Index(0) = 160;
        gml::view_hview.Index(0) = 90;
        return shield;
    }
};

TEST_F(ShieldViewTest, GlidesATenthTowardThePlayerPulledAFifthToTheCentre)
{
    gml::GMLObjectInstance* shield = ReadyAt(300, 100);
    gml::view_xview.Index(0) = 0;
    gml::view_yview.Index(0) = 0;
    Step(shield);
    const double distance = gml::point_distance(300, 100, 200, 200), direction = gml::point_direction(200, 200, 300, 100);
    const double tx = 300 + gml::lengthdir_x(distance * 0.2, direction - 180);
    const double ty = 100 + gml::lengthdir_y(distance * 0.2, direction - 180);
    // The glide goes through a distance and a direction: a little off the straight tenth.
    EXPECT_NEAR(ShieldView(gml::view_xview), (tx - 80) * 0.1, 0.01);
    EXPECT_NEAR(ShieldView(gml::view_yview), (ty - 45) * 0.1, 0.01);
    EXPECT_EQ(Real(shield, gml::kSlot_player_value_205), ShieldView(gml::view_xview));
    EXPECT_EQ(Real(shield, gml::kSlot_player_value_206), ShieldView(gml::view_yview));

    // A view centred on the target stays.
    gml::view_xview.Index(0) = tx - 80;
    gml::view_yview.Index(0) = ty - 45;
    Step(shield);
    EXPECT_NEAR(ShieldView(gml::view_xview), tx - 80, 1e-9);
    EXPECT_NEAR(ShieldView(gml::view_yview), ty - 45, 1e-9);
}

TEST_F(ShieldViewTest, OneHundredSixtyPixelsAlongFortyFiveTiltMinusOne)
{
    gml::GMLObjectInstance* shield =
        ReadyAt(200 + gml::lengthdir_x(160, 45), 200 + gml::lengthdir_y(160, 45));
    Step(shield);
    EXPECT_NEAR(ShieldView(gml::view_angle), -1, 1e-9);
}

TEST_F(ShieldViewTest, TheFrozenWalkRunsWhileCarriedAndLocked)
{
    gml::GMLObjectInstance* shield = ReadyAt(100, 100);
    gml::GMLObjectInstance* controller = Create(obj_level_controller)->instance;
    Slot(controller, gml::kSlot_menu_locked) = 1;
    Slot(shield, gml::kSlot_persistent) = 1;
    Slot(shield, gml::kSlot_step_x) = 1;
    Slot(shield, gml::kSlot_step_y) = -2;
    Step(shield);
    EXPECT_EQ(Real(shield, gml::kSlot_x), 101);
    EXPECT_EQ(Real(shield, gml::kSlot_y), 98);
    EXPECT_DOUBLE_EQ(Real(shield, gml::kSlot_player_flag_99), 0.4);
    EXPECT_DOUBLE_EQ(Real(shield, gml::kSlot_image_index), 0.15);
    Slot(controller, gml::kSlot_menu_locked) = 0;
    Step(shield);
    EXPECT_EQ(Real(shield, gml::kSlot_x), 101) << "not locked: no walk";
}

// ---- Bullets ----

struct ShieldArcCase {
    const char* name;
    double direction; // facing 0: the front line is 180
    bool sideHit;
};

class ShieldArc : public Shield, public testing::WithParamInterface<ShieldArcCase> {};

TEST_P(ShieldArc, SixtyDegreesOffTheFrontIsBlocked)
{
    const ShieldArcCase& c = GetParam();
    gml::GMLObjectInstance* shield = Ready({"....", ".P..", "...."});
    // The splash's two draws; a side hit's blood (8, two middle drops at the bound 1.5: 11, 5 for one bullet)
    // and a coin that spares him.
    ScriptRandom(c.sideHit ? Then(Halves(2 + 8 + 11 + 5), {0}) : Halves(2));
    Shoot(shield, 1, c.direction);
    EXPECT_TRUE(Alive(shield));
    EXPECT_EQ(Count(obj_gore_15) > 0, c.sideHit);
    EXPECT_EQ(Real(shield, gml::kSlot_attack_angle) == c.direction, c.sideHit);
    EXPECT_EQ(Real(shield, gml::kSlot_image_xscale), 1);
    EXPECT_EQ(Int(shield, gml::kSlot_hit_timer), 9);
}

INSTANTIATE_TEST_SUITE_P(Edges, ShieldArc,
                         testing::Values(ShieldArcCase{"Sixty", 120, false}, ShieldArcCase{"SixtyOnTheOtherSide", 240, false},
                                         ShieldArcCase{"JustOutside", 119.999, true}),
                         CaseName<ShieldArcCase>);

struct ShieldAbsorbCase {
    const char* name;
    int32_t bullets;
    int32_t hitTimer;
    int32_t bodyDead;
    int32_t alarm1;
};

class ShieldAbsorbs : public Shield, public testing::WithParamInterface<ShieldAbsorbCase> {};

TEST_P(ShieldAbsorbs, TheFrontBulletsInOneStep)
{
    const ShieldAbsorbCase& c = GetParam();
    gml::GMLObjectInstance* shield = Ready({"....", ".P..", "...."});
    Slot(shield, gml::kSlot_hit_timer) = c.hitTimer;
    ScriptRandom(Halves(2 * c.bullets));
    Shoot(shield, c.bullets, 180);
    EXPECT_EQ(Count(obj_enemy_bullet), 0);
    EXPECT_EQ(Count(obj_gore_13), c.bullets);
    EXPECT_EQ(Int(shield, gml::kSlot_enemy_value_68), c.bullets);
    EXPECT_EQ(Int(shield, gml::kSlot_enemy_flag_274), c.bodyDead);
    EXPECT_EQ(Alarm(shield, 1), c.alarm1);
    EXPECT_TRUE(Alive(shield));
}

INSTANTIATE_TEST_SUITE_P(Counts, ShieldAbsorbs,
                         testing::Values(ShieldAbsorbCase{"FourLeaveTheBodyAlive", 4, 10, 0, 0},
                                         ShieldAbsorbCase{"FiveKillIt", 5, 10, 1, 1},
                                         ShieldAbsorbCase{"TheHoldTimesOut", 1, 1, 0, 5}),
                         CaseName<ShieldAbsorbCase>);

TEST_F(Shield, ADeadBodyEndsTheHitEnlarged)
{
    gml::GMLObjectInstance* shield = Ready({"....", ".P..", "...."});
    Slot(shield, gml::kSlot_enemy_flag_274) = 1;
    ScriptRandom(Halves(2));
    Shoot(shield, 1, 0);
    EXPECT_TRUE(Alive(shield));
    EXPECT_EQ(Real(shield, gml::kSlot_image_xscale), 1.5);
}

TEST_F(Shield, ASideHitByTwoIsFatalAndBloodier)
{
    gml::GMLObjectInstance* shield = Ready({"....", ".P..", "...."}, 0);
    // Splashes 4, blood 16 + (1 + 4 + 1 + 4 + 1) + 10, the deaths 7 (no coin for two).
    ScriptRandom(Halves(4 + 16 + 11 + 10 + 7));
    Shoot(shield, 2, 0);
    EXPECT_FALSE(Alive(shield));
    ASSERT_EQ(Count(obj_corpse), 1);
    EXPECT_TRUE(Slot(First(obj_corpse), gml::kSlot_sprite_index) == gml::spr_265);
    ASSERT_EQ(Count(obj_player_dead), 1);
    gml::GMLObjectInstance* dead = First(obj_player_dead);
    EXPECT_TRUE(Slot(dead, gml::kSlot_sprite_index) == gml::spr_49);
    EXPECT_EQ(Real(dead, gml::kSlot_direction), 0);
    EXPECT_EQ(Count(obj_gore_211), 1);
}

struct ShieldMiddleRunCase {
    const char* name;
    int32_t boundDraw;
    int32_t drops;
};

class ShieldMiddleRun : public Shield, public testing::WithParamInterface<ShieldMiddleRunCase> {};

// Three side bullets: the middle run's bound 1 + random(3), drawn before each test.
TEST_P(ShieldMiddleRun, MakesOneToHitsPlusOneDrops)
{
    const ShieldMiddleRunCase& c = GetParam();
    gml::GMLObjectInstance* shield = Ready({"....", ".P..", "...."});
    std::vector<int32_t> draws = Halves(6 + 24);
    for (int32_t i = 0; i < c.drops; ++i)
        draws = Then(Then(draws, {c.boundDraw}), Halves(4));
    draws = Then(Then(draws, {c.boundDraw}), Halves(15 + 7));
    ScriptRandom(draws);
    Shoot(shield, 3, 0);
    int32_t middle = 0;
    for (gml::InstanceRecord* drop : InstancesOf(obj_gore_15))
        middle += Slot(drop->instance, gml::kSlot_sprite_index) == gml::spr_90 ? 0 : 1;
    EXPECT_EQ(middle, c.drops);
}

INSTANTIATE_TEST_SUITE_P(Bounds, ShieldMiddleRun,
                         testing::Values(ShieldMiddleRunCase{"Least", 0, 1}, ShieldMiddleRunCase{"Most", kShieldTopDraw, 4}),
                         CaseName<ShieldMiddleRunCase>);

// ---- Draw ----

class ShieldDraw : public Shield {
protected:
    std::vector<std::string> DrawFrame(int32_t glowDraw = 0)
    {
        const size_t before = Draws().Lines().size();
        ScriptRandom({glowDraw});
        DrawPass();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    void Aim(double x, double y)
    {
        Global(gml::kGlobal_hud_value_b) = x;
        Global(gml::kGlobal_hud_value_a) = y;
    }
};

TEST_F(ShieldDraw, OneFrameGlowShadowsLegsBodyAndMask)
{
    gml::GMLObjectInstance* shield = Ready({"......", ".P....", "......", "......"});
    Slot(shield, gml::kSlot_has_mask) = 1;
    Slot(shield, gml::kSlot_attack_cooldown) = 6;
    Aim(24, 80);
    Draws().SetSpriteCorners(false);
    const std::vector<std::string> lines = DrawFrame(kHalf);
    KIT_EXPECT_GOLDEN(lines, std::string(PLAYER_GOLDEN_DIR) + "/shield_frame.txt");
    EXPECT_EQ(Real(shield, gml::kSlot_facing), -6) << "6 degrees toward the cursor below, not wrapped";
    EXPECT_DOUBLE_EQ(Real(shield, gml::kSlot_shield_legs_frame), 0.05) << "turned: the held enemy shuffles";
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_draw_mask"});
}

TEST_F(ShieldDraw, AHalfTurnTakesThirtyFrames)
{
    gml::GMLObjectInstance* shield = Ready({"......", ".P....", "......", "......"});
    Aim(-100, 24);
    for (int32_t frame = 1; frame <= 29; ++frame)
        DrawFrame();
    EXPECT_EQ(Real(shield, gml::kSlot_facing), 174);
    DrawFrame();
    EXPECT_EQ(Real(shield, gml::kSlot_facing), 180);
}

TEST_F(ShieldDraw, TheCooldownWidensTheGlowAndFallsByThree)
{
    gml::GMLObjectInstance* shield = Ready({"......", ".P....", "......", "......"});
    Slot(shield, gml::kSlot_attack_cooldown) = 25;
    Slot(shield, gml::kSlot_hit_timer) = 8;
    Aim(80, 24);
    std::vector<std::string> least = DrawFrame(0);
    Slot(shield, gml::kSlot_attack_cooldown) = 25;
    std::vector<std::string> most = DrawFrame(kShieldTopDraw);
    auto circle = [](const std::vector<std::string>& lines) {
        auto found = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("circle ", 0) == 0; });
        return found == lines.end() ? std::string() : *found;
    };
    EXPECT_NE(circle(least).find("inner 0.313725501 0.313725501 0.313725501"), std::string::npos) << circle(least);
    EXPECT_NE(circle(least), circle(most));
    std::vector<int32_t> cooldowns;
    for (int32_t frame = 0; frame < 9; ++frame) {
        cooldowns.push_back(Int(shield, gml::kSlot_attack_cooldown));
        DrawFrame();
    }
    EXPECT_EQ(cooldowns, (std::vector<int32_t>{22, 19, 16, 13, 10, 7, 4, 1, 1}));
}

TEST_F(ShieldDraw, APersistentShieldDrawsNothing)
{
    gml::GMLObjectInstance* shield = Ready({"......", ".P....", "......", "......"});
    Slot(shield, gml::kSlot_persistent) = 1;
    Slot(shield, gml::kSlot_delay_timer) = 5;
    const size_t before = Draws().Lines().size();
    DrawPass(); // no draw either
    for (size_t i = before; i < Draws().Lines().size(); ++i)
        EXPECT_NE(Draws().Lines()[i].rfind("  item ", 0), 0u) << Draws().Lines()[i];
    EXPECT_EQ(Int(shield, gml::kSlot_delay_timer), 5);
}

// ---- Events ----

struct ShieldAlarmCase {
    const char* name;
    int32_t bodyDead;
    int32_t spriteDraw, frameDraw;
    const gml::GMLVarHandle* sprite;
    int32_t frame;
};

class ShieldAlarm : public Shield, public testing::WithParamInterface<ShieldAlarmCase> {};

TEST_P(ShieldAlarm, DropsTheBodyAndBringsThePlayerBack)
{
    const ShieldAlarmCase& c = GetParam();
    gml::GMLObjectInstance* shield = Ready({"......", "..P...", "......"}, 90, gml::spr_328, 7);
    Slot(shield, gml::kSlot_enemy_flag_274) = c.bodyDead;
    ScriptRandom({c.spriteDraw, c.frameDraw, 0, 0}); // sprite, frame, speed; the new player's hit allowance
    gml::obj_player_variant_160_alarm1(shield, shield);
    EXPECT_FALSE(Alive(shield));
    ASSERT_EQ(Count(obj_corpse), 1);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    EXPECT_TRUE(Slot(corpse, gml::kSlot_sprite_index) == *c.sprite);
    EXPECT_EQ(Int(corpse, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 270) << "facing - 180";
    gml::GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Int(player, gml::kSlot_ammo), 7);
    EXPECT_TRUE(Slot(player, gml::kSlot_portrait_sprite) == gml::spr_175) << "the armed sprite of the held gun";
    EXPECT_FALSE(Slot(player, gml::kSlot_sprite_index) == gml::spr_175) << "as its create left it";
}

INSTANTIATE_TEST_SUITE_P(Bodies, ShieldAlarm,
                         testing::Values(ShieldAlarmCase{"DiedFirstSprite", 1, 0, kShieldTopDraw, &gml::spr_265, 1},
                                         ShieldAlarmCase{"DiedRareSprite", 1, kShieldTopDraw, 0, &gml::spr_267, 0},
                                         ShieldAlarmCase{"TimedOut", 0, kShieldTopDraw, kShieldTopDraw, &gml::spr_266, 2},
                                         ShieldAlarmCase{"TimedOutFirstSprite", 0, 0, 0, &gml::spr_264, 0}),
                         CaseName<ShieldAlarmCase>);

struct ShieldMouseCase {
    const char* name;
    int32_t padMode;
    const char* calls;
};

class ShieldMouse : public Shield, public testing::WithParamInterface<ShieldMouseCase> {};

TEST_P(ShieldMouse, ButtonsFireAndLetGoOnlyWithoutThePad)
{
    gml::GMLObjectInstance* shield = Ready({"....", ".P..", "...."});
    Global(gml::kGlobal_gamepad_mode) = GetParam().padMode;
    gml::obj_player_variant_160_mouse_global_left_held(shield, shield);
    gml::obj_player_variant_160_mouse_global_right_pressed(shield, shield);
    gml::obj_player_variant_160_animation_end(shield, shield);
    std::string calls;
    for (const std::string& call : m_calls)
        calls += (calls.empty() ? "" : ", ") + call;
    EXPECT_EQ(calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ShieldMouse,
    testing::Values(ShieldMouseCase{"Mouse", 0, "scr_player_attack_alt, scr_player_drop_body, scr_body_carrier_animation_end"},
                    ShieldMouseCase{"Pad", 1, "scr_body_carrier_animation_end"}),
    CaseName<ShieldMouseCase>);

TEST_F(Shield, RoomStartOfACarriedShieldRestoresTheShiftedView)
{
    gml::GMLObjectInstance* shield = Ready({"....", ".P..", "...."});
    Slot(shield, gml::kSlot_persistent) = 1;
    Slot(shield, gml::kSlot_option_texts) = 1;
    Slot(shield, gml::kSlot_room_amount_137) = 10;
    Slot(shield, gml::kSlot_room_amount_138) = -4;
    Slot(shield, gml::kSlot_player_value_205) = 100;
    Slot(shield, gml::kSlot_player_value_206) = 50;
    gml::obj_player_variant_160_room_start(shield, shield);
    EXPECT_EQ(Real(shield, gml::kSlot_x), 34);
    EXPECT_EQ(Real(shield, gml::kSlot_y), 20);
    EXPECT_EQ(ShieldView(gml::view_xview), 110);
    EXPECT_EQ(ShieldView(gml::view_yview), 46);
    EXPECT_EQ(Int(shield, gml::kSlot_option_texts), 0);
    EXPECT_EQ(Alarm(shield, 0), 36);
}

TEST_F(Shield, RoomStartOfANewRoomCentresAndTiltsTheView)
{
    gml::GMLObjectInstance* shield = Ready({"....", ".P..", "...."});
    gml::view_wview.Index(0) = 160;
    gml::view_hview.Index(0) = 90;
    gml::obj_player_variant_160_room_start(shield, shield);
    EXPECT_EQ(ShieldView(gml::view_angle), 1);
    EXPECT_EQ(ShieldView(gml::view_xview), 24 - 80);
    EXPECT_EQ(ShieldView(gml::view_yview), 24 - 45);
}

TEST_F(Shield, ShiftAndCtrlInOneFrameToggleTwice)
{
    gml::GMLObjectInstance* shield = Ready({"....", ".P..", "...."});
    gml::event_perform(shield, shield, gml::eGMLEvent_KeyPress, 16);
    EXPECT_EQ(Int(shield, gml::kSlot_player_flag_233), 1);
    gml::event_perform(shield, shield, gml::eGMLEvent_KeyPress, 17);
    EXPECT_EQ(Int(shield, gml::kSlot_player_flag_233), 0);
    Global(gml::kGlobal_gamepad_mode) = 1;
    gml::event_perform(shield, shield, gml::eGMLEvent_KeyPress, 16);
    EXPECT_EQ(Int(shield, gml::kSlot_player_flag_233), 0) << "Shift does nothing in pad mode";
}

// ---- A hold with the real scripts ----

TEST_F(Shield, AHoldFiresThenLetsGoAndThePlayerCarriesTheGunOn)
{
    gml::GMLObjectInstance* shield = Ready({"......", "..P...", "......"}, 0, gml::spr_330, 3);
    FakeShieldStubs(false);
    m_calls.clear();
    ScriptRandom(Halves(32)); // each pellet's direction and speed
    gml::obj_player_variant_160_mouse_global_left_held(shield, shield);
    EXPECT_EQ(Count(obj_player_bullet), 16);
    EXPECT_TRUE(Slot(shield, gml::kSlot_sprite_index) == gml::spr_337);
    gml::obj_player_variant_160_animation_end(shield, shield);
    EXPECT_TRUE(Slot(shield, gml::kSlot_sprite_index) == gml::spr_330);

    gml::obj_player_variant_160_mouse_global_right_pressed(shield, shield);
    EXPECT_TRUE(Slot(shield, gml::kSlot_sprite_index) == gml::spr_1378) << "hit_timer 10: the drop animation";
    Slot(shield, gml::kSlot_image_index) = 3;
    Step(shield);
    EXPECT_EQ(SoundsPlayed(), "0 35") << "the shot, then the finishing sound";
    ScriptRandom({0, 0}); // the corpse's speed; the new player's hit allowance
    gml::obj_player_variant_160_animation_end(shield, shield);
    EXPECT_FALSE(Alive(shield));
    ASSERT_EQ(Count(obj_corpse), 1);
    EXPECT_TRUE(Slot(First(obj_corpse), gml::kSlot_sprite_index) == gml::spr_1381);
    gml::GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(Slot(player, gml::kSlot_sprite_index) == gml::spr_100);
    EXPECT_EQ(Int(player, gml::kSlot_ammo), 2);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_alert_enemies_to_noise", "scr_set_start_facing at (40, 24)"}))
        << "the shot's noise, the new player's create";
}

// ---- Tables ----

struct ShieldEntry {
    int32_t kind, subevent;
    gml::GMLEventHandler handler;
    bool operator==(const ShieldEntry& o) const
    {
        return kind == o.kind && subevent == o.subevent && handler == o.handler;
    }
};

TEST(ShieldTables, HoldItsEntries)
{
    using namespace gml;
    EXPECT_EQ(g_createHandlers[res::obj_player_variant_160], &obj_player_variant_160_create);
    EXPECT_EQ(g_stepHandlers[res::obj_player_variant_160], &obj_player_variant_160_step);
    EXPECT_EQ(g_drawHandlers[res::obj_player_variant_160], &obj_player_variant_160_draw);
    const std::vector<ShieldEntry> expected = {
        {2, 0, &obj_player_parent_alarm0},
        {2, 1, &obj_player_variant_160_alarm1},
        {4, 25, &obj_player_variant_160_collision_obj_enemy_bullet},
        {5, 65, &obj_player_variant_160_keyboard_a},
        {5, 68, &obj_player_variant_160_keyboard_d},
        {5, 83, &obj_player_variant_160_keyboard_s},
        {5, 87, &obj_player_variant_160_keyboard_w},
        {6, 50, &obj_player_variant_160_mouse_global_left_held},
        {6, 54, &obj_player_variant_160_mouse_global_right_pressed},
        {7, 4, &obj_player_variant_160_room_start},
        {7, 7, &obj_player_variant_160_animation_end},
        {9, 13, &obj_player_variant_160_keypress_enter},
        {9, 16, &obj_player_variant_160_keypress_shift},
        {9, 17, &obj_player_variant_160_keypress_ctrl},
    };
    std::vector<ShieldEntry> entries;
    const EventDispatcher* row = g_eventDispatchers[res::obj_player_variant_160];
    for (int32_t e = 0; row && e < row->entryCount; ++e)
        entries.push_back({row->entries[e].kind, row->entries[e].subevent, row->entries[e].handler});
    EXPECT_EQ(entries, expected);
}

} // namespace
