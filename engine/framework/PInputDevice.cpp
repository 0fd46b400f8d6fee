/*
 * Reads the keyboard, the mouse and two kinds of pad into live tables, then brings the attached
 * controls up to date. attachControl asks the device's findInput for the address of one live byte
 * or raw integer and stores it in the control. A poll refreshes that storage first and calls
 * pollControls last, which reads through the stored addresses. Buttons are bytes of 0 or 1; axes
 * are integers that PInputControl::update turns into scaled floats. Buttons of a connected device
 * read as up while the window lacks the focus, unless a script drives the mouse.
 */
#include "engine/framework/PInputDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/PTTYCallback.h"
#include "engine/framework/PInputSemantics.h"

namespace Quelm::PFramework {

namespace {

bool isButtonCode(int32_t code) { return code >= PINPUT_CODE_FIRST_BUTTON && code <= PINPUT_CODE_LAST_BUTTON; }

// The place of an axis code 1..10 among the raw axes (x of sticks 0..2, y of sticks 0..2, z ..., gyro).
int32_t rawAxisIndex(int32_t code)
{
    // Code 10 does not fit the formula below: it would give stick 3, component 0 and so place 3,
    // which belongs to code 2.
    if (code == PINPUT_CODE_LAST_AXIS)
        return 9;
    // Codes run stick by stick, the table component by component. Code 5 is stick 1, component 1
    // (y), so its place is 1 * 3 + 1 = 4.
    const int32_t stick = (code - 1) / 3;
    const int32_t component = (code - 1) % 3;
    return component * 3 + stick;
}

// SDL's joystick axes span -32768..32767; the pads of this path report -255..255.
int32_t scaleJoystickAxis(int16_t value) { return int32_t(value) * 255 / 32767; }

} // namespace

void PInputControl::update(int32_t raw)
{
    float normalised = 0.0f;
    // The divisor is the full range of the code's group, so a full deflection becomes 1 or -1.
    // m_rawValue moves the same reading to a range from 0: -255, 0 and 255 become 0, 127 and 255.
    if (m_code >= 7 && m_code <= 10) {
        normalised = float(raw) / 1023.0f;
        m_rawValue = (raw + 1023) / 2;
    } else if (m_code >= 1 && m_code <= 6) {
        normalised = float(raw) / 255.0f;
        m_rawValue = (raw + 255) / 2;
    } else {
        m_rawValue = 0;
    }
    // The dead zone is tested after scale and offset, and it cuts without rescaling: with a dead
    // zone of 0.2, a value of 0.19 becomes 0 while 0.2 stays 0.2.
    const float value = m_scale * normalised + m_offset;
    m_value = std::fabs(value) < m_deadZone ? 0.0f : value;
}

PInputDevice::~PInputDevice()
{
    for (PInputControl* control : m_controls) {
        control->m_device = nullptr;
        control->m_button = nullptr;
        control->m_axis = nullptr;
    }
}

// The code is looked up first, so an unknown code is reported even for a control that is already
// attached. The control is not written to until both checks have passed. The device only borrows
// the control and hands it pointers into its own storage, so that storage must stay in place while
// the control is attached.
PResult PInputDevice::attachControl(PInputControl& control, int32_t code)
{
    const uint8_t* button = nullptr;
    const int32_t* axis = nullptr;
    if (!findInput(code, button, axis))
        return PRESULT_INVALID_ARGUMENT;
    if (control.m_device)
        return PRESULT_ALREADY_EXISTS;
    control.m_device = this;
    control.m_code = code;
    control.m_button = button;
    control.m_axis = axis;
    m_controls.push_back(&control);
    return PRESULT_OK;
}

void PInputDevice::detachControl(PInputControl& control)
{
    // A control that is not in this device's list is left as it is. A detached one keeps its last
    // value and flags, and the null m_device lets it be attached again.
    auto it = std::find(m_controls.begin(), m_controls.end(), &control);
    if (it == m_controls.end())
        return;
    m_controls.erase(it);
    control.m_device = nullptr;
    control.m_button = nullptr;
    control.m_axis = nullptr;
}

void PInputDevice::pollControls()
{
    for (PInputControl* control : m_controls) {
        if (control->m_button) {
            const uint8_t live = *control->m_button;
            // Both edges compare the new byte with m_held from the previous poll, so m_held must
            // be written last. Live bytes 0, 1, 1, 0 over four polls set m_pressed on the second
            // only and m_released on the fourth only.
            control->m_pressed = control->m_held == 0 && live == 1;
            control->m_released = control->m_held == 1 && live == 0;
            control->m_held = live;
        } else if (control->m_axis) {
            control->update(*control->m_axis);
        }
    }
}

// Keyboard

uint8_t PInputDeviceKeyboard::getButton(int32_t code) const
{
    // Codes above 282 would index past the table.
    if (code < PINPUT_CODE_FIRST_KEY || code > PINPUT_CODE_LAST_KEY_TABLE)
        return 0;
    return m_live[size_t(code - PINPUT_CODE_FIRST_KEY)];
}

bool PInputDeviceKeyboard::findInput(int32_t code, const uint8_t*& button, const int32_t*&) const
{
    if (code < PINPUT_CODE_FIRST_KEY || code > PINPUT_CODE_LAST_KEY_TABLE)
        return false;
    // The axis output is left alone, so the caller's null stays and pollControls treats the
    // control as a button.
    button = &m_live[size_t(code - PINPUT_CODE_FIRST_KEY)];
    return true;
}

void PInputDeviceKeyboard::poll(Platform::Input& input)
{
    const bool focus = input.hasFocus();
    for (size_t i = 0; i < m_live.size(); ++i) {
        const Platform::Scancode scancode = getInputKeyScancode(PINPUT_CODE_FIRST_KEY + int32_t(i));
        // The whole table is rewritten on each poll, so a key held while the focus is lost reads
        // as up and gives its controls a release.
        m_live[i] = focus && scancode != Platform::Scancode::None && input.isKeyDown(scancode);
    }
    pollControls();
}

// Mouse

uint8_t PInputDeviceMouse::getButton(int32_t code) const
{
    switch (code) {
    case PINPUT_CODE_MOUSE_LEFT: return m_liveLeft;
    case PINPUT_CODE_MOUSE_MIDDLE: return m_liveMiddle;
    case PINPUT_CODE_MOUSE_RIGHT: return m_liveRight;
    default: return 0;
    }
}

float PInputDeviceMouse::getAxis(int32_t code) const
{
    switch (code) {
    // The mouse has a single x, y and wheel, which answer for the same component of all three
    // sticks. Dividing by 255 undoes the factor that poll stores.
    case 1: case 4: case 7: return float(m_rawX) / 255.0f;
    case 2: case 5: case 8: return float(m_rawY) / 255.0f;
    case 3: case 6: case 9: return float(m_rawWheel) / 255.0f;
    default: return 0.0f;
    }
}

bool PInputDeviceMouse::findInput(int32_t code, const uint8_t*& button, const int32_t*& axis) const
{
    switch (code) {
    case 1: case 4: case 7: axis = &m_rawX; return true;
    case 2: case 5: case 8: axis = &m_rawY; return true;
    case 3: case 6: case 9: axis = &m_rawWheel; return true;
    case PINPUT_CODE_MOUSE_LEFT: button = &m_liveLeft; return true;
    case PINPUT_CODE_MOUSE_MIDDLE: button = &m_liveMiddle; return true;
    case PINPUT_CODE_MOUSE_RIGHT: button = &m_liveRight; return true;
    default: return false;
    }
}

void PInputDeviceMouse::poll(Platform::Input& input)
{
    Platform::MouseState state = input.readMouse();
    // A scripted pointer counts as focused, so a script works while another window is in front.
    const bool focus = m_scripted || input.hasFocus();
    if (m_scripted) {
        state.motionX = m_scriptX - state.x;
        state.motionY = m_scriptY - state.y;
        state.x = m_scriptX;
        state.y = m_scriptY;
        state.inside = true;
        state.left = (m_scriptButtons & 1) != 0;
        state.middle = (m_scriptButtons & 2) != 0;
        state.right = (m_scriptButtons & 4) != 0;
    }
    if (m_positionMode != 1) {
        // The factor 255 cancels the division in PInputControl::update: a motion of 3 is stored as
        // 765 and reads as 3.0 through code 1.
        m_rawX = focus ? state.motionX * 255 : 0;
        m_rawY = focus ? state.motionY * 255 : 0;
        m_rawWheel = focus ? state.wheel * 120 * 255 : 0;
        m_liveLeft = focus && state.left;
        m_liveMiddle = focus && state.middle;
        m_liveRight = focus && state.right;
    } else {
        // Without the focus the last position is kept, so the mapper sees no movement instead of a
        // jump.
        if (focus) {
            m_rawX = state.x * 255;
            m_rawY = state.y * 255;
        }
        m_rawWheel = 0;
        const bool inside = focus && state.inside;
        // The button states are taken as they come only when this poll and the one before it both
        // found the pointer inside.
        if (inside && m_inside) {
            m_liveLeft = state.left;
            m_liveMiddle = state.middle;
            m_liveRight = state.right;
        } else {
            // A button pressed outside the window, or just before the pointer came in, is not a press here: a
            // held button can be let go but not pressed.
            m_liveLeft = m_liveLeft && focus && state.left;
            m_liveMiddle = m_liveMiddle && focus && state.middle;
            m_liveRight = m_liveRight && focus && state.right;
        }
        // Stored after the test above, which needs the previous poll's answer.
        m_inside = inside;
    }
    pollControls();
}

// Pads

uint8_t PInputDevicePad::getButton(int32_t code) const
{
    return isButtonCode(code) ? m_live[size_t(code - PINPUT_CODE_FIRST_BUTTON)] : 0;
}

float PInputDevicePad::getAxis(int32_t code) const
{
    if (code >= 1 && code <= 6)
        return float(getRawAxis(code)) / 255.0f;
    if (code >= 7 && code <= 10)
        return float(getRawAxis(code)) / 1023.0f;
    return 0.0f;
}

int32_t PInputDevicePad::getRawAxis(int32_t code) const
{
    return code >= PINPUT_CODE_FIRST_AXIS && code <= PINPUT_CODE_LAST_AXIS ? m_raw[rawAxisIndex(code)] : 0;
}

// The code is not checked here, so callers must pass 1 to 10.
void PInputDevicePad::setRawAxis(int32_t code, int32_t value) { m_raw[rawAxisIndex(code)] = value; }

void PInputDevicePad::setRumble(int32_t motor, float strength)
{
    // The clamp also keeps strength * 65535 within 16 bits when the XInput poll converts it.
    if (motor == 0 || motor == 1)
        m_rumble[motor] = std::clamp(strength, 0.0f, 1.0f);
}

bool PInputDevicePad::findInput(int32_t code, const uint8_t*& button, const int32_t*& axis) const
{
    if (code >= PINPUT_CODE_FIRST_AXIS && code <= PINPUT_CODE_LAST_AXIS) {
        axis = &m_raw[rawAxisIndex(code)];
        return true;
    }
    if (isButtonCode(code)) {
        button = &m_live[size_t(code - PINPUT_CODE_FIRST_BUTTON)];
        return true;
    }
    return false;
}

// Clears only the live state. The pollControls call that follows turns a held button into a
// release and a stick into its rest value.
void PInputDevicePad::releaseAll()
{
    m_live.fill(0);
    std::fill(std::begin(m_raw), std::end(m_raw), 0);
}

void PInputDevicePadXInput::poll(Platform::Input& input)
{
    Platform::ControllerState state;
    if (input.readController(m_info.id, state)) {
        if (!m_connected) {
            ttyPrintf(PTTY_INFO, "Controller(%d): Controller (%d) has been connected.\n", m_index, m_userIndex);
            m_connected = true;
        }
        if (input.hasFocus()) {
            // Integer division truncates towards 0; y is negated so that down is positive, as for the mouse.
            setRawAxis(1, state.leftX / 128);
            setRawAxis(2, -(state.leftY / 128));
            setRawAxis(4, state.rightX / 128);
            setRawAxis(5, -(state.rightY / 128));
            static constexpr uint16_t kButtons[16] = {
                Platform::PAD_BUTTON_X, Platform::PAD_BUTTON_A, Platform::PAD_BUTTON_B, Platform::PAD_BUTTON_Y,
                Platform::PAD_BUTTON_LEFT_SHOULDER, Platform::PAD_BUTTON_RIGHT_SHOULDER, 0, 0,
                Platform::PAD_BUTTON_BACK, Platform::PAD_BUTTON_START, Platform::PAD_BUTTON_LEFT_STICK,
                Platform::PAD_BUTTON_RIGHT_STICK, Platform::PAD_BUTTON_DPAD_UP, Platform::PAD_BUTTON_DPAD_RIGHT,
                Platform::PAD_BUTTON_DPAD_DOWN, Platform::PAD_BUTTON_DPAD_LEFT};
            // Table entry i serves code 11 + i. The two zero masks at 6 and 7 match no button, so
            // this loop writes 0 for codes 17 and 18.
            for (size_t i = 0; i < m_live.size(); ++i)
                m_live[i] = (state.buttons & kButtons[i]) != 0;
            // The triggers fill those two places, so they must be set after the loop. Any pull
            // above 0 counts as down.
            m_live[17 - PINPUT_CODE_FIRST_BUTTON] = state.leftTrigger > 0;
            m_live[18 - PINPUT_CODE_FIRST_BUTTON] = state.rightTrigger > 0;
        } else {
            releaseAll();
        }
    } else if (m_connected) {
        // An unplugged pad keeps its last state.
        ttyPrintf(PTTY_INFO, "Controller(%d): Controller (%d) has been disconnected.\n", m_index, m_userIndex);
        m_connected = false;
    }
    // Renewed on every poll, so the motors stop on their own shortly after the program stops polling.
    input.rumble(m_info.id, uint16_t(m_rumble[0] * 65535.0f), uint16_t(m_rumble[1] * 65535.0f), kRumbleRenewal);
    // Runs for an unplugged pad too: the live bytes no longer change, so m_held stays while
    // m_pressed and m_released fall back to 0.
    pollControls();
}

void PInputDevicePadDirectInput::poll(Platform::Input& input)
{
    Platform::JoystickState state;
    const bool attached = input.readJoystick(m_info.id, state);
    if (attached && !m_connected) {
        ttyPrintf(PTTY_INFO, "Controller(%d): DirectInput Controller has been connected.\n", m_index);
        m_connected = true;
    } else if (!attached && m_connected) {
        ttyPrintf(PTTY_INFO, "Controller(%d): DirectInput Controller has been disconnected.\n", m_index);
        m_connected = false;
    }
    // Leaves before pollControls, so the attached controls keep their values and flags as well.
    if (!attached)
        return;
    if (input.hasFocus()) {
        // Multiplying before dividing keeps the precision: 32767 gives 255, and -32768 truncates
        // to -255. Unlike the XInput path, y keeps the sign it is reported with.
        setRawAxis(1, scaleJoystickAxis(state.axes[0]));
        setRawAxis(2, scaleJoystickAxis(state.axes[1]));
        setRawAxis(4, scaleJoystickAxis(state.axes[2]));
        setRawAxis(5, scaleJoystickAxis(state.axes[3]));
        // Bit i is button code 11 + i; bits from 16 up have no code and are dropped.
        for (size_t i = 0; i < m_live.size(); ++i)
            m_live[i] = (state.buttons >> i) & 1;
    } else {
        releaseAll();
    }
    pollControls();
}

} // namespace Quelm::PFramework
