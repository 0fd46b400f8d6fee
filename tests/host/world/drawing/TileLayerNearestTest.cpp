/*
 * Checks how TileLayerRenderer::FindNearestLayer picks a position from a list of layer depths,
 * which may come in any order. Each row gives a list, a depth and the expected position.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "host/world/drawing/TileLayerRenderer.h"

namespace {

// Which layer the floor decals draw into for a depth: the exact one, else the nearest on the depth's side of zero.
struct NearestCase {
    const char* name;
    std::vector<int32_t> layers;
    int32_t depth;
    int32_t expected; // position in layers, -1 none
};

class NearestLayerTest : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestLayerTest, PicksTheExactOrNearestLayerOnTheDepthsSideOfZero)
{
    EXPECT_EQ(TileLayerRenderer::FindNearestLayer(GetParam().layers, GetParam().depth), GetParam().expected);
}

// Zero goes with the positive depths and looks above zero, while a negative depth may also take a
// layer at zero: -3 is 3 away from 0 but 47 from -50. Distances need more than 32 bits, since
// INT32_MIN is 2147483648 away from 0.
INSTANTIATE_TEST_SUITE_P(
    Layers, NearestLayerTest,
    testing::Values(
        NearestCase{"PositiveTakesTheNearerOfTwoAbove", {100, 10}, 5, 1},
        NearestCase{"NegativeTakesZeroBeforeMinus50", {0, -50}, -3, 0},
        NearestCase{"ExactDepthWins", {1000000, 0, -10}, -10, 2},
        NearestCase{"ExactZeroWinsForZero", {5, 0}, 0, 1},
        NearestCase{"ZeroWithoutALayerAtZeroLooksAboveZero", {-1, 7}, 0, 1},
        NearestCase{"ZeroWithOnlyLayersAtOrBelowZeroFindsNone", {-1, -7}, 0, -1},
        NearestCase{"PositiveWithOnlyLayersAtOrBelowZeroFindsNone", {0, -10}, 5, -1},
        NearestCase{"NegativeWithOnlyLayersAboveZeroFindsNone", {10, 1000000}, -3, -1},
        NearestCase{"NoLayersFindsNone", {}, 7, -1},
        NearestCase{"ATieGoesToTheFirstLayer", {12, 8}, 10, 0},
        NearestCase{"ExtremeDepthsDoNotOverflowTheDistance", {1, INT32_MAX}, INT32_MAX - 1, 1},
        NearestCase{"TheLowestDepthFindsTheDeepestLayer", {0, INT32_MIN + 1}, INT32_MIN, 1}),
    [](const testing::TestParamInfo<NearestCase>& info) { return std::string(info.param.name); });

} // namespace
