/*
 * Drives the input devices and the mapper over a scripted platform and checks key, mouse and pad
 * states, axis scaling, slots, rumble and named actions. Most tests set the platform's raw state
 * and then call pass(), so that the devices poll it and the mapper reads the devices and latches
 * the frame states. The devices must be initialized and bound to a mapper before the first pass.
 * State carries over from one pass to the next, so the number of passes between two checks is part
 * of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/framework/PApplication.h"
#include "engine/framework/PInput.h"
#include "engine/framework/PInputMapper.h"
#include "engine/framework/PInputSourceDeviceless.h"
#include "engine/framework/PInputSourceJoypadAxis.h"
#include "engine/framework/PInputSourceJoypadButton.h"
#include "engine/framework/PInputSourceKey.h"
#include "engine/framework/PInputSourceMouseButton.h"
#include "engine/framework/PInputSourceMouseDelta.h"
#include "tests/engine/framework/FrameworkTestSupport.h"
#include "platform/ScriptedInput.h"

using namespace Quelm;
using namespace Quelm::PFramework;
using Platform::PadKind;
using Platform::Scancode;

namespace {

// Keeps the text of each message in order, so tests can compare or count the connection messages;
// the first argument of print is dropped.
struct InputRecorder : PTTYCallback {
    std::vector<std::string> messages;
    void print(int32_t, const char* text) override { messages.emplace_back(text); }
};

const PInputSemanticValue* key(const char* name) { return findInputSemantic(PInputSemanticType::Key, name); }
const PInputSemanticValue* button(const char* name)
{
    return findInputSemantic(PInputSemanticType::JoypadButton, name);
}
// Dereferences the lookup unchecked, so the name must exist in the table.
int32_t keyCode(const char* name) { return key(name)->m_code; }
// Returns the registered object that input sources are built from, whereas key() above returns the
// row of the constant table. It finds something only after the registrations have run.
const PInputKeySemantic* keyValue(const char* name) { return PNamedSemanticValues<PInputKeySemantic>::find(name); }
const PInputMouseButtonSemantic* mouseButtonValue(const char* name)
{
    return PNamedSemanticValues<PInputMouseButtonSemantic>::find(name);
}

// The devices over a scripted platform, with the mapper bound as at start-up. Each pass is one idle pass and
// one frame: poll, mapper update, latch.
struct InputFixture : testing::Test {
    InputFixture() { prepareFrameworkRegistrations(); } // sources point at the registered semantic values
    InputRecorder recorder;
    // Initialized after the recorder and before the input objects, so the callback's target
    // already exists and messages from the devices reach it from the start.
    PTTYCallback* previous = setTTYCallback(&recorder);
    Platform::ScriptedInput platform;
    PInput input{platform};
    PInputMapper mapper;

    ~InputFixture() override
    {
        // The mapper goes first, while the devices it was bound to still exist. The old callback
        // comes back last, so messages sent during the shutdown still reach a live recorder.
        mapper.teardown();
        input.terminate();
        setTTYCallback(previous);
    }
    void start()
    {
        // A failed ASSERT returns from this helper only, which is why the helper is void; the
        // calling test carries on.
        ASSERT_EQ(input.initialize(), PRESULT_OK);
        mapper.bindDevices(input);
    }
    void pass()
    {
        ASSERT_EQ(input.update(), PRESULT_OK);
        mapper.update(input);
        mapper.latch();
    }
    void arrive()
    {
        // Raised before the pass so that its poll looks for new pads. Pads plugged in before
        // start() do not need this.
        input.setDeviceArrival();
        pass();
    }
};

TEST_F(InputFixture, KeysLatchIntoFrameStatesOnlyWhenTheLiveStateChanges)
{
    start();
    const int32_t a = keyCode("Key_A");
    platform.setKey(Scancode::A, true);
    pass();
    EXPECT_TRUE(mapper.isKeyDown(a, 0));

    // A state written from elsewhere (a command script) lasts until the real key changes.
    PInputDeviceKeyboard& keyboard = *mapper.getKeyboard(0);
    // Frame states are indexed by code minus 27, so Key_A sits at 0 and Key_B at 1.
    keyboard.m_frame[size_t(a - 27)] = 0;
    pass();
    EXPECT_FALSE(mapper.isKeyDown(a, 0)) << "the held key did not change, so the frame state stays as written";
    keyboard.m_frame[size_t(keyCode("Key_B") - 27)] = 1;
    pass();
    EXPECT_TRUE(mapper.isKeyDown(keyCode("Key_B"), 0));
    // The real key has to go up and down again: each change of the live state overwrites the frame
    // state, and the second one brings the 1 back.
    platform.setKey(Scancode::A, false);
    pass();
    platform.setKey(Scancode::A, true);
    pass();
    EXPECT_TRUE(mapper.isKeyDown(a, 0)) << "pressed again";
    EXPECT_TRUE(mapper.isKeyDown(keyCode("Key_B"), 0)) << "B's live state never changed";

    // Out of range: codes, slots; keys of slot 1 to 6 are empty with one keyboard.
    keyboard.m_frame.fill(1);
    for (int32_t code : {0, 11, 26, 283, -1})
        EXPECT_FALSE(mapper.isKeyDown(code, 0)) << code;
    // 27 to 282 makes 256 entries, more than there are named keys; the last one is still readable.
    EXPECT_TRUE(mapper.isKeyDown(282, 0)) << "the table spans codes 27 to 282";
    EXPECT_FALSE(mapper.isKeyDown(a, 1));
    EXPECT_FALSE(mapper.isKeyDown(a, 7));
    EXPECT_EQ(keyboard.getButton(283), 0) << "no read past the table";
}

TEST_F(InputFixture, KeysReadUpWithoutTheFocusAndAfterIt)
{
    start();
    platform.setKey(Scancode::Escape, true);
    platform.setKey(Scancode::Grave, true);
    pass();
    EXPECT_TRUE(mapper.isKeyDown(keyCode("Key_Escape"), 0));
    EXPECT_TRUE(mapper.isKeyDown(keyCode("Key_AccentGrave"), 0));
    platform.focus = false;
    pass();
    EXPECT_FALSE(mapper.isKeyDown(keyCode("Key_Escape"), 0)) << "a key held while the focus goes is let go";
    // The scripted key was never released, so the return of the focus alone makes it read down
    // again.
    platform.focus = true;
    pass();
    EXPECT_TRUE(mapper.isKeyDown(keyCode("Key_Escape"), 0));
}

TEST_F(InputFixture, KeyboardControlsSeePressAndRelease)
{
    start();
    PInputDevice& keyboard = *input.findDevice(PInputDeviceKind::Keyboard, 0);
    PInputControl control;
    ASSERT_EQ(keyboard.attachControl(control, keyCode("Key_Space")), PRESULT_OK);
    // A control serves one code at a time, so a second attach is refused even for a different key.
    EXPECT_EQ(keyboard.attachControl(control, keyCode("Key_Tab")), PRESULT_ALREADY_EXISTS);
    PInputControl other;
    // 26 and 283 are the nearest codes on either side of the keyboard's range.
    EXPECT_EQ(keyboard.attachControl(other, 26), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(keyboard.attachControl(other, 283), PRESULT_INVALID_ARGUMENT);

    platform.setKey(Scancode::Space, true);
    pass();
    // Packs the three flags into one number: held 1, pressed 2, released 4. The poll that sees the
    // press gives 3, a poll with the key still down gives 1, and the poll that sees the release
    // gives 4 with held already cleared.
    EXPECT_EQ(control.m_held + control.m_pressed * 2 + control.m_released * 4, 1 + 2);
    pass();
    EXPECT_EQ(control.m_held + control.m_pressed * 2 + control.m_released * 4, 1);
    platform.setKey(Scancode::Space, false);
    pass();
    EXPECT_EQ(control.m_held + control.m_pressed * 2 + control.m_released * 4, 4);
    // The control is a local of this test while the keyboard lives until the fixture is destroyed,
    // so it has to be detached before it goes out of scope.
    keyboard.detachControl(control);
}

TEST_F(InputFixture, CursorModeTakesAPressOnlyAfterTwoPollsInside)
{
    start();
    Platform::MouseState& mouse = platform.mouse;
    // The button is already down when the pointer comes in, so the passes below show that the
    // press is held back by the pointer's position and not by the button.
    mouse = {.x = -5, .y = 10, .inside = false, .left = true};
    pass();
    EXPECT_FALSE(mapper.m_leftDown) << "pressed outside";
    mouse.x = 5;
    mouse.inside = true;
    pass();
    EXPECT_FALSE(mapper.m_leftDown) << "first poll inside";
    pass();
    EXPECT_TRUE(mapper.m_leftDown) << "second poll inside";
    EXPECT_TRUE(mapper.m_leftPressedSinceStart);

    // Leaving lets a held button go but never presses one.
    mouse.x = 900;
    mouse.inside = false;
    mouse.right = true;
    // The left button was down before the pointer left and is still held, so it stays down; the
    // right one goes down outside and is ignored.
    pass();
    EXPECT_TRUE(mapper.m_leftDown);
    EXPECT_FALSE(mapper.m_rightDown);
    mouse.left = false;
    pass();
    EXPECT_FALSE(mapper.m_leftDown);
    EXPECT_TRUE(mapper.m_leftPressedSinceStart) << "never cleared";
}

TEST_F(InputFixture, MouseFollowsThePointerOrAddsUpMotion)
{
    start();
    platform.mouse = {.x = 100, .y = 50, .inside = true};
    pass();
    EXPECT_EQ(mapper.m_mouseX, 100);
    // The first position is measured from 0, so moving to y 50 gives a delta of 50.
    EXPECT_EQ(mapper.m_mouseDeltaY, 50);
    EXPECT_TRUE(mapper.m_inputActivity);
    pass();
    EXPECT_EQ(mapper.m_mouseDeltaX, 0) << "a mouse that does not move";
    EXPECT_FALSE(mapper.m_inputActivity);

    // Relative mode: the mapper's cursor mode reaches the mouse when it is bound.
    mapper.teardown();
    mapper.m_cursorMode = 0;
    // Clears the 100 left from cursor mode, because relative motion is added to the stored
    // position: three passes of 7 must end at 21. The delta, in contrast, holds the last pass
    // only, so it stays -2.
    mapper.m_mouseX = 0;
    mapper.bindDevices(input);
    for (int i = 0; i < 3; ++i) {
        platform.mouse.motionX = 7;
        platform.mouse.motionY = -2;
        pass();
    }
    EXPECT_EQ(mapper.m_mouseX, 21);
    EXPECT_EQ(mapper.m_mouseDeltaY, -2);
    // No new motion is set before this pass; 28 here would mean that the old motion was counted
    // twice.
    pass();
    EXPECT_EQ(mapper.m_mouseX, 21) << "motion is read once";
}

TEST(PInputControl, AxisScalingAndDeadZone)
{
    struct Case {
        int32_t code;
        int32_t raw;
        float deadZone;
        float value;
        int32_t rawValue;
    };
    // Codes 1 to 6 are scaled by 255 and codes 7 to 10 by 1023; 0 and 11 are no axes and give 0.
    // The dead zone compares the scaled value and keeps its own edge: 51 / 255 = 0.2 passes at
    // 0.2, while 50 gives 0. The raw value ignores the dead zone and shifts the range to start at
    // 0: (51 + 255) / 2 = 153, and (-52 + 255) / 2 is cut to 101.
    const Case cases[] = {
        {1, 255, 0.0f, 1.0f, 255},     {2, -255, 0.0f, -1.0f, 0},    {5, 51, 0.2f, 0.2f, 153},
        {1, 50, 0.2f, 0.0f, 152},      {4, -50, 0.2f, 0.0f, 102},    {4, -52, 0.2f, -52.0f / 255.0f, 101},
        {7, 1023, 0.0f, 1.0f, 1023},   {10, -1023, 0.0f, -1.0f, 0},  {11, 255, 0.0f, 0.0f, 0},
        {0, 255, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        PInputControl control;
        control.m_code = c.code;
        control.m_deadZone = c.deadZone;
        control.update(c.raw);
        EXPECT_FLOAT_EQ(control.m_value, c.value) << "code " << c.code << " raw " << c.raw;
        EXPECT_EQ(control.m_rawValue, c.rawValue) << "code " << c.code << " raw " << c.raw;
    }
}

TEST_F(InputFixture, ControllerThumbsTriggersAndButtons)
{
    Platform::ScriptedInput::Pad& pad = platform.plug(PadKind::Controller, "xbox");
    start();
    struct Case {
        int16_t thumb;
        int32_t x; // thumb / 128, truncated towards 0
        int32_t y; // the same, negated
    };
    // 32767 / 128 is cut to 255 but -32768 / 128 is exactly -256, so the two ends differ by one.
    // 127 falls to 0 and -129 to -1, which shows the cut towards 0 on both sides.
    const Case cases[] = {{-32768, -256, 256}, {32767, 255, -255}, {127, 0, 0}, {-129, -1, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        pad.controller.leftX = c.thumb;
        pad.controller.leftY = c.thumb;
        pad.controller.rightX = c.thumb;
        pad.controller.rightY = c.thumb;
        pass();
        const auto& device = *mapper.getPad(0);
        EXPECT_EQ(device.getRawAxis(1), c.x) << c.thumb;
        EXPECT_EQ(device.getRawAxis(2), c.y) << c.thumb;
        EXPECT_EQ(device.getRawAxis(4), c.x) << c.thumb;
        EXPECT_EQ(device.getRawAxis(5), c.y) << c.thumb;
        // getPadAxis takes an index from 0 and not a device code: index 0 reads an x axis, index 3
        // a y axis. The result is not clamped, so a thumb at -32768 reads about -1.004.
        EXPECT_FLOAT_EQ(mapper.getPadAxis(0, 0), float(c.x) / 255.0f);
        EXPECT_FLOAT_EQ(mapper.getPadAxis(3, 0), float(c.y) / 255.0f);
    }
    // An index outside 0 to 3, a slot without a pad and slot 18 all read as 0.
    EXPECT_EQ(mapper.getPadAxis(4, 0), 0.0f);
    EXPECT_EQ(mapper.getPadAxis(-1, 0), 0.0f);
    EXPECT_EQ(mapper.getPadAxis(0, 1), 0.0f);
    EXPECT_EQ(mapper.getPadAxis(0, 18), 0.0f);

    pad.controller.buttons = Platform::PAD_BUTTON_A | Platform::PAD_BUTTON_DPAD_LEFT | Platform::PAD_BUTTON_BACK;
    pad.controller.leftTrigger = 1;
    pass();
    // A is code 12 and Back is 19; 17 and 26 come from the d-pad bit and from a trigger pulled by
    // just 1. The loop runs over the neighbouring codes as well, so a bit that lands on the wrong
    // code is noticed.
    const std::vector<int32_t> down = {12, 17, 19, 26};
    for (int32_t code = 0; code <= 27; ++code) {
        const bool expected = std::find(down.begin(), down.end(), code) != down.end();
        EXPECT_EQ(mapper.isPadButtonDown(code, 0), expected) << "code " << code;
    }
    EXPECT_TRUE(mapper.isPadButtonDown(button("Button_Cross")->m_code, 0));
    EXPECT_TRUE(mapper.isPadButtonDown(button("Button_Select")->m_code, 0));
    EXPECT_FALSE(mapper.isPadButtonDown(12, 18));

    platform.focus = false;
    pass();
    EXPECT_FALSE(mapper.isPadButtonDown(12, 0)) << "buttons read up without the focus";
    EXPECT_EQ(mapper.getPadAxis(0, 0), 0.0f);
}

TEST_F(InputFixture, JoysticksScaleTheirAxesToPlusMinus255)
{
    Platform::ScriptedInput::Pad& pad = platform.plug(PadKind::Joystick, "stick");
    start();
    // Joystick axes are scaled by 255 / 32767 and cut towards 0: -32768 gives -255, 16384 gives
    // 127 and -1 gives 0. Unlike a controller's thumbs, the second and fourth axis keep their
    // sign.
    pad.joystick.axes[0] = -32768;
    pad.joystick.axes[1] = 32767;
    pad.joystick.axes[2] = 16384;
    pad.joystick.axes[3] = -1;
    // Joystick buttons map in order from code 11, so bit 0 is code 11 and bit 15 is code 26.
    pad.joystick.buttons = (1u << 0) | (1u << 15);
    pass();
    const PInputDevicePad& device = *mapper.getPad(0);
    EXPECT_EQ(device.getRawAxis(1), -255);
    EXPECT_EQ(device.getRawAxis(2), 255);
    EXPECT_EQ(device.getRawAxis(4), 16384 * 255 / 32767);
    EXPECT_EQ(device.getRawAxis(5), 0);
    EXPECT_TRUE(mapper.isPadButtonDown(11, 0));
    EXPECT_TRUE(mapper.isPadButtonDown(26, 0));
    EXPECT_FALSE(mapper.isPadButtonDown(12, 0));
    EXPECT_EQ(pad.rumbleCalls, 0) << "only controllers rumble";
    EXPECT_EQ(recorder.messages, (std::vector<std::string>{"Creating new DirectInput Device\n",
                                                           "Controller(0): DirectInput Controller has been connected.\n"}));
}

TEST_F(InputFixture, AtMostFourControllersAndSlotsFillInListOrder)
{
    for (int i = 0; i < 5; ++i)
        platform.plug(PadKind::Controller, "pad" + std::to_string(i));
    start();
    pass();
    for (uint32_t slot = 0; slot < 4; ++slot) {
        // The cast is null for an empty slot and for a pad of the other kind, so one check covers
        // both.
        auto* pad = dynamic_cast<PInputDevicePadXInput*>(mapper.getPad(slot));
        ASSERT_NE(pad, nullptr) << slot;
        EXPECT_EQ(pad->getUserIndex(), int32_t(slot));
        EXPECT_EQ(pad->getIndex(), int32_t(slot));
    }
    EXPECT_EQ(mapper.getPad(4), nullptr) << "the fifth controller is left out";
    arrive();
    EXPECT_EQ(mapper.getPad(4), nullptr) << "and stays out after another arrival";

    // A joystick plugged in later fills the next slot; a controller unplugged and plugged in again takes back
    // its pad.
    platform.plug(PadKind::Joystick, "stick");
    arrive();
    EXPECT_NE(dynamic_cast<PInputDevicePadDirectInput*>(mapper.getPad(4)), nullptr);
    PInputDevicePad* second = mapper.getPad(1);
    // No arrival is signalled here: an ordinary poll has to notice that a pad is gone. The device
    // object stays in its slot, which keeps the pointer taken above usable.
    platform.pads[1].attached = false;
    pass();
    EXPECT_FALSE(second->isConnected());
    // This adds a new entry at the end of the platform's list, and the existing device takes over
    // that entry's id. The controller left out earlier is still plugged in, yet it does not get
    // the freed pad.
    platform.plug(PadKind::Controller, "pad1");
    arrive();
    EXPECT_TRUE(second->isConnected());
    EXPECT_EQ(second->getInfo().id, platform.pads.back().info.id);
    EXPECT_EQ(mapper.getPad(5), nullptr) << "no second device for the same pad";
    int connected = 0, disconnected = 0, created = 0;
    for (const std::string& message : recorder.messages) {
        connected += message.find("has been connected") != std::string::npos;
        disconnected += message.find("has been disconnected") != std::string::npos;
        created += message.find("Creating new") != std::string::npos;
    }
    // Five devices are created, four controllers and the joystick. Six connections are those five
    // plus the return of "pad1", which creates nothing.
    EXPECT_EQ(created, 5);
    EXPECT_EQ(connected, 6);
    EXPECT_EQ(disconnected, 1);
}

TEST_F(InputFixture, RumbleIsClampedAndRenewedOnEveryPoll)
{
    Platform::ScriptedInput::Pad& pad = platform.plug(PadKind::Controller, "xbox");
    start();
    PInputDevicePad& device = *mapper.getPad(0);
    // 1.5 is clamped to 1 and gives 65535, 0.5 gives 32767.5 cut to 32767, and motor 2 does not
    // exist, so its call must change neither value.
    device.setRumble(0, 1.5f);
    device.setRumble(1, 0.5f);
    device.setRumble(2, 1.0f);
    pass();
    pass();
    EXPECT_EQ(pad.rumbleLow, 65535);
    EXPECT_EQ(pad.rumbleHigh, 32767);
    EXPECT_EQ(pad.rumbleDuration, kRumbleRenewal);
    // Two passes make two calls although the strength did not change: each call lasts only for the
    // renewal time, so a motor that should keep running has to be set again at each poll.
    EXPECT_EQ(pad.rumbleCalls, 2);
    device.setRumble(0, -1.0f);
    device.setRumble(1, 0.0f);
    pass();
    EXPECT_EQ(pad.rumbleLow + pad.rumbleHigh, 0) << "zero stops the motors";
}

TEST_F(InputFixture, ActionsTakeTheSourceOfLargestMagnitude)
{
    platform.plug(PadKind::Controller, "xbox");
    start();
    platform.setKey(Scancode::A, true);
    platform.pads[0].controller.buttons = Platform::PAD_BUTTON_A;
    platform.pads[0].controller.leftX = -32768;
    // The right button needs the pointer inside for two polls before it counts as pressed, hence
    // the two passes below.
    platform.mouse = {.x = 20, .inside = true, .right = true};
    pass();
    pass();
    // The pointer rested during the second pass, so its delta is 0; a known value is written after
    // the latch for the mouse delta cases, where 10 reads as 0.5.
    mapper.m_mouseDeltaX = 10;

    // The slot goes into m_id, which selects the keyboard that the source reads. A null negative
    // name leaves the source with one key only.
    auto keys = [](const char* positive, const char* negative, bool invert, float scale, uint32_t slot = 0) {
        auto source = std::make_unique<PInputSourceKey>(keyValue(positive), negative ? keyValue(negative) : nullptr);
        source->m_invert = invert;
        source->m_scale = scale;
        source->m_id = slot;
        return std::unique_ptr<PInputSource>(std::move(source));
    };
    auto axis = [](const char* name, bool invert) {
        auto source = std::make_unique<PInputSourceJoypadAxis>(PNamedSemanticValues<PInputAxisSemantic>::find(name));
        source->m_invert = invert;
        return std::unique_ptr<PInputSource>(std::move(source));
    };
    auto mouseButton = [](const char* name, bool invert) {
        auto source = std::make_unique<PInputSourceMouseButton>(mouseButtonValue(name));
        source->m_invert = invert;
        return std::unique_ptr<PInputSource>(std::move(source));
    };
    auto delta = [](const char* modifier) {
        return std::unique_ptr<PInputSource>(
            std::make_unique<PInputSourceMouseDeltaX>(mouseButtonValue(modifier), nullptr));
    };
    auto padButton = [](const char* positive, bool invert) {
        auto source = std::make_unique<PInputSourceJoypadButton>(
            PNamedSemanticValues<PInputJoypadButtonSemantic>::find(positive), nullptr);
        source->m_invert = invert;
        return std::unique_ptr<PInputSource>(std::move(source));
    };

    struct Case {
        const char* what;
        std::unique_ptr<PInputSource> source;
        float value;
    };
    // Key A, pad button A and the right mouse button are held, and the stick is at -32768. A key
    // source is positive minus negative, then inverted and scaled: A against A gives 1 - 1 = 0,
    // and A inverted with scale 2 gives -2. The inverted stick gives 256 / 255, so source values
    // are not clamped to 1. The modifier "Empty" counts as no modifier.
    Case cases[] = {
        {"same key both ways", keys("Key_A", "Key_A", false, 1.0f), 0.0f},
        {"inverted, scaled", keys("Key_A", "Key_B", true, 2.0f), -2.0f},
        {"negative key", keys("Key_B", "Key_A", false, 1.0f), -1.0f},
        {"empty keyboard slot", keys("Key_A", nullptr, false, 1.0f, 1), 0.0f},
        {"keyboard slot out of range", keys("Key_A", nullptr, false, 1.0f, 7), 0.0f},
        {"pad button", padButton("Button_A", true), -1.0f},
        {"stick 0 x, inverted", axis("XAxis_0", true), 256.0f / 255.0f},
        {"an axis without a stick", axis("ZAxis_0", false), 0.0f},
        {"mouse button ignores the sign", mouseButton("Button_RightMB", true), 1.0f},
        {"mouse button up", mouseButton("Button_LeftMB", false), 0.0f},
        {"delta without modifier", delta("Empty"), 0.5f},
        {"delta with a modifier held", delta("Button_RightMB"), 0.5f},
        {"delta with a modifier up", delta("Button_LeftMB"), 0.0f},
        {"touch", std::make_unique<PInputSourceTouchRotate>(), 0.0f},
    };
    for (Case& c : cases) {
        EXPECT_FLOAT_EQ(mapper.getSourceValue(*c.source), c.value) << c.what;
        // A clone has to carry the inversion, scale and slot along, or it would read differently
        // from its source.
        EXPECT_FLOAT_EQ(mapper.getSourceValue(*c.source->clone()), c.value) << c.what << ", cloned";
    }

    // 0.3 and -0.7 give -0.7; 0.5 and -0.5 give the first.
    auto action = [&](const char* name, float first, float second) {
        auto result = std::make_unique<PInputAction>(name);
        EXPECT_EQ(result->addSource(keys("Key_A", nullptr, false, first)), PRESULT_OK);
        EXPECT_EQ(result->addSource(nullptr), PRESULT_OK);
        EXPECT_EQ(result->addSource(keys("Key_A", nullptr, false, second)), PRESULT_OK);
        return result;
    };
    ASSERT_EQ(mapper.addAction(action("fire", 0.3f, -0.7f)), PRESULT_OK);
    ASSERT_EQ(mapper.addAction(action("tie", 0.5f, -0.5f)), PRESULT_OK);
    // A second action of the same name is accepted, but the lookup stops at the first, so 9.0 must
    // not show up.
    ASSERT_EQ(mapper.addAction(action("fire", 9.0f, 9.0f)), PRESULT_OK);
    ASSERT_EQ(mapper.addAction(nullptr), PRESULT_OK);
    ASSERT_EQ(mapper.addAction(std::make_unique<PInputAction>("")), PRESULT_OK);
    EXPECT_FLOAT_EQ(mapper.getInput("fire"), -0.7f) << "the first action of the name";
    EXPECT_FLOAT_EQ(mapper.getInput("tie"), 0.5f);
    // Names are case-sensitive, and an unknown name reads as 0 like an action at rest.
    EXPECT_EQ(mapper.getInput("Fire"), 0.0f);
    EXPECT_EQ(mapper.getInput(""), 0.0f) << "the action without sources";
    EXPECT_EQ(mapper.getActionValue(nullptr), 0.0f);
}

TEST_F(InputFixture, ScriptedMouseStandsInForThePlatformsUntilTheEnd)
{
    start();
    PInputDeviceMouse* mouse = mapper.getMouse();
    ASSERT_NE(mouse, nullptr);
    // Lets the platform's own mouse be polled once before the script takes over, so the next pass
    // tests the switch between the two.
    pass();
    mouse->m_scripted = true;
    mouse->m_scriptX = 200;
    mouse->m_scriptY = 120;
    mouse->m_scriptButtons = 4; // right
    pass();
    EXPECT_EQ(mapper.m_mouseX, 200);
    EXPECT_EQ(mapper.m_mouseY, 120);
    EXPECT_EQ(mouse->getButton(PINPUT_CODE_MOUSE_RIGHT), 0) << "a press needs the pointer inside at the poll before";
    pass();
    EXPECT_EQ(mouse->getButton(PINPUT_CODE_MOUSE_RIGHT), 1);
    EXPECT_EQ(mouse->getButton(PINPUT_CODE_MOUSE_LEFT), 0);
    pass();
    EXPECT_EQ(mouse->getButton(PINPUT_CODE_MOUSE_RIGHT), 1) << "held from pass to pass";
    EXPECT_EQ(mapper.m_mouseX, 200) << "the platform's pointer does not take it back";
    // The pointer has been inside for several polls, so this press counts on the very next pass,
    // unlike the first one.
    mouse->m_scriptButtons = 1; // left
    pass();
    EXPECT_EQ(mouse->getButton(PINPUT_CODE_MOUSE_RIGHT), 0);
    EXPECT_EQ(mouse->getButton(PINPUT_CODE_MOUSE_LEFT), 1);
}

TEST_F(InputFixture, ApplicationAnswersFromItsMapper)
{
    platform.plug(PadKind::Controller, "xbox");
    PApplication application;
    ASSERT_EQ(input.initialize(), PRESULT_OK);
    // The application owns a mapper of its own, so start() and pass(), which serve the fixture's
    // mapper, are not used here; the same steps are written out for the application's.
    application.getInputMapper().bindDevices(input);
    platform.setKey(Scancode::Return, true);
    platform.pads[0].controller.buttons = Platform::PAD_BUTTON_START;
    input.update();
    application.getInputMapper().update(input);
    application.getInputMapper().latch();
    EXPECT_TRUE(application.isKeyDown(keyCode("Key_Enter"), 0));
    // Return and the keypad's Enter are separate physical keys, so pressing one must not show as
    // the other.
    EXPECT_FALSE(application.isKeyDown(keyCode("Key_Numpad_Enter"), 0));
    EXPECT_TRUE(application.isPadButtonDown(button("Button_Start")->m_code, 0));
    EXPECT_FALSE(application.isPadButtonDown(button("Button_Start")->m_code, 1));
    // The application is destroyed at the end of this test, before the fixture terminates the
    // devices its mapper is bound to, so the mapper is torn down here while both still exist.
    application.getInputMapper().teardown();
}

} // namespace
