/*
 * Tests event lookup and table counting on a small set of hand-made tables, so that the expected
 * answers can be read off this code. Recording handlers fill the entry arrays, the arrays fill
 * dispatcher rows linked to parents, and Fixture places the rows at chosen object indices. Each
 * lookup case asks for one object, kind and subevent, runs the handler it gets and compares the
 * name left in g_ran. One further test puts indices outside the range to the program's own tables,
 * and the last counts the hand-made ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tables/EventTableCounts.h"
#include "game/tables/EventTables.h"

namespace {

using namespace gml;

// Shared by all recording handlers and kept from one case to the next, so a test must clear it
// before it runs a handler.
std::vector<std::string> g_ran;

// Handlers that record their name when run, so a test sees which body the lookup found.
#define RECORDING_HANDLER(name) \
    void name(GMLObjectInstance*, GMLObjectInstance*) { g_ran.push_back(#name); }
// The recorded text is the function's own name, so renaming a handler means changing the expected
// string of its cases too.
RECORDING_HANDLER(obj_player_create)
RECORDING_HANDLER(obj_player_draw)
RECORDING_HANDLER(obj_player_alarm2)
RECORDING_HANDLER(obj_player_collision_obj_enemy_bullet)
RECORDING_HANDLER(obj_player_room_start)
RECORDING_HANDLER(obj_player_keypress_p)
RECORDING_HANDLER(obj_player_parent_alarm0)
RECORDING_HANDLER(obj_wall_step)
RECORDING_HANDLER(obj_floor_surface_controller_keypress_e)
RECORDING_HANDLER(obj_level_controller_global_left_pressed)
RECORDING_HANDLER(obj_level_controller_room_start)
RECORDING_HANDLER(obj_level_controller_keypress_escape)
RECORDING_HANDLER(obj_level_controller_keypress_1)
RECORDING_HANDLER(obj_level_controller_keypress_r)
RECORDING_HANDLER(obj_level_controller_69_room_start)
RECORDING_HANDLER(obj_level_controller_69_keypress_escape)
RECORDING_HANDLER(obj_enemy_parent_alarm0)
RECORDING_HANDLER(obj_enemy_parent_collision_obj_player_bullet)
RECORDING_HANDLER(obj_enemy_parent_room_start)
RECORDING_HANDLER(obj_enemy_parent_animation_end)
RECORDING_HANDLER(obj_player_bullet_collision_obj_wall)
RECORDING_HANDLER(obj_player_bullet_collision_obj_door_parent)
RECORDING_HANDLER(shared_destroy_self)
RECORDING_HANDLER(obj_glass_38_end_step)
#undef RECORDING_HANDLER

// The telling rows of the program's dispatchers, with some of their own entries, sorted by kind and subevent.
const DispatchEntry kPlayerParent[] = {{2, 0, obj_player_parent_alarm0}};
const DispatchEntry kPlayer[] = {{2, 2, obj_player_alarm2},
                                 {4, 25, obj_player_collision_obj_enemy_bullet},
                                 {7, 4, obj_player_room_start},
                                 {9, 80, obj_player_keypress_p}};
const DispatchEntry kLevelControllerParent[] = {{9, 69, obj_floor_surface_controller_keypress_e}};
const DispatchEntry kLevelController[] = {{2, 2, shared_empty_handler},
                                          {6, 53, obj_level_controller_global_left_pressed},
                                          {7, 4, obj_level_controller_room_start},
                                          {9, 27, obj_level_controller_keypress_escape},
                                          {9, 49, obj_level_controller_keypress_1},
                                          {9, 82, obj_level_controller_keypress_r}};
// The empty handler at {9, 82} is an answer, not a gap: it ends the search before the parent's
// entry for the same pair is reached.
const DispatchEntry kLevelController69[] = {{7, 4, obj_level_controller_69_room_start},
                                            {9, 27, obj_level_controller_69_keypress_escape},
                                            {9, 82, shared_empty_handler}};
const DispatchEntry kEnemyParent[] = {{2, 0, obj_enemy_parent_alarm0},
                                      {4, 8, obj_enemy_parent_collision_obj_player_bullet},
                                      {7, 4, obj_enemy_parent_room_start},
                                      {7, 7, obj_enemy_parent_animation_end}};
const DispatchEntry kPlayerBullet[] = {{4, 9, obj_player_bullet_collision_obj_wall},
                                       {4, 21, obj_player_bullet_collision_obj_door_parent},
                                       {7, 0, shared_destroy_self}};
// Both glass rows use this array, so the child repeats its parent's pair and handler, and the
// counts below must take the entry twice.
const DispatchEntry kGlass[] = {{3, 2, obj_glass_38_end_step}};

// The number is the length of the entry array, written by hand, and must change with it: a larger
// one would let a search read past the end. Parents are defined before children because a child
// takes the parent's address.
const EventDispatcher playerParent{"obj_player_parent_dispatch", kPlayerParent, 1, nullptr};
const EventDispatcher player{"obj_player_dispatch", kPlayer, 4, &playerParent};
const EventDispatcher levelControllerParent{"obj_level_controller_parent_dispatch", kLevelControllerParent, 1,
                                            nullptr};
const EventDispatcher levelController{"obj_level_controller_dispatch", kLevelController, 6, &levelControllerParent};
const EventDispatcher levelController69{"obj_level_controller_69_dispatch", kLevelController69, 3, &levelController};
const EventDispatcher enemyParent{"obj_enemy_parent_dispatch", kEnemyParent, 4, nullptr};
// With no entries and a count of 0, this row and the next answer only through parents: a search
// from enemy165 passes enemy159 and ends in enemyParent.
const EventDispatcher enemy159{"obj_enemy_159_dispatch", nullptr, 0, &enemyParent};
const EventDispatcher enemy165{"obj_enemy_165_dispatch", nullptr, 0, &enemy159};
const EventDispatcher playerBullet{"obj_player_bullet_dispatch", kPlayerBullet, 3, nullptr};
const EventDispatcher glass39{"obj_glass_39_dispatch", kGlass, 1, nullptr};
const EventDispatcher glass38{"obj_glass_38_dispatch", kGlass, 1, &glass39};

// Slots that the constructor does not set stay null and mean no handler. The tables member refers
// to the arrays of this same object, so a copied Fixture would still look into the original's
// arrays.
struct Fixture {
    GMLEventHandler create[kObjectTypeCount] = {};
    GMLEventHandler step[kObjectTypeCount] = {};
    GMLEventHandler draw[kObjectTypeCount] = {};
    const EventDispatcher* dispatchers[kObjectTypeCount] = {};
    EventTables tables{create, step, draw, dispatchers};

    Fixture()
    {
        create[0] = obj_player_create;
        draw[0] = obj_player_draw;
        create[166] = obj_player_create; // one body serving two objects
        step[3] = obj_wall_step;         // a step handler and no dispatcher
        dispatchers[0] = &player;
        dispatchers[44] = &playerParent;
        dispatchers[175] = &levelControllerParent;
        dispatchers[1] = &levelController;
        dispatchers[69] = &levelController69;
        dispatchers[6] = &enemyParent;
        // Two objects on one row make 12 filled dispatcher slots for 11 distinct rows, which the
        // counting test relies on.
        dispatchers[159] = dispatchers[166] = &enemy159;
        dispatchers[165] = &enemy165;
        dispatchers[8] = &playerBullet;
        dispatchers[39] = &glass39;
        dispatchers[38] = &glass38;
    }
};

const Fixture& Tables()
{
    // Built once, at the first call, and handed out by reference, so the cases all read the same
    // constant tables.
    static const Fixture fixture;
    return fixture;
}

struct LookupCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int32_t object, kind, subevent;
    const char* expected; // the handler that runs, "empty" for shared_empty_handler, null for none
};

class EventLookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(EventLookupTest, FindsTheHandlerThatRuns)
{
    const LookupCase& c = GetParam();
    GMLEventHandler handler = LookUpEvent(Tables().tables, c.object, c.kind, c.subevent);
    // Has to come first, because a string cannot be built from the null that stands for no
    // handler.
    if (!c.expected) {
        EXPECT_EQ(handler, nullptr);
        return;
    }
    ASSERT_NE(handler, nullptr);
    if (std::string(c.expected) == "empty") {
        // Compared by address, since this handler is not a recording one and would leave no name
        // in g_ran.
        EXPECT_EQ(handler, &shared_empty_handler);
        return;
    }
    g_ran.clear();
    // Null instances will do here because the recording handlers do not use their arguments.
    handler(nullptr, nullptr);
    // Comparing the whole list also shows that the handler recorded once and nothing else ran.
    EXPECT_EQ(g_ran, std::vector<std::string>{c.expected});
}

// The cases pin down the search order. For object 69 and key 69, its own row and that of object 1
// have no {9, 69}, so the answer comes from the row of 175. For key 82 its own empty handler wins.
// Kind 3 splits: subevent 0 reads the step table, while 2 goes to the dispatcher, so object 38
// answers 3/2 but not 3/0. Create and draw give their handler whatever the subevent. A collision
// must match the object index exactly, so 4/3 finds nothing in the row of object 8.
INSTANTIATE_TEST_SUITE_P(
    Fixture, EventLookupTest,
    testing::Values(
        LookupCase{"kind_11_is_none", 0, 11, 0, nullptr},
        LookupCase{"kind_minus_1_is_none", 0, -1, 0, nullptr},
        LookupCase{"create_ignores_the_subevent", 0, 0, 7, "obj_player_create"},
        LookupCase{"draw_ignores_the_subevent", 0, 8, 3, "obj_player_draw"},
        LookupCase{"step_from_the_table", 3, 3, 0, "obj_wall_step"},
        LookupCase{"step_only_object_has_no_begin_step", 3, 3, 1, nullptr},
        LookupCase{"step_only_object_has_no_end_step", 3, 3, 2, nullptr},
        LookupCase{"step_only_object_has_no_alarm", 3, 2, 0, nullptr},
        LookupCase{"destroy_is_none", 0, 1, 0, nullptr},
        LookupCase{"destroy_is_none_through_parents", 165, 1, 0, nullptr},
        LookupCase{"end_step_of_a_dispatcher_only_object", 38, 3, 2, "obj_glass_38_end_step"},
        LookupCase{"no_step_table_entry_for_that_object", 38, 3, 0, nullptr},
        LookupCase{"own_alarm", 0, 2, 2, "obj_player_alarm2"},
        LookupCase{"alarm_from_the_parent", 0, 2, 0, "obj_player_parent_alarm0"},
        LookupCase{"alarm_nobody_answers", 0, 2, 1, nullptr},
        LookupCase{"own_empty_handler_hides_the_parents_restart", 69, 9, 82, "empty"},
        LookupCase{"key_press_1_from_the_parent", 69, 9, 49, "obj_level_controller_keypress_1"},
        LookupCase{"key_press_e_two_links_up", 69, 9, 69, "obj_floor_surface_controller_keypress_e"},
        LookupCase{"own_entry_over_the_parents", 69, 9, 27, "obj_level_controller_69_keypress_escape"},
        LookupCase{"parent_keeps_its_own_restart", 1, 9, 82, "obj_level_controller_keypress_r"},
        LookupCase{"collision_through_a_shared_dispatcher", 165, 4, 8,
                   "obj_enemy_parent_collision_obj_player_bullet"},
        LookupCase{"shared_dispatcher_answers_for_each_object", 166, 7, 7, "obj_enemy_parent_animation_end"},
        LookupCase{"collision_with_the_exact_object", 8, 4, 9, "obj_player_bullet_collision_obj_wall"},
        LookupCase{"collision_with_a_child_index_is_none", 8, 4, 3, nullptr},
        LookupCase{"object_without_dispatcher", 2, 7, 4, nullptr},
        LookupCase{"object_minus_1_is_none", -1, 0, 0, nullptr},
        LookupCase{"object_minus_1_dispatch_is_none", -1, 7, 4, nullptr},
        LookupCase{"object_876_is_none", 876, 8, 0, nullptr},
        LookupCase{"object_876_dispatch_is_none", 876, 2, 0, nullptr}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// Runs over kinds on both sides of the valid ones, because some kinds read a handler array and
// others a dispatcher, and each path must refuse a bad index. 876 is the first index past the last
// object, and INT32_MIN the lowest possible one.
TEST(EventLookup, ProgramTablesRefuseIndicesOutsideTheObjects)
{
    for (int32_t kind = -1; kind <= 11; ++kind) {
        EXPECT_EQ(GetEventHandler(-1, kind, 0), nullptr) << kind;
        EXPECT_EQ(GetEventHandler(876, kind, 0), nullptr) << kind;
        EXPECT_EQ(GetEventHandler(INT32_MIN, kind, 0), nullptr) << kind;
    }
    EXPECT_EQ(GetEventHandler(0, 1, 0), nullptr) << "no object of the program has a destroy handler";
}

TEST(EventTableCounts, CountsEntriesFunctionsAndOwnPairs)
{
    // Entries count filled slots and functions count distinct pointers: obj_player_create sits at
    // 0 and 166, giving 2 and 1. The rows hold 24 own entries in all. Six pairs occur more than
    // once, {7, 4} four times and five others twice, which takes away 8 and leaves 16 distinct
    // pairs.
    EventTableCounts counts = CountEventTables(Tables().tables);
    EXPECT_EQ(counts.createEntries, 2);
    EXPECT_EQ(counts.createFunctions, 1);
    EXPECT_EQ(counts.stepEntries, 1);
    EXPECT_EQ(counts.drawEntries, 1);
    EXPECT_EQ(counts.dispatcherEntries, 12);
    EXPECT_EQ(counts.dispatcherFunctions, 11);
    // Each row counted once, also the one two objects share and the glass rows that repeat one entry.
    EXPECT_EQ(counts.ownEntries, 1 + 4 + 1 + 6 + 3 + 4 + 3 + 1 + 1);
    // (2,0) (2,2) (3,2) (4,8) (4,9) (4,21) (4,25) (6,53) (7,0) (7,4) (7,7) (9,27) (9,49) (9,69) (9,80) (9,82)
    EXPECT_EQ(counts.ownPairs, 16);
}

} // namespace
