/*
 * Checks the program's built event tables: which objects share a dispatcher row, how rows link to
 * parents, how entries are ordered and how many objects a body serves. The tests walk the global
 * handler and dispatcher arrays by object index, group what they find by row or handler pointer,
 * and compare the groups with lists written out here. The counting tests gather Figure rows, which
 * ExpectFigures judges against the stated and built numbers. Nothing is written to the tables, so
 * the tests can run in any order.
 */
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

// Counts the links from a row up to its root, so a row without a parent gives 0. The row must not
// be null. With 69 under 1 and 1 under 175, the row of 69 gives 2.
int32_t Depth(const EventDispatcher* row)
{
    int32_t depth = 0;
    for (; row->parent; row = row->parent)
        ++depth;
    return depth;
}

// The totals hang together: the 20 lists hold 86 objects, so 188 of the 274 have a row to
// themselves, and 188 + 20 gives the 208 rows.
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
    // Rising indices keep each object list sorted, as the expected lists are.
    for (int32_t i = 0; i < kObjectTypeCount; ++i) {
        if (g_eventDispatchers[i])
            users[g_eventDispatchers[i]].push_back(i);
    }
    int32_t objects = 0;
    for (const auto& [row, list] : users)
        objects += int32_t(list.size());
    EXPECT_EQ(objects, 274);
    EXPECT_EQ(users.size(), 208u);

    // The map runs in pointer order, which can differ between builds. A set orders the lists by
    // content instead, so the comparison does not depend on addresses.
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

// The 11 parents have 60 children: 46 hang under roots, and 14 under 159, 347, 1 and 589, which
// have parents themselves. With the 148 roots that makes 208 rows. A longer chain would add a
// depth of 3 and fail.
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
        // Counted before the duplicate check, so that every object with a row adds to its depth.
        // 451 and 765 share a row at depth 2, hence 15 objects for 14 rows there.
        ++objectsAtDepth[Depth(row)];
        if (!rows.insert(row).second)
            continue; // the shared row's first object stands for it
        if (row->parent) {
            // The parent row belongs to its lowest object, which is the first found for it.
            int32_t parent = -1;
            // A parent row that no object uses leaves -1 here, a key the expected links do not
            // have, so the test fails.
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

// The strict comparison also rejects a repeated pair, because equal pairs are not less. Kind is
// compared before subevent, so {4, 25} belongs after {4, 21} and before {6, 53}.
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

// A figure the Parts state and the figure the built tables give. They differ only with a reason: the objects' own
// Parts give another count than the one stated, or one of our routines serves what the Parts give as several bodies.
struct Figure {
    const char* what;
    int32_t actual;
    int32_t stated;
    int32_t built;
    // Must not be null, because ExpectFigures reads its first character. The empty default says
    // that stated and built agree.
    const char* why = "";
};

void ExpectFigures(const std::vector<Figure>& figures)
{
    for (const Figure& f : figures) {
        EXPECT_EQ(f.actual, f.built) << f.what << " (stated: " << f.stated << ")";
        // Compares two truth values. Create entries, stated 781 and built 779, need a reason; step
        // entries, 375 and 375, must have none. A leftover reason thus fails just as a missing one
        // does.
        EXPECT_EQ(f.built != f.stated, *f.why != '\0') << f.what << ": a difference carries its reason, and only one";
    }
}

// The whole program's figures: every object's handlers are in the tables.
TEST(DispatcherStructure, ProgramTablesHoldTheFinalFigures)
{
    const EventTableCounts counts = CountEventTables(g_eventTables);
    ExpectFigures({
        {"create entries", counts.createEntries, 781, 779,
         "every create the objects' Parts give is in; which two further ones are stated is not named"},
        {"step entries", counts.stepEntries, 375, 375},
        {"draw entries", counts.drawEntries, 665, 665},
        {"dispatcher entries", counts.dispatcherEntries, 274, 274},
        {"create functions", counts.createFunctions, 389, 342,
         "45 fewer: obj_decor_create serves the decor table's 46 bodies; 2 fewer: the creates above"},
        {"step functions", counts.stepFunctions, 299, 299},
        {"draw functions", counts.drawFunctions, 206, 206},
        {"dispatcher functions", counts.dispatcherFunctions, 208, 208},
        {"own entries", counts.ownEntries, 552, 552}, // the pairs below that differ make up for each other
        {"own pairs", counts.ownPairs, 84, 84},
    });
}

// Rows that take an entry from their parent hold none of their own for it, and an object that declares none of
// an event its parent has keeps that entry empty.
TEST(DispatcherStructure, ChildrenKeepOnlyWhatTheirPartsGive)
{
    // obj_glass_38: no create, step or draw (39's draw is not inherited); its own end step, the one 39 has.
    EXPECT_EQ(g_createHandlers[38], nullptr);
    EXPECT_EQ(g_stepHandlers[38], nullptr);
    EXPECT_EQ(g_drawHandlers[38], nullptr);
    // Without this line the null draw of 38 would say nothing about inheritance, since 39 might
    // have no draw either.
    EXPECT_NE(g_drawHandlers[39], nullptr);
    ASSERT_NE(g_eventDispatchers[38], nullptr);
    ASSERT_EQ(g_eventDispatchers[38]->entryCount, 1);
    EXPECT_EQ(g_eventDispatchers[38]->entries[0].kind, 3);
    EXPECT_EQ(g_eventDispatchers[38]->entries[0].subevent, 2);
    EXPECT_EQ(g_eventDispatchers[38]->entries[0].handler, g_eventDispatchers[39]->entries[0].handler);

    // obj_player_variant_656 answers Space through obj_player_variant_589, not with an entry of its own.
    const EventDispatcher* row656 = g_eventDispatchers[656];
    for (int32_t e = 0; e < row656->entryCount; ++e)
        EXPECT_FALSE(row656->entries[e].kind == 9 && row656->entries[e].subevent == 32);
    EXPECT_EQ(row656->parent, g_eventDispatchers[589]);
    // Comes before the comparison because two failed lookups would also be equal.
    EXPECT_NE(Dispatch(row656, 9, 32), nullptr);
    EXPECT_EQ(Dispatch(row656, 9, 32), Dispatch(g_eventDispatchers[589], 9, 32));
}

// The whole program's finer figures: which pairs the dispatchers answer and how often, and how many objects
// the most shared bodies serve.
TEST(DispatcherStructure, ProgramTablesHoldTheFinalSharing)
{
    // Ancestors are collected too, so a parent row that no object uses would still be counted. The
    // set keeps each row once, however many children lead to it.
    std::set<const EventDispatcher*> rows;
    for (int32_t i = 0; i < kObjectTypeCount; ++i) {
        for (const EventDispatcher* row = g_eventDispatchers[i]; row; row = row->parent)
            rows.insert(row);
    }
    // Counts own entries only: a pair answered through a parent adds nothing for the child. As
    // rows do not repeat a pair, each number is a count of rows.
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
        // A row without entries still links its objects to a parent's: 159 passes on to 6, and 451
        // to 159 and then 6.
        if (row->entryCount == 0)
            forwardOnly.insert(row->name);
    }
    // Dispatchers answering each pair, as stated.
    const std::map<std::pair<int32_t, int32_t>, int32_t> stated = {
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
    // Where the built rows differ, and why.
    const std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, const char*>> built = {
        {{6, 54}, {29, "the Parts of 67, 94, 160, 171, 176, 190, 310, 326, 329, 360, 405, 406, 785 and of the 16 "
                       "pickup rows (233, 260, 271, 277, 283 with 548, 292, 328, 366, 378, 379, 427 with 428 and "
                       "770 to 772, 581, 632, 654, 676, 715) each give a right press"}},
        {{7, 4}, {42, "every room start the objects' Parts give is in; the further one stated is not named"}},
        {{7, 7}, {65, "every animation end the objects' Parts give is in; the further one stated is not named"}},
    };
    // A map silently drops a repeated key, so this size catches a pair entered twice above.
    EXPECT_EQ(stated.size(), 84u);
    std::vector<Figure> figures;
    std::vector<std::string> names;
    // Each Figure keeps a pointer into one of these strings. Growth of the vector would move them
    // and leave the pointers dangling, so the space is reserved first, and names must outlive the
    // ExpectFigures call.
    names.reserve(stated.size());
    for (const auto& [pair, count] : stated) {
        names.push_back(std::to_string(pair.first) + "/" + std::to_string(pair.second) + " dispatchers");
        // The exceptions balance out: 6/54 goes from 27 to 29, 7/4 from 43 to 42 and 7/7 from 66
        // to 65, so the sum stays at 552 own entries.
        const auto differs = built.find(pair);
        figures.push_back({names.back().c_str(), answering.count(pair) ? answering.at(pair) : 0, count,
                           differs == built.end() ? count : differs->second.first,
                           differs == built.end() ? "" : differs->second.second});
    }
    // The loop above visits stated pairs only; this one finds pairs that are in the tables but not
    // in the list.
    for (const auto& [pair, count] : answering)
        EXPECT_TRUE(stated.count(pair)) << "no dispatcher answers " << pair.first << "/" << pair.second;
    figures.push_back({"distinct dispatcher handlers", int32_t(handlers.size()), 417, 420,
                       "785's room end (ours: it frees the canvas surface); the others: every handler the rows "
                       "name is one the Parts give them"});
    figures.push_back({"most own entries", mostEntries, 14, 14});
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
    // Totals the bodies that serve two or more objects. For draws, 206 bodies less 38 shared leave
    // 168 single ones, and 168 + 497 gives the 665 draw entries.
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
    std::string withoutEntry;
    int32_t without = 0;
    for (int32_t i = 0; i < kObjectTypeCount; ++i) {
        // The post-increment both counts and picks the separator: it yields 0 for the first object
        // found, which therefore gets no comma.
        if (!g_createHandlers[i] && !g_stepHandlers[i] && !g_drawHandlers[i] && !g_eventDispatchers[i])
            withoutEntry += (without++ ? ", " : "") + std::to_string(i);
    }
    // For the decor table, 71 - 21 + 1 gives 51 shared bodies and 463 + 25 gives 488 objects. A
    // body that serves no object is not in its map, so at throws and the test fails.
    figures.insert(figures.end(), {
        {"creates by shared_create_stop_animation", creates.at(shared_create_stop_animation), 180, 180},
        {"draws by shared_draw_self", draws.at(shared_draw_self), 308, 308},
        {"draws by shared_draw_with_small_shadow", draws.at(shared_draw_with_small_shadow), 58, 58},
        {"draws by shared_draw_with_shadow", draws.at(shared_draw_with_shadow), 27, 27},
        {"steps by shared_step_bake_into_floor", steps.at(shared_step_bake_into_floor), 31, 31},
        {"shared create bodies", shared(creates).bodies, 71, 51,
         "obj_decor_create stands for 21 shared and 25 single bodies of the decor table"},
        {"objects of shared create bodies", shared(creates).objects, 463, 488,
         "the 25 decor objects whose create bodies are single count with obj_decor_create's"},
        {"shared step bodies", shared(steps).bodies, 21, 21},
        {"objects of shared step bodies", shared(steps).objects, 97, 97},
        {"shared draw bodies", shared(draws).bodies, 38, 38},
        {"objects of shared draw bodies", shared(draws).objects, 497, 497},
        {"objects without any entry", without, 45, 44,
         "the objects' Parts give entries to 832 objects; which one the stated figure leaves out is not named"},
    });
    ExpectFigures(figures);
    // Repeats the last figure to print the indices themselves on failure, where the figure shows
    // only a number.
    EXPECT_EQ(without, 44) << withoutEntry;
}

} // namespace
