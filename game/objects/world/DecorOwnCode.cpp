/*
 * Runs the step and draw events of decor pieces that need more than the shared bodies give, and is
 * reached through the function pointers in the decor table's rows. Create events here only hand
 * over to DecorCreate, whose recipe also sets the starting values that later events count on: the
 * hue counter of object 521, the step counter of object 641 and the solid flag of object 128. Draw
 * events layer sprites from back to front, and those that switch to additive blending restore
 * normal blending before going on.
 */
#include "game/objects/world/DecorOwnCode.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/objects/world/DecorTable.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLShadowedDrawing.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kDoorReach = 80;
constexpr double kDoorCentreBelow = 32;
constexpr double kDoorOpenFrame = 9;
constexpr double kDoorFrameStep = 0.5;

constexpr double kHueStep = 0.5;
constexpr double kHueTurn = 255;
constexpr int32_t kHueFrame = 1;
constexpr int32_t kAdditive = 1, kNormal = 0;

constexpr double kConeLength = 28;
constexpr double kConeHalfWidth = 35;
constexpr double kConeGlare = 0.3;

constexpr double kOpenFrameAbove = 11;
constexpr int32_t kBakeAfterSteps = 2;

double DecorReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// draw_sprite_ext of self's placement (position moved by (dx, dy), scales, angle) with another sprite, frame,
// colour or alpha.
void DecorDrawAt(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame, double dx, double dy,
                 const GMLVarHandle& colour, double alpha)
{
    // The offset is added in room coordinates and isn't turned by image_angle, so a shadow falls
    // the same way whichever way the piece faces.
    draw_sprite_ext(sprite.ToSprite(), frame, DecorReal(self, kSlot_x) + dx, DecorReal(self, kSlot_y) + dy,
                    DecorReal(self, kSlot_image_xscale), DecorReal(self, kSlot_image_yscale),
                    DecorReal(self, kSlot_image_angle), colour.ToColour(), alpha);
}

int32_t DecorFrame(GMLObjectInstance* self) { return Var(self, kSlot_image_index).ToInt(); }

// The shadowed sprite with the shadow at (dx, dy), then an overlay sprite in image_blend at that alpha.
void DecorDrawWithOverlay(GMLObjectInstance* self, double dx, double dy, const GMLVarHandle& overlay, double alpha)
{
    DrawInstanceWithShadow(self, dx, dy);
    // The overlay takes the piece's own frame number, which keeps the two sprites in step while
    // the piece animates.
    DecorDrawAt(self, overlay, DecorFrame(self), 0, 0, Var(self, kSlot_image_blend), alpha);
}

bool DoorTouchesPlayer(GMLObjectInstance* self)
{
    return place_meeting(self, self, DecorReal(self, kSlot_x), DecorReal(self, kSlot_y), obj_player_parent);
}

} // namespace

void obj_decor_345_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (!instance_exists(obj_player_parent))
        return;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // The distance runs to one player instance only, while DoorTouchesPlayer tests the whole
    // player family.
    const double distance =
        point_distance(DecorReal(self, kSlot_x), DecorReal(self, kSlot_y) + kDoorCentreBelow,
                       FirstOf(obj_player_parent, kSlot_x).ToReal(), FirstOf(obj_player_parent, kSlot_y).ToReal());
    if (distance < kDoorReach) {
        if (DoorTouchesPlayer(self))
            return;
        if (frame < kDoorOpenFrame) {
            // frame refers to image_index itself, so the second touch test already sees the mask
            // of the new frame and the step can be undone at once. From 0 the door needs 18 steps
            // to reach 9; halves are exact in floating point, so both ends are met without
            // overshoot.
            frame += kDoorFrameStep;
            if (DoorTouchesPlayer(self))
                frame -= kDoorFrameStep;
        }
        return;
    }
    if (frame > 0)
        frame -= kDoorFrameStep;
}

void obj_decor_521_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { DecorCreate(self); }

void obj_decor_521_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& hue = Var(self, kSlot_setpiece_counter_215);
    hue += kHueStep;
    // At 255 the next draw gives 255.5, which wraps to 0.5 and not to 0, so a full turn takes 510
    // draws.
    if (hue > kHueTurn)
        hue -= kHueTurn;
    GMLVarHandle& colour = Var(self, kSlot_current_colour);
    colour = GMLVarHandle(make_color_hsv(hue.ToInt(), 255, 255));
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const double alpha = DecorReal(self, kSlot_image_alpha);
    DecorDrawAt(self, sprite, DecorFrame(self), 0, 0, Var(self, kSlot_image_blend), alpha);
    DecorDrawAt(self, sprite, kHueFrame, 0, 0, colour, alpha);
    draw_set_blend_mode(kAdditive);
    DecorDrawAt(self, spr_905, 0, 0, 0, colour, alpha);
    draw_set_blend_mode(kNormal);
}

void obj_decor_214_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    draw_set_blend_mode(kAdditive);
    const double x = DecorReal(self, kSlot_x), y = DecorReal(self, kSlot_y);
    const double angle = DecorReal(self, kSlot_image_angle);
    // A new random mix on each draw, at most 30% of the way from gray to dark gray, makes the
    // light flicker.
    const GMLColour glare = merge_color(*c_gray.ToColour(), *c_dkgray.ToColour(), random_real(kConeGlare));
    // Only the tip is lit: black adds nothing under additive blending, so the light fades out
    // toward the far edge. At angle 0 the outer corners lie about 22.9 px to the right and 16.1 px
    // below and above the tip.
    draw_triangle_color(x, y, x + lengthdir_x(kConeLength, angle - kConeHalfWidth),
                        y + lengthdir_y(kConeLength, angle - kConeHalfWidth),
                        x + lengthdir_x(kConeLength, angle + kConeHalfWidth),
                        y + lengthdir_y(kConeLength, angle + kConeHalfWidth), &glare, c_black.ToColour(),
                        c_black.ToColour());
    draw_set_blend_mode(kNormal);
    shared_draw_with_shadow(self, other);
}

void obj_decor_128_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { DecorCreate(self); }

void obj_decor_128_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Recipe 24 clears solid for frames above 11, so an opened piece loses its shadow here without
    // a frame test.
    if (Var(self, kSlot_solid).ToBool())
        DecorDrawAt(self, Var(self, kSlot_sprite_index), DecorFrame(self), 1, 2, c_black, kDropShadowAlpha);
    DecorDrawAt(self, Var(self, kSlot_sprite_index), DecorFrame(self), 0, 0, Var(self, kSlot_image_blend),
                DecorReal(self, kSlot_image_alpha));
}

void obj_decor_246_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { DrawInstanceWithShadow(self, 1, 2); }

void obj_decor_274_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    DecorDrawWithOverlay(self, 1, 2, spr_510, 0.5);
}

void obj_decor_608_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    DecorDrawWithOverlay(self, 1, 1, spr_1069, 0.3);
}

void obj_floor_decal_641_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { DecorCreate(self); }

void obj_floor_decal_641_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_mask_chosen) != 1)
        return;
    // This slot serves as a step counter, set to 0 by recipe 45. It stands still until the mask is
    // chosen, then reads 1 and 2.
    GMLVarHandle& steps = Var(self, kSlot_saved_solid);
    steps += 1;
    // Testing for equality makes the stamp happen once, since the counter moves past 2 if the
    // piece lives on.
    if (steps == kBakeAfterSteps)
        scr_stamp_on_surface(self, other, Global(kGlobal_floor_surface), GMLVarHandle(0));
}

} // namespace gml
