/*
 * Moves a thrown piece through two body states, 0 while it slides and 1 once it rests, and ends by
 * drawing it into the decal surface and destroying it. The create must run before the first step,
 * which reads the spin sign, body state and wait count set there. Friction brings the speed down
 * to exactly 0, and that is what switches the state.
 */
#include "game/objects/enemies/Gore62.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kGoreWait = 100;
constexpr double kPoolScale = 0.5;
constexpr double kStampShadowOffset = 3;
constexpr double kStampShadowAlpha = 0.5;

double GoreReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Stamped with its shadow into the decal surface, then gone. Mended: without a decal surface the draws would
// land in whatever target the step pass has, so they are skipped; the piece goes all the same. The floor
// controller is not asked to refresh, as the game has it.
void StampGore(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = 0;
    GMLResourceRef* surface = Global(kGlobal_decal_surface).ToSurface();
    if (surface_exists(surface)) {
        surface_set_target(surface);
        GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
        const int32_t frame = Var(self, kSlot_image_index).ToInt();
        const double x = GoreReal(self, kSlot_x), y = GoreReal(self, kSlot_y);
        const double xscale = GoreReal(self, kSlot_image_xscale), yscale = GoreReal(self, kSlot_image_yscale);
        const double angle = GoreReal(self, kSlot_image_angle);
        // The shadow goes first so that the piece, drawn next with the same frame, scale and
        // angle, covers all but the offset edge.
        draw_sprite_ext(sprite, frame, x + kStampShadowOffset, y + kStampShadowOffset, xscale, yscale, angle,
                        c_black.ToColour(), kStampShadowAlpha);
        draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                        GoreReal(self, kSlot_image_alpha));
        // Without this reset, later draws would keep landing in the decal surface.
        surface_reset_target();
    }
    instance_destroy(self);
}

} // namespace

void obj_gore_62_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_friction) = 0.1;
    // round gives 0 or 1, so the scale is -1 or 1 and never 0.
    Var(self, kSlot_image_yscale) = round(random_real(1)) * 2 - 1;
    Var(self, kSlot_body_state) = 0;
    Var(self, kSlot_prop_value_217) = round(random_real(1)) * 2 - 1;
    Var(self, kSlot_wait_timer) = kGoreWait;
}

void obj_gore_62_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& speed = Var(self, kSlot_speed);
    // The turn in degrees equals the current speed, so it slows with the piece: speed 4 with sign
    // -1 turns it by -4.
    Var(self, kSlot_image_angle) += speed * Var(self, kSlot_prop_value_217);
    if (Var(self, kSlot_sprite_index) == spr_1385) {
        Var(self, kSlot_active) = 1;
    } else {
        // place_free and the bounce see only solid instances, so the group is solid just for them;
        // any path out of this block must pass the disable below.
        solid_group_enable(GMLVarHandle());
        if (!place_free(self, self, GoreReal(self, kSlot_x), GoreReal(self, kSlot_y))) {
            GMLVarHandle& savedX = Var(self, kSlot_saved_x);
            GMLVarHandle& savedY = Var(self, kSlot_saved_y);
            // One step back, taken before the bounce changes hspeed and vspeed: x 100 with hspeed
            // 4 saves 96.
            savedX = Var(self, kSlot_x) - Var(self, kSlot_hspeed);
            savedY = Var(self, kSlot_y) - Var(self, kSlot_vspeed);
            move_bounce_solid(self, self, false);
            Var(self, kSlot_x) = savedX;
            Var(self, kSlot_y) = savedY;
            speed = speed * 0.5;
        }
        solid_group_disable(GMLVarHandle());
    }
    GMLVarHandle& bodyState = Var(self, kSlot_body_state);
    // Setting the state to 1 here keeps later steps from creating a second pool.
    if (speed == 0 && bodyState == 0) {
        bodyState = 1;
        GMLVarHandle& created = Var(self, kSlot_new_instance);
        instance_create(created, GoreReal(self, kSlot_x), GoreReal(self, kSlot_y), obj_gore_16.ToObject());
        if (GMLObjectInstance* pool = created.ToInstance()) {
            Var(pool, kSlot_image_xscale) = kPoolScale;
            Var(pool, kSlot_image_yscale) = kPoolScale;
        }
    }
    // Not an else: the resting step already counts, taking the wait from 100 to 99. At 0, any
    // overlapping obj_gore_16, even another piece's, holds the stamp back.
    if (bodyState == 1) {
        GMLVarHandle& wait = Var(self, kSlot_wait_timer);
        if (wait > 0)
            wait -= 1;
        else if (!place_meeting(self, self, GoreReal(self, kSlot_x), GoreReal(self, kSlot_y), obj_gore_16))
            StampGore(self);
    }
}

} // namespace gml
