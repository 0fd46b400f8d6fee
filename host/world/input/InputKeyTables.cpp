#include "host/world/input/InputKeyTables.h"

namespace InputKeyTables {

namespace {

// The semantics the tables name.
enum : int32_t {
    Key_A = 27,
    Key_Space = 79,
    Key_Left = 90,
    Key_Right = 91,
    Key_Up = 92,
    Key_Down = 93,
    Key_Left_Control = 116,
    Key_Left_Shift = 117,
};

constexpr std::array<int32_t, kVirtualKeyCount> MakeVirtualKeyToKeySemantic()
{
    std::array<int32_t, kVirtualKeyCount> table{}; // Empty everywhere else, the digits 48..57 included
    table[16] = Key_Left_Shift;
    table[17] = Key_Left_Control;
    table[32] = Key_Space;
    table[37] = Key_Left;
    table[38] = Key_Up;
    table[39] = Key_Right;
    table[40] = Key_Down;
    for (int32_t letter = 0; letter < 26; ++letter)
        table[size_t(65 + letter)] = Key_A + letter;
    return table;
}

} // namespace

const std::array<int32_t, kVirtualKeyCount> VirtualKeyToKeySemantic = MakeVirtualKeyToKeySemantic();

const std::array<int32_t, kSemanticCount> KeySemanticToVirtualKey = {
    // Key_A .. Key_Z
    65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90,
    // Key_1 .. Key_9, Key_0
    49, 50, 51, 52, 53, 54, 55, 56, 57, 48,
    // Key_Escape
    27,
    // Key_F1 .. Key_F12
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,
    // Key_Enter, Key_Backspace, Key_Tab, Key_Space
    13, 8, 9, 32,
    // Key_Minus, Key_Equals, Key_LeftBracket, Key_RightBracket, Key_Backslash
    189, 61, 91, 93, 92,
    // Key_Semicolon, Key_Apostrophe, Key_Comma, Key_Period, Key_Slash
    59, 96, 44, 46, 47,
    // Key_Left, Key_Right, Key_Up, Key_Down
    37, 39, 38, 40,
    // Key_Home, Key_End, Key_PageUp, Key_PageDown, Key_Insert, Key_Delete
    -1, -1, -1, -1, -1, -1,
    // Key_Numpad_1 .. Key_Numpad_9, Key_Numpad_0
    97, 98, 99, 100, 101, 102, 103, 104, 105, 96,
    // Key_Numpad_Slash, Key_Numpad_Asterisk, Key_Numpad_Minus, Key_Numpad_Plus
    111, 106, 109, 107,
    // Key_Numpad_Enter, Key_Numpad_Period, Key_Left_Control, Key_Left_Shift, Key_Left_Alt, Key_Right_Control,
    // Key_Right_Shift, Key_Right_Alt, Key_AccentGrave
    -1, -1, -1, -1, -1, -1, -1, -1, -1,
};

int32_t SemanticOfVirtualKey(int32_t virtualKey)
{
    if (static_cast<uint32_t>(virtualKey) >= static_cast<uint32_t>(kVirtualKeyCount))
        return kEmpty;
    return VirtualKeyToKeySemantic[size_t(virtualKey)];
}

int32_t VirtualKeyOfSemantic(int32_t semantic)
{
    const int32_t i = semantic - kFirstSemantic;
    if (i < 0 || i >= kSemanticCount)
        return -1;
    return KeySemanticToVirtualKey[size_t(i)];
}

} // namespace InputKeyTables
