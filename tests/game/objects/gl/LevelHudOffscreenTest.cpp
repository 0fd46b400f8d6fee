#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/game/objects/level_control/LevelWorld.h"
#include "tests/support/KitOnScreen.h"

namespace leveltest::hud_offscreen_cases {


class LevelHudOnScreen : public kit::OnScreen<LevelWorld> {
protected:
    // The mean colour of a rectangle of the image, in image pixels.
    static std::vector<double> Mean(const pngimage::Image& image, uint32_t left, uint32_t top, uint32_t right,
                                    uint32_t bottom)
    {
        std::vector<double> sum(3, 0.0);
        int64_t count = 0;
        for (uint32_t y = top; y < bottom; ++y)
            for (uint32_t x = left; x < right; ++x, ++count) {
                const std::vector<int> p = offscreendrawing::pixel(image, x, y);
                for (size_t c = 0; c < 3; ++c)
                    sum[c] += p[c];
            }
        for (double& channel : sum)
            channel /= double(count);
        return sum;
    }
    static double Brightness(const std::vector<double>& colour) { return colour[0] + colour[1] + colour[2]; }
};

// A running level seen as the player sees it: the floor under its scan lines, the player and the dark cursor with
// its style beside it, black letterbox bars at the top and bottom (the fixture's wide port puts the vignette's rim
// outside the picture).
TEST_F(LevelHudOnScreen, ARunningLevelShowsCursorBarsAndVignette)
{
    m_placements.push_back({100100, obj_overlay_23, 0, 0, 0});
    m_placements.push_back({100101, kPlayerStandIn, 240, 135, 0});
    BuildLevel();
    Value(gml::kSlot_slide_progress) = 180;
    Value(gml::kSlot_screen_counter_104) = 40;
    Value(gml::kSlot_cursor_style) = 2;
    g_levelPointerX = 640 + 160;
    g_levelPointerY = 360;
    Frame(); // the image is drawn by a whole frame (its draw comes before the step)
    const pngimage::Image shot = Shot("level_hud_running");
    const uint32_t w = shot.width;
    const uint32_t h = shot.height;
    EXPECT_LT(Brightness(Mean(shot, w / 4, 2, 3 * w / 4, h / 20)), 3.0) << "the top bar is black";
    EXPECT_LT(Brightness(Mean(shot, w / 4, h - h / 20, 3 * w / 4, h - 2)), 3.0) << "the bottom bar is black";
    EXPECT_GT(Brightness(Mean(shot, 20, h / 2 - 60, 300, h / 2 - 20)), 100) << "the floor shows between the bars";
    int64_t dark = 0;
    for (uint32_t y = h / 2 - 60; y < h / 2 + 60; ++y)
        for (uint32_t x = w / 2 + 40; x < w / 2 + 240; ++x)
            dark += Brightness(Mean(shot, x, y, x + 1, y + 1)) < 60 ? 1 : 0;
    EXPECT_GT(dark, 300) << "the cursor stands right of the player";
}

// Fading in at 90 the subtractive wash takes more away on its right (white corners) than on its left.
TEST_F(LevelHudOnScreen, TheFadeInWashIsDarkerOnTheRight)
{
    m_placements.push_back({100100, obj_overlay_23, 0, 0, 0});
    BuildLevel();
    Value(gml::kSlot_slide_progress) = 90;
    Frame(); // the image is drawn by a whole frame (its draw comes before the step)
    const pngimage::Image shot = Shot("level_hud_fade_in_90");
    const uint32_t w = shot.width;
    const uint32_t h = shot.height;
    const double left = Brightness(Mean(shot, 10, h / 2 - 40, 60, h / 2 + 40));
    const double right = Brightness(Mean(shot, 2 * w / 3, h / 2 - 40, 2 * w / 3 + 40, h / 2 + 40));
    EXPECT_GT(left, right + 20);
}

} // namespace leveltest::hud_offscreen_cases
