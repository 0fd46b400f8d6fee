/*
 * Drives the input manager with scripted devices and checks, frame by frame, which keyboard, key
 * and mouse events reach an instance and what the queries and script variables read afterwards. A
 * test changes the scripted state, then runs a frame: the devices are polled, the application's
 * mapper takes the state over and latches it, and the manager updates from that. The world fixture
 * records the events, and they are compared as whole ordered lists, so an extra or misplaced event
 * fails as well as a lost one. The key tables are checked by themselves at the end, without a
 * world.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/framework/PApplication.h"
#include "engine/framework/PInput.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/GameConfig.h"
#include "host/shell/files/VirtualFileStore.h"
#include "host/world/input/InputKeyTables.h"
#include "host/world/input/InputManager.h"
#include "platform/ScriptedInput.h"
#include "tests/host/world/WorldTestSupport.h"
#include "tools/data/ConfigWriter.h"

namespace {

using Platform::PadKind;
using Platform::Scancode;
using worldtest::Call;

constexpr int32_t kObject = 3;
// Event kinds, as Handle registers them and At expects them. The subevent is a key code for the
// three key kinds and an event number from 50 to 58 for the mouse.
constexpr int32_t kKeyboard = 5;
constexpr int32_t kMouse = 6;
constexpr int32_t kKeyPress = 9;
constexpr int32_t kKeyRelease = 10;

// The values go through the config's text form and are read back from its bytes, so a test gets
// its settings by way of GameConfig::Read. Both arguments are 0 for off and 1 for on.
GameConfig MakeConfig(int32_t rumble, int32_t triggerSwap)
{
    ConfigValues values;
    values.rumble = rumble;
    values.triggerswap = triggerSwap;
    const std::vector<uint8_t> bytes = WriteConfigText('4', values);
    FileReader reader;
    reader.OpenBytes(bytes.data(), int32_t(bytes.size()));
    GameConfig config;
    config.Read(reader);
    return config;
}

// A world with one instance whose object records every keyboard, key, and mouse event it gets, the application's
// mapper over scripted devices (one pad), and the virtual file store.
class InputManagerTest : public worldtest::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        MakeWorld({Object(kObject)});
        // 65 is the A key, -1 Home and 49 the digit 1; subevent 1 runs along with each of them,
        // after the key's own.
        for (int32_t key : {65, 1, -1, 49})
            for (int32_t kind : {kKeyboard, kKeyPress, kKeyRelease})
                Handle(kObject, kind, key);
        // Three groups of three, each in the order left, right, middle: 50 to 52 held, 53 to 55
        // pressed, 56 to 58 released.
        for (int32_t subevent = 50; subevent <= 58; ++subevent)
            Handle(kObject, kMouse, subevent);
        instance = Create(kObject);
        // The switch to gamepad mode leaves a file in this store, which Marker() looks for.
        CreateVirtualFileStore();
        *gml::g_globalTable.Get(gml::kGlobal_gamepad_mode) = 0;
        // A script variable outlives the test that set it, so it is put back before each one.
        gml::keyboard_lastkey = 0;
        pad = &platform.plug(PadKind::Controller, "pad");
        ASSERT_EQ(input.initialize(), Quelm::PRESULT_OK);
        application.getInputMapper().bindDevices(input);
        // The expected pointer positions below are worked out for this window size.
        application.setWindowSize(1280, 720);
        platform.mouse.inside = true;
    }

    void TearDown() override
    {
        // SetUp undone backwards: the mapper is bound to the devices of input, so it lets go
        // before input terminates.
        application.getInputMapper().teardown();
        input.terminate();
        DestroyVirtualFileStore();
        WorldTest::TearDown();
    }

    // One frame: the devices are polled and latched, then the manager's update runs.
    void Frame()
    {
        // A failed assertion leaves Frame() alone; the calling test goes on, with the manager not
        // updated for that frame.
        ASSERT_EQ(input.update(), Quelm::PRESULT_OK);
        application.getInputMapper().update(input);
        application.getInputMapper().latch();
        manager.Update();
    }

    // The calls of the frame just run, and forgets them.
    std::vector<Call> FrameCalls()
    {
        Frame();
        std::vector<Call> calls = CallsOf();
        // CallsOf() gives everything recorded since the test began, and seen is how much of it was
        // handed out before. A plain Frame() does not move seen, so whatever it records turns up
        // in the next FrameCalls().
        std::vector<Call> fresh(calls.begin() + long(seen), calls.end());
        seen = calls.size();
        return fresh;
    }

    // The id fills both instance places of the call, since no second instance takes part in these
    // events.
    Call At(int32_t kind, int32_t subevent) const
    {
        const int32_t id = gml::InstanceIdOf(instance->instance);
        return {kObject, kind, subevent, id, id};
    }

    // 0 while keyboard and mouse are in use, 1 after the pad has taken over. The marker file is
    // expected to come and go with it.
    int32_t GamepadMode() const { return gml::g_globalTable.Get(gml::kGlobal_gamepad_mode)->ToInt(); }
    bool Marker() const { return GetVirtualFileStore()->Exists("xbox"); }

    // The order of these members matters: input is built on platform, and manager on application
    // and config, so each must be declared after what it takes.
    Platform::ScriptedInput platform;
    Quelm::PFramework::PInput input{platform};
    Quelm::PFramework::PApplication application;
    // Belongs to platform; set in SetUp, and written to by the tests to move sticks and press
    // buttons.
    Platform::ScriptedInput::Pad* pad = nullptr;
    GameConfig config = MakeConfig(1, 0);
    InputManager manager{application, config};
    gml::InstanceRecord* instance = nullptr;
    // Number of recorded calls that FrameCalls() has already returned.
    size_t seen = 0;
};

TEST_F(InputManagerTest, HoldingAKeyPressesOnceAndReleasesOnce)
{
    platform.setKey(Scancode::A, true);
    // The frame of the press runs the held events too, after both press events; within each kind
    // the key's own code comes before 1.
    EXPECT_EQ(FrameCalls(), (std::vector<Call>{At(kKeyPress, 65), At(kKeyPress, 1), At(kKeyboard, 65),
                                               At(kKeyboard, 1)}));
    EXPECT_EQ(gml::keyboard_lastkey.ToInt(), 65);
    EXPECT_TRUE(manager.IsKeyPressed(65));
    EXPECT_TRUE(manager.IsKeyDown(65));
    for (int frame = 2; frame <= 3; ++frame) {
        EXPECT_EQ(FrameCalls(), (std::vector<Call>{At(kKeyboard, 65), At(kKeyboard, 1)})) << "frame " << frame;
        EXPECT_FALSE(manager.IsKeyPressed(65)) << "frame " << frame;
        EXPECT_TRUE(manager.IsKeyDown(65)) << "frame " << frame;
    }
    platform.setKey(Scancode::A, false);
    // The frame of the release runs no held event any more.
    EXPECT_EQ(FrameCalls(), (std::vector<Call>{At(kKeyRelease, 65), At(kKeyRelease, 1)}));
    EXPECT_FALSE(manager.IsKeyDown(65));
}

TEST_F(InputManagerTest, HomeSendsMinusOneAndDigitsAndShiftAreNotPolledByCode)
{
    platform.setKey(Scancode::Home, true);
    EXPECT_EQ(FrameCalls(), (std::vector<Call>{At(kKeyPress, -1), At(kKeyPress, 1), At(kKeyboard, -1),
                                               At(kKeyboard, 1)}));
    EXPECT_EQ(gml::keyboard_lastkey.ToInt(), -1);
    platform.setKey(Scancode::Home, false);
    EXPECT_EQ(FrameCalls(), (std::vector<Call>{At(kKeyRelease, -1), At(kKeyRelease, 1)}));

    // The digit runs its events under 49, but code 49 reads Empty in the queries.
    platform.setKey(Scancode::Digit1, true);
    EXPECT_EQ(FrameCalls(), (std::vector<Call>{At(kKeyPress, 49), At(kKeyPress, 1), At(kKeyboard, 49),
                                               At(kKeyboard, 1)}));
    EXPECT_FALSE(manager.IsKeyDown(49));
    EXPECT_FALSE(manager.IsKeyDownDirect(49));
    platform.setKey(Scancode::Digit1, false);
    FrameCalls();

    // Shift's semantic is never polled: no events and no flag, only the engine's own state.
    platform.setKey(Scancode::LeftShift, true);
    // The object handles subevent 1, so an empty list also shows that Shift does not count as a
    // key there.
    EXPECT_TRUE(FrameCalls().empty());
    EXPECT_FALSE(manager.IsKeyDown(16));
    EXPECT_TRUE(manager.IsKeyDownDirect(16));
    platform.setKey(Scancode::LeftShift, false);
    Frame();
    EXPECT_FALSE(manager.IsKeyDownDirect(16));

    // A negative code, 98 and one far larger have to read false in all three queries.
    for (int32_t key : {-1, 98, 1000})
        EXPECT_FALSE(manager.IsKeyDown(key) || manager.IsKeyPressed(key) || manager.IsKeyDownDirect(key)) << key;
}

TEST_F(InputManagerTest, RightAndMiddleButtonsRunTheirMouseEvents)
{
    struct Case {
        const char* name;
        bool Platform::MouseState::*button;
        int32_t slot;
        std::array<int32_t, 3> events; // pressed, held, released
    };
    // Slots and events number the buttons differently: right is slot 2 but second in each event
    // group (51, 54, 57), while middle is slot 1 and third (52, 55, 58).
    const Case cases[] = {
        {"left", &Platform::MouseState::left, 0, {53, 50, 56}},
        {"right", &Platform::MouseState::right, 2, {54, 51, 57}},
        {"middle", &Platform::MouseState::middle, 1, {55, 52, 58}},
    };
    Frame(); // the pointer has been inside for a poll before a press counts
    for (const Case& c : cases) {
        platform.mouse.*c.button = true;
        EXPECT_EQ(FrameCalls(), (std::vector<Call>{At(kMouse, c.events[0]), At(kMouse, c.events[1])})) << c.name;
        EXPECT_TRUE(manager.IsMousePressed(c.slot)) << c.name;
        // Clearing takes back the pressed flag alone: the button still reads as down, and the next
        // frame runs the held event without a second press.
        manager.ClearMousePressed(c.slot);
        EXPECT_FALSE(manager.IsMousePressed(c.slot)) << c.name;
        EXPECT_TRUE(manager.IsMouseDown(c.slot)) << c.name;
        EXPECT_EQ(FrameCalls(), (std::vector<Call>{At(kMouse, c.events[1])})) << c.name;
        platform.mouse.*c.button = false;
        EXPECT_EQ(FrameCalls(), (std::vector<Call>{At(kMouse, c.events[2])})) << c.name;
        EXPECT_FALSE(manager.IsMouseDown(c.slot)) << c.name;
    }
    // Slots run from 0 to 2; on either side of that the queries read false, and clearing must cope
    // too.
    for (int32_t slot : {-1, 3}) {
        EXPECT_FALSE(manager.IsMouseDown(slot) || manager.IsMousePressed(slot)) << slot;
        manager.ClearMousePressed(slot);
    }
}

TEST_F(InputManagerTest, TheWholeWindowMapsOntoViewZero)
{
    gml::view_xview.Index(0) = 100;
    gml::view_yview.Index(0) = 50;
    gml::view_wview.Index(0) = 640;
    gml::view_hview.Index(0) = 360;
    platform.mouse.x = 640;
    platform.mouse.y = 360;
    Frame();
    // The pointer's share of the window is applied to the view: 100 + 640 * 640 / 1280 = 420
    // across and 50 + 360 * 360 / 720 = 230 down.
    EXPECT_EQ(gml::mouse_x.ToInt(), 420);
    EXPECT_EQ(gml::mouse_y.ToInt(), 230);
    EXPECT_EQ(gml::mouse_x.GetType(), gml::eGMLVarType_Int);

    // A window with a zero side: no division, the position stays.
    for (auto [width, height] : {std::pair{0, 720}, std::pair{1280, 0}}) {
        // One zero side holds back both axes: with 1280 x 0 the x alone could be worked out, as
        // 100 + 10 * 640 / 1280 = 105, yet 420 stays.
        application.setWindowSize(width, height);
        platform.mouse.x = 10;
        Frame();
        EXPECT_EQ(gml::mouse_x.ToInt(), 420) << width << " x " << height;
        EXPECT_EQ(gml::mouse_y.ToInt(), 230) << width << " x " << height;
    }
}

// With the picture shown smaller than the window (half of it, centred), the pointer reads view 0 where the
// picture shows it: the picture's corner is the view's corner, its centre the view's centre, and a point on the bar
// lies beyond the view's edge.
TEST_F(InputManagerTest, ThePointerReadsThePictureWhereItIsShown)
{
    // This manager is also given the box the picture is shown in. At half size in a 1280 x 720
    // window that is 640 x 360 with its corner at (320, 180).
    InputManager shown(application, config, [] {
        Letterbox box;
        Letterbox::Compute(1280, 720, box);
        return box.Shown(0.5);
    });
    gml::view_xview.Index(0) = 100;
    gml::view_yview.Index(0) = 50;
    gml::view_wview.Index(0) = 640;
    gml::view_hview.Index(0) = 360;
    // GetPointer answers in window units as if the picture filled the window, and the mouse
    // variables scale that onto the view. For (800, 450): (800 - 320) * 2 = 960 and (450 - 180) *
    // 2 = 540, then 100 + 960 / 2 = 580 and 50 + 540 / 2 = 320. Nothing is clamped, so the
    // window's corner gives negative values.
    const struct {
        int32_t x, y;
        int32_t mouseX, mouseY;
        double pointerX, pointerY;
    } rows[] = {{320, 180, 100, 50, 0, 0},
                {640, 360, 420, 230, 640, 360},
                {800, 450, 580, 320, 960, 540},
                {0, 0, -220, -130, -640, -360}};
    for (const auto& row : rows) {
        platform.mouse.x = row.x;
        platform.mouse.y = row.y;
        // The steps of Frame() written out, because the update has to be that of shown and not of
        // the fixture's manager.
        ASSERT_EQ(input.update(), Quelm::PRESULT_OK);
        application.getInputMapper().update(input);
        application.getInputMapper().latch();
        shown.Update();
        EXPECT_EQ(gml::mouse_x.ToInt(), row.mouseX) << row.x << ", " << row.y;
        EXPECT_EQ(gml::mouse_y.ToInt(), row.mouseY) << row.x << ", " << row.y;
        double x = 0, y = 0;
        shown.GetPointer(x, y);
        EXPECT_DOUBLE_EQ(x, row.pointerX) << row.x << ", " << row.y;
        EXPECT_DOUBLE_EQ(y, row.pointerY) << row.x << ", " << row.y;
    }
}

TEST_F(InputManagerTest, ASticksAboveThresholdSwitchesToGamepadAndAKeyPressSwitchesBack)
{
    // A full stick is 255 * 128, so this is 204 / 255 = 0.8. The threshold itself does not switch;
    // the stick has to go past it.
    pad->controller.leftX = 204 * 128; // exactly 0.8 after the device's scaling: not beyond
    Frame();
    EXPECT_EQ(GamepadMode(), 0);
    EXPECT_FALSE(Marker());

    pad->controller.leftX = 0;
    // 230 / 255 is about 0.9. The left stick is back at rest, so the right one switches by itself,
    // and a negative deflection counts like a positive one.
    pad->controller.rightY = -230 * 128; // about -0.9 on axis 3
    Frame();
    EXPECT_EQ(GamepadMode(), 1);
    EXPECT_TRUE(Marker());

    // A fresh key press switches back; a key merely held down does not.
    pad->controller.rightY = 0;
    platform.setKey(Scancode::A, true);
    Frame();
    EXPECT_EQ(GamepadMode(), 0);
    EXPECT_FALSE(Marker());
    // A stays down from here on, so the pad can take over while a key is held and keeps the mode
    // once the stick is let go.
    pad->controller.rightY = -230 * 128;
    Frame();
    EXPECT_EQ(GamepadMode(), 1);
    pad->controller.rightY = 0;
    Frame();
    EXPECT_EQ(GamepadMode(), 1) << "A is held, not pressed";
    EXPECT_TRUE(Marker());
    platform.setKey(Scancode::B, true);
    Frame();
    EXPECT_EQ(GamepadMode(), 0);
    EXPECT_FALSE(Marker());

    // A pad button counts as well.
    pad->controller.buttons = Platform::PAD_BUTTON_START;
    // A and B are both still held, which does not keep the button from switching.
    Frame();
    EXPECT_EQ(GamepadMode(), 1);
}

TEST_F(InputManagerTest, TriggerSwapAndPadQueries)
{
    pad->controller.buttons = Platform::PAD_BUTTON_LEFT_SHOULDER | Platform::PAD_BUTTON_A;
    pad->controller.rightTrigger = 255;
    pad->controller.leftX = 255 * 128;
    pad->controller.leftY = 255 * 128;
    Frame();
    EXPECT_TRUE(manager.IsPadButtonDown(0, 256)) << "LB without the swap";
    EXPECT_FALSE(manager.IsPadButtonDown(0, 512));
    EXPECT_TRUE(manager.IsPadButtonDown(0, 4096));
    EXPECT_EQ(manager.GetLeftTrigger(0), 0.0);
    EXPECT_EQ(manager.GetRightTrigger(0), 1.0);
    EXPECT_DOUBLE_EQ(manager.GetPadAxis0(0), 1.0);
    EXPECT_DOUBLE_EQ(manager.GetPadAxis1Negated(0), 1.0) << "the device's y points down; the query negates it";

    GameConfig swapped = MakeConfig(1, 1);
    InputManager withSwap(application, swapped);
    // No frame runs in between: the new manager reads the pad state already latched in the shared
    // application. LB and the right trigger are still down, so 256 now finds the left trigger at
    // rest and 512 the right one pulled.
    EXPECT_FALSE(withSwap.IsPadButtonDown(0, 256)) << "flag 256 reads LT with the swap";
    EXPECT_TRUE(withSwap.IsPadButtonDown(0, 512)) << "flag 512 reads RT";
    EXPECT_EQ(withSwap.GetLeftTrigger(0), 1.0) << "the left trigger reads LB";
    EXPECT_EQ(withSwap.GetRightTrigger(0), 0.0);

    // -1 has the bits of both held buttons, 256 and 4096, so a flag must be matched as a whole and
    // not used as a mask.
    for (int32_t flag : {0, 3, 1024, 65536, -1})
        EXPECT_FALSE(manager.IsPadButtonDown(0, flag)) << flag;
    // Only pad 0 is plugged in; other numbers, negative ones too, read as a pad at rest.
    for (int32_t p : {-1, 1, 18}) {
        EXPECT_FALSE(manager.IsPadButtonDown(p, 4096)) << p;
        EXPECT_EQ(manager.GetPadAxis0(p), 0.0) << p;
        EXPECT_EQ(manager.GetLeftTrigger(p) + manager.GetRightTrigger(p), 0.0) << p;
    }
}

TEST_F(InputManagerTest, RumbleFollowsTheSetting)
{
    manager.SetRumble(0, 1.0f, 0.5f);
    Frame();
    // Strengths from 0 to 1 are scaled to 65535 and cut to whole numbers: 0.5 gives 32767.5 and so
    // 32767.
    EXPECT_EQ(pad->rumbleLow, 65535);
    EXPECT_EQ(pad->rumbleHigh, 32767);

    GameConfig off = MakeConfig(0, 0);
    InputManager quiet(application, off);
    // Asks for a stop because the motors are running: had the call got through, the low one would
    // no longer read 65535.
    quiet.SetRumble(0, 0.0f, 0.0f);
    Frame();
    EXPECT_EQ(pad->rumbleLow, 65535) << "rumble off: nothing reaches the pad";

    manager.SetRumble(1, 1.0f, 1.0f); // no pad there
    manager.SetRumble(-1, 1.0f, 1.0f);
    manager.SetRumble(0, 0.0f, 0.0f);
    Frame();
    EXPECT_EQ(pad->rumbleLow + pad->rumbleHigh, 0);
}

TEST(InputKeyTables, AsTheGameHasThem)
{
    using namespace InputKeyTables;
    struct Case {
        int32_t from;
        int32_t to;
    };
    // Letters run in step, from 65 to 27 up to 90 to 52. Digits, Enter (13) and Escape (27) give
    // 0, the Empty semantic.
    const Case toSemantic[] = {{16, 117}, {17, 116}, {32, 79}, {37, 90}, {38, 92}, {39, 91}, {40, 93}, {65, 27},
                               {90, 52},  {48, 0},   {49, 0},  {13, 0},  {27, 0},  {97, 0},  {-1, 0},  {98, 0}};
    for (const Case& c : toSemantic)
        EXPECT_EQ(SemanticOfVirtualKey(c.from), c.to) << c.from;
    // Counting the filled entries catches a stray one that no row above names.
    int32_t mapped = 0;
    for (int32_t semantic : VirtualKeyToKeySemantic)
        mapped += semantic != kEmpty;
    EXPECT_EQ(mapped, 33) << "Shift, Control, Space, the four arrows and the 26 letters";

    // Not the inverse of the table above: 53 gives the digit code 49 although 49 gives Empty, and
    // Shift's 117 gives -1 although 16 leads to it. -1 is the answer where a semantic has no key
    // code.
    const Case toKey[] = {{27, 65},   {52, 90},  {53, 49},  {61, 57},  {62, 48},  {63, 27},  {64, 112}, {75, 123},
                          {76, 13},   {77, 8},   {78, 9},   {79, 32},  {80, 189}, {81, 61},  {84, 92},  {85, 59},
                          {86, 96},   {88, 46},  {89, 47},  {90, 37},  {91, 39},  {92, 38},  {93, 40},  {94, -1},
                          {95, -1},   {96, -1},  {99, -1},  {100, 97}, {109, 96}, {110, 111}, {111, 106},
                          {113, 107}, {114, -1}, {117, -1}, {122, -1}, {26, -1},  {123, -1}, {0, -1}};
    for (const Case& c : toKey)
        EXPECT_EQ(VirtualKeyOfSemantic(c.from), c.to) << c.from;
}

} // namespace
