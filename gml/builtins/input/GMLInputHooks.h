#pragma once

#include <cstdint>

namespace gml {

// What the keyboard, mouse and gamepad built-ins reach of the host's input manager, which fills these in while it
// lives. Keys are the game's virtual-key codes, mouse buttons 0 left, 1 middle, 2 right, pad buttons the XInput
// flags; the manager holds the tables that turn them into the engine's codes. Without a manager every query
// answers false or 0 and nothing is sent.
struct GMLInputHooks {
    // InputManager::IsKeyDown / IsKeyPressed: the per-frame flags; IsKeyDownDirect: the engine, at once.
    bool (*isKeyDown)(int32_t key) = nullptr;
    bool (*isKeyPressed)(int32_t key) = nullptr;
    bool (*isKeyDownDirect)(int32_t key) = nullptr;
    // InputManager::IsMouseDown / IsMousePressed / ClearMousePressed.
    bool (*isMouseDown)(int32_t button) = nullptr;
    bool (*isMousePressed)(int32_t button) = nullptr;
    void (*clearMousePressed)(int32_t button) = nullptr;
    // InputManager::SetOption: no effect.
    void (*setOption)(int32_t flag) = nullptr;
    // InputManager::GetLeftTrigger / GetRightTrigger: 1.0 while the trigger (with the settings' swap: the
    // shoulder) of the pad is down, else 0.0.
    double (*leftTrigger)(int32_t pad) = nullptr;
    double (*rightTrigger)(int32_t pad) = nullptr;
    // The engine's stick axes, -1..1: axis 0 and the negated axis 1 of the pad, axis 2 and the negated axis 3 of
    // pad 0.
    double (*leftStickX)(int32_t pad) = nullptr;
    double (*leftStickYNegated)(int32_t pad) = nullptr;
    double (*rightStickX)() = nullptr;
    double (*rightStickYNegated)() = nullptr;
    // InputManager::IsPadButtonDown: the button of an XInput flag; false for any other flag.
    bool (*isPadButtonDown)(int32_t pad, int32_t flag) = nullptr;
    // InputManager::SetRumble: motor 0 and motor 1, 0..1, only when the settings allow rumble.
    void (*setRumble)(int32_t pad, float left, float right) = nullptr;
};

// The installed hooks; assign members directly.
GMLInputHooks& InputHooks();

} // namespace gml
