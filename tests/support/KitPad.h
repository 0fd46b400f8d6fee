#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ScriptedInput.h"

namespace Quelm::PFramework {
class PInput;
} // namespace Quelm::PFramework

namespace kit {

// What a controller shows during one frame: the buttons held (Platform::PadButton bits), the sticks from -1 to 1
// (right and up positive, as the pad reports them) and the triggers from 0 to 1.
struct PadFrame {
    uint16_t buttons = 0;
    double leftX = 0.0;
    double leftY = 0.0;
    double rightX = 0.0;
    double rightY = 0.0;
    double leftTrigger = 0.0;
    double rightTrigger = 0.0;
};

// A scripted controller of a headless world, played one call per frame: Play sets what the pad shows and runs
// the frame that reads it.
class KitPad {
public:
    KitPad(Platform::ScriptedInput& devices, Quelm::PFramework::PInput& input, std::function<void()> frame);

    // Plugs a controller in and runs the frame in which the world finds and binds it; the next frame reads it.
    void Plug(const std::string& identity = "kit pad");
    // The pad shows the state (nothing held when left out) and one frame runs.
    void Play(const PadFrame& state = {});
    // The state without a frame, for single passes.
    void Set(const PadFrame& state);
    // Pulled out: reads report it gone from the next frame on.
    void Unplug();

    bool IsPlugged() const { return m_id >= 0; }
    // The scripted device behind it (rumble requests are recorded there); the pad must be plugged.
    Platform::ScriptedInput::Pad& Device();

    // A stick's -1..1 and a trigger's 0..1 as the device's raw values.
    static int16_t StickValue(double value);
    static uint8_t TriggerValue(double value);

private:
    Platform::ScriptedInput& m_devices;
    Quelm::PFramework::PInput& m_input;
    std::function<void()> m_frame;
    int32_t m_id = -1;
};

} // namespace kit
