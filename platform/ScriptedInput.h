#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <vector>

#include "platform/Input.h"

namespace Platform {

// The fake keyboard, mouse and pads for tests: what the devices report is set in the public fields, and what
// the code under test asked of them is recorded there.
class ScriptedInput : public Input {
public:
    struct Pad {
        PadInfo info;
        bool attached = true;       // cleared to unplug it; openPad then fails and reads report it gone
        bool open = false;
        ControllerState controller; // read when info.kind is Controller
        JoystickState joystick;     // read when it is Joystick
        uint16_t rumbleLow = 0;     // the latest rumble asked for
        uint16_t rumbleHigh = 0;
        std::chrono::milliseconds rumbleDuration{0};
        int32_t rumbleCalls = 0;
    };

    bool focus = true;
    std::array<bool, kScancodeCount> keys{};
    MouseState mouse;               // motion and wheel are cleared by each read
    std::deque<Pad> pads;            // stays where plug put it

    // Adds an attached pad with the next id and returns it.
    Pad& plug(PadKind kind, const std::string& identity);
    Pad* findPad(int32_t id);
    void setKey(Scancode scancode, bool down) { keys[size_t(scancode)] = down; }

    bool hasFocus() override { return focus; }
    bool isKeyDown(Scancode scancode) override;
    MouseState readMouse() override;
    std::vector<PadInfo> attachedPads() override;
    bool openPad(int32_t id) override;
    void closePad(int32_t id) override;
    bool readController(int32_t id, ControllerState& state) override;
    bool readJoystick(int32_t id, JoystickState& state) override;
    void rumble(int32_t id, uint16_t low, uint16_t high, std::chrono::milliseconds duration) override;

private:
    int32_t m_nextId = 0;
};

} // namespace Platform
