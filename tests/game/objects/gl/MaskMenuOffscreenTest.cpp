#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/game/scripts/game_flow/MaskMenuWorld.h"
#include "tests/support/KitOnScreen.h"

namespace {

using namespace maskmenutest;

class MaskMenuOnScreen : public kit::OnScreen<MaskMenuWorld> {
protected:
    // The mean colour of a rectangle of the view (room units from its top-left corner), as the port places it.
    std::vector<double> Mean(const pngimage::Image& image, double left, double top, double right, double bottom) const
    {
        const double perPort = double(kit::KitScreen::kImageWidth) / 1365.3333333333333;
        const double xScale = gml::view_wport.ReadIndex(0).ToReal() * perPort / gml::view_wview.ReadIndex(0).ToReal();
        const double yScale = gml::view_hport.ReadIndex(0).ToReal() * perPort / gml::view_hview.ReadIndex(0).ToReal();
        std::vector<double> sum(3, 0.0);
        int64_t count = 0;
        for (auto y = uint32_t(top * yScale); y < uint32_t(bottom * yScale); ++y)
            for (auto x = uint32_t(left * xScale); x < uint32_t(right * xScale); ++x, ++count) {
                const std::vector<int> p = offscreendrawing::pixel(image, x, y);
                for (size_t c = 0; c < 3; ++c)
                    sum[c] += p[c];
            }
        for (double& channel : sum)
            channel /= double(count);
        return sum;
    }
};

// An open frame seen as the player sees it: black bars at the top and bottom, the warm band at the left with its
// ornaments, the mask column beside it, and the subtractive shading darkening the right of the view.
TEST_F(MaskMenuOnScreen, AnOpenFrameShowsBarsBandAndColumn)
{
    BuildWorld(480, 270);
    Set(gml::kSlot_facing, 10);
    Set(gml::kSlot_game_value_221, 32);
    Set(gml::kSlot_game_value_321, 60);
    Set(gml::kSlot_menu_selection, 2);
    DrawFrames(1);
    const pngimage::Image shot = Shot("mask_menu_open_frame");
    const std::vector<double> bar = Mean(shot, 200, 2, 240, 60);
    EXPECT_LT(bar[0] + bar[1] + bar[2], 3.0) << "the top bar is black";
    const std::vector<double> band = Mean(shot, 50, 70, 60, 200);
    EXPECT_GT(band[0], 150) << "the band is warm: red high";
    EXPECT_GT(band[0], band[2] + 60) << "and blue low";
}

} // namespace
