#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/objects/front_end/CreditScreensWorld.h"
#include "tests/support/KitOnScreen.h"

namespace {

using namespace creditscreenstest;
using offscreendrawing::expectGolden;
using gml::Global;

class GradeResultsOnScreen : public kit::OnScreen<CreditScreensWorld> {
protected:
    static double Mean(const pngimage::Image& image)
    {
        double sum = 0;
        for (uint32_t y = 0; y < image.height; ++y)
            for (uint32_t x = 0; x < image.width; ++x) {
                const std::vector<int> p = offscreendrawing::pixel(image, x, y);
                sum += (p[0] + p[1] + p[2]) / 3.0;
            }
        return sum / (double(image.width) * image.height);
    }
};

// The graded results screen with its grade shown, then half way through its fade-out: the backdrop's sky and disc,
// the menu parts, the horizon, the particle field and the panel, darkened with the fade's colour fringes.
TEST_F(GradeResultsOnScreen, TheResultsScreenHalfFadedOut)
{
    m_beforeCreate = [] {
        Global(gml::kGlobal_score) = 15001;
        AddStats({1517, 1518, 1519});
    };
    BuildScreen(obj_results_screen, 2);
    for (int32_t frame = 0; frame < 200 && Real(ScreenOf(obj_results_screen), gml::kSlot_screen_flag_358) == 0; ++frame)
        Frame();
    Frames(12); // the flash is over
    const pngimage::Image shown = Shot("grade_results_shown");
    gml::Var(ScreenOf(obj_results_screen), gml::kSlot_menu_locked) = 1;
    Frames(18);
    EXPECT_EQ(Real(ScreenOf(obj_results_screen), gml::kSlot_pulse_angle), 90);
    const pngimage::Image fading = Shot("grade_results_mid_fade");
    EXPECT_LT(Mean(fading), Mean(shown)) << "the fade darkens the picture";
    expectGolden("grade_results_mid_fade", Reduced(fading, 16), 8);
}

} // namespace
