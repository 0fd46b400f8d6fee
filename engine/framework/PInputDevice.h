#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/base/PResult.h"
#include "platform/Input.h"

namespace Quelm::PFramework {

class PInputDevice;

// Watches one input of a device: a button's held, pressed and released, or an axis's scaled value.
struct PInputControl {
    PInputDevice* m_device = nullptr; // null while not attached
    int32_t m_code = 0;
    float m_scale = 1.0f;
    float m_offset = 0.0f;
    float m_deadZone = 0.0f;
    float m_value = 0.0f;
    int32_t m_rawValue = 0;
    uint8_t m_held = 0;
    uint8_t m_pressed = 0;
    uint8_t m_released = 0;
    const uint8_t* m_button = nullptr; // the watched live byte of a button or key
    const int32_t* m_axis = nullptr;   // the watched live raw integer of an axis

    // An axis reading: codes 7 to 10 span -1023..1023, codes 1 to 6 -255..255; others read 0.
    void update(int32_t raw);
};

enum class PInputDeviceKind : int32_t { Mouse = 0, Keyboard = 1, Pad = 2 };

// One device of the process. Its live state is read by poll; the mapper latches it into frame states.
class PInputDevice {
public:
    PInputDevice() = default;
    PInputDevice(const PInputDevice&) = delete;
    PInputDevice& operator=(const PInputDevice&) = delete;
    virtual ~PInputDevice();

    virtual PInputDeviceKind getKind() const = 0;
    // PRESULT_INVALID_ARGUMENT for a code the device does not have, PRESULT_ALREADY_EXISTS when the control is
    // attached already (here or elsewhere).
    PResult attachControl(PInputControl& control, int32_t code);
    void detachControl(PInputControl& control);
    // The live state of a button or key; 0 for a code the device does not have.
    virtual uint8_t getButton(int32_t code) const = 0;
    virtual float getAxis(int32_t code) const = 0;
    // Reads the device, then updates its attached controls.
    virtual void poll(Platform::Input& input) = 0;

protected:
    // Where the live state of a code is kept; false for a code the device does not have.
    virtual bool findInput(int32_t code, const uint8_t*& button, const int32_t*& axis) const = 0;
    void pollControls();

private:
    std::vector<PInputControl*> m_controls;
};

class PInputDeviceKeyboard : public PInputDevice {
public:
    PInputDeviceKind getKind() const override { return PInputDeviceKind::Keyboard; }
    uint8_t getButton(int32_t code) const override;
    float getAxis(int32_t) const override { return 0.0f; }
    // Without the focus every key reads as up.
    void poll(Platform::Input& input) override;

    // Indexed by key code - 27; codes 123 to 282 have no key and stay 0.
    std::array<uint8_t, 256> m_frame{};
    std::array<uint8_t, 256> m_previous{};
    std::array<uint8_t, 256> m_live{};

protected:
    bool findInput(int32_t code, const uint8_t*& button, const int32_t*& axis) const override;
};

class PInputDeviceMouse : public PInputDevice {
public:
    PInputDeviceKind getKind() const override { return PInputDeviceKind::Mouse; }
    uint8_t getButton(int32_t code) const override;
    float getAxis(int32_t code) const override;
    void poll(Platform::Input& input) override;

    PInputControl m_x, m_y, m_left, m_middle, m_right; // attached by the mapper
    uint8_t m_positionMode = 1;  // 1: the position of the pointer in the window; otherwise its motion
    int32_t m_rawX = 0;          // value x 255
    int32_t m_rawY = 0;
    int32_t m_rawWheel = 0;      // relative mode: 120 per notch, x 255
    uint8_t m_liveLeft = 0;
    uint8_t m_liveMiddle = 0;
    uint8_t m_liveRight = 0;
    bool m_inside = false;       // the pointer was over the client area at the previous poll
    // Set by a command script's mouse commands: from then on each poll reads the script's pointer (over the
    // client area, in focus) and buttons (bit 0 left, 1 middle, 2 right) instead of the platform's.
    bool m_scripted = false;
    int32_t m_scriptX = 0;
    int32_t m_scriptY = 0;
    uint8_t m_scriptButtons = 0;

protected:
    bool findInput(int32_t code, const uint8_t*& button, const int32_t*& axis) const override;
};

// A game pad of either path. Pads stay in the device list when unplugged and keep their last state.
class PInputDevicePad : public PInputDevice {
public:
    PInputDevicePad(const Platform::PadInfo& info, int32_t index) : m_info(info), m_index(index) {}

    PInputDeviceKind getKind() const override { return PInputDeviceKind::Pad; }
    uint8_t getButton(int32_t code) const override;
    float getAxis(int32_t code) const override;

    // Motor 0 or 1, strength clamped to 0..1; other motors are ignored.
    void setRumble(int32_t motor, float strength);
    // Among the pads in list order, the first 18 counted; -1 beyond.
    int32_t getIndex() const { return m_index; }
    bool isConnected() const { return m_connected; }
    // The raw axis of code 1 to 10 (x of sticks 0..2, y of sticks 0..2, z of sticks 0..2, gyro).
    int32_t getRawAxis(int32_t code) const;

    // Gives the pad the platform's new handle of the same device plugged in again.
    void rebind(const Platform::PadInfo& info) { m_info = info; }
    const Platform::PadInfo& getInfo() const { return m_info; }

    std::array<uint8_t, 16> m_frame{};     // index = code - 11
    std::array<uint8_t, 16> m_previous{};
    std::array<uint8_t, 16> m_live{};
    PInputControl* m_sticks[4] = {};       // stick 0 x, y, stick 1 x, y; set by the mapper
    PInputControl m_stickControls[4];
    float m_rumble[2] = {};

protected:
    bool findInput(int32_t code, const uint8_t*& button, const int32_t*& axis) const override;
    // Sets the raw axis of code 1 to 10.
    void setRawAxis(int32_t code, int32_t value);
    void releaseAll();

    Platform::PadInfo m_info;
    int32_t m_index;
    bool m_connected = false;
    // x of sticks 0, 1, 2, y of sticks 0, 1, 2, z of sticks 0, 1, 2, gyro: codes 1, 4, 7, 2, 5, 8, 3, 6, 9, 10.
    int32_t m_raw[10] = {};
};

// A game controller: the two-stick layout, read like an XInput pad.
class PInputDevicePadXInput : public PInputDevicePad {
public:
    PInputDevicePadXInput(const Platform::PadInfo& info, int32_t index, int32_t userIndex)
        : PInputDevicePad(info, index), m_userIndex(userIndex) {}
    // Without the focus the buttons read as up and the sticks as centred.
    void poll(Platform::Input& input) override;
    int32_t getUserIndex() const { return m_userIndex; }

private:
    int32_t m_userIndex;
};

// Any other joystick, read by axis and button number like a DirectInput pad.
class PInputDevicePadDirectInput : public PInputDevicePad {
public:
    using PInputDevicePad::PInputDevicePad;
    void poll(Platform::Input& input) override;
};

// How long one renewal of a controller's rumble lasts: the motors stop soon after polling does.
inline constexpr std::chrono::milliseconds kRumbleRenewal{200};

} // namespace Quelm::PFramework
