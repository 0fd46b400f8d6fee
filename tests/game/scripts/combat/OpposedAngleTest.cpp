/*
 * Runs scr_angle_not_opposed on pairs of angles in degrees picked at the edges of its sector,
 * above all where the sector runs past 0 or 360. Each case makes one call and checks the integer
 * it returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/scripts/combat/OpposedAngle.h"
#include "tests/game/scripts/combat/CombatWorld.h"

namespace {

struct AngleCase {
    const char* name;
    double angleA;
    double angleB;
    int32_t notOpposed;
};

std::string AngleCaseName(const testing::TestParamInfo<AngleCase>& info) { return info.param.name; }

class AngleNotOpposed : public combattest::CombatWorld, public testing::WithParamInterface<AngleCase> {};

// 0 exactly when angleB lies within 60 degrees, inclusive, of the opposite of angleA.
TEST_P(AngleNotOpposed, ComparesWithTheSectorAroundTheOpposite)
{
    BuildWorld();
    const AngleCase& c = GetParam();
    const gml::GMLVarHandle result =
        gml::scr_angle_not_opposed(nullptr, nullptr, gml::GMLVarHandle(c.angleA), gml::GMLVarHandle(c.angleB));
    EXPECT_EQ(result.GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(result.ToInt(), c.notOpposed);
}

// For angleA 180 the sector runs from 300 through 0 to 60, so 350 and 60 give 0 and 61 gives 1.
// For 170 it runs from 290 to 50, so 289 is just outside. angleB must come in already reduced: 630
// is the same direction as 270, yet it gives 1.
INSTANTIATE_TEST_SUITE_P(Cases, AngleNotOpposed,
                         testing::Values(AngleCase{"Opposite", 90, 270, 0},
                                         AngleCase{"Exactly60Away", 90, 330, 0},
                                         AngleCase{"Past60Away", 90, 331, 1},
                                         AngleCase{"SectorBelow0FromAbove", 180, 350, 0},
                                         AngleCase{"SectorBelow0Edge", 180, 60, 0},
                                         AngleCase{"SectorBelow0Past", 180, 61, 1},
                                         AngleCase{"SectorAbove360FromBelow", 170, 5, 0},
                                         AngleCase{"SectorAbove360Past", 170, 289, 1},
                                         AngleCase{"A60IsTheMiddleCaseAt0", 240, 0, 0},
                                         AngleCase{"A60IsTheMiddleCaseAt120", 240, 120, 0},
                                         AngleCase{"A60IsTheMiddleCaseBelow0", 240, -1, 1},
                                         AngleCase{"A60IsTheMiddleCaseAbove120", 240, 121, 1},
                                         AngleCase{"BIsNotReduced", 90, 630, 1},
                                         AngleCase{"RealsCompareStrictly", 90.5, 330.5, 0}),
                         AngleCaseName);

} // namespace
