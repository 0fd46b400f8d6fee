#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Input.h"

namespace Quelm::PFramework {

// Input codes: one numbering for every device.
enum : int32_t {
    PINPUT_CODE_EMPTY = 0,
    PINPUT_CODE_FIRST_AXIS = 1,        // XAxis_0 ... Gyro
    PINPUT_CODE_LAST_AXIS = 10,
    PINPUT_CODE_FIRST_BUTTON = 11,     // Button_0 ... Button_15
    PINPUT_CODE_LAST_BUTTON = 26,
    PINPUT_CODE_MOUSE_LEFT = 11,       // the mouse buttons share the first three button codes
    PINPUT_CODE_MOUSE_MIDDLE = 12,
    PINPUT_CODE_MOUSE_RIGHT = 13,
    PINPUT_CODE_FIRST_KEY = 27,        // Key_A ... Key_AccentGrave
    PINPUT_CODE_LAST_KEY = 122,
    PINPUT_CODE_LAST_KEY_TABLE = PINPUT_CODE_FIRST_KEY + 255, // key codes index 256-entry tables: 27 to 282
};

// The five named-semantic types of input.
enum class PInputSemanticType : uint8_t { Key, JoypadButton, Axis, MouseButton, Type };

// One built-in value: its type, name and input code (kinds of input have none and carry 0).
struct PInputSemanticValue {
    PInputSemanticType m_type;
    const char* m_name;
    int32_t m_code;
};

// A key: its semantic name and the physical key it reads. The position in g_inputKeys is its code - 27.
struct PInputKey {
    const char* m_name;
    Platform::Scancode m_scancode;
};

// The 96 keys in code order: the source of the key names and of the keyboard's key table.
inline constexpr std::array<PInputKey, 96> g_inputKeys = {{
    {"Key_A", Platform::Scancode::A}, {"Key_B", Platform::Scancode::B}, {"Key_C", Platform::Scancode::C},
    {"Key_D", Platform::Scancode::D}, {"Key_E", Platform::Scancode::E}, {"Key_F", Platform::Scancode::F},
    {"Key_G", Platform::Scancode::G}, {"Key_H", Platform::Scancode::H}, {"Key_I", Platform::Scancode::I},
    {"Key_J", Platform::Scancode::J}, {"Key_K", Platform::Scancode::K}, {"Key_L", Platform::Scancode::L},
    {"Key_M", Platform::Scancode::M}, {"Key_N", Platform::Scancode::N}, {"Key_O", Platform::Scancode::O},
    {"Key_P", Platform::Scancode::P}, {"Key_Q", Platform::Scancode::Q}, {"Key_R", Platform::Scancode::R},
    {"Key_S", Platform::Scancode::S}, {"Key_T", Platform::Scancode::T}, {"Key_U", Platform::Scancode::U},
    {"Key_V", Platform::Scancode::V}, {"Key_W", Platform::Scancode::W}, {"Key_X", Platform::Scancode::X},
    {"Key_Y", Platform::Scancode::Y}, {"Key_Z", Platform::Scancode::Z},
    {"Key_1", Platform::Scancode::Digit1}, {"Key_2", Platform::Scancode::Digit2},
    {"Key_3", Platform::Scancode::Digit3}, {"Key_4", Platform::Scancode::Digit4},
    {"Key_5", Platform::Scancode::Digit5}, {"Key_6", Platform::Scancode::Digit6},
    {"Key_7", Platform::Scancode::Digit7}, {"Key_8", Platform::Scancode::Digit8},
    {"Key_9", Platform::Scancode::Digit9}, {"Key_0", Platform::Scancode::Digit0},
    {"Key_Escape", Platform::Scancode::Escape},
    {"Key_F1", Platform::Scancode::F1}, {"Key_F2", Platform::Scancode::F2}, {"Key_F3", Platform::Scancode::F3},
    {"Key_F4", Platform::Scancode::F4}, {"Key_F5", Platform::Scancode::F5}, {"Key_F6", Platform::Scancode::F6},
    {"Key_F7", Platform::Scancode::F7}, {"Key_F8", Platform::Scancode::F8}, {"Key_F9", Platform::Scancode::F9},
    {"Key_F10", Platform::Scancode::F10}, {"Key_F11", Platform::Scancode::F11},
    {"Key_F12", Platform::Scancode::F12},
    {"Key_Enter", Platform::Scancode::Return}, {"Key_Backspace", Platform::Scancode::Backspace},
    {"Key_Tab", Platform::Scancode::Tab}, {"Key_Space", Platform::Scancode::Space},
    {"Key_Minus", Platform::Scancode::Minus}, {"Key_Equals", Platform::Scancode::Equals},
    {"Key_LeftBracket", Platform::Scancode::LeftBracket}, {"Key_RightBracket", Platform::Scancode::RightBracket},
    {"Key_Backslash", Platform::Scancode::Backslash}, {"Key_Semicolon", Platform::Scancode::Semicolon},
    {"Key_Apostrophe", Platform::Scancode::Apostrophe}, {"Key_Comma", Platform::Scancode::Comma},
    {"Key_Period", Platform::Scancode::Period}, {"Key_Slash", Platform::Scancode::Slash},
    {"Key_Left", Platform::Scancode::Left}, {"Key_Right", Platform::Scancode::Right},
    {"Key_Up", Platform::Scancode::Up}, {"Key_Down", Platform::Scancode::Down},
    {"Key_Home", Platform::Scancode::Home}, {"Key_End", Platform::Scancode::End},
    {"Key_PageUp", Platform::Scancode::PageUp}, {"Key_PageDown", Platform::Scancode::PageDown},
    {"Key_Insert", Platform::Scancode::Insert}, {"Key_Delete", Platform::Scancode::Delete},
    {"Key_Numpad_1", Platform::Scancode::Keypad1}, {"Key_Numpad_2", Platform::Scancode::Keypad2},
    {"Key_Numpad_3", Platform::Scancode::Keypad3}, {"Key_Numpad_4", Platform::Scancode::Keypad4},
    {"Key_Numpad_5", Platform::Scancode::Keypad5}, {"Key_Numpad_6", Platform::Scancode::Keypad6},
    {"Key_Numpad_7", Platform::Scancode::Keypad7}, {"Key_Numpad_8", Platform::Scancode::Keypad8},
    {"Key_Numpad_9", Platform::Scancode::Keypad9}, {"Key_Numpad_0", Platform::Scancode::Keypad0},
    {"Key_Numpad_Slash", Platform::Scancode::KeypadDivide},
    {"Key_Numpad_Asterisk", Platform::Scancode::KeypadMultiply},
    {"Key_Numpad_Minus", Platform::Scancode::KeypadMinus}, {"Key_Numpad_Plus", Platform::Scancode::KeypadPlus},
    {"Key_Numpad_Enter", Platform::Scancode::KeypadEnter},
    {"Key_Numpad_Period", Platform::Scancode::KeypadPeriod},
    {"Key_Left_Control", Platform::Scancode::LeftControl}, {"Key_Left_Shift", Platform::Scancode::LeftShift},
    {"Key_Left_Alt", Platform::Scancode::LeftAlt}, {"Key_Right_Control", Platform::Scancode::RightControl},
    {"Key_Right_Shift", Platform::Scancode::RightShift}, {"Key_Right_Alt", Platform::Scancode::RightAlt},
    {"Key_AccentGrave", Platform::Scancode::Grave},
}};
static_assert(PINPUT_CODE_FIRST_KEY + int32_t(g_inputKeys.size()) - 1 == PINPUT_CODE_LAST_KEY);

// The physical key of a key code; None outside 27..122, so that such codes never read as down.
constexpr Platform::Scancode getInputKeyScancode(int32_t code)
{
    return code >= PINPUT_CODE_FIRST_KEY && code <= PINPUT_CODE_LAST_KEY
               ? g_inputKeys[size_t(code - PINPUT_CODE_FIRST_KEY)].m_scancode
               : Platform::Scancode::None;
}

namespace PInputSemanticDetail {

struct ButtonNames {
    int32_t m_code;
    const char* m_names[3]; // null after the last
};

// Each code's names, in the order they are registered.
inline constexpr ButtonNames kButtons[] = {
    {26, {"Button_Left", "Button_15"}},
    {25, {"Button_Down", "Button_14"}},
    {24, {"Button_Right", "Button_13"}},
    {23, {"Button_Up", "Button_12"}},
    {22, {"Button_RS", "Button_R3", "Button_11"}},
    {21, {"Button_LS", "Button_L3", "Button_10"}},
    {20, {"Button_Start", "Button_9"}},
    {19, {"Button_Back", "Button_Select", "Button_8"}},
    {18, {"Button_RT", "Button_R2", "Button_7"}},
    {17, {"Button_LT", "Button_L2", "Button_6"}},
    {16, {"Button_RB", "Button_R1", "Button_5"}},
    {15, {"Button_LB", "Button_L1", "Button_4"}},
    {14, {"Button_Y", "Button_Triangle", "Button_3"}},
    {13, {"Button_B", "Button_Circle", "Button_2"}},
    {12, {"Button_A", "Button_Cross", "Button_1"}},
    {11, {"Button_X", "Button_Square", "Button_0"}},
};

inline constexpr const char* kAxes[] = {"XAxis_0", "YAxis_0", "ZAxis_0", "XAxis_1", "YAxis_1",
                                        "ZAxis_1", "XAxis_2", "YAxis_2", "ZAxis_2", "Gyro"};

inline constexpr const char* kTypes[] = {
    "Key", "JoypadButton", "JoypadAxis", "MouseButton", "MouseDeltaX", "MouseDeltaY", "TouchDragX", "TouchDragY",
    "TouchTwoFingerDragX", "TouchTwoFingerDragY", "TouchPinch", "TouchRotate", "MotionQuatX", "MotionQuatY",
    "MotionQuatZ", "MotionQuatW", "MotionAngularVelocityX", "MotionAngularVelocityY", "MotionAngularVelocityZ",
    "MotionLinearAccelerationX", "MotionLinearAccelerationY", "MotionLinearAccelerationZ"};

inline constexpr size_t kValueCount = 177;

consteval std::array<PInputSemanticValue, kValueCount> buildValues()
{
    std::array<PInputSemanticValue, kValueCount> values{};
    size_t n = 0;
    // Keys: "Empty", then from the highest code down.
    values[n++] = {PInputSemanticType::Key, "Empty", PINPUT_CODE_EMPTY};
    for (size_t i = g_inputKeys.size(); i-- > 0;)
        values[n++] = {PInputSemanticType::Key, g_inputKeys[i].m_name, PINPUT_CODE_FIRST_KEY + int32_t(i)};
    values[n++] = {PInputSemanticType::JoypadButton, "Empty", PINPUT_CODE_EMPTY};
    for (const ButtonNames& button : kButtons) {
        for (const char* name : button.m_names) {
            if (name)
                values[n++] = {PInputSemanticType::JoypadButton, name, button.m_code};
        }
    }
    // The axes have no "Empty".
    for (size_t i = 0; i < std::size(kAxes); ++i)
        values[n++] = {PInputSemanticType::Axis, kAxes[i], PINPUT_CODE_FIRST_AXIS + int32_t(i)};
    values[n++] = {PInputSemanticType::MouseButton, "Empty", PINPUT_CODE_EMPTY};
    values[n++] = {PInputSemanticType::MouseButton, "Button_RightMB", PINPUT_CODE_MOUSE_RIGHT};
    values[n++] = {PInputSemanticType::MouseButton, "Button_MiddleMB", PINPUT_CODE_MOUSE_MIDDLE};
    values[n++] = {PInputSemanticType::MouseButton, "Button_LeftMB", PINPUT_CODE_MOUSE_LEFT};
    for (const char* name : kTypes)
        values[n++] = {PInputSemanticType::Type, name, 0};
    if (n != kValueCount)
        throw "the input semantic table lost count"; // not a constant expression: stops the build
    return values;
}

} // namespace PInputSemanticDetail

// The 177 built-in input semantic values in registration order. Each type's list links its values at the
// head, skipping a name already there, so a list read from its head runs in the reverse of this order.
inline constexpr std::array<PInputSemanticValue, PInputSemanticDetail::kValueCount> g_inputSemanticValues =
    PInputSemanticDetail::buildValues();

// The registered name of a type ("PInputKeySemantic" ...).
const char* getInputSemanticTypeName(PInputSemanticType type);

// The value of that exact name (case matters) among the values of one type; null when there is none.
const PInputSemanticValue* findInputSemantic(PInputSemanticType type, const char* name);

} // namespace Quelm::PFramework
