#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/scripts/interface/LeaderboardScreen.h"
#include "tests/game/scripts/interface/LeaderboardWorld.h"
#include "tests/support/KitOnScreen.h"

namespace {

using namespace boardtest;
using offscreendrawing::expectGolden;

class LeaderboardOnScreen : public kit::OnScreen<LeaderboardWorld> {
protected:
    static double View(const gml::GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }
    // The image's pixels per view unit (the port laid out for 1365.33 pixels across, drawn at the image's width).
    static double Scale()
    {
        return View(gml::view_wport) * (double(kit::KitScreen::kImageWidth) / 1365.3333333333333) /
               View(gml::view_wview);
    }
    // Runs of pixel rows holding a pixel that the test accepts, between view rows top and bottom and view columns
    // left and right; and how many such pixels.
    template <typename Accept>
    static std::pair<int32_t, int32_t> Runs(const pngimage::Image& image, double left, double top, double right,
                                            double bottom, Accept accept)
    {
        int32_t runs = 0, count = 0;
        bool inRun = false;
        for (auto y = uint32_t(top * Scale()); y < uint32_t(bottom * Scale()); ++y) {
            int32_t inRow = 0;
            for (auto x = uint32_t(left * Scale()); x < uint32_t(right * Scale()); ++x)
                inRow += accept(offscreendrawing::pixel(image, x, y));
            count += inRow;
            runs += inRow > 0 && !inRun;
            inRun = inRow > 0;
        }
        return {runs, count};
    }
};

// A full page of ten rows with the player's row (the fourth) highlighted, mode 1 selected, the controls on: the
// title glows green-yellow at the top, the header and ten rows stand as eleven lines of text, the fourth row
// orange, and the hint and the mode line sit at the bottom.
TEST_F(LeaderboardOnScreen, AFullPageWithThePlayersRowHighlighted)
{
    BuildBoard();
    std::vector<std::u16string> names;
    for (int32_t k = 0; k < 10; ++k)
        names.push_back(k == 3 ? u"PLAYER" : u"RIVAL " + gml::string(gml::GMLVarHandle(k)));
    SetRows(names);
    V(gml::kSlot_scene_text_521) = u"player";
    V(gml::kSlot_board_mode) = 1;
    V(gml::kSlot_board_index) = 4;
    gml::Var(self, gml::kSlot_visible) = 1;
    On(kLeaderboardScreen, gml::eGMLEvent_Draw, 0,
       [](gml::GMLObjectInstance* screen, gml::GMLObjectInstance* other) { gml::scr_draw_leaderboard(screen, other); });
    Frame();
    const pngimage::Image image = Shot("leaderboard_full_page");

    const double width = View(gml::view_wview);
    const double height = View(gml::view_hview);
    auto lit = [](const std::vector<int>& p) { return std::max({p[0], p[1], p[2]}) > 100; };
    auto orange = [](const std::vector<int>& p) { return p[0] > 200 && p[1] > 120 && p[1] < 200 && p[2] < 100; };
    auto greenish = [](const std::vector<int>& p) { return p[1] > 200 && p[2] < 100; };
    EXPECT_EQ(Runs(image, 0, 42, 400, 68 + 14 * 10, lit).first, 11) << "the header and ten rows (left of the detail column)";
    EXPECT_GT(Runs(image, 0, 10, width, 34, greenish).second, 50) << "the title";
    const auto highlighted = Runs(image, 0, 42, width, 68 + 14 * 10, orange);
    EXPECT_EQ(highlighted.first, 1) << "the fourth row alone";
    EXPECT_GT(Runs(image, 0, 68 + 14 * 3 - 7, width, 68 + 14 * 3 + 7, orange).second, 20);
    EXPECT_EQ(Runs(image, 0, height - 30, width, height, lit).first, 2) << "the hint and the mode line";
    expectGolden("leaderboard_full_page", Reduced(image, 8), 8);
}

} // namespace
