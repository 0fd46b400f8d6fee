/*
 * Pins the event tables for the objects that lead out of a level: which handler each object has
 * for create, step and draw, and which one the lookup finds for its other events. The expected
 * rows are written out by hand and compared by function address, so a handler wired to the wrong
 * object fails even if both behave alike. A second test pins the sizes of the row lists behind the
 * vehicle, the pads and the exits.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/objects/effects/ExitMarkers.h"
#include "game/objects/world/Checkpoints.h"
#include "game/objects/world/ExitPads.h"
#include "game/objects/world/LevelProgress.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/tables/EventTables.h"
#include "game/tables/ResourceIndices.h"
#include "tests/game/objects/world/LevelExitsWorld.h"

namespace level_exit_table_tests {

// A null handler is an expected value too: it states that the object has no entry of its own for
// that event.
struct TableRow {
    int32_t object;
    gml::GMLEventHandler create, step, draw;
};

// In these rows kind 2 is an alarm, 4 a collision, 6 the mouse and 7 the other events. The
// subevent is the alarm's number or the event's number, and for a collision the index of the
// object that is hit.
struct DispatchRow {
    int32_t object, kind, subevent;
    gml::GMLEventHandler handler;
};

TEST(LevelExitTables, TheLookupGivesEachRowsHandler)
{
    using namespace gml;
    // Object 170 shares the create handler of 81 but has its own step and draw.
    const TableRow tables[] = {
        {res::obj_level_progress, &obj_level_progress_create, &obj_level_progress_step, nullptr},
        {res::obj_checkpoint_302, &obj_checkpoint_302_create, &obj_checkpoint_302_step, &shared_draw_self},
        {res::obj_checkpoint_helper_304, &obj_checkpoint_helper_304_create, &obj_checkpoint_helper_304_step,
         nullptr},
        {res::obj_scene_133, &obj_scene_133_create, &obj_scene_133_step, &obj_scene_133_draw},
        {res::obj_scene_164, &obj_scene_164_create, &obj_scene_164_step, &obj_scene_164_draw},
        {exitstest::obj_scene_321, &obj_scene_321_create, &obj_scene_321_step, &obj_scene_321_draw},
        {res::obj_touch_pickup_81, &obj_touch_pickup_81_create, &obj_touch_pickup_81_step, &obj_touch_pickup_81_draw},
        {res::obj_touch_pickup_170, &obj_touch_pickup_81_create, &obj_touch_pickup_170_step,
         &obj_touch_pickup_170_draw},
    };
    for (const TableRow& row : tables) {
        EXPECT_EQ(g_createHandlers[row.object], row.create) << "create of " << row.object;
        EXPECT_EQ(g_stepHandlers[row.object], row.step) << "step of " << row.object;
        EXPECT_EQ(g_drawHandlers[row.object], row.draw) << "draw of " << row.object;
    }
    // Objects 164 and 321 share one handler for event 7, 4, although their create, step and draw
    // handlers differ.
    const DispatchRow dispatched[] = {
        {res::obj_level_progress, 7, 4, &obj_level_progress_other4},
        {res::obj_level_progress, 7, 5, &obj_level_progress_other5},
        {res::obj_checkpoint_302, 7, 4, &obj_checkpoint_302_other4},
        {res::obj_checkpoint_302, 2, 0, &obj_checkpoint_302_alarm0},
        {res::obj_checkpoint_302, 2, 1, &obj_checkpoint_302_alarm1},
        {res::obj_checkpoint_helper_304, 2, 0, &obj_checkpoint_helper_304_alarm0},
        {res::obj_scene_133, 2, 0, &obj_scene_133_alarm0},
        {res::obj_scene_133, 6, 50, &obj_scene_133_mouse50},
        {res::obj_scene_164, 7, 4, &obj_scene_164_other4},
        {exitstest::obj_scene_321, 7, 4, &obj_scene_164_other4},
        {res::obj_touch_pickup_81, 4, res::obj_player_parent, &obj_touch_pickup_81_collision_obj_player_parent},
        {res::obj_touch_pickup_170, 4, res::obj_player_parent, &obj_touch_pickup_170_collision_obj_player_parent},
    };
    for (const DispatchRow& row : dispatched)
        EXPECT_EQ(LookUpEvent(g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << row.object << " kind " << row.kind << " subevent " << row.subevent;
}

TEST(LevelExitTables, RowsAsGiven)
{
    using namespace gml;
    // Only the number of rows is compared, so adding or removing a row means changing the count
    // here as well.
    EXPECT_EQ(VehicleEntryRows().size(), 4u);
    EXPECT_EQ(VehicleDriveRooms().size(), 12u);
    EXPECT_EQ(VehicleLevelEndRooms().size(), 10u);
    EXPECT_EQ(PadWalkRows().size(), 4u);
    EXPECT_EQ(ExitArrowRows().size(), 4u);
    EXPECT_EQ(ChosenExitRows().size(), 4u);
}

} // namespace level_exit_table_tests
