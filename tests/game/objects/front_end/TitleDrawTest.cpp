#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLSurfaces.h"
#include "host/world/drawing/SurfaceManager.h"
#include "tests/game/objects/front_end/TitleWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace titletest;
using gml::Global;

// The title's frames as draw logs. The page hides its third item, so row 2 stays empty.
class TitleDraw : public TitleWorld {
protected:
    void SetUp() override
    {
        TitleWorld::SetUp();
        m_page = {{u"NEW GAME", 0}, {u"CHAPTERS", 1}, {u"EXTRAS", -1}, {u"OPTIONS", 3}, {u"QUIT", 4}};
    }
    std::vector<std::string> FrameLines()
    {
        const size_t before = Draws().Lines().size();
        Frame();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    static std::string Golden(const char* name) { return std::string(TITLE_GOLDEN_DIR) + "/" + name; }
};

// The create (its surfaces cleared), the draw before any painting: the black-to-white wash over the background and
// the ten rays, the empty menu surface, the bars, scan lines and vignette; then the step paints the menu and the
// dim first logo.
TEST_F(TitleDraw, TheFirstFrame)
{
    // facing 2500; the rays' frames; the draw's scan-line offset 16, vignette rim 0.125 and radius part 0.
    BuildTitle({}, {8192, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16384, 16384, 0});
    KIT_EXPECT_GOLDEN(Draws().Lines(), Golden("title_first_frame.txt"));
}

// The intro counter reaches 180 in frame 63: the logo as 37 copies, the highlight as a trail of copies.
TEST_F(TitleDraw, Frame63)
{
    BuildTitle();
    Frames(61);
    const std::vector<std::string> lines = FrameLines();
    EXPECT_EQ(Real(Controller(), gml::kSlot_screen_counter_187), 180);
    // 37 copies of frame 0, and frame 1 over each copy i < screen_position_188.
    const double doubled = Real(Controller(), gml::kSlot_screen_position_188);
    int32_t items = 37;
    for (int32_t i = 0; i < 37; ++i)
        items += i < doubled;
    size_t logoBatches = 0;
    for (const std::string& line : lines)
        logoBatches += line == "sprites Atlas_Kit segment 2050 items " + std::to_string(items);
    EXPECT_EQ(logoBatches, 1u) << "the logo's copies in the painting's batch";
    KIT_EXPECT_GOLDEN(lines, Golden("title_frame_63.txt"));
}

// Without the view surface the draw shows the fallback caption (text 1611 in font 4) outlined in black.
TEST_F(TitleDraw, AFrameWithoutTheViewSurface)
{
    BuildTitle();
    Frames(2);
    gml::surface_free(Global(gml::kGlobal_view_surface).ToSurface());
    for (int32_t pass = 0; pass < 3; ++pass)
        World().Surfaces().ProcessRemovals();
    const size_t before = Draws().Lines().size();
    DrawPass();
    const std::vector<std::string> lines(Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end());
    KIT_EXPECT_GOLDEN(lines, Golden("title_without_surface.txt"));
}

} // namespace
