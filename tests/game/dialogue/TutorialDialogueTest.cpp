#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/dialogue/TutorialDialogue.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/support/HeadlessWorld.h"

namespace tutorial_dialogue_test {
namespace {

using namespace gml::res;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
std::string Plain(int32_t id) { return "E" + std::to_string(id); }

// The texts the room's lines come from: "E<id>" for every id the conversations and the shoulder layout use,
// unless a test words one otherwise; the arrow keys' name and the attack control's name (the keyboard layout's).
constexpr int32_t kArrowKeysText = 1623;
constexpr int32_t kAttackName = 1847;
const char* const kArrowKeys = "the arrow keys";
const char* const kLeftButton = "the left button";

// The tutorial room with the dialogue box, the level controller 1 and its child 69, and a caller (84) whose
// key labels the keyboard's first conversation writes. No frame runs: the script is called directly.
class TutorialLinesWorld : public kit::HeadlessWorld {
protected:
    void BuildLines()
    {
        kit::FixtureWorld world;
        world.Object(obj_dialogue_box)
            .Object(obj_level_controller)
            .Object(obj_level_controller_69, obj_level_controller)
            .Object(obj_scene_84);
        world.AddSprite({spr_548, "spr_548", 4, 4});
        std::map<int32_t, std::string> texts = m_linesTexts;
        for (int32_t id = 645; id <= 780; ++id)
            texts.emplace(id, Plain(id));
        for (int32_t id = 1848; id <= 1857; ++id)
            texts.emplace(id, Plain(id));
        texts.emplace(kArrowKeysText, kArrowKeys);
        texts.emplace(kAttackName, kLeftButton);
        for (const auto& [id, text] : texts)
            world.Text(id, Wide(text), Wide("F" + std::to_string(id)));
        world.Room(rm_131, 64, 64);
        Build(world);
        for (int32_t object : {obj_dialogue_box, obj_level_controller, obj_level_controller_69, obj_scene_84})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(object, kind);
        m_linesCaller = Create(obj_scene_84, 8, 8)->instance;
        m_linesBox = Create(obj_dialogue_box, 8, 8)->instance;
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_pad_shoulder_layout) = 0;
        gml::Global(gml::kGlobal_screen_value_627) = 0;
        Bind(u"W", u"S", u"A", u"D");
    }

    static void Bind(const std::u16string& up, const std::u16string& down, const std::u16string& left,
                     const std::u16string& right)
    {
        gml::Global(gml::kGlobal_key_up) = up;
        gml::Global(gml::kGlobal_key_down) = down;
        gml::Global(gml::kGlobal_key_left) = left;
        gml::Global(gml::kGlobal_key_right) = right;
    }

    void Fill(const GMLVarHandle& conversation, GMLObjectInstance* box = nullptr)
    {
        gml::scr_fill_tutorial_dialogue(m_linesCaller, m_linesCaller, conversation,
                                        GMLVarHandle(box ? box : m_linesBox));
    }

    static GMLVarHandle& Slot(GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot); }
    static bool Undefined(const GMLVarHandle& value) { return value.GetType() == gml::eGMLVarType_Undefined; }
    // Element i of a text array, narrowed; "none" without an array, "?" for an element that holds no text.
    static std::string Line(GMLObjectInstance* instance, int32_t slot, int32_t i)
    {
        const GMLVarHandle& array = gml::Var(instance, slot);
        if (array.GetType() != gml::eGMLVarType_Array)
            return "none";
        const GMLVarHandle element = array.Index(i);
        return element.GetType() == gml::eGMLVarType_String ? Narrow(*element.ToString()) : "?";
    }
    // The box's lines as their ids ("E<id>" back to id), first and second line of each pair in turn, up to and
    // including pair `last`.
    std::vector<std::string> Lines(int32_t last) const
    {
        std::vector<std::string> lines;
        for (int32_t i = 0; i <= last; ++i) {
            lines.push_back(Line(m_linesBox, gml::kSlot_dialogue_lines, i));
            lines.push_back(Line(m_linesBox, gml::kSlot_dialogue_lines_second, i));
        }
        return lines;
    }
    static std::vector<std::string> Run(int32_t first, int32_t last)
    {
        std::vector<std::string> lines;
        for (int32_t id = first; id <= last; ++id)
            lines.push_back(Plain(id));
        return lines;
    }
    static std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> runs)
    {
        std::vector<std::string> lines;
        for (const std::vector<std::string>& run : runs)
            lines.insert(lines.end(), run.begin(), run.end());
        return lines;
    }

    std::map<int32_t, std::string> m_linesTexts; // texts that differ from "E<id>", set before building
    GMLObjectInstance* m_linesCaller = nullptr;
    GMLObjectInstance* m_linesBox = nullptr;
};

// The eight conversations take one unbroken run of ids each, together exactly 645-780 in the order gamepad 0, 2,
// 4, 7, keyboard 0, 2, 4, 7; the shoulder layout's pairs take 1848-1857 and read the layout at pairs 4, 6 and 8.
TEST(TutorialLinesTable, ConversationsAndShoulderPairs)
{
    const auto conversations = gml::TutorialConversations();
    ASSERT_EQ(conversations.size(), 8u);
    int32_t next = 645;
    const int32_t numbers[] = {0, 2, 4, 7};
    const int32_t pairs[] = {7, 7, 11, 9};
    for (size_t i = 0; i < conversations.size(); ++i) {
        const gml::TutorialConversation& row = conversations[i];
        EXPECT_EQ(row.gamepad, i < 4) << "row " << i;
        EXPECT_EQ(row.number, numbers[i % 4]) << "row " << i;
        EXPECT_EQ(row.pairs, pairs[i % 4]) << "row " << i;
        EXPECT_EQ(row.firstId, next) << "contiguous and disjoint, row " << i;
        next = row.firstId + 2 * row.pairs;
        EXPECT_EQ(row.shoulderPairs, i == 2) << "only the gamepad's conversation 4, row " << i;
        EXPECT_EQ(row.movementKeysPair, i == 4 ? 1 : -1) << "only the keyboard's conversation 0, row " << i;
    }
    EXPECT_EQ(next, 781);

    const auto shoulder = gml::TutorialShoulderPairs();
    ASSERT_EQ(shoulder.size(), 5u);
    const int32_t shoulderPairs[] = {4, 6, 7, 8, 9};
    next = 1848;
    for (size_t i = 0; i < shoulder.size(); ++i) {
        EXPECT_EQ(shoulder[i].pair, shoulderPairs[i]);
        EXPECT_EQ(shoulder[i].firstId, next);
        next += 2;
        EXPECT_EQ(shoulder[i].readsLayout, shoulder[i].pair % 2 == 0) << "pair " << shoulder[i].pair;
    }
    EXPECT_EQ(next, 1858);
}

// ---- Selection: input set x conversation number x shoulder layout ----

enum class Mode { One, Zero, Two, Undefined };
enum class Number { N0, N2, N4, N7, N1, N3, N5, N6, N8, Minus1, Undefined, Real2, Real2Half };

GMLVarHandle ModeValue(Mode mode)
{
    switch (mode) {
    case Mode::One: return GMLVarHandle(1);
    case Mode::Zero: return GMLVarHandle(0);
    case Mode::Two: return GMLVarHandle(2);
    case Mode::Undefined: return GMLVarHandle();
    }
    return GMLVarHandle();
}

// The value and the conversation it selects (-1: none).
std::pair<GMLVarHandle, int32_t> NumberValue(Number number)
{
    switch (number) {
    case Number::N0: return {GMLVarHandle(0), 0};
    case Number::N2: return {GMLVarHandle(2), 2};
    case Number::N4: return {GMLVarHandle(4), 4};
    case Number::N7: return {GMLVarHandle(7), 7};
    case Number::N1: return {GMLVarHandle(1), -1};
    case Number::N3: return {GMLVarHandle(3), -1};
    case Number::N5: return {GMLVarHandle(5), -1};
    case Number::N6: return {GMLVarHandle(6), -1};
    case Number::N8: return {GMLVarHandle(8), -1};
    case Number::Minus1: return {GMLVarHandle(-1), -1};
    case Number::Undefined: return {GMLVarHandle(), 0};
    case Number::Real2: return {GMLVarHandle(2.0), 2};
    case Number::Real2Half: return {GMLVarHandle(2.5), -1};
    }
    return {GMLVarHandle(), -1};
}

using SelectionCase = std::tuple<Mode, Number, bool>;

class TutorialLinesSelection : public TutorialLinesWorld, public testing::WithParamInterface<SelectionCase> {
protected:
    // The ids the Part gives each conversation, in pair order (first and second line of each pair).
    static std::vector<std::string> ExpectedLines(bool gamepad, int32_t conversation, bool shoulder)
    {
        if (gamepad && conversation == 4 && shoulder)
            return Join({Run(673, 680), Run(1848, 1849), Run(683, 684), Run(1850, 1857), Run(693, 694)});
        const std::map<std::pair<bool, int32_t>, std::pair<int32_t, int32_t>> runs = {
            {{true, 0}, {645, 658}},  {{true, 2}, {659, 672}},  {{true, 4}, {673, 694}},
            {{true, 7}, {695, 712}},  {{false, 0}, {713, 726}}, {{false, 2}, {727, 740}},
            {{false, 4}, {741, 762}}, {{false, 7}, {763, 780}}};
        const auto [first, last] = runs.at({gamepad, conversation});
        return Run(first, last);
    }
};

TEST_P(TutorialLinesSelection, FillsTheSelectedConversationOrNothing)
{
    const auto [mode, number, shoulder] = GetParam();
    BuildLines();
    GMLObjectInstance* controller = Create(obj_level_controller)->instance;
    GMLObjectInstance* child = Create(obj_level_controller_69)->instance;
    for (GMLObjectInstance* c : {controller, child}) {
        Slot(c, gml::kSlot_image_xscale) = 1;
        Slot(c, gml::kSlot_image_yscale) = 1;
    }
    Slot(m_linesBox, gml::kSlot_line_count) = 3; // an integer: the runtime keeps a real variable real
    gml::Global(gml::kGlobal_gamepad_mode) = ModeValue(mode);
    gml::Global(gml::kGlobal_pad_shoulder_layout) = shoulder ? 1 : 0;
    const auto [value, conversation] = NumberValue(number);
    const bool gamepad = mode == Mode::One;

    Fill(value);

    const int32_t labels[] = {gml::kSlot_key_up_label, gml::kSlot_key_down_label, gml::kSlot_key_left_label,
                              gml::kSlot_key_right_label};
    if (conversation < 0) {
        EXPECT_TRUE(Undefined(Slot(m_linesBox, gml::kSlot_portrait_sprite)));
        EXPECT_EQ(Slot(m_linesBox, gml::kSlot_line_count).ToInt(), 3);
        EXPECT_EQ(Line(m_linesBox, gml::kSlot_dialogue_lines, 0), "none");
        EXPECT_EQ(Line(m_linesBox, gml::kSlot_dialogue_lines_second, 0), "none");
        EXPECT_TRUE(Undefined(Slot(m_linesBox, gml::kSlot_dialogue_amount_73)));
        for (GMLObjectInstance* c : {controller, child}) {
            EXPECT_EQ(Slot(c, gml::kSlot_image_xscale).ToReal(), 1.0);
            EXPECT_TRUE(Undefined(Slot(c, gml::kSlot_portrait_sprite)));
        }
        for (int32_t label : labels)
            EXPECT_TRUE(Undefined(Slot(m_linesCaller, label))) << "slot " << label;
        return;
    }

    const std::vector<std::string> expected = ExpectedLines(gamepad, conversation, shoulder);
    const int32_t last = int32_t(expected.size() / 2) - 1;
    EXPECT_EQ(Lines(last), expected);
    const GMLVarHandle& amount = Slot(m_linesBox, gml::kSlot_dialogue_amount_73);
    EXPECT_EQ(amount.GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(amount.ToInt(), last);
    EXPECT_TRUE(Slot(m_linesBox, gml::kSlot_portrait_sprite) == gml::spr_548);
    const GMLVarHandle& progress = Slot(m_linesBox, gml::kSlot_line_count);
    EXPECT_EQ(progress.GetType(), gml::eGMLVarType_Int) << "line_count := 0, an integer";
    EXPECT_EQ(progress.ToInt(), 0);
    for (GMLObjectInstance* c : {controller, child}) {
        EXPECT_EQ(Slot(c, gml::kSlot_image_xscale).GetType(), gml::eGMLVarType_Real);
        EXPECT_EQ(Slot(c, gml::kSlot_image_xscale).ToReal(), 1.5);
        EXPECT_EQ(Slot(c, gml::kSlot_image_yscale).ToReal(), 1.5);
        EXPECT_TRUE(Slot(c, gml::kSlot_portrait_sprite) == gml::spr_548);
    }
    const bool labelled = !gamepad && conversation == 0;
    for (int32_t label : labels)
        EXPECT_EQ(Undefined(Slot(m_linesCaller, label)), !labelled) << "slot " << label;
}

std::string SelectionName(const testing::TestParamInfo<SelectionCase>& info)
{
    const char* modes[] = {"Pad1", "Pad0", "Pad2", "PadUndefined"};
    const char* numbers[] = {"N0", "N2", "N4", "N7", "N1", "N3", "N5", "N6", "N8", "Minus1", "Undefined", "Real2",
                             "Real2Half"};
    const auto [mode, number, shoulder] = info.param;
    return std::string(modes[int(mode)]) + numbers[int(number)] + (shoulder ? "Shoulder" : "");
}

INSTANTIATE_TEST_SUITE_P(
    AllCases, TutorialLinesSelection,
    testing::Combine(testing::Values(Mode::One, Mode::Zero, Mode::Two, Mode::Undefined),
                     testing::Values(Number::N0, Number::N2, Number::N4, Number::N7, Number::N1, Number::N3,
                                     Number::N5, Number::N6, Number::N8, Number::Minus1, Number::Undefined,
                                     Number::Real2, Number::Real2Half),
                     testing::Bool()),
    SelectionName);

// ---- The shoulder layout ----

// The layout is read before pairs 4, 6 and 8 only: a change while pair 4's lines are filled shows from pair 6 on,
// and a change while pair 6's are filled waits for pair 8 (pair 7 keeps pair 6's answer).
TEST_F(TutorialLinesWorld, ShoulderLayoutIsReadBeforePairsFourSixAndEight)
{
    BuildLines();
    gml::Global(gml::kGlobal_gamepad_mode) = 1;
    FakeStub("scr_fill_control_placeholders", [](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
        const GMLVarHandle text = arguments.begin()[0];
        const std::string line = Narrow(*text.ToString());
        if (line == "E682")
            gml::Global(gml::kGlobal_pad_shoulder_layout) = 1;
        if (line == "E1851")
            gml::Global(gml::kGlobal_pad_shoulder_layout) = 0;
        return text;
    });
    Fill(GMLVarHandle(4));
    EXPECT_EQ(Lines(10), Join({Run(673, 684), Run(1850, 1853), Run(689, 694)}));
}

// Only a non-zero integer or real counts as the shoulder layout.
TEST_F(TutorialLinesWorld, ShoulderLayoutByItsTruthValue)
{
    BuildLines();
    gml::Global(gml::kGlobal_gamepad_mode) = 1;
    const struct {
        const char* name;
        GMLVarHandle layout;
        const char* pairFour;
    } cases[] = {
        {"integer 1", GMLVarHandle(1), "E1848"},    {"real 0.5", GMLVarHandle(0.5), "E1848"},
        {"integer -1", GMLVarHandle(-1), "E1848"},  {"integer 0", GMLVarHandle(0), "E681"},
        {"undefined", GMLVarHandle(), "E681"},      {"text \"1\"", GMLVarHandle(std::u16string(u"1")), "E681"},
    };
    for (const auto& c : cases) {
        gml::Global(gml::kGlobal_pad_shoulder_layout) = c.layout;
        Fill(GMLVarHandle(4));
        EXPECT_EQ(Line(m_linesBox, gml::kSlot_dialogue_lines, 4), c.pairFour) << c.name;
    }
}

// ---- The keyboard's movement-keys line ----

// Keyboard conversation 0, pair 1's second line: the bound keys in the order up, left, down, right in place of
// "%MOVEMENT_KEYS%"; the arrow keys show as the one text of 1623 (on the up label), the others dropped. The line
// does not pass through the control placeholders. Self keeps the rewritten labels.
TEST_F(TutorialLinesWorld, MovementKeysNameTheBindings)
{
    m_linesTexts[716] = "Move with %MOVEMENT_KEYS%, hit with %ATTACK_CONTROL%.";
    BuildLines();
    const std::u16string up = gml::chr(38), left = gml::chr(37), right = gml::chr(39), down = gml::chr(40);
    const struct {
        const char* name;
        std::u16string up, down, left, right;
        const char* keys;
        const char* labels[4]; // up, down, left, right afterwards
    } cases[] = {
        {"letters", u"W", u"S", u"A", u"D", "WASD", {"W", "S", "A", "D"}},
        {"arrows", up, down, left, right, kArrowKeys, {kArrowKeys, "", "", ""}},
        {"the up arrow on the left label", u"W", u"S", up, u"D", "WSD", {"W", "S", "", "D"}},
        {"two letters and an arrow on one label", u"I" + up, u"K", u"J", u"L", "Ithe arrow keysJKL",
         {"Ithe arrow keys", "K", "J", "L"}},
    };
    const int32_t slots[] = {gml::kSlot_key_up_label, gml::kSlot_key_down_label, gml::kSlot_key_left_label,
                             gml::kSlot_key_right_label};
    for (const auto& c : cases) {
        Bind(c.up, c.down, c.left, c.right);
        Fill(GMLVarHandle(0));
        EXPECT_EQ(Line(m_linesBox, gml::kSlot_dialogue_lines_second, 1),
                  std::string("Move with ") + c.keys + ", hit with %ATTACK_CONTROL%.")
            << c.name;
        EXPECT_EQ(Line(m_linesBox, gml::kSlot_dialogue_lines, 1), "E715") << c.name;
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(Slot(m_linesCaller, slots[k]).GetType(), gml::eGMLVarType_String) << c.name;
            const std::u16string* held = Slot(m_linesCaller, slots[k]).ToString();
            EXPECT_EQ(held ? Narrow(*held) : "?", c.labels[k]) << c.name << ", label " << k;
        }
        EXPECT_TRUE(gml::Global(gml::kGlobal_key_up) == GMLVarHandle(c.up)) << "the binding itself stays, " << c.name;
    }

    // Unbound keys read as empty texts.
    for (int32_t global : {gml::kGlobal_key_up, gml::kGlobal_key_down, gml::kGlobal_key_left, gml::kGlobal_key_right})
        gml::Global(global) = GMLVarHandle();
    Fill(GMLVarHandle(0));
    EXPECT_EQ(Line(m_linesBox, gml::kSlot_dialogue_lines_second, 1), "Move with , hit with %ATTACK_CONTROL%.");
}

// Every other line comes back from the control placeholders: the attack control's name of the keyboard layout.
TEST_F(TutorialLinesWorld, ControlPlaceholdersAreFilledByTheRealScript)
{
    m_linesTexts[647] = "Hit with %ATTACK_CONTROL%.";
    m_linesTexts[715] = "Press %ATTACK_CONTROL% now.";
    BuildLines();
    gml::Global(gml::kGlobal_gamepad_mode) = 1;
    Fill(GMLVarHandle(0));
    EXPECT_EQ(Line(m_linesBox, gml::kSlot_dialogue_lines, 1), std::string("Hit with ") + kLeftButton + ".");
    gml::Global(gml::kGlobal_gamepad_mode) = 0;
    Fill(GMLVarHandle(0));
    EXPECT_EQ(Line(m_linesBox, gml::kSlot_dialogue_lines, 1), std::string("Press ") + kLeftButton + " now.");
}

// ---- Refills and the box argument ----

// A refill never clears: conversation 2 over conversation 4 leaves pairs 7-10 as they were and ends at 6; the pair
// on show (line_index) stays, the progress counter starts again.
TEST_F(TutorialLinesWorld, ARefillKeepsOlderPairsAndThePairOnShow)
{
    BuildLines();
    Fill(GMLVarHandle(4));
    Slot(m_linesBox, gml::kSlot_line_index) = 3;
    Slot(m_linesBox, gml::kSlot_line_count) = 2.5;
    Fill(GMLVarHandle(2));
    EXPECT_EQ(Lines(10), Join({Run(727, 740), Run(755, 762)}));
    EXPECT_EQ(Slot(m_linesBox, gml::kSlot_dialogue_amount_73).ToInt(), 6);
    EXPECT_EQ(Slot(m_linesBox, gml::kSlot_line_index).ToInt(), 3);
    EXPECT_EQ(Slot(m_linesBox, gml::kSlot_line_count).ToReal(), 0.0);
}

// The box by its id fills the same; with no level controller the lines are still filled; an undefined box writes
// into a table of the script's own, the caller's variable untouched, while the controllers still change.
TEST_F(TutorialLinesWorld, TheBoxByIdByValueOrUndefined)
{
    BuildLines();
    gml::scr_fill_tutorial_dialogue(m_linesCaller, m_linesCaller, GMLVarHandle(7),
                                    GMLVarHandle(gml::InstanceIdOf(m_linesBox)));
    EXPECT_EQ(Lines(8), Run(763, 780)) << "by id, no controller";
    EXPECT_EQ(Slot(m_linesBox, gml::kSlot_dialogue_amount_73).ToInt(), 8);

    GMLObjectInstance* controller = Create(obj_level_controller)->instance;
    GMLVarHandle& made = Slot(m_linesCaller, gml::kSlot_new_instance);
    ASSERT_TRUE(Undefined(made));
    gml::scr_fill_tutorial_dialogue(m_linesCaller, m_linesCaller, GMLVarHandle(2), GMLVarHandle(made));
    EXPECT_TRUE(Undefined(made)) << "the script's copy of the box is its own";
    EXPECT_EQ(Slot(controller, gml::kSlot_image_xscale).ToReal(), 1.5);
    EXPECT_EQ(Line(m_linesBox, gml::kSlot_dialogue_lines, 0), "E763") << "the box is not reached";
}

// A second box is left alone: only the box passed is filled.
TEST_F(TutorialLinesWorld, OnlyThePassedBoxIsFilled)
{
    BuildLines();
    GMLObjectInstance* other = Create(obj_dialogue_box, 20, 20)->instance;
    Fill(GMLVarHandle(0), other);
    EXPECT_EQ(Line(other, gml::kSlot_dialogue_lines, 0), "E713");
    EXPECT_EQ(Line(m_linesBox, gml::kSlot_dialogue_lines, 0), "none");
}

} // namespace
} // namespace tutorial_dialogue_test
