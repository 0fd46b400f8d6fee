#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/objects/level_scenes/EndCreditsWorld.h"
#include "tests/game/objects/level_scenes/UnlockScreenWorld.h"
#include "tests/support/KitOnScreen.h"

namespace {

using offscreendrawing::expectGolden;

// The mean brightness (0..255) of the image's rows from top to bottom, as shares of its height.
double MeanOfRows(const pngimage::Image& image, double top, double bottom)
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

class UnlockOnScreen : public kit::OnScreen<unlockscreentest::UnlockWorld> {};

// The unlock screen once the first weapon of two is revealed: the red band between the widened bars, the strip
// with the revealed weapon large in front, the title above and the weapon's name below.
TEST_F(UnlockOnScreen, TheRevealedWeapon)
{
    m_unlocks = 2;
    BuildScreen();
    Frames(60);
    Click();
    Frames(30);
    const pngimage::Image image = Shot("unlock_revealed");
    EXPECT_GT(MeanOfRows(image, 0.3, 0.7), MeanOfRows(image, 0.0, 0.1)) << "the band brighter than the bars";
    expectGolden("unlock_revealed", Reduced(image, 16), 8);
}

class EndCreditsOnScreen : public kit::OnScreen<endcreditstest::EndCreditsWorld> {};

// The end credits hovering, both views drawn over the same room: the sprite with its trail near the top (the
// subtractive bands leave the black room black) and the credits text rising from the bottom.
TEST_F(EndCreditsOnScreen, HoveringWithTheText)
{
    BuildScreen();
    Tick(200);
    const pngimage::Image image = Shot("end_credits_hovering");
    EXPECT_GT(MeanOfRows(image, 0.82, 0.9), 2 * MeanOfRows(image, 0.3, 0.6)) << "the text rising at the bottom";
    EXPECT_GT(MeanOfRows(image, 0.08, 0.12), 2 * MeanOfRows(image, 0.3, 0.6)) << "the sprite and its trail";
    expectGolden("end_credits_hovering", Reduced(image, 16), 8);
}

} // namespace
