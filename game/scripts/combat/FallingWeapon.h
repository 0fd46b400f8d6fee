#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// How a weapon leaves the hands of a character or enemy that dies: its direction within `spread` degrees from
// angle + offset, its speed speedBase + random(speedRange) (the direction drawn first).
struct WeaponFall {
    double offset;
    double spread;
    double speedBase;
    double speedRange;
};

// Away from the killer or the throw: within 25 degrees of the angle, at 2 to 3.
constexpr WeaponFall kDeathWeaponFall{-25, 50, 2, 1};
// Off a throw that lodged: 30 to 70 degrees clockwise of it, at 2 to 4.
constexpr WeaponFall kLodgedThrowWeaponFall{-70, 40, 2, 2};

// An obj_thrown_weapon at the holder's place, held in its new_instance, flying as the fall says; its frame is
// scr_weapon_from_sprite of the holder's sprite (self the holder) and its rounds the holder's ammo read after that
// call (a random-weapon sprite sets them). The frame is not tested: a negative one stays. Gives the weapon index.
GMLVarHandle LetWeaponFall(GMLObjectInstance* holder, GMLObjectInstance* other, double angle, const WeaponFall& fall);

} // namespace gml
