/*
 * Loads one of the list screen's text sets into the calling instance, chosen by comparing the
 * given title with each set's title text. A matching row supplies the line pairs, a portrait for
 * each pair and the last index. The search does not stop at a match, so if two titles read the
 * same in some language, the later set overwrites the earlier.
 */
#include "game/dialogue/TextSets.h"

#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace text_sets {

// Each set's ids follow the previous set's: 3 pairs from 1053 use 1053 to 1058, and the next set
// starts at 1059. A changed pair count therefore shifts the ids after it.
const TextSetRow kTextSets[] = {
    {1117, 3, 1053, {&spr_823, &spr_741, &spr_823}},
    {1118, 4, 1059, {&spr_741, &spr_823, &spr_741, &spr_823}},
    {1119, 3, 1067, {&spr_741, &spr_823, &spr_741}},
    {1120, 3, 1073, {&spr_823, &spr_741, &spr_823}},
    {1121, 3, 1079, {&spr_823, &spr_741, &spr_823}},
    {1122, 4, 1085, {&spr_741, &spr_823, &spr_823, &spr_741}},
    {1123, 3, 1093, {&spr_741, &spr_823, &spr_741}},
    {1124, 3, 1099, {&spr_823, &spr_741, &spr_741}},
    {1125, 4, 1105, {&spr_741, &spr_823, &spr_823, &spr_741}},
    {1126, 2, 1113, {&spr_741, &spr_823}},
};

} // namespace text_sets
} // namespace

std::span<const TextSetRow> TextSetRows() { return text_sets::kTextSets; }

void scr_fill_text_set(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& title)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_fill_text_set")) {
        (*fake)(self, other, {title});
        return;
    }
    Var(self, kSlot_lines_filled) = 0;
    for (const TextSetRow& set : TextSetRows()) {
        // The title is fetched afresh for each test, in the language in force now.
        if (!(title == GMLVarHandle(GameText(set.titleId))))
            continue;
        GMLVarHandle& first = Var(self, kSlot_dialogue_lines);
        GMLVarHandle& second = Var(self, kSlot_dialogue_lines_second);
        for (int32_t i = 0; i < set.pairs; ++i) {
            first.Index(i) = GameText(set.firstId + 2 * i);
            second.Index(i) = GameText(set.firstId + 2 * i + 1);
        }
        GMLVarHandle& portraits = Var(self, kSlot_portrait_sprites);
        // Stops at the set's own pairs because the unused entries of its portraits array are null
        // and must not be dereferenced.
        for (int32_t i = 0; i < set.pairs; ++i)
            portraits.Index(i) = *set.portraits[i];
        Var(self, kSlot_dialogue_amount_73) = set.pairs - 1;
    }
}

} // namespace gml
