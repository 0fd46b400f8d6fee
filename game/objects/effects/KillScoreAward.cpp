/*
 * Books one kill: it shows the points, adds them to two totals, extends the combo and records the
 * place.
 */
#include "game/objects/effects/KillScoreAward.h"

#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kComboExtension = 100;

} // namespace

void AwardKillScore(GMLObjectInstance* at, const GMLVarHandle& points)
{
    SetScorePopupPoints(CreateScorePopup(at), points);
    Global(kGlobal_score) += points;
    Global(kGlobal_kill_points) += points;
    // Added to the time left, so quick kills pile it up: 40 becomes 140.
    Global(kGlobal_combo_timer) += kComboExtension;
    RecordKillPosition(Var(at, kSlot_x), Var(at, kSlot_y));
}

} // namespace gml
