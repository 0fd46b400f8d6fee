#include "game/scripts/interface/ResultsBonuses.h"

#include "engine/core/base/PNumbers.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

void scr_weapon_variety_bonus(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_weapon_variety_bonus")) {
        (*fake)(self, other, {});
        return;
    }
    GMLVarHandle& loopIndex = Var(self, kSlot_loop_index);
    loopIndex = 0;
    for (int32_t pass = 0; pass < kVarietyBonusWeapons; ++pass) {
        Global(kGlobal_game_flag_653) +=
            *Global(kGlobal_player_array_667).ReadIndex(loopIndex.ToInt()) * kVarietyBonusPerWeapon;
        loopIndex += 1;
    }
}

void scr_kill_spread_bonus(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_kill_spread_bonus")) {
        (*fake)(self, other, {});
        return;
    }
    const GMLVarHandle& killX = Global(kGlobal_kill_x);
    const GMLVarHandle& killY = Global(kGlobal_kill_y);
    // The count is read anew at every test. Value sums: reals once a position is a real.
    GMLVarHandle sx(0);
    GMLVarHandle sy(0);
    for (int32_t i = 0; i < Global(kGlobal_kill_count); ++i) {
        sx += *killX.ReadIndex(i);
        sy += *killY.ReadIndex(i);
    }
    // Value division: two ints truncate, and a count of 0 (or no count) leaves the sums as they are.
    sx /= Global(kGlobal_kill_count);
    sy /= Global(kGlobal_kill_count);
    for (int32_t i = 0; i < Global(kGlobal_kill_count); ++i) {
        const double d = point_distance(sx.ToReal(), sy.ToReal(), killX.ReadIndex(i).ToReal(),
                                        killY.ReadIndex(i).ToReal());
        Global(kGlobal_game_flag_654) += Quelm::wrapMul32(2, floor(d));
    }
}

} // namespace gml
