/*
 * Runs a fire on the floor and the flame particles it throws out. The fire keeps two clocks,
 * image_index for the explosion and line_count for the flames, and its draw event advances both,
 * so their pace follows the number of draws and not of steps. Create has to run first, because it
 * stops the automatic animation and zeroes the flame clock. Particles are made through the maker's
 * own new_instance variable and get their flight from the caller. Whoever touches the fire is
 * replaced by a burning figure, made through the victim's new_instance, and the fire itself burns
 * on.
 */
#include "game/objects/set_pieces/SetPiece481Fire.h"

#include "engine/core/base/PNumbers.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace set_piece_481_fire {

constexpr double kTurns = 360;
constexpr int32_t kParticlesAtStart = 30;
constexpr double kParticleLeastSpeed = 2, kParticleSpeedSpread = 3;
constexpr double kParticleFriction = 0.15;
// Draws from about 1.5 to 2.5 round to 2, a third of the range of random(3), which gives one throw
// in three steps.
constexpr double kThrowOutChance = 3;
constexpr double kThrowOutReach = 20;
// Adds up to 0.5 at the full reach of 20 px, so particles that start farther out tend to leave
// faster.
constexpr double kThrowOutSpeedPerPixel = 0.025;

constexpr double kExplosionEnd = 8, kExplosionStep = 0.3;
constexpr int32_t kFireFrame = 8;
constexpr double kScorchGrowth = 0.15;
constexpr double kGlowGrowth = 0.05;
constexpr double kFlameStep = 0.25;
constexpr double kFlameTilt = 5;
constexpr double kFlamePulseRate = 10;

constexpr double kParticleLeastPace = 0.3, kParticlePaceSpread = 0.2;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }
// Cuts toward zero: 7.8 gives sub-image 7, and -0.75 gives 0.
int32_t Frame(double value) { return Quelm::truncateToInt32(value); }

// Amount 0 gives `from` and 1 gives `to`. Both handles must hold a colour, since what ToColour
// returns is dereferenced directly.
GMLColour Merged(const GMLVarHandle& from, const GMLVarHandle& to, double amount)
{
    return merge_color(*from.ToColour(), *to.ToColour(), amount);
}

// A particle 487 from the maker (its new_instance) at (x, y); the caller gives it its flight.
GMLVarHandle& Particle(GMLObjectInstance* maker, double x, double y)
{
    // The reference is to the maker's variable, not to one fixed particle. The next call puts a
    // new instance in it, so a caller must finish one particle before making another.
    GMLVarHandle& particle = Var(maker, kSlot_new_instance);
    instance_create(particle, x, y, obj_effect_487.ToObject());
    return particle;
}

// One layer of 486: its sprite at its position and angle (the caller's scale).
struct Layer486 {
    GMLObjectInstance* self;
    void Draw(const GMLVarHandle& sprite, int32_t frame, double xscale, double yscale, double angle,
              const GMLColour& colour, double alpha) const
    {
        draw_sprite_ext(sprite.ToSprite(), frame, Real(self, kSlot_x), Real(self, kSlot_y), xscale, yscale, angle,
                        &colour, alpha);
    }
};

void Explosion(GMLObjectInstance* self, double frame)
{
    const Layer486 layer{self};
    const double xscale = Real(self, kSlot_image_xscale), yscale = Real(self, kSlot_image_yscale);
    const double angle = Real(self, kSlot_image_angle);
    // The tint deepens with the frame and flickers: at frame 5 the amount lies between 0.4 and
    // 0.5.
    const GMLColour glow = Merged(c_white, c_yellow, frame * 0.1 * (0.8 + random_real(0.2)));
    layer.Draw(spr_844, Frame(frame), xscale, yscale, angle, glow, 1);
    // Orange trails by two frames and yellow by one, with white drawn last on top. The tests keep
    // a trailing frame from going below zero.
    if (frame >= 2)
        layer.Draw(spr_845, Frame(frame - 2), xscale, yscale, angle, *c_orange.ToColour(), 1);
    if (frame >= 1)
        layer.Draw(spr_845, Frame(frame - 1), xscale, yscale, angle, *c_yellow.ToColour(), 1);
    layer.Draw(spr_845, Frame(frame), xscale, yscale, angle, *c_white.ToColour(), 1);
}

void Fire(GMLObjectInstance* self)
{
    const Layer486 layer{self};
    const double xscale = Real(self, kSlot_image_xscale), yscale = Real(self, kSlot_image_yscale);
    const double angle = Real(self, kSlot_image_angle);

    // Later layers cover earlier ones, so they go from large to small: the scorch is 0.15 over the
    // fire's own scale, the red 0.05 to 0.1 over it, the yellow exactly at it. This leaves a dark
    // and a red rim showing.
    const GMLColour scorch = Merged(c_dkgray, c_black, 0.5 + random_real(0.5));
    layer.Draw(spr_844, kFireFrame, xscale + kScorchGrowth, yscale + kScorchGrowth, angle, scorch, 1);

    // In one call the later argument is drawn first: alpha, colour, y scale, x scale.
    const double redAlpha = 0.5 + random_real(0.5);
    const GMLColour red = Merged(c_red, c_orange, random_real(1));
    const double redYScale = yscale + kGlowGrowth + random_real(kGlowGrowth);
    const double redXScale = xscale + kGlowGrowth + random_real(kGlowGrowth);
    layer.Draw(spr_844, kFireFrame, redXScale, redYScale, angle, red, redAlpha);

    const double yellowAlpha = 1 - random_real(0.2);
    const GMLColour yellow = Merged(c_yellow, c_orange, random_real(0.35));
    layer.Draw(spr_844, kFireFrame, xscale, yscale, angle, yellow, yellowAlpha);

    // At 0.25 per draw the flames change sub-image every fourth draw, and the pulse turns 2.5
    // degrees, a full cycle in 144 draws. lengthdir_x swings between -0.4 and 0.4, which keeps the
    // alphas between 0.2 and 1.
    GMLVarHandle& count = Var(self, kSlot_line_count);
    count += kFlameStep;
    const double flame = count.ToReal();
    const GMLColour& white = *c_white.ToColour();
    // Two frames apart, pulsing a third of a cycle apart; a negative frame is drawn by its absolute value.
    layer.Draw(spr_846, Frame(flame - 1), xscale, yscale, angle - kFlameTilt, white,
               0.6 + lengthdir_x(0.4, kFlamePulseRate * flame));
    layer.Draw(spr_846, Frame(flame - 3), xscale, yscale, angle + kFlameTilt, white,
               0.6 + lengthdir_x(0.4, kFlamePulseRate * flame + 90));
    layer.Draw(spr_846, Frame(flame), xscale, yscale, angle, white,
               0.6 + lengthdir_x(0.4, kFlamePulseRate * flame + 180));
}

// The touched one (self here) burns: a figure 490 in its place heading along `heading`.
void Burn(GMLObjectInstance* victim, const GMLVarHandle& heading)
{
    GMLVarHandle& figure = Var(victim, kSlot_new_instance);
    instance_create(figure, Real(victim, kSlot_x), Real(victim, kSlot_y), obj_set_piece_part_490.ToObject());
    // The heading is a variable of the victim, so it is copied before the victim is destroyed.
    figure.Member(kSlot_direction) = heading;
    instance_destroy(GMLVarHandle(victim));
}

} // namespace set_piece_481_fire

void obj_set_piece_part_486_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481_fire;
    // Keeps the runtime from advancing image_index, which the draw event moves itself.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_line_count) = 0;
    Var(self, kSlot_image_angle) = random_real(kTurns);
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    for (int32_t i = 0; i < kParticlesAtStart; ++i) {
        GMLVarHandle& particle = Particle(self, x, y);
        particle.Member(kSlot_direction) = random_real(kTurns);
        particle.Member(kSlot_speed) = kParticleLeastSpeed + random_real(kParticleSpeedSpread);
        // Friction brings the burst to rest: a particle starting at speed 3 stops after 20 steps.
        particle.Member(kSlot_friction) = kParticleFriction;
    }
}

void obj_set_piece_part_486_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481_fire;
    if (round(random_real(kThrowOutChance)) != 2)
        return;
    GMLVarHandle& facing = Var(self, kSlot_facing);
    facing = random_real(kTurns);
    GMLVarHandle& reach = Var(self, kSlot_player_distance);
    reach = random_real(kThrowOutReach);
    // Start point and heading share one angle, so the particle moves straight away from the fire's
    // centre.
    GMLVarHandle& particle = Particle(self, Real(self, kSlot_x) + lengthdir_x(reach.ToReal(), facing.ToReal()),
                                      Real(self, kSlot_y) + lengthdir_y(reach.ToReal(), facing.ToReal()));
    particle.Member(kSlot_direction) = facing;
    particle.Member(kSlot_speed) = random_real(1) + kThrowOutSpeedPerPixel * reach.ToReal();
}

void obj_set_piece_part_486_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481_fire;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // The bound is tested twice on purpose: the draw that carries the frame from 7.8 to 8.1
    // already shows the fire, and from then on the frame stays put.
    if (frame < kExplosionEnd)
        frame += kExplosionStep;
    if (frame < kExplosionEnd)
        Explosion(self, frame.ToReal());
    else
        Fire(self);
}

void obj_set_piece_part_486_collision_obj_enemy_parent(GMLObjectInstance* /*self*/, GMLObjectInstance* other)
{
    using namespace set_piece_481_fire;
    if (Var(other, kSlot_object_index) == obj_enemy_162)
        return;
    Burn(other, Var(other, kSlot_direction));
}

void obj_set_piece_part_486_collision_obj_player(GMLObjectInstance* /*self*/, GMLObjectInstance* other)
{
    // The player's facing, not its direction.
    set_piece_481_fire::Burn(other, Var(other, kSlot_facing));
}

void obj_effect_487_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481_fire;
    Var(self, kSlot_image_speed) = kParticleLeastPace + random_real(kParticlePaceSpread);
    Var(self, kSlot_image_xscale) = 1 + random_real(1);
    Var(self, kSlot_image_yscale) = 1 + random_real(1);
    Var(self, kSlot_image_angle) = random_real(kTurns);
    Var(self, kSlot_sprite_index) = choose(spr_847, spr_848, spr_849);
    // Must follow the choice of sprite, as the count belongs to the chosen one. The step event
    // divides by it.
    Var(self, kSlot_image_count) = sprite_get_number(Var(self, kSlot_sprite_index).ToSprite());
}

void obj_effect_487_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481_fire;
    const double run = Real(self, kSlot_image_index) / Real(self, kSlot_image_count);
    // Halfway through the animation the amount is drawn between 0 and 0.5, anew in each step, so
    // the colour flickers as it yellows.
    Var(self, kSlot_image_blend) = GMLVarHandle(Merged(c_white, c_yellow, random_real(run)));
}

} // namespace gml
