/*
 * Checks the tables behind the input semantics: the list of named values with type and code, the
 * lookup by type and name, and the map from key codes to physical keys. The order of the list is
 * pinned as well as its content, since the last value of a type becomes the head of its registered
 * list. The tests read the tables directly, without a registration run or a device.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/framework/PInputSemantics.h"

using namespace Quelm::PFramework;

namespace {

using Type = PInputSemanticType;

TEST(PInputSemantics, EachTypeHasItsCountOfDistinctNames)
{
    // Names go into a set and rows into a counter, so a name listed twice within one type makes
    // the set smaller than the count.
    std::map<Type, std::set<std::string>> names;
    std::map<Type, int> counts;
    for (const PInputSemanticValue& value : g_inputSemanticValues) {
        names[value.m_type].insert(value.m_name);
        ++counts[value.m_type];
    }
    const std::map<Type, int> expected = {
        {Type::Key, 97}, {Type::JoypadButton, 44}, {Type::Axis, 10}, {Type::MouseButton, 4}, {Type::Type, 22}};
    // Comparing whole maps also fails when a type turns up that is not expected here.
    EXPECT_EQ(counts, expected);
    for (const auto& [type, count] : expected)
        EXPECT_EQ(int(names[type].size()), count) << getInputSemanticTypeName(type) << ": every value is registered";
    EXPECT_STREQ(getInputSemanticTypeName(Type::JoypadButton), "PInputJoypadButtonSemantic");
}

TEST(PInputSemantics, LookupsByTypeAndExactName)
{
    struct Case {
        Type type;
        const char* name;
        int32_t code; // -1: not found
    };
    // Several names may share a code: Button_0, Button_X and Button_Square are all 11. A code
    // alone does not tell the type either, as Button_LeftMB is 11 too, which is why the type is
    // part of the lookup.
    const Case cases[] = {
        {Type::JoypadButton, "Button_0", 11},     {Type::JoypadButton, "Button_X", 11},
        {Type::JoypadButton, "Button_Square", 11}, {Type::MouseButton, "Button_LeftMB", 11},
        {Type::JoypadButton, "Button_Select", 19}, {Type::JoypadButton, "Button_R3", 22},
        {Type::JoypadButton, "Button_15", 26},     {Type::JoypadButton, "Button_LeftMB", -1},
        {Type::Key, "Empty", 0},                   {Type::JoypadButton, "Empty", 0},
        {Type::MouseButton, "Empty", 0},           {Type::Axis, "Empty", -1},
        {Type::Key, "Key_A", 27},                  {Type::Key, "key_a", -1},
        {Type::Key, "Key_AccentGrave", 122},       {Type::Key, "Key_Escape", 63},
        {Type::Key, "Key_Numpad_0", 109},          {Type::Axis, "YAxis_1", 5},
        {Type::Axis, "Gyro", 10},                  {Type::Type, "MotionQuatW", 0},
        {Type::Type, "Key_A", -1},
    };
    for (const Case& c : cases) {
        const PInputSemanticValue* value = findInputSemantic(c.type, c.name);
        // -1 is a marker of this table only; the lookup itself reports a miss with a null pointer.
        if (c.code < 0) {
            EXPECT_EQ(value, nullptr) << c.name;
        } else {
            ASSERT_NE(value, nullptr) << c.name;
            EXPECT_EQ(value->m_code, c.code) << c.name;
        }
    }
}

TEST(PInputSemantics, ListsReadFromTheirHeadStartWithTheValueRegisteredLast)
{
    std::map<Type, const char*> last;
    std::map<Type, const char*> first;
    for (const PInputSemanticValue& value : g_inputSemanticValues) {
        // try_emplace keeps the name already stored, so it holds the first row of each type, while
        // the assignment below overwrites and ends with the last.
        first.try_emplace(value.m_type, value.m_name);
        last[value.m_type] = value.m_name;
    }
    EXPECT_STREQ(last[Type::Key], "Key_A");
    EXPECT_STREQ(last[Type::JoypadButton], "Button_0");
    EXPECT_STREQ(last[Type::Axis], "Gyro");
    EXPECT_STREQ(last[Type::MouseButton], "Button_LeftMB");
    EXPECT_STREQ(last[Type::Type], "MotionLinearAccelerationZ");
    EXPECT_STREQ(first[Type::Key], "Empty");
    EXPECT_STREQ(first[Type::Axis], "XAxis_0");
}

TEST(PInputSemantics, KeysRunFromTheHighestCodeDownAfterEmpty)
{
    std::vector<int32_t> codes;
    for (const PInputSemanticValue& value : g_inputSemanticValues) {
        if (value.m_type == Type::Key)
            codes.push_back(value.m_code);
    }
    // Stops the test on a wrong size, because the lines below index the vector.
    ASSERT_EQ(codes.size(), 97u);
    EXPECT_EQ(codes[0], 0);
    // Position 1 must hold 123 - 1 = 122 and position 96 must hold 27, so the codes fall by one
    // without a gap.
    for (size_t i = 1; i < codes.size(); ++i)
        EXPECT_EQ(codes[i], 123 - int32_t(i)) << "position " << i;
}

// The key table: every key code's physical key, checked by the platform's own name of that key.
TEST(PInputSemantics, EveryKeyReadsThePhysicalKeyOfItsName)
{
    const char* const expected[96] = {
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
        "W", "X", "Y", "Z", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Escape", "F1", "F2", "F3", "F4", "F5",
        "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Return", "Backspace", "Tab", "Space", "-", "=", "[", "]",
        "\\", ";", "'", ",", ".", "/", "Left", "Right", "Up", "Down", "Home", "End", "PageUp", "PageDown", "Insert",
        "Delete", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8",
        "Keypad 9", "Keypad 0", "Keypad /", "Keypad *", "Keypad -", "Keypad +", "Keypad Enter", "Keypad .",
        "Left Ctrl", "Left Shift", "Left Alt", "Right Ctrl", "Right Shift", "Right Alt", "`"};
    // Collects the physical keys met so far; a failed insert means two codes share one.
    std::set<Platform::Scancode> seen;
    for (int32_t code = PINPUT_CODE_FIRST_KEY; code <= PINPUT_CODE_LAST_KEY; ++code) {
        const Platform::Scancode scancode = getInputKeyScancode(code);
        // The first key code maps to index 0, so code 27 is compared with "A" and code 122 with
        // index 95, the accent grave.
        EXPECT_EQ(Platform::scancodeName(scancode), expected[code - PINPUT_CODE_FIRST_KEY])
            << g_inputKeys[size_t(code - PINPUT_CODE_FIRST_KEY)].m_name;
        EXPECT_TRUE(seen.insert(scancode).second) << "two keys read one physical key at code " << code;
    }
    // 26 and 123 lie directly outside the codes that have a key; the lookup has to answer None
    // there instead of reading past its table.
    for (int32_t code : {0, 26, 123, 282, 283})
        EXPECT_EQ(getInputKeyScancode(code), Platform::Scancode::None) << "code " << code << " has no key";
}

} // namespace
