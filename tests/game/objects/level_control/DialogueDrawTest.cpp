#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/objects/level_control/LevelController69.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/level_control/DialogueLevelWorld.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/SourcePaths.h"

namespace leveltest::dialogue_draw_cases {

using gml::Global;

class DialogueDraw : public DialogueLevelWorld {
protected:
    void BuildIdle()
    {
        m_placements.push_back({100100, kPlayerStandIn, 200, 100, 0});
        BuildDialogueLevel(obj_level_controller_69, rm_42, {rm_37});
        Value(gml::kSlot_slide_progress) = 180;
    }
    std::pair<double, double> PanelAndBars() const
    {
        return {Slot(gml::kSlot_scene_value_110), Slot(gml::kSlot_screen_counter_104)};
    }
};

// From 15 the bars open by 2.5 a draw and reach 45 in the 12th; the panel slides in once they pass 15; the text
// (upper-cased) shows only at exactly 45.
TEST_F(DialogueDraw, BarsOpenInTwelveDrawsAndTheTextWaitsForThem)
{
    BuildIdle();
    OpenDialogue();
    for (int32_t draw = 1; draw <= 11; ++draw)
        EXPECT_FALSE(Mentions(DrawLines(), "HELLO THERE")) << draw;
    EXPECT_EQ(PanelAndBars(), std::make_pair(110.0, 42.5));
    const std::vector<std::string> open = DrawLines();
    EXPECT_EQ(PanelAndBars(), std::make_pair(120.0, 45.0));
    EXPECT_TRUE(Mentions(open, "\"HELLO THERE\""));
    EXPECT_TRUE(Mentions(open, "\"GENERAL\""));
    EXPECT_FALSE(Mentions(open, "hello there"));
    EXPECT_EQ(Slot(gml::kSlot_line_count), 1) << "the box's portrait frame";
}

struct ClosingCase {
    const char* name;
    int32_t openDraws;
    std::vector<std::pair<double, double>> trace; // panel and bars after each closing draw
};

class DialogueClosing : public DialogueDraw, public testing::WithParamInterface<ClosingCase> {};

// With the box gone: the panel out by 10 a draw; the bars down by 2.5 while the panel is above 40, held while it
// is between 40 and 0, down again once it is out; nothing more once they are at 15.
TEST_P(DialogueClosing, FollowsThePanelOut)
{
    const ClosingCase& c = GetParam();
    BuildIdle();
    gml::GMLObjectInstance* box = OpenDialogue();
    for (int32_t draw = 0; draw < c.openDraws; ++draw)
        DrawPass();
    gml::instance_destroy(gml::GMLVarHandle(box));
    for (const auto& expected : c.trace) {
        DrawPass();
        EXPECT_EQ(PanelAndBars(), expected);
    }
    const std::vector<std::string> gone = DrawLines();
    EXPECT_EQ(PanelAndBars(), c.trace.back()) << "the closing has ended";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueClosing,
    testing::Values(ClosingCase{"BrieflyOpen", 3, {{20, 22.5}, {10, 22.5}, {0, 22.5}, {0, 20}, {0, 17.5}, {0, 15}}},
                    ClosingCase{"FullyOpen",
                                20,
                                {{170, 42.5},
                                 {160, 40},
                                 {150, 37.5},
                                 {140, 35},
                                 {130, 32.5},
                                 {120, 30},
                                 {110, 27.5},
                                 {100, 25},
                                 {90, 22.5},
                                 {80, 20},
                                 {70, 17.5},
                                 {60, 15}}}),
    [](const testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

// While a cut-scene 152 runs, the light whose speaker talks gives the panel its colour on every level controller.
TEST_F(DialogueDraw, TheSpeakingLightColoursThePanel)
{
    BuildIdle();
    gml::GMLObjectInstance* quiet = Make(obj_fade, 10, 10);
    gml::GMLObjectInstance* talking = Make(obj_fade, 20, 10);
    gml::Var(quiet, gml::kSlot_dialogue_flag) = 0;
    gml::Var(quiet, gml::kSlot_current_colour) = gml::c_aqua;
    gml::Var(talking, gml::kSlot_dialogue_flag) = 1;
    gml::Var(talking, gml::kSlot_current_colour) = gml::c_yellow;
    OpenDialogue();
    DrawPass();
    EXPECT_FALSE(Value(gml::kSlot_scene_colour_162) == gml::c_yellow) << "no cut-scene: the gradient";
    Make(obj_cutscene_152);
    DrawPass();
    EXPECT_TRUE(Value(gml::kSlot_scene_colour_162) == gml::c_yellow);
    EXPECT_TRUE(Value(gml::kSlot_scene_colour_163) == gml::c_black);
}

// A signal of 10 plays sound 47 in its first draw and stops it in its tenth; raising it mid-count does not replay.
TEST_F(DialogueDraw, TheSignalPlaysItsSoundOnce)
{
    BuildIdle();
    SoundLog().Take();
    Value(gml::kSlot_controller_signal) = 10;
    DrawPass();
    std::vector<std::string> sounds = SoundLog().Take();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NE(sounds[0].find("snd_47"), std::string::npos);
    for (int32_t draw = 2; draw <= 5; ++draw)
        DrawPass();
    Value(gml::kSlot_controller_signal) = 8;
    for (int32_t draw = 1; draw <= 7; ++draw)
        DrawPass();
    EXPECT_TRUE(SoundLog().Take().empty()) << "no replay";
    DrawPass();
    sounds = SoundLog().Take();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NE(sounds[0].find("stop"), std::string::npos);
    EXPECT_EQ(Slot(gml::kSlot_controller_signal), 0);
    DrawPass();
    EXPECT_TRUE(SoundLog().Take().empty());
}

// With an intensity screen in the room the draw aims and counts, and nothing else: no fade, no action.
TEST_F(DialogueDraw, AnIntensityScreenLeavesOnlyTheAim)
{
    BuildIdle();
    Make(obj_screen_312);
    Value(gml::kSlot_slide_progress) = 0;
    Value(gml::kSlot_menu_locked) = 1;
    const double counted = GlobalReal(gml::kGlobal_screen_counter_304);
    g_levelPointerX = 1280;
    const std::vector<std::string> lines = DrawLines();
    EXPECT_EQ(GlobalReal(gml::kGlobal_hud_value_b), 440);
    EXPECT_EQ(GlobalReal(gml::kGlobal_screen_counter_304), counted + 1);
    EXPECT_EQ(Slot(gml::kSlot_menu_locked), 1) << "no end of fade";
    EXPECT_FALSE(Mentions(lines, "rgba 0 0 0 0.5")) << "no cursor";
}

// One frame with the dialogue open at 45, a talker and a pickup marked, the fade still coming in.
TEST_F(DialogueDraw, OneDialogueFrame)
{
    BuildIdle();
    Value(gml::kSlot_slide_progress) = 100;
    Value(gml::kSlot_screen_counter_104) = 42.5;
    Value(gml::kSlot_scene_value_110) = 120;
    Global(gml::kGlobal_temp_angle) = 20;
    gml::GMLObjectInstance* talker = Make(obj_npc_66, 150, 120);
    gml::Var(talker, gml::kSlot_show_talk_indicator) = 1;
    gml::Var(talker, gml::kSlot_sprite_index) = gml::spr_180;
    gml::GMLObjectInstance* pickup = Make(obj_pickup_233, 260, 140);
    gml::Var(pickup, gml::kSlot_prop_flag_325) = 1;
    gml::Var(pickup, gml::kSlot_prop_flag_340) = 0;
    OpenDialogue();
    // Scan lines' offset, vignette rim, vignette radius.
    ScriptRandom({16384, 4096, 24576});
    KIT_EXPECT_GOLDEN(DrawLines(), std::string(OPTIONS_GOLDEN_DIR) + "/dialogue_level_frame.txt");
}

// One frame of a title room's slow fade-in with its title card.
TEST_F(DialogueDraw, OneTitleCardFrame)
{
    m_placements.push_back({100100, kPlayerStandIn, 200, 100, 0});
    BuildDialogueLevel(obj_level_controller_69, rm_37);
    Value(gml::kSlot_slide_progress) = 60;
    ScriptRandom({16384, 4096, 24576});
    KIT_EXPECT_GOLDEN(DrawLines(), std::string(OPTIONS_GOLDEN_DIR) + "/dialogue_title_card_frame.txt");
    EXPECT_EQ(Slot(gml::kSlot_slide_progress), 61);
}

} // namespace leveltest::dialogue_draw_cases
