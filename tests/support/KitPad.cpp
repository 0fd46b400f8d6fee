/*
 * Drives one scripted controller by rewriting the state of a device that the input system reads.
 * Plug stores the device id, and the other methods look the pad up afresh by that id instead of
 * keeping a pointer. Plug and Play each end by running the frame callback, while Set and Unplug
 * leave the world standing.
 */
#include "tests/support/KitPad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/framework/PInput.h"

namespace kit {

KitPad::KitPad(Platform::ScriptedInput& devices, Quelm::PFramework::PInput& input, std::function<void()> frame)
    : m_devices(devices), m_input(input), m_frame(std::move(frame))
{
}

void KitPad::Plug(const std::string& identity)
{
    m_id = m_devices.plug(Platform::PadKind::Controller, identity).info.id;
    // The arrival is signalled before the frame, so that this same frame can look for the new
    // device.
    m_input.setDeviceArrival();
    m_frame();
}

void KitPad::Play(const PadFrame& state)
{
    Set(state);
    m_frame();
}

void KitPad::Set(const PadFrame& state)
{
    Platform::ScriptedInput::Pad* pad = m_devices.findPad(m_id);
    ASSERT_NE(pad, nullptr) << "plug the pad in first";
    Platform::ControllerState& controller = pad->controller;
    controller.buttons = state.buttons;
    controller.leftX = StickValue(state.leftX);
    controller.leftY = StickValue(state.leftY);
    controller.rightX = StickValue(state.rightX);
    controller.rightY = StickValue(state.rightY);
    controller.leftTrigger = TriggerValue(state.leftTrigger);
    controller.rightTrigger = TriggerValue(state.rightTrigger);
}

void KitPad::Unplug()
{
    if (Platform::ScriptedInput::Pad* pad = m_devices.findPad(m_id))
        pad->attached = false;
    // IsPlugged takes a negative id to mean no pad.
    m_id = -1;
}

Platform::ScriptedInput::Pad& KitPad::Device()
{
    Platform::ScriptedInput::Pad* pad = m_devices.findPad(m_id);
    if (!pad)
        throw std::logic_error("the kit's pad is not plugged in");
    return *pad;
}

int16_t KitPad::StickValue(double value)
{
    const double clamped = std::clamp(value, -1.0, 1.0);
    // The raw range is lopsided, so each sign has its own factor: -1.0 gives -32768, 1.0 gives
    // 32767, and 0.5 gives 16383.5, rounded to 16384.
    return int16_t(std::lround(clamped < 0.0 ? clamped * 32768.0 : clamped * 32767.0));
}

uint8_t KitPad::TriggerValue(double value) { return uint8_t(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); }

} // namespace kit
