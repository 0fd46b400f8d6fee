/*
 * Polls keys, mouse and pad on each Update, compares them with the state of the previous one, and
 * runs the matching GML events on the live records. Keys go first, then mouse buttons, then the
 * pointer position, so key and button handlers still see the mouse_x and mouse_y of the update
 * before. New key and button presses are gathered in pressedAny, which the last step uses to leave
 * gamepad mode. Between updates GML reads the stored state, or the engine directly for pads,
 * through the hooks that InstallHooks fills.
 */
#include "host/world/input/InputManager.h"

#include <cmath>
#include <utility>

#include "engine/core/base/PNumbers.h"
#include "engine/framework/PApplication.h"
#include "engine/framework/PInputDevice.h"
#include "engine/framework/PInputMapper.h"
#include "engine/framework/PInputSemantics.h"
#include "gml/builtins/input/GMLInputHooks.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/data/GameConfig.h"
#include "host/shell/files/VirtualFileStore.h"
#include "host/world/input/InputKeyTables.h"
#include "host/world/objects/ObjectManager.h"

using Quelm::PFramework::PInputDeviceMouse;
using Quelm::PFramework::PInputDevicePad;

namespace {

// The pad buttons of the engine's numbering.
enum : int32_t {
    // IsPadActive walks from Button_X to Button_Left, so the numbers must stay contiguous with
    // these two at the ends.
    Button_X = 11,
    Button_A = 12,
    Button_B = 13,
    Button_Y = 14,
    Button_LB = 15,
    Button_RB = 16,
    Button_LT = 17,
    Button_RT = 18,
    Button_Back = 19,
    Button_Start = 20,
    Button_LS = 21,
    Button_RS = 22,
    Button_Up = 23,
    Button_Right = 24,
    Button_Down = 25,
    Button_Left = 26,
};

// The XInput button flags and the pad button each reads, plain and with the trigger/shoulder swap.
struct PadFlag {
    // A GML caller passes one of these flags, and IsPadButtonDown looks it up by equality.
    int32_t flag;
    int32_t button;
    int32_t swapped;
};

// Only the rows for 256 and 512 differ under the swap: 256 then reads LT, while GetLeftTrigger
// reads LB in exchange.
constexpr PadFlag kPadFlags[] = {
    {1, Button_Up, Button_Up},          {2, Button_Down, Button_Down},    {4, Button_Left, Button_Left},
    {8, Button_Right, Button_Right},    {16, Button_Start, Button_Start}, {32, Button_Back, Button_Back},
    {64, Button_LS, Button_LS},         {128, Button_RS, Button_RS},      {256, Button_LB, Button_LT},
    {512, Button_RB, Button_RT},        {4096, Button_A, Button_A},       {8192, Button_B, Button_B},
    {16384, Button_X, Button_X},        {32768, Button_Y, Button_Y},
};

// GML's mouse button numbers of slots 0, 1, 2 (left, middle, right): 0, 2, 1.
constexpr int32_t kGmlMouseButton[InputManager::kMouseSlots] = {0, 2, 1};

// The hook lambdas capture nothing and reach the manager through this pointer, which does not own
// it.
InputManager* g_installedInput = nullptr;

// The unsigned comparison rejects negative numbers too, since -1 becomes 4294967295.
bool IsPad(int32_t pad) { return static_cast<uint32_t>(pad) < static_cast<uint32_t>(InputManager::kPadCount); }

// The key flags are indexed by semantic; only 27..96 are ever set.
bool IsPolled(int32_t semantic)
{
    // The test also protects the array index in IsKeyDown and IsKeyPressed. Empty, which is 0,
    // fails it.
    return semantic >= InputManager::kFirstPolledKey && semantic <= InputManager::kLastPolledKey;
}

// Every live record: the count read once, null and destroyed records skipped. Records only go at a flush, never
// while events run, but a record that left the list early is not read past its end either.
template <class F>
void ForEachLiveRecord(F run)
{
    ObjectManager* manager = GetObjectManager();
    if (!manager)
        return;
    const int32_t count = manager->GetInstanceCount();
    for (int32_t i = 0; i < count && i < manager->GetInstanceCount(); ++i) {
        gml::InstanceRecord* record = manager->GetInstance(i);
        // The flag is read just before each run, so a record destroyed by an earlier handler in
        // the same walk gets no event.
        if (record && !record->destroyed)
            run(*record);
    }
}

} // namespace

InputManager::InputManager(Quelm::PFramework::PApplication& application, const GameConfig& config,
                           PictureBox picture)
    : m_application(application), m_config(config), m_picture(std::move(picture))
{
}

void InputManager::Update()
{
    // Pressed flags last from one Update to the next, so a second call within one step would clear
    // them before the step had read them.
    bool pressedAny = false;
    UpdateKeys(pressedAny);
    UpdateMouseButtons(pressedAny);
    UpdateMousePosition();
    UpdateGamepadMode(pressedAny);
}

void InputManager::UpdateKeys(bool& pressedAny)
{
    for (int32_t s = kFirstPolledKey; s <= kLastPolledKey; ++s) {
        // Home, End and Page Up have no code in the table, so their events and keyboard_lastkey
        // carry -1.
        const int32_t key = InputKeyTables::VirtualKeyOfSemantic(s);
        const bool now = m_application.isKeyDown(s, 0);
        const bool before = m_keyDown[size_t(s)] != 0;
        // Stored before the events run, so a handler that asks about this key sees its new state.
        // Keys later in the loop still show the previous update: a handler for A sees the old
        // state of B.
        m_keyDown[size_t(s)] = now;
        m_keyPressed[size_t(s)] = 0;
        if (now && !before) {
            // Set before the press event, so that its handlers already read the new key.
            gml::keyboard_lastkey = key;
            pressedAny = true;
            m_keyPressed[size_t(s)] = 1;
            SendKeyPress(key);
        }
        // The held event also runs in the update of the press, after it. A key down for two
        // updates gives press and held, then held, then release in the third.
        if (now)
            ForEachLiveRecord([key](gml::InstanceRecord& record) { record.RunKeyboardEvent(key); });
        if (!now && before)
            SendKeyRelease(key);
    }
}

void InputManager::UpdateMouseButtons(bool& pressedAny)
{
    const PInputDeviceMouse* mouse = m_application.getInputMapper().getMouse();
    for (int32_t slot = 0; slot < kMouseSlots; ++slot) {
        const int32_t button = kGmlMouseButton[slot];
        // Without a mouse each button reads as up, so one that was held still gets its release
        // event.
        const bool now = mouse && mouse->getButton(Quelm::PFramework::PINPUT_CODE_MOUSE_LEFT + slot) != 0;
        const bool before = m_mouseDown[size_t(slot)] != 0;
        m_mouseDown[size_t(slot)] = now;
        m_mousePressed[size_t(slot)] = 0;
        if (now && !before) {
            // Raised before the handlers run, so that one of them can lower it with
            // ClearMousePressed. Raised afterwards, it would undo that.
            m_mousePressed[size_t(slot)] = 1;
            pressedAny = true;
            ForEachLiveRecord([button](gml::InstanceRecord& record) { record.RunMousePressedEvent(button); });
        }
        if (now)
            ForEachLiveRecord([button](gml::InstanceRecord& record) { record.RunMouseHeldEvent(button); });
        if (!now && before)
            ForEachLiveRecord([button](gml::InstanceRecord& record) { record.RunMouseReleasedEvent(button); });
    }
}

// Gives the pointer in the picture's coordinates, or the mapper's raw position when there is no
// picture box or a window side is not positive.
void InputManager::GetPointer(double& x, double& y) const
{
    const Quelm::PFramework::PInputMapper& mapper = m_application.getInputMapper();
    x = mapper.m_mouseX;
    y = mapper.m_mouseY;
    const int32_t width = m_application.getSettings().m_width;
    const int32_t height = m_application.getSettings().m_height;
    if (m_picture && width > 0 && height > 0)
        m_picture().ToImage(width, height, x, y, x, y);
}

void InputManager::UpdateMousePosition()
{
    const int32_t width = m_application.getSettings().m_width;
    const int32_t height = m_application.getSettings().m_height;
    // A window with a zero side has no position to map; the old one stays rather than dividing by zero.
    if (width == 0 || height == 0)
        return;
    // View 0 is read at each update, so the pointer follows a scrolling view even while the mouse
    // is still.
    const int32_t xv = gml::view_xview.ReadIndex(0).ToInt();
    const int32_t yv = gml::view_yview.ReadIndex(0).ToInt();
    const int32_t wv = gml::view_wview.ReadIndex(0).ToInt();
    const int32_t hv = gml::view_hview.ReadIndex(0).ToInt();
    // The picture, view 0 over the whole of it, maps onto view 0: what the pointer is on is what is drawn there,
    // with bars beside the picture and at any display scale. The picture rather than the whole window, on purpose
    // (GetPointer).
    double x, y;
    GetPointer(x, y);
    // The position becomes a fraction of the window size and is then scaled to the view. At x 640
    // of 1280 the fraction is 0.5; a view 640 wide at 100 gives 0.5 * 640 + 100 = 420.
    const float qx = float(x) / float(width);
    const float qy = float(y) / float(height);
    const float sx = float(wv) * qx + float(xv);
    const float sy = float(hv) * qy + float(yv);
    gml::mouse_x = Quelm::truncateToInt32(sx);
    gml::mouse_y = Quelm::truncateToInt32(sy);
}

bool InputManager::IsPadActive() const
{
    // Only pad 0 is looked at, here and for the axes, so the other pads cannot switch the mode.
    for (int32_t button = Button_X; button <= Button_Left; ++button) {
        if (m_application.isPadButtonDown(button, 0))
            return true;
    }
    const Quelm::PFramework::PInputMapper& mapper = m_application.getInputMapper();
    for (int32_t axis = 0; axis < 4; ++axis) {
        // The absolute value covers both directions, and a stick at or below the threshold counts
        // as resting, so slight drift does not switch the mode.
        if (std::fabs(double(mapper.getPadAxis(axis, 0))) > kStickThreshold)
            return true;
    }
    return false;
}

void InputManager::UpdateGamepadMode(bool pressedAny)
{
    gml::GMLVarHandle* mode = gml::g_globalTable.Get(gml::kGlobal_gamepad_mode);
    if (!mode)
        return;
    const bool active = IsPadActive();
    // Read once, so one call makes at most one switch. Values other than 0 and 1 are left alone.
    const int32_t current = mode->ToInt();
    VirtualFileStore* store = GetVirtualFileStore();
    if (active && current == 0) {
        *mode = 1;
        // The marker file follows the mode: made on entering, deleted on leaving. Without a store
        // only the variable changes.
        if (store && !store->Exists(kGamepadMarker))
            store->Create(kGamepadMarker);
    } else if (pressedAny && current == 1) {
        *mode = 0;
        if (store && store->Exists(kGamepadMarker))
            store->Delete(kGamepadMarker);
    }
}

bool InputManager::IsKeyDown(int32_t key) const
{
    // The two tables are not inverses. Digit keys send events with codes 48..57, yet those codes
    // map to Empty here, so asking for one answers false.
    const int32_t s = InputKeyTables::SemanticOfVirtualKey(key);
    return IsPolled(s) && m_keyDown[size_t(s)] != 0;
}

bool InputManager::IsKeyPressed(int32_t key) const
{
    const int32_t s = InputKeyTables::SemanticOfVirtualKey(key);
    // True from the Update that saw the key go down until the next one.
    return IsPolled(s) && m_keyPressed[size_t(s)] != 0;
}

// Asks the engine now instead of the stored flags, so it also answers for keys that are not
// polled: code 17 maps to semantic 116, for which IsKeyDown gives false.
bool InputManager::IsKeyDownDirect(int32_t key) const
{
    const int32_t s = InputKeyTables::SemanticOfVirtualKey(key);
    return s != InputKeyTables::kEmpty && m_application.isKeyDown(s, 0);
}

void InputManager::SendKeyPress(int32_t key)
{
    ForEachLiveRecord([key](gml::InstanceRecord& record) { record.RunKeyPressEvent(key); });
}

void InputManager::SendKeyRelease(int32_t key)
{
    ForEachLiveRecord([key](gml::InstanceRecord& record) { record.RunKeyReleaseEvent(key); });
}

bool InputManager::IsMouseDown(int32_t slot) const
{
    // The argument is a slot, not a GML button number: the right button is slot 2, though its
    // events carry 1.
    return static_cast<uint32_t>(slot) < uint32_t(kMouseSlots) && m_mouseDown[size_t(slot)] != 0;
}

bool InputManager::IsMousePressed(int32_t slot) const
{
    return static_cast<uint32_t>(slot) < uint32_t(kMouseSlots) && m_mousePressed[size_t(slot)] != 0;
}

void InputManager::ClearMousePressed(int32_t slot)
{
    if (static_cast<uint32_t>(slot) < uint32_t(kMouseSlots))
        m_mousePressed[size_t(slot)] = 0;
}

double InputManager::GetPadAxis0(int32_t pad) const
{
    // A pad number out of range reads as a centred stick.
    return IsPad(pad) ? double(m_application.getInputMapper().getPadAxis(0, uint32_t(pad))) : 0.0;
}

double InputManager::GetPadAxis1Negated(int32_t pad) const
{
    return IsPad(pad) ? -double(m_application.getInputMapper().getPadAxis(1, uint32_t(pad))) : 0.0;
}

double InputManager::GetPadAxis2() const { return double(m_application.getInputMapper().getPadAxis(2, 0)); }

double InputManager::GetPadAxis3Negated() const { return -double(m_application.getInputMapper().getPadAxis(3, 0)); }

bool InputManager::PadButton(int32_t pad, int32_t button) const
{
    // The range test comes first, so a negative pad is never cast and passed on.
    return IsPad(pad) && m_application.isPadButtonDown(button, uint32_t(pad));
}

double InputManager::GetLeftTrigger(int32_t pad) const
{
    // The trigger is read as a button, so the result is 0 or 1 with nothing between.
    return PadButton(pad, m_config.GetTriggerSwap() ? Button_LB : Button_LT) ? 1.0 : 0.0;
}

double InputManager::GetRightTrigger(int32_t pad) const
{
    return PadButton(pad, m_config.GetTriggerSwap() ? Button_RB : Button_RT) ? 1.0 : 0.0;
}

bool InputManager::IsPadButtonDown(int32_t pad, int32_t flag) const
{
    for (const PadFlag& entry : kPadFlags) {
        // The flag must equal one entry. A combination such as 3, for up and down together,
        // matches none and gives false.
        if (entry.flag == flag)
            return PadButton(pad, m_config.GetTriggerSwap() ? entry.swapped : entry.button);
    }
    return false;
}

void InputManager::SetRumble(int32_t pad, float left, float right)
{
    if (!m_config.GetRumble() || !IsPad(pad))
        return;
    // The number may be valid with no device behind it, hence the second check.
    PInputDevicePad* device = m_application.getInputMapper().getPad(uint32_t(pad));
    if (!device)
        return;
    device->setRumble(0, left);
    device->setRumble(1, right);
}

void InputManager::InstallHooks(InputManager* manager)
{
    g_installedInput = manager;
    gml::GMLInputHooks& hooks = gml::InputHooks();
    if (!manager) {
        // With null, the hooks return to their defaults, since the lambdas would dereference a
        // null pointer. Do this before the installed manager is destroyed.
        hooks = gml::GMLInputHooks();
        return;
    }
    hooks.isKeyDown = [](int32_t key) { return g_installedInput->IsKeyDown(key); };
    hooks.isKeyPressed = [](int32_t key) { return g_installedInput->IsKeyPressed(key); };
    hooks.isKeyDownDirect = [](int32_t key) { return g_installedInput->IsKeyDownDirect(key); };
    hooks.isMouseDown = [](int32_t button) { return g_installedInput->IsMouseDown(button); };
    hooks.isMousePressed = [](int32_t button) { return g_installedInput->IsMousePressed(button); };
    hooks.clearMousePressed = [](int32_t button) { g_installedInput->ClearMousePressed(button); };
    hooks.setOption = [](int32_t flag) { g_installedInput->SetOption(flag); };
    hooks.leftTrigger = [](int32_t pad) { return g_installedInput->GetLeftTrigger(pad); };
    hooks.rightTrigger = [](int32_t pad) { return g_installedInput->GetRightTrigger(pad); };
    hooks.leftStickX = [](int32_t pad) { return g_installedInput->GetPadAxis0(pad); };
    hooks.leftStickYNegated = [](int32_t pad) { return g_installedInput->GetPadAxis1Negated(pad); };
    // The right stick hooks take no pad number; they read pad 0.
    hooks.rightStickX = [] { return g_installedInput->GetPadAxis2(); };
    hooks.rightStickYNegated = [] { return g_installedInput->GetPadAxis3Negated(); };
    hooks.isPadButtonDown = [](int32_t pad, int32_t flag) { return g_installedInput->IsPadButtonDown(pad, flag); };
    hooks.setRumble = [](int32_t pad, float left, float right) { g_installedInput->SetRumble(pad, left, right); };
}
