/*
 * Plays the devices from plain data: a test fills in keys, mouse and pads, and the reads copy that
 * data out. A pad has to be plugged and then opened before its state can be read, and the calls
 * that take an id look the pad up through findPad. Closing or detaching a pad leaves it in the
 * list, so its recorded rumble can still be inspected.
 */
#include "platform/ScriptedInput.h"

namespace Platform {

ScriptedInput::Pad& ScriptedInput::plug(PadKind kind, const std::string& identity)
{
    Pad pad;
    pad.info = PadInfo{m_nextId++, kind, identity};
    // A deque does not move its elements when it grows at the end, so references returned by
    // earlier plug calls stay valid.
    pads.push_back(pad);
    return pads.back();
}

ScriptedInput::Pad* ScriptedInput::findPad(int32_t id)
{
    for (Pad& pad : pads) {
        if (pad.info.id == id)
            return &pad;
    }
    return nullptr;
}

bool ScriptedInput::isKeyDown(Scancode scancode)
{
    const int32_t index = int32_t(scancode);
    // Index 0 reads as up even when its entry is set.
    return index > 0 && index < kScancodeCount && keys[size_t(index)];
}

MouseState ScriptedInput::readMouse()
{
    const MouseState state = mouse;
    mouse.motionX = 0;
    mouse.motionY = 0;
    mouse.wheel = 0;
    return state;
}

std::vector<PadInfo> ScriptedInput::attachedPads()
{
    std::vector<PadInfo> result;
    for (const Pad& pad : pads) {
        if (pad.attached)
            result.push_back(pad.info);
    }
    return result;
}

bool ScriptedInput::openPad(int32_t id)
{
    Pad* pad = findPad(id);
    if (!pad || !pad->attached)
        return false;
    pad->open = true;
    return true;
}

void ScriptedInput::closePad(int32_t id)
{
    if (Pad* pad = findPad(id))
        pad->open = false;
}

bool ScriptedInput::readController(int32_t id, ControllerState& state)
{
    Pad* pad = findPad(id);
    // A pad of the other kind fails like a missing one, and state is left untouched.
    if (!pad || !pad->open || !pad->attached || pad->info.kind != PadKind::Controller)
        return false;
    state = pad->controller;
    return true;
}

bool ScriptedInput::readJoystick(int32_t id, JoystickState& state)
{
    Pad* pad = findPad(id);
    if (!pad || !pad->open || !pad->attached || pad->info.kind != PadKind::Joystick)
        return false;
    state = pad->joystick;
    return true;
}

void ScriptedInput::rumble(int32_t id, uint16_t low, uint16_t high, std::chrono::milliseconds duration)
{
    if (Pad* pad = findPad(id)) {
        pad->rumbleLow = low;
        pad->rumbleHigh = high;
        pad->rumbleDuration = duration;
        ++pad->rumbleCalls;
    }
}

} // namespace Platform
