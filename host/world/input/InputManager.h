#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "host/shell/app/Letterbox.h"

class GameConfig;

namespace Quelm::PFramework {
class PApplication;
}

// Turns the engine's input devices into what the GML program expects: per-key and per-mouse-button down and
// pressed flags for the keyboard and mouse built-ins, the keyboard, key press, key release and global mouse
// events sent to every live instance, `keyboard_lastkey`, `mouse_x` and `mouse_y`, and the switch between
// keyboard-and-mouse and gamepad play kept in `global.gamepad_mode` (mirrored by the marker file "xbox" in the
// virtual file store). It also answers the gamepad built-ins and sends rumble. Main thread only, inside the frame,
// after the engine has latched the devices.
//
// Key codes in and out are the virtual-key numbers that the GML program uses (InputKeyTables).
class InputManager {
public:
    static constexpr int32_t kKeyFlagCount = 97; // by key semantic 0..96
    static constexpr int32_t kFirstPolledKey = 27; // Key_A
    static constexpr int32_t kLastPolledKey = 96;  // Key_PageUp: the keys after it are never polled
    static constexpr int32_t kMouseSlots = 3;      // 0 left, 1 middle, 2 right
    static constexpr int32_t kPadCount = 18;
    // A stick counts as used beyond this (0.8 as a 32-bit float, read as a double).
    static constexpr double kStickThreshold = 0.800000011920929;
    static constexpr const char* kGamepadMarker = "xbox";

    // Where the picture is shown in the window: the application's letterbox at the display scale.
    using PictureBox = std::function<Letterbox()>;

    // Reads the devices of the application's input mapper and the settings' rumble and trigger swap; both must
    // outlive the manager. Without a picture box the picture fills the window. Every flag starts at 0.
    InputManager(Quelm::PFramework::PApplication& application, const GameConfig& config, PictureBox picture = {});
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // No effect (a built-in passes 0 or 1).
    void SetOption(int32_t) {}

    // Once per frame, after the collision pass: keys, mouse buttons, mouse position, gamepad mode.
    void Update();

    // Keyboard queries by virtual key; false for a key whose semantic is not polled (Empty, or above Key_PageUp).
    bool IsKeyDown(int32_t key) const;
    bool IsKeyPressed(int32_t key) const;
    // The engine's current state of the key's semantic, for every semantic (Shift and Control too).
    bool IsKeyDownDirect(int32_t key) const;
    // The key press / key release events of the key on every live instance.
    void SendKeyPress(int32_t key);
    void SendKeyRelease(int32_t key);

    // The pointer as the game reads it (`mouse_x` and `mouse_y`, `window_mouse_get_x` and `_y`): the mapper's
    // position through the picture box, in pixels of a window that the picture filled, so that it aims at what is
    // drawn under it. A point on a bar lies beyond the picture's edge. On purpose the shown letterbox is not
    // ignored: mapping the whole window onto the view would aim beside what is drawn under the pointer in any
    // window that is not 16:9, and at a display scale below the whole window.
    void GetPointer(double& x, double& y) const;

    // Mouse queries by slot; any other slot gives false or does nothing.
    bool IsMouseDown(int32_t slot) const;
    bool IsMousePressed(int32_t slot) const;
    void ClearMousePressed(int32_t slot);

    // Gamepad queries by pad 0..17 of the input mapper; any other pad gives 0 or false.
    double GetPadAxis0(int32_t pad) const;
    double GetPadAxis1Negated(int32_t pad) const;
    double GetPadAxis2() const;
    double GetPadAxis3Negated() const;
    // 1.0 when the trigger (with the settings' swap: the shoulder button) is down, else 0.0.
    double GetLeftTrigger(int32_t pad) const;
    double GetRightTrigger(int32_t pad) const;
    // The pad button of an XInput button flag (1 up ... 32768 Y); false for any other flag.
    bool IsPadButtonDown(int32_t pad, int32_t flag) const;

    // Motor 0 := left, motor 1 := right of the pad's device, unless the settings turn rumble off or the mapper has
    // no pad there.
    void SetRumble(int32_t pad, float left, float right);

    // Points the input built-ins' hooks at the manager; null empties them.
    static void InstallHooks(InputManager* manager);

private:
    void UpdateKeys(bool& pressedAny);
    void UpdateMouseButtons(bool& pressedAny);
    void UpdateMousePosition();
    void UpdateGamepadMode(bool pressedAny);
    bool IsPadActive() const;
    bool PadButton(int32_t pad, int32_t button) const;

    Quelm::PFramework::PApplication& m_application;
    const GameConfig& m_config;
    PictureBox m_picture;
    std::array<uint8_t, kKeyFlagCount> m_keyDown{};
    std::array<uint8_t, kKeyFlagCount> m_keyPressed{};
    std::array<uint8_t, kMouseSlots> m_mouseDown{};
    std::array<uint8_t, kMouseSlots> m_mousePressed{};
};
