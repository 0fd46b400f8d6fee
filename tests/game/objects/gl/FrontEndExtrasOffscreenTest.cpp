#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/objects/level_scenes/DisplayScaleWorld.h"
#include "tests/game/objects/level_scenes/LeaderboardScreenWorld.h"
#include "tests/game/objects/level_scenes/ServiceChoiceWorld.h"
#include "tests/support/KitOnScreen.h"

namespace {

using offscreendrawing::expectGolden;

// The mean brightness (0..255) of the image's pixels in the rectangle of image fractions.
double ExtrasMean(const pngimage::Image& image, double x0, double y0, double x1, double y1)
{
    double sum = 0;
    int32_t count = 0;
    for (auto y = uint32_t(y0 * image.height); y < uint32_t(y1 * image.height); ++y)
        for (auto x = uint32_t(x0 * image.width); x < uint32_t(x1 * image.width); ++x) {
            const std::vector<int> p = offscreendrawing::pixel(image, x, y);
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++count;
        }
    return count ? sum / count : 0;
}

class LeaderboardExtrasOnScreen : public kit::OnScreen<leaderboardscreentest::LeaderboardScreenWorld> {};

// Signed in with a page of seven rows all revealed: the warm band across the middle, black above and below it, the
// table's rows lit over the band, the strip along its lower part.
TEST_F(LeaderboardExtrasOnScreen, TheScreenWithARevealedPage)
{
    BuildWorld();
    MakeScreen();
    SignIn();
    StorePage(7);
    Frames(60);
    const pngimage::Image image = Shot("leaderboard_screen_revealed");
    EXPECT_LT(ExtrasMean(image, 0, 0, 1, 0.1), 20) << "black above the band";
    EXPECT_GT(ExtrasMean(image, 0, 0.56, 1, 0.64), 25) << "the band's lower part";
    expectGolden("leaderboard_screen_revealed", Reduced(image, 16), 8);
}

class ServiceChoiceOnScreen : public kit::OnScreen<servicechoicetest::ServiceChoiceWorld> {};

// After the fade-in: the title above the middle, the two options below it, the hint near the bottom.
TEST_F(ServiceChoiceOnScreen, TheChoiceAfterItsFadeIn)
{
    BuildScreen();
    Frames(40);
    const pngimage::Image image = Shot("service_choice");
    EXPECT_GT(ExtrasMean(image, 0.4, 0.35, 0.48, 0.39), 10) << "the title";
    EXPECT_GT(ExtrasMean(image, 0.29, 0.47, 0.36, 0.51), 10) << "the left option";
    EXPECT_GT(ExtrasMean(image, 0.52, 0.48, 0.58, 0.52), 10) << "the right option";
    expectGolden("service_choice", Reduced(image, 16), 8);
}

class DisplayScaleOnScreen : public kit::OnScreen<displayscaletest::DisplayScaleWorld> {};

// The prompt below the middle and a marker at the middle of each edge of the view.
TEST_F(DisplayScaleOnScreen, ThePromptAndTheEdgeMarkers)
{
    BuildPage(0.9);
    Frames(2);
    const pngimage::Image image = Shot("display_scale_page");
    EXPECT_GT(ExtrasMean(image, 0.38, 0.54, 0.62, 0.57), 10) << "the prompt";
    EXPECT_GT(ExtrasMean(image, 0.49, 0, 0.51, 0.01), 40) << "the top marker";
    EXPECT_LT(ExtrasMean(image, 0.2, 0.2, 0.4, 0.4), 1) << "nothing else";
    expectGolden("display_scale_page", Reduced(image, 16), 8);
}

} // namespace
