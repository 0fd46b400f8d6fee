/*
 * Keeps a pickup that is taken in place: frame 0 is the untaken item, frame 1 the taken one, and
 * nothing here destroys it. A mouse event, or a pad script when gamepad_mode is 1, handles the
 * taking. The variable facing is not a direction but the phase of the glow and the bobbing, which
 * draw advances in rm_78 alone.
 */
#include "game/objects/effects/WeaponItem.h"

#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/pad_world/PadWorldPickUps.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace weapon_item {

// The cosine of 90 is 0, so outside rm_78 the item stands still, one pixel up and left of its
// shadow.
constexpr double kRestingPhase = 90;
// Degrees per draw: a full glow cycle takes 90 draws.
constexpr double kPulseStep = 4;
constexpr double kArmedDelay = 10;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void DrawAs(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame, double x, double y,
            const GMLColour* colour, double alpha)
{
    draw_sprite_ext(sprite.ToSprite(), frame, x, y, Real(self, kSlot_image_xscale), Real(self, kSlot_image_yscale),
                    Real(self, kSlot_image_angle), colour, alpha);
}

} // namespace weapon_item

void obj_pickup_231_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_angle) = random_real(360);
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_facing) = weapon_item::kRestingPhase;
    // The step runs its pad script under the same condition, so the latches are prepared before
    // it.
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
}

void obj_pickup_231_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_pick_up_231(self, other);
}

void obj_pickup_231_mouse57(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace weapon_item;
    if (!instance_exists(obj_player) && !instance_exists(obj_player_variant_67))
        return;
    // Frame 0 doubles as the lock: once it is 1, another click does nothing.
    if (!place_meeting(GMLVarHandle(self), GMLVarHandle(self), Real(self, kSlot_x), Real(self, kSlot_y),
                       obj_player_parent) ||
        !(Var(self, kSlot_image_index) == 0))
        return;
    // Reaches every player instance, not just the one that overlaps the item.
    With(obj_player_parent, [](GMLObjectInstance* player) {
        Var(player, kSlot_sprite_index) = spr_22;
        Var(player, kSlot_delay_timer) = kArmedDelay;
    });
    Var(self, kSlot_image_index) = 1;
    sound_play(snd_9.ToSound());
}

void obj_pickup_231_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace weapon_item;
    const double x = Real(self, kSlot_x);
    const double y = Real(self, kSlot_y);
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const GMLColour* blend = Var(self, kSlot_image_blend).ToColour();
    const double alpha = Real(self, kSlot_image_alpha);
    const double facing = Real(self, kSlot_facing);
    const bool marked = room == rm_78;
    if (Var(self, kSlot_image_index) == 0) {
        // Runs from minus 1 to 1, so the sprite drifts between 2 pixels up-left of the shadow and
        // right on top of it.
        const double b = lengthdir_x(1, facing);
        DrawAs(self, sprite, frame, x, y, c_black.ToColour(), 0.5);
        DrawAs(self, sprite, frame, x - 1 + b, y - 1 + b, blend, alpha);
        if (marked) {
            // The opacity swings between 0 and 0.2.
            DrawAs(self, spr_1500, frame, x, y, blend, 0.1 + lengthdir_x(0.1, facing));
            // The doubled phase bobs the marker twice per glow cycle, between 8 and 16 pixels
            // above the item.
            draw_sprite_ext(spr_184.ToSprite(), 0, x, y - 12 + lengthdir_x(4, facing * 2), 1, 1, 0,
                            c_white.ToColour(), 1);
        }
    } else {
        DrawAs(self, sprite, frame, x + 1, y + 1, c_black.ToColour(), 0.5);
        DrawAs(self, sprite, frame, x, y, blend, alpha);
    }
    if (marked)
        Var(self, kSlot_facing) += kPulseStep;
}

} // namespace gml
