/*
 * Checks the code that runs for single placed instances, found by room and instance id. Most tests
 * go through Place, which makes an instance, runs its code and then its create event, and
 * afterwards read the instance's variables. Others build a small table of the same type as the
 * program's, so that the look-up and the shared routines can be tried on chosen rows. Room order,
 * collisions and random draws are replaced by fixed answers, which makes the expected numbers
 * exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/tables/InstanceCreationCode.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/builtins/world/GMLCollisionHooks.h"
#include "gml/builtins/values/GMLRandomScript.h"
#include "gml/builtins/world/GMLRoomHooks.h"
#include "host/shell/data/RoomInstance.h"
#include "tests/game/tables/creation/CreationCodeTestSupport.h"

namespace {

using namespace creationtest;
using gml::GMLObjectInstance;

constexpr int32_t kPlaced = kDoor31; // any object of the world will do
constexpr int32_t kCreate = 0;

// The room order 11, 12, 13.
const int32_t kOrder[] = {11, 12, 13};

class InstanceCreationTest : public CreationCodeTest {
protected:
    void SetUp() override
    {
        CreationCodeTest::SetUp();
        // The position is not checked against the array, so callers must stay within the count of
        // 3. Room 12 sits in the middle and thus has both a previous room, 11, and a next one, 13.
        gml::RoomHooks().roomOrderCount = [] { return int32_t(std::size(kOrder)); };
        gml::RoomHooks().roomInOrder = [](int32_t position) { return kOrder[position]; };
    }

    // The room change's order for one placed instance: made, its creation code run, then its create event.
    gml::InstanceRecord* Place(int32_t room, int32_t id, double x = 32.0, double y = 48.0)
    {
        RoomInstance placement;
        placement.id = id;
        placement.objectIndex = kPlaced;
        // Placements hold whole numbers, so a fractional position is cut off here.
        placement.x = int32_t(x);
        placement.y = int32_t(y);
        gml::InstanceRecord* record = Manager().CreateRoomInstance(kPlaced, &placement);
        if (before)
            before(record);
        // An instance without code is an ordinary case: the null handler is skipped and the create
        // event still runs. The instance is passed as both self and other.
        if (gml::GMLEventHandler body = gml::GetInstanceCreationCode(room, id))
            body(record->instance, record->instance);
        // The create event comes last so that it sees what the creation code set.
        record->RunCreateEvent();
        return record;
    }

    // Runs on each placed instance before its creation code (a test's stand-in for the object's defaults).
    void (*before)(gml::InstanceRecord* record) = nullptr;

    static double Real(gml::InstanceRecord* record, int32_t slot)
    {
        return record->instance->GetVariable(slot)->ToReal();
    }
};

TEST_F(InstanceCreationTest, LookUpByRoomAndId)
{
    EXPECT_EQ(gml::FindInstanceCreationCode(21, 102525), gml::shared_create_stop_animation);
    EXPECT_EQ(gml::FindInstanceCreationCode(12, 101488), gml::room12_inst101488_creation);
    EXPECT_EQ(gml::FindInstanceCreationCode(48, 105635), gml::room48_inst105635_creation);
    EXPECT_EQ(gml::GetInstanceCreationCode(17, 102002), gml::room17_inst102002_creation);
    // These are near misses: a right room with a wrong id (21, 102526), a right id in another room
    // (12, 102525), and rooms at or beyond the limits (-1 and 167).
    for (auto [room, id] : {std::pair{2, 102525}, std::pair{167, 102525}, std::pair{-1, 101488},
                            std::pair{21, 102526}, std::pair{3, 101488}, std::pair{12, 102525}})
        EXPECT_EQ(gml::FindInstanceCreationCode(room, id), nullptr) << room << ", " << id;

    // Ids repeat across rooms: the room is part of the key.
    static const gml::InstanceCreationRow rows[] = {
        {3, 100373, gml::shared_create_stop_animation},
        {75, 109331, gml::room12_inst101488_creation},
        {103, 109331, gml::room17_inst102002_creation},
        {104, 109331, gml::room48_inst105635_creation},
        {105, 109331, gml::shared_create_stop_animation},
        {166, 118691, gml::room17_inst102002_creation},
        {167, 118691, gml::room17_inst102002_creation}, // beyond the last room with code: never found
    };
    const gml::InstanceCreationTable table{rows};
    const auto rowsOf = gml::g_instanceCreationTable.GetRows();
    // Rows are ordered by room first and by id within a room, so (75, 109331) precedes (103,
    // 109331) although the ids are equal. A row out of this order could be missed by the halving
    // search.
    EXPECT_TRUE(std::is_sorted(rowsOf.begin(), rowsOf.end(), [](const auto& a, const auto& b) {
        return a.room != b.room ? a.room < b.room : a.id < b.id;
    })) << "the look-up searches the program's rows by halves";
    EXPECT_EQ(table.Find(75, 109331), gml::room12_inst101488_creation);
    EXPECT_EQ(table.Find(103, 109331), gml::room17_inst102002_creation);
    EXPECT_EQ(table.Find(104, 109331), gml::room48_inst105635_creation);
    EXPECT_EQ(table.Find(105, 109331), gml::shared_create_stop_animation);
    // Id 109331 has rows in rooms 75, 103, 104 and 105, but none in 113, so a search that compared
    // ids alone would wrongly succeed here.
    EXPECT_EQ(table.Find(113, 109331), nullptr);
    EXPECT_EQ(table.Find(3, 100373), gml::shared_create_stop_animation);
    EXPECT_EQ(table.Find(3, 100374), nullptr);
    EXPECT_EQ(table.Find(166, 118691), gml::room17_inst102002_creation);
    EXPECT_EQ(table.Find(167, 118691), nullptr);
    EXPECT_EQ(table.Find(2, 100373), nullptr);
}

TEST_F(InstanceCreationTest, TheAnimationStopsBeforeTheCreateEvent)
{
    double seen = -1.0;
    // The handler captures seen by reference and runs inside Place, so it records the speed at the
    // moment of the create event, not the final one.
    Handle(kPlaced, kCreate, 0, [&](GMLObjectInstance* self, GMLObjectInstance*) {
        seen = self->GetVariable(gml::kSlot_image_speed)->ToReal();
    });
    // The speed is forced to 1 first, so a 0 in the create event can only come from the creation
    // code. The second placement, with an id that has no row, shows that the 1 would otherwise
    // last.
    before = [](gml::InstanceRecord* record) { *record->instance->GetVariable(gml::kSlot_image_speed) = 1; };
    Place(21, 102525);
    EXPECT_EQ(seen, 0.0);
    Place(21, 102526);
    EXPECT_EQ(seen, 1.0) << "an unlisted instance keeps its animation";
}

TEST_F(InstanceCreationTest, AnExitTriggerGrowsUntilItsProbeMeetsAWall)
{
    // The exit is worked out from the current room, so this must be set before the instance is
    // placed.
    gml::room->SetRoom(gml::rm_12.ToRoom());
    // The wall is met once the trigger's y scale reaches 3.
    gml::CollisionHooks().placeFree = [](gml::InstanceRecord* record, double, double y) {
        // Two things are pinned at once. The place is free only while the scale is below 3, so
        // growth has to end at exactly 3. It is also free only at y 49, one pixel below the placed
        // 48, so a probe anywhere else would stop the growth at 1.
        return record->instance->GetVariable(gml::kSlot_image_yscale)->ToReal() < 3.0 && y == 49.0;
    };
    gml::InstanceRecord* grown = Place(12, 101488);
    EXPECT_EQ(Real(grown, gml::kSlot_image_yscale), 3.0);
    EXPECT_EQ(Real(grown, gml::kSlot_image_xscale), 1.0);
    EXPECT_EQ(RoomOf(*grown->instance->GetVariable(gml::kSlot_target_room)), 13) << "the room after room 12";
    EXPECT_EQ(Real(grown, gml::kSlot_step_x), -1.0);
    EXPECT_EQ(Real(grown, gml::kSlot_step_y), 0.0);

    // Against the wall from the start: the placed scale stays, and the exit is still set.
    gml::CollisionHooks().placeFree = [](gml::InstanceRecord*, double, double) { return false; };
    // The wall is met at the first probe, which shows that setting the exit does not depend on any
    // growth having happened.
    gml::InstanceRecord* blocked = Place(12, 101488);
    EXPECT_EQ(Real(blocked, gml::kSlot_image_yscale), 1.0);
    EXPECT_EQ(RoomOf(*blocked->instance->GetVariable(gml::kSlot_target_room)), 13);
}

TEST_F(InstanceCreationTest, WithNothingSolidTheGrowthStopsAtTheRoomsSize)
{
    // With every place free, the room's height is what ends the growth. From 1 in steps of 0.5 it
    // takes 718 steps to reach 360.
    gml::room_height = 360;
    gml::InstanceRecord* record = Place(48, 105635); // no collision manager: every place is free
    EXPECT_EQ(Real(record, gml::kSlot_image_yscale), 360.0) << "1 + 0.5 steps, up to the room's height";
    EXPECT_EQ(RoomOf(*record->instance->GetVariable(gml::kSlot_target_room)), 59);
    EXPECT_EQ(Real(record, gml::kSlot_step_x), 1.0);
    EXPECT_EQ(Real(record, gml::kSlot_room_amount_137), -576.0);
    EXPECT_EQ(Real(record, gml::kSlot_room_amount_138), -344.0);

    // The starting scale of 1 is already past a height of 0, so not a single step is taken.
    gml::room_height = 0;
    EXPECT_EQ(Real(Place(48, 105635), gml::kSlot_image_yscale), 1.0) << "a room without a size: no growth";
}

TEST_F(InstanceCreationTest, ARandomAngleIsDrawnAtEachLoad)
{
    // Draws are scaled by 32768: 16384 is one half and gives 180 degrees of 360, and 8192 is one
    // quarter and gives 90. Two placements must use exactly two draws, so the angle is not
    // remembered between loads.
    gml::GMLRandomScript script({16384, 8192});
    EXPECT_EQ(Real(Place(17, 102002), gml::kSlot_image_angle), 180.0);
    EXPECT_EQ(Real(Place(17, 102002), gml::kSlot_image_angle), 90.0);
    EXPECT_EQ(script.GetDrawCount(), 2);
}

// The family routines as level content uses them, each through a fixture row of the same table type.
TEST_F(InstanceCreationTest, FamilyRoutines)
{
    static const gml::InstanceCreationRow rows[] = {
        {5, 1, [](GMLObjectInstance* self, GMLObjectInstance*) { gml::MirrorInstance(self, true, false); }},
        {5, 2,
         [](GMLObjectInstance* self, GMLObjectInstance*) {
             gml::SetRandomOffset(self, gml::kSlot_image_angle, 100.0, -1.0, 20.0);
         }},
        {5, 3,
         [](GMLObjectInstance* self, GMLObjectInstance*) {
             gml::SetPanel(self, 128.0 / 16.0, 44.0 / 16.0, gml::c_black, gml::c_ltgray, 1);
         }},
        {5, 4, [](GMLObjectInstance* self, GMLObjectInstance*) { gml::ChooseDiagonalAngle(self); }},
        {5, 5, [](GMLObjectInstance* self, GMLObjectInstance*) { gml::SetExitToPreviousRoom(self, 0, 1); }},
        {5, 6, [](GMLObjectInstance* self, GMLObjectInstance*) { gml::NudgeInstance(self, 1, -3); }},
        {5, 7, [](GMLObjectInstance* self, GMLObjectInstance*) { gml::FaceObject(self, gml::obj_obstacle_64); }},
    };
    const gml::InstanceCreationTable table{rows};
    gml::room->SetRoom(gml::rm_12.ToRoom());
    // The loop below runs the ids in order and the random routines are ids 2 and 4, so 16384 goes
    // to the offset and 32767 to the diagonal. A routine that draws, added between or before them,
    // would shift these values.
    gml::GMLRandomScript script({16384, 32767});
    std::vector<gml::InstanceRecord*> placed;
    // Both obstacles must exist before the loop reaches id 7. From (10, 0) the first lies straight
    // right, at angle 0, and the second in another direction, so the angle reveals which one was
    // chosen.
    Create(kObstacle64, 100.0, 0.0); // what the angle towards an object faces: straight right
    Create(kObstacle64, 0.0, 100.0);
    for (int32_t id = 1; id <= 7; ++id) {
        RoomInstance placement;
        placement.id = id;
        placement.x = 10;
        placement.y = 0;
        gml::InstanceRecord* record = Manager().CreateRoomInstance(kPlaced, &placement);
        // The result is called without a null check because ids 1 to 7 each have a row. No create
        // event follows, so the values read below are the routines' own.
        table.Find(5, id)(record->instance, record->instance);
        placed.push_back(record);
    }
    EXPECT_EQ(Real(placed[0], gml::kSlot_image_xscale), -1.0);
    EXPECT_EQ(Real(placed[0], gml::kSlot_image_yscale), 1.0);
    // The draw 16384 is half the range, so random_real(20) gives 10, and 100 - 10 = 90.
    EXPECT_EQ(Real(placed[1], gml::kSlot_image_angle), 90.0) << "100 - random_real(20)";
    // The panel's scales are its size divided by 16: 128 / 16 = 8 and 44 / 16 = 2.75.
    EXPECT_EQ(Real(placed[2], gml::kSlot_image_xscale), 8.0);
    EXPECT_EQ(Real(placed[2], gml::kSlot_image_yscale), 2.75);
    EXPECT_EQ(placed[2]->instance->GetVariable(gml::kSlot_turn_sign)->ToInt(), 1);
    // The red channel is enough to tell light grey from the black passed next to it, so swapped
    // colour arguments would show.
    EXPECT_EQ(placed[2]->instance->GetVariable(gml::kSlot_text_colour)->ToColour()->GetRed(),
              gml::c_ltgray.ToColour()->GetRed());
    EXPECT_EQ(Real(placed[3], gml::kSlot_image_angle), 315.0) << "the last of four by the draw 32767";
    EXPECT_EQ(RoomOf(*placed[4]->instance->GetVariable(gml::kSlot_target_room)), 11);
    EXPECT_EQ(Real(placed[4], gml::kSlot_step_y), 1.0);
    // The nudge is relative to the placement at (10, 0): 10 + 1 = 11 and 0 - 3 = -3.
    EXPECT_EQ(Real(placed[5], gml::kSlot_x), 11.0);
    EXPECT_EQ(Real(placed[5], gml::kSlot_y), -3.0);
    EXPECT_EQ(Real(placed[6], gml::kSlot_image_angle), 0.0) << "towards the object's first instance";
}

} // namespace
