#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/tables/EventTableCounts.h"
#include "game/tables/EventTables.h"

namespace {

using namespace gml;

int32_t Depth(const EventDispatcher* row)
{
    int32_t depth = 0;
    for (; row->parent; row = row->parent)
        ++depth;
    return depth;
}

TEST(DispatcherStructure, ObjectsShareTheListedDispatchers)
{
    // The first object of each shared dispatcher, then the others it serves.
    const std::vector<std::vector<int32_t>> shared = {
        {13, 17, 32, 397, 487, 756, 780, 782, 783, 784},
        {35, 569},
        {37, 40},
        {96, 411, 730},
        {112, 169, 205, 206, 207, 208, 210, 609, 611, 639, 773, 774, 775, 776, 777, 839},
        {159, 166, 237, 239, 826},
        {164, 321},
        {203, 679},
        {209, 225, 232, 324, 325, 365, 678, 698, 739},
        {238, 240},
        {283, 548},
        {293, 312, 409},
        {375, 871},
        {427, 428, 770, 771, 772},
        {451, 765},
        {538, 760},
        {592, 593, 595},
        {751, 754, 821, 825},
        {803, 804, 805, 806, 808, 810, 811, 812},
        {807, 809},
    };
    std::map<const EventDispatcher*, std::vector<int32_t>> users;
    for (int32_t i = 0; i < kObjectTypeCount; ++i) {
        if (g_eventDispatchers[i])
            users[g_eventDispatchers[i]].push_back(i);
    }
    int32_t objects = 0;
    for (const auto& [row, list] : users)
        objects += int32_t(list.size());
    EXPECT_EQ(objects, 274);
    EXPECT_EQ(users.size(), 208u);

    std::set<std::vector<int32_t>> actualShared;
    for (const auto& [row, list] : users) {
        if (list.size() > 1)
            actualShared.insert(list);
    }
    EXPECT_EQ(actualShared, std::set<std::vector<int32_t>>(shared.begin(), shared.end()));

    // Rows keep the name of their lowest object, in its canonical form.
    EXPECT_STREQ(g_eventDispatchers[826]->name, "obj_enemy_159_dispatch");
    EXPECT_STREQ(g_eventDispatchers[163]->name, "obj_mask_unlock_screen_dispatch");
    EXPECT_STREQ(g_eventDispatchers[873]->name, "obj_display_scale_screen_dispatch");
    EXPECT_EQ(g_eventDispatchers[2], nullptr);
    EXPECT_EQ(g_eventDispatchers[875], nullptr);
}

TEST(DispatcherStructure, ParentLinksFormShortChains)
{
    // Parent object, then the first object of each child dispatcher.
    const std::map<int32_t, std::set<int32_t>> links = {
        {44, {0, 43, 53, 67, 112, 160, 202, 203, 204, 209, 300, 301, 310, 326, 402, 561, 562, 589, 610, 680, 694,
              728, 732, 751, 822, 834}},
        {6, {28, 30, 37, 41, 159, 162, 235, 236, 238, 347, 354, 392}},
        {159, {165, 167, 168, 451, 525, 526}},
        {347, {346, 348, 349, 350}},
        {21, {31, 173, 329, 420}},
        {175, {1}},
        {1, {69, 98, 311}},
        {39, {38}},
        {26, {424}},
        {589, {656}},
        {465, {671}},
    };
    std::map<int32_t, std::set<int32_t>> actual;
    std::set<const EventDispatcher*> rows;
    std::map<int32_t, int32_t> rowsAtDepth, objectsAtDepth;
    for (int32_t i = 0; i < kObjectTypeCount; ++i) {
        const EventDispatcher* row = g_eventDispatchers[i];
        if (!row)
            continue;
        ++objectsAtDepth[Depth(row)];
        if (!rows.insert(row).second)
            continue; // the shared row's first object stands for it
        if (row->parent) {
            // The parent row belongs to its lowest object, which is the first found for it.
            int32_t parent = -1;
            for (int32_t p = 0; p < kObjectTypeCount && parent < 0; ++p) {
                if (g_eventDispatchers[p] == row->parent)
                    parent = p;
            }
            actual[parent].insert(i);
        }
        ++rowsAtDepth[Depth(row)];
    }
    EXPECT_EQ(actual, links);
    EXPECT_EQ(rowsAtDepth, (std::map<int32_t, int32_t>{{0, 148}, {1, 46}, {2, 14}}));
    EXPECT_EQ(objectsAtDepth, (std::map<int32_t, int32_t>{{0, 180}, {1, 79}, {2, 15}}));
}

TEST(DispatcherStructure, OwnEntriesAreSortedAndNeverRepeatAPair)
{
    for (int32_t i = 0; i < kObjectTypeCount; ++i) {
        const EventDispatcher* row = g_eventDispatchers[i];
        if (!row)
            continue;
        for (int32_t e = 1; e < row->entryCount; ++e) {
            std::pair<int32_t, int32_t> before{row->entries[e - 1].kind, row->entries[e - 1].subevent};
            std::pair<int32_t, int32_t> here{row->entries[e].kind, row->entries[e].subevent};
            EXPECT_LT(before, here) << row->name << " entry " << e;
        }
    }
}

// Turned on once every object's handlers are in the tables.
TEST(DispatcherStructure, DISABLED_ProgramTablesHoldTheFinalFigures)
{
    EventTableCounts counts = CountEventTables(g_eventTables);
    EXPECT_EQ(counts.createEntries, 781);
    EXPECT_EQ(counts.stepEntries, 375);
    EXPECT_EQ(counts.drawEntries, 665);
    EXPECT_EQ(counts.dispatcherEntries, 274);
    EXPECT_EQ(counts.createFunctions, 389);
    EXPECT_EQ(counts.stepFunctions, 299);
    EXPECT_EQ(counts.drawFunctions, 206);
    EXPECT_EQ(counts.dispatcherFunctions, 208);
    EXPECT_EQ(counts.ownEntries, 552);
    EXPECT_EQ(counts.ownPairs, 84);
}

} // namespace
