#pragma once

#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// An enemy type that ignores what knocks an ordinary enemy over; the two bosses among them also turn the attacker
// away.
struct KnockdownResistant {
    const GMLVarHandle* object;
    bool deflectsAttacker;
};

// In the order the script tests them.
std::span<const KnockdownResistant> KnockdownResistantObjects();

// Int 1 when the object (an enemy's object_index) is listed, else 0. Self is the enemy; a listed boss turns
// global.attacker to point away from it and takes a fifth of its speed.
GMLVarHandle scr_enemy_resists_knockdown(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& object);

} // namespace gml
