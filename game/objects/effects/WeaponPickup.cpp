/*
 * Provides the common behaviour of pickups lying on the floor, and builds obj_weapon_pickup from
 * it. An item spins while it moves and pulses as it is drawn; taking it makes armed players drop
 * what they hold, changes their sprite and replaces the item with a popup and an effect. The
 * weapon drop works out the old weapon from the player's sprite, so it has to run before that
 * sprite changes. As a phase, facing belongs to the item; on a player it is a real direction.
 */
#include "game/objects/effects/WeaponPickup.h"

#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/pad_world/PadWorldPickUps.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace weapon_pickup {

constexpr double kSpinPerSpeed = 3;
constexpr double kPulseStep = 4;
// How far ahead of the player, in pixels, LyingPickupPlayerInFront looks.
constexpr double kFrontReach = 12;
constexpr double kIndicatorAbove = 12;
constexpr double kIndicatorBob = 4;
constexpr double kThrowSpeed = 2;
constexpr int32_t kTakenText = 1513;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// These three player sprites carry no weapon, so nothing is dropped for them.
bool Unarmed(const GMLVarHandle& sprite) { return sprite == spr_1 || sprite == spr_133 || sprite == spr_145; }

bool MeetsPlayerAt(GMLObjectInstance* self, double x, double y)
{
    // Tests the pickup as if it stood at x, y, without moving it.
    return place_meeting(GMLVarHandle(self), GMLVarHandle(self), x, y, obj_player_parent);
}

void Draw(GMLObjectInstance* self, const GMLVarHandle& sprite, double x, double y, const GMLColour* colour,
          double alpha)
{
    draw_sprite_ext(sprite.ToSprite(), Var(self, kSlot_image_index).ToInt(), x, y, Real(self, kSlot_image_xscale),
                    Real(self, kSlot_image_yscale), Real(self, kSlot_image_angle), colour, alpha);
}

} // namespace weapon_pickup

void LyingPickupCreate(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_angle) = random_real(360);
    Var(self, kSlot_image_speed) = 0;
    // A random starting phase keeps several items in a room from pulsing in step.
    Var(self, kSlot_facing) = random_real(360);
    // Minus 1 or 1, the side the item spins to.
    Var(self, kSlot_spin_direction) = round(random_real(1)) * 2 - 1;
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
}

void LyingPickupSpin(GMLObjectInstance* self)
{
    using namespace weapon_pickup;
    // Stops the item before the turn below is worked out, so a blocked item does not spin either.
    if (!place_free(GMLVarHandle(self), GMLVarHandle(self), Real(self, kSlot_x), Real(self, kSlot_y)))
        Var(self, kSlot_speed) = 0;
    // At speed 4 the item turns 12 degrees in a step.
    Var(self, kSlot_image_angle) += Var(self, kSlot_spin_direction) * Var(self, kSlot_speed) * kSpinPerSpeed;
}

void LyingPickupWeaponDrop(GMLObjectInstance* /*self*/)
{
    using namespace weapon_pickup;
    With(obj_player_parent, [](GMLObjectInstance* player) {
        GMLVarHandle& busy = Var(player, kSlot_busy);
        // busy serves as the unarmed flag and stays set on the player afterwards.
        busy = Unarmed(Var(player, kSlot_sprite_index)) ? 1 : 0;
        if (!(busy == 0))
            return;
        GMLVarHandle& made = Var(player, kSlot_new_instance);
        instance_create(made, Real(player, kSlot_x), Real(player, kSlot_y), obj_thrown_weapon.ToObject());
        // These values must follow instance_create, because the thrown weapon's create event
        // resets its ammo. The speed of 2 to 3 lets a drop above 2.5 strike enemies for a few
        // steps.
        made.Member(kSlot_direction) = random_real(360);
        made.Member(kSlot_speed) = random_real(1) + kThrowSpeed;
        made.Member(kSlot_image_index) = scr_weapon_from_sprite(player, player, Var(player, kSlot_sprite_index));
        made.Member(kSlot_ammo) = Var(player, kSlot_ammo);
    });
}

bool LyingPickupPlayerInFront(GMLObjectInstance* self)
{
    using namespace weapon_pickup;
    // One facing value is read through the parent object and serves for whichever player is met.
    const double facing = obj_player_parent.Member(kSlot_facing).ToReal();
    // Moving the pickup back against the facing equals looking ahead of the player: with the
    // player at x 100 facing 0 degrees, an item at 112 is tested at 100 and meets him.
    return MeetsPlayerAt(self, Real(self, kSlot_x) - lengthdir_x(kFrontReach, facing),
                         Real(self, kSlot_y) - lengthdir_y(kFrontReach, facing));
}

void LyingPickupDraw(GMLObjectInstance* self, const GMLVarHandle& highlight)
{
    using namespace weapon_pickup;
    const double facing = Real(self, kSlot_facing);
    // Between minus 1 and 1: at 1 the sprite covers its shadow, at minus 1 it floats 2 pixels up
    // and left of it.
    const double p = lengthdir_x(1, facing);
    const double x = Real(self, kSlot_x);
    const double y = Real(self, kSlot_y);
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const GMLColour* blend = Var(self, kSlot_image_blend).ToColour();
    Draw(self, sprite, x, y, c_black.ToColour(), 0.5);
    Draw(self, sprite, x - 1 + p, y - 1 + p, blend, Real(self, kSlot_image_alpha));
    // The highlight moves with the sprite, and its opacity swings between 0 and 0.2.
    Draw(self, highlight, x - 1 + p, y - 1 + p, blend, 0.1 + lengthdir_x(0.1, facing));
}

void LyingPickupIndicator(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace weapon_pickup;
    // The doubled phase gives two bobs per pulse, between 8 and 16 pixels above the item.
    const double facing = Real(self, kSlot_facing);
    draw_sprite_ext_deferred(self, other, GMLVarHandle(0), Var(self, kSlot_x),
                             GMLVarHandle(Real(self, kSlot_y) - kIndicatorAbove + lengthdir_x(kIndicatorBob, facing * 2)),
                             GMLVarHandle(1), GMLVarHandle(1), GMLVarHandle(0), c_white, GMLVarHandle(1),
                             GMLVarHandle());
}

void obj_weapon_pickup_create(GMLObjectInstance* self, GMLObjectInstance* other) { LyingPickupCreate(self, other); }

void obj_weapon_pickup_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    LyingPickupSpin(self);
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_take_weapon_pickup(self, other);
}

void obj_weapon_pickup_mouse54(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace weapon_pickup;
    // Copied up front because the effect at the end is placed after the item has been destroyed.
    const double x = Real(self, kSlot_x);
    const double y = Real(self, kSlot_y);
    if (!MeetsPlayerAt(self, x, y))
        return;
    // Must come before the sprite change below: afterwards the players' old weapon could no longer
    // be told from their sprite.
    LyingPickupWeaponDrop(self);
    With(obj_player_parent, [](GMLObjectInstance* player) { Var(player, kSlot_sprite_index) = spr_364; });
    GMLVarHandle& popup = Var(self, kSlot_new_instance);
    instance_create(popup, x, y, obj_text_popup_174.ToObject());
    popup.Member(kSlot_title_text) = GameText(kTakenText);
    instance_destroy(GMLVarHandle(self));
    Global(kGlobal_level_active) = 1;
    GMLVarHandle mark;
    instance_create(mark, x, y, obj_pickup_effect_303.ToObject());
}

void obj_weapon_pickup_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace weapon_pickup;
    LyingPickupDraw(self, spr_1490);
    // The indicator appears only once all three counts are 0, so one remaining instance of any of
    // them hides it.
    if (instance_number(obj_enemy_92.ToObject()) + instance_number(obj_enemy_92_knocked_down.ToObject()) +
            instance_number(obj_enemy_parent.ToObject()) ==
        0)
        LyingPickupIndicator(self, other);
    // The phase advances per draw, not per step; 90 draws make a full pulse.
    Var(self, kSlot_facing) += kPulseStep;
}

} // namespace gml
