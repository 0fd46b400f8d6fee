#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/game/objects/front_end/TitleWorld.h"
#include "tests/support/KitOnScreen.h"

namespace {

using namespace titletest;
using offscreendrawing::expectGolden;

// A rectangle of the view, in room units from its top-left corner.
struct Region {
    double left, top, right, bottom;
};

// What a region of the image shows: its mean brightness (the colour channels' mean, 0..255), the share of its
// pixels brighter than 128, and the runs of pixel rows that hold such pixels (lines of text, top to bottom).
struct Brightness {
    double mean = 0;
    double brightShare = 0;
    int32_t brightRuns = 0;
};

class TitleOnScreen : public kit::OnScreen<TitleWorld> {
protected:
    static double View(const gml::GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

    // The region as the view places it in the image: the port (laid out for 1365.33 pixels across, drawn at the
    // image's width) from the image's top-left corner.
    Brightness Measure(const pngimage::Image& image, const Region& region) const
    {
        const double perPort = double(kit::KitScreen::kImageWidth) / 1365.3333333333333;
        const double xScale = View(gml::view_wport) * perPort / View(gml::view_wview);
        const double yScale = View(gml::view_hport) * perPort / View(gml::view_hview);
        const auto x0 = uint32_t(region.left * xScale), x1 = uint32_t(region.right * xScale);
        const auto y0 = uint32_t(region.top * yScale), y1 = uint32_t(region.bottom * yScale);
        Brightness result;
        double sum = 0;
        int64_t bright = 0;
        bool inRun = false;
        for (uint32_t y = y0; y < y1; ++y) {
            int32_t brightInRow = 0;
            for (uint32_t x = x0; x < x1; ++x) {
                const std::vector<int> p = offscreendrawing::pixel(image, x, y);
                const double level = (p[0] + p[1] + p[2]) / 3.0;
                sum += level;
                brightInRow += level > 128;
            }
            bright += brightInRow;
            result.brightRuns += brightInRow > 0 && !inRun;
            inRun = brightInRow > 0;
        }
        const double count = double(x1 - x0) * double(y1 - y0);
        result.mean = sum / count;
        result.brightShare = double(bright) / count;
        return result;
    }
};

// The first frame: the fade-in's wash, nearly white, is taken away from the whole view (subtractive), so the
// background, the rays and the menu are all but black. The wash weakens by 10 degrees a draw: in frame 12 the menu
// shows dimmed; by the 19th the wash has ended and the five rows stand bright over the darker view.
TEST_F(TitleOnScreen, TheFirstFrameIsNearlyBlackAndThe19thShowsTheMenu)
{
    BuildTitle();
    const pngimage::Image first = Shot("title_frame_1");
    Frames(11);
    const pngimage::Image twelfth = Shot("title_frame_12");
    Frames(7);
    const pngimage::Image nineteenth = Shot("title_frame_19");

    const Region view{0, 0, View(gml::view_wview), View(gml::view_hview)};
    const Brightness firstView = Measure(first, view);
    EXPECT_LT(firstView.mean, 2.0) << "the first frame, washed out";
    EXPECT_EQ(firstView.brightShare, 0.0);

    // The rows, centred on the controller's x, from 56 below its y, 20 apart.
    const double x = Real(Controller(), gml::kSlot_x);
    const double y = Real(Controller(), gml::kSlot_y);
    const Region menu{x - 45, y + 46, x + 45, y + 146};
    const Brightness menuAt12 = Measure(twelfth, menu);
    const Brightness menuAt19 = Measure(nineteenth, menu);
    EXPECT_EQ(menuAt19.brightRuns, 5) << "five rows of text";
    EXPECT_GT(menuAt19.brightShare, 0.04);
    EXPECT_GT(menuAt19.mean, 3 * Measure(nineteenth, view).mean) << "the rows brighter than the view around them";
    EXPECT_GT(menuAt12.mean, firstView.mean + 1) << "the wash weakening";
    EXPECT_EQ(menuAt12.brightRuns, 0);
    EXPECT_LT(menuAt12.mean, menuAt19.mean / 4);
    expectGolden("title_frame_19", Reduced(nineteenth, 16), 8);

    // The kit's fixture lacks most of the game's objects, so their constants stay undefined; nothing else is said.
    for (const std::string& line : Messages())
        EXPECT_TRUE(line.find("Object constant") != std::string::npos ||
                    (line.rfind("1 ", 0) != 0 && line.rfind("3 ", 0) != 0 && line.rfind("4 ", 0) != 0))
            << line;
}

} // namespace
