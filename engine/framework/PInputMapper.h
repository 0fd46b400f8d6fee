#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/framework/PInput.h"
#include "engine/framework/PInputDevice.h"
#include "engine/framework/PInputSource.h"

namespace Quelm::PFramework {

// Ties the devices to fixed slots, latches the key and button states of each frame, follows the mouse, and
// evaluates named actions. Main thread only.
class PInputMapper {
public:
    static constexpr uint32_t kPadSlots = 18;
    static constexpr uint32_t kKeyboardSlots = 7;

    PInputMapper() = default;
    // Leaves the devices alone: they may be gone already.
    ~PInputMapper() = default;
    PInputMapper(const PInputMapper&) = delete;
    PInputMapper& operator=(const PInputMapper&) = delete;

    // Takes the first mouse (attaching its five controls), the pads, and the first seven keyboards.
    void bindDevices(PInput& input);
    // Fills each empty pad slot n with the n-th pad, stopping at the first n without one.
    void bindPads(PInput& input);
    // Every idle pass, after PInput::update: pads, mouse position and buttons, input activity.
    void update(PInput& input);
    // Every frame: a frame state takes the live state only when the live state changed since the last latch,
    // so a state written into the frame state from elsewhere lasts until the real key or button changes.
    void latch();
    // Deletes the actions, detaches the mapper's controls from their devices and empties the slots; before
    // PInput::terminate, which deletes the devices.
    void teardown();

    bool isKeyDown(int32_t code, uint32_t keyboardSlot) const;
    bool isPadButtonDown(int32_t code, uint32_t padSlot) const;
    // Stick 0 x, stick 0 y, stick 1 x, stick 1 y of a pad slot; 0 for an empty slot or another axis.
    float getPadAxis(int32_t axis, uint32_t padSlot) const;

    float getSourceValue(const PInputSource& source) const;
    float getActionValue(const PInputAction* action) const;
    // The first action of that exact name; 0 when there is none.
    float getInput(const char* name) const;

    PInputDevicePad* getPad(uint32_t slot) const { return slot < kPadSlots ? m_pads[slot] : nullptr; }
    PInputDeviceKeyboard* getKeyboard(uint32_t slot) const
    {
        return slot < kKeyboardSlots ? m_keyboards[slot] : nullptr;
    }
    PInputDeviceMouse* getMouse() const { return m_mouse; }

    std::vector<std::unique_ptr<PInputAction>> m_inputActions;

    PInputControl* m_mouseControls[5] = {}; // x, y, left, middle, right of the bound mouse
    PInputDevicePad* m_pads[kPadSlots] = {};
    PInputDeviceKeyboard* m_keyboards[kKeyboardSlots] = {};
    PInputDeviceMouse* m_mouse = nullptr;
    bool m_leftDown = false;
    bool m_rightDown = false;
    bool m_middleDown = false;
    bool m_leftPressedSinceStart = false; // set once, never cleared
    bool m_rightPressedSinceStart = false;
    bool m_middlePressedSinceStart = false;
    uint8_t m_cursorMode = 1;             // copied into the mouse's position mode when it is bound
    bool m_inputActivity = false;         // the mouse moved or pad 0 was used in the latest update
    int32_t m_mouseX = 0;                 // client pixels in cursor mode, accumulated motion otherwise
    int32_t m_mouseY = 0;
    int32_t m_mouseDeltaX = 0;
    int32_t m_mouseDeltaY = 0;
};

} // namespace Quelm::PFramework
