#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/BurningFigures.h"
#include "game/objects/set_pieces/SetPiece481Fire.h"
#include "game/objects/world/Triggers.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/values/GMLColours.h"
#include "tests/game/objects/set_pieces/SetPiece414World.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace setpiece414test;

// Draws of a particle 487's create (pace, x scale, y scale, angle, sprite), and of one thrown with its flight.
constexpr size_t kParticleCreate = 5;
constexpr size_t kParticle = kParticleCreate + 2;
// A fire's create: its angle and 30 particles.
constexpr size_t kFireCreate = 1 + 30 * kParticle;
// A burning figure's create: direction, turn rate, 30 particles.
constexpr size_t kFigureCreate = 2 + 30 * kParticle;

class SetPiece481Fire : public SetPiece414World {
protected:
    gml::GMLObjectInstance* Fire(double x, double y)
    {
        return Make(obj_set_piece_part_486, x, y, Zeros(kFireCreate));
    }
    void Draw(gml::GMLObjectInstance* fire) { gml::obj_set_piece_part_486_draw(fire, fire); }
};

// The fire's and the particles' handlers are the program's entries; the particle ends at its animation end.
TEST_F(SetPiece481Fire, TheFiresHandlersAreInTheTables)
{
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    const Row rows[] = {
        {obj_set_piece_part_486, gml::eGMLEvent_Create, 0, &gml::obj_set_piece_part_486_create},
        {obj_set_piece_part_486, gml::eGMLEvent_Step, 0, &gml::obj_set_piece_part_486_step},
        {obj_set_piece_part_486, gml::eGMLEvent_Draw, 0, &gml::obj_set_piece_part_486_draw},
        {obj_set_piece_part_486, gml::eGMLEvent_Collision, obj_enemy_parent,
         &gml::obj_set_piece_part_486_collision_obj_enemy_parent},
        {obj_set_piece_part_486, gml::eGMLEvent_Collision, obj_player, &gml::obj_set_piece_part_486_collision_obj_player},
        {obj_effect_487, gml::eGMLEvent_Create, 0, &gml::obj_effect_487_create},
        {obj_effect_487, gml::eGMLEvent_Step, 0, &gml::obj_effect_487_step},
        {obj_effect_487, gml::eGMLEvent_Draw, 0, nullptr},
        {obj_effect_487, gml::eGMLEvent_Other, 7, &gml::shared_destroy_self},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

// A particle: pace 0.3 to 0.5, scales 1 to 2 drawn x first, a random angle, one of the sprites 847 to 849 by one
// draw, whose frame count it keeps; each step it yellows by a draw of its run so far; it ends with its animation.
TEST_F(SetPiece481Fire, AParticleYellowsAsItRunsAndEndsWithItsAnimation)
{
    BuildTrapRoom({"....", "...."});
    gml::GMLObjectInstance* particle =
        Make(obj_effect_487, 32, 16, {kHalf, DrawOf(0.25), DrawOf(0.75), kHalf, 32767});
    EXPECT_DOUBLE_EQ(Real(particle, gml::kSlot_image_speed), 0.4);
    EXPECT_EQ(Real(particle, gml::kSlot_image_xscale), 1.25);
    EXPECT_EQ(Real(particle, gml::kSlot_image_yscale), 1.75);
    EXPECT_EQ(Real(particle, gml::kSlot_image_angle), 180.0);
    EXPECT_EQ(Int(particle, gml::kSlot_sprite_index), spr_849);
    EXPECT_EQ(Int(particle, 399), 5) << "the sprite's frame count";
    Slot(particle, gml::kSlot_image_index) = 2.5;
    ScriptRandom({32767});
    gml::obj_effect_487_step(particle, particle);
    const gml::GMLColour& tint = *Slot(particle, gml::kSlot_image_blend).ToColour();
    EXPECT_NEAR(gml::color_get_blue(tint), 0.5, 1e-4) << "white merged halfway (2.5 of 5 frames) to yellow";
    Slot(particle, gml::kSlot_image_index) = 0;
    int32_t steps = 0;
    while (Count(obj_effect_487) && steps < 20) {
        FrameWith({0});
        ++steps;
    }
    EXPECT_EQ(steps, 13) << "5 frames at 0.4 a step";
}

// The create: still, at a random angle, with 30 particles thrown out at 2 to 5 with friction 0.15.
TEST_F(SetPiece481Fire, CreateThrowsThirtyParticles)
{
    BuildTrapRoom({"....", "...."});
    std::vector<int32_t> draws = {kHalf};
    for (int32_t i = 0; i < 30; ++i) {
        draws.insert(draws.end(), kParticleCreate, 0);
        draws.insert(draws.end(), {DrawOf(0.25), kHalf});
    }
    gml::GMLObjectInstance* fire = Make(obj_set_piece_part_486, 32, 16, draws);
    EXPECT_EQ(Real(fire, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Real(fire, gml::kSlot_line_count), 0.0);
    EXPECT_EQ(Real(fire, gml::kSlot_image_angle), 180.0);
    const std::vector<gml::GMLObjectInstance*> particles = All(obj_effect_487);
    ASSERT_EQ(particles.size(), 30u);
    EXPECT_EQ(Position(particles.back()), "(32, 16)");
    EXPECT_EQ(Real(particles.back(), gml::kSlot_direction), 90.0);
    EXPECT_EQ(Real(particles.back(), gml::kSlot_speed), 3.5);
    EXPECT_EQ(Real(particles.back(), gml::kSlot_friction), 0.15);
}

struct FireStepCase {
    const char* name;
    int32_t chanceDraw;
    bool throws;
};

class SetPiece481FireSteps : public SetPiece481Fire, public testing::WithParamInterface<FireStepCase> {};

// One step in three (round(random(3)) = 2) throws a particle out from up to 20 px about the fire along a random
// angle, at random(1) plus 0.025 per pixel.
TEST_P(SetPiece481FireSteps, OneParticleInThree)
{
    const FireStepCase& c = GetParam();
    BuildTrapRoom({"......", "......", "......"});
    gml::GMLObjectInstance* fire = Fire(48, 24);
    const size_t before = Count(obj_effect_487);
    std::vector<int32_t> draws = {c.chanceDraw};
    if (c.throws) {
        draws.insert(draws.end(), {DrawOf(0.25), kHalf});
        draws.insert(draws.end(), kParticleCreate, 0);
        draws.push_back(kHalf);
    }
    ScriptRandom(draws);
    gml::obj_set_piece_part_486_step(fire, fire);
    ASSERT_EQ(Count(obj_effect_487), before + (c.throws ? 1 : 0));
    if (!c.throws)
        return;
    gml::GMLObjectInstance* particle = All(obj_effect_487).back();
    EXPECT_EQ(Real(fire, gml::kSlot_facing), 90.0);
    EXPECT_EQ(Real(fire, gml::kSlot_player_distance), 10.0);
    EXPECT_EQ(Position(particle), "(48, 14)");
    EXPECT_EQ(Real(particle, gml::kSlot_direction), 90.0);
    EXPECT_DOUBLE_EQ(Real(particle, gml::kSlot_speed), 0.5 + 0.025 * 10);
}

INSTANTIATE_TEST_SUITE_P(Chances, SetPiece481FireSteps,
                         testing::Values(FireStepCase{"RoundsToTwo", DrawOf(0.5), true},
                                         FireStepCase{"JustBelowOneAndAHalf", DrawOf(0.49), false},
                                         FireStepCase{"RoundsToThree", 32767, false}),
                         CaseName<FireStepCase>);

struct ExplosionLayerCase {
    const char* name;
    double frameBefore;
    std::vector<int32_t> sprites; // in order
    std::vector<int32_t> frames;
};

class SetPiece481Explosion : public SetPiece481Fire, public testing::WithParamInterface<ExplosionLayerCase> {};

// The explosion: the draw first advances the frame by 0.3, then the glow 844 and the layers of 845 two and one
// frames behind (once they have frames) under the newest.
TEST_P(SetPiece481Explosion, LayersByTheFrame)
{
    const ExplosionLayerCase& c = GetParam();
    BuildTrapRoom({"....", "...."});
    gml::GMLObjectInstance* fire = Fire(32, 16);
    Slot(fire, gml::kSlot_image_index) = c.frameBefore;
    ScriptRandom({0});
    SetPieceDrawCapture capture;
    Draw(fire);
    std::vector<int32_t> sprites, frames;
    for (const gml::GMLSpriteDraw& item : capture.items) {
        sprites.push_back(item.spriteIndex);
        frames.push_back(item.subimage);
    }
    EXPECT_EQ(sprites, c.sprites);
    EXPECT_EQ(frames, c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SetPiece481Explosion,
    testing::Values(ExplosionLayerCase{"First", 0, {spr_844, spr_845}, {0, 0}},
                    ExplosionLayerCase{"OneFrameIn", 0.8, {spr_844, spr_845, spr_845}, {1, 0, 1}},
                    ExplosionLayerCase{"Later", 6, {spr_844, spr_845, spr_845, spr_845}, {6, 4, 5, 6}}),
    CaseName<ExplosionLayerCase>);

// The explosion advances once per draw, 0.3 each, and the 27th draw is the fire's first; a room drawn in two views
// runs it twice as fast (the steps leave the frame alone).
TEST_F(SetPiece481Fire, TheExplosionAdvancesPerDrawnView)
{
    BuildTrapRoom({"....", "...."});
    gml::GMLObjectInstance* single = Fire(16, 16);
    gml::GMLObjectInstance* doubled = Fire(48, 16);
    for (int32_t i = 0; i < 13; ++i) {
        // The glow's draw per explosion draw; each step's chance of a particle (none here).
        ScriptRandom(Zeros(1 + 1 + 2 + 1));
        Draw(single);
        gml::obj_set_piece_part_486_step(single, single);
        Draw(doubled);
        Draw(doubled);
        gml::obj_set_piece_part_486_step(doubled, doubled);
    }
    EXPECT_NEAR(Real(single, gml::kSlot_image_index), 13 * 0.3, 1e-9);
    EXPECT_NEAR(Real(doubled, gml::kSlot_image_index), 26 * 0.3, 1e-9);
    EXPECT_EQ(Real(doubled, gml::kSlot_line_count), 0.0) << "still exploding";
    ScriptRandom(Zeros(7));
    Draw(doubled);
    EXPECT_GE(Real(doubled, gml::kSlot_image_index), 8.0);
    EXPECT_EQ(Real(doubled, gml::kSlot_line_count), 0.25) << "the 27th draw is the fire's";
}

// The fire's layers (golden): the scorch, the red glow (its draws: alpha, colour, y scale, x scale), the yellow
// glow (alpha, then colour), and three flame layers two frames apart, the second on a negative frame drawn by its
// absolute value in the fire's first draws.
TEST_F(SetPiece481Fire, TheFiresLayers)
{
    BuildTrapRoom({"....", "...."});
    gml::GMLObjectInstance* fire = Fire(32, 16);
    Slot(fire, gml::kSlot_image_index) = 8;
    Slot(fire, gml::kSlot_image_angle) = 20;
    SetPieceDrawCapture capture;
    ScriptRandom({kHalf, DrawOf(1.0 / 8), DrawOf(3.0 / 8), kHalf, 32767, DrawOf(0.5), DrawOf(0.25)});
    Draw(fire);
    Slot(fire, gml::kSlot_line_count) = 6;
    ScriptRandom(Zeros(7));
    Draw(fire);
    KIT_EXPECT_GOLDEN(capture.lines, std::string(SET_PIECES_GOLDEN_DIR) + "/set_piece_486_fire.txt");
}

struct BurnCase {
    const char* name;
    int32_t toucher;
    bool burns;
    double heading; // of the figure: the enemy's direction (30) or the player's facing (60)
};

class SetPiece481Burning : public SetPiece481Fire, public testing::WithParamInterface<BurnCase> {};

// Touching the fire (the collision pass), an enemy other than 162 or the player becomes a burning figure at its
// place heading along the enemy's direction or the player's facing; the player leaves no body.
TEST_P(SetPiece481Burning, WhoTouchesTheFireBurns)
{
    const BurnCase& c = GetParam();
    BuildTrapRoom({"......", "......"});
    Fire(48, 16);
    gml::GMLObjectInstance* toucher = Make(c.toucher, 52, 16);
    Slot(toucher, gml::kSlot_direction) = 30;
    Slot(toucher, gml::kSlot_facing) = 60;
    if (c.burns)
        ScriptRandom(Zeros(kFigureCreate));
    CollisionPass();
    EXPECT_EQ(Count(c.toucher), c.burns ? 0u : 1u);
    ASSERT_EQ(Count(obj_set_piece_part_490), c.burns ? 1u : 0u);
    if (!c.burns)
        return;
    gml::GMLObjectInstance* figure = First(obj_set_piece_part_490);
    EXPECT_LE(gml::point_distance(52, 16, Real(figure, gml::kSlot_x), Real(figure, gml::kSlot_y)), 2.0 + 1e-9)
        << "made where the toucher stood; the collision pass then moves it one step at its speed 2";
    EXPECT_EQ(Real(figure, gml::kSlot_direction), c.heading);
    EXPECT_EQ(Count(obj_player_dead), 0u) << "no body is left";
    EXPECT_EQ(SoundsPlayed(), "56");
}

INSTANTIATE_TEST_SUITE_P(Touchers, SetPiece481Burning,
                         testing::Values(BurnCase{"Enemy", obj_enemy_28, true, 30},
                                         BurnCase{"Enemy162WalksThrough", obj_enemy_162, false, 0},
                                         BurnCase{"Player", obj_player, true, 60}),
                         CaseName<BurnCase>);

} // namespace
