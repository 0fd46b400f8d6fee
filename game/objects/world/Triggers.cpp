/*
 * Turns two kinds of barrier solid or open depending on where the player family stands, and holds
 * two one-line event bodies that clear the solid flag or destroy self. Both barrier events run the
 * same step function and differ in the pair of slots they pass to it, one for the side and one for
 * the coordinate.
 */
#include "game/objects/world/Triggers.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The axis of a barrier: the slot of its side and the coordinate compared.
struct TriggerAxis {
    int32_t sideSlot;
    int32_t coordinateSlot;
};

constexpr TriggerAxis kAcrossY{kSlot_world_amount_199, kSlot_y};
constexpr TriggerAxis kAcrossX{kSlot_world_flag_429, kSlot_x};

void TriggerStep(GMLObjectInstance* self, const TriggerAxis& axis)
{
    if (!instance_exists(obj_player_parent))
        return;
    GMLVarHandle& side = Var(self, axis.sideSlot);
    GMLVarHandle& solid = Var(self, kSlot_solid);
    GMLVarHandle player = obj_player_parent.Member(axis.coordinateSlot);
    GMLVarHandle& own = Var(self, axis.coordinateSlot);
    const auto overlaps = [self]() {
        return place_meeting(self, self, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_player_parent);
    };
    // With side -1 and the barrier at 100, a player at 80 closes it unless the two overlap, while
    // one at 100 or 120 opens it. Side 0 enters neither branch.
    if (side < 0)
        solid = player < own && !overlaps() ? 1 : 0;
    if (side > 0)
        solid = player > own && !overlaps() ? 1 : 0;
    if (Global(kGlobal_level_active) == 1)
        solid = 0;
}

} // namespace

void obj_trigger_199_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TriggerStep(self, kAcrossY); }

void obj_trigger_200_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TriggerStep(self, kAcrossX); }

void obj_glass_39_end_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { Var(self, kSlot_solid) = 0; }

void shared_destroy_self(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { instance_destroy(self); }

} // namespace gml
