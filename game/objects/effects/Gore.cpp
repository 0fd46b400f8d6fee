/*
 * Gives the blood effects and sliding pieces their random looks, then moves them through their
 * short lives. The create handlers fill the instance's variable slots and the step handlers read
 * them back, so frame, speed, spin and blend carry all the state from step to step. Flying drops
 * and large bursts create obj_gore_14 pools, which grow by their own frame step and then go to
 * scr_stamp_on_surface, as splats do at their animation end. Random numbers are drawn in a fixed
 * order, so moving a draw changes the results of those after it.
 */
#include "game/objects/effects/Gore.h"

#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kGorePoolLastFrame = 4;
constexpr double kGoreMistLastFrame = 8.3;
constexpr double kGorePieceFriction = 0.1;
constexpr double kGorePieceSpin = 8;

// A large burst's pool drops: from frame 4 on, reach - (frame - 4) x shrink px along the burst's angle.
struct GoreBurstDrop {
    // The address of the sprite's handle, not a copy, so its value is read when the burst's step
    // compares it and not when this table is built.
    const GMLVarHandle* sprite;
    double reach;
    double shrink;
};
// At frame 4 the drops land 38 or 64 px out; at frame 6 it is 38 - 2 x 8 = 22 or 64 - 2 x 13 = 38
// px.
const GoreBurstDrop kGoreBurstDrops[] = {{&spr_105, 38, 8}, {&spr_106, 64, 13}};

double GoreReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }
const GMLColour& GoreColour(const GMLVarHandle& value) { return *value.ToColour(); }

// Red towards maroon by the amount.
GMLVarHandle GoreRed(double amount)
{
    return GMLVarHandle(merge_color(GoreColour(c_red), GoreColour(c_maroon), amount));
}

// Light grey towards white by the speed (merge_color's normalisation: 1 to 2 give white, 2 and more their fraction).
GMLVarHandle GoreMaskPieceTint(GMLObjectInstance* self)
{
    return GMLVarHandle(merge_color(GoreColour(c_ltgray), GoreColour(c_white), GoreReal(self, kSlot_speed)));
}

// spin := random(8) x a sign, the sign drawn first.
void GoreSpin(GMLObjectInstance* self)
{
    // The rounding gives 0 or 1, so the sign is -1 or 1 and never 0. It has a statement of its own
    // because C++ does not fix the order of two draws inside one product.
    const int32_t sign = round(random_real(1)) * 2 - 1;
    Var(self, kSlot_prop_value_217) = random_real(kGorePieceSpin) * sign;
}

// The spinning pieces' start up to the angle: sliding, the spin, still, at a random angle.
void GorePieceStart(GMLObjectInstance* self)
{
    Var(self, kSlot_friction) = kGorePieceFriction;
    GoreSpin(self);
    Var(self, kSlot_prop_value_234) = 0;
    // Stops the animation, so the frame a create handler picks afterwards stays.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_angle) = random_real(360);
}

} // namespace

void obj_gore_13_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0.25 + random_real(0.1);
    GMLVarHandle& xscale = Var(self, kSlot_image_xscale);
    // One draw serves both axes, so the spray keeps its proportions.
    xscale = 0.5 + random_real(0.3);
    Var(self, kSlot_image_yscale) = xscale;
}

void obj_gore_15_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_yscale) = round(random_real(1)) * 2 - 1;
    // The speed loses 0.2 a step and the frame is twice the speed, so the frame falls by 0.4 a
    // step: a drop thrown at speed 3 starts at frame 6 and comes to rest after about 15 steps.
    Var(self, kSlot_friction) = 0.2;
}

void obj_gore_15_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const GMLVarHandle& speed = Var(self, kSlot_speed);
    Var(self, kSlot_image_index) = speed * 2;
    // A drop that was given no speed meets this on its first step and turns into a pool where it
    // stands.
    if (speed <= 0) {
        GMLVarHandle& pool = Var(self, kSlot_new_instance);
        instance_create(pool, GoreReal(self, kSlot_x), GoreReal(self, kSlot_y), obj_gore_14.ToObject());
        // Copied after instance_create, whose create handler sets the pool's angle, alpha and
        // blend but not its scales. A yscale of -1 carries the drop's mirroring over.
        pool.Member(kSlot_image_xscale) = Var(self, kSlot_image_xscale);
        pool.Member(kSlot_image_yscale) = Var(self, kSlot_image_yscale);
        instance_destroy(self);
    }
}

void obj_gore_14_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The step handler advances the frame by frame_step itself, so the built-in animation has to
    // stay off or the two would add up.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_angle) = random_real(360);
    // At 0.2 to 0.25 a step, the pool needs about 16 to 20 steps from frame 0 to frame 4.
    Var(self, kSlot_frame_step) = 0.2 + random_real(0.05);
    Var(self, kSlot_prop_flag_69) = 0;
    Var(self, kSlot_image_alpha) = 1;
    Var(self, kSlot_image_blend) = GoreRed(random_real(0.1));
}

void obj_gore_14_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // The last addition may carry the frame past 4 by less than one frame_step, so the test is for
    // less than 4 and not for equality.
    if (frame < kGorePoolLastFrame) {
        frame += Var(self, kSlot_frame_step);
        return;
    }
    // Spread: it waits, retrying every step, until the decal surface exists.
    Var(self, kSlot_image_speed) = 0;
    if (surface_exists(Global(kGlobal_decal_surface).ToSurface()))
        scr_stamp_on_surface(self, other, Global(kGlobal_decal_surface), GMLVarHandle(0));
}

void obj_gore_16_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_index) = 1;
    Var(self, kSlot_image_xscale) = 0.8 + random_real(0.4);
    Var(self, kSlot_image_yscale) = 0.8 + random_real(0.4);
    Var(self, kSlot_image_angle) = random_real(360);
    Var(self, kSlot_image_speed) = 0.1 + random_real(0.3);
    Var(self, kSlot_image_blend) = GoreRed(0.5);
}

void obj_gore_16_other7(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Stopped ahead of the surface test, so the splat holds its frame on every path below.
    Var(self, kSlot_image_speed) = 0;
    // Without the floor surface the splat stays frozen for good: the animation end does not come again.
    if (!surface_exists(Global(kGlobal_floor_surface).ToSurface()))
        return;
    // Create blends the splat halfway from red to maroon, so aqua is met only if the blend was
    // changed later; such a splat is marked active and not stamped.
    if (Var(self, kSlot_image_blend) == c_aqua)
        Var(self, kSlot_active) = 1;
    else
        scr_stamp_on_surface(self, other, Global(kGlobal_floor_surface), GMLVarHandle(0));
}

void obj_gore_32_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0.2 + random_real(0.1);
    Var(self, kSlot_sprite_index) = choose(spr_105, spr_106);
    Var(self, kSlot_image_angle) = random_real(360);
    Var(self, kSlot_image_blend) = GoreRed(random_real(1));
}

void obj_gore_32_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // An instance has one sprite, so at most one row applies. Rounding a value from 0 to 3 gives 2
    // between 1.5 and 2.5, a chance of one in three per step.
    for (const GoreBurstDrop& drop : kGoreBurstDrops) {
        // In the order written: the chance is drawn only for the burst's own sprite, whatever its frame.
        if (!(Var(self, kSlot_sprite_index) == *drop.sprite) || round(random_real(3)) != 2 ||
            !(Var(self, kSlot_image_index) >= kGorePoolLastFrame))
            continue;
        const double f = GoreReal(self, kSlot_image_index), angle = GoreReal(self, kSlot_image_angle);
        const double reach = drop.reach - (f - kGorePoolLastFrame) * drop.shrink;
        // Named locals fix the draw order, y before x, which C++ leaves open among call arguments.
        // With the 2 px taken off below, each moves the drop by -2 to 2 px.
        const double jitterY = random_real(4);
        const double jitterX = random_real(4);
        GMLVarHandle& pool = Var(self, kSlot_new_instance);
        instance_create(pool, GoreReal(self, kSlot_x) + lengthdir_x(reach, angle) - 2 + jitterX,
                        GoreReal(self, kSlot_y) + lengthdir_y(reach, angle) - 2 + jitterY, obj_gore_14.ToObject());
        pool.Member(kSlot_image_xscale) = 0.25 + random_real(0.75);
        // Read back from the pool rather than drawn again, so it spreads evenly at 0.25 to 1 of
        // its size.
        pool.Member(kSlot_image_yscale) = pool.Member(kSlot_image_xscale);
    }
}

void obj_gore_849_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0.15 + random_real(0.05);
    Var(self, kSlot_image_alpha) = 0.25;
    Var(self, kSlot_image_angle) = random_real(360);
    Var(self, kSlot_friction) = 0.1;
}

void obj_gore_849_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Counted from frame 0, the mist lasts about 42 to 56 steps at 0.15 to 0.2 frames a step. Its
    // sprite needs at least nine frames, or the index would wrap before it passes 8.3.
    if (Var(self, kSlot_image_index) > kGoreMistLastFrame)
        instance_destroy(self);
}

void obj_gore_399_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GorePieceStart(self);
    Var(self, kSlot_image_index) = choose(GMLVarHandle(0), GMLVarHandle(1));
}

void obj_effect_820_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_friction) = kGorePieceFriction;
    // GorePieceStart is not used here because it would also draw a random angle.
    GoreSpin(self);
    Var(self, kSlot_prop_value_234) = 0;
    Var(self, kSlot_image_speed) = 0;
}

void obj_gore_211_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GorePieceStart(self);
    Var(self, kSlot_sprite_index) = choose(spr_440, spr_441);
    // The piece shows the worn mask.
    Var(self, kSlot_image_index) = Global(kGlobal_mask_number);
    // Takes the speed held at creation; shared_step_spin_by_speed does not refresh the tint, while
    // obj_gore_400_step does.
    Var(self, kSlot_image_blend) = GoreMaskPieceTint(self);
    // Needs the spin drawn in GorePieceStart, so that call comes first: an angle of 100 with a
    // spin of -5 starts at 95.
    Var(self, kSlot_image_angle) += Var(self, kSlot_prop_value_217);
}

void obj_gore_400_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_blend) = GoreMaskPieceTint(self);
    // The speed plays no part here, so the piece goes on turning after friction has stopped its
    // slide.
    Var(self, kSlot_image_angle) += Var(self, kSlot_prop_value_217);
}

void shared_step_spin_by_speed(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // A spin of 4 turns the piece 12 degrees at speed 3, 2 degrees at speed 0.5 and not at all at
    // rest.
    Var(self, kSlot_image_angle) += Var(self, kSlot_prop_value_217) * Var(self, kSlot_speed);
}

void shared_draw_plain(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(),
                    GoreReal(self, kSlot_x), GoreReal(self, kSlot_y), GoreReal(self, kSlot_image_xscale),
                    GoreReal(self, kSlot_image_yscale), GoreReal(self, kSlot_image_angle),
                    Var(self, kSlot_image_blend).ToColour(), GoreReal(self, kSlot_image_alpha));
}

} // namespace gml
