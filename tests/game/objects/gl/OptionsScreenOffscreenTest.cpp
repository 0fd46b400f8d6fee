#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/objects/level_control/OptionsWorld.h"
#include "tests/support/KitOnScreen.h"

namespace {

using namespace optionstest;
using offscreendrawing::expectGolden;

class OptionsOnScreen : public kit::OnScreen<OptionsWorld> {
protected:
    // The mean brightness (the colour channels' mean, 0..255) of a band of the image's rows, given as shares of
    // the view's height (the image shows the view from its top-left corner at the port's scale).
    double BandMean(const pngimage::Image& image, double top, double bottom, double left = 0, double right = 1) const
    {
        const double perPort = double(kit::KitScreen::kImageWidth) / 1365.3333333333333;
        const double width = gml::view_wport.ReadIndex(0).ToReal() * perPort;
        const double height = gml::view_hport.ReadIndex(0).ToReal() * perPort;
        double sum = 0;
        int64_t count = 0;
        for (auto y = uint32_t(top * height); y < uint32_t(bottom * height); ++y)
            for (auto x = uint32_t(left * width); x < uint32_t(right * width); ++x) {
                const std::vector<int> p = offscreendrawing::pixel(image, x, y);
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++count;
            }
        return sum / double(count);
    }
};

// The talk option once the fade-in is over: the layered title high up, the help lines below, the figure and the
// person with its indicator turning about the centre among the rays; black bars above and below. (The kit's grain
// sprite is a flat colour, so the subtractive grain darkens the whole view.)
TEST_F(OptionsOnScreen, TheTalkOptionAfterTheFadeIn)
{
    BuildOptions();
    Show(2);
    Tap(Scancode::D, 20);
    const pngimage::Image image = Shot("options_talk");
    EXPECT_LT(BandMean(image, 0.005, 0.15), 8) << "the top bar";
    EXPECT_LT(BandMean(image, 0.85, 0.995), 8) << "the bottom bar";
    const double title = BandMean(image, 0.22, 0.34, 0.4, 0.6);
    const double hint = BandMean(image, 0.72, 0.78, 0.42, 0.58);
    const double figure = BandMean(image, 0.46, 0.54, 0.47, 0.53);
    const double empty = BandMean(image, 0.72, 0.78, 0.25, 0.35);
    EXPECT_GT(title, 4 * empty) << "the title";
    EXPECT_GT(hint, 4 * empty) << "the hint line";
    EXPECT_GT(figure, 4 * empty) << "the figure at the centre";
    expectGolden("options_talk", Reduced(image, 16), 8);
}

} // namespace
