/*
 * Measures the event tables. CountTable handles each of the four tables alone; CountEventTables
 * then follows the dispatchers up through their parents and counts the entries of each row once,
 * however many objects share it.
 */
#include "game/tables/EventTableCounts.h"

#include <set>
#include <type_traits>
#include <utility>

namespace gml {

namespace {

// Objects with an entry, and the distinct functions (or dispatcher rows) among the entries.
template <class Entry>
void CountTable(const Entry* table, int32_t& entries, int32_t& functions)
{
    std::set<std::remove_const_t<Entry>> distinct;
    for (int32_t i = 0; i < kObjectTypeCount; ++i) {
        if (table[i]) {
            // Added to the caller's counter, which must start at 0, while functions is simply
            // overwritten.
            ++entries;
            distinct.insert(table[i]);
        }
    }
    functions = int32_t(distinct.size());
}

} // namespace

EventTableCounts CountEventTables(const EventTables& tables)
{
    EventTableCounts counts;
    CountTable(tables.createHandlers, counts.createEntries, counts.createFunctions);
    CountTable(tables.stepHandlers, counts.stepEntries, counts.stepFunctions);
    CountTable(tables.drawHandlers, counts.drawEntries, counts.drawFunctions);
    CountTable(tables.dispatchers, counts.dispatcherEntries, counts.dispatcherFunctions);

    std::set<const EventDispatcher*> rows;
    for (int32_t i = 0; i < kObjectTypeCount; ++i) {
        // Parents are collected as well, even those that no object names directly; the set drops
        // repeats.
        for (const EventDispatcher* row = tables.dispatchers[i]; row; row = row->parent)
            rows.insert(row);
    }
    std::set<std::pair<int32_t, int32_t>> pairs;
    for (const EventDispatcher* row : rows) {
        // Two objects sharing a row of 3 entries add 3 here, not 6.
        counts.ownEntries += row->entryCount;
        for (int32_t e = 0; e < row->entryCount; ++e)
            pairs.insert({row->entries[e].kind, row->entries[e].subevent});
    }
    counts.ownPairs = int32_t(pairs.size());
    return counts;
}

} // namespace gml
