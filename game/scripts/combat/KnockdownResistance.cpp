#include "game/scripts/combat/KnockdownResistance.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

namespace {

constexpr KnockdownResistant kKnockdownResistant[] = {
    {&obj_enemy_dog, false}, {&obj_boss_193, true},   {&obj_boss_183, true},   {&obj_enemy_354, false},
    {&obj_enemy_162, false}, {&obj_enemy_392, false}, {&obj_enemy_826, false},
};

// The attacker is reached through the global's value (an instance or its id); without a live instance the reads
// give 0 and the writes go nowhere.
void DeflectAttacker(GMLObjectInstance* self)
{
    const GMLVarHandle& attacker = Global(kGlobal_attacker);
    attacker.Member(kSlot_direction) =
        point_direction(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                        attacker.Member(kSlot_x).ToReal(), attacker.Member(kSlot_y).ToReal());
    attacker.Member(kSlot_speed) = attacker.Member(kSlot_speed) * 0.8;
}

} // namespace

std::span<const KnockdownResistant> KnockdownResistantObjects() { return kKnockdownResistant; }

GMLVarHandle scr_enemy_resists_knockdown(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& object)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_resists_knockdown"))
        return (*fake)(self, other, {object});
    // By value equality: a child of a listed object is not listed itself.
    for (const KnockdownResistant& row : kKnockdownResistant) {
        if (object == *row.object) {
            // Kept as the game has it: on every call, whether or not the attacker touches the boss.
            if (row.deflectsAttacker)
                DeflectAttacker(self);
            return GMLVarHandle(1);
        }
    }
    return GMLVarHandle(0);
}

} // namespace gml
