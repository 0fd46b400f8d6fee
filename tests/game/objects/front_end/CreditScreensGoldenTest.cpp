#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/objects/front_end/CreditScreensWorld.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace creditscreenstest;
using gml::Global;

// One frame of each screen at a fixed phase, as the draw log records it.
class CreditScreensGolden : public CreditScreensWorld {
protected:
    static std::string Golden(const char* name) { return std::string(TITLE_GOLDEN_DIR) + "/" + name; }
};

// Frame 40 of the results screen: the fade-in over, two of three lines revealed with the third stamping, the
// backdrop with its disc, two menu parts, the horizon, the particles and the panel.
TEST_F(CreditScreensGolden, ResultsRevealingItsLines)
{
    m_beforeCreate = [] {
        Global(gml::kGlobal_score) = 9500;
        AddStats({1517, 1518, 1519});
    };
    BuildScreen(obj_results_screen, 2);
    gml::Var(ScreenOf(obj_results_screen), gml::kSlot_facing) = 0;
    gml::Var(ScreenOf(obj_results_screen), gml::kSlot_line_index) = 0;
    Frames(22);
    EXPECT_EQ(Real(ScreenOf(obj_results_screen), gml::kSlot_line_index), 2);
    KIT_EXPECT_GOLDEN(FrameLines(), Golden("grade_results_revealing.txt"));
}

// Frame 70 of the music credits screen: the first name's band of copies travelling outward over the floor.
TEST_F(CreditScreensGolden, MusicCreditsFirstNameBursting)
{
    BuildScreen(obj_music_credits_screen, 3);
    Frames(69);
    EXPECT_EQ(Real(ScreenOf(obj_music_credits_screen), gml::kSlot_loop_index), 40);
    KIT_EXPECT_GOLDEN(FrameLines(), Golden("music_credits_bursting.txt"));
}

// Frame 150 of the credits screen: entry 0 at full alpha between the bars, the parts' trails.
TEST_F(CreditScreensGolden, CreditsFirstEntry)
{
    m_beforeCreate = [] {
        for (int32_t surface : {gml::kGlobal_view_surface, gml::kGlobal_decal_surface, gml::kGlobal_floor_surface})
            gml::surface_create(Global(surface), kCreditScreenWidth, kCreditScreenHeight);
    };
    BuildScreen(obj_credits_screen);
    Frames(149);
    KIT_EXPECT_GOLDEN(FrameLines(), Golden("credits_first_entry.txt"));
}

} // namespace
