#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/game/objects/level_control/OptionsWorld.h"
#include "tests/support/KitFiles.h"

namespace {

using namespace optionstest;
using gml::Global;
using OptionLines = std::vector<std::string>;

class OptionsInput : public OptionsWorld {};

struct OptionsCreateCase {
    const char* name;
    int32_t gamepadMode;
    OptionLines calls;
};

class OptionsCreate : public OptionsInput, public testing::WithParamInterface<OptionsCreateCase> {};

TEST_P(OptionsCreate, SetsUpTheScreen)
{
    const OptionsCreateCase& c = GetParam();
    m_beforeCreate = [&c] { Global(gml::kGlobal_gamepad_mode) = c.gamepadMode; };
    BuildOptions();
    EXPECT_EQ(m_calls, c.calls);
    gml::GMLResourceRef* surface = Global(gml::kGlobal_view_surface).ToSurface();
    ASSERT_TRUE(gml::surface_exists(surface));
    EXPECT_EQ(gml::surface_get_width(surface), ViewWidth());
    EXPECT_EQ(Real(gml::kSlot_x), ViewWidth() / 2);
    EXPECT_EQ(Real(gml::kSlot_y), ViewHeight() / 2) << "the menu ends at the view centre";
    EXPECT_EQ(gml::Var(Menu(), gml::kSlot_sprite_index), gml::spr_1) << "option 0's sprite";
    EXPECT_EQ(Text(gml::kSlot_option_texts), "") << "an array, not a text";
    EXPECT_EQ(Narrow(gml::string(gml::Var(Menu(), gml::kSlot_option_texts).Index(16))), "RESTART");
    for (int32_t slot : {gml::kSlot_menu_selection, gml::kSlot_rebind_mode, gml::kSlot_line_index,
                         gml::kSlot_menu_locked, gml::kSlot_menu_flag_185})
        EXPECT_EQ(Real(slot), 0) << "slot " << slot;
    EXPECT_DOUBLE_EQ(Real(gml::kSlot_menu_flag_393), 0.4) << "one draw";
    EXPECT_EQ(Real(gml::kSlot_facing), 90.25) << "one draw";
    EXPECT_EQ(Real(gml::kSlot_image_speed), 0.2);
    EXPECT_EQ(Global(gml::kGlobal_menu_loop_index).ToReal(), 10);

    // Ten rays at 0.57 of the height, ray k grown for 45 k steps; the first frame's step grows them once more and
    // ends the two grown past 240.
    std::vector<gml::InstanceRecord*> rays = InstancesOf(obj_menu_part_61);
    ASSERT_EQ(rays.size(), 8u);
    for (size_t k = 0; k < rays.size(); ++k) {
        gml::GMLObjectInstance* ray = rays[k]->instance;
        EXPECT_EQ(Real(ray, gml::kSlot_x), ViewWidth() / 2);
        EXPECT_DOUBLE_EQ(Real(ray, gml::kSlot_y), ViewHeight() * 0.57);
        EXPECT_NEAR(Real(ray, gml::kSlot_slide_progress), 10 * std::pow(1.01, 45.0 * double(k) + 1), 1e-9);
    }
    // The create's alarms, less the first frame's tick.
    gml::GMLAlarmArray* alarms = gml::Var(Menu(), gml::kSlot_alarm).ToAlarmArray();
    EXPECT_EQ(gml::AlarmOf(alarms, 0)->GetCountdown(), 45 - 1);
    EXPECT_EQ(gml::AlarmOf(alarms, 1)->GetCountdown(), 90 - 1);
    // The first step painted the title, the help lines and the binding labels.
    EXPECT_EQ(Real(gml::kSlot_menu_slide), 0.5);
    EXPECT_EQ(Narrow(gml::string(gml::Var(Menu(), gml::kSlot_game_array_159).Index(0))),
              c.gamepadMode ? "PAD 0" : "W, A, S, D");
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsCreate,
                         testing::Values(OptionsCreateCase{"Keyboard", 0, {"scr_reset_surfaces", "scr_setup_options_texts mode 0"}},
                                         OptionsCreateCase{"Pad",
                                                    1,
                                                    {"scr_reset_surfaces", "scr_init_input_latches",
                                                     "scr_setup_options_texts mode 1"}}),
                         [](const testing::TestParamInfo<OptionsCreateCase>& info) { return std::string(info.param.name); });

// ---- Paging ----

struct OptionsPageCase {
    const char* name;
    int32_t from;
    std::u16string leftBinding;
    int32_t gamepadMode;
    // Keys tapped, each followed by that many frames.
    std::vector<std::pair<Scancode, int32_t>> taps;
    int32_t shown;
};

class OptionsPaging : public OptionsInput, public testing::WithParamInterface<OptionsPageCase> {};

TEST_P(OptionsPaging, MovesBetweenOptions)
{
    const OptionsPageCase& c = GetParam();
    BuildOptions();
    Show(c.from);
    Global(gml::kGlobal_key_left) = c.leftBinding;
    Global(gml::kGlobal_gamepad_mode) = c.gamepadMode;
    gml::Var(Menu(), gml::kSlot_scene_value_175) = c.gamepadMode;
    for (const auto& [key, frames] : c.taps)
        Tap(key, frames);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), c.shown);
    EXPECT_EQ(gml::Var(Menu(), gml::kSlot_sprite_index), *kFixtureOptions[c.shown].sprite);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsPaging,
    testing::Values(OptionsPageCase{"DOnSixteenWrapsToZero", 16, u"A", 0, {{Scancode::D, 0}}, 0},
                    OptionsPageCase{"AOnZeroWrapsToSixteen", 0, u"A", 0, {{Scancode::A, 0}}, 16},
                    OptionsPageCase{"RightPerformsD", 4, u"A", 0, {{Scancode::Right, 0}}, 5},
                    OptionsPageCase{"LeftPerformsA", 4, u"A", 0, {{Scancode::Left, 0}}, 3},
                    // Lock-out 3 after a page: counted down by the step before the key events, so a press two
                    // frames later is refused and one three frames later pages.
                    OptionsPageCase{"PressTwoFramesLaterIsLockedOut", 4, u"A", 0, {{Scancode::D, 1}, {Scancode::D, 0}}, 5},
                    OptionsPageCase{"PressThreeFramesLaterPages", 4, u"A", 0, {{Scancode::D, 2}, {Scancode::D, 0}}, 6},
                    OptionsPageCase{"ReboundLeftKeyPagesLikeA", 4, u"J", 0, {{Scancode::J, 1}}, 3},
                    OptionsPageCase{"AStillPagesWhenLeftIsRebound", 4, u"J", 0, {{Scancode::A, 1}}, 3},
                    OptionsPageCase{"ReboundLeftArrowPagesOnce", 4, u"%", 0, {{Scancode::Left, 1}}, 3},
                    OptionsPageCase{"PadModeIgnoresD", 4, u"A", 1, {{Scancode::D, 0}}, 4},
                    OptionsPageCase{"PadModeIgnoresA", 4, u"A", 1, {{Scancode::A, 0}}, 4},
                    OptionsPageCase{"PadModeIgnoresTheArrows", 4, u"A", 1, {{Scancode::Right, 0}}, 4},
                    OptionsPageCase{"PadModeIgnoresEscape", 4, u"A", 1, {{Scancode::Escape, 0}}, 4}),
    [](const testing::TestParamInfo<OptionsPageCase>& info) { return std::string(info.param.name); });

TEST_F(OptionsInput, AHeldKeyPagesOnce)
{
    BuildOptions();
    Show(4);
    SetKey(Scancode::D, true);
    Frames(6);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 5);
}

struct OptionsPadCase {
    const char* name;
    bool left;
    bool right;
    uint32_t buttons;
    OptionLines calls;
};

class OptionsPad : public OptionsInput, public testing::WithParamInterface<OptionsPadCase> {};

TEST_P(OptionsPad, ControlsActOncePerPress)
{
    const OptionsPadCase& c = GetParam();
    m_beforeCreate = [] { Global(gml::kGlobal_gamepad_mode) = 1; };
    BuildOptions();
    m_calls.clear();
    for (bool held : {true, true, true, false, true}) {
        m_padLeft = held && c.left;
        m_padRight = held && c.right;
        m_padState.buttons = held ? c.buttons : 0;
        StepPass();
    }
    EXPECT_EQ(m_calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsPad,
    testing::Values(OptionsPadCase{"Next", false, true, 0, {"scr_options_menu_next", "scr_options_menu_next"}},
                    OptionsPadCase{"Previous", true, false, 0, {"scr_options_menu_previous", "scr_options_menu_previous"}},
                    OptionsPadCase{"BackByTheBoundButton",
                            false,
                            false,
                            kit::PadButtonMask(12),
                            {"scr_options_menu_back", "scr_options_menu_back"}},
                    OptionsPadCase{"AnotherButtonIsNoBack", false, false, kit::PadButtonMask(11), {}}),
    [](const testing::TestParamInfo<OptionsPadCase>& info) { return std::string(info.param.name); });

TEST_F(OptionsInput, TheTextsFollowAChangeOfInputDeviceInTheNextStep)
{
    BuildOptions();
    m_calls.clear();
    Global(gml::kGlobal_gamepad_mode) = 1;
    StepPass();
    StepPass();
    EXPECT_EQ(m_calls, OptionLines{"scr_setup_options_texts mode 1"});
    EXPECT_EQ(Narrow(gml::string(gml::Var(Menu(), gml::kSlot_game_array_159).Index(0))), "PAD 0")
        << "no binding labels over the pad's help";
    Global(gml::kGlobal_gamepad_mode) = 0;
    StepPass();
    EXPECT_EQ(m_calls.back(), "scr_setup_options_texts mode 0");
    EXPECT_EQ(Narrow(gml::string(gml::Var(Menu(), gml::kSlot_game_array_159).Index(0))), "W, A, S, D");
}

// ---- Capture ----

struct OptionsCaptureCase {
    const char* name;
    int32_t option;
    // Keys tapped after Enter's ten-step lock-out, each followed by that many frames.
    std::vector<std::pair<Scancode, int32_t>> taps;
    // up, left, down, right, restart.
    OptionLines bindings;
    OptionLines saves;
    int32_t capturing;
};

class OptionsCapture : public OptionsInput, public testing::WithParamInterface<OptionsCaptureCase> {};

TEST_P(OptionsCapture, TakesTheKeysAsBindings)
{
    const OptionsCaptureCase& c = GetParam();
    BuildOptions();
    Show(c.option);
    Tap(Scancode::Return, 9);
    ASSERT_EQ(Real(gml::kSlot_rebind_mode), 1);
    for (const auto& [key, frames] : c.taps)
        Tap(key, frames);
    EXPECT_EQ((OptionLines{Binding(gml::kGlobal_key_up), Binding(gml::kGlobal_key_left), Binding(gml::kGlobal_key_down),
                     Binding(gml::kGlobal_key_right), Binding(gml::kGlobal_key_restart)}),
              c.bindings);
    EXPECT_EQ(CallsStartingWith("scr_save_keyboard_settings"), c.saves);
    EXPECT_EQ(Real(gml::kSlot_rebind_mode), c.capturing);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), c.option) << "D and A do not page while capturing";
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 0) << "Escape does not leave while capturing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsCapture,
    testing::Values(
        OptionsCaptureCase{"MovementKeysThreeStepsApart",
                    0,
                    {{Scancode::I, 2}, {Scancode::J, 2}, {Scancode::K, 2}, {Scancode::L, 0}},
                    {"I", "J", "K", "L", "R"},
                    {"scr_save_keyboard_settings I J K L R"},
                    0},
        OptionsCaptureCase{"APressInTheLockOutIsNotCaptured",
                    0,
                    {{Scancode::I, 1}, {Scancode::J, 2}},
                    {"I", "A", "S", "D", "R"},
                    {},
                    1},
        OptionsCaptureCase{"DAAndSpaceAndArrowsAreCaptured",
                    0,
                    {{Scancode::D, 2}, {Scancode::A, 2}, {Scancode::Space, 2}, {Scancode::Up, 0}},
                    {"D", "A", " ", "&", "R"},
                    {"scr_save_keyboard_settings D A   & R"},
                    0},
        OptionsCaptureCase{"RestartTakesOneKey", 16, {{Scancode::T, 2}}, {"W", "A", "S", "D", "T"},
                    {"scr_save_keyboard_settings W A S D T"}, 0},
        OptionsCaptureCase{"RestartTakesD", 16, {{Scancode::D, 2}}, {"W", "A", "S", "D", "D"},
                    {"scr_save_keyboard_settings W A S D D"}, 0},
        // F1's code, 112, is the character "p".
        OptionsCaptureCase{"F1StoresP", 16, {{Scancode::F1, 2}}, {"W", "A", "S", "D", "P"},
                    {"scr_save_keyboard_settings W A S D P"}, 0},
        OptionsCaptureCase{"EscapeIsRefusedAndTheNextKeyTaken",
                    16,
                    {{Scancode::Escape, 2}, {Scancode::T, 0}},
                    {"W", "A", "S", "D", "T"},
                    {"scr_save_keyboard_settings W A S D T"},
                    0},
        OptionsCaptureCase{"DigitBackspaceTabPunctuationF12AndHomeAreRefused",
                    16,
                    {{Scancode::Digit1, 2},
                     {Scancode::Backspace, 2},
                     {Scancode::Tab, 2},
                     {Scancode::Comma, 2},
                     {Scancode::F12, 2},
                     {Scancode::Home, 2}},
                    {"W", "A", "S", "D", "R"},
                    {},
                    1},
        // Kept: Enter during a capture starts the ten-step lock-out again; the bindings so far stay.
        OptionsCaptureCase{"EnterRestartsTheLockOut",
                    0,
                    {{Scancode::I, 2}, {Scancode::Return, 2}, {Scancode::J, 6}, {Scancode::K, 0}},
                    {"I", "K", "S", "D", "R"},
                    {},
                    1}),
    [](const testing::TestParamInfo<OptionsCaptureCase>& info) { return std::string(info.param.name); });

TEST_F(OptionsInput, EnterStartsACaptureOnlyOnOptionsZeroAndSixteen)
{
    BuildOptions();
    for (int32_t option : {1, 3, 15}) {
        Show(option);
        Tap(Scancode::Return, 10);
        EXPECT_EQ(Real(gml::kSlot_rebind_mode), 0) << "option " << option;
    }
    Show(16);
    Tap(Scancode::Return);
    EXPECT_EQ(Real(gml::kSlot_rebind_mode), 1);
    EXPECT_EQ(Real(gml::kSlot_wait_timer), 10);
}

// An arrow bound for movement shows as its key's localised name; bound to restart, as its raw character.
TEST_F(OptionsInput, ArrowBindingsShowTheirNamesInTheMovementLabelAndRawAsRestart)
{
    BuildOptions();
    Global(gml::kGlobal_key_up) = u"&";
    Global(gml::kGlobal_key_left) = u"%";
    Global(gml::kGlobal_key_down) = u"(";
    Global(gml::kGlobal_key_right) = u"'";
    Global(gml::kGlobal_key_restart) = u"%";
    StepPass();
    EXPECT_EQ(Text(gml::kSlot_key_up_label), "UP ARROW");
    EXPECT_EQ(Narrow(gml::string(gml::Var(Menu(), gml::kSlot_game_array_159).Index(0))),
              "UP ARROW, LEFT ARROW, DOWN ARROW, RIGHT ARROW");
    EXPECT_EQ(Narrow(gml::string(gml::Var(Menu(), gml::kSlot_game_array_159).Index(16))), "%");
}

// Mended: a pad page move ends a capture (nothing saved), which would otherwise keep A, D and Escape blocked on
// every other option.
TEST_F(OptionsInput, APadPageMoveEndsACapture)
{
    m_beforeCreate = [] { Global(gml::kGlobal_gamepad_mode) = 1; };
    BuildOptions();
    Tap(Scancode::Return);
    Global(gml::kGlobal_gamepad_mode) = 1; // the key press gave the keyboard the input again
    ASSERT_EQ(Real(gml::kSlot_rebind_mode), 1);
    gml::Var(Menu(), gml::kSlot_line_index) = 2;
    m_calls.clear();
    m_padRight = true;
    StepPass();
    EXPECT_EQ(Real(gml::kSlot_rebind_mode), 0);
    EXPECT_EQ(Real(gml::kSlot_line_index), 0);
    EXPECT_EQ(m_calls, OptionLines{"scr_options_menu_next"});
}

// ---- Leaving ----

TEST_F(OptionsInput, EscapeFadesOutOver36DrawsThenGoesToRoomOne)
{
    BuildOptions();
    Frames(20);
    ASSERT_EQ(Real(gml::kSlot_pulse_angle), 180) << "the fade-in is over";
    Tap(Scancode::Escape);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 1);
    EXPECT_EQ(Real(gml::kSlot_menu_flag_185), 1);
    Frames(35);
    EXPECT_EQ(Real(gml::kSlot_pulse_angle), 5);
    Frame();
    EXPECT_EQ(Real(gml::kSlot_pulse_angle), 0) << "36 draws of the fade-out";
    ASSERT_NE(Menu(), nullptr) << "still in the options room";
    Frame();
    ASSERT_NE(Menu(), nullptr) << "the room change is asked for by this frame's draw";
    Frame();
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_TRUE(gml::room == gml::rm_1);
}

// Paging while the fade-out runs only clears the demonstration.
TEST_F(OptionsInput, PagingWhileLeavingOnlyClearsTheDemonstration)
{
    BuildOptions();
    Show(2);
    Tap(Scancode::D, 3);
    ASSERT_EQ(CountOf(obj_npc_66), 1u);
    gml::Var(Menu(), gml::kSlot_menu_flag_185) = 1;
    gml::Var(Menu(), gml::kSlot_menu_locked) = 1;
    Tap(Scancode::D);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 3);
    EXPECT_EQ(CountOf(obj_npc_66), 0u);
}

struct OptionsRoomEndCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> before;
};

class OptionsRoomEnd : public OptionsInput, public testing::WithParamInterface<OptionsRoomEndCase> {};

TEST_P(OptionsRoomEnd, LeavesAnEmptyMarker)
{
    BuildOptions();
    for (const auto& [name, bytes] : GetParam().before)
        Files().Put(name, bytes);
    gml::event_perform(Menu(), Menu(), gml::eGMLEvent_Other, 5);
    EXPECT_EQ(Files().Get("open_options"), std::optional<std::string>(""));
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsRoomEnd,
                         testing::Values(OptionsRoomEndCase{"WithoutOne", {}},
                                         OptionsRoomEndCase{"OverOneWithContent", {{"open_options", "left over"}}}),
                         [](const testing::TestParamInfo<OptionsRoomEndCase>& info) { return std::string(info.param.name); });

} // namespace
