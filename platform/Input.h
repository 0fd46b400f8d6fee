#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Physical keys, numbered by their USB usage as SDL numbers its scancodes (SdlInput.cpp checks each one).
enum class Scancode : int32_t {
    None = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, // 4 .. 29
    Digit1 = 30, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0, // 30 .. 39
    Return = 40,
    Escape = 41,
    Backspace = 42,
    Tab = 43,
    Space = 44,
    Minus = 45,
    Equals = 46,
    LeftBracket = 47,
    RightBracket = 48,
    Backslash = 49,
    Semicolon = 51,
    Apostrophe = 52,
    Grave = 53,
    Comma = 54,
    Period = 55,
    Slash = 56,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, // 58 .. 69
    Insert = 73,
    Home = 74,
    PageUp = 75,
    Delete = 76,
    End = 77,
    PageDown = 78,
    Right = 79,
    Left = 80,
    Down = 81,
    Up = 82,
    KeypadDivide = 84,
    KeypadMultiply = 85,
    KeypadMinus = 86,
    KeypadPlus = 87,
    KeypadEnter = 88,
    Keypad1 = 89, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0, // 89 .. 98
    KeypadPeriod = 99,
    LeftControl = 224,
    LeftShift = 225,
    LeftAlt = 226,
    RightControl = 228,
    RightShift = 229,
    RightAlt = 230,
};
constexpr int32_t kScancodeCount = 512;

// The name the platform gives a key ("A", "Keypad 1", "Left Ctrl"); empty for an unnamed one.
std::string scancodeName(Scancode scancode);

// The pointer as the window sees it.
struct MouseState {
    int32_t x = 0;        // latest position in client pixels
    int32_t y = 0;
    bool inside = false;  // the pointer is over the client area
    int32_t motionX = 0;  // pixels moved since the previous read
    int32_t motionY = 0;
    int32_t wheel = 0;    // wheel notches since the previous read, away from the user positive
    bool left = false;
    bool middle = false;
    bool right = false;
};

// Game controllers have the common two-stick layout and are read like XInput pads; other joysticks are read
// by axis and button number.
enum class PadKind { Controller, Joystick };

struct PadInfo {
    int32_t id = -1;       // the platform's handle, new for every connection
    PadKind kind = PadKind::Joystick;
    std::string identity;  // the same for the same device plugged in again
};

// Controller buttons, as bits of ControllerState::buttons.
enum PadButton : uint16_t {
    PAD_BUTTON_A = 1 << 0,
    PAD_BUTTON_B = 1 << 1,
    PAD_BUTTON_X = 1 << 2,
    PAD_BUTTON_Y = 1 << 3,
    PAD_BUTTON_BACK = 1 << 4,
    PAD_BUTTON_START = 1 << 5,
    PAD_BUTTON_LEFT_STICK = 1 << 6,
    PAD_BUTTON_RIGHT_STICK = 1 << 7,
    PAD_BUTTON_LEFT_SHOULDER = 1 << 8,
    PAD_BUTTON_RIGHT_SHOULDER = 1 << 9,
    PAD_BUTTON_DPAD_UP = 1 << 10,
    PAD_BUTTON_DPAD_DOWN = 1 << 11,
    PAD_BUTTON_DPAD_LEFT = 1 << 12,
    PAD_BUTTON_DPAD_RIGHT = 1 << 13,
};

// A controller in XInput's conventions: thumbs -32768..32767 with up positive, triggers 0..255.
struct ControllerState {
    uint16_t buttons = 0; // PadButton bits
    int16_t leftX = 0;
    int16_t leftY = 0;
    int16_t rightX = 0;
    int16_t rightY = 0;
    uint8_t leftTrigger = 0;
    uint8_t rightTrigger = 0;
};

// A joystick's first four axes (-32768..32767) and first sixteen buttons (bit n = button n).
struct JoystickState {
    int16_t axes[4] = {};
    uint16_t buttons = 0;
};

// The keyboard, mouse and pads of the machine as the window receives them. Main thread only.
class Input {
public:
    virtual ~Input() = default;

    // Whether the game window has the keyboard focus.
    virtual bool hasFocus() = 0;
    virtual bool isKeyDown(Scancode scancode) = 0;
    // The pointer; motion and wheel are those since the previous call.
    virtual MouseState readMouse() = 0;

    // Every pad attached now, in the order the platform found them.
    virtual std::vector<PadInfo> attachedPads() = 0;
    // Starts reading a pad of attachedPads; false when it is gone or cannot be opened.
    virtual bool openPad(int32_t id) = 0;
    virtual void closePad(int32_t id) = 0;
    // The state of an open pad; false once it has been unplugged.
    virtual bool readController(int32_t id, ControllerState& state) = 0;
    virtual bool readJoystick(int32_t id, JoystickState& state) = 0;
    // Runs a controller's motors (0 stops them) for at most duration.
    virtual void rumble(int32_t id, uint16_t low, uint16_t high, std::chrono::milliseconds duration) = 0;
};

// A virtual game controller on the SDL platform, so that tests run the pad paths on a machine without one.
// Pushes its state into SDL's joystick layer: the next event pump delivers it like a real pad's.
class VirtualPad {
public:
    virtual ~VirtualPad() = default;
    virtual void setButton(PadButton button, bool down) = 0;
    // Left x, left y, right x, right y (SDL's convention: down positive), left trigger, right trigger.
    virtual void setAxis(int32_t axis, int16_t value) = 0;
    // The latest motor speeds the pad was asked for.
    virtual uint16_t rumbleLow() const = 0;
    virtual uint16_t rumbleHigh() const = 0;
};

// Needs the SDL platform running (createSdlSystem); null with error set when SDL refuses.
std::unique_ptr<VirtualPad> attachSdlVirtualPad(std::string& error);

} // namespace Platform
