/*
 * Keeps the statistics list in global.stats_list: writes it to a text file, reads it back, or
 * fills it with random entries. The file holds one entry per line, so saving first removes
 * anything that would break a line in two, and loading relies on that. Save and load both use
 * self's text_file and loop_index. A registered fake replaces a script's whole body.
 */
#include "game/scripts/interface/StatisticsFile.h"

#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

namespace {

// Each row gives a text number, the bound of the random repeat count, and whether a number is put
// in front.
constexpr StatsFillGroup kFillGroups[] = {
    {1526, 4, true}, {1519, 4, false}, {1517, 4, false}, {1539, 4, false}, {1540, 2, false}, {1544, 4, false},
    {1518, 4, false}, {1523, 4, false}, {1543, 4, false}, {1545, 4, false}, {1542, 4, false},
};

constexpr int32_t kLargestNumber = 12;
const std::u16string kStatsFile = u"stats.sav";

// The entry as the file can hold it: a unit whose low byte is the line end becomes a space. True when one did.
bool WithoutLineEndBytes(std::u16string& text)
{
    // Only the low byte counts: 0x010A is replaced just like 0x000A, while 0x0A41 stays.
    bool changed = false;
    for (char16_t& unit : text) {
        if ((unit & 0xFF) == u'\n') {
            unit = u' ';
            changed = true;
        }
    }
    return changed;
}

} // namespace

// A view of the constant table above; the caller owns nothing and the rows outlive any use.
std::span<const StatsFillGroup> StatsFillGroups() { return kFillGroups; }

void scr_stats_save(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_stats_save")) {
        (*fake)(self, other, {});
        return;
    }
    if (file_exists(kStatsFile))
        file_delete(kStatsFile);
    GMLVarHandle& file = Var(self, kSlot_text_file);
    file_text_open_write(file, &kStatsFile);
    GMLVarHandle& index = Var(self, kSlot_loop_index);
    index = 0;
    int32_t mended = 0;
    // The size is read anew at each test. The counter i and self's loop_index advance together,
    // and the entry is fetched by loop_index.
    for (int32_t i = 0; i < ds_list_size(Global(kGlobal_stats_list).ToList()); ++i) {
        const GMLVarHandle entry = ds_list_find_value(Global(kGlobal_stats_list).ToList(), index);
        const std::u16string* payload = entry.ToString();
        // Works on a copy, so the list keeps its original text. A null payload becomes an empty
        // line, which keeps later entries at their positions.
        std::u16string text = payload ? *payload : std::u16string();
        // Counts entries, not units: an entry with three replaced units adds 1.
        mended += WithoutLineEndBytes(text) ? 1 : 0;
        file_text_write_wide_string(file.ToTextFile(), &text);
        file_text_writeln(file.ToTextFile());
        index = index.ToInt() + 1;
    }
    file_text_close(file.ToTextFile());
    if (mended != 0) {
        Quelm::ttyPrintf(Quelm::PTTY_WARNING,
                         "stats.sav: %d entries held a unit ending in the byte 0x0A; it is written as a space\n",
                         mended);
    }
}

void scr_stats_load(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_stats_load")) {
        (*fake)(self, other, {});
        return;
    }
    // Cleared before the file is opened, so a failed open leaves an empty list rather than the old
    // entries.
    ds_list_clear(Global(kGlobal_stats_list).ToList());
    GMLVarHandle& file = Var(self, kSlot_text_file);
    file_text_open_read(file, &kStatsFile);
    GMLVarHandle& index = Var(self, kSlot_loop_index);
    index = 0;
    if (!file.ToTextFile()) {
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "stats.sav cannot be read: the statistics list stays empty\n");
        return;
    }
    // The wide read takes the entry's line-end byte with it: a further file_text_readln would pass over the next
    // entry.
    while (!file_text_eof(file.ToTextFile())) {
        ds_list_add(Global(kGlobal_stats_list).ToList(), GMLVarHandle(file_text_read_wide_string(file.ToTextFile())));
        // Ends as the number of entries read.
        index = index.ToInt() + 1;
    }
    file_text_close(file.ToTextFile());
}

void scr_stats_fill_random(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_stats_fill_random")) {
        (*fake)(self, other, {});
        return;
    }
    GMLVarHandle& list = Global(kGlobal_stats_list);
    list.SetList(ds_list_create());
    for (const StatsFillGroup& group : kFillGroups) {
        // The bound is drawn anew at every test. With bound 4 the floor is 0 to 3, so the chance
        // to go on falls from 3/4 to 2/4 to 1/4 and a group adds at most 3 entries; with bound 2,
        // at most 1.
        for (int32_t k = 0; k < floor(random_real(group.bound)); ++k) {
            std::u16string entry = string_upper(GameText(group.text));
            if (group.numbered)
                entry = string(GMLVarHandle(ceil(random_real(kLargestNumber)))) + entry;
            ds_list_add(list.ToList(), GMLVarHandle(entry));
        }
    }
    // The entries were added group by group; shuffling mixes the groups.
    ds_list_shuffle(list.ToList());
}

} // namespace gml
