#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/objects/front_end/ArenaWorld.h"

namespace {

using namespace arenatest;

constexpr double kAnimalX = 100, kAnimalY = 100;
// A hit's blood: 8 pieces of four draws, the second group's three tests around two pieces of four, 4 pieces of five.
constexpr int32_t kBloodDraws = 8 * 4 + 3 + 2 * 4 + 4 * 5;

class ArenaAnimal : public ArenaWorld {
protected:
    // An animal at (100, 100) in the phase, its create's draws 0 (still, alarm 30).
    GMLObjectInstance* MakeAnimal(int32_t phase)
    {
        GMLObjectInstance* animal = MakeDrawing(obj_enemy_550, kAnimalX, kAnimalY, {0, 0});
        Slot(animal, gml::kSlot_phase) = phase;
        return animal;
    }
    GMLObjectInstance* MakePlayer(double x, double y = kAnimalY, int32_t sprite = spr_1)
    {
        GMLObjectInstance* player = Make(obj_player, x, y);
        Slot(player, gml::kSlot_sprite_index) = sprite == spr_954 ? gml::spr_954 : gml::spr_1;
        Slot(player, gml::kSlot_facing) = 0;
        return player;
    }
    void Step(GMLObjectInstance* animal) { gml::obj_enemy_550_step(animal, animal); }
};

// The create: the idle animation runs 1 time in 10 (round(random(10)) = 1), alarm 0 at 30 + random(100).
TEST_F(ArenaAnimal, CreateBreathesNowAndThen)
{
    BuildArena();
    GMLObjectInstance* still = MakeDrawing(obj_enemy_550, 10, 10, {0, 16384});
    EXPECT_EQ(Real(still, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Alarm0(still), 80);
    GMLObjectInstance* breathing = MakeDrawing(obj_enemy_550, 30, 10, {3277, 0});
    EXPECT_EQ(Real(breathing, gml::kSlot_image_speed), 0.125);
    EXPECT_EQ(Int(breathing, gml::kSlot_phase), 0);
    EXPECT_EQ(Int(breathing, gml::kSlot_wait_timer), 120);
    EXPECT_EQ(Int(breathing, gml::kSlot_hit_timer), 1);
}

// Stalking gains 0.2 a step up to 1 for 120 steps; the next step pounces at 5 (the pounce's block runs in the step
// that changed the phase).
TEST_F(ArenaAnimal, StalksFor120StepsThenPounces)
{
    BuildArena();
    MakePlayer(300);
    GMLObjectInstance* animal = MakeAnimal(1);
    std::vector<double> speeds;
    for (int32_t step = 0; step < 120; ++step) {
        Step(animal);
        speeds.push_back(Real(animal, gml::kSlot_speed));
    }
    EXPECT_NEAR(speeds[3], 0.8, 1e-9);
    EXPECT_NEAR(speeds[4], 1.0, 1e-9);
    EXPECT_NEAR(*std::max_element(speeds.begin(), speeds.end()), 1.0, 1e-9) << "up to speed 1";
    EXPECT_EQ(Int(animal, gml::kSlot_phase), 1);
    EXPECT_TRUE(Shows(animal, gml::spr_924));
    EXPECT_EQ(Real(animal, gml::kSlot_direction), 0.0);
    EXPECT_EQ(Real(animal, gml::kSlot_image_angle), 90.0) << "turned by its motion";
    EXPECT_TRUE(Slot(animal, gml::kSlot_mask_index) == gml::spr_71);
    Step(animal);
    EXPECT_EQ(Int(animal, gml::kSlot_phase), 2);
    EXPECT_TRUE(Shows(animal, gml::spr_923));
    EXPECT_EQ(Real(animal, gml::kSlot_speed), 5.0);
    EXPECT_EQ(Real(animal, gml::kSlot_image_speed), 0.5);
}

// Reaching the player below 12 px mauls them (the fake) and the animal is gone that step; 12 px does not.
struct MaulCase {
    const char* name;
    int32_t phase;
    double distance;
    bool mauls;
};

class Mauling : public ArenaAnimal, public testing::WithParamInterface<MaulCase> {};

TEST_P(Mauling, BelowTwelvePixels)
{
    const MaulCase& c = GetParam();
    BuildArena();
    MakePlayer(kAnimalX + c.distance);
    GMLObjectInstance* animal = MakeAnimal(c.phase);
    Step(animal);
    if (!c.mauls) {
        EXPECT_TRUE(m_calls.empty());
        EXPECT_EQ(Count(obj_enemy_550), 1u);
        return;
    }
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_kill_player_by_enemy_550"});
    EXPECT_TRUE(gml::Global(gml::kGlobal_attacker) == Slot(animal, gml::kSlot_id));
    EXPECT_EQ(Count(obj_enemy_550), 0u);
    EXPECT_EQ(Int(animal, gml::kSlot_wait_timer), 120) << "the step ended with the maul";
}

INSTANTIATE_TEST_SUITE_P(Cases, Mauling,
                         testing::Values(MaulCase{"StalkingAt11", 1, 11, true}, MaulCase{"PouncingAt11", 2, 11, true},
                                         MaulCase{"PouncingAt12", 2, 12, false}, MaulCase{"IdleAt5", 0, 5, false}),
                         [](const testing::TestParamInfo<MaulCase>& info) { return std::string(info.param.name); });

// A blocked line: it stands in sprite 920 and its frame creeps by 0.1; the stalk's wait still runs down.
TEST_F(ArenaAnimal, ABlockedLineStandsStill)
{
    BuildArena();
    MakePlayer(300);
    GMLObjectInstance* animal = MakeAnimal(1);
    Slot(animal, gml::kSlot_speed) = 0.6;
    Slot(animal, gml::kSlot_image_index) = 2;
    m_lineBlocked = 1;
    Step(animal);
    EXPECT_EQ(Real(animal, gml::kSlot_speed), 0.0);
    EXPECT_TRUE(Shows(animal, gml::spr_920));
    EXPECT_NEAR(Real(animal, gml::kSlot_image_index), 2.1, 1e-12);
    EXPECT_EQ(Int(animal, gml::kSlot_wait_timer), 119);
    EXPECT_TRUE(Slot(animal, gml::kSlot_mask_index) == gml::spr_71);
}

// Only the swing of sprite 954 hits, and only in phases 1 and 2; the test moves every player 8 px along its facing
// and back, leaving the step in step_x and step_y.
struct SwingCase {
    const char* name;
    int32_t sprite;
    int32_t phase;
    bool hits;
};

class Swings : public ArenaAnimal, public testing::WithParamInterface<SwingCase> {};

TEST_P(Swings, OnlySprite954Hits)
{
    const SwingCase& c = GetParam();
    BuildArena();
    GMLObjectInstance* player = MakePlayer(kAnimalX - 12, kAnimalY, c.sprite);
    GMLObjectInstance* animal = MakeAnimal(c.phase);
    Slot(animal, gml::kSlot_wait_timer) = c.phase == 3 ? 5 : 0;
    if (c.hits)
        ScriptRandom(std::vector<int32_t>(kBloodDraws, 0));
    Step(animal);
    EXPECT_EQ(Real(player, gml::kSlot_x), kAnimalX - 12);
    EXPECT_EQ(Real(player, gml::kSlot_y), kAnimalY);
    EXPECT_EQ(Int(animal, gml::kSlot_hit_timer), c.hits ? 0 : 1);
    EXPECT_EQ(Count(obj_gore_15), c.hits ? 10u : 0u);
    if (c.sprite == spr_954 && c.phase != 3) {
        EXPECT_EQ(Real(player, gml::kSlot_step_x), 8.0) << "the test's step stays";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Swings,
                         testing::Values(SwingCase{"Sprite954Pouncing", spr_954, 2, true},
                                         SwingCase{"Sprite954Stalking", spr_954, 1, true},
                                         SwingCase{"OtherSpritePouncing", spr_1, 2, false},
                                         SwingCase{"Sprite954WhileStunned", spr_954, 3, false}),
                         [](const testing::TestParamInfo<SwingCase>& info) { return std::string(info.param.name); });

// The first hit stuns (sounds 6 and 15, sprite 921, phase 3) and throws the three blood groups; the second kills:
// sounds 12 and 6, the shake, the corpse (sprite 922, turned by direction + 90, a random frame of 3), the animal gone.
TEST_F(ArenaAnimal, StunThenDeath)
{
    BuildArena();
    MakePlayer(kAnimalX - 12, kAnimalY, spr_954);
    GMLObjectInstance* animal = MakeAnimal(2);
    Slot(animal, gml::kSlot_wait_timer) = 0;
    // The first piece's y offset (drawn first) is 3, its x offset 0.
    std::vector<int32_t> draws(kBloodDraws, 0);
    draws[0] = 16384;
    ScriptRandom(draws);
    Step(animal);
    EXPECT_EQ(Int(animal, gml::kSlot_phase), 3);
    EXPECT_TRUE(Shows(animal, gml::spr_921));
    EXPECT_EQ(Real(animal, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Real(animal, gml::kSlot_image_index), 0.5) << "the stun's own block ran in the same step";
    EXPECT_EQ(SoundsPlayed(), (std::vector<int32_t>{6, 15}));
    EXPECT_EQ(Real(animal, gml::kSlot_death_direction), 0.0);

    std::vector<GMLObjectInstance*> first;
    for (gml::InstanceRecord* record : InstancesOf(obj_gore_15))
        first.push_back(record->instance);
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(Real(first[0], gml::kSlot_x), 105.0);
    EXPECT_EQ(Real(first[0], gml::kSlot_y), 100.0);
    EXPECT_EQ(Real(first[1], gml::kSlot_y), 97.0);
    EXPECT_EQ(Real(first[1], gml::kSlot_image_angle), 135.0) << "away from the point 8 px ahead";
    EXPECT_EQ(Real(first[1], gml::kSlot_direction), 135.0);
    EXPECT_EQ(Real(first[1], gml::kSlot_speed), 2.0);
    EXPECT_EQ(Real(first[1], gml::kSlot_image_yscale), 1.0);
    EXPECT_EQ(std::count_if(first.begin(), first.end(), [](GMLObjectInstance* p) { return Shows(p, gml::spr_90); }),
              8);
    EXPECT_EQ(Real(first[9], gml::kSlot_speed), 1.0) << "the second group's speed";
    std::vector<gml::InstanceRecord*> heavy = InstancesOf(obj_gore_13);
    ASSERT_EQ(heavy.size(), 4u);
    EXPECT_EQ(Real(heavy[0]->instance, gml::kSlot_x), 113.0) << "16 px ahead";
    EXPECT_EQ(Real(heavy[0]->instance, gml::kSlot_image_angle), -20.0);
    EXPECT_EQ(Real(heavy[0]->instance, gml::kSlot_image_xscale), 1.2);
    EXPECT_EQ(Real(heavy[0]->instance, gml::kSlot_friction), 0.15);

    Slot(animal, gml::kSlot_phase) = 2;
    Slot(animal, gml::kSlot_direction) = 30;
    std::vector<int32_t> death(kBloodDraws + 1, 0);
    death.back() = 30000;
    ScriptRandom(death);
    Step(animal);
    EXPECT_EQ(SoundsPlayed(), (std::vector<int32_t>{6, 15, 12, 6}));
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToInt(), 10);
    EXPECT_EQ(Count(obj_enemy_550), 0u);
    EXPECT_EQ(Count(obj_gore_15), 20u);
    GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_TRUE(Shows(corpse, gml::spr_922));
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 270.0) << "the pounce's direction toward the player (180) + 90";
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 2.0);
}

// The swipe: half a frame a step; its sound once, in the step that passes frame 7; kills 8 px ahead only past
// frame 8; at frame 14 back to stalking.
TEST_F(ArenaAnimal, TheSwipeSoundsOnceAndKillsPastFrameEight)
{
    BuildArena();
    MakePlayer(kAnimalX + 8);
    GMLObjectInstance* animal = MakeAnimal(3);
    Slot(animal, gml::kSlot_wait_timer) = 2;
    Slot(animal, gml::kSlot_image_index) = 0;
    Slot(animal, gml::kSlot_direction) = 0;
    Slot(animal, gml::kSlot_sprite_index) = gml::spr_921;
    ScriptRandom({20000});
    std::vector<double> frames;
    int32_t firstKillStep = -1;
    for (int32_t step = 1; step <= 31; ++step) {
        Step(animal);
        frames.push_back(Real(animal, gml::kSlot_image_index));
        if (firstKillStep < 0 && !m_calls.empty())
            firstKillStep = step;
    }
    EXPECT_EQ(frames[1], 0.0) << "the wait first, the frame held";
    EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{4});
    ASSERT_GT(firstKillStep, 0);
    EXPECT_EQ(frames[size_t(firstKillStep - 1)], 8.5);
    EXPECT_EQ(m_calls.front(), "scr_kill_player");
    EXPECT_TRUE(gml::Global(gml::kGlobal_attacker) == Slot(animal, gml::kSlot_id));
    EXPECT_EQ(Int(animal, gml::kSlot_phase), 1);
    EXPECT_TRUE(Shows(animal, gml::spr_924));
}

// Alarm 0 re-arms itself in every phase and sets the animation to 0.125, which stays on a blocked line and in
// the stun.
class Breathing : public ArenaAnimal, public testing::WithParamInterface<int32_t> {};

TEST_P(Breathing, AlarmZeroInEveryPhase)
{
    BuildArena();
    MakePlayer(300);
    GMLObjectInstance* animal = MakeAnimal(GetParam());
    m_lineBlocked = 1;
    ScriptRandom({16384});
    int32_t firedAt = 0;
    for (int32_t frame = 1; frame <= 32 && firedAt == 0; ++frame) {
        Frame();
        if (Real(animal, gml::kSlot_image_speed) == 0.125)
            firedAt = frame;
    }
    EXPECT_GE(firedAt, 29);
    EXPECT_LE(firedAt, 31);
    EXPECT_GE(Alarm0(animal), 78) << "re-armed at 30 + 50";
}

INSTANTIATE_TEST_SUITE_P(Phases, Breathing, testing::Values(0, 1, 2, 3));

// Without a player the animal stops; a stalking or pouncing one lies down.
TEST_F(ArenaAnimal, WithoutAPlayerItLiesDown)
{
    BuildArena();
    GMLObjectInstance* animal = MakeAnimal(2);
    Slot(animal, gml::kSlot_sprite_index) = gml::spr_923;
    Slot(animal, gml::kSlot_speed) = 3;
    Step(animal);
    EXPECT_EQ(Real(animal, gml::kSlot_speed), 0.0);
    EXPECT_TRUE(Shows(animal, gml::spr_920));
    EXPECT_EQ(Real(animal, gml::kSlot_image_speed), 0.075);
    EXPECT_EQ(Int(animal, gml::kSlot_phase), 2);
}

// The animation's end stops the idle animation and turns the stun's sprite into the pounce's.
TEST_F(ArenaAnimal, AnimationEnd)
{
    BuildArena();
    GMLObjectInstance* animal = MakeAnimal(0);
    Slot(animal, gml::kSlot_image_speed) = 0.125;
    gml::obj_enemy_550_animation_end(animal, animal);
    EXPECT_EQ(Real(animal, gml::kSlot_image_speed), 0.0);
    Slot(animal, gml::kSlot_sprite_index) = gml::spr_921;
    gml::obj_enemy_550_animation_end(animal, animal);
    EXPECT_TRUE(Shows(animal, gml::spr_923));
}

} // namespace
