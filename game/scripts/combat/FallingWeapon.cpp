/*
 * Spawns an obj_thrown_weapon at the holder's position and sets it moving, with the holder's
 * sprite and ammo deciding its frame and rounds. The new instance stays reachable through the
 * holder's new_instance after the call.
 */
#include "game/scripts/combat/FallingWeapon.h"

#include "game/scripts/combat/WeaponTables.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

GMLVarHandle LetWeaponFall(GMLObjectInstance* holder, GMLObjectInstance* other, double angle, const WeaponFall& fall)
{
    GMLVarHandle& weapon = Var(holder, kSlot_new_instance);
    instance_create(weapon, Var(holder, kSlot_x).ToReal(), Var(holder, kSlot_y).ToReal(),
                    obj_thrown_weapon.ToObject());
    // With kDeathWeaponFall and an angle of 90 the direction falls between 65 and 115 degrees.
    const double direction = angle + fall.offset + random_real(fall.spread);
    weapon.Member(kSlot_direction) = direction;
    const double speed = fall.speedBase + random_real(fall.speedRange);
    weapon.Member(kSlot_speed) = speed;
    GMLVarHandle index = scr_weapon_from_sprite(holder, other, Var(holder, kSlot_sprite_index));
    weapon.Member(kSlot_image_index) = index;
    weapon.Member(kSlot_ammo) = Var(holder, kSlot_ammo);
    return index;
}

} // namespace gml
