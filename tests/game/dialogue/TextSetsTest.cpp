#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/dialogue/DialogueWorld.h"

namespace {

using namespace dialoguetest;

// The list screen's loader on a plain instance (the screen itself is another family's): its titles are the texts
// "Title<id>" unless m_titles says otherwise.
class TextSets : public DialogueWorld {
protected:
    GMLObjectInstance* Screen()
    {
        if (!m_screen)
            m_screen = Make(obj_scene_84);
        return m_screen;
    }
    void Fill(const std::string& title)
    {
        gml::Var(Screen(), gml::kSlot_lines_filled) = 1;
        gml::scr_fill_text_set(Screen(), Screen(), GMLVarHandle(Wide(title)));
    }
    int32_t Portrait(int32_t i)
    {
        const GMLVarHandle& portraits = gml::Var(Screen(), gml::kSlot_portrait_sprites);
        return portraits.GetType() == gml::eGMLVarType_Array ? portraits.Index(i).ToInt() : -1;
    }
    GMLObjectInstance* m_screen = nullptr;
};

// The ten sets by their titles: pairs, line ids, a portrait per pair and the last index (each test row from the
// list of sets, with its counts written out).
struct SetCase {
    int32_t title;
    int32_t pairs;
    int32_t firstId;
    std::vector<int32_t> portraits;
};

class EachSet : public TextSets, public testing::WithParamInterface<SetCase> {};

TEST_P(EachSet, LoadsItsPairsAndPortraits)
{
    const SetCase& c = GetParam();
    BuildDialogue(rm_1);
    Fill("Title" + std::to_string(c.title));
    EXPECT_EQ(Int(Screen(), gml::kSlot_lines_filled), 0);
    for (int32_t i = 0; i < c.pairs; ++i) {
        EXPECT_EQ(Line(Screen(), gml::kSlot_dialogue_lines, i), English(c.firstId + 2 * i)) << "pair " << i;
        EXPECT_EQ(Line(Screen(), gml::kSlot_dialogue_lines_second, i), English(c.firstId + 2 * i + 1));
        EXPECT_EQ(Portrait(i), c.portraits[size_t(i)]) << "pair " << i;
    }
    EXPECT_EQ(Line(Screen(), gml::kSlot_dialogue_lines, c.pairs), "?");
    EXPECT_EQ(Int(Screen(), gml::kSlot_dialogue_amount_73), c.pairs - 1);
}

INSTANTIATE_TEST_SUITE_P(Sets, EachSet,
                         testing::Values(SetCase{1117, 3, 1053, {823, 741, 823}},
                                         SetCase{1118, 4, 1059, {741, 823, 741, 823}},
                                         SetCase{1119, 3, 1067, {741, 823, 741}},
                                         SetCase{1120, 3, 1073, {823, 741, 823}},
                                         SetCase{1121, 3, 1079, {823, 741, 823}},
                                         SetCase{1122, 4, 1085, {741, 823, 823, 741}},
                                         SetCase{1123, 3, 1093, {741, 823, 741}},
                                         SetCase{1124, 3, 1099, {823, 741, 741}},
                                         SetCase{1125, 4, 1105, {741, 823, 823, 741}},
                                         SetCase{1126, 2, 1113, {741, 823}}),
                         [](const testing::TestParamInfo<SetCase>& info) { return "Title" + std::to_string(info.param.title); });

// 1126 after 1118: two pairs and the last index 1; elements 2 and 3 keep 1118's lines and portraits.
TEST_F(TextSets, AShorterSetLeavesTheLongerOnesTail)
{
    BuildDialogue(rm_1);
    Fill("Title1118");
    Fill("Title1126");
    EXPECT_EQ(Int(Screen(), gml::kSlot_dialogue_amount_73), 1);
    EXPECT_EQ(Line(Screen(), gml::kSlot_dialogue_lines, 1), English(1115));
    EXPECT_EQ(Line(Screen(), gml::kSlot_dialogue_lines, 2), English(1063));
    EXPECT_EQ(Line(Screen(), gml::kSlot_dialogue_lines_second, 3), English(1066));
    EXPECT_EQ(Portrait(2), spr_741);
    EXPECT_EQ(Portrait(3), spr_823);
}

// A title that matches nothing (another text, a number, the other language's title) clears only the flag.
TEST_F(TextSets, NoMatchClearsOnlyTheFlag)
{
    BuildDialogue(rm_1);
    Fill("Title1117");
    for (const GMLVarHandle& other : {GMLVarHandle(u"title1117"), GMLVarHandle(1117), GMLVarHandle(u"Titre1117")}) {
        gml::Var(Screen(), gml::kSlot_lines_filled) = 1;
        gml::scr_fill_text_set(Screen(), Screen(), other);
        EXPECT_EQ(Int(Screen(), gml::kSlot_lines_filled), 0);
        EXPECT_EQ(Int(Screen(), gml::kSlot_dialogue_amount_73), 2);
        EXPECT_EQ(Line(Screen(), gml::kSlot_dialogue_lines, 0), English(1053));
    }
}

// Two titles with one text both load, in the table's order: the later set's values stand, and elements past its
// pairs keep the earlier one's.
TEST_F(TextSets, EqualTitlesBothLoad)
{
    m_titles = {{1118, "Same"}, {1121, "Same"}};
    BuildDialogue(rm_1);
    Fill("Same");
    EXPECT_EQ(Int(Screen(), gml::kSlot_dialogue_amount_73), 2);
    EXPECT_EQ(Line(Screen(), gml::kSlot_dialogue_lines, 0), English(1079));
    EXPECT_EQ(Line(Screen(), gml::kSlot_dialogue_lines, 3), English(1065));
    EXPECT_EQ(Portrait(0), spr_823);
    EXPECT_EQ(Portrait(3), spr_823);
}

} // namespace
