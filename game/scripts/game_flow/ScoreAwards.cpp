/*
 * Records kills and bonuses as a popup in the room, lines of text in global.stats_list and
 * positions in global arrays. CreateScorePopup comes first, and its handle is passed to
 * SetScorePopupPoints for the text.
 */
#include "game/scripts/game_flow/ScoreAwards.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kPointsSuffixText = 1474;
constexpr double kPopupRise = 12;

struct ComboCaption {
    int32_t multiplier;
    int32_t text;
};
constexpr ComboCaption kComboCaptions[] = {{2, 1519}, {3, 1520}, {4, 1521}};
constexpr int32_t kComboCaptionAbove4 = 1522;

} // namespace

GMLVarHandle CreateScorePopup(GMLObjectInstance* at)
{
    GMLVarHandle& held = Var(at, kSlot_new_instance);
    // Subtracting moves the popup up, since y grows downwards: at y 100 it appears at 88.
    instance_create(held, Var(at, kSlot_x).ToReal(), Var(at, kSlot_y).ToReal() - kPopupRise,
                    obj_score_popup.ToObject());
    GMLVarHandle popup;
    popup = held;
    return popup;
}

void SetScorePopupPoints(const GMLVarHandle& popup, const GMLVarHandle& points)
{
    if (GMLObjectInstance* instance = popup.ToInstance())
        Var(instance, kSlot_title_text) = u"+" + string(points) + GameText(kPointsSuffixText);
}

void AddStatsText(int32_t text) { ds_list_add(Global(kGlobal_stats_list).ToList(), GMLVarHandle(GameText(text))); }

void AddComboCaption(const GMLVarHandle& multiplier)
{
    // Multiplier 3 adds text 1520; multiplier 1 matches no row and is not above 4, so it adds
    // nothing.
    for (const ComboCaption& caption : kComboCaptions) {
        if (multiplier == caption.multiplier)
            AddStatsText(caption.text);
    }
    if (multiplier > 4)
        AddStatsText(kComboCaptionAbove4);
}

void RecordKillPosition(const GMLVarHandle& x, const GMLVarHandle& y)
{
    // A reference, so the increment below reaches the global. With a count of 3 the position goes
    // to element 3 and the count becomes 4.
    GMLVarHandle& count = Global(kGlobal_kill_count);
    Global(kGlobal_kill_x).Index(count.ToInt()) = x;
    Global(kGlobal_kill_y).Index(count.ToInt()) = y;
    count += 1;
}

} // namespace gml
