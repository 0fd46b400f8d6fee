/*
 * Turns device state into the values of named actions. bindDevices attaches mouse and stick
 * controls to the devices found, and later updates pick up pads that appear afterwards. After the
 * devices are polled, latch copies live keys and pad buttons into frame tables, and update derives
 * the pointer, the mouse buttons and the activity flag. getInput then finds an action by name and
 * takes its strongest source, read from this stored state and not from the platform. Actions
 * belong to the mapper when its list owns its storage; devices are only pointed to, and teardown
 * detaches from them.
 */
#include "engine/framework/PInputMapper.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>

#include "engine/core/base/PNumbers.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/framework/PInputSourceDeviceless.h"
#include "engine/framework/PInputSourceJoypadAxis.h"
#include "engine/framework/PInputSourceJoypadButton.h"
#include "engine/framework/PInputSourceKey.h"
#include "engine/framework/PInputSourceMouseButton.h"
#include "engine/framework/PInputSourceMouseDelta.h"

namespace Quelm::PFramework {

namespace {

constexpr int32_t kStickCodes[4] = {1, 2, 4, 5}; // stick 0 x, y, stick 1 x, y

// Deletes the actions of owned storage (a cluster's are the cluster's) and empties the list.
void deleteActions(PArray<PInputAction*>& actions)
{
    if (actions.isOwned()) {
        for (PInputAction* action : actions)
            delete action;
    }
    actions.freeStorage();
}

bool frameKeyDown(const PInputDeviceKeyboard& keyboard, int32_t code)
{
    // The range test comes first, so a code outside the key table reads as up and never indexes
    // past it.
    return code >= PINPUT_CODE_FIRST_KEY && code <= PINPUT_CODE_LAST_KEY_TABLE &&
           keyboard.m_frame[size_t(code - PINPUT_CODE_FIRST_KEY)] != 0;
}

bool framePadButtonDown(const PInputDevicePad& pad, int32_t code)
{
    return code >= PINPUT_CODE_FIRST_BUTTON && code <= PINPUT_CODE_LAST_BUTTON &&
           pad.m_frame[size_t(code - PINPUT_CODE_FIRST_BUTTON)] != 0;
}

} // namespace

void PInputMapper::registerMembers(PClassDescriptor& d)
{
    // The array's descriptor takes its name here unless an earlier registration named it.
    registerClass<PArray<PInputAction*>>("PArray<PInputAction *>");
    addMember<&PInputMapper::m_inputActions>(d, "m_inputActions");
    addMember<&PInputMapper::m_arraySize>(d, "m_arraySize");
}

PInputMapper::~PInputMapper() { deleteActions(m_inputActions); }

PResult PInputMapper::copyFrom(const PInputMapper& other)
{
    // Without this test a self-copy would clone its own list for nothing.
    if (&other == this)
        return PRESULT_OK;
    const uint32_t count = other.m_inputActions.getCount();
    PArray<PInputAction*> actions;
    if (count > 0) {
        PInputAction** block = PArray<PInputAction*>::allocateBlock(count);
        if (!block)
            return PRESULT_OUT_OF_MEMORY;
        // Entries start as null so that deleteActions can run over a half-filled block: deleting
        // null does nothing.
        for (uint32_t i = 0; i < count; ++i)
            block[i] = nullptr;
        actions.adoptOwned(block, count); // owned from here, so a failure below frees the copies made
        for (uint32_t i = 0; i < count; ++i) {
            if (!other.m_inputActions[i])
                continue;
            std::unique_ptr<PInputAction> action = other.m_inputActions[i]->clone();
            if (!action) {
                deleteActions(actions);
                return PRESULT_OUT_OF_MEMORY;
            }
            // block is still the storage that actions adopted, so this also fills the list that
            // the failure path frees.
            block[i] = action.release();
        }
    }
    // The old actions go only after every clone has succeeded, so running out of memory leaves
    // this mapper as it was.
    deleteActions(m_inputActions);
    m_inputActions.adoptOwned(actions.data(), count);
    // Both lists point at the same block here. Emptying the local one leaves a single owner when
    // it goes out of scope.
    actions.m_els = nullptr; // handed over
    actions.m_count = 0;
    m_arraySize = other.m_arraySize;

    // Unlike the actions, controls and devices are shared, not cloned: both mappers now point at
    // the same ones, and nothing is attached again. A teardown of either mapper detaches the
    // shared controls for both.
    std::copy(std::begin(other.m_mouseControls), std::end(other.m_mouseControls), std::begin(m_mouseControls));
    std::copy(std::begin(other.m_pads), std::end(other.m_pads), std::begin(m_pads));
    std::copy(std::begin(other.m_keyboards), std::end(other.m_keyboards), std::begin(m_keyboards));
    m_mouse = other.m_mouse;
    m_leftDown = other.m_leftDown;
    m_rightDown = other.m_rightDown;
    m_middleDown = other.m_middleDown;
    m_leftPressedSinceStart = other.m_leftPressedSinceStart;
    m_rightPressedSinceStart = other.m_rightPressedSinceStart;
    m_middlePressedSinceStart = other.m_middlePressedSinceStart;
    m_cursorMode = other.m_cursorMode;
    m_inputActivity = other.m_inputActivity;
    m_mouseX = other.m_mouseX;
    m_mouseY = other.m_mouseY;
    m_mouseDeltaX = other.m_mouseDeltaX;
    m_mouseDeltaY = other.m_mouseDeltaY;
    return PRESULT_OK;
}

PResult PInputMapper::addAction(std::unique_ptr<PInputAction> action)
{
    // On this return and the next the action is still held by the unique_ptr, which deletes it.
    if (!m_inputActions.isOwned())
        return PRESULT_UNSUPPORTED;
    const uint32_t count = m_inputActions.getCount();
    // The list grows by exactly one entry per call, so each add copies all the earlier pointers.
    // With 3 actions, a block of 4 is made and the new one goes to index 3. A null action becomes
    // a null entry, which the lookups skip.
    PInputAction** block = PArray<PInputAction*>::allocateBlock(count + 1);
    if (!block)
        return PRESULT_OUT_OF_MEMORY;
    copyConstructElements(block, m_inputActions.data(), count);
    block[count] = action.release();
    m_inputActions.adoptOwned(block, count + 1);
    return PRESULT_OK;
}

void PInputMapper::bindDevices(PInput& input)
{
    // The cast relies on findDevice returning a device of the class that belongs to the kind asked
    // for.
    m_mouse = static_cast<PInputDeviceMouse*>(input.findDevice(PInputDeviceKind::Mouse, 0));
    if (m_mouse) {
        // The device must deliver what update expects from m_cursorMode: a position in mode 1, a
        // motion otherwise.
        m_mouse->m_positionMode = m_cursorMode;
        // update reads these by index: 0 and 1 are x and y, then left, middle and right. Keep this
        // order in step with the codes below.
        PInputControl* controls[5] = {&m_mouse->m_x, &m_mouse->m_y, &m_mouse->m_left, &m_mouse->m_middle,
                                      &m_mouse->m_right};
        const int32_t codes[5] = {1, 2, PINPUT_CODE_MOUSE_LEFT, PINPUT_CODE_MOUSE_MIDDLE, PINPUT_CODE_MOUSE_RIGHT};
        for (int i = 0; i < 5; ++i) {
            m_mouseControls[i] = controls[i];
            // The result can be ignored: when devices are bound a second time, the call returns
            // PRESULT_ALREADY_EXISTS and the first attachment stands.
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
        // A filled slot is skipped, so calling this on every update neither replaces a pad nor
        // attaches its sticks twice.
        if (m_pads[n])
            continue;
        auto* pad = static_cast<PInputDevicePad*>(input.findDevice(PInputDeviceKind::Pad, int32_t(n)));
        // The first index without a pad ends the search; the slots after it are tried again on the
        // next update.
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
    // Comes first so that a newly found pad in slot 0 can count as activity in this same update.
    bindPads(input);
    m_inputActivity = false;

    auto follow = [this](const PInputControl* control, int32_t& position, int32_t& delta) {
        if (!control)
            return;
        const int32_t value = truncateToInt32(control->m_value);
        // In mode 1 the control holds a position and the delta is derived: from 120 to 100 gives
        // -20. Otherwise it holds a motion and the position is summed: 100 with a motion of -5
        // gives 95. The delta must be taken before position is overwritten.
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

    // m_held comes from the device's last poll, not from the frame tables that latch fills.
    m_leftDown = m_mouseControls[2] && m_mouseControls[2]->m_held;
    m_middleDown = m_mouseControls[3] && m_mouseControls[3]->m_held;
    m_rightDown = m_mouseControls[4] && m_mouseControls[4]->m_held;
    // Once set, these stay set through later updates, even after the button is let go.
    m_leftPressedSinceStart = m_leftPressedSinceStart || m_leftDown;
    m_middlePressedSinceStart = m_middlePressedSinceStart || m_middleDown;
    m_rightPressedSinceStart = m_rightPressedSinceStart || m_rightDown;

    // Only the pad in slot 0 counts as activity, through its sticks and two buttons. On an XInput
    // pad, codes 15 and 16 are the left and right shoulder.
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
            // The frame byte follows the device only when the live byte changes. If other code
            // clears a frame byte while its key is held, live and previous are both 1 and it stays
            // 0; it becomes 1 again only after a latch sees the key up and a later one sees it
            // down.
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
    deleteActions(m_inputActions);
    // Detaching goes through m_mouse, so the pointer may be cleared only afterwards, and the
    // devices must still exist at this point. Detached controls can be attached again by a later
    // bindDevices.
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
        // An empty slot is what lets bindPads fill it again.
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
    // axis is a place in kStickCodes, not an input code: 0 and 1 are x and y of stick 0, 2 and 3
    // those of stick 1. The value already includes the control's scale, offset and dead zone.
    const PInputDevicePad* pad = getPad(padSlot);
    if (!pad || axis < 0 || axis > 3 || !pad->m_sticks[axis])
        return 0.0f;
    return pad->m_sticks[axis]->m_value;
}

float PInputMapper::getSourceValue(const PInputSource& source) const
{
    const float sign = source.m_invert ? -1.0f : 1.0f;
    float value = 0.0f;
    // Kinds are told by which registered value the source points at; a source without one reads nothing. Each
    // kind's codes are read only from a source of that kind's class.
    const PInputTypeSemantic* type = source.m_typeSemantic;
    auto mouseButtonDown = [this](int32_t code) {
        return (code == PINPUT_CODE_MOUSE_LEFT && m_leftDown) || (code == PINPUT_CODE_MOUSE_MIDDLE && m_middleDown) ||
               (code == PINPUT_CODE_MOUSE_RIGHT && m_rightDown);
    };

    if (!type) {
    } else if (type == findInputType("Key")) {
        // A source whose class does not match its type gives null here, so the value stays 0.
        auto* pair = dynamic_cast<const PInputSourceKey*>(&source);
        if (const PInputDeviceKeyboard* keyboard = pair ? getKeyboard(source.m_id) : nullptr) {
            if (frameKeyDown(*keyboard, pair->m_positiveKey))
                value = sign;
            // Subtracting makes opposite keys cancel: both down give 1 - 1 = 0. With m_invert set,
            // the negative key alone gives 0 - (-1) = 1.
            if (frameKeyDown(*keyboard, pair->m_negativeKey))
                value -= sign;
        }
    } else if (type == findInputType("JoypadButton")) {
        auto* pair = dynamic_cast<const PInputSourceJoypadButton*>(&source);
        if (const PInputDevicePad* pad = pair ? getPad(source.m_id) : nullptr) {
            if (framePadButtonDown(*pad, pair->m_positiveButton))
                value = sign;
            if (framePadButtonDown(*pad, pair->m_negativeButton))
                value -= sign;
        }
    } else if (type == findInputType("JoypadAxis")) {
        if (auto* single = dynamic_cast<const PInputSourceJoypadAxis*>(&source)) {
            // The source holds an input code, which is turned into its place among the four stick
            // axes. A code such as 3 matches none and reads 0.
            for (int32_t axis = 0; axis < 4; ++axis) {
                if (kStickCodes[axis] == single->m_axis)
                    value = sign * getPadAxis(axis, source.m_id);
            }
        }
    } else if (type == findInputType("MouseButton")) {
        // The sign does not apply to mouse buttons.
        if (auto* single = dynamic_cast<const PInputSourceMouseButton*>(&source))
            value = mouseButtonDown(single->m_button) ? 1.0f : 0.0f;
    } else {
        const bool deltaX = type == findInputType("MouseDeltaX");
        if (deltaX || type == findInputType("MouseDeltaY")) {
            int32_t modifier = -1;
            if (auto* sourceX = dynamic_cast<const PInputSourceMouseDeltaX*>(&source))
                modifier = sourceX->m_modifierButton;
            else if (auto* sourceY = dynamic_cast<const PInputSourceMouseDeltaY*>(&source))
                modifier = sourceY->m_modifierButton;
            // With an empty modifier the movement always counts; otherwise only while that mouse
            // button is down. A delta of 10 gives 0.5 before m_scale, and the result is not
            // limited: 40 gives 2.0.
            if (modifier == PINPUT_CODE_EMPTY || mouseButtonDown(modifier))
                value = sign * float(deltaX ? m_mouseDeltaX : m_mouseDeltaY) * 0.05f;
        }
    }
    // Touch and motion kinds read devices this platform does not have: 0.
    return value * source.m_scale;
}

float PInputMapper::getActionValue(const PInputAction* action) const
{
    if (!action)
        return 0.0f;
    float kept = 0.0f;
    for (const PInputSource* source : action->m_inputSources) {
        if (!source)
            continue;
        const float value = getSourceValue(*source);
        // Magnitudes are compared but the signed value is kept: 0.5 and -0.8 give -0.8. The test
        // is strict, so on a tie such as 0.8 and -0.8 the earlier source wins.
        if (std::fabs(value) > std::fabs(kept))
            kept = value;
    }
    return kept;
}

float PInputMapper::getInput(const char* name) const
{
    if (!name)
        return 0.0f;
    for (const PInputAction* action : m_inputActions) {
        if (!action)
            continue;
        const char* actionName = action->m_name.c_str();
        // The first action with the name decides, even when its value is 0; later ones of the same
        // name are not reached. An unknown name also gives 0, so callers cannot tell it from an
        // idle action.
        if (std::strcmp(actionName ? actionName : "", name) == 0) // a string without text is ""
            return getActionValue(action);
    }
    return 0.0f;
}

} // namespace Quelm::PFramework
