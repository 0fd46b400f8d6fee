#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/interface/OffscreenAimArrow.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/game/scripts/game_flow/LevelWorld.h"

namespace {

using namespace leveltest;
using gml::GMLVarHandle;

// The arrow at the middle of the border crossed (the item's corners in the log's y-up space), turned dir + 90.
// View 0 is placed at (100, 50), 200 x 100, centre (200, 100), turned by 5 degrees.
struct ArrowRow {
    const char* name;
    double tx, ty;
    bool drawn;
    std::string item; // the arrow's item when drawn
    double left = 100; // view_xview[0]
};

std::ostream& operator<<(std::ostream& out, const ArrowRow& row) { return out << row.name; }

class AimArrow : public LevelWorld, public testing::WithParamInterface<ArrowRow> {};

TEST_P(AimArrow, SitsWhereTheLineLeavesTheViewTurnedToTheTarget)
{
    const ArrowRow& row = GetParam();
    BuildLevelWorld();
    gml::view_xview.Index(0) = row.left;
    gml::view_yview.Index(0) = 50;
    gml::view_wview.Index(0) = 200;
    gml::view_hview.Index(0) = 100;
    gml::view_angle.Index(0) = 5;
    const size_t before = Draws().Lines().size();
    gml::scr_draw_offscreen_aim_arrow(nullptr, nullptr, GMLVarHandle(row.tx), GMLVarHandle(row.ty));
    Frame();
    std::vector<std::string> items;
    std::vector<std::string> projections;
    for (size_t i = before; i < Draws().Lines().size(); ++i) {
        const std::string& line = Draws().Lines()[i];
        if (line.rfind("  item ", 0) == 0)
            items.push_back(line);
        if (line.rfind("projection ", 0) == 0 && projections.size() < 2)
            projections.push_back(line);
    }
    ASSERT_EQ(items.size(), row.drawn ? 1u : 0u);
    if (!row.drawn) {
        EXPECT_TRUE(projections.empty()) << "the projection is not touched";
        return;
    }
    EXPECT_EQ(items[0], row.item);
    // Unturned for the arrow, then view 0's own with its angle.
    EXPECT_EQ(projections, (std::vector<std::string>{"projection view 100 50 200 100 angle 0",
                                                     "projection view 100 50 200 100 angle 5"}));
}

// The arrow sprite is 16 x 8 with its origin at (8, 4); rotation dir + 90 from the crossing toward the centre.
INSTANTIATE_TEST_SUITE_P(
    Targets, AimArrow,
    testing::Values(ArrowRow{"Inside", 150, 80, false, ""},
                    // The left border at x -1: a crossing there counts as none.
                    ArrowRow{"ACrossingAtMinusOne", -300, 100, false, "", -1},
                    ArrowRow{"Above", 200, -100, true, "  item 192 -46 to 208 -54 z -4 uv 0 0.5 to 1 0 rgba 1 1 1 1"},
                    ArrowRow{"Right", 500, 100, true, "  item 304 -92 to 296 -108 z -4 uv 0 0.5 to 1 0 rgba 1 1 1 1"},
                    ArrowRow{"Below", 200, 400, true, "  item 208 -154 to 192 -146 z -4 uv 0 0.5 to 1 0 rgba 1 1 1 1"},
                    ArrowRow{"Left", -300, 100, true, "  item 96 -108 to 104 -92 z -4 uv 0 0.5 to 1 0 rgba 1 1 1 1"},
                    // The line leaves through the bottom at x 200 + 50 / 0.6.
                    ArrowRow{"BeyondACorner", 700, 400, true,
                             "  item 290.88446 -145.206161 to 275.782227 -154.793839 z -4 uv 0 0.5 to 1 0 rgba 1 1 1 1"}),
    [](const testing::TestParamInfo<ArrowRow>& info) { return info.param.name; });

} // namespace
