#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/objects/set_pieces/StartupWorld.h"
#include "tests/support/KitOnScreen.h"

namespace {

using namespace startuptest;
using offscreendrawing::expectGolden;

class StartupOnScreen : public kit::OnScreen<StartupWorld> {
protected:
    // The mean of the colour channels over the image's centre square (a quarter of its height across) and over the
    // image's top rows, where the top bar lies.
    static std::vector<double> Means(const pngimage::Image& image)
    {
        auto mean = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
            double sum = 0;
            for (uint32_t y = y0; y < y1; ++y)
                for (uint32_t x = x0; x < x1; ++x) {
                    const std::vector<int> p = offscreendrawing::pixel(image, x, y);
                    sum += (p[0] + p[1] + p[2]) / 3.0;
                }
            return sum / double((x1 - x0) * (y1 - y0));
        };
        const uint32_t cx = image.width / 2, cy = image.height / 2, r = image.height / 8;
        return {mean(cx - r, cy - r, cx + r, cy + r), mean(0, 2, image.width, 28)};
    }
};

// The first logo screen in its hold: the light background and the logo under the scan lines and the vignette, the
// bars black at the top.
TEST_F(StartupOnScreen, TheLogoScreenInItsHold)
{
    BuildStartup(kStartupScreen);
    Frames(50);
    const pngimage::Image image = Shot("startup_hold");
    const std::vector<double> means = Means(image);
    EXPECT_GT(means[0], 60) << "the light background and the logo show in the middle";
    EXPECT_LT(means[1], 20) << "the top bar";
    expectGolden("startup_hold", Reduced(image, 16), 8);
}

// The title card in its lettering phase (phase 4): the gradient, the layer pairs, the emblem, the grown pair and
// the lettering under the overlay.
TEST_F(StartupOnScreen, TheTitleCardInItsLetteringPhase)
{
    BuildStartup(kTitleCard);
    Frames(99);
    gml::GMLObjectInstance* card = InstanceOf(kTitleCard);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(Real(card, gml::kSlot_phase), 4);
    const pngimage::Image image = Shot("title_card_phase_4");
    expectGolden("title_card_phase_4", Reduced(image, 16), 8);
}

} // namespace
