#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/set_pieces/BossRoomPoints.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "game/objects/effects/SharedLeftPressToRightPress.h"
#include "game/objects/level_scenes/SharedHandlerBodies.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/tables/InstanceCreationCode.h"
#include "tests/game/objects/set_pieces/OutOfPlaySceneWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace outofplaytest;

// The rows are in the program's tables.
TEST(BossRoomTables, TheTablesNameTheHandlers)
{
    ExpectScenePieceRows({
        {190, kCreate, 0, &gml::obj_scene_190_create},
        {190, kStep, 0, &gml::obj_scene_190_step},
        {190, kDraw, 0, &gml::obj_scene_190_draw},
        {190, kAlarm, 0, &gml::obj_scene_190_alarm0},
        {190, kMouse, 53, &gml::shared_left_press_to_right_press},
        {190, kMouse, 54, &gml::obj_scene_190_global_right_pressed},
        {192, kCreate, 0, &gml::obj_scene_192_create},
        {192, kOther, 4, &gml::obj_scene_192_room_start},
        {192, kKeyPress, 75, &gml::obj_scene_192_keypress_k},
        {obj_target_191, kCreate, 0, &gml::shared_create_stop_animation},
        {obj_target_191, kDraw, 0, &gml::shared_draw_self},
        {obj_target_191, kOther, 4, &gml::obj_target_191_room_start},
    });
}

// The point's sprite is 32 x 8 from its corner at (200, 200): moved 8 px up it covers rows 192..199.
constexpr double kPointX = 200, kPointY = 200;

class BossRoomPoint : public OutOfPlaySceneWorld {
protected:
    gml::GMLObjectInstance* BuildPoint(int32_t room = rm_133)
    {
        BuildScenes(room);
        return Make(kScene190, kPointX, kPointY);
    }
    // The sprite items of one draw pass.
    size_t DrawnItems()
    {
        Draws().Take();
        DrawPass();
        const std::vector<std::string> lines = Draws().Take();
        return size_t(std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.rfind("  item ", 0) == 0; }));
    }
    // Something drawn below depth -99 (as the level controller is), so that the held-back indicator is drawn.
    void TopLayer() { Slot(Make(obj_marker_846, 0, 0), gml::kSlot_depth) = -1000; }
};

// The indicator is queued above the point in room 133 only, while no trio 595 is left and the interaction is
// possible; the point's own draw shows nothing (no parent is named, so its inherited draw is empty). facing runs
// 3 degrees a drawn indicator.
TEST_F(BossRoomPoint, TheIndicatorInRoom133)
{
    gml::GMLObjectInstance* point = BuildPoint();
    TopLayer();
    EXPECT_EQ(Real(point, gml::kSlot_image_speed), 0.35);
    // facing 0: the indicator at (x + 12, y - 20 + 3), the bob at its lowest.
    Draws().Take();
    DrawPass();
    KIT_EXPECT_GOLDEN(Draws().Take(), std::string(SET_PIECES_GOLDEN_DIR) + "/scene_190_indicator.txt");
    EXPECT_EQ(Real(point, gml::kSlot_facing), 3.0);

    gml::GMLObjectInstance* trio = Make(obj_enemy_trio_595, 0, 0);
    EXPECT_EQ(DrawnItems(), 0u) << "the trio is left";
    EXPECT_EQ(Real(point, gml::kSlot_facing), 3.0);
    gml::instance_destroy(gml::GMLVarHandle(trio));
    gml::instance_destroy_flush();
    Slot(point, gml::kSlot_show_talk_indicator) = 0;
    EXPECT_EQ(DrawnItems(), 0u) << "the interaction has happened";
}

TEST_F(BossRoomPoint, NoIndicatorOutsideRoom133)
{
    gml::GMLObjectInstance* point = BuildPoint(rm_1);
    TopLayer();
    EXPECT_EQ(DrawnItems(), 0u);
    EXPECT_EQ(Real(point, gml::kSlot_facing), 0.0);
}

struct Point190UseCase {
    const char* name;
    double secondX, secondY; // the second character 656, the first of the family
    bool trio;
    bool uses;
};

class BossRoomPointUse : public BossRoomPoint, public testing::WithParamInterface<Point190UseCase> {};

// A press uses the point when the second character touches it moved 8 px up and the first family member's x is
// strictly between x + 6 and x + 18, and no trio is left: the family is replaced by the scripted person 698 at
// (x + 12, y - 26), conversation 2 is two seconds away, and no second use follows. The left press is the right.
TEST_P(BossRoomPointUse, TheSecondCharacterAtThePoint)
{
    const Point190UseCase& c = GetParam();
    gml::GMLObjectInstance* point = BuildPoint();
    Make(obj_player_variant_656, c.secondX, c.secondY);
    Make(obj_scene_402, 40, 40);
    if (c.trio)
        Make(obj_enemy_trio_595, 0, 0);
    Devices().mouse.left = true;
    InputPass();
    Devices().mouse.left = false;
    InputPass();
    EXPECT_EQ(Count(obj_npc_698), c.uses ? 1u : 0u);
    EXPECT_EQ(Count(obj_player_variant_656), c.uses ? 0u : 1u);
    EXPECT_EQ(Count(obj_scene_402), c.uses ? 0u : 1u) << "every member goes";
    EXPECT_EQ(Int(point, gml::kSlot_show_talk_indicator), c.uses ? 0 : 1);
    EXPECT_EQ(AlarmOf(point, 0), c.uses ? 120 : -1);
    if (!c.uses)
        return;
    EXPECT_EQ(Position(First(obj_npc_698)), "(212, 174)");
    Make(obj_player_variant_656, c.secondX, c.secondY);
    gml::obj_scene_190_global_right_pressed(point, point);
    EXPECT_EQ(Count(obj_npc_698), 1u) << "once";
}

INSTANTIATE_TEST_SUITE_P(
    Places, BossRoomPointUse,
    testing::Values(Point190UseCase{"Inside", 212, 192, false, true},
                    Point190UseCase{"InsideAtTheRight", 217.5, 192, false, true},
                    Point190UseCase{"AtX6", 206, 192, false, false}, Point190UseCase{"AtX18", 218, 192, false, false},
                    // Rows 182..189 miss the point even moved 8 px up.
                    Point190UseCase{"Above", 212, 186, false, false},
                    Point190UseCase{"TheTrioIsLeft", 212, 192, true, false}),
    [](const testing::TestParamInfo<Point190UseCase>& info) { return std::string(info.param.name); });

// 120 steps after the use conversation 2 opens; once it is over the boss 655 comes at (320, 40), once.
TEST_F(BossRoomPoint, ConversationThenTheBoss)
{
    gml::GMLObjectInstance* point = BuildPoint();
    Make(obj_player_variant_656, 212, 192);
    gml::obj_scene_190_global_right_pressed(point, point);
    gml::instance_destroy_flush();
    int32_t frames = 0;
    while (m_conversations.empty() && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(m_conversations, std::vector<int32_t>{2});
    EXPECT_EQ(Int(point, gml::kSlot_phase), 1);
    Steps(5);
    EXPECT_EQ(Count(obj_boss_655), 0u);
    CloseConversation();
    Steps(1);
    EXPECT_EQ(Int(point, gml::kSlot_phase), 2);
    ASSERT_EQ(Count(obj_boss_655), 1u);
    EXPECT_EQ(Position(First(obj_boss_655)), "(320, 40)");
    Steps(5);
    EXPECT_EQ(Count(obj_boss_655), 1u);
}

// Outside room 133 the point has no indicator but can still be used.
TEST_F(BossRoomPoint, UsableOutsideRoom133)
{
    gml::GMLObjectInstance* point = BuildPoint(rm_1);
    Make(obj_player_variant_656, 212, 192);
    gml::obj_scene_190_global_right_pressed(point, point);
    EXPECT_EQ(Count(obj_npc_698), 1u);
}

struct Point190ExitCase {
    const char* name;
    int32_t room;
    bool trio;
    int32_t phase;
    int32_t flag;
};

class BossRoomPointExit : public BossRoomPoint, public testing::WithParamInterface<Point190ExitCase> {};

// While the point waits in room 133 with no trio left, every scene 164 has its player_flag_82 cleared.
TEST_P(BossRoomPointExit, TheScene164sFlagIsCleared)
{
    const Point190ExitCase& c = GetParam();
    gml::GMLObjectInstance* point = BuildPoint(c.room);
    gml::GMLObjectInstance* exit = Make(obj_scene_164, 0, 0);
    Slot(exit, gml::kSlot_player_flag_82) = 1;
    Slot(point, gml::kSlot_phase) = c.phase;
    if (c.trio)
        Make(obj_enemy_trio_595, 0, 0);
    Make(obj_dialogue_box, 0, 0);
    Steps(1);
    EXPECT_EQ(Int(exit, gml::kSlot_player_flag_82), c.flag);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossRoomPointExit,
                         testing::Values(Point190ExitCase{"Waiting", rm_133, false, 0, 0},
                                         Point190ExitCase{"TheTrioIsLeft", rm_133, true, 0, 1},
                                         Point190ExitCase{"OtherRoom", rm_1, false, 0, 1},
                                         Point190ExitCase{"Talking", rm_133, false, 1, 1},
                                         Point190ExitCase{"Done", rm_133, false, 2, 1}),
                         [](const testing::TestParamInfo<Point190ExitCase>& info) {
                             return std::string(info.param.name);
                         });

constexpr double kSetUpX = 160, kSetUpY = 96;

class BossRoomSetUp : public OutOfPlaySceneWorld {
protected:
    struct Room {
        gml::GMLObjectInstance* setUp;
        std::vector<gml::GMLObjectInstance*> targets;
        std::vector<gml::GMLObjectInstance*> doors;
    };
    Room BuildBossRoom(int32_t levelActive)
    {
        BuildScenes();
        gml::Global(gml::kGlobal_level_active) = levelActive;
        Make(obj_level_controller, 8, 8);
        Room room{Make(kScene192, kSetUpX, kSetUpY), {}, {}};
        for (double x : {40.0, 79.0, 80.0, 120.0}) {
            gml::GMLObjectInstance* door = Make(obj_door_31, x, 200);
            Slot(door, gml::kSlot_solid) = 0;
            Slot(door, gml::kSlot_image_angle) = 90;
            room.doors.push_back(door);
        }
        for (double x : {300.0, 340.0})
            room.targets.push_back(Make(obj_target_191, x, 60));
        return room;
    }
    void RunRoomStarts(const Room& room, bool setUpFirst)
    {
        if (setUpFirst)
            gml::obj_scene_192_room_start(room.setUp, room.setUp);
        for (gml::GMLObjectInstance* target : room.targets)
            gml::obj_target_191_room_start(target, target);
        if (!setUpFirst)
            gml::obj_scene_192_room_start(room.setUp, room.setUp);
        gml::instance_destroy_flush();
    }
    std::string Doors(const Room& room)
    {
        std::string doors;
        for (gml::GMLObjectInstance* door : room.doors)
            doors += Number(Real(door, gml::kSlot_x)) + ": solid " + std::to_string(Int(door, gml::kSlot_solid)) +
                     " angle " + Number(Real(door, gml::kSlot_image_angle)) + "; ";
        return doors;
    }
};

class BossRoomSetUpOrder : public BossRoomSetUp, public testing::WithParamInterface<bool> {};

// With the level proper running: the controller swapped in place for 69, the doors left of x 80 shut, the decor 197
// at the set-up's place, the boss 193 at (+8, +16), the decal 841 24 px to the left at 170 + random(20) degrees;
// whichever room start runs first, every target ends as a still marker 426 of its sprite at frame 1.
TEST_P(BossRoomSetUpOrder, TheRoomBecomesTheFight)
{
    Room room = BuildBossRoom(1);
    ScriptRandom({16384});
    RunRoomStarts(room, GetParam());
    EXPECT_EQ(Count(kScene192), 0u);
    EXPECT_EQ(Count(obj_level_controller), 1u);
    ASSERT_EQ(Count(obj_level_controller_69), 1u);
    EXPECT_EQ(Position(First(obj_level_controller_69)), "(8, 8)");
    EXPECT_EQ(Doors(room), "40: solid 1 angle 0; 79: solid 1 angle 0; 80: solid 0 angle 90; 120: solid 0 angle 90; ");
    EXPECT_EQ(gml::Global(gml::kGlobal_temp_x).ToReal(), kSetUpX);
    EXPECT_EQ(gml::Global(gml::kGlobal_temp_y).ToReal(), kSetUpY);
    ASSERT_EQ(Count(obj_decor_197), 1u);
    EXPECT_EQ(Position(First(obj_decor_197)), "(160, 96)");
    ASSERT_EQ(Count(obj_boss_193), 1u);
    EXPECT_EQ(Position(First(obj_boss_193)), "(168, 112)");
    ASSERT_EQ(Count(obj_floor_decal_841), 1u);
    gml::GMLObjectInstance* decal = First(obj_floor_decal_841);
    EXPECT_EQ(Position(decal), "(136, 96)");
    EXPECT_EQ(Real(decal, gml::kSlot_image_angle), 180.0);
    EXPECT_EQ(Count(obj_target_191), 0u);
    std::string markers;
    for (gml::InstanceRecord* record : InstancesOf(obj_marker_426))
        markers += Position(record->instance) + " sprite " + std::to_string(SpriteOf(record->instance)) + " frame " +
                   Number(Real(record->instance, gml::kSlot_image_index)) + " speed " +
                   Number(Real(record->instance, gml::kSlot_image_speed)) + "; ";
    EXPECT_EQ(markers, "(300, 60) sprite 1324 frame 1 speed 0; (340, 60) sprite 1324 frame 1 speed 0; ");
}

INSTANTIATE_TEST_SUITE_P(Orders, BossRoomSetUpOrder, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "SetUpFirst" : "TargetsFirst");
                         });

// Outside the level proper neither room start does anything; K does nothing in any case.
TEST_F(BossRoomSetUp, NothingOutsideTheLevelProper)
{
    Room room = BuildBossRoom(0);
    gml::event_perform(gml::GMLVarHandle(room.setUp), gml::GMLVarHandle(room.setUp), gml::eGMLEvent_KeyPress, 75);
    RunRoomStarts(room, true);
    EXPECT_EQ(Count(kScene192), 1u);
    EXPECT_EQ(Count(obj_level_controller_69), 0u);
    EXPECT_EQ(Count(obj_target_191), 2u);
    EXPECT_EQ(Int(room.targets[0], gml::kSlot_image_index), 0);
    EXPECT_EQ(Count(obj_marker_426), 0u);
    EXPECT_EQ(Count(obj_boss_193), 0u);
    EXPECT_EQ(Doors(room), "40: solid 0 angle 90; 79: solid 0 angle 90; 80: solid 0 angle 90; 120: solid 0 angle 90; ");
}

} // namespace
