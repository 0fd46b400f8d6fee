#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gml/builtins/values/GMLStrings.h"
#include "tests/game/objects/level_scenes/ServiceChoiceWorld.h"
#include "tests/support/SourcePaths.h"

namespace servicechoicetest {

namespace {

struct MarkerCase {
    const char* name;
    std::vector<std::string> markers;
    std::vector<std::string> calls;
    int32_t services;
    bool leaves;
};

class ServiceChoiceMarkers : public ServiceChoiceWorld, public testing::WithParamInterface<MarkerCase> {};

// A stored answer is applied at creation and the next room requested before any input; with both markers the
// "on" answer runs first and the "off" one then wins.
TEST_P(ServiceChoiceMarkers, AStoredAnswerIsAppliedAtCreation)
{
    const MarkerCase& c = GetParam();
    m_markers = c.markers;
    BuildScreen();
    EXPECT_EQ(m_calls, c.calls);
    EXPECT_EQ(Services(), c.services);
    if (!c.leaves) {
        EXPECT_EQ(gml::string(gml::Var(m_screen, gml::kSlot_screen_text_501)), u"T1645");
    }
    Frame();
    EXPECT_EQ(gml::room == gml::rm_12, c.leaves);
    EXPECT_EQ(InstancesOf(obj_steam_switch_screen).empty(), c.leaves);
}

const std::vector<std::string> kBothScripts = {"scr_steam_define_functions", "scr_steam_init"};

INSTANTIATE_TEST_SUITE_P(
    Markers, ServiceChoiceMarkers,
    testing::Values(MarkerCase{"None", {}, {}, 0, false}, MarkerCase{"On", {"steamon"}, kBothScripts, 1, true},
                    MarkerCase{"Off", {"steamoff"}, {}, 0, true},
                    MarkerCase{"Both", {"steamon", "steamoff"}, kBothScripts, 0, true}),
    [](const testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

// Left, Right, A and D each swap the option; once Enter has locked the choice they do nothing.
TEST_F(ServiceChoiceWorld, TheArrowsAndADSwapTheOptionUntilEnterLocks)
{
    BuildScreen();
    int32_t expected = 0;
    for (Platform::Scancode key : {Platform::Scancode::Right, Platform::Scancode::Left, Platform::Scancode::D,
                                   Platform::Scancode::A, Platform::Scancode::D}) {
        Press(key);
        expected = 1 - expected;
        EXPECT_EQ(Real(gml::kSlot_menu_selection), expected) << "key " << int32_t(key);
    }
    gml::Var(m_screen, gml::kSlot_slide_progress) = 180; // a fade-out long enough for the presses below
    Press(Platform::Scancode::Return);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 1);
    for (Platform::Scancode key :
         {Platform::Scancode::Right, Platform::Scancode::Left, Platform::Scancode::A, Platform::Scancode::D}) {
        Press(key);
        EXPECT_EQ(Real(gml::kSlot_menu_selection), 1) << "locked; key " << int32_t(key);
    }
}

// The fade-in takes 36 drawn frames; a click locks the choice, which fades out by 10 from where the fade-in was;
// the first draw that finds the fade at 0 applies "off": the marker, the flag and the next room.
TEST_F(ServiceChoiceWorld, AClickFadesOutFromTheFadeInAndAppliesTheChoice)
{
    BuildScreen();
    gml::Var(m_screen, gml::kSlot_slide_progress) = 0;
    Frames(10);
    EXPECT_EQ(Real(gml::kSlot_slide_progress), 50);
    Press(Platform::Scancode::Right);
    ASSERT_EQ(Real(gml::kSlot_menu_selection), 1);
    const double before = Real(gml::kSlot_slide_progress);
    Click();
    ASSERT_EQ(Real(gml::kSlot_menu_locked), 1);
    EXPECT_EQ(Real(gml::kSlot_slide_progress), before + 5) << "the click came after that frame's draw";
    int32_t frames = 0;
    while (Real(gml::kSlot_slide_progress) > 0 && frames < 20) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 7) << "65 down past 0 by 10";
    EXPECT_FALSE(Files().Get("steamoff").has_value()) << "applied by the next draw, not this one";
    Frame();
    EXPECT_TRUE(Files().Get("steamoff").has_value());
    EXPECT_FALSE(Files().Get("steamon").has_value());
    EXPECT_EQ(Services(), 0);
    EXPECT_TRUE(m_calls.empty());
    Frame();
    EXPECT_TRUE(gml::room == gml::rm_12);
}

TEST_F(ServiceChoiceWorld, TheFadeInStopsAfter36FramesAndChoosingOnDefinesTheFunctions)
{
    BuildScreen();
    gml::Var(m_screen, gml::kSlot_slide_progress) = 0;
    Frames(35);
    EXPECT_EQ(Real(gml::kSlot_slide_progress), 175);
    Frame();
    EXPECT_EQ(Real(gml::kSlot_slide_progress), 180);
    Frame();
    EXPECT_EQ(Real(gml::kSlot_slide_progress), 180);
    Press(Platform::Scancode::Return);
    EXPECT_EQ(Real(gml::kSlot_slide_progress), 170) << "locked after a draw; the next draw fades out";
    Frames(17);
    EXPECT_EQ(Real(gml::kSlot_slide_progress), 0);
    EXPECT_FALSE(Files().Get("steamon").has_value());
    Frame();
    EXPECT_TRUE(Files().Get("steamon").has_value());
    EXPECT_EQ(Services(), 1);
    EXPECT_EQ(m_calls, kBothScripts);
    Frame();
    EXPECT_TRUE(gml::room == gml::rm_12);
}

// Only the selected option wobbles (+4 a frame); the other rests at 180, drawn one pixel right of and below its
// place.
TEST_F(ServiceChoiceWorld, OnlyTheSelectedOptionWobbles)
{
    BuildScreen();
    const double angle = Real(gml::kSlot_screen_angle_417);
    Frames(3);
    EXPECT_EQ(Real(gml::kSlot_screen_angle_417), angle + 3 * 4);
    EXPECT_EQ(Real(gml::kSlot_screen_amount_157), 180);
    Press(Platform::Scancode::Right);
    Frame();
    EXPECT_EQ(Real(gml::kSlot_screen_angle_417), 180);
    EXPECT_EQ(Real(gml::kSlot_screen_amount_157), 180 + 2 * 4);
}

std::string ServiceChoiceGolden(const char* name) { return std::string(SCENES_GOLDEN_DIR) + "/" + name; }

// A frame of the fade-in with the left option selected.
TEST_F(ServiceChoiceWorld, DrawsTitleOptionsHintAndFade)
{
    BuildScreen();
    Frames(5);
    KIT_EXPECT_GOLDEN(FrameLines(), ServiceChoiceGolden("service_choice_fading_in.txt"));
}

} // namespace

} // namespace servicechoicetest
