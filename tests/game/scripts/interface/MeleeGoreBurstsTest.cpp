#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/scripts/interface/MeleeGoreBursts.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/scripts/interface/PadPlayWorld.h"

namespace {

using namespace padplaytest;
using gml::Global;

const std::vector<int32_t> kGoreObjects = {obj_effect_781, obj_effect_782, obj_effect_783, obj_effect_784,
                                           obj_effect_786, obj_effect_788, obj_effect_789, obj_effect_790,
                                           obj_effect_791};

// Draws of the random source: the scripted numbers are 0..32767.
constexpr int32_t kLow = 0;
constexpr int32_t kHigh = 32767;

struct Draws {
    std::vector<int32_t> numbers;
    Draws& Add(int32_t count, int32_t number)
    {
        numbers.insert(numbers.end(), size_t(count), number);
        return *this;
    }
};

// The draws of each group with every draw at one number: a redrawn bound of round(r(range)) + base gives base
// pieces for low draws and base + range for high ones, with one draw more than pieces.
int32_t BoundPieces(int32_t base, int32_t range, int32_t number) { return number == kLow ? base : base + range; }

// A: speed, direction; B: y, x, speed; C: y, x, speed, direction; D: bound, y, x; E: speed, direction; F: speed.
int32_t MeleeDraws(bool e, int32_t n)
{
    const int32_t d = BoundPieces(2, 2, n);
    return 18 * 2 + 6 * 3 + 12 * 4 + (d + 1) + 2 * d + (e ? 8 * 2 : 0) + 1;
}
// A, B, the facing, C, D; G: bound, speed; the choice; H: speed; I: bound, speed.
int32_t OffsetDraws(bool h, bool g, int32_t n)
{
    const int32_t d = BoundPieces(2, 2, n);
    int32_t draws = 18 * 2 + 6 * 3 + 1 + 12 * 4 + (d + 1) + 2 * d;
    if (g)
        draws += 2 * BoundPieces(1, 1, n) + 1;
    if (h)
        draws += 1 + (n == kLow ? 6 : 2 * BoundPieces(1, 1, n) + 1);
    return draws;
}

struct CountCase {
    const char* name;
    bool offset;
    bool first, second; // argument3, argument4 (offset only)
    std::vector<int32_t> draws;
    size_t pieces;
};

class GoreBurst : public PadPlayWorld {
protected:
    GMLObjectInstance* Ready(int32_t mask = 22)
    {
        BuildRoom({"....", "...."});
        Global(gml::kGlobal_mask_number) = mask;
        GMLObjectInstance* enemy = Make(obj_enemy_28, 32, 16);
        Slot(enemy, gml::kSlot_facing) = 7;
        return enemy;
    }
    size_t Pieces() const
    {
        size_t count = 0;
        for (int32_t object : kGoreObjects)
            count += Count(object);
        return count;
    }
    void Throw(GMLObjectInstance* self, bool offset, double angle, bool first, bool second)
    {
        const GMLVarHandle x(100), y(50), a(angle), f(first ? 1 : 0), s(second ? 1 : 0);
        if (offset)
            gml::scr_spawn_gore_burst_melee_offset(self, self, x, y, a, f, s);
        else
            gml::scr_spawn_gore_burst_melee(self, self, x, y, a, f);
    }
};

class GoreCounts : public GoreBurst, public testing::WithParamInterface<CountCase> {};

TEST_P(GoreCounts, PiecesPerFlagsAndDraws)
{
    const CountCase& c = GetParam();
    GMLObjectInstance* enemy = Ready();
    ScriptRandom(c.draws);
    Throw(enemy, c.offset, 30, c.first, c.second);
    EXPECT_EQ(Pieces(), c.pieces);
}

std::vector<int32_t> All(int32_t count, int32_t number) { return std::vector<int32_t>(size_t(count), number); }

// Both offset flags with the pieces at their most (D 4, G 2, then H by a low choice) and their fewest (D 2, G 1,
// then I by a high choice, with 1 piece).
std::vector<int32_t> OffsetMost()
{
    return Draws{}.Add(36 + 18 + 1 + 48, kLow).Add(13, kHigh).Add(5, kHigh).Add(1, kLow).Add(6, kLow).numbers;
}
std::vector<int32_t> OffsetFewest()
{
    return Draws{}.Add(36 + 18 + 1 + 48, kLow).Add(7, kLow).Add(3, kLow).Add(1, kHigh).Add(3, kLow).numbers;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, GoreCounts,
    testing::Values(CountCase{"MeleeFewest", false, false, false, All(MeleeDraws(false, kLow), kLow), 39},
                    CountCase{"MeleeMost", false, false, false, All(MeleeDraws(false, kHigh), kHigh), 41},
                    CountCase{"MeleeWithEFewest", false, true, false, All(MeleeDraws(true, kLow), kLow), 47},
                    CountCase{"MeleeWithEMost", false, true, false, All(MeleeDraws(true, kHigh), kHigh), 49},
                    CountCase{"OffsetFewest", true, false, false, All(OffsetDraws(false, false, kLow), kLow), 38},
                    CountCase{"OffsetMost", true, false, false, All(OffsetDraws(false, false, kHigh), kHigh), 40},
                    CountCase{"OffsetGOnly", true, false, true, All(OffsetDraws(false, true, kHigh), kHigh), 42},
                    CountCase{"OffsetBothAllLow", true, true, true, All(OffsetDraws(true, true, kLow), kLow), 45},
                    CountCase{"OffsetBothAllHigh", true, true, true, All(OffsetDraws(true, true, kHigh), kHigh), 44},
                    CountCase{"OffsetBothMost", true, true, true, OffsetMost(), 48},
                    CountCase{"OffsetBothFewest", true, true, true, OffsetFewest(), 40}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

// Any other mask: nothing is made, nothing drawn, facing and effect_instance kept.
TEST_F(GoreBurst, OnlyMasks22And26)
{
    GMLObjectInstance* enemy = Ready();
    Slot(enemy, gml::kSlot_effect_instance) = 5;
    for (int32_t mask : {0, 21, 25, 27}) {
        Global(gml::kGlobal_mask_number) = mask;
        Throw(enemy, false, 30, true, true);
        Throw(enemy, true, 30, true, true);
        EXPECT_EQ(Pieces(), 0u) << mask;
        EXPECT_EQ(Real(enemy, gml::kSlot_facing), 7) << mask;
        EXPECT_EQ(Slot(enemy, gml::kSlot_effect_instance).ToInt(), 5) << mask;
    }
}

// The aimed burst ends on its group F piece along the angle, whose own image_angle stays; directions from an
// angle below 0 are wrapped as set, and aimed pieces copy the wrapped value. D pieces are not stored nor set.
TEST_F(GoreBurst, MeleeAnglesWrapAndTheLastPieceIsKept)
{
    GMLObjectInstance* enemy = Ready(26);
    ScriptRandom(All(MeleeDraws(true, kLow), kLow));
    Throw(enemy, false, -30, true, false);
    GMLObjectInstance* last = Slot(enemy, gml::kSlot_effect_instance).ToInstance();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Slot(last, gml::kSlot_object_index).ToInt(), obj_effect_782);
    EXPECT_EQ(Real(last, gml::kSlot_direction), 330);
    EXPECT_EQ(Real(last, gml::kSlot_image_angle), 0) << "F is not aimed";
    EXPECT_EQ(Real(last, gml::kSlot_speed), 1);
    EXPECT_EQ(Real(enemy, gml::kSlot_facing), -30) << "facing := the angle, before group C";
    for (gml::InstanceRecord* piece : InstancesOf(obj_effect_790)) {
        // -30 - 20 - 0, wrapped.
        EXPECT_EQ(Real(piece->instance, gml::kSlot_direction), 310);
        EXPECT_EQ(Real(piece->instance, gml::kSlot_image_angle), 310);
    }
    for (gml::InstanceRecord* piece : InstancesOf(obj_effect_783)) {
        // facing - 45 + 0, wrapped; friction set; placed y - 1, x - 1.
        EXPECT_EQ(Real(piece->instance, gml::kSlot_direction), 285);
        EXPECT_EQ(Real(piece->instance, gml::kSlot_image_angle), 285);
        EXPECT_DOUBLE_EQ(Real(piece->instance, gml::kSlot_friction), 0.2);
        EXPECT_EQ(Position(piece->instance), "(99, 49)");
    }
    for (gml::InstanceRecord* piece : InstancesOf(obj_effect_784)) {
        // Placed 2 up and 2 left: the direction from the centre is 135.
        EXPECT_EQ(Position(piece->instance), "(98, 48)");
        EXPECT_NEAR(Real(piece->instance, gml::kSlot_direction), 135, 1e-9);
        EXPECT_EQ(Real(piece->instance, gml::kSlot_speed), 2);
    }
    std::vector<gml::InstanceRecord*> d = InstancesOf(obj_effect_786);
    ASSERT_EQ(d.size(), 2u);
    for (gml::InstanceRecord* piece : d) {
        EXPECT_EQ(Position(piece->instance), "(93, 43)");
        EXPECT_EQ(Real(piece->instance, gml::kSlot_speed), 0) << "D's variables are not set";
    }
}

// The offset burst turns C to a drawn facing; its G, H and I pieces start 23 units from the centre, opposite the
// angle; with no flags its last stored piece is group C's.
TEST_F(GoreBurst, OffsetPiecesStartOppositeTheAngle)
{
    GMLObjectInstance* enemy = Ready();
    ScriptRandom(OffsetMost());
    Throw(enemy, true, 90, true, true);
    EXPECT_EQ(Real(enemy, gml::kSlot_facing), 0) << "r(360) of a low draw";
    const double x = 100 + gml::lengthdir_x(23, -90), y = 50 + gml::lengthdir_y(23, -90);
    ASSERT_EQ(Count(obj_effect_791), 2u);
    ASSERT_EQ(Count(obj_effect_788), 6u);
    for (int32_t object : {obj_effect_791, obj_effect_788}) {
        for (gml::InstanceRecord* piece : InstancesOf(object)) {
            EXPECT_DOUBLE_EQ(Real(piece->instance, gml::kSlot_x), x);
            EXPECT_DOUBLE_EQ(Real(piece->instance, gml::kSlot_y), y);
            EXPECT_NEAR(Real(piece->instance, gml::kSlot_direction), 270, 1e-6);
            EXPECT_EQ(Real(piece->instance, gml::kSlot_image_angle), Real(piece->instance, gml::kSlot_direction));
        }
    }
    GMLObjectInstance* last = Slot(enemy, gml::kSlot_effect_instance).ToInstance();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Slot(last, gml::kSlot_object_index).ToInt(), obj_effect_788);

    ScriptRandom(All(OffsetDraws(false, false, kLow), kLow));
    Throw(enemy, true, 90, false, false);
    last = Slot(enemy, gml::kSlot_effect_instance).ToInstance();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Slot(last, gml::kSlot_object_index).ToInt(), obj_effect_783);
}

// The nine groups and the counts the bursts are made of.
TEST(GoreGroupTable, NineGroupsWithTheirCounts)
{
    const auto rows = gml::GoreGroupRows();
    ASSERT_EQ(rows.size(), 9u);
    std::string names, counts;
    for (const gml::GoreGroupRow& row : rows) {
        names += row.name;
        counts += std::to_string(row.count) + " ";
    }
    EXPECT_EQ(names, "ABCDEFGHI");
    EXPECT_EQ(counts, "18 6 12 0 8 1 0 6 0 ");
}

} // namespace
