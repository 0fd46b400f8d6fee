/*
 * Places a mask sprite on a character by turning the current frame's offset, held in two per-frame
 * arrays on the instance, into a screen displacement, and draws it twice. Both scripts run the
 * same routine and differ in whether the facing turns that displacement. The angle, distance and
 * displacement are written to the instance's own variables, so they outlast the call.
 */
#include "game/scripts/combat/MaskDrawing.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

namespace {

constexpr double kShadowAlpha = 0.25;

void DrawMask(GMLObjectInstance* self, const GMLVarHandle& flag, bool offsetTurnsWithFacing)
{
    // References into self's variables: a true flag changes the swing side and facing beyond this
    // call, and must act before the offset and scale below read them.
    GMLVarHandle& swingSide = Var(self, kSlot_player_flag_84);
    GMLVarHandle& facing = Var(self, kSlot_facing);
    if (flag.ToBool()) {
        swingSide = 1;
        facing = Var(self, kSlot_image_angle);
    }
    // An entry never written reads as 0; reading past the filled ones grows the array, as the game's reads did.
    const int32_t frame = floor(Var(self, kSlot_image_index).ToReal());
    // An image_index of 3.7 reads entry 3. With along 10, side 0 and facing 90 the turned offset
    // is dx 0, dy -10, ten pixels up the screen; unturned it is dx 10, dy 0.
    const GMLVarHandle side = Var(self, kSlot_mask_offset_x).Index(frame) * swingSide;
    const GMLVarHandle along = Var(self, kSlot_mask_offset_y).Index(frame);

    // along is the x and side the y of the offset (screen y pointing down).
    const double direction = point_direction(0, 0, along.ToReal(), side.ToReal());
    GMLVarHandle& angle = Var(self, kSlot_mask_offset_angle);
    if (offsetTurnsWithFacing)
        angle = direction + facing;
    else
        angle = direction;
    GMLVarHandle& distance = Var(self, kSlot_player_distance);
    distance = point_distance(0, 0, along.ToReal(), side.ToReal());
    // Through the sine table of the built-ins, with its quantisation.
    GMLVarHandle& dx = Var(self, kSlot_mask_offset_dx);
    dx = lengthdir_x(distance.ToReal(), angle.ToReal());
    GMLVarHandle& dy = Var(self, kSlot_mask_offset_dy);
    dy = lengthdir_y(distance.ToReal(), angle.ToReal());

    GMLSpriteRef* mask = spr_237.ToSprite();
    const int32_t maskFrame = Global(kGlobal_mask_number).ToInt();
    const GMLVarHandle& x = Var(self, kSlot_x);
    const GMLVarHandle& y = Var(self, kSlot_y);
    const double xscale = Var(self, kSlot_image_xscale).ToReal();
    // The swing side flips the sprite as well as the sideways offset, so the two stay mirrored
    // together.
    const double yscale = (Var(self, kSlot_image_yscale) * swingSide).ToReal();
    const double rotation = facing.ToReal();
    // The shadow goes first so that the mask is painted over it. Its alpha is fixed and does not
    // follow self's image_alpha.
    draw_sprite_ext(mask, maskFrame, (x + dx + 1).ToReal(), (y + dy + 1).ToReal(), xscale, yscale, rotation,
                    c_black.ToColour(), kShadowAlpha);
    draw_sprite_ext(mask, maskFrame, (x + dx).ToReal(), (y + dy).ToReal(), xscale, yscale, rotation,
                    Var(self, kSlot_image_blend).ToColour(), Var(self, kSlot_image_alpha).ToReal());
}

} // namespace

void scr_draw_mask(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& flag)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_draw_mask")) {
        (*fake)(self, other, {flag});
        return;
    }
    DrawMask(self, flag, true);
}

void scr_draw_mask_unrotated(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& flag)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_draw_mask_unrotated")) {
        (*fake)(self, other, {flag});
        return;
    }
    DrawMask(self, flag, false);
}

} // namespace gml
