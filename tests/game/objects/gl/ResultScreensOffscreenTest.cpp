#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/objects/front_end/ResultsWorld.h"
#include "tests/support/KitOnScreen.h"

namespace {

using namespace resultstest;
using offscreendrawing::expectGolden;
using gml::Global;

class ScreensOnScreen : public kit::OnScreen<ScreenWorld> {
protected:
    // The mean brightness (0..255) of the image's rows from top to bottom, as shares of its height.
    static double RowsMean(const pngimage::Image& image, double top, double bottom)
    {
        double sum = 0;
        const auto y0 = uint32_t(top * image.height), y1 = uint32_t(bottom * image.height);
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = 0; x < image.width; ++x) {
                const std::vector<int> p = offscreendrawing::pixel(image, x, y);
                sum += (p[0] + p[1] + p[2]) / 3.0;
            }
        return sum / (double(y1 - y0) * image.width);
    }
};

// The results screen once its table is complete: the band between the black margins, the silhouettes, the table's
// six lines at the top, the level score with its target, the stripes and the next-unlock text at the bottom.
TEST_F(ScreensOnScreen, TheResultsScreenWithItsTableComplete)
{
    m_beforeCreate = [] {
        Global(gml::kGlobal_bonus_points) = 1200;
        Global(gml::kGlobal_kill_points) = 800;
        Global(gml::kGlobal_game_flag_643) = 300;
        Global(gml::kGlobal_screen_counter_304) = 17600;
        Global(gml::kGlobal_game_flag_654) = 40;
        Global(gml::kGlobal_score_total) = 180000;
        for (int32_t k = 0; k < 3; ++k)
            Global(gml::kGlobal_ach_new_friends_progress).Index(k) = 1;
    };
    BuildScreen(rm_127);
    for (int32_t frame = 0; frame < 600 && Real(ScreenOf(obj_screen_138), gml::kSlot_speed_factor) < 1; ++frame)
        Frame();
    const pngimage::Image image = Shot("results_complete");
    EXPECT_GT(RowsMean(image, 0.3, 0.6), 2 * RowsMean(image, 0.0, 0.1)) << "the band brighter than the margin";
    expectGolden("results_complete", Reduced(image, 16), 8);
}

// The mask unlock screen half way through the reveal of mask 5, and once it is revealed.
TEST_F(ScreensOnScreen, TheMaskUnlockScreenRevealing)
{
    m_beforeCreate = [] {
        Global(gml::kGlobal_scene_value_367) = 9;
        Global(gml::kGlobal_level_room) = gml::rm_37;
    };
    BuildScreen(rm_67);
    Frames(20); // the scan lines and the title settle
    gml::Var(ScreenOf(obj_mask_unlock_screen), gml::kSlot_mode) = 1;
    Frames(18);
    const pngimage::Image half = Shot("mask_unlock_half");
    Frames(19);
    const pngimage::Image revealed = Shot("mask_unlock_revealed");
    EXPECT_EQ(Real(ScreenOf(obj_mask_unlock_screen), gml::kSlot_menu_value_211), 0);
    EXPECT_GT(RowsMean(revealed, 0.25, 0.6), RowsMean(half, 0.25, 0.6)) << "the mask lit at its four corners";
    expectGolden("mask_unlock_revealed", Reduced(revealed, 16), 8);
}

} // namespace
