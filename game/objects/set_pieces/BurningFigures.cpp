/*
 * Moves a thrown part until it bursts into fire, and a burning figure from its first flames to its
 * remains. The part adds up the distance it covers and ends when blocked, slow or far enough. The
 * figure wanders on a changing turn rate, bounces off solids and sheds a flame each step until
 * alarm 0 replaces it with remains, whose frames then advance to a last one. Steering relies on
 * GameMaker's link between direction and speed on one side and hspeed and vspeed on the other:
 * changing one pair updates the other.
 */
#include "game/objects/set_pieces/BurningFigures.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace burning_figures {

constexpr double kTurns = 360;
constexpr double kThrownAnimation = 0.25;
constexpr double kThrownFriction = 0.1;
// Friction of 0.1 a step brings a part thrown at speed 8 down to this after about 50 steps, if
// neither a solid nor the distance limit ends it first.
constexpr double kBurstSpeed = 3;

constexpr double kFigureSpeed = 2;
constexpr double kFigureAnimation = 0.25;
constexpr double kTurnRateSpread = 8;
// The step rounds a draw from 0 to 20 and looks for 2, which 1.5 to 2.5 gives: one step in 20 on
// average, or about ten new rates in a life of 200 steps.
constexpr double kNewTurnChance = 20;
constexpr int32_t kBurningSteps = 200;
constexpr int32_t kFlamesAtStart = 30;
constexpr double kFlameLeastSpeed = 2, kFlameSpeedSpread = 3;
constexpr double kFlameFriction = 0.15;
// The horizontal test looks four steps of motion ahead, the vertical one step.
constexpr double kLookAheadX = 4;
constexpr double kShadowAlpha = 0.5;

constexpr double kRemainsLastFrame = 10, kRemainsStep = 0.15;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Centred on zero, from -4 to 4 degrees a step, so left and right turns are equally likely: a draw
// of 6 gives +2.
double NewTurnRate() { return random_real(kTurnRateSpread) - kTurnRateSpread / 2; }

// Leaves the flame's handle in the figure's kSlot_new_instance, overwriting the one before;
// nothing here may rely on that slot across a call.
void Flame(GMLObjectInstance* figure)
{
    GMLVarHandle& flame = Var(figure, kSlot_new_instance);
    instance_create(flame, Real(figure, kSlot_x), Real(figure, kSlot_y), obj_effect_487.ToObject());
    flame.Member(kSlot_direction) = random_real(kTurns);
    // Speeds run from 2 to 5; by friction alone the slowest flame stops after about 14 steps and
    // the fastest after 34, which spreads them into a cloud.
    flame.Member(kSlot_speed) = random_real(kFlameSpeedSpread) + kFlameLeastSpeed;
    flame.Member(kSlot_friction) = kFlameFriction;
}

} // namespace burning_figures

void obj_set_piece_part_489_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace burning_figures;
    Var(self, kSlot_image_angle) = random_real(kTurns);
    Var(self, kSlot_image_speed) = kThrownAnimation;
    Var(self, kSlot_friction) = kThrownFriction;
    // Despite its name this slot counts the distance the part has travelled, so it must start at
    // zero.
    Var(self, kSlot_player_distance) = 0;
}

void obj_set_piece_part_489_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace burning_figures;
    GMLVarHandle& travelled = Var(self, kSlot_player_distance);
    travelled += Var(self, kSlot_speed);
    const GMLVarHandle me(self), them(other);
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    // Any one of three ends the flight: something solid at the present place, a speed of 3 or
    // less, or a distance beyond kSlot_throw_distance. Create does not set that limit, so it has
    // to come from the code that throws the part.
    const bool ends = !place_free(me, them, x, y) || Var(self, kSlot_speed) <= kBurstSpeed ||
                      travelled > Var(self, kSlot_throw_distance);
    // Kept as the game has it: while it overlaps the set piece that threw it, it never bursts.
    if (!ends || place_meeting(me, them, x, y, obj_set_piece_481))
        return;
    // Undo one step of motion so that the fire starts short of whatever blocked the part: at x =
    // 100 with hspeed 5 it is created at 95.
    Var(self, kSlot_x) -= Var(self, kSlot_hspeed);
    Var(self, kSlot_y) -= Var(self, kSlot_vspeed);
    GMLVarHandle& fire = Var(self, kSlot_new_instance);
    instance_create(fire, Real(self, kSlot_x), Real(self, kSlot_y), obj_set_piece_part_486.ToObject());
    instance_destroy(me);
    // Two sounds play together: one of a random pair, and the fire sound that the burning figure
    // also starts with.
    sound_play(choose(snd_22, snd_23).ToSound());
    sound_play(snd_56.ToSound());
}

void obj_set_piece_part_490_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace burning_figures;
    Var(self, kSlot_direction) = random_real(kTurns);
    Var(self, kSlot_speed) = kFigureSpeed;
    Var(self, kSlot_image_speed) = kFigureAnimation;
    // This slot holds the turn rate in degrees a step; the step adds it to the direction.
    Var(self, kSlot_enemy_array_126) = NewTurnRate();
    Var(self, kSlot_alarm).Index(0) = kBurningSteps;
    // A burst of 30 at the start; the step then adds one each time, for roughly 230 over the
    // figure's life.
    for (int32_t i = 0; i < kFlamesAtStart; ++i)
        Flame(self);
    sound_play(snd_56.ToSound());
}

void obj_set_piece_part_490_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& remains = Var(self, kSlot_new_instance);
    instance_create(remains, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                    obj_set_piece_part_494.ToObject());
    // Taken from the direction, not image_angle, because the figure is drawn turned by its
    // direction; the remains thus lie the way it was seen running.
    remains.Member(kSlot_image_angle) = Var(self, kSlot_direction);
    instance_destroy(GMLVarHandle(self));
}

void obj_set_piece_part_490_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace burning_figures;
    if (round(random_real(kNewTurnChance)) == 2)
        Var(self, kSlot_enemy_array_126) = NewTurnRate();
    const GMLVarHandle me(self), them(other);
    // place_free sees only solid instances, so the group has to be solid during the two tests
    // below and is released after them.
    solid_group_enable(me);
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    // At speed 2 straight along x this looks 8 px ahead. Both tests use the position read above,
    // and in a corner both components can flip in one step.
    if (!place_free(me, them, x + Real(self, kSlot_hspeed) * kLookAheadX, y))
        Var(self, kSlot_hspeed) = -Var(self, kSlot_hspeed);
    if (!place_free(me, them, x, y + Real(self, kSlot_vspeed)))
        Var(self, kSlot_vspeed) = -Var(self, kSlot_vspeed);
    // Leaves the walls, windows and 457/458 non-solid, whatever they were before.
    solid_group_disable(me);
    // Comes after the bounces because a flipped component changes the direction: heading 0 into a
    // wall becomes 180, and a turn rate of 3 then makes it 183.
    Var(self, kSlot_direction) += Var(self, kSlot_enemy_array_126);
    Flame(self);
}

void obj_set_piece_part_490_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace burning_figures;
    GMLSpriteRef* own = Var(self, kSlot_sprite_index).ToSprite();
    GMLSpriteRef* flames = spr_857.ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    const double xscale = Real(self, kSlot_image_xscale), yscale = Real(self, kSlot_image_yscale);
    const double course = Real(self, kSlot_direction);
    const GMLColour* shadow = c_black.ToColour();
    // Both shadows go down before either sprite, so the figure's shadow never darkens its flames.
    // All four draws share one frame number and the same course.
    draw_sprite_ext(flames, frame, x + 1, y + 1, xscale, yscale, course, shadow, kShadowAlpha);
    draw_sprite_ext(own, frame, x + 1, y + 1, xscale, yscale, course, shadow, kShadowAlpha);
    const GMLColour* blend = Var(self, kSlot_image_blend).ToColour();
    const double alpha = Real(self, kSlot_image_alpha);
    draw_sprite_ext(flames, frame, x, y, xscale, yscale, course, blend, alpha);
    draw_sprite_ext(own, frame, x, y, xscale, yscale, course, blend, alpha);
}

void obj_set_piece_part_494_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace burning_figures;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // From frame 0 this adds 0.15 for 67 steps and stops at about 10.05, which still shows frame
    // 10.
    if (frame < kRemainsLastFrame)
        frame += kRemainsStep;
}

} // namespace gml
