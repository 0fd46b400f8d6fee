#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/framework/PInput.h"
#include "engine/framework/PInputAction.h"
#include "engine/framework/PInputDevice.h"
#include "engine/framework/PInputSource.h"

namespace Quelm::PFramework {

// Ties the devices to fixed slots, latches the key and button states of each frame, follows the mouse, and
// evaluates named actions, which it owns. Main thread only.
class PInputMapper : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PInputMapper>;
    static void registerMembers(PClassDescriptor& d);

    static constexpr uint32_t kPadSlots = 18;
    static constexpr uint32_t kKeyboardSlots = 7;

    PInputMapper() = default;
    // Deletes the actions; leaves the devices alone: they may be gone already.
    ~PInputMapper();
    // A copy has its own copies of the actions (each source cloned) and the same device tables: the devices
    // are the input subsystem's, never the mapper's.
    PInputMapper(const PInputMapper& other) { copyFrom(other); }
    PInputMapper& operator=(const PInputMapper& other)
    {
        copyFrom(other);
        return *this;
    }
    // All or nothing: 13 without memory for the actions, the mapper then unchanged.
    PResult copyFrom(const PInputMapper& other);

    // Appends an action and takes it; 13 when the list cannot grow, 23 when the list is a cluster's (the action
    // is then deleted).
    PResult addAction(std::unique_ptr<PInputAction> action);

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

    PArray<PInputAction*> m_inputActions; // entries may be null
    uint32_t m_arraySize = 0;             // carried for data that names it; nothing reads it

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
