/*
 * Checks the keyboard, mouse and gamepad built-ins against scripted devices in a headless world. A
 * test builds the world with Start, changes the state of a device, runs a frame so that the state
 * is read, and then asks the built-ins what a script would see. That frame matters because the
 * per-frame queries answer from the last reading, not from the device itself. A pad needs one
 * frame more beforehand, in which it is found and bound. The rumble tests run the other way, from
 * the built-in through the input mapper to the motors of the device.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/framework/PInputDevice.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/input/GMLGamepad.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;
using gml::GMLVarHandle;
using kit::FixtureWorld;
using Platform::Scancode;

constexpr int32_t kStep = gml::eGMLEvent_Step;

// One room with one placed instance, whose step a test may use to read the input as generated code does.
FixtureWorld InputWorld(int32_t rumble = 1, int32_t triggerSwap = 0)
{
    FixtureWorld world;
    world.Object(obj_wall);
    world.Room(rm_1, 320, 180, {{100001, obj_wall, 16, 16, 0}});
    ConfigValues config;
    // Both settings belong to the configuration the world is built from, so a test has to choose
    // them in its call to Start and cannot change them later through this helper.
    config.rumble = rumble;
    config.triggerswap = triggerSwap;
    world.Config(config);
    return world;
}

class InputKitTest : public kit::HeadlessWorld {
protected:
    // Builds the world and enters its room, the pointer over the window (a button goes down only there).
    void Start(int32_t rumble = 1, int32_t triggerSwap = 0)
    {
        Build(InputWorld(rumble, triggerSwap));
        Devices().mouse.inside = true;
        // This frame enters the room. Device state that a test sets after Start is therefore first
        // read by the next Frame() the test runs itself.
        Frame();
    }
    // A controller plugged in and, after one frame, found and bound, so that the next frame reads it whole.
    Platform::ScriptedInput::Pad& PlugPad(const std::string& identity)
    {
        Platform::ScriptedInput::Pad& pad = Devices().plug(Platform::PadKind::Controller, identity);
        // Plugging changes only the scripted devices. The world is told of the arrival separately,
        // and the frame that follows does the finding and binding.
        World().DeviceInput().setDeviceArrival();
        Frame();
        return pad;
    }
    // Works for the pad built-ins that take just a result and a pad index. The result is read as a
    // real, so its type goes unchecked here, unlike in Button.
    static double Result(void (*builtin)(GMLVarHandle&, GMLVarHandle), int32_t pad)
    {
        GMLVarHandle result;
        builtin(result, GMLVarHandle(pad));
        return result.ToReal();
    }
    // Asks for one button mask and also insists that the answer is an int. The check is an EXPECT
    // because the fatal ASSERT macros cannot be used in a function that returns a value.
    static int32_t Button(int32_t pad, int32_t mask)
    {
        GMLVarHandle result;
        gml::gamepad_check_button(result, GMLVarHandle(pad), GMLVarHandle(mask));
        EXPECT_EQ(result.GetType(), gml::eGMLVarType_Int);
        return result.ToInt();
    }
};

// ---- The key table ----

struct KeyCase {
    // Becomes part of the test's name, so it must be unique within the table and made of letters,
    // digits or underscores.
    const char* name;
    // The key physically put down. It need not be the one asked about: one case holds B and asks
    // for 65, the code of A.
    Scancode held;
    // Code passed to the built-ins, in the numbering scripts use, which is separate from the
    // scancodes.
    int32_t key;
    bool perFrame; // keyboard_check and keyboard_check_pressed
    bool direct;   // keyboard_check_direct
};

class KeyTableTest : public InputKitTest, public testing::WithParamInterface<KeyCase> {};

// Exactly one frame runs after the key goes down. A second one would end the pressed state while
// the key stayed down, and the two per-frame queries could no longer share one expected value.
TEST_P(KeyTableTest, AnswersByTheKeyTable)
{
    const KeyCase& c = GetParam();
    Start();
    SetKey(c.held, true);
    Frame();
    EXPECT_EQ(gml::keyboard_check(c.key), c.perFrame);
    EXPECT_EQ(gml::keyboard_check_pressed(c.key), c.perFrame) << "went down in the frame just run";
    EXPECT_EQ(gml::keyboard_check_direct(c.key), c.direct);
}

// The cases fall into three groups: keys that both kinds of query see, keys that only the direct
// query sees, and codes that neither answers. The last group includes the edges of the table: its
// 98 codes run from 0 to 97, so 98 is the first one outside and must give false, as -1 does.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    testing::Values(KeyCase{"LetterA", Scancode::A, 65, true, true}, KeyCase{"LetterZ", Scancode::Z, 90, true, true},
                    KeyCase{"Space", Scancode::Space, 32, true, true},
                    KeyCase{"LeftArrow", Scancode::Left, 37, true, true},
                    KeyCase{"UpArrow", Scancode::Up, 38, true, true},
                    KeyCase{"RightArrow", Scancode::Right, 39, true, true},
                    KeyCase{"DownArrow", Scancode::Down, 40, true, true},
                    // Mapped, but beyond the keys the frame polls: only the direct query sees them.
                    KeyCase{"ShiftOnlyDirect", Scancode::LeftShift, 16, false, true},
                    KeyCase{"ControlOnlyDirect", Scancode::LeftControl, 17, false, true},
                    // Codes the table leaves without a key.
                    KeyCase{"DigitHasNoEntry", Scancode::Digit1, 49, false, false},
                    KeyCase{"EscapeHasNoEntry", Scancode::Escape, 27, false, false},
                    KeyCase{"FunctionKeyBeyondTheTable", Scancode::F1, 112, false, false},
                    KeyCase{"AnotherLetterHeld", Scancode::B, 65, false, false},
                    // Outside the table's 98 codes, with a tracked key held.
                    KeyCase{"MinusOne", Scancode::A, -1, false, false},
                    KeyCase{"JustPastTheTable", Scancode::A, 98, false, false},
                    KeyCase{"FarPastTheTable", Scancode::A, 300, false, false}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// ---- Per-frame state ----

TEST_F(InputKitTest, APressIsSeenByTheNextFramesStepOnlyAndTheKeyStaysDown)
{
    Start();
    std::vector<std::string> seen;
    // The placed wall runs this once in each frame, so every frame adds one entry, taken at the
    // moment when a script's step would ask.
    On(obj_wall, kStep, 0, [&](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
        seen.push_back(std::string(gml::keyboard_check(65) ? "down" : "up") +
                       (gml::keyboard_check_pressed(65) ? " pressed" : ""));
    });
    // The first of the five frames steps before the key has been read and sees "up". The second
    // sees the fresh press and the third only a held key. The release comes before the fourth
    // frame, whose step still sees "down", and the fifth sees "up".
    SetKey(Scancode::A, true);
    Frames(3);
    SetKey(Scancode::A, false);
    Frames(2);
    // The input is read at the end of a frame: a step sees the state of the frame before.
    EXPECT_EQ(seen, (std::vector<std::string>{"up", "down pressed", "down", "down", "up"}));
}

TEST_F(InputKitTest, ShiftIsNeverDownPerFrameWhileTheDirectQuerySeesIt)
{
    Start();
    SetKey(Scancode::LeftShift, true);
    Frames(2);
    EXPECT_FALSE(gml::keyboard_check(16));
    EXPECT_FALSE(gml::keyboard_check_pressed(16));
    EXPECT_TRUE(gml::keyboard_check_direct(16));
    SetKey(Scancode::LeftShift, false);
    // The release is followed by a frame as well, so the direct query is shown to follow the key
    // in both directions.
    Frame();
    EXPECT_FALSE(gml::keyboard_check_direct(16));
}

TEST_F(InputKitTest, MouseClearDropsThePressedFlagForTheFrameAndKeepsTheButtonDown)
{
    Start();
    Devices().mouse.left = true;
    Frame();
    EXPECT_TRUE(gml::mouse_check_button_pressed(0));
    // Must come before the next frame, which would end the pressed state by itself and hide
    // whether the clear did anything.
    gml::mouse_clear(0);
    EXPECT_FALSE(gml::mouse_check_button_pressed(0)) << "cleared";
    EXPECT_TRUE(gml::mouse_check_button(0)) << "the down flag stays";
    // The button is still held here. Having cleared the flag by hand must not make the next
    // reading take the held button for a new press.
    Frame();
    EXPECT_FALSE(gml::mouse_check_button_pressed(0)) << "held, not pressed again";
    EXPECT_TRUE(gml::mouse_check_button(0));
    Devices().mouse.left = false;
    Frame();
    EXPECT_FALSE(gml::mouse_check_button(0));
}

TEST_F(InputKitTest, MouseButtonsAreLeftMiddleRightAndNothingElse)
{
    Start();
    // Pairs each field of the device state with the number scripts use for it, through a pointer
    // to member, so one loop can drive all three buttons.
    const struct {
        bool Platform::MouseState::*field;
        int32_t button;
    } buttons[] = {{&Platform::MouseState::left, 0},
                   {&Platform::MouseState::middle, 1},
                   {&Platform::MouseState::right, 2}};
    for (const auto& b : buttons) {
        // The round before left its button held. Releasing all three first means the button of
        // this round is down alone and counts as a fresh press when the frame reads it.
        Devices().mouse.left = Devices().mouse.middle = Devices().mouse.right = false;
        Devices().mouse.*b.field = true;
        Frame();
        // Goes one past the valid numbers 0 to 2 on both sides, so -1 and 3 must answer false
        // along with the two buttons that are up.
        for (int32_t button = -1; button <= 3; ++button) {
            EXPECT_EQ(gml::mouse_check_button(button), button == b.button) << "held " << b.button << ", asked " << button;
            EXPECT_EQ(gml::mouse_check_button_pressed(button), button == b.button)
                << "held " << b.button << ", asked " << button;
        }
    }
    // No frame has run since the last round, which pressed the right button, so button 2 still
    // carries its pressed flag and a stray clear would show.
    gml::mouse_clear(3);
    gml::mouse_clear(-1);
    EXPECT_TRUE(gml::mouse_check_button_pressed(2)) << "clearing a button that does not exist clears nothing";
    gml::input_option_stub(1);
}

// ---- Gamepad ----

struct TriggerCase {
    const char* name;
    int32_t triggerSwap;
    // Raw trigger travel from 0 to 255, as the device reports it.
    uint8_t leftTrigger;
    uint8_t rightTrigger;
    // Raw button bits, combined with OR, so one case can hold several buttons at once.
    uint16_t buttons;
    // Expected result for the left side, either 0 or 255. There is nothing in between: a raw
    // travel of 1 already reads as 255.
    double left;
    double right;
};

class TriggerTest : public InputKitTest, public testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, ReadsAsZeroOr255)
{
    const TriggerCase& c = GetParam();
    Start(1, c.triggerSwap);
    Platform::ScriptedInput::Pad& pad = PlugPad("pad 0");
    // Set only now because the frame inside PlugPad serves to bind the pad. The frame below is the
    // one that reads these values.
    pad.controller.leftTrigger = c.leftTrigger;
    pad.controller.rightTrigger = c.rightTrigger;
    pad.controller.buttons = c.buttons;
    Frame();
    EXPECT_EQ(Result(gml::gamepad_left_trigger, 0), c.left);
    EXPECT_EQ(Result(gml::gamepad_right_trigger, 0), c.right);
}

// The swap cases set only one kind of input, so the source of the answer is plain. In the last one
// both triggers are at 255 with no shoulder held, and both results must still be 0.
INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerTest,
    testing::Values(TriggerCase{"Released", 0, 0, 0, 0, 0.0, 0.0},
                    TriggerCase{"LeftFullyDown", 0, 255, 0, 0, 255.0, 0.0},
                    TriggerCase{"RightBarelyDown", 0, 0, 1, 0, 0.0, 255.0},
                    TriggerCase{"ShouldersAreNotTriggers", 0, 0, 0,
                                Platform::PAD_BUTTON_LEFT_SHOULDER | Platform::PAD_BUTTON_RIGHT_SHOULDER, 0.0, 0.0},
                    // With the swap the shoulders (engine buttons 15 and 16) stand in for the triggers.
                    TriggerCase{"SwapReadsTheLeftShoulder", 1, 0, 0, Platform::PAD_BUTTON_LEFT_SHOULDER, 255.0, 0.0},
                    TriggerCase{"SwapReadsTheRightShoulder", 1, 0, 0, Platform::PAD_BUTTON_RIGHT_SHOULDER, 0.0, 255.0},
                    TriggerCase{"SwapIgnoresTheTriggers", 1, 255, 255, 0, 0.0, 0.0}),
    [](const testing::TestParamInfo<TriggerCase>& info) { return info.param.name; });

TEST_F(InputKitTest, SticksScaleTo32768AndTheRightStickIsAlwaysPadZeros)
{
    Start();
    // This pad gets no frame of its own. The arrival call and the frame in PlugPad below serve
    // both pads.
    Devices().plug(Platform::PadKind::Controller, "pad 0");
    PlugPad("pad 1");
    // Both references are taken after the second pad is in the list, so they do not depend on what
    // the list does to its elements when it grows.
    Platform::ScriptedInput::Pad& first = Devices().pads[0];
    Platform::ScriptedInput::Pad& second = Devices().pads[1];
    // Full deflections (255 device steps of 128); the device turns y to point down, the built-ins turn it back.
    first.controller.leftX = 255 * 128;
    // Only pad 0 has its right stick deflected. Pad 1's stays at rest, so a built-in that read the
    // pad it was given would return 0 for pad 1 in the checks below.
    first.controller.rightX = 255 * 128;
    first.controller.rightY = -255 * 128;
    second.controller.leftX = -255 * 128;
    second.controller.leftY = 255 * 128;
    Frame();
    // The device value is 255 * 128 = 32640, yet a full deflection is reported as 32768.
    EXPECT_EQ(Result(gml::gamepad_left_thumb_x, 0), 32768.0);
    EXPECT_EQ(Result(gml::gamepad_left_thumb_y, 0), 0.0);
    EXPECT_EQ(Result(gml::gamepad_left_thumb_x, 1), -32768.0) << "the left stick of the pad given";
    EXPECT_EQ(Result(gml::gamepad_left_thumb_y, 1), 32768.0);
    EXPECT_EQ(Result(gml::gamepad_right_thumb_x, 1), 32768.0) << "pad 1 reads pad 0's right stick";
    EXPECT_EQ(Result(gml::gamepad_right_thumb_y, 1), -32768.0);
    EXPECT_EQ(Result(gml::gamepad_right_thumb_x, 7), 32768.0) << "even for a pad that is not there";
    // With two pads bound, index 2 is the first without one. The left stick depends on the index
    // given, so these read 0 where the right stick still answered.
    for (int32_t pad : {2, 17, 18, -1})
        EXPECT_EQ(Result(gml::gamepad_left_thumb_x, pad), 0.0) << "no pad " << pad;
}

// ---- The pad-mask table ----

struct MaskCase {
    const char* name;
    int32_t mask;
    uint16_t button;
};

// Serves both as the list of cases and as the list of masks asked within each case, so a new row
// is also checked against all the others. Each mask is a single bit, and 1024 and 2048 have no
// row.
constexpr MaskCase kMasks[] = {
    {"DpadUp", 1, Platform::PAD_BUTTON_DPAD_UP},
    {"DpadDown", 2, Platform::PAD_BUTTON_DPAD_DOWN},
    {"DpadLeft", 4, Platform::PAD_BUTTON_DPAD_LEFT},
    {"DpadRight", 8, Platform::PAD_BUTTON_DPAD_RIGHT},
    {"Start", 16, Platform::PAD_BUTTON_START},
    {"Back", 32, Platform::PAD_BUTTON_BACK},
    {"LeftThumb", 64, Platform::PAD_BUTTON_LEFT_STICK},
    {"RightThumb", 128, Platform::PAD_BUTTON_RIGHT_STICK},
    {"LeftShoulder", 256, Platform::PAD_BUTTON_LEFT_SHOULDER},
    {"RightShoulder", 512, Platform::PAD_BUTTON_RIGHT_SHOULDER},
    {"A", 4096, Platform::PAD_BUTTON_A},
    {"B", 8192, Platform::PAD_BUTTON_B},
    {"X", 16384, Platform::PAD_BUTTON_X},
    {"Y", 32768, Platform::PAD_BUTTON_Y},
};

class PadMaskTest : public InputKitTest, public testing::WithParamInterface<MaskCase> {};

TEST_P(PadMaskTest, TheButtonOfTheMaskAndNoOther)
{
    const MaskCase& c = GetParam();
    Start();
    // The pad stays plugged after the call, so the button can be set straight on the returned
    // reference, in time for the next frame.
    PlugPad("pad 0").controller.buttons = c.button;
    Frame();
    for (const MaskCase& other : kMasks)
        EXPECT_EQ(Button(0, other.mask), other.mask == c.mask ? 1 : 0) << "mask " << other.mask;
    EXPECT_EQ(Button(1, c.mask), 0) << "no pad 1";
}

INSTANTIATE_TEST_SUITE_P(Masks, PadMaskTest, testing::ValuesIn(kMasks),
                         [](const testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

TEST_F(InputKitTest, AMaskOfSeveralButtonsOrOfNoneTestsNoButton)
{
    Start();
    // All sixteen button bits are set, and both triggers are pulled as well, so an answer of 0
    // below cannot come from a button that happens to be up.
    PlugPad("pad 0").controller.buttons = 0xFFFF;
    Platform::ScriptedInput::Pad& pad = Devices().pads.front();
    pad.controller.leftTrigger = pad.controller.rightTrigger = 255;
    Frame();
    // 3 joins the masks of two held buttons, 0 names none, 1024 and 65536 are single bits without
    // an entry, and -1 has every bit set. A mask has to equal an entry; sharing bits with one is
    // not enough.
    for (int32_t mask : {3, 0, 1024, 65536, -1})
        EXPECT_EQ(Button(0, mask), 0) << "mask " << mask;
    // A valid mask still answers 1 with the same device state, so the zeros above are due to the
    // masks.
    EXPECT_EQ(Button(0, 1), 1);
}

TEST_F(InputKitTest, TheSwapMovesTheShoulderMasksToTheTriggers)
{
    Start(1, 1);
    Platform::ScriptedInput::Pad& pad = PlugPad("pad 0");
    // A shoulder on one side and the trigger on the other make the two sources disagree. Without
    // the swap the answers would be the reverse, 1 for mask 256 and 0 for mask 512.
    pad.controller.buttons = Platform::PAD_BUTTON_LEFT_SHOULDER;
    pad.controller.rightTrigger = 255;
    Frame();
    EXPECT_EQ(Button(0, 256), 0) << "256 reads the left trigger";
    EXPECT_EQ(Button(0, 512), 1) << "512 reads the right trigger";
}

// ---- Rumble ----

TEST_F(InputKitTest, RumbleWithTheSettingOnReachesTheMotors)
{
    Start(1);
    Platform::ScriptedInput::Pad& pad = PlugPad("pad 0");
    // Strengths are given on a scale up to 65535 and kept as fractions: 65535 / 65535 is 1 and
    // 16383.75 / 65535 is exactly 0.25. The built-in returns false even when it works, so only the
    // motors tell whether it did.
    EXPECT_FALSE(gml::gamepad_set_rumble(GMLVarHandle(0), GMLVarHandle(65535), GMLVarHandle(16383.75)));
    const Quelm::PFramework::PInputDevicePad* device = World().Application().getInputMapper().getPad(0);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->m_rumble[0], 1.0f) << "motor 0, low frequency";
    EXPECT_EQ(device->m_rumble[1], 0.25f) << "motor 1, high frequency";
    // The mapper's pad holds the new strengths at once, but the check of the device waits for a
    // frame. On the way out a fraction becomes an integer again, with the remainder cut: 0.25 *
    // 65535 = 16383.75 arrives as 16383.
    Frame();
    EXPECT_EQ(pad.rumbleLow, 65535);
    EXPECT_EQ(pad.rumbleHigh, 16383);

    // A pad the mapper does not hold takes nothing, and the one it holds keeps its motors.
    EXPECT_FALSE(gml::gamepad_set_rumble(GMLVarHandle(1), GMLVarHandle(0), GMLVarHandle(0)));
    // These calls ask for strength 0, so if one of them reached pad 0 by mistake, motor 0 would no
    // longer be at 1.
    EXPECT_FALSE(gml::gamepad_set_rumble(GMLVarHandle(-1), GMLVarHandle(0), GMLVarHandle(0)));
    EXPECT_EQ(device->m_rumble[0], 1.0f);
}

TEST_F(InputKitTest, RumbleWithTheSettingOffChangesNothing)
{
    Start(0);
    Platform::ScriptedInput::Pad& pad = PlugPad("pad 0");
    EXPECT_FALSE(gml::gamepad_set_rumble(GMLVarHandle(0), GMLVarHandle(65535), GMLVarHandle(65535)));
    // Run before anything is checked, so that a strength let through by mistake would have had
    // time to reach the device too.
    Frame();
    const Quelm::PFramework::PInputDevicePad* device = World().Application().getInputMapper().getPad(0);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->m_rumble[0] + device->m_rumble[1], 0.0f);
    EXPECT_EQ(pad.rumbleLow + pad.rumbleHigh, 0);
}

} // namespace
