#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/scripts/enemy/GoreBursts.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

const std::vector<int32_t> kBulletParticles = {obj_effect_780, obj_effect_781, obj_effect_782, obj_effect_783,
                                         obj_effect_784, obj_effect_786, obj_effect_788, obj_effect_789,
                                         obj_effect_790, obj_effect_791};

constexpr int32_t kDrawLow = 0, kDrawHigh = 32767, kDrawHalf = 16384;

// Draws per group: A (781): speed, direction; B (784): y, x, speed; J (783): y, x, speed, direction; D (786): the
// bound before each and once more, y, x; K (788 behind): y, x, speed; L (791 spray): speed, direction; M (780):
// none; N, O (788, 791 around): y, x, speed. The bound round(r(2)) + 2 makes 2 pieces for low draws, 4 for high.
int32_t BulletDPieces(int32_t number) { return number == kDrawLow ? 2 : number == kDrawHalf ? 3 : 4; }
int32_t BulletBurstDraws(bool behind, bool spray, int32_t number)
{
    const int32_t d = BulletDPieces(number);
    return 18 * 2 + 6 * 3 + 12 * 4 + (d + 1) + 2 * d + (behind ? 6 * 3 : 0) + (spray ? 5 * 2 : 0);
}
int32_t BulletSmallDraws(bool extra, int32_t number)
{
    const int32_t d = BulletDPieces(number);
    return 18 * 2 + 6 * 3 + 12 * 4 + (d + 1) + 2 * d + (extra ? 11 * 3 : 0);
}

// The particles as plain records (no sprite, no events) and a plain instance that is hit.
class BulletGoreBursts : public kit::HeadlessWorld {
protected:
    GMLObjectInstance* Ready(int32_t mask = 22)
    {
        kit::FixtureWorld world;
        for (int32_t particle : kBulletParticles)
            world.Object(particle);
        world.Object(obj_marker_542);
        world.Room(rm_1, 256, 128);
        Build(world);
        Frame();
        gml::Global(gml::kGlobal_mask_number) = mask;
        gml::InstanceRecord* record = Create(obj_marker_542, 10, 10);
        EXPECT_NE(record, nullptr);
        return record->instance;
    }
    void Burst(GMLObjectInstance* self, double dir, bool spray, bool behind)
    {
        gml::scr_spawn_gore_burst(self, self, GMLVarHandle(100), GMLVarHandle(50), GMLVarHandle(dir),
                                  GMLVarHandle(spray ? 1 : 0), GMLVarHandle(30), GMLVarHandle(40),
                                  GMLVarHandle(200), GMLVarHandle(behind ? 1 : 0), GMLVarHandle(1));
    }
    void Small(GMLObjectInstance* self, double angle, bool extra)
    {
        gml::scr_spawn_gore_burst_small(self, self, GMLVarHandle(100), GMLVarHandle(50), GMLVarHandle(angle),
                                        GMLVarHandle(70), GMLVarHandle(60), GMLVarHandle(extra ? 1 : 0));
    }
    size_t Count(int32_t object) const { return InstancesOf(object).size(); }
    size_t Particles() const
    {
        size_t count = 0;
        for (int32_t particle : kBulletParticles)
            count += Count(particle);
        return count;
    }
    static double Real(GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToReal(); }
    static GMLVarHandle& Slot(GMLObjectInstance* instance, int32_t slot) { return *instance->GetVariable(slot); }
    std::vector<GMLObjectInstance*> All(int32_t object) const
    {
        std::vector<GMLObjectInstance*> all;
        for (gml::InstanceRecord* record : InstancesOf(object))
            all.push_back(record->instance);
        return all;
    }
    void ClearParticles()
    {
        for (int32_t particle : kBulletParticles)
            for (GMLObjectInstance* instance : All(particle))
                gml::instance_destroy(instance);
        Frame();
    }
    static std::vector<int32_t> Repeat(int32_t count, int32_t number)
    {
        return std::vector<int32_t>(size_t(count), number);
    }
};

// Any mask but 22 and 26: neither script makes anything or draws, whatever the flags.
TEST_F(BulletGoreBursts, OnlyMasks22And26Throw)
{
    GMLObjectInstance* self = Ready();
    Slot(self, gml::kSlot_effect_instance) = 5;
    for (int32_t mask : {0, 21, 23, 25}) {
        gml::Global(gml::kGlobal_mask_number) = mask;
        Burst(self, 30, true, true);
        Small(self, 30, true);
        EXPECT_EQ(Particles(), 0u) << mask;
        EXPECT_EQ(Slot(self, gml::kSlot_effect_instance).ToInt(), 5) << mask;
    }
    EXPECT_EQ(GetRandomDrawCount(), 0);
}

struct BulletCountCase {
    const char* name;
    int32_t mask;
    bool small;
    bool first, second; // spray and behind, or extra (small)
    int32_t number;     // every draw
    size_t particles;
};

class BulletBurstCounts : public BulletGoreBursts, public testing::WithParamInterface<BulletCountCase> {};

// 18 + 6 + 12 + 2 to 4 particles, with 6 behind and 5 sprayed for the flags; the small burst adds its one wound
// mark and 6 + 5 for its extra flag.
TEST_P(BulletBurstCounts, ParticlesPerFlagsAndBounds)
{
    const BulletCountCase& c = GetParam();
    GMLObjectInstance* self = Ready(c.mask);
    if (c.small) {
        ScriptRandom(Repeat(BulletSmallDraws(c.first, c.number), c.number));
        Small(self, 30, c.first);
    } else {
        ScriptRandom(Repeat(BulletBurstDraws(c.second, c.first, c.number), c.number));
        Burst(self, 30, c.first, c.second);
    }
    EXPECT_EQ(Particles(), c.particles);
    EXPECT_EQ(Count(obj_effect_786), size_t(BulletDPieces(c.number)));
    EXPECT_EQ(Count(obj_effect_780), c.small ? 1u : 0u);
    EXPECT_EQ(Count(obj_effect_790), 0u) << "the guarded burst stays dormant";
}

INSTANTIATE_TEST_SUITE_P(
    Flags, BulletBurstCounts,
    testing::Values(BulletCountCase{"NoFlagsFewest", 22, false, false, false, kDrawLow, 38},
                    BulletCountCase{"NoFlagsThree", 26, false, false, false, kDrawHalf, 39},
                    BulletCountCase{"NoFlagsMost", 22, false, false, false, kDrawHigh, 40},
                    BulletCountCase{"BothFlagsFewest", 26, false, true, true, kDrawLow, 49},
                    BulletCountCase{"BothFlagsMost", 22, false, true, true, kDrawHigh, 51},
                    BulletCountCase{"SprayOnly", 22, false, true, false, kDrawLow, 43},
                    BulletCountCase{"BehindOnly", 22, false, false, true, kDrawLow, 44},
                    BulletCountCase{"SmallFewest", 22, true, false, false, kDrawLow, 39},
                    BulletCountCase{"SmallExtraMost", 26, true, true, false, kDrawHigh, 52}),
    [](const testing::TestParamInfo<BulletCountCase>& info) { return info.param.name; });

// The 783s fly within 45 degrees of dir with friction 0.2 (dir - 45 at a low draw, + 45 at a high one); the 781s
// in all directions; the behind splash starts 23 px opposite dir, jittered, and flies outward; the spray flies
// from its own point within 20 degrees of its own direction. The caller's effect_instance is left alone.
TEST_F(BulletGoreBursts, TheLargeBurstsDirections)
{
    GMLObjectInstance* self = Ready();
    Slot(self, gml::kSlot_effect_instance) = 5;
    for (int32_t number : {kDrawLow, kDrawHigh}) {
        ScriptRandom(Repeat(BulletBurstDraws(true, true, number), number));
        Burst(self, 90, true, true);
        const double spread = number == kDrawLow ? -45 : 45 * (1 - 2.0 / 32768);
        for (GMLObjectInstance* piece : All(obj_effect_783)) {
            EXPECT_NEAR(Real(piece, gml::kSlot_direction), 90 + spread, 1e-9);
            EXPECT_EQ(Real(piece, gml::kSlot_image_angle), Real(piece, gml::kSlot_direction));
            EXPECT_DOUBLE_EQ(Real(piece, gml::kSlot_friction), 0.2);
        }
        for (GMLObjectInstance* piece : All(obj_effect_781))
            EXPECT_NEAR(Real(piece, gml::kSlot_direction), number == kDrawLow ? 0 : 360 * 32767.0 / 32768, 1e-9);
        for (GMLObjectInstance* piece : All(obj_effect_788)) {
            const double jitter = number == kDrawLow ? -2 : 2 - 4.0 / 32768;
            EXPECT_NEAR(Real(piece, gml::kSlot_x), 100 + gml::lengthdir_x(23, -90) + jitter, 1e-9);
            EXPECT_NEAR(Real(piece, gml::kSlot_y), 50 + gml::lengthdir_y(23, -90) + jitter, 1e-9);
            const double outward = gml::point_direction(100, 50, Real(piece, gml::kSlot_x), Real(piece, gml::kSlot_y));
            EXPECT_NEAR(Real(piece, gml::kSlot_direction), outward, 1e-9);
        }
        ASSERT_EQ(Count(obj_effect_791), 5u);
        for (GMLObjectInstance* piece : All(obj_effect_791)) {
            EXPECT_EQ(Real(piece, gml::kSlot_x), 30);
            EXPECT_EQ(Real(piece, gml::kSlot_y), 40);
            EXPECT_NEAR(Real(piece, gml::kSlot_direction), number == kDrawLow ? 180 : 220 - 40.0 / 32768, 1e-9);
            EXPECT_NEAR(Real(piece, gml::kSlot_speed), number == kDrawLow ? 1 : 2 - 1.0 / 32768, 1e-9);
        }
        EXPECT_EQ(Slot(self, gml::kSlot_effect_instance).ToInt(), 5);
        ClearParticles();
    }
}

// The dormant burst: eight 790s at the centre within 20 to 60 degrees below dir, when the caller's slot 551 is
// set (nothing in the game sets it); the ninth argument plays no part.
TEST_F(BulletGoreBursts, TheGuardedBurstFollowsSlot551)
{
    GMLObjectInstance* self = Ready();
    Slot(self, gml::kSlot_enemy_flag_551) = 1;
    ScriptRandom(Repeat(BulletBurstDraws(false, false, kDrawLow) + 8 * 2, kDrawLow));
    Burst(self, 90, false, false);
    ASSERT_EQ(Count(obj_effect_790), 8u);
    for (GMLObjectInstance* piece : All(obj_effect_790)) {
        EXPECT_EQ(Real(piece, gml::kSlot_x), 100);
        EXPECT_EQ(Real(piece, gml::kSlot_direction), 70);
        EXPECT_EQ(Real(piece, gml::kSlot_image_angle), 70);
        EXPECT_EQ(Real(piece, gml::kSlot_speed), 1);
    }
}

// The small burst's one wound mark lies at (px, py) turned to the angle; its 783s fly around the angle; the
// caller's effect_instance keeps the last particle given settings (a 783, or the extra splash's last 791).
TEST_F(BulletGoreBursts, TheSmallBurstsMarkAndLastParticle)
{
    GMLObjectInstance* self = Ready(26);
    ScriptRandom(Repeat(BulletSmallDraws(false, kDrawLow), kDrawLow));
    Small(self, 250, false);
    ASSERT_EQ(Count(obj_effect_780), 1u);
    GMLObjectInstance* mark = All(obj_effect_780).front();
    EXPECT_EQ(Real(mark, gml::kSlot_x), 70);
    EXPECT_EQ(Real(mark, gml::kSlot_y), 60);
    EXPECT_EQ(Real(mark, gml::kSlot_image_angle), 250);
    EXPECT_EQ(Real(mark, gml::kSlot_speed), 0);
    for (GMLObjectInstance* piece : All(obj_effect_783))
        EXPECT_EQ(Real(piece, gml::kSlot_direction), 205);
    GMLObjectInstance* last = Slot(self, gml::kSlot_effect_instance).ToInstance();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last, All(obj_effect_783).back());
    ClearParticles();

    ScriptRandom(Repeat(BulletSmallDraws(true, kDrawHigh), kDrawHigh));
    Small(self, 250, true);
    last = Slot(self, gml::kSlot_effect_instance).ToInstance();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last, All(obj_effect_791).back());
    for (int32_t object : {obj_effect_788, obj_effect_791}) {
        ASSERT_EQ(Count(object), object == obj_effect_788 ? 6u : 5u);
        for (GMLObjectInstance* piece : All(object)) {
            const double jitter = 2 - 4.0 / 32768;
            EXPECT_NEAR(Real(piece, gml::kSlot_x), 100 + jitter, 1e-9);
            EXPECT_NEAR(Real(piece, gml::kSlot_y), 50 + jitter, 1e-9);
            EXPECT_NEAR(Real(piece, gml::kSlot_direction), 315, 1e-9) << "outward";
            EXPECT_NEAR(Real(piece, gml::kSlot_speed), 3 - 1.0 / 32768, 1e-9);
        }
    }
}

// The bullet bursts' own groups and their counts.
TEST(BulletGoreGroups, SixGroupsWithTheirCounts)
{
    std::string names, counts;
    for (const gml::GoreGroupRow& row : gml::BulletGoreGroupRows()) {
        names += row.name;
        counts += std::to_string(row.count) + " ";
    }
    EXPECT_EQ(names, "JKLMNO");
    EXPECT_EQ(counts, "12 6 5 1 6 5 ");
}

} // namespace
