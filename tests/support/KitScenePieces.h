#pragma once

#include "host/shell/data/GMKDataManager.h"
#include "tests/support/HandlerTable.h"

namespace kit {

// The scene pieces of the executions and the boss level (the executions 195 and 365, the knocked-down boss 194,
// the defeated enemy 364, the patrolling enemy 361, the person 215) and the small scene objects (497, 507, 430,
// 564, 563, 779 and the notice marker 542) are neighbours many worlds place as plain records: a world's Build leaves
// them without their events (only the objects the world has) unless the test asks for them, before Build, with
// UseScenePieces (which holds for that one Build).
void UseScenePieces();
bool& ScenePiecesLive();
void ScenePiecesAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data);

} // namespace kit
