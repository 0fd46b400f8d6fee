#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The score bookkeeping that kills and bonuses share.

// An obj_score_popup 12 px above `at`, held in its new_instance.
GMLVarHandle CreateScorePopup(GMLObjectInstance* at);
// The popup's text: "+<points><text 1474>" (nothing when the popup was not made).
void SetScorePopupPoints(const GMLVarHandle& popup, const GMLVarHandle& points);
// A localised text appended to global.stats_list.
void AddStatsText(int32_t text);
// The combo's line in global.stats_list: text 1519 at multiplier 2, 1520 at 3, 1521 at 4, 1522 above 4.
void AddComboCaption(const GMLVarHandle& multiplier);
// The kill's place in global.kill_x / kill_y at global.kill_count, which counts on.
void RecordKillPosition(const GMLVarHandle& x, const GMLVarHandle& y);

} // namespace gml
