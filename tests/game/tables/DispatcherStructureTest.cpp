#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/tables/EventTableCounts.h"
#include "game/tables/EventTables.h"
#include "game/tables/InstanceCreationCode.h"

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

// The whole program's figures: every object's handlers are in the tables.
TEST(DispatcherStructure, ProgramTablesHoldTheFinalFigures)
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

// The whole program's finer figures: which pairs the dispatchers answer and how often, and how many objects
// the most shared bodies serve.
TEST(DispatcherStructure, ProgramTablesHoldTheFinalSharing)
{
    std::set<const EventDispatcher*> rows;
    for (int32_t i = 0; i < kObjectTypeCount; ++i) {
        for (const EventDispatcher* row = g_eventDispatchers[i]; row; row = row->parent)
            rows.insert(row);
    }
    std::map<std::pair<int32_t, int32_t>, int32_t> answering;
    std::set<GMLEventHandler> handlers;
    std::set<std::string> forwardOnly;
    int32_t mostEntries = 0;
    for (const EventDispatcher* row : rows) {
        for (int32_t e = 0; e < row->entryCount; ++e) {
            ++answering[{row->entries[e].kind, row->entries[e].subevent}];
            handlers.insert(row->entries[e].handler);
        }
        mostEntries = std::max(mostEntries, row->entryCount);
        if (row->entryCount == 0)
            forwardOnly.insert(row->name);
    }
    const std::map<std::pair<int32_t, int32_t>, int32_t> expected = {
        {{2, 0}, 61}, {{2, 1}, 11}, {{2, 2}, 4}, {{3, 2}, 2},
        {{4, 0}, 1}, {{4, 3}, 1}, {{4, 4}, 1}, {{4, 6}, 8}, {{4, 8}, 20}, {{4, 9}, 8}, {{4, 21}, 5}, {{4, 25}, 16},
        {{4, 29}, 3}, {{4, 31}, 4}, {{4, 44}, 8}, {{4, 55}, 2}, {{4, 56}, 1}, {{4, 57}, 2}, {{4, 58}, 1},
        {{4, 59}, 6}, {{4, 63}, 1}, {{4, 67}, 1}, {{4, 173}, 3}, {{4, 191}, 3}, {{4, 193}, 4}, {{4, 320}, 4},
        {{4, 420}, 1}, {{4, 589}, 2}, {{4, 593}, 1}, {{4, 649}, 2}, {{4, 747}, 1},
        {{5, 37}, 1}, {{5, 39}, 1}, {{5, 65}, 4}, {{5, 68}, 4}, {{5, 83}, 4}, {{5, 87}, 4},
        {{6, 50}, 11}, {{6, 51}, 10}, {{6, 53}, 49}, {{6, 54}, 27}, {{6, 55}, 3}, {{6, 56}, 1}, {{6, 57}, 6},
        {{7, 0}, 2}, {{7, 2}, 1}, {{7, 3}, 1}, {{7, 4}, 43}, {{7, 5}, 15}, {{7, 7}, 66},
        {{9, 1}, 1}, {{9, 13}, 12}, {{9, 16}, 5}, {{9, 17}, 6}, {{9, 27}, 13}, {{9, 32}, 4}, {{9, 37}, 3},
        {{9, 38}, 4}, {{9, 39}, 3}, {{9, 40}, 4}, {{9, 49}, 1}, {{9, 65}, 4}, {{9, 66}, 1}, {{9, 67}, 3},
        {{9, 68}, 3}, {{9, 69}, 3}, {{9, 75}, 2}, {{9, 80}, 2}, {{9, 82}, 16}, {{9, 83}, 4}, {{9, 84}, 1},
        {{9, 87}, 4}, {{9, 89}, 1},
        {{10, 13}, 1}, {{10, 27}, 1}, {{10, 32}, 1}, {{10, 37}, 1}, {{10, 38}, 1}, {{10, 39}, 1}, {{10, 40}, 1},
        {{10, 65}, 1}, {{10, 68}, 1}, {{10, 83}, 1}, {{10, 87}, 1},
    };
    EXPECT_EQ(expected.size(), 84u);
    for (const auto& [pair, count] : expected)
        EXPECT_EQ(answering.count(pair) ? answering.at(pair) : 0, count) << pair.first << "/" << pair.second;
    for (const auto& [pair, count] : answering)
        EXPECT_TRUE(expected.count(pair)) << "no dispatcher answers " << pair.first << "/" << pair.second;
    EXPECT_EQ(handlers.size(), 417u);
    EXPECT_EQ(mostEntries, 14);
    EXPECT_EQ(forwardOnly, (std::set<std::string>{"obj_enemy_159_dispatch", "obj_execution_209_dispatch",
                                                  "obj_enemy_451_dispatch", "obj_player_dead_424_dispatch"}));

    // Objects per body, and the bodies that serve more than one object with the objects they serve.
    struct Shared {
        int32_t bodies = 0, objects = 0;
    };
    auto users = [](const GMLEventHandler* table) {
        std::map<GMLEventHandler, int32_t> count;
        for (int32_t i = 0; i < kObjectTypeCount; ++i) {
            if (table[i])
                ++count[table[i]];
        }
        return count;
    };
    auto shared = [](const std::map<GMLEventHandler, int32_t>& count) {
        Shared s;
        for (const auto& [body, objects] : count) {
            if (objects > 1) {
                ++s.bodies;
                s.objects += objects;
            }
        }
        return s;
    };
    const auto creates = users(g_createHandlers), steps = users(g_stepHandlers), draws = users(g_drawHandlers);
    EXPECT_EQ(creates.at(shared_create_stop_animation), 180);
    EXPECT_EQ(draws.at(shared_draw_self), 308);
    EXPECT_EQ(draws.at(shared_draw_with_small_shadow), 58);
    EXPECT_EQ(draws.at(shared_draw_with_shadow), 27);
    EXPECT_EQ(steps.at(shared_step_bake_into_floor), 31);
    EXPECT_EQ(shared(creates).bodies, 71);
    EXPECT_EQ(shared(creates).objects, 463);
    EXPECT_EQ(shared(steps).bodies, 21);
    EXPECT_EQ(shared(steps).objects, 97);
    EXPECT_EQ(shared(draws).bodies, 38);
    EXPECT_EQ(shared(draws).objects, 497);

    std::string withoutEntry;
    int32_t without = 0;
    for (int32_t i = 0; i < kObjectTypeCount; ++i) {
        if (!g_createHandlers[i] && !g_stepHandlers[i] && !g_drawHandlers[i] && !g_eventDispatchers[i])
            withoutEntry += (without++ ? ", " : "") + std::to_string(i);
    }
    EXPECT_EQ(without, 45) << withoutEntry;
}

} // namespace
