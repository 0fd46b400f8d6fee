#include "engine/framework/PInputMapper.h"

#include <cmath>
#include <cstring>

#include "engine/core/base/PNumbers.h"

namespace Quelm::PFramework {

namespace {

constexpr int32_t kStickCodes[4] = {1, 2, 4, 5}; // stick 0 x, y, stick 1 x, y

const PInputSemanticValue* typeSemantic(const char* name) { return findInputSemantic(PInputSemanticType::Type, name); }

bool frameKeyDown(const PInputDeviceKeyboard& keyboard, int32_t code)
{
    return code >= PINPUT_CODE_FIRST_KEY && code <= PINPUT_CODE_LAST_KEY_TABLE &&
           keyboard.m_frame[size_t(code - PINPUT_CODE_FIRST_KEY)] != 0;
}

bool framePadButtonDown(const PInputDevicePad& pad, int32_t code)
{
    return code >= PINPUT_CODE_FIRST_BUTTON && code <= PINPUT_CODE_LAST_BUTTON &&
           pad.m_frame[size_t(code - PINPUT_CODE_FIRST_BUTTON)] != 0;
}

} // namespace

void PInputMapper::bindDevices(PInput& input)
{
    m_mouse = static_cast<PInputDeviceMouse*>(input.findDevice(PInputDeviceKind::Mouse, 0));
    if (m_mouse) {
        m_mouse->m_positionMode = m_cursorMode;
        PInputControl* controls[5] = {&m_mouse->m_x, &m_mouse->m_y, &m_mouse->m_left, &m_mouse->m_middle,
                                      &m_mouse->m_right};
        const int32_t codes[5] = {1, 2, PINPUT_CODE_MOUSE_LEFT, PINPUT_CODE_MOUSE_MIDDLE, PINPUT_CODE_MOUSE_RIGHT};
        for (int i = 0; i < 5; ++i) {
            m_mouseControls[i] = controls[i];
            m_mouse->attachControl(*controls[i], codes[i]);
        }
    }
    bindPads(input);
    for (uint32_t n = 0; n < kKeyboardSlots; ++n)
        m_keyboards[n] = static_cast<PInputDeviceKeyboard*>(input.findDevice(PInputDeviceKind::Keyboard, int32_t(n)));
}

void PInputMapper::bindPads(PInput& input)
{
    for (uint32_t n = 0; n < kPadSlots; ++n) {
        if (m_pads[n])
            continue;
        auto* pad = static_cast<PInputDevicePad*>(input.findDevice(PInputDeviceKind::Pad, int32_t(n)));
        if (!pad)
            return;
        m_pads[n] = pad;
        for (int i = 0; i < 4; ++i) {
            pad->m_sticks[i] = &pad->m_stickControls[i];
            pad->attachControl(pad->m_stickControls[i], kStickCodes[i]);
        }
    }
}

void PInputMapper::update(PInput& input)
{
    bindPads(input);
    m_inputActivity = false;

    auto follow = [this](const PInputControl* control, int32_t& position, int32_t& delta) {
        if (!control)
            return;
        const int32_t value = truncateToInt32(control->m_value);
        if (m_cursorMode == 1) {
            delta = wrapSub32(value, position);
            position = value;
        } else {
            position = wrapAdd32(position, value);
            delta = value;
        }
        if (delta != 0)
            m_inputActivity = true;
    };
    follow(m_mouseControls[0], m_mouseX, m_mouseDeltaX);
    follow(m_mouseControls[1], m_mouseY, m_mouseDeltaY);

    m_leftDown = m_mouseControls[2] && m_mouseControls[2]->m_held;
    m_middleDown = m_mouseControls[3] && m_mouseControls[3]->m_held;
    m_rightDown = m_mouseControls[4] && m_mouseControls[4]->m_held;
    m_leftPressedSinceStart = m_leftPressedSinceStart || m_leftDown;
    m_middlePressedSinceStart = m_middlePressedSinceStart || m_middleDown;
    m_rightPressedSinceStart = m_rightPressedSinceStart || m_rightDown;

    if (const PInputDevicePad* pad = m_pads[0]) {
        for (const PInputControl* stick : pad->m_sticks) {
            if (stick && stick->m_value != 0.0f)
                m_inputActivity = true;
        }
        if (framePadButtonDown(*pad, 15) || framePadButtonDown(*pad, 16))
            m_inputActivity = true;
    }
}

void PInputMapper::latch()
{
    auto latchStates = [](const PInputDevice& device, int32_t firstCode, auto& frame, auto& previous) {
        for (size_t i = 0; i < frame.size(); ++i) {
            const uint8_t live = device.getButton(firstCode + int32_t(i));
            if (live != previous[i])
                frame[i] = live;
            previous[i] = live;
        }
    };
    for (PInputDeviceKeyboard* keyboard : m_keyboards) {
        if (keyboard)
            latchStates(*keyboard, PINPUT_CODE_FIRST_KEY, keyboard->m_frame, keyboard->m_previous);
    }
    for (PInputDevicePad* pad : m_pads) {
        if (pad)
            latchStates(*pad, PINPUT_CODE_FIRST_BUTTON, pad->m_frame, pad->m_previous);
    }
}

void PInputMapper::teardown()
{
    m_inputActions.clear();
    if (m_mouse) {
        for (PInputControl*& control : m_mouseControls) {
            if (control)
                m_mouse->detachControl(*control);
            control = nullptr;
        }
    }
    m_mouse = nullptr;
    for (PInputDevicePad*& pad : m_pads) {
        if (!pad)
            continue;
        for (PInputControl*& stick : pad->m_sticks) {
            if (stick)
                pad->detachControl(*stick);
            stick = nullptr;
        }
        pad = nullptr;
    }
    for (PInputDeviceKeyboard*& keyboard : m_keyboards)
        keyboard = nullptr;
}

bool PInputMapper::isKeyDown(int32_t code, uint32_t keyboardSlot) const
{
    const PInputDeviceKeyboard* keyboard = getKeyboard(keyboardSlot);
    return keyboard && frameKeyDown(*keyboard, code);
}

bool PInputMapper::isPadButtonDown(int32_t code, uint32_t padSlot) const
{
    const PInputDevicePad* pad = getPad(padSlot);
    return pad && framePadButtonDown(*pad, code);
}

float PInputMapper::getPadAxis(int32_t axis, uint32_t padSlot) const
{
    const PInputDevicePad* pad = getPad(padSlot);
    if (!pad || axis < 0 || axis > 3 || !pad->m_sticks[axis])
        return 0.0f;
    return pad->m_sticks[axis]->m_value;
}

float PInputMapper::getSourceValue(const PInputSource& source) const
{
    static const PInputSemanticValue* const key = typeSemantic("Key");
    static const PInputSemanticValue* const joypadButton = typeSemantic("JoypadButton");
    static const PInputSemanticValue* const joypadAxis = typeSemantic("JoypadAxis");
    static const PInputSemanticValue* const mouseButton = typeSemantic("MouseButton");
    static const PInputSemanticValue* const mouseDeltaX = typeSemantic("MouseDeltaX");
    static const PInputSemanticValue* const mouseDeltaY = typeSemantic("MouseDeltaY");

    const float sign = source.m_invert ? -1.0f : 1.0f;
    float value = 0.0f;
    const PInputSemanticValue* type = source.m_typeSemantic;
    auto mouseButtonDown = [this](int32_t code) {
        return (code == PINPUT_CODE_MOUSE_LEFT && m_leftDown) || (code == PINPUT_CODE_MOUSE_MIDDLE && m_middleDown) ||
               (code == PINPUT_CODE_MOUSE_RIGHT && m_rightDown);
    };

    if (type == key) {
        auto* pair = dynamic_cast<const PInputSourceKey*>(&source);
        if (const PInputDeviceKeyboard* keyboard = pair ? getKeyboard(source.m_id) : nullptr) {
            if (frameKeyDown(*keyboard, pair->m_positive))
                value = sign;
            if (frameKeyDown(*keyboard, pair->m_negative))
                value -= sign;
        }
    } else if (type == joypadButton) {
        auto* pair = dynamic_cast<const PInputSourceJoypadButton*>(&source);
        if (const PInputDevicePad* pad = pair ? getPad(source.m_id) : nullptr) {
            if (framePadButtonDown(*pad, pair->m_positive))
                value = sign;
            if (framePadButtonDown(*pad, pair->m_negative))
                value -= sign;
        }
    } else if (type == joypadAxis) {
        if (auto* single = dynamic_cast<const PInputSourceJoypadAxis*>(&source)) {
            for (int32_t axis = 0; axis < 4; ++axis) {
                if (kStickCodes[axis] == single->m_code)
                    value = sign * getPadAxis(axis, source.m_id);
            }
        }
    } else if (type == mouseButton) {
        // The sign does not apply to mouse buttons.
        if (auto* single = dynamic_cast<const PInputSourceMouseButton*>(&source))
            value = mouseButtonDown(single->m_code) ? 1.0f : 0.0f;
    } else if (type == mouseDeltaX || type == mouseDeltaY) {
        int32_t modifier = -1;
        if (auto* deltaX = dynamic_cast<const PInputSourceMouseDeltaX*>(&source))
            modifier = deltaX->m_modifierButton;
        else if (auto* deltaY = dynamic_cast<const PInputSourceMouseDeltaY*>(&source))
            modifier = deltaY->m_modifierButton;
        if (modifier == PINPUT_CODE_EMPTY || mouseButtonDown(modifier))
            value = sign * float(type == mouseDeltaX ? m_mouseDeltaX : m_mouseDeltaY) * 0.05f;
    }
    // Touch and motion kinds read devices this platform does not have: 0.
    return value * source.m_scale;
}

float PInputMapper::getActionValue(const PInputAction* action) const
{
    if (!action)
        return 0.0f;
    float kept = 0.0f;
    for (const auto& source : action->m_inputSources) {
        if (!source)
            continue;
        const float value = getSourceValue(*source);
        if (std::fabs(value) > std::fabs(kept))
            kept = value;
    }
    return kept;
}

float PInputMapper::getInput(const char* name) const
{
    if (!name)
        return 0.0f;
    for (const auto& action : m_inputActions) {
        if (action && action->m_name == name)
            return getActionValue(action.get());
    }
    return 0.0f;
}

} // namespace Quelm::PFramework
