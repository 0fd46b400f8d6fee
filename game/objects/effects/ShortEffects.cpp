/*
 * Runs short-lived visual objects whose create events randomise their look and whose step or draw
 * events end them. Moving pieces turn by a stored spin each step until friction or a wall brings
 * their speed to 0, then go through a shared rest test to be stamped into the global decal
 * surface. The timed ones count down a timer, a frame or a radius and destroy themselves. Helpers
 * hold the random draws in a fixed order, and drawing code that changes the blend mode sets it
 * back to normal before it returns.
 */
#include "game/objects/effects/ShortEffects.h"

#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLShadowedDrawing.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kEffectPieceMarker = 0.1; // an ejected piece's start speed until it is seen moving
constexpr double kEffectBakedShardAlpha = 0.85;
constexpr double kEffectFlyingShardAlpha = 0.5;
constexpr double kEffectShardShadowAlpha = 0.25;
constexpr double kEffectSmokeLastFrame = 7.7;
constexpr double kEffectRingStart = 20;
constexpr double kEffectRingShrink = 2;
constexpr double kEffectDecalCell = 16;
constexpr int32_t kEffectBlendNormal = 0, kEffectBlendAdditive = 1, kEffectBlendSubtractive = 2;

double EffectReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }
const GMLColour& EffectColour(const GMLVarHandle& value) { return *value.ToColour(); }

// The flash's tint: white towards a yellow-orange, the outer amount drawn before the inner one.
void EffectFlashTint(GMLObjectInstance* self)
{
    // Separate statements fix the order of the two draws; written as arguments of nested calls,
    // C++ would leave that order unspecified.
    const double outer = random_real(1);
    const double inner = random_real(1);
    const GMLColour warm = merge_color(EffectColour(c_yellow), EffectColour(c_orange), inner);
    Var(self, kSlot_image_blend) = GMLVarHandle(merge_color(EffectColour(c_white), warm, outer));
}

// spin := a sign x random(range), the sign drawn first.
void EffectSpin(GMLObjectInstance* self, double range)
{
    // The rounded draw is 0 or 1, which becomes -1 or 1. With a range of 8, a first draw of 0.3
    // gives -1 and a second result of 5 gives a spin of -5 degrees per step.
    const int32_t sign = round(random_real(1)) * 2 - 1;
    Var(self, kSlot_prop_value_217) = sign * random_real(range);
}

// A random angle and frame, still (frames wrap by the sprite's count).
void EffectRandomLook(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_angle) = random_real(360);
    Var(self, kSlot_image_index) = floor(random_real(10000));
}

// At rest while the decal surface exists: time to be stamped into it.
bool EffectBakeAtRest(GMLObjectInstance* self)
{
    // While the surface does not exist, a resting piece stays a live instance and is tested again
    // in each step.
    return Var(self, kSlot_speed) == 0 && surface_exists(Global(kGlobal_decal_surface).ToSurface());
}

// Stamped with its shadow, and gone.
void EffectStamp(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_stamp_on_surface(self, other, Global(kGlobal_decal_surface), GMLVarHandle(1));
}

// Callers set the friction themselves before this call; the draws here then run as sign, spin,
// angle and frame, an order to keep if the random sequence matters.
void EffectShardCreate(GMLObjectInstance* self, const GMLVarHandle& blend)
{
    EffectSpin(self, 8);
    Var(self, kSlot_prop_value_234) = 0;
    EffectRandomLook(self);
    Var(self, kSlot_image_blend) = blend;
}

void EffectGradientRectangle(GMLObjectInstance* self, bool topToBottom)
{
    const double x = EffectReal(self, kSlot_x), y = EffectReal(self, kSlot_y);
    const GMLColour* back = Var(self, kSlot_back_colour).ToColour();
    const GMLColour* text = Var(self, kSlot_text_colour).ToColour();
    draw_set_blend_mode(kEffectBlendSubtractive);
    // The scales count cells of 16 pixels, so an image_xscale of 2 makes the rectangle 32 pixels
    // wide.
    const double right = x + kEffectDecalCell * EffectReal(self, kSlot_image_xscale);
    const double bottom = y + kEffectDecalCell * EffectReal(self, kSlot_image_yscale);
    // The corner colours go clockwise from the top left. Equal left and right pairs give the
    // horizontal gradient, equal top and bottom pairs the vertical one.
    draw_rectangle_color(x, y, right, bottom, back, topToBottom ? back : text, text, topToBottom ? text : back);
    // The blend mode is shared drawing state; left as it was, it would affect whatever is drawn
    // next.
    draw_set_blend_mode(kEffectBlendNormal);
}

} // namespace

void obj_effect_17_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    EffectFlashTint(self);
    GMLVarHandle& xscale = Var(self, kSlot_image_xscale);
    // One draw serves both axes, so the flash keeps its proportions.
    xscale = 1 + random_real(0.1);
    Var(self, kSlot_image_yscale) = xscale;
    Var(self, kSlot_image_speed) = 1 - random_real(0.3);
}

void obj_effect_17_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { EffectFlashTint(self); }

void obj_effect_17_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    draw_self_small_shadow(GMLVarHandle(self), GMLVarHandle(other));
}

void obj_effect_18_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0.25 + random_real(0.05);
}

void obj_effect_18_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // From frame 0, a speed of 0.25 to 0.3 passes this limit after roughly 26 to 31 steps.
    if (Var(self, kSlot_image_index) > kEffectSmokeLastFrame)
        instance_destroy(self);
}

void obj_effect_35_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_friction) = 0.1;
    EffectSpin(self, 5);
    // The marker is not zero because the step divides by this slot, even for a piece that has
    // never moved.
    Var(self, kSlot_prop_value_234) = kEffectPieceMarker;
}

void obj_effect_35_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& speed = Var(self, kSlot_speed);
    GMLVarHandle& start = Var(self, kSlot_prop_value_234);
    // The first positive speed replaces the marker and becomes the reference for the fade.
    if (start == kEffectPieceMarker && speed > 0)
        start = speed;
    // With a first speed of 4, a current speed of 2 gives 0.5, halfway between light grey and
    // white. At rest the amount is 0, so the blend is plain light grey by the time the piece is
    // stamped.
    const double amount = speed.ToReal() * (1 / start.ToReal());
    Var(self, kSlot_image_blend) = GMLVarHandle(merge_color(EffectColour(c_ltgray), EffectColour(c_white), amount));
    Var(self, kSlot_image_angle) += Var(self, kSlot_prop_value_217);
    if (EffectBakeAtRest(self))
        EffectStamp(self, other);
}

void obj_effect_35_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // With the speed at 0, the rest test in the step event can stamp the piece where it hit.
    Var(self, kSlot_speed) = 0;
}

void obj_effect_36_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_friction) = 0.15;
    EffectSpin(self, 8);
    Var(self, kSlot_prop_value_234) = 0;
    EffectRandomLook(self);
}

void obj_effect_216_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_friction) = 0.15;
    EffectSpin(self, 8);
    EffectRandomLook(self);
}

void obj_effect_216_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_angle) += Var(self, kSlot_prop_value_217);
    if (EffectBakeAtRest(self))
        EffectStamp(self, other);
}

void obj_glass_shard_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_friction) = 0.1;
    EffectShardCreate(self, c_aqua);
}

void obj_gore_189_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The friction is drawn before the spin's sign.
    Var(self, kSlot_friction) = 0.05 + random_real(0.05);
    EffectShardCreate(self, c_black);
}

void obj_glass_shard_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& start = Var(self, kSlot_prop_value_234);
    if (start == 0)
        start = Var(self, kSlot_speed);
    Var(self, kSlot_image_angle) += Var(self, kSlot_prop_value_217);
    if (EffectBakeAtRest(self)) {
        // This alpha is set just for the stamp: the shard's own draw uses a constant and does not
        // read image_alpha.
        Var(self, kSlot_image_alpha) = kEffectBakedShardAlpha;
        EffectStamp(self, other);
    }
}

void obj_glass_shard_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = EffectReal(self, kSlot_x), y = EffectReal(self, kSlot_y);
    const double xscale = EffectReal(self, kSlot_image_xscale), yscale = EffectReal(self, kSlot_image_yscale);
    const double angle = EffectReal(self, kSlot_image_angle);
    // The shadow is drawn before the shard so that it lies underneath, one pixel right and down.
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), kEffectShardShadowAlpha);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    kEffectFlyingShardAlpha);
}

void obj_effect_396_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The timer is fractional: 2.4 counts through 1.4 and 0.4 to -0.6, and the fourth step
    // destroys the instance.
    Var(self, kSlot_enemy_timer_245) = random_real(30);
}

void obj_effect_396_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_index) = random_real(32);
    GMLVarHandle& timer = Var(self, kSlot_enemy_timer_245);
    if (timer > 0)
        timer -= 1;
    else
        instance_destroy(self);
}

void obj_effect_397_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0.3 + random_real(0.1);
    Var(self, kSlot_image_index) = 1;
    Var(self, kSlot_friction) = 0.1;
}

void obj_effect_398_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_ring_radius) = kEffectRingStart;
}

void obj_effect_398_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& radius = Var(self, kSlot_ring_radius);
    draw_set_blend_mode(kEffectBlendAdditive);
    // The centre colour is drawn anew each time, so the ring flickers. The black edge adds nothing
    // under additive blending, which makes the circle fade out towards its rim.
    const GMLColour inner = merge_color(EffectColour(c_aqua), EffectColour(c_white), random_real(1));
    const double x = EffectReal(self, kSlot_x), y = EffectReal(self, kSlot_y);
    draw_circle_color(x, y, radius.ToReal(), &inner, c_black.ToColour());
    draw_set_blend_mode(kEffectBlendNormal);
    // Shrinking follows the drawing: ten draws show radii 20 down to 2, and the eleventh draws
    // radius 0 and destroys the instance.
    if (radius > 0)
        radius -= kEffectRingShrink;
    else
        instance_destroy(self);
}

void obj_decal_78_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { EffectGradientRectangle(self, false); }

void obj_decal_85_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { EffectGradientRectangle(self, true); }

} // namespace gml
