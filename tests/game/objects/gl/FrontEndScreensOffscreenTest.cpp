#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/objects/front_end/FrontEndWorld.h"
#include "tests/support/KitOnScreen.h"

namespace {

using namespace frontendtest;
using offscreendrawing::expectGolden;
using gml::Global;

class FrontEndOnScreen : public kit::OnScreen<FrontEndWorld> {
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

// The caption screen 96 in frame 120: the band between the letterbox bars, the title half revealed with its trail,
// the subtitle above it, the caption in the bottom bar.
TEST_F(FrontEndOnScreen, TheCaptionScreenRevealingItsTitle)
{
    BuildWorld();
    Global(gml::kGlobal_level_name) = u"THE CELLAR";
    Global(gml::kGlobal_level_subtitle) = u"PART ONE";
    Global(gml::kGlobal_chapter_room) = gml::rm_30;
    Place(obj_caption_screen_96);
    Frames(120);
    const pngimage::Image image = Shot("caption_96_frame_120");
    EXPECT_GT(RowsMean(image, 0.3, 0.7), 2 * RowsMean(image, 0.0, 0.15)) << "the band brighter than the bar";
    expectGolden("caption_96_frame_120", Reduced(image, 16), 8);
}

// The transition screen typing its first title over the particles.
TEST_F(FrontEndOnScreen, TheTransitionScreenTyping)
{
    BuildWorld();
    Global(gml::kGlobal_chapter_titles).Index(0) = u"CHAPTER ONE";
    Global(gml::kGlobal_chapter_titles).Index(1) = u"THE CELLAR";
    Global(gml::kGlobal_next_room) = gml::rm_12;
    Place(obj_transition_screen);
    Frames(18 + 75);
    const pngimage::Image image = Shot("transition_typing");
    expectGolden("transition_typing", Reduced(image, 16), 8);
}

// The cinematic interlude opening its bars (about 93 px each in frame 200).
TEST_F(FrontEndOnScreen, TheCinematicOpeningItsBars)
{
    BuildWorld();
    Place(obj_screen_409);
    Frames(200);
    const pngimage::Image image = Shot("cinematic_opening");
    EXPECT_GT(RowsMean(image, 0.4, 0.6), RowsMean(image, 0.0, 0.15)) << "the picture brighter than the bar";
    expectGolden("cinematic_opening", Reduced(image, 16), 8);
}

} // namespace
