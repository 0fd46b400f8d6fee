/*
 * Plays made-up pad states into a headless world, calls the gamepad scripts directly and compares
 * their answers with expected values. A test first builds the world with its settings and plugs in
 * the pad, then plays a state for one frame, and then calls scripts with null instances, so the
 * answers come from the pad, the settings and the globals alone. Globals that a row changes have
 * to be written after the frame, because showing a state sets them again. The table-driven suites
 * write answers as strings of 0 and 1, one character per check, while the remaining tests call the
 * reading scripts one by one.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "game/scripts/interface/PadChecks.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "platform/Input.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitPad.h"
#include "tests/support/KitPadScripts.h"

namespace {

namespace padtest {

using gml::GMLVarHandle;
using gml::Global;
using kit::PadFrame;

// A world of one room whose settings choose the trigger swap and rumble; pad 0 plugged in.
class PadWorld : public kit::HeadlessWorld {
protected:
    // Has to run before Show in each test, since it creates the world and plugs in the pad that
    // Show plays to. The defaults are the plain setup: triggers not swapped, rumble on.
    void BuildPad(bool triggerSwap = false, bool rumble = true)
    {
        ConfigValues config;
        config.triggerswap = triggerSwap ? 1 : 0;
        config.rumble = rumble ? 1 : 0;
        kit::FixtureWorld world;
        world.Room(gml::res::rm_1, 320, 180).Config(config);
        Build(world);
        // One frame runs before the pad is plugged in, so the pad joins a world that is already
        // running.
        Frame();
        Pad().Plug();
    }

    // The pad shows the state for one frame; then the globals the checks read are set as the start-up leaves
    // them (the frame's input may have switched the mode).
    void Show(const PadFrame& state)
    {
        Pad().Play(state);
        // Written after the frame, not before it, so that nothing the frame's input does to the
        // mode can reach the checks.
        Global(gml::kGlobal_gamepad_mode) = 1;
        // In the units the stick scripts return, where full deflection is beyond 32000. A stick at
        // 0.7 gives about 22900 and passes, while 20000 does not.
        Global(gml::kGlobal_stick_threshold) = 22500;
        // Button number 11 has the mask 4096, which is A, so pick-up, confirm and attack all
        // answer to A until a row rebinds them.
        for (int32_t binding : {int32_t(gml::kGlobal_pad_button_pickup), int32_t(gml::kGlobal_screen_value_665),
                                int32_t(gml::kGlobal_pad_button_attack)})
            Global(binding) = 11;
    }

    // Fits the scripts that take the pad as their one argument; the result is read as a real, so
    // comparisons are made with doubles.
    static double Read(GMLVarHandle (*read)(gml::GMLObjectInstance*, gml::GMLObjectInstance*, const GMLVarHandle&),
                       int32_t pad)
    {
        return read(nullptr, nullptr, GMLVarHandle(pad)).ToReal();
    }
};

using Check = GMLVarHandle (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);

// The thirteen checks in the order of the expectation strings.
constexpr std::array<Check, 13> kChecks = {
    gml::scr_pad_left_bumper_held,   gml::scr_pad_right_bumper_held,     gml::scr_pad_left_shoulder_held,
    gml::scr_pad_right_trigger_held, gml::scr_pad_left_bumper_or_b_held, gml::scr_pad_left_bumper_or_pickup_held,
    gml::scr_pad_action_held,        gml::scr_pad_confirm_held,          gml::scr_pad_attack_pressed,
    gml::scr_pad_attack_check,       gml::scr_pad_menu_left,             gml::scr_pad_menu_right,
    gml::scr_pad_right_stick_deflected,
};

// What the row changes of the start-up globals after the frame.
enum class Globals { Default, ModeZero, ModeReal, ConfirmStart, PickupStart, BindingsZero, Bindings15, BindingsUndefined };

struct CheckCase {
    // Becomes the last part of the test's name, so it has to be unique within the suite and free
    // of spaces and punctuation.
    const char* name;
    PadFrame pad;
    bool swap;
    // Applied after the frame, on top of the values Show has set.
    Globals globals;
    // One character per check of kChecks: '1' held, '0' not.
    const char* expected;
};

// Call it after Show, which would otherwise overwrite the change. Default keeps what Show set:
// mode 1 and the three bindings at 11.
void SetGlobals(Globals globals)
{
    // Gives all three bindings the same value; taking a handle lets the undefined value pass
    // through as well as numbers.
    auto bindings = [](const GMLVarHandle& value) {
        Global(gml::kGlobal_pad_button_pickup) = value;
        Global(gml::kGlobal_screen_value_665) = value;
        Global(gml::kGlobal_pad_button_attack) = value;
    };
    switch (globals) {
    case Globals::Default: break;
    case Globals::ModeZero: Global(gml::kGlobal_gamepad_mode) = 0; break;
    // The same mode as a real instead of an int: the checks have to go by the value, not by its
    // type.
    case Globals::ModeReal: Global(gml::kGlobal_gamepad_mode) = 1.0; break;
    // Number 5 has the mask 16, which is Start. Only the confirm binding moves; the other two stay
    // on A.
    case Globals::ConfirmStart: Global(gml::kGlobal_screen_value_665) = 5; break;
    case Globals::PickupStart: Global(gml::kGlobal_pad_button_pickup) = 5; break;
    // 0 and 15 lie just outside the button numbers 1 to 14, so neither has a mask and a held A
    // must not count.
    case Globals::BindingsZero: bindings(GMLVarHandle(0)); break;
    case Globals::Bindings15: bindings(GMLVarHandle(15)); break;
    case Globals::BindingsUndefined: bindings(GMLVarHandle()); break;
    }
}

class PadChecks : public PadWorld, public testing::WithParamInterface<CheckCase> {};

// Each check answers 1 or 0 from what pad 0 holds in this frame, through the real reads and built-ins.
TEST_P(PadChecks, AnswerWhatPadZeroHolds)
{
    const CheckCase& row = GetParam();
    BuildPad(row.swap);
    Show(row.pad);
    // Must follow Show, which would put the mode and the bindings back.
    SetGlobals(row.globals);
    std::string answers;
    for (Check check : kChecks) {
        const GMLVarHandle answer = check(nullptr, nullptr);
        // The type is compared too, so a check that returned a real 1.0 would fail even though its
        // value is right.
        EXPECT_EQ(answer.GetType(), gml::eGMLVarType_Int);
        // Anything other than 1 is written as 0, so an answer of 2 would not pass for held.
        answers += answer.ToInt() == 1 ? '1' : '0';
    }
    // LB RB LT RTh LB|B LB|pick act conf atk atkC mL mR RS
    EXPECT_EQ(answers, row.expected);
}

// These are the platform's button bits, which the played pad state uses; the scripts ask with
// XInput masks instead, such as 256 for the left shoulder.
constexpr uint16_t kLB = Platform::PAD_BUTTON_LEFT_SHOULDER;
constexpr uint16_t kRB = Platform::PAD_BUTTON_RIGHT_SHOULDER;

// Rows are best read in pairs. LeftBumper and the same row in mode 0 differ only in menu left, so
// the mode matters to that check and not to the bumper checks. The swap rows repeat the strings of
// the control they stand in for: the left trigger swapped gives 1000111100100, as LeftBumper does.
// Start answers confirm whether bound to it or not. The diagonal row holds 20000 on both axes and
// stays 0, because neither axis alone passes 22500.
INSTANTIATE_TEST_SUITE_P(
    Pads, PadChecks,
    testing::Values(
        CheckCase{"Nothing", {}, false, Globals::Default, "0000000000000"},
        CheckCase{"LeftBumper", {.buttons = kLB}, false, Globals::Default, "1000111100100"},
        CheckCase{"LeftBumperOutsidePadMode", {.buttons = kLB}, false, Globals::ModeZero, "1000111100000"},
        CheckCase{"LeftBumperModeAsReal", {.buttons = kLB}, false, Globals::ModeReal, "1000111100100"},
        CheckCase{"RightBumper", {.buttons = kRB}, false, Globals::Default, "0100001111010"},
        CheckCase{"LeftTrigger", {.leftTrigger = 1.0}, false, Globals::Default, "0010000000000"},
        CheckCase{"LeftTriggerLightly", {.leftTrigger = 0.1}, false, Globals::Default, "0010000000000"},
        CheckCase{"RightTrigger", {.rightTrigger = 1.0}, false, Globals::Default, "0001000000000"},
        CheckCase{"SwapLeftTriggerIsBumper", {.leftTrigger = 1.0}, true, Globals::Default, "1000111100100"},
        CheckCase{"SwapLeftBumperIsTrigger", {.buttons = kLB}, true, Globals::Default, "0010000000000"},
        CheckCase{"SwapRightTriggerIsBumper", {.rightTrigger = 1.0}, true, Globals::Default, "0100001111010"},
        CheckCase{"SwapRightBumperIsTrigger", {.buttons = kRB}, true, Globals::Default, "0001000000000"},
        CheckCase{"ButtonA", {.buttons = Platform::PAD_BUTTON_A}, false, Globals::Default, "0000011110000"},
        CheckCase{"ButtonB", {.buttons = Platform::PAD_BUTTON_B}, false, Globals::Default, "0000100000000"},
        CheckCase{"ButtonX", {.buttons = Platform::PAD_BUTTON_X}, false, Globals::Default, "0001000000000"},
        CheckCase{"ButtonY", {.buttons = Platform::PAD_BUTTON_Y}, false, Globals::Default, "0000000000000"},
        CheckCase{"Start", {.buttons = Platform::PAD_BUTTON_START}, false, Globals::Default, "0000000100000"},
        CheckCase{"StartBoundToConfirm", {.buttons = Platform::PAD_BUTTON_START}, false, Globals::ConfirmStart,
                  "0000000100000"},
        CheckCase{"StartBoundToPickup", {.buttons = Platform::PAD_BUTTON_START}, false, Globals::PickupStart,
                  "0000011100000"},
        CheckCase{"ABoundToZero", {.buttons = Platform::PAD_BUTTON_A}, false, Globals::BindingsZero, "0000000000000"},
        CheckCase{"ABound15", {.buttons = Platform::PAD_BUTTON_A}, false, Globals::Bindings15, "0000000000000"},
        CheckCase{"ABoundUndefined", {.buttons = Platform::PAD_BUTTON_A}, false, Globals::BindingsUndefined,
                  "0000000000000"},
        CheckCase{"LeftBumperBindingsUndefined", {.buttons = kLB}, false, Globals::BindingsUndefined,
                  "1000111100100"},
        CheckCase{"RightStickClick", {.buttons = Platform::PAD_BUTTON_RIGHT_STICK}, false, Globals::Default,
                  "0001000000000"},
        CheckCase{"DpadLeft", {.buttons = Platform::PAD_BUTTON_DPAD_LEFT}, false, Globals::Default, "0000000000100"},
        CheckCase{"DpadRight", {.buttons = Platform::PAD_BUTTON_DPAD_RIGHT}, false, Globals::Default,
                  "0000000000010"},
        CheckCase{"DpadLeftOutsidePadMode", {.buttons = Platform::PAD_BUTTON_DPAD_LEFT}, false, Globals::ModeZero,
                  "0000000000000"},
        CheckCase{"LeftStickLeft", {.leftX = -1.0}, false, Globals::Default, "0000000000100"},
        CheckCase{"LeftStickRight", {.leftX = 1.0}, false, Globals::Default, "0000000000010"},
        CheckCase{"LeftStickUp", {.leftY = 1.0}, false, Globals::Default, "0000000000000"},
        CheckCase{"RightStickAcross", {.rightX = -0.7}, false, Globals::Default, "0000000000001"},
        CheckCase{"RightStickUp", {.rightY = 0.7}, false, Globals::Default, "0000000000001"},
        CheckCase{"RightStickDiagonalWithin", {.rightX = 20000 / 32767.0, .rightY = -20000 / 32767.0}, false,
                  Globals::Default, "0000000000000"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The stick values are in the scripts' own units, not the fractions from -1 to 1 that PadFrame
// takes, so a row can sit exactly on the threshold or one past it.
struct ThresholdCase {
    const char* name;
    double leftX;
    double rightX;
    double rightY;
    const char* expected; // menu left, menu right, right stick deflected
};

class PadThresholds : public PadWorld, public testing::WithParamInterface<ThresholdCase> {};

// The sticks are compared strictly with the threshold; each right-stick axis alone. The reads are the scripts'
// seams here, since the pad's own values come in steps of about 128.
TEST_P(PadThresholds, AreStrict)
{
    const ThresholdCase& row = GetParam();
    BuildPad();
    kit::PadScriptState state{.leftX = row.leftX, .rightX = row.rightX, .rightY = row.rightY};
    kit::InstallPadScriptFakes(*this, state);
    // The pad itself shows nothing; the call is needed for the mode and the threshold of 22500
    // that it sets.
    Show({});
    std::string answers;
    for (Check check : {gml::scr_pad_menu_left, gml::scr_pad_menu_right, gml::scr_pad_right_stick_deflected})
        answers += check(nullptr, nullptr).ToInt() == 1 ? '1' : '0';
    EXPECT_EQ(answers, row.expected);
}

// Each direction has a row at 22500, which must give 0, and one at 22501, which must give 1; a
// change from strict to inclusive comparison breaks the first. In Diagonal20000 the stick's
// distance from the centre is about 28284, past the threshold, yet the answer is 0, so a check by
// distance would fail.
INSTANTIATE_TEST_SUITE_P(Sticks, PadThresholds,
                         testing::Values(ThresholdCase{"LeftAtThreshold", -22500, 0, 0, "000"},
                                         ThresholdCase{"LeftPastThreshold", -22501, 0, 0, "100"},
                                         ThresholdCase{"RightAtThreshold", 22500, 0, 0, "000"},
                                         ThresholdCase{"RightPastThreshold", 22501, 0, 0, "010"},
                                         ThresholdCase{"RightStickXAt", 0, -22500, 0, "000"},
                                         ThresholdCase{"RightStickXPast", 0, -22501, 0, "001"},
                                         ThresholdCase{"RightStickYAt", 0, 0, 22500, "000"},
                                         ThresholdCase{"RightStickYPast", 0, 0, -22501, "001"},
                                         ThresholdCase{"Diagonal20000", 0, 20000, 20000, "000"}),
                         [](const testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.name); });

using PadReads = PadWorld;

// Button numbers 1 to 14 give their XInput masks (a real truncated); any other number the undefined value.
TEST_F(PadReads, ButtonMasksFollowTheTable)
{
    BuildPad();
    // Indexed by button number minus 1. The masks skip 1024 and 2048, so number 10 gives 512 and
    // number 11 gives 4096.
    const int32_t masks[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 4096, 8192, 16384, 32768};
    for (int32_t number = 1; number <= 14; ++number) {
        const GMLVarHandle mask = gml::scr_pad_button_mask(nullptr, nullptr, GMLVarHandle(number));
        EXPECT_EQ(mask.GetType(), gml::eGMLVarType_Int) << number;
        EXPECT_EQ(mask.ToInt(), masks[number - 1]) << number;
    }
    // 11.7 is cut to 11 and gives 4096; rounding to 12 would give 8192.
    EXPECT_EQ(gml::scr_pad_button_mask(nullptr, nullptr, GMLVarHandle(11.7)).ToInt(), 4096);
    for (const GMLVarHandle& outside : {GMLVarHandle(0), GMLVarHandle(15), GMLVarHandle(-1), GMLVarHandle()})
        EXPECT_EQ(gml::scr_pad_button_mask(nullptr, nullptr, outside).GetType(), gml::eGMLVarType_Undefined);
}

// Every button of the pad held: the masks of the table read 1, 1024 and 2048 (no button's) read 0.
TEST_F(PadReads, ButtonsReadByMask)
{
    BuildPad();
    // Fourteen bits set, one for each button mask asked for in the loop below.
    Show({.buttons = 0x3fff});
    for (int32_t mask : {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 4096, 8192, 16384, 32768})
        EXPECT_EQ(gml::scr_pad_check_button(nullptr, nullptr, GMLVarHandle(0), GMLVarHandle(mask)).ToInt(), 1) << mask;
    for (int32_t mask : {1024, 2048, 0})
        EXPECT_EQ(gml::scr_pad_check_button(nullptr, nullptr, GMLVarHandle(0), GMLVarHandle(mask)).ToInt(), 0) << mask;
    // An undefined mask reads as not held, even with every button down.
    EXPECT_EQ(gml::scr_pad_check_button(nullptr, nullptr, GMLVarHandle(0), GMLVarHandle()).ToInt(), 0);
}

// Triggers read 0 or 255, a light press included; no pad given is pad 0.
TEST_F(PadReads, TriggersReadZeroOr255)
{
    BuildPad();
    // The light press on one side must read as full, while the untouched side shows that 255 is
    // not simply returned for both.
    Show({.leftTrigger = 0.05, .rightTrigger = 0.0});
    EXPECT_EQ(Read(gml::scr_pad_left_trigger, 0), 255.0);
    EXPECT_EQ(Read(gml::scr_pad_right_trigger, 0), 0.0);
    EXPECT_EQ(gml::scr_pad_left_trigger(nullptr, nullptr, GMLVarHandle()).ToReal(), 255.0);
}

// With the settings' trigger swap the shoulder buttons read as triggers and the triggers as shoulder buttons.
TEST_F(PadReads, TheTriggerSwapExchangesShouldersAndTriggers)
{
    BuildPad(true);
    // Inputs on opposite sides show that the swap keeps left and right: the left shoulder must
    // become the left trigger, and the right trigger the right shoulder, whose mask is 512.
    Show({.buttons = Platform::PAD_BUTTON_LEFT_SHOULDER, .rightTrigger = 1.0});
    EXPECT_EQ(Read(gml::scr_pad_left_trigger, 0), 255.0);
    EXPECT_EQ(Read(gml::scr_pad_right_trigger, 0), 0.0);
    EXPECT_EQ(gml::scr_pad_check_button(nullptr, nullptr, GMLVarHandle(0), GMLVarHandle(512)).ToInt(), 1);
    // The left shoulder is physically down, but its mask 256 reads 0 because under the swap that
    // button counts only as a trigger.
    EXPECT_EQ(gml::scr_pad_check_button(nullptr, nullptr, GMLVarHandle(0), GMLVarHandle(256)).ToInt(), 0);
}

// Up and right are positive; the right stick is pad 0's whatever pad is asked, the left stick of pad 1 is the
// missing second pad's (0).
TEST_F(PadReads, SticksReadUpPositiveAndTheRightStickIsPadZeros)
{
    BuildPad();
    Show({.leftX = 1.0, .leftY = 1.0, .rightX = -1.0, .rightY = 1.0});
    // The bound sits below the full value because the pad's values come in coarse steps, so full
    // deflection need not be exactly 32767.
    EXPECT_GT(Read(gml::scr_pad_left_thumb_x, 0), 32000.0);
    EXPECT_GT(Read(gml::scr_pad_left_thumb_y, 0), 32000.0) << "stick up";
    EXPECT_LT(Read(gml::scr_pad_right_thumb_x, 0), -32000.0);
    EXPECT_GT(Read(gml::scr_pad_right_thumb_y, 0), 32000.0) << "stick up";
    // Pad 0's right stick is fully deflected here, so a 0 for the absent pad 1 would not match.
    EXPECT_EQ(Read(gml::scr_pad_right_thumb_x, 1), Read(gml::scr_pad_right_thumb_x, 0));
    EXPECT_EQ(Read(gml::scr_pad_right_thumb_y, 1), Read(gml::scr_pad_right_thumb_y, 0));
    EXPECT_EQ(Read(gml::scr_pad_left_thumb_x, 1), 0.0);
    Show({.leftY = -1.0});
    EXPECT_LT(Read(gml::scr_pad_left_thumb_y, 0), -32000.0) << "stick down";
}

class PadRumble : public PadWorld, public testing::WithParamInterface<bool> {};

// Rumble reaches the pad only with the settings' rumble on; the script gives int 0 either way.
TEST_P(PadRumble, OnlyWithTheSetting)
{
    const bool rumble = GetParam();
    BuildPad(false, rumble);
    const GMLVarHandle result =
        gml::scr_pad_set_rumble(nullptr, nullptr, GMLVarHandle(0), GMLVarHandle(0), GMLVarHandle(65535));
    EXPECT_EQ(result.GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(result.ToInt(), 0);
    // A frame is played before the device is looked at, so the rumble has had a frame in which to
    // reach it.
    Pad().Play();
    EXPECT_EQ(Pad().Device().rumbleLow, 0);
    EXPECT_EQ(Pad().Device().rumbleHigh, rumble ? 65535 : 0);
}

INSTANTIATE_TEST_SUITE_P(Setting, PadRumble, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

// The definitions load nothing and leave their ten globals undefined.
TEST_F(PadReads, DefinitionsLeaveTheirGlobalsUndefined)
{
    BuildPad();
    for (int32_t global = 731; global <= 740; ++global)
        Global(global) = 5;
    gml::scr_pad_define_functions(nullptr, nullptr);
    for (int32_t global = 731; global <= 740; ++global)
        EXPECT_EQ(Global(global).GetType(), gml::eGMLVarType_Undefined) << global;
}

} // namespace padtest

} // namespace
