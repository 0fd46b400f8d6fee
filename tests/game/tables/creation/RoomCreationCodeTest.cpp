/*
 * Checks which body each room runs on creation and what those bodies do to globals, instances and
 * surfaces. The first tests compare the whole table with an expected mapping; the rest prepare the
 * state a body reads, call RunRoom and inspect the result. Globals are first given values that the
 * body should replace, so that one left alone can be told from one that was set. Surface tests
 * compare the complete order of calls, with slot numbers that start at 0 in each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/game/tables/creation/CreationCodeTestSupport.h"

namespace {

using namespace creationtest;
using gml::Global;
using gml::GMLVarHandle;

using RoomCreationTest = CreationCodeTest;

TEST_F(RoomCreationTest, TheTableHoldsEightyRoomsOfFortyFourBodies)
{
    // A room without code and an index outside the table get the same answer, null, so callers
    // need only one check.
    for (int32_t room : {0, 2, 174, 175, 176, -1, 1000})
        EXPECT_EQ(gml::GetRoomCreationCode(room), nullptr) << room;
    std::set<gml::GMLEventHandler> bodies;
    int32_t rooms = 0;
    for (int32_t room = 0; room < gml::kRoomCreationCodeCount; ++room) {
        if (gml::GMLEventHandler body = gml::GetRoomCreationCode(room)) {
            ++rooms;
            // The set keeps one entry per function address, so a body shared by several rooms
            // counts once while each of its rooms counts in the other total.
            bodies.insert(body);
        }
    }
    EXPECT_EQ(rooms, 80);
    EXPECT_EQ(bodies.size(), 44u);
    EXPECT_EQ(gml::GetRoomCreationCode(41), gml::room14_creation) << "rooms of one code share its lowest room's body";
    // The two functions need separate addresses. A linker set to merge identical functions would
    // make this check fail and lower the number of bodies counted above.
    EXPECT_NE(gml::GetRoomCreationCode(166), gml::room153_creation) << "its own body, with the same statements";
}

// Every room with creation code and the body it runs: rooms of one code share the body of the lowest of them,
// and each level room has its own; every other room of the table has none.
TEST_F(RoomCreationTest, EveryRoomRunsItsOwnBody)
{
    // The counts agree with the previous test: 26 bodies serve 62 rooms, and the 18 level bodies
    // that follow serve one room each, which makes 44 bodies and 80 rooms.
    const std::vector<std::pair<gml::GMLEventHandler, std::vector<int32_t>>> bodies = {
        {gml::room1_creation, {1}},
        {gml::room3_creation, {3}},
        {gml::room14_creation, {14, 16, 19, 21, 41, 118, 123, 124, 128}},
        {gml::room20_creation, {20, 22, 36, 65, 77, 78, 80, 81, 82, 83, 84, 86, 87, 88, 89, 98, 99, 127, 133, 143, 144,
                                148}},
        {gml::room23_creation, {23}},
        {gml::room31_creation, {31}},
        {gml::room33_creation, {33, 45, 52}},
        {gml::room42_creation, {42, 43, 96}},
        {gml::room48_creation, {48}},
        {gml::room51_creation, {51, 141, 142}},
        {gml::room56_creation, {56}},
        {gml::room59_creation, {59, 66}},
        {gml::room61_creation, {61}},
        {gml::room90_creation, {90}},
        {gml::room91_creation, {91}},
        {gml::room92_creation, {92}},
        {gml::room109_creation, {109}},
        {gml::room111_creation, {111}},
        {gml::room112_creation, {112}},
        {gml::room130_creation, {130}},
        {gml::room131_creation, {131}},
        {gml::room132_creation, {132}},
        {gml::room145_creation, {145}},
        {gml::room146_creation, {146}},
        {gml::room153_creation, {153}},
        {gml::room166_creation, {166}},
        {gml::room12_creation, {12}},
        {gml::room24_creation, {24}},
        {gml::room25_creation, {25}},
        {gml::room26_creation, {26}},
        {gml::room37_creation, {37}},
        {gml::room38_creation, {38}},
        {gml::room69_creation, {69}},
        {gml::room71_creation, {71}},
        {gml::room75_creation, {75}},
        {gml::room103_creation, {103}},
        {gml::room104_creation, {104}},
        {gml::room105_creation, {105}},
        {gml::room110_creation, {110}},
        {gml::room113_creation, {113}},
        {gml::room134_creation, {134}},
        {gml::room137_creation, {137}},
        {gml::room138_creation, {138}},
        {gml::room149_creation, {149}},
    };
    // The mapping is turned round into one entry per room, all null at first. A room missing from
    // the list above must therefore have no code, so the comparison below catches surplus entries
    // as well as wrong ones. A room listed twice would keep the later body.
    std::vector<gml::GMLEventHandler> expected(gml::kRoomCreationCodeCount, nullptr);
    for (const auto& [body, rooms] : bodies) {
        for (int32_t room : rooms)
            expected[room] = body;
    }
    for (int32_t room = 0; room < gml::kRoomCreationCodeCount; ++room)
        EXPECT_EQ(gml::GetRoomCreationCode(room), expected[room]) << "room " << room;
}

// The level bodies: one row each, as the level table gives them.
struct LevelRow {
    int32_t room;
    int32_t chapterRoom;
    // Both text ids must lie between 1270 and 1332, the range for which the fixture writes texts.
    int32_t subtitleId;
    int32_t nameId;
    // This is the row's own room in every row except that of room 110, which stores 75.
    int32_t levelRoom;
    int32_t flag588;
    int32_t flag597; // -1: left as it was
};

// Read a row as room, chapter room, subtitle, name, level room and the two flags. Room 110, for
// example, expects chapter room 92, texts 1326 and 1282, and level room 75. Room 149 is the only
// one that sets the flags to 1.
const LevelRow kLevelRows[] = {
    {12, 14, 1292, 1270, 12, 0, 0},     {24, 16, 1315, 1271, 24, 0, 0},     {25, 19, 1316, 1272, 25, 0, 0},
    {26, 21, 1317, 1273, 26, 0, 0},     {37, 51, 1318, 1274, 37, 0, 0},     {38, 31, 1319, 1275, 38, 0, 0},
    {69, 118, 1320, 1276, 69, 0, 0},    {71, 66, 1321, 1277, 71, 0, 0},     {75, 45, 1325, 1281, 75, 0, 0},
    {103, 33, 1322, 1278, 103, 0, 0},   {104, 141, 1323, 1279, 104, 0, 0},  {105, 59, 1324, 1280, 105, 0, 0},
    {110, 92, 1326, 1282, 75, 0, 0},    {113, 52, 1327, 1283, 113, 0, 0},   {134, 145, 1332, 1289, 134, 0, 0},
    {137, 130, 1330, 1287, 137, 0, 0},  {138, 132, 1331, 1288, 138, 0, -1}, {149, 144, 1328, 1284, 149, 1, 1},
};

TEST_F(RoomCreationTest, LevelRoomsSetTheirChapterTextsAndLevelRoom)
{
    for (const LevelRow& row : kLevelRows) {
        SCOPED_TRACE("room " + std::to_string(row.room));
        // The globals are seeded again for every row, because the previous body has already set
        // them and would hide an omission in this one. Flag 586 has to be 0, or the body does
        // nothing. The 7 is a value that no row expects.
        Global(gml::kGlobal_room_flag_586) = 0;
        Global(gml::kGlobal_level_active) = 1;
        Global(gml::kGlobal_room_flag_588) = 7;
        Global(gml::kGlobal_room_flag_597) = 7;
        Global(gml::kGlobal_room_flag_165) = 7;
        RunRoom(row.room);
        EXPECT_EQ(Int(gml::kGlobal_level_active), 0);
        EXPECT_EQ(Int(gml::kGlobal_room_flag_588), row.flag588);
        // For room 138 the expected value is the seeded 7, which proves that its body leaves this
        // flag alone.
        EXPECT_EQ(Int(gml::kGlobal_room_flag_597), row.flag597 < 0 ? 7 : row.flag597);
        EXPECT_EQ(RoomOf(Global(gml::kGlobal_chapter_room)), row.chapterRoom);
        EXPECT_EQ(*Global(gml::kGlobal_level_subtitle).ToString(), TextOf(row.subtitleId));
        EXPECT_EQ(*Global(gml::kGlobal_level_name).ToString(), TextOf(row.nameId));
        EXPECT_EQ(RoomOf(Global(gml::kGlobal_level_room)), row.levelRoom);
        EXPECT_EQ(Int(gml::kGlobal_room_flag_165), 0);
    }
}

TEST_F(RoomCreationTest, TheRoomFlagGuardsTheLevelBody)
{
    // With the flag set, level_active keeps its 1 and the level room stays undefined, as SetUp
    // left it; both would change if the body ran.
    Global(gml::kGlobal_room_flag_586) = 1;
    Global(gml::kGlobal_level_active) = 1;
    RunRoom(12);
    EXPECT_EQ(Int(gml::kGlobal_level_active), 1);
    EXPECT_EQ(Global(gml::kGlobal_level_room).GetType(), gml::eGMLVarType_Undefined) << "nothing changes";

    Global(gml::kGlobal_room_flag_586) = 0;
    RunRoom(12);
    // Comparing pointers, not indices, shows that the global shares the constant's record and does
    // not hold a copy with the same index.
    EXPECT_EQ(Global(gml::kGlobal_level_room).ToRoom(), gml::rm_12.ToRoom()) << "the room constant's own record";
    EXPECT_EQ(*Global(gml::kGlobal_level_name).ToString(), TextOf(1270));

    // Without a localisation table the texts are empty.
    gml::SetGameTexts(nullptr);
    RunRoom(12);
    EXPECT_EQ(*Global(gml::kGlobal_level_name).ToString(), u"");
}

// Bodies that only set globals: (room, global, value) after the room's body ran over globals all set to 9.
struct GlobalCase {
    int32_t room;
    int32_t global;
    int32_t value;
};

TEST_F(RoomCreationTest, FlagBodiesSetTheirGlobals)
{
    // Rooms that share a body are sampled by more than one of their numbers, such as 20 with 148
    // and 14 with 128, and a body that sets two globals has a case for each.
    const GlobalCase cases[] = {
        {1, gml::kGlobal_mask_number, 0},      {1, gml::kGlobal_mask_chosen, 0},
        {131, gml::kGlobal_mask_chosen, 1},    {131, gml::kGlobal_mask_number, 3},
        {20, gml::kGlobal_level_active, 0},    {148, gml::kGlobal_level_active, 0},
        {23, gml::kGlobal_room_flag_597, 0},   {33, gml::kGlobal_game_flag_598, 0},
        {52, gml::kGlobal_game_flag_589, 0},   {48, gml::kGlobal_game_flag_592, 0},
        {142, gml::kGlobal_game_flag_592, 0},  {56, gml::kGlobal_hud_flag_609, 1},
        {56, gml::kGlobal_prop_flag_680, 0},   {66, gml::kGlobal_game_flag_255, 0},
        {109, gml::kGlobal_room_flag_165, 1},  {111, gml::kGlobal_room_flag_165, 1},
        {145, gml::kGlobal_scene_value_367, 0}, {146, gml::kGlobal_level_active, 1},
        {14, gml::kGlobal_level_active, 0},    {128, gml::kGlobal_level_active, 0},
    };
    for (const GlobalCase& c : cases) {
        // Only the case's own global and two common ones are seeded, since 9 is a value no case
        // expects. The casts give the braced list one element type, which the loop needs to deduce
        // it.
        for (int32_t global : {c.global, int32_t(gml::kGlobal_level_active), int32_t(gml::kGlobal_room_flag_586)})
            Global(global) = 9;
        // This must follow the seeding, which has just put 9 into the flag.
        Global(gml::kGlobal_room_flag_586) = 0;
        RunRoom(c.room);
        EXPECT_EQ(Int(c.global), c.value) << "room " << c.room << " global " << c.global;
    }
    // The body of room 132 stores whichever room is current, so the current room is set first;
    // RunRoom only calls the body and does not change rooms.
    gml::room->SetRoom(gml::rm_132.ToRoom());
    RunRoom(132);
    EXPECT_EQ(RoomOf(Global(gml::kGlobal_last_room)), 132) << "the current room";
    RunRoom(111);
    EXPECT_EQ(RoomOf(Global(gml::kGlobal_level_room)), 111);
}

TEST_F(RoomCreationTest, Room61KeepsOnlyTheChosenControllerWhenOneExists)
{
    // The first run is the negative case: controllers 50 and 1 exist but 98 does not, so neither
    // may be destroyed.
    gml::InstanceRecord* other = Create(kOtherController);
    gml::InstanceRecord* plain = Create(kController);
    RunRoom(61);
    EXPECT_TRUE(gml::g_pendingDestroys.empty()) << "no controller 98: nothing happens";
    EXPECT_FALSE(other->destroyed || plain->destroyed);

    // Now that the chosen controller exists, the same body must destroy the rest of its family,
    // both the parent type 1 and the sibling 50, while 69 lies outside that family.
    gml::InstanceRecord* chosen = Create(kController98);
    gml::InstanceRecord* unrelated = Create(kController69);
    RunRoom(61);
    EXPECT_TRUE(other->destroyed);
    EXPECT_TRUE(plain->destroyed);
    EXPECT_FALSE(chosen->destroyed);
    EXPECT_FALSE(unrelated->destroyed) << "not a level controller of that family";
    EXPECT_EQ(chosen->instance->GetVariable(gml::kSlot_active)->ToInt(), 1);
    // Destruction has two stages: the flag is set at once, but the instance stays in the manager
    // until the flush. Of the four instances created, two are pending and two remain.
    EXPECT_EQ(gml::g_pendingDestroys.size(), 2u) << "through the deferred destruction";
    gml::instance_destroy_flush();
    EXPECT_EQ(Manager().GetInstanceCount(), 2);
}

TEST_F(RoomCreationTest, Room42MakesASquareViewSurface)
{
    // The surface takes both its sides from the view's width, so the width alone has to be set
    // here.
    gml::view_wview.Index(0) = 640;
    RunRoom(42);
    EXPECT_EQ(s_log, (std::vector<std::string>{"create 672x672", "target 0", "clear colour", "clear", "reset"}));
    // Clearing the log does not restart the slot counter. Room 96 shares the body of room 42, so
    // it finds slot 0 still in the global, frees it and gets slot 1.
    s_log.clear();
    RunRoom(96);
    EXPECT_EQ(s_log, (std::vector<std::string>{"free 0", "create 672x672", "target 1", "clear colour", "clear", "reset"}))
        << "an existing view surface is freed first";
    EXPECT_EQ(Global(gml::kGlobal_view_surface).ToSurface()->GetIndex(), 1);
}

TEST_F(RoomCreationTest, Room31RemakesBothFloorSurfacesAtTheRoomsSize)
{
    gml::room_width = 800;
    gml::room_height = 600;
    // The decal surface is made first and gets slot 0, and the floor gets slot 1. The clearing
    // then starts with the floor, so "target 1" comes before "target 0".
    RunRoom(31);
    EXPECT_EQ(s_log, (std::vector<std::string>{"create 800x600", "create 800x600", "target 1", "clear colour", "clear",
                                               "reset", "target 0", "clear colour", "clear", "reset"}))
        << "decal made first, floor cleared first";
    EXPECT_EQ(Global(gml::kGlobal_decal_surface).ToSurface()->GetIndex(), 0);
    EXPECT_EQ(Global(gml::kGlobal_floor_surface).ToSurface()->GetIndex(), 1);
    s_log.clear();
    RunRoom(130);
    // Each old surface is freed just before its replacement is made, so the frees and creations
    // alternate. Only these first four calls are compared.
    EXPECT_EQ(std::vector<std::string>(s_log.begin(), s_log.begin() + 4),
              (std::vector<std::string>{"free 0", "create 800x600", "free 1", "create 800x600"}));
}

TEST_F(RoomCreationTest, Room90SetsTheDoorSprites)
{
    gml::InstanceRecord* door = Create(kDoor31);
    gml::InstanceRecord* open = Create(kOtherDoor);
    gml::InstanceRecord* other = Create(kOtherDoor);
    // GetVariable returns a pointer, so [0] is the variable itself and not an element of a script
    // array.
    open->instance->GetVariable(gml::kSlot_sprite_index)[0] = gml::spr_32;
    other->instance->GetVariable(gml::kSlot_sprite_index)[0] = gml::spr_124;
    gml::room->SetRoom(gml::rm_90.ToRoom());
    RunRoom(90);
    // The three doors cover three outcomes: door 31 gets 581, a door showing sprite 32 changes to
    // 589, and a door showing 124 is left as it is.
    EXPECT_EQ(SpriteOf(door), 581);
    EXPECT_EQ(SpriteOf(open), 589);
    EXPECT_EQ(SpriteOf(other), 124);
    EXPECT_EQ(RoomOf(Global(gml::kGlobal_last_room)), 90);
    EXPECT_EQ(Int(gml::kGlobal_level_active), 1);
    EXPECT_EQ(Int(gml::kGlobal_hud_flag_609), 1);

    // The doors still carry the sprites from room 90, so this run also shows that room 91 sets
    // them whatever they showed before.
    RunRoom(91);
    EXPECT_EQ(SpriteOf(open), 581) << "room 91 sets every door";
    EXPECT_EQ(SpriteOf(other), 581);
}

TEST_F(RoomCreationTest, Room112LaysThePlayersCorpseAndSignalsTheController)
{
    gml::InstanceRecord* controller = Create(kController69);
    // The three stored values become the corpse's x, y and angle. Different numbers are used so
    // that a mix-up between them would show.
    Global(gml::kGlobal_setpiece_value_681) = 100;
    Global(gml::kGlobal_setpiece_value_682) = 50.5;
    Global(gml::kGlobal_setpiece_value_683) = 45;
    RunRoom(112);
    // The controller was made first and is instance 0, so the corpse must be instance 1. The
    // ASSERT stops the test before that index is read if the body made nothing.
    ASSERT_EQ(Manager().GetInstanceCount(), 2);
    gml::InstanceRecord* corpse = Manager().GetInstance(1);
    EXPECT_EQ(corpse->objectIndex, kPlayerDead);
    gml::GMLObjectInstance* body = corpse->instance;
    EXPECT_EQ(body->GetVariable(gml::kSlot_x)->ToReal(), 100.0);
    // The corpse lies 80 pixels below the stored height: 50.5 + 80 = 130.5.
    EXPECT_EQ(body->GetVariable(gml::kSlot_y)->ToReal(), 130.5);
    EXPECT_EQ(SpriteOf(corpse), 124);
    EXPECT_EQ(body->GetVariable(gml::kSlot_image_angle)->ToReal(), 45.0);
    EXPECT_EQ(body->GetVariable(gml::kSlot_image_index)->ToReal(), 4.0);
    EXPECT_EQ(controller->instance->GetVariable(gml::kSlot_controller_signal)->ToInt(), 15);
}

TEST_F(RoomCreationTest, Rooms153And166SetTheObstacleSprites)
{
    gml::InstanceRecord* a = Create(kObstacle65);
    gml::InstanceRecord* b = Create(kObstacle64);
    // The two rooms have separate bodies with the same statements, so both are run. Setting
    // level_active back to 1 each time makes the second body prove its own effect on it.
    for (int32_t room : {153, 166}) {
        Global(gml::kGlobal_level_active) = 1;
        RunRoom(room);
        EXPECT_EQ(SpriteOf(a), 1273) << room;
        EXPECT_EQ(SpriteOf(b), 1274) << room;
        EXPECT_EQ(Int(gml::kGlobal_level_active), 0) << room;
    }
}

} // namespace
