#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/level_scenes/effects/GoreChunks.h"
#include "tests/game/objects/level_scenes/GoreEffectsWorld.h"

// Inside the fixture's namespace, so that nothing of it reaches the files batched after this one.
namespace goreeffectstest {
namespace {

TEST(GoreChunksLookup, TheTablesNameTheHandlers)
{
    ExpectGoreEffectsRows({
        {obj_effect_786, kGoreEffectsCreate, 0, &gml::obj_effect_786_create},
        {obj_effect_786, kGoreEffectsStep, 0, &gml::obj_effect_786_step},
        {obj_effect_786, kGoreEffectsDraw, 0, nullptr},
        {obj_effect_788, kGoreEffectsCreate, 0, &gml::shared_create_gore_chunk},
        {obj_effect_788, kGoreEffectsStep, 0, &gml::obj_effect_788_step},
        {obj_effect_788, kGoreEffectsDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_effect_789, kGoreEffectsCreate, 0, &gml::shared_create_gore_chunk},
        {obj_effect_789, kGoreEffectsStep, 0, &gml::obj_effect_789_step},
        {obj_effect_789, kGoreEffectsDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_effect_790, kGoreEffectsCreate, 0, &gml::shared_create_spinning_chunk},
        {obj_effect_790, kGoreEffectsStep, 0, &gml::shared_step_spinning_chunk},
        {obj_effect_790, kGoreEffectsDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_effect_791, kGoreEffectsCreate, 0, &gml::shared_create_spinning_chunk},
        {obj_effect_791, kGoreEffectsStep, 0, &gml::shared_step_spinning_chunk},
        {obj_effect_791, kGoreEffectsDraw, 0, &gml::shared_draw_with_small_shadow},
    });
}

// The droplets and the chunks a burst sprays are plain records here: their own behaviour is not under test.
class GoreChunks : public GoreEffectsWorld {
protected:
    // The droplets always; the chunks a burst sprays when `chunks`.
    void ReadyWithPlainPieces(bool chunks = false)
    {
        m_plainPieces.push_back(obj_effect_781);
        if (chunks)
            m_plainPieces.push_back(obj_effect_788);
        Ready();
    }
    // A chunk of the object made with all its create draws at `draw` (budget r(22) + 6, then for 788 and 789 the
    // animation rate, for 790 and 791 the spin sign; then the frame and the wait r(40) + 60).
    gml::GMLObjectInstance* Chunk(int32_t object, int32_t draw, double speed, double direction = 0)
    {
        gml::GMLObjectInstance* chunk = Make(object, 24, 8, EffectsRepeat(4, draw));
        Slot(chunk, gml::kSlot_direction) = direction;
        Slot(chunk, gml::kSlot_speed) = speed;
        return chunk;
    }
    // The landing draws: 8 droplets of y, x and direction; for 789 also its chunks (bound, direction, budget,
    // and the last bound).
    static std::vector<int32_t> Droplets() { return EffectsRepeat(24, 0); }
};

struct GoreSplashCase {
    const char* name;
    int32_t rateDraw;
    int32_t growingSteps; // steps that add anim_rate; the next one bakes
};

class GoreSplash : public GoreChunks, public testing::WithParamInterface<GoreSplashCase> {};

// The splash runs its frame up to 2 by anim_rate (r(0.1) + 0.2) and the first step at 2 or more stamps it, red,
// into the floor surface without shadow.
TEST_P(GoreSplash, BakesOnFrameTwo)
{
    const GoreSplashCase& c = GetParam();
    Ready();
    gml::GMLObjectInstance* splash = Make(obj_effect_786, 24, 8, {c.rateDraw, 0, kHalf});
    EXPECT_DOUBLE_EQ(Real(splash, gml::kSlot_anim_rate), 0.2 + 0.1 * c.rateDraw / 32768);
    EXPECT_EQ(Real(splash, gml::kSlot_image_xscale), 1);
    EXPECT_EQ(Real(splash, gml::kSlot_image_yscale), 1);
    EXPECT_EQ(Real(splash, gml::kSlot_image_speed), 0);
    Frames(c.growingSteps);
    ASSERT_EQ(Count(obj_effect_786), 1u);
    EXPECT_GE(Real(splash, gml::kSlot_image_index), 2);
    EXPECT_TRUE(m_stamps.empty());
    Frame();
    EXPECT_EQ(Count(obj_effect_786), 0u);
    EXPECT_EQ(m_stamps, std::vector<std::string>{"786 floor 0 frame 2 255 0 0"});
}

INSTANTIATE_TEST_SUITE_P(Rates, GoreSplash,
                         testing::Values(GoreSplashCase{"FastestInSeven", 32767, 7},
                                         GoreSplashCase{"QuarterInEight", kHalf, 8},
                                         // ten additions of 0.2 make 1.9999999999999998: one more
                                         GoreSplashCase{"SlowestInEleven", 0, 11}),
                         CaseName<GoreSplashCase>);

struct GoreChunkLandingCase {
    const char* name;
    int32_t object;
    double speed;            // budget 6 (draw 0)
    int32_t flyingSteps;     // steps before the landing step
    std::vector<int32_t> landingDraws;
    int32_t lyingSteps;      // steps after landing that only wait; the next one bakes
};

class GoreChunkLanding : public GoreChunks, public testing::WithParamInterface<GoreChunkLandingCase> {};

// A chunk flies until its budget of 6 px is spent (at once when the budget is at most its speed), lands (droplets,
// stop), waits 60 steps (789 counting its landing step) and is baked with its shadow into the decal surface, but
// only in a step without any obj_gore_16.
TEST_P(GoreChunkLanding, FliesLandsWaitsAndBakes)
{
    const GoreChunkLandingCase& c = GetParam();
    ReadyWithPlainPieces(c.object == obj_effect_789);
    gml::GMLObjectInstance* chunk = Chunk(c.object, 0, c.speed);
    EXPECT_EQ(Real(chunk, gml::kSlot_player_distance), 6);
    EXPECT_EQ(Real(chunk, gml::kSlot_wait_timer), 60);
    Frames(c.flyingSteps);
    EXPECT_EQ(Real(chunk, gml::kSlot_speed), c.speed) << "still flying";
    EXPECT_EQ(Count(obj_effect_781), 0u);
    FrameWith(c.landingDraws);
    EXPECT_EQ(Real(chunk, gml::kSlot_speed), 0);
    EXPECT_EQ(Real(chunk, gml::kSlot_image_speed), 0);
    EXPECT_EQ(Count(obj_effect_781), c.object == obj_effect_788 ? 1u : 8u);
    Frames(c.lyingSteps);
    EXPECT_EQ(Count(c.object), 1u) << "still waiting";
    EXPECT_TRUE(m_stamps.empty());
    Frame();
    EXPECT_EQ(Count(c.object), 0u);
    EXPECT_EQ(m_stamps, std::vector<std::string>{std::to_string(c.object) + " decal 1 frame 0 255 255 255"});
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, GoreChunkLanding,
    testing::Values(GoreChunkLandingCase{"Chunk788BudgetEqualsSpeed", obj_effect_788, 6, 0, {}, 60},
                    GoreChunkLandingCase{"Chunk788ThreeSteps", obj_effect_788, 2, 2, {}, 60},
                    // 8 droplets, then two chunks: bound 2, direction, budget, bound 2, direction, budget, bound 2
                    GoreChunkLandingCase{"Burst789CountsFromLanding", obj_effect_789, 7, 0, EffectsRepeat(31, 0), 59},
                    GoreChunkLandingCase{"Spinning790", obj_effect_790, 2, 2, EffectsRepeat(24, 0), 60},
                    GoreChunkLandingCase{"Spinning791", obj_effect_791, 6, 0, EffectsRepeat(24, 0), 60}),
    CaseName<GoreChunkLandingCase>);

// While any obj_gore_16 exists a chunk whose wait has run out stays; it is baked in the first step without one.
TEST_F(GoreChunks, ALyingChunkWaitsForTheDecalsToSettle)
{
    ReadyWithPlainPieces();
    Chunk(obj_effect_790, 0, 6);
    FrameWith(Droplets());
    Frames(59);
    gml::GMLObjectInstance* decal = Make(obj_gore_16, 0, 0);
    Frames(5);
    EXPECT_EQ(Count(obj_effect_790), 1u);
    EXPECT_TRUE(m_stamps.empty());
    gml::instance_destroy(decal);
    Frame();
    EXPECT_EQ(m_stamps, std::vector<std::string>{"790 decal 1 frame 0 255 255 255"});
}

// The 788's drop goes along the chunk's own direction at 0.1, unturned.
TEST_F(GoreChunks, AChunkLeavesOneDropAlongItsDirection)
{
    ReadyWithPlainPieces();
    Chunk(obj_effect_788, 0, 6, 135);
    Frame();
    ASSERT_EQ(Count(obj_effect_781), 1u);
    gml::GMLObjectInstance* drop = First(obj_effect_781);
    EXPECT_EQ(Real(drop, gml::kSlot_direction), 135);
    EXPECT_EQ(Real(drop, gml::kSlot_speed), 0.1);
    EXPECT_EQ(Real(drop, gml::kSlot_image_angle), 0);
}

struct GoreBurstCase {
    const char* name;
    int32_t number; // every draw of the chunks' loop
    size_t chunks;
};

class GoreBurstChunks : public GoreChunks, public testing::WithParamInterface<GoreBurstCase> {};

// The bursting chunk, whatever its own heading, sprays 8 drops around its place and 2 to 6 chunks that fly at 3
// within 45 degrees of direction 0 with a budget of r(9); the bound r(4) + 2 is drawn before every chunk and
// once more.
TEST_P(GoreBurstChunks, SpraysTwoToSixChunksToTheRight)
{
    const GoreBurstCase& c = GetParam();
    ReadyWithPlainPieces(true);
    Chunk(obj_effect_789, 0, 7, 180);
    // Droplets: y and x at their lowest (one left of and above the place), direction 90.
    std::vector<int32_t> draws;
    for (int32_t i = 0; i < 8; ++i)
        draws.insert(draws.end(), {0, 0, kHalf / 2});
    // Per chunk its bound, direction and budget; then the last bound.
    draws.insert(draws.end(), 3 * c.chunks + 1, c.number);
    FrameWith(draws);
    ASSERT_EQ(Count(obj_effect_781), 8u);
    for (gml::GMLObjectInstance* drop : All(obj_effect_781)) {
        EXPECT_EQ(Real(drop, gml::kSlot_direction), 90);
        EXPECT_EQ(Real(drop, gml::kSlot_image_angle), 90);
        EXPECT_EQ(Real(drop, gml::kSlot_speed), 0.1);
    }
    ASSERT_EQ(Count(obj_effect_788), c.chunks);
    const double turn = 90.0 * c.number / 32768 - 45;
    for (gml::GMLObjectInstance* chunk : All(obj_effect_788)) {
        EXPECT_DOUBLE_EQ(Real(chunk, gml::kSlot_direction), Degrees(turn));
        EXPECT_EQ(Real(chunk, gml::kSlot_speed), 3);
        EXPECT_DOUBLE_EQ(Real(chunk, gml::kSlot_player_distance), 9.0 * c.number / 32768);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, GoreBurstChunks,
                         testing::Values(GoreBurstCase{"TwoAtTheLowestBound", 0, 2},
                                         GoreBurstCase{"FourAtTheMiddle", kHalf, 4},
                                         GoreBurstCase{"SixAtTheTop", 32767, 6}),
                         CaseName<GoreBurstCase>);

struct GoreSpinCase {
    const char* name;
    int32_t signDraw;
    double turned; // after its flight: 3 steps at speed 2, 16 degrees a step
};

class GoreSpinningChunk : public GoreChunks, public testing::WithParamInterface<GoreSpinCase> {};

// A spinning chunk turns 8 degrees per pixel travelled by its sign and stops turning when it lands.
TEST_P(GoreSpinningChunk, TurnsBySignUntilItLands)
{
    const GoreSpinCase& c = GetParam();
    ReadyWithPlainPieces();
    gml::GMLObjectInstance* chunk = Make(obj_effect_790, 24, 8, {0, c.signDraw, 0, 0});
    EXPECT_EQ(Real(chunk, gml::kSlot_image_speed), 0);
    Slot(chunk, gml::kSlot_image_angle) = 100;
    Slot(chunk, gml::kSlot_speed) = 2;
    Frames(2);
    FrameWith(Droplets());
    EXPECT_EQ(Real(chunk, gml::kSlot_speed), 0);
    EXPECT_EQ(Degrees(Real(chunk, gml::kSlot_image_angle)), 100 + c.turned);
    Frames(5);
    EXPECT_EQ(Degrees(Real(chunk, gml::kSlot_image_angle)), 100 + c.turned) << "no turn once landed";
}

INSTANTIATE_TEST_SUITE_P(Signs, GoreSpinningChunk,
                         testing::Values(GoreSpinCase{"Minus", 0, -48}, GoreSpinCase{"Plus", 32767, 48}),
                         CaseName<GoreSpinCase>);

// Kept as it is: a chunk made without speed never spends its budget, so it never lands and is never baked.
TEST_F(GoreChunks, AChunkWithoutSpeedStaysForGood)
{
    ReadyWithPlainPieces();
    gml::GMLObjectInstance* chunk = Chunk(obj_effect_789, 0, 0);
    Frames(120);
    EXPECT_EQ(Count(obj_effect_789), 1u);
    EXPECT_EQ(Real(chunk, gml::kSlot_player_distance), 6);
    EXPECT_EQ(Count(obj_effect_781), 0u);
    EXPECT_TRUE(m_stamps.empty());
    gml::instance_destroy(chunk);
}

} // namespace
} // namespace goreeffectstest
