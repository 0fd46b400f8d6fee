#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/objects/level_control/LevelControllerHud.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "tests/game/objects/level_control/LevelWorld.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/SourcePaths.h"

namespace leveltest::controller_hud_cases {

using gml::Global;

constexpr double kPlayerX = 200;
constexpr double kPlayerY = 100;

class LevelHudDraw : public LevelWorld {
protected:
    // The level with one player character of the object at (x, y).
    gml::GMLObjectInstance* WithPlayer(int32_t object, double x = kPlayerX, double y = kPlayerY)
    {
        m_placements.push_back({100100, object, int32_t(x), int32_t(y), 0});
        BuildLevel();
        return First(object);
    }
    void Aim() { gml::UpdateAimPoint(m_controller, m_controller, gml::AimPointOf(1)); }
    static double CursorX() { return GlobalReal(gml::kGlobal_hud_value_b); }
    static double CursorY() { return GlobalReal(gml::kGlobal_hud_value_a); }
    std::vector<std::string> DrawLines()
    {
        const size_t before = Draws().Lines().size();
        DrawPass();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    static bool HasColour(const std::vector<std::string>& lines, const std::string& rgba)
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&rgba](const std::string& line) { return line.find("rgba " + rgba) != std::string::npos; });
    }
};

struct AimCase {
    const char* name;
    int32_t player;
    bool pad;
    bool shoulder;
    int32_t layout;
    double stickX, stickY;
    double facing;
    double vx, vy;
    int32_t mouseX, mouseY;
    bool shift;
    double dx, dy; // the aiming point from the player
};

class AimPoint : public LevelHudDraw, public testing::WithParamInterface<AimCase> {};

TEST_P(AimPoint, FollowsTheMouseOrThePad)
{
    const AimCase& c = GetParam();
    gml::GMLObjectInstance* player = WithPlayer(c.player);
    Global(gml::kGlobal_gamepad_mode) = c.pad ? 1 : 0;
    Global(gml::kGlobal_pad_shoulder_layout) = c.layout;
    m_shoulder = c.shoulder;
    m_pad.rightX = c.stickX;
    m_pad.rightY = c.stickY;
    gml::Var(player, gml::kSlot_facing) = c.facing;
    gml::Var(player, gml::kSlot_velocity_x) = c.vx;
    gml::Var(player, gml::kSlot_velocity_y) = c.vy;
    g_levelPointerX = c.mouseX;
    g_levelPointerY = c.mouseY;
    SetKey(Platform::Scancode::LeftShift, c.shift);
    InputPass();
    Aim();
    EXPECT_NEAR(CursorX(), kPlayerX + c.dx, 1e-9);
    EXPECT_NEAR(CursorY(), kPlayerY + c.dy, 1e-9);
    EXPECT_EQ(Slot(gml::kSlot_x), CursorX()) << "the controller stands on the cursor";
    EXPECT_EQ(Slot(gml::kSlot_y), CursorY());
    EXPECT_EQ(Slot(gml::kSlot_speed_factor), c.shift && !c.pad ? 1.8 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AimPoint,
    testing::Values(
        AimCase{"MouseAtTheCentreIsOnThePlayer", kPlayerStandIn, false, false, 0, 0, 0, 0, 0, 0, 640, 360, false, 0, 0},
        // 640 window pixels right of the centre are 240 of the 480-wide view; 360 down are 135 of 270.
        AimCase{"MouseAtTheCorner", kPlayerStandIn, false, false, 0, 0, 0, 0, 0, 0, 1280, 720, false, 240, 135},
        AimCase{"ShiftReaches18TimesAsFar", kPlayerStandIn, false, false, 0, 0, 0, 0, 0, 0, 1280, 720, true,
                240 * 1.8, 135 * 1.8},
        AimCase{"PadFreeAim", kPlayerStandIn, true, true, 0, 10000, 5000, 0, 0, 0, 640, 360, false,
                10000 * 0.009, -5000 * 0.006},
        AimCase{"PadFreeAimOnlyWithLayout0", kPlayerStandIn, true, true, 1, 10000, 5000, 0, 0, 0, 640, 360, false, 0,
                0},
        AimCase{"Variant160StickPastTheDeadZone", obj_player_variant_160, true, false, 0, 0, 20000, 180, 1, 0, 640,
                360, false, 0, -64},
        AimCase{"Variant160AlongItsMotion", obj_player_variant_160, true, false, 0, 5000, 0, 180, 0.3, 0, 640, 360,
                false, 64, 0},
        AimCase{"Variant160AlongItsFacing", obj_player_variant_160, true, false, 0, 5000, 0, 180, 0.1, 0.05, 640,
                360, false, -64, 0},
        AimCase{"Player0AheadAlongFacing", obj_player, true, false, 0, 0, 0, 270, 0, 0, 640, 360, false, 0, 64},
        AimCase{"Player67AheadAlongFacing", obj_player_variant_67, true, false, 0, 0, 0, 0, 0, 0, 640, 360, false, 64,
                0},
        AimCase{"Player589AheadAlongFacing", obj_player_variant_589, true, false, 0, 0, 0, 90, 0, 0, 640, 360, false,
                0, -64},
        AimCase{"Player656AheadAlongFacing", obj_player_variant_656, true, false, 0, 0, 0, 180, 0, 0, 640, 360,
                false, -64, 0},
        AimCase{"OtherCharactersAimAtThemselves", kPlayerStandIn, true, false, 0, 30000, 30000, 90, 0, 0, 640, 360,
                false, 0, 0}),
    [](const testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

// The pad's aim_direction with character 160 keeps the angle it chose.
TEST_F(LevelHudDraw, Variant160KeepsItsAimDirection)
{
    gml::GMLObjectInstance* player = WithPlayer(obj_player_variant_160);
    Global(gml::kGlobal_gamepad_mode) = 1;
    gml::Var(player, gml::kSlot_facing) = 45;
    m_pad.rightX = -20000;
    m_pad.rightY = 0;
    Aim();
    EXPECT_EQ(Slot(gml::kSlot_aim_direction), 180);
    m_pad.rightX = 0;
    Aim();
    EXPECT_EQ(Slot(gml::kSlot_aim_direction), 45);
}

// Sound behaviour: a minimised window (size 0) aims at the player plus the mouse's offset in whole view units, never
// at infinity.
TEST_F(LevelHudDraw, AZeroSizedWindowDividesByOne)
{
    WithPlayer(kPlayerStandIn);
    const auto width = gml::HostHooks().getWindowWidth;
    const auto height = gml::HostHooks().getWindowHeight;
    gml::HostHooks().getWindowWidth = [] { return int32_t(0); };
    gml::HostHooks().getWindowHeight = [] { return int32_t(0); };
    Aim();
    gml::HostHooks().getWindowWidth = width;
    gml::HostHooks().getWindowHeight = height;
    EXPECT_TRUE(std::isfinite(CursorX()));
    EXPECT_TRUE(std::isfinite(CursorY()));
    EXPECT_EQ(CursorX(), kPlayerX);
    EXPECT_EQ(CursorY(), kPlayerY);
}

// A live lock-on target holds the cursor (drawn red); the controller keeps the free position. When the target is
// gone the next draw resets the lock and the cursor is white. Without a player nothing moves or resets.
TEST_F(LevelHudDraw, LockOnSnapsUntilTheTargetIsGone)
{
    WithPlayer(kPlayerStandIn);
    gml::GMLObjectInstance* target = Make(obj_scene_633, 300, 200);
    Global(gml::kGlobal_lock_target) = gml::InstanceIdOf(target);
    std::vector<std::string> lines = DrawLines();
    EXPECT_EQ(CursorX(), 300);
    EXPECT_EQ(CursorY(), 200);
    EXPECT_EQ(Slot(gml::kSlot_x), kPlayerX);
    EXPECT_TRUE(HasColour(lines, "1 0 0 1")) << "red while locked";

    gml::instance_destroy(gml::GMLVarHandle(target));
    Frame();
    const double lockedOn = GlobalReal(gml::kGlobal_lock_target);
    EXPECT_EQ(lockedOn, -1234);
    lines = DrawLines();
    EXPECT_EQ(CursorX(), kPlayerX);
    EXPECT_FALSE(HasColour(lines, "1 0 0 1"));

    gml::instance_destroy(gml::GMLVarHandle(First(kPlayerStandIn)));
    Frame();
    Global(gml::kGlobal_lock_target) = 123456;
    Global(gml::kGlobal_hud_value_b) = 5;
    Global(gml::kGlobal_hud_value_a) = 6;
    g_levelPointerX = 0;
    DrawPass();
    EXPECT_EQ(CursorX(), 5);
    EXPECT_EQ(CursorY(), 6);
    EXPECT_EQ(GlobalReal(gml::kGlobal_lock_target), 123456) << "kept without a player";
}

struct EdgeCase {
    const char* name;
    double playerX;
    int32_t mouseX;
    bool arrow;
};

class EdgeArrow : public LevelHudDraw, public testing::WithParamInterface<EdgeCase> {};

// The arrow only for a cursor strictly outside the view (0..480).
TEST_P(EdgeArrow, OnlyStrictlyOutsideTheView)
{
    const EdgeCase& c = GetParam();
    WithPlayer(kPlayerStandIn, c.playerX, 135);
    g_levelPointerX = c.mouseX;
    m_calls.clear();
    DrawPass();
    const size_t arrows = std::count_if(m_calls.begin(), m_calls.end(), [](const std::string& call) {
        return call.rfind("scr_draw_offscreen_aim_arrow", 0) == 0;
    });
    EXPECT_EQ(arrows, c.arrow ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgeArrow,
                         testing::Values(EdgeCase{"RightBorder", 240, 1280, false},
                                         EdgeCase{"PastTheRight", 241, 1280, true},
                                         EdgeCase{"LeftBorder", 240, 0, false},
                                         EdgeCase{"PastTheLeft", 239, 0, true}),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

struct TitleAlphaCase {
    const char* name;
    double timer; // after the draw's decrement
    bool set;
    double alpha;
};

class TitleAlpha : public testing::TestWithParam<TitleAlphaCase> {};

// 240 draws: in over 60, 120 held (no alpha set), out over 60.
TEST_P(TitleAlpha, FadesInHoldsAndFadesOut)
{
    const TitleAlphaCase& c = GetParam();
    double alpha = -1;
    EXPECT_EQ(gml::LevelTitleAlpha(c.timer, alpha), c.set);
    if (c.set) {
        EXPECT_DOUBLE_EQ(alpha, c.alpha);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleAlpha,
                         testing::Values(TitleAlphaCase{"FirstDraw", 239, true, 1.0 / 60},
                                         TitleAlphaCase{"EndOfFadeIn", 181, true, 59.0 / 60},
                                         TitleAlphaCase{"Held180", 180, false, 0},
                                         TitleAlphaCase{"Held60", 60, false, 0},
                                         TitleAlphaCase{"FadingOut", 59, true, 59.0 / 60},
                                         TitleAlphaCase{"Gone", 0, true, 0}),
                         [](const testing::TestParamInfo<TitleAlphaCase>& info) {
                             return std::string(info.param.name);
                         });

// The draw that finds the timer at 0 clears the title; an empty title draws nothing and keeps its timer.
TEST_F(LevelHudDraw, TitleClearsAtZeroAndAnEmptyOneKeepsItsTimer)
{
    WithPlayer(kPlayerStandIn);
    Value(gml::kSlot_level_title) = u"LEVEL";
    Value(gml::kSlot_level_title_timer) = 1;
    DrawPass();
    EXPECT_EQ(Narrow(gml::string(Value(gml::kSlot_level_title))), "LEVEL");
    EXPECT_EQ(Slot(gml::kSlot_level_title_timer), 0);
    DrawPass();
    EXPECT_EQ(Narrow(gml::string(Value(gml::kSlot_level_title))), "");
    Value(gml::kSlot_level_title_timer) = 50;
    DrawPass();
    EXPECT_EQ(Slot(gml::kSlot_level_title_timer), 50);
}

struct OverlayCase {
    const char* name;
    double slide;
    bool locked;
    bool drawn;
    const char* left;  // the colour of the rectangle's left corners
    const char* right; // and of its right corners
};

class FadeOverlay : public LevelHudDraw, public testing::WithParamInterface<OverlayCase> {};

// The subtractive wash around the view-sized projection: at 0 all white (the picture covered), at 90 the fade-in's
// left side the aqua-grey and its right white, mirrored during the fade-out, at 180 black (nothing taken away; the
// text corners keep the sine's rounding) and not drawn at all once clear.
TEST_P(FadeOverlay, CornerColoursFollowTheFade)
{
    const OverlayCase& c = GetParam();
    WithPlayer(kPlayerStandIn);
    Value(gml::kSlot_slide_progress) = c.slide;
    Value(gml::kSlot_menu_locked) = c.locked ? 1 : 0;
    const std::vector<std::string> lines = DrawLines();
    auto wash = std::find_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.rfind("  vertex -10 ", 0) == 0; });
    ASSERT_EQ(wash != lines.end(), c.drawn);
    if (!c.drawn)
        return;
    ASSERT_LE(wash + 4, lines.end());
    const std::string expected[] = {c.left, c.right, c.left, c.right};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NE(wash[std::ptrdiff_t(k)].find(std::string(expected[k]) + " 1"), std::string::npos)
            << wash[std::ptrdiff_t(k)];
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeOverlay,
                         testing::Values(OverlayCase{"InAt0", 0, false, true, "-4 1 1 1", "-4 1 1 1"},
                                         OverlayCase{"InAt90", 90, false, true, "-4 0.25 0.5 0.5", "-4 1 1 1"},
                                         OverlayCase{"OutAt90", 90, true, true, "-4 1 1 1", "-4 0.25 0.5 0.5"},
                                         OverlayCase{"OutAt180", 180, true, true,
                                                     "-4 1.22464685e-16 1.49975976e-32 1.22464685e-16", "-4 0 0 0"},
                                         OverlayCase{"ClearAt180", 180, false, false, "", ""}),
                         [](const testing::TestParamInfo<OverlayCase>& info) { return std::string(info.param.name); });

// The bars shrink by 3 per draw until they are gone; the mask-14 glow grows by 0.05 up to 1.
TEST_F(LevelHudDraw, BarsShrinkAndTheGlowGrows)
{
    WithPlayer(kPlayerStandIn);
    Value(gml::kSlot_screen_counter_104) = 7;
    Global(gml::kGlobal_mask_number) = 14;
    Global(gml::kGlobal_mask_chosen) = 1;
    Value(gml::kSlot_mask_glow) = 0.9;
    const double bars[] = {4, 1, -2, -2};
    const double glow[] = {0.95, 1.0, 1.0, 1.0};
    for (int32_t k = 0; k < 4; ++k) {
        DrawPass();
        EXPECT_EQ(Slot(gml::kSlot_screen_counter_104), bars[k]) << "draw " << k;
        EXPECT_NEAR(Slot(gml::kSlot_mask_glow), glow[k], 1e-12) << "draw " << k;
    }
}

// With obj_player in the room the draw puts back the view the step's shake moved; other characters leave it.
TEST_F(LevelHudDraw, ShakeIsUndoneOnlyWithPlayer0)
{
    WithPlayer(obj_player);
    Value(gml::kSlot_player_value_286) = 10;
    Value(gml::kSlot_player_value_287) = 20;
    gml::view_xview.Index(0) = 13;
    DrawPass();
    EXPECT_EQ(gml::view_xview.Index(0).ToReal(), 10);
    EXPECT_EQ(gml::view_yview.Index(0).ToReal(), 20);
    gml::instance_destroy(gml::GMLVarHandle(First(obj_player)));
    Make(kPlayerStandIn, 50, 50);
    gml::view_xview.Index(0) = 13;
    DrawPass();
    EXPECT_EQ(gml::view_xview.Index(0).ToReal(), 13) << "kept: only obj_player's level is put back";
}

// One HUD frame as the draw log records it: cursor style 2 and the cursor, the score fake, the title fading in,
// the fade-in wash at 90, the scan lines, the mask-14 glow, the vignette and the bars, in that order.
TEST_F(LevelHudDraw, OneFrameDrawsInOrder)
{
    WithPlayer(kPlayerStandIn);
    g_levelPointerX = 800;
    g_levelPointerY = 300;
    Value(gml::kSlot_cursor_style) = 2;
    Value(gml::kSlot_level_title) = u"LEVEL";
    Value(gml::kSlot_level_title_timer) = 220;
    Value(gml::kSlot_slide_progress) = 90;
    Value(gml::kSlot_screen_counter_104) = 12;
    Global(gml::kGlobal_mask_number) = 14;
    Global(gml::kGlobal_mask_chosen) = 1;
    Global(gml::kGlobal_temp_angle) = 30;
    Value(gml::kSlot_mask_glow) = 0.5;
    // Scan lines' offset, glow radius, vignette rim, vignette radius.
    ScriptRandom({16384, 8192, 4096, 24576});
    KIT_EXPECT_GOLDEN(DrawLines(), std::string(OPTIONS_GOLDEN_DIR) + "/level_hud_frame.txt");
    EXPECT_EQ(Slot(gml::kSlot_screen_flag_134), 16);
}

} // namespace leveltest::controller_hud_cases
