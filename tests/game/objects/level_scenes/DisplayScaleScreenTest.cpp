#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/objects/level_scenes/DisplayScaleWorld.h"
#include "tests/support/SourcePaths.h"

namespace displayscaletest {

namespace {

constexpr uint32_t kLeftShoulder = 256, kRightShoulder = 512, kDpadLeft = 4, kDpadRight = 8;

TEST_F(DisplayScaleWorld, CreationKeepsTheScaleItStartedFrom)
{
    BuildPage(0.93);
    EXPECT_DOUBLE_EQ(gml::Var(m_page, gml::kSlot_scene_value_522).ToReal(), 0.93);
}

struct ScaleCase {
    const char* name;
    double from;
    Platform::Scancode key;
    int32_t presses;
    double to; // exactly, as the repeated real steps give it
    int32_t sounds;
};

class DisplayScaleKeys : public DisplayScaleWorld, public testing::WithParamInterface<ScaleCase> {};

// Down needs the result above 0.85, Up at most 1; a refused press changes nothing and is silent.
TEST_P(DisplayScaleKeys, StepByAHundredthWithinTheRange)
{
    const ScaleCase& c = GetParam();
    BuildPage(c.from);
    for (int32_t k = 0; k < c.presses; ++k)
        Press(c.key);
    EXPECT_EQ(Scale(), c.to);
    const std::string sound = c.key == Platform::Scancode::Down ? "sound play 75 snd_down gain 1" : "sound play 74 snd_up gain 1";
    EXPECT_EQ(Sounds(), std::vector<std::string>(size_t(c.sounds), sound));
}

INSTANTIATE_TEST_SUITE_P(
    Range, DisplayScaleKeys,
    testing::Values(
        // From 1.0 the sums never reach 0.86 exactly: 14 steps, the fifteenth refused.
        ScaleCase{"DownFromOneStopsJustBelowPoint86", 1.0, Platform::Scancode::Down, 16, 0.8599999999999999, 14},
        ScaleCase{"DownFromPoint87StopsAtPoint86", 0.87, Platform::Scancode::Down, 3, 0.86, 1},
        ScaleCase{"UpFromPoint99StopsAtOne", 0.99, Platform::Scancode::Up, 3, 1.0, 1},
        ScaleCase{"UpAtOneIsRefused", 1.0, Platform::Scancode::Up, 1, 1.0, 0}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// A held shoulder performs its key once; letting go and pressing again performs it again. While the shoulder is
// held the d-pad side of the same row is not read.
TEST_F(DisplayScaleWorld, APadHoldStepsOnceAndTheDpadIsReadOnlyWithoutTheShoulder)
{
    BuildPage(0.95, 1);
    m_pad.buttons = kLeftShoulder | kDpadLeft;
    m_asked.clear();
    Frames(4);
    EXPECT_DOUBLE_EQ(Scale(), 0.94) << "one step for the hold";
    EXPECT_EQ(std::count(m_asked.begin(), m_asked.end(), kDpadLeft), 0) << "the d-pad left is not read";
    EXPECT_EQ(gml::Var(m_page, gml::kSlot_input_latch_f).ToInt(), 1);

    m_pad.buttons = 0;
    Frame();
    EXPECT_EQ(gml::Var(m_page, gml::kSlot_input_latch_f).ToInt(), 0);
    m_pad.buttons = kDpadRight;
    m_asked.clear();
    Frames(3);
    EXPECT_DOUBLE_EQ(Scale(), 0.95) << "the d-pad right alone steps up once";
    EXPECT_EQ(std::count(m_asked.begin(), m_asked.end(), kRightShoulder), 3);
    m_pad.buttons = kRightShoulder;
    Frames(2);
    EXPECT_DOUBLE_EQ(Scale(), 0.95) << "the shoulder is the same row's input: still one hold";
}

// In keyboard mode the step reads no pad and leaves the latches as they were.
TEST_F(DisplayScaleWorld, InKeyboardModeThePadIsIgnoredAndTheLatchesKept)
{
    BuildPage(0.95, 0);
    gml::Var(m_page, gml::kSlot_input_latch_f) = 1;
    gml::Var(m_page, gml::kSlot_input_latch_g) = 0;
    m_pad.buttons = kRightShoulder;
    m_asked.clear();
    Frames(3);
    EXPECT_DOUBLE_EQ(Scale(), 0.95);
    EXPECT_TRUE(m_asked.empty());
    EXPECT_EQ(gml::Var(m_page, gml::kSlot_input_latch_f).ToInt(), 1);
    EXPECT_EQ(gml::Var(m_page, gml::kSlot_input_latch_g).ToInt(), 0);
}

// The prompt names the confirm button first when global 600 is 11 and the other way round otherwise; its shadow
// is drawn first, one pixel right of and below the text.
TEST_F(DisplayScaleWorld, ThePromptNamesTheButtonsByTheConfirmSetting)
{
    BuildPage(1.0);
    for (int32_t confirm : {11, 12, 1}) {
        gml::Global(gml::kGlobal_menu_value_600) = confirm;
        std::vector<std::string> texts;
        for (const std::string& line : FrameLines())
            if (line.rfind("text font", 0) == 0)
                texts.push_back(line);
        const char* expected = confirm == 11 ? "\"ACC T1840 BACK T1841\"" : "\"ACC T1841 BACK T1840\"";
        ASSERT_EQ(texts.size(), 2u) << confirm;
        for (const std::string& text : texts)
            EXPECT_NE(text.find(expected), std::string::npos) << confirm << ": " << text;
        EXPECT_NE(texts[0].find("rgba 0 0 0 1"), std::string::npos) << "the shadow first";
        EXPECT_NE(texts[1].find("rgba 1 1 1 1"), std::string::npos);
    }
}

std::string DisplayScaleGolden(const char* name) { return std::string(SCENES_GOLDEN_DIR) + "/" + name; }

// One frame: the prompt and its shadow, the four edge markers in the view-sized projection, view 0's projection
// (with its angle) back.
TEST_F(DisplayScaleWorld, DrawsThePromptTheEdgeMarkersAndRestoresTheView)
{
    BuildPage(1.0);
    gml::view_angle.Index(0) = 1.5;
    KIT_EXPECT_GOLDEN(FrameLines(), DisplayScaleGolden("display_scale_page.txt"));
}

} // namespace

} // namespace displayscaletest
