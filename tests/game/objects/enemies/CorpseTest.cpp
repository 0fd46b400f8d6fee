/*
 * Runs a corpse's create and step code one call at a time in a small room drawn as text, with the
 * random numbers scripted, so that blood counts, positions and timers come out exact. A test
 * builds the room, makes a corpse, then scripts the draws for a step and runs it, in that order.
 * The parameterised fixtures feed one test body with rows of cases for stopping, bleeding and
 * baking. Because draws are taken in sequence, a script has to list them in the order the step
 * code asks for them: pools before spurts, and a loop's bound before each of its passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/Corpse.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;
using gml::Global;

class CorpseStep : public EnemyWorld {
protected:
    // A corpse at (x, y) as a killer leaves it; its create's draws give image_yscale +1 and a bleeding time of 100.
    gml::GMLObjectInstance* MakeCorpse(double x, double y, int32_t sprite, double frame = 0, double angle = 0,
                                       double speed = 0)
    {
        // The script must be in place before Create, since the create code takes both draws: the
        // coin first, then the 0.
        ScriptRandom({kCoinHeads, 0});
        gml::InstanceRecord* record = Create(obj_corpse, x, y);
        EXPECT_NE(record, nullptr);
        gml::GMLObjectInstance* corpse = record->instance;
        // These slots are written after Create so that the create code's own defaults cannot
        // replace them. Direction follows image_angle, so a corpse given speed heads along its
        // body.
        Slot(corpse, gml::kSlot_sprite_index) = sprite;
        Slot(corpse, gml::kSlot_image_index) = frame;
        Slot(corpse, gml::kSlot_image_angle) = angle;
        Slot(corpse, gml::kSlot_direction) = angle;
        Slot(corpse, gml::kSlot_speed) = speed;
        return corpse;
    }
    // Calls the step code directly with the corpse as both arguments. Nothing here moves the
    // corpse or applies its friction of 0.1, which is why a corpse sliding at 2 still has a speed
    // of exactly 2 afterwards.
    void Step(gml::GMLObjectInstance* corpse, const DrawList& draws = DrawList())
    {
        ScriptRandom(draws);
        gml::obj_corpse_step(corpse, corpse);
    }
    // Lists positions in the order InstancesOf yields them. Callers compare whole vectors, so that
    // order matters as well as the coordinates.
    std::vector<std::string> Places(int32_t object) const
    {
        std::vector<std::string> places;
        for (gml::InstanceRecord* record : InstancesOf(object))
            places.push_back(Position(record->instance));
        return places;
    }
};

TEST_F(CorpseStep, CreateCountsTheKillAndSetsItsDefaults)
{
    BuildRoom({"....", "...."});
    gml::GMLObjectInstance* corpse = MakeCorpse(24, 24, spr_264);
    // Comparing the whole list also proves that the stat script ran just once.
    EXPECT_EQ(m_scripts.Of("scr_add_stat"), std::vector<std::string>{"scr_add_stat Kills 1"});
    EXPECT_EQ(Int(corpse, gml::kSlot_image_yscale), 1);
    EXPECT_EQ(Real(corpse, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Int(corpse, gml::kSlot_image_speed), 0);
    EXPECT_EQ(Int(corpse, gml::kSlot_body_state), 0);
    EXPECT_EQ(Int(corpse, gml::kSlot_wait_timer), 500);
    EXPECT_EQ(Real(corpse, gml::kSlot_enemy_timer_245), 100.0);
}

struct StopCase {
    const char* name;
    std::vector<std::string> art;
    double speedAfter;
    // Zero means the corpse keeps sliding. The test also uses this count to choose the draw script
    // and the expected body_state.
    size_t pools;
};

class CorpseStops : public CorpseStep, public testing::WithParamInterface<StopCase> {};

// A sliding ordinary corpse in the middle of cell (1, 1).
TEST_P(CorpseStops, AtASolidGlassOrWindowAndBleedsThatStep)
{
    const StopCase& c = GetParam();
    BuildRoom(c.art);
    // Speed 2 makes this corpse a slider, so in the wall and glass cases a final speed of 0 has to
    // come from the step itself.
    gml::GMLObjectInstance* corpse = MakeCorpse(24, 24, spr_264, 0, 0, 2);
    // world_value_279, then Loop(2, 2) of pools: bound, y and x jitter, twice, and the bound that ends it.
    Step(corpse, c.pools ? DrawList().Zeros(1 + 3 + 3 + 1) : DrawList());
    EXPECT_EQ(Real(corpse, gml::kSlot_speed), c.speedAfter);
    EXPECT_EQ(Int(corpse, gml::kSlot_body_state), c.pools ? 1 : 0) << "the blood waits for the rest";
    EXPECT_EQ(Count(obj_gore_16), c.pools);
    EXPECT_EQ(Int(corpse, gml::kSlot_wait_timer), 499) << "the wait runs while it slides";
}

// The last argument turns each row's name into the test's suffix, so names must be unique and free
// of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, CorpseStops,
                         testing::Values(StopCase{"OnOpenFloorItSlides", {"....", "....", "...."}, 2, 0},
                                         StopCase{"InAWall", {"....", ".#..", "...."}, 0, 2},
                                         StopCase{"InGlass", {"....", ".g..", "...."}, 0, 2}),
                         [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(CorpseStep, TheBloodComesOnceWhereTheBodyRests)
{
    BuildRoom({"....", "....", "...."});
    gml::GMLObjectInstance* corpse = MakeCorpse(24, 24, spr_264, 0, 0, 0);
    // world_value_279 12; the first pool's y jitter -1 drawn before its x jitter +1; the second's both -2.
    Step(corpse, DrawList().Then(DrawOf(12, 24)).Then(0).Then(DrawOf(1, 4)).Then(DrawOf(3, 4)).Zeros(4));
    EXPECT_EQ(Places(obj_gore_16), (std::vector<std::string>{"(37, 23)", "(34, 22)"}))
        << "both pools 12 px along the body";
    // No draws are scripted because a corpse that has already bled should not enter the pool loop
    // again.
    Step(corpse);
    EXPECT_EQ(Count(obj_gore_16), 2u);
}

struct BloodCase {
    const char* name;
    int32_t sprite;
    double frame;
    double angle;
    // Pool draws come first, then spurt draws. The test puts the draw for world_value_279 in
    // front, so rows must leave it out.
    DrawList draws; // after world_value_279's
    size_t pools;
    size_t spurts;
};

class CorpseBlood : public CorpseStep, public testing::WithParamInterface<BloodCase> {};

TEST_P(CorpseBlood, FollowsTheTablesRowsAndLoops)
{
    const BloodCase& c = GetParam();
    BuildRoom({".....", ".....", ".....", "....."});
    // Speed is left at 0, so the corpse is at rest and bleeds on its first step.
    gml::GMLObjectInstance* corpse = MakeCorpse(40, 40, c.sprite, c.frame, c.angle);
    Step(corpse, DrawList().Zeros(1).Then(c.draws));
    EXPECT_EQ(Count(obj_gore_16), c.pools);
    EXPECT_EQ(Count(obj_gore_32), c.spurts);
}

constexpr int32_t kHigh = 32767; // random(n) just below n
// A Loop(2, 3) of spurts with all draws 0: the bound, two passes, the bound that ends it; each pass draws facing
// (when its rule has a random part) and the spurt's angle.
DrawList SpurtLoop(bool facingDraw) { return DrawList().Zeros(1).Zeros(facingDraw ? 2 : 1).Zeros(1).Zeros(facingDraw ? 2 : 1).Zeros(1); }

// A loop's bound is drawn afresh before each pass. Loop(2, 2) with zeros has bound 2 and makes two
// passes; with kHigh the bound is just under 4, so passes 0 to 3 run and the fifth check fails,
// giving four pools from 13 draws. Loop(1, 2) with zeros makes one pass in four draws: bound, two
// jitters, bound. Sprites 169 and 236 are in no pool row, so their scripts begin with the spurts.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorpseBlood,
    testing::Values(
        BloodCase{"Loop12TwoPoolsOnASecondPass", spr_10, 0, 0,
                  DrawList().Zeros(3).Then(kCoinHeads).Zeros(2).Then(0), 2, 0},
        BloodCase{"Loop22FourPoolsOnHighBounds", spr_264, 0, 0,
                  DrawList().Then(kHigh).Zeros(2).Then(kHigh).Zeros(2).Then(kHigh).Zeros(2).Then(kHigh).Zeros(2).Then(kHigh),
                  4, 0},
        BloodCase{"Sprite130JittersOnlyX", spr_130, 0, 0, DrawList().Zeros(3), 1, 0},
        BloodCase{"Sprite169Frame0OneBurst", spr_169, 0, 0, SpurtLoop(true), 0, 2},
        BloodCase{"Sprite169Frame1TwoBursts", spr_169, 1, 0, SpurtLoop(true).Then(SpurtLoop(true)), 0, 4},
        BloodCase{"Sprite169Frame2None", spr_169, 2, 0, DrawList(), 0, 0},
        BloodCase{"Sprite10Frame6", spr_10, 6, 0, DrawList().Zeros(4).Then(SpurtLoop(true)), 1, 2},
        BloodCase{"Sprite10At13DegreesOnAnyFrame", spr_10, 3, 13, DrawList().Zeros(4).Then(SpurtLoop(true)), 1, 2},
        BloodCase{"Sprite10Frame3None", spr_10, 3, 0, DrawList().Zeros(4), 1, 0},
        BloodCase{"Sprite265Frame2", spr_265, 2, 0, DrawList().Zeros(7).Then(SpurtLoop(false)), 2, 2},
        BloodCase{"Sprite63Frame2", spr_63, 2, 0, DrawList().Zeros(4).Then(SpurtLoop(false)), 1, 2},
        BloodCase{"Sprite236AlwaysAtTheBody", spr_236, 0, 0, SpurtLoop(false), 0, 2}),
    [](const testing::TestParamInfo<BloodCase>& info) { return std::string(info.param.name); });

TEST_F(CorpseStep, Sprite169OnFrame1SpraysTwoBurstsOfItsOwnTurns)
{
    BuildRoom({".....", ".....", ".....", "....."});
    gml::GMLObjectInstance* corpse = MakeCorpse(40, 40, spr_169, 1, 0);
    // Zero draws make both passes of a loop identical, so each burst should yield two equal
    // entries.
    Step(corpse, DrawList().Zeros(1).Then(SpurtLoop(true)).Then(SpurtLoop(true)));
    std::vector<std::string> spurts;
    for (gml::InstanceRecord* record : InstancesOf(obj_gore_32))
        spurts.push_back(Position(record->instance) + " " + Number(Real(record->instance, gml::kSlot_image_angle)));
    // Builds the expected text in the same form as the loop above: a point d pixels from the body
    // at (40, 40) along facing, then the spurt's angle. Room y grows downwards, so a facing of -26
    // gives a y above 40.
    auto at = [](double d, double facing, double angle) {
        return "(" + Number(40 + gml::lengthdir_x(d, facing)) + ", " + Number(40 + gml::lengthdir_y(d, facing)) +
               ") " + Number(angle);
    };
    // Facing -26 at 6 px, then -16 at 16 px; each spurt 30 degrees below its facing.
    EXPECT_EQ(spurts, (std::vector<std::string>{at(6, -26, -56), at(6, -26, -56), at(16, -16, -46),
                                                at(16, -16, -46)}));
}

// The two failing cases each differ from the baking case in one condition, so a failure points at
// either the pool check or the surface check.
struct BakeCase {
    const char* name;
    bool surface;
    bool poolStays;
    bool bakes;
};

class CorpseBake : public CorpseStep, public testing::WithParamInterface<BakeCase> {};

// An ordinary corpse that rests at once still waits its 500 steps from its creation.
TEST_P(CorpseBake, WaitsFiveHundredStepsForItsPoolsAndTheSurface)
{
    const BakeCase& c = GetParam();
    BuildRoom({"....", "....", "...."});
    gml::GMLVarHandle& surface = Global(gml::kGlobal_decal_surface);
    if (c.surface)
        gml::surface_create(surface, 64, 64);
    gml::GMLObjectInstance* corpse = MakeCorpse(24, 24, spr_264);
    // This is step 1 of the count. The eight zeros are world_value_279, two passes of three draws
    // and the closing bound.
    Step(corpse, DrawList().Zeros(8)); // its two pools under it
    if (!c.poolStays) {
        // The pools are removed by hand, leaving the corpse clear of blood. It has already bled,
        // so later steps do not put new ones under it.
        for (gml::InstanceRecord* pool : InstancesOf(obj_gore_16))
            gml::instance_destroy(pool->instance);
    }
    // Starts at 2 because the bleeding step above was the first. The wait timer begins at 500 and
    // reads 499 after one step, so it runs out over these 500 steps and the stamp is due on the
    // next.
    for (int32_t step = 2; step <= 500; ++step)
        Step(corpse);
    EXPECT_TRUE(m_scripts.Of("scr_stamp_on_surface").empty()) << "not within the first 500 steps";
    // These confirm the case's conditions still hold just before the deciding step, so its result
    // can be put down to them.
    ASSERT_EQ(gml::surface_exists(Global(gml::kGlobal_decal_surface).ToSurface()), c.surface);
    ASSERT_EQ(Count(obj_gore_16), c.poolStays ? 2u : 0u);
    Step(corpse);
    EXPECT_EQ(m_scripts.Of("scr_stamp_on_surface").size(), c.bakes ? 1u : 0u);
    // Baking both stamps the corpse on the surface and removes the instance; otherwise the corpse
    // must still be there.
    EXPECT_EQ(Count(obj_corpse), c.bakes ? 0u : 1u);
    if (c.surface)
        gml::surface_free(surface.ToSurface());
}

INSTANTIATE_TEST_SUITE_P(Cases, CorpseBake,
                         testing::Values(BakeCase{"AtStep501", true, false, true},
                                         BakeCase{"NotOverAPool", true, true, false},
                                         BakeCase{"NotWithoutTheSurface", false, false, false}),
                         [](const testing::TestParamInfo<BakeCase>& info) { return std::string(info.param.name); });

TEST_F(CorpseStep, Sprite1298NeverBakes)
{
    BuildRoom({"....", "....", "...."});
    gml::GMLVarHandle& surface = Global(gml::kGlobal_decal_surface);
    gml::surface_create(surface, 64, 64);
    // One advance of 0.15 takes 12.9 to 13.05, past the frame where it holds. The other 99 steps
    // must leave that value alone.
    gml::GMLObjectInstance* corpse = MakeCorpse(24, 24, spr_1298, 12.9);
    Slot(corpse, gml::kSlot_enemy_timer_245) = 0;
    for (int32_t step = 0; step < 100; ++step)
        Step(corpse);
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_image_index), 12.9 + 0.15) << "held at its first frame of 13 or more";
    EXPECT_TRUE(m_scripts.Of("scr_stamp_on_surface").empty());
    gml::surface_free(surface.ToSurface());
}

TEST_F(CorpseStep, Sprite493BleedsAtFrame19TurnedByOneDegree)
{
    BuildRoom({".....", ".....", ".....", "....."});
    // Frame 18.9 is just short of 19, so a single step crosses the trigger frame. The angle of 90
    // should become a facing of 89.
    gml::GMLObjectInstance* corpse = MakeCorpse(40, 40, spr_493, 18.9, 90);
    Step(corpse, DrawList().Zeros(5));
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_facing), 89.0);
    EXPECT_EQ(Int(corpse, gml::kSlot_body_state), 1);
    EXPECT_EQ(Count(obj_gore_16), 1u);
    EXPECT_EQ(Count(obj_gore_32), 5u);
    Step(corpse);
    EXPECT_EQ(Count(obj_gore_32), 5u) << "once";
}

TEST_F(CorpseStep, TheTablesHoldTheirRowsAndSprites)
{
    BuildRoom({"."}); // binds the sprite constants
    std::vector<std::vector<int32_t>> pools;
    for (const gml::CorpsePoolRow& row : gml::CorpsePoolRows()) {
        std::vector<int32_t> sprites;
        // Rows hold pointers to sprite handles, not numbers, so the values can be read only once
        // the room has bound them.
        for (const gml::GMLVarHandle* sprite : row.sprites)
            sprites.push_back(gml::GMLVarHandle(*sprite).ToInt());
        pools.push_back(sprites);
    }
    EXPECT_EQ(pools, (std::vector<std::vector<int32_t>>{{10, 12, 635, 636},
                                                        {63},
                                                        {265, 631, 267, 632},
                                                        {264, 815, 814, 630, 266, 633},
                                                        {130, 131, 132}}));
    std::vector<int32_t> spurts;
    for (const gml::CorpseSpurtRow& row : gml::CorpseSpurtRows())
        spurts.push_back(gml::GMLVarHandle(*row.sprite).ToInt());
    // Order and repeats are part of the check. Sprite 169 has three rows, one for the single burst
    // on frame 0 and two for the pair on frame 1. Reordering a sprite's rows could change which
    // burst takes which draws.
    EXPECT_EQ(spurts, (std::vector<int32_t>{236, 154, 169, 169, 169, 10, 10, 10, 131, 265, 265, 63}));
}

} // namespace
