/*
 * Plays both halves of a meeting scene and checks what each leaves in the room. Object 731 opens
 * the doors, swaps a 589 in its zone for a 656 and gives way to a 732 when the 656 touches it. The
 * 732 then holds two conversations and hands back to a 731 in mode 0. The tests call BuildPeople
 * first, put slots and instances into the state they want and advance by counted frames, so the
 * number of frames run before a check is part of what it proves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/level_scenes/scenes/MeetingScene.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/objects/level_scenes/SwappingPeopleWorld.h"

namespace meetingscenetest {
namespace {

using namespace swappingpeopletest;

constexpr double kMeetX = 500, kMeetY = 384; // inside the zone 456 < x < 544, 352 < y < 416

class MeetingScene : public SwappingPeopleWorld {};

// Puts quotes round a string so that an empty title, shown as '', can be told from a slot that
// holds no string at all, which gives "unwritten".
std::string Title(const gml::GMLVarHandle& value)
{
    return value.GetType() == gml::eGMLVarType_String ? "'" + std::string(value.ToString()->begin(),
                                                                           value.ToString()->end()) + "'"
                                                      : "unwritten";
}

// Every 731 opens every door once no enemy or knocked-down enemy is left, also the still prop and without a player;
// the variant 160 does not hold the doors here.
struct MeetingDoorsCase {
    const char* name;
    int32_t mode;
    int32_t blocker; // -1: none
    bool player;
    // One character per door in the order the test passes them: '.' for an opened door, '#' for
    // one still held shut.
    std::string doors;
};

class MeetingSceneDoors : public SwappingPeopleWorld, public testing::WithParamInterface<MeetingDoorsCase> {};

TEST_P(MeetingSceneDoors, OpenOnceNoEnemyIsLeft)
{
    const MeetingDoorsCase& c = GetParam();
    BuildPeople();
    gml::GMLObjectInstance* person = Make(obj_scene_731, kMeetX, kMeetY);
    EXPECT_EQ(Slot(person, gml::kSlot_mode).ToInt(), 1) << "its create";
    EXPECT_EQ(Real(person, gml::kSlot_image_speed), 0.15);
    // Overwrites the mode 1 that the create has just set, so this has to come after the create
    // checks and before the first step.
    Slot(person, gml::kSlot_mode) = c.mode;
    gml::GMLObjectInstance* door31 = Door(obj_door_31, 20);
    gml::GMLObjectInstance* door173 = Door(obj_door_173, 60);
    if (c.blocker >= 0)
        Make(c.blocker, 100, 100);
    // x 470 and y 384 lie inside the zone, so in mode 0 this player shows that the still prop
    // ignores someone it would otherwise swap.
    if (c.player)
        Make(obj_player_variant_589, kMeetX - 30, kMeetY);
    Frame();
    EXPECT_EQ(Doors({door31, door173}), c.doors);
    // The mode 1 case has no player to swap and the case with a player runs in mode 0, so neither
    // may produce the variant.
    EXPECT_EQ(Count(obj_player_variant_656), 0u) << "no swap in these cases";
}

// The case names become part of the test names, so they must be unique and hold letters and digits
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeetingSceneDoors,
    testing::Values(MeetingDoorsCase{"NoPlayer", 1, -1, false, ".."},
                    MeetingDoorsCase{"StillPropWithThePlayerInTheZone", 0, -1, true, ".."},
                    MeetingDoorsCase{"AnEnemy", 0, obj_enemy_parent, false, "##"},
                    MeetingDoorsCase{"AKnockedDownEnemy", 0, obj_enemy_knocked_down, false, "##"},
                    MeetingDoorsCase{"Variant160DoesNotHoldThem", 0, obj_player_variant_160, false, ".."}),
    [](const testing::TestParamInfo<MeetingDoorsCase>& info) { return std::string(info.param.name); });

// In the zone the person turns to the player (sprite 1212 from frame 0, 0.2 a step to 3) and the second character
// becomes the variant once per visit, the controllers one 69; the variant's touch makes one 732 between them.
TEST_F(MeetingScene, SwapsOncePerVisitAndMeetsOnTouch)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(obj_scene_731, kMeetX, kMeetY);
    // A sprite other than 1212, so that the check after the frame proves the step changed it.
    Slot(person, gml::kSlot_sprite_index) = spr_1215;
    Make(obj_player_variant_589, kMeetX - 30, kMeetY - 4);
    // Two controllers at different places, so that the single 69 found later shows they were
    // replaced together and not one for one. Its position is the player's, (470, 380), not that of
    // either controller.
    Make(obj_level_controller, 0, 0);
    Make(obj_level_controller, 30, 0);
    Frame();
    EXPECT_EQ(Slot(person, gml::kSlot_sprite_index).ToInt(), spr_1212);
    EXPECT_EQ(Real(person, gml::kSlot_image_speed), 0.0);
    // The sprite change sets frame 0 and the same step already adds 0.2. With image_speed at 0 the
    // animation adds nothing on top.
    EXPECT_NEAR(Real(person, gml::kSlot_image_index), 0.2, 1e-9);
    ASSERT_EQ(Count(obj_player_variant_589), 1u);
    gml::GMLObjectInstance* variant = First(obj_player_variant_656);
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(Position(variant), "(470, 380)");
    ASSERT_EQ(Count(obj_level_controller), 1u);
    gml::GMLObjectInstance* scene = First(obj_level_controller_69);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Position(scene), "(470, 380)");
    EXPECT_EQ(Title(Slot(scene, gml::kSlot_level_title)), "''");
    EXPECT_EQ(Real(scene, gml::kSlot_screen_counter_104), 0.0);
    EXPECT_EQ(Real(scene, gml::kSlot_slide_progress), 180.0);
    EXPECT_NE(Real(person, gml::kSlot_direction), 0.0) << "turning toward the player";

    // With the step before, that is 21 steps of 0.2, which would reach 4.2 without a limit. The
    // frame gets to 3 after 15 steps, so the last ones prove that it stops there.
    Frames(20);
    EXPECT_EQ(Count(obj_player_variant_656), 1u) << "once per visit";
    EXPECT_EQ(Count(obj_level_controller_69), 1u);
    EXPECT_NEAR(Real(person, gml::kSlot_image_index), 3.0, 1e-9) << "the frame rises to 3";
    EXPECT_EQ(Count(obj_npc_732), 0u) << "not touching yet";

    // Moves the variant to (490, 380), 10 px left of the person at (500, 384). The midpoint is
    // then x (490 + 500) / 2 = 495 and y (380 + 384) / 2 = 382.
    Slot(variant, gml::kSlot_x) = kMeetX - 10;
    Frame();
    EXPECT_EQ(Count(obj_scene_731), 0u);
    EXPECT_EQ(Count(obj_player_variant_589), 0u) << "the variant goes too";
    ASSERT_EQ(Count(obj_npc_732), 1u);
    gml::GMLObjectInstance* meeting = First(obj_npc_732);
    EXPECT_EQ(Position(meeting), "(495, 382)") << "the midpoint";
    EXPECT_NEAR(Real(meeting, gml::kSlot_image_angle), gml::point_direction(490, 380, kMeetX, kMeetY), 1e-9)
        << "facing the person";
    EXPECT_EQ(Real(meeting, gml::kSlot_image_speed), 0.2);
    EXPECT_EQ(Slot(meeting, gml::kSlot_wait_timer).ToInt(), 30);
    EXPECT_EQ(Slot(meeting, gml::kSlot_scene_text_397).ToInt(), 0);
}

// The touch is tested every step in mode 1, also with the player outside the zone.
TEST_F(MeetingScene, TouchOutsideTheZone)
{
    BuildPeople();
    // Far from the zone, and with no 589 in the room the swap has no part in this. The variant is
    // made directly, 8 px away, and the create's mode 1 is left as it is.
    Make(obj_scene_731, 100, 100);
    Make(obj_player_variant_656, 108, 100);
    Frame();
    EXPECT_EQ(Count(obj_npc_732), 1u);
    EXPECT_EQ(Position(First(obj_npc_732)), "(104, 100)");
}

// 732: conversation 0 at step 60, 30 steps after it, conversation 1; after that the hand-back in one step, with a
// new level controller only when none is left once the 69s are gone.
struct MeetingHandBackCase {
    const char* name;
    // Places an ordinary level controller beside the 69, which must then survive the hand-back in
    // place of a new one.
    bool otherController;
};

class MeetingSceneHandBack : public SwappingPeopleWorld, public testing::WithParamInterface<MeetingHandBackCase> {};

TEST_P(MeetingSceneHandBack, TwoConversationsThenTheStillPerson)
{
    const MeetingHandBackCase& c = GetParam();
    BuildPeople();
    gml::GMLObjectInstance* meeting = Make(obj_npc_732, 300, 300);
    // The angle decides where the prop is put back. At 90 the facing is up, and y grows downward,
    // so 12 px along it turns y 300 into 288.
    Slot(meeting, gml::kSlot_image_angle) = 90;
    Make(obj_level_controller_69, 0, 0);
    if (c.otherController)
        Make(obj_level_controller, 20, 0);
    // One frame short of the 60, so the next single Frame pins the start to its exact step.
    Frames(59);
    EXPECT_TRUE(m_peopleConversations.empty());
    Frame();
    EXPECT_EQ(m_peopleConversations, std::vector<int32_t>{0});
    EXPECT_EQ(Slot(meeting, gml::kSlot_phase).ToInt(), 1);
    // The pause counts from the end of the conversation, so the box must be closed before the 30
    // frames are run.
    CloseBox();
    Frames(30);
    EXPECT_EQ(m_peopleConversations, std::vector<int32_t>{0}) << "the 30-step pause";
    Frame();
    EXPECT_EQ(m_peopleConversations, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Slot(meeting, gml::kSlot_phase).ToInt(), 2);
    Frame();
    EXPECT_EQ(Count(obj_npc_732), 1u) << "conversation 1 open";

    CloseBox();
    Frame();
    EXPECT_EQ(Count(obj_npc_732), 0u);
    ASSERT_EQ(Count(obj_scene_731), 1u);
    gml::GMLObjectInstance* prop = First(obj_scene_731);
    EXPECT_EQ(Position(prop), "(300, 288)") << "12 px along the facing (90: up)";
    EXPECT_EQ(Slot(prop, gml::kSlot_mode).ToInt(), 0);
    EXPECT_EQ(Real(prop, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Slot(prop, gml::kSlot_sprite_index).ToInt(), spr_1212);
    EXPECT_EQ(Real(prop, gml::kSlot_image_index), 3.0);
    // The prop looks back along the facing: 90 - 180 = -90, which a direction slot stores as 270.
    EXPECT_EQ(Real(prop, gml::kSlot_direction), 270.0) << "90 - 180, as direction holds it";
    ASSERT_EQ(Count(obj_player_variant_656), 1u);
    EXPECT_EQ(Position(First(obj_player_variant_656)), "(300, 300)");
    ASSERT_EQ(Count(obj_text_popup_182), 1u);
    EXPECT_EQ(Position(First(obj_text_popup_182)), "(300, 300)");
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), 1);
    EXPECT_EQ(Count(obj_level_controller_69), 0u);
    ASSERT_EQ(Count(obj_level_controller), 1u);
    gml::GMLObjectInstance* controller = First(obj_level_controller);
    if (c.otherController) {
        EXPECT_EQ(Position(controller), "(20, 0)") << "the one left stays, no new one";
        // What follows checks the values of a newly made controller, and in this case there is
        // none.
        return;
    }
    EXPECT_EQ(Position(controller), "(300, 300)");
    EXPECT_EQ(Title(Slot(controller, gml::kSlot_level_title)), "''");
    EXPECT_EQ(Real(controller, gml::kSlot_screen_counter_104), 0.0);
    EXPECT_EQ(Real(controller, gml::kSlot_slide_progress), 180.0);

    // The prop and the variant now stand 12 px apart. One more step shows that mode 0 starts no
    // second meeting from that.
    Frame();
    EXPECT_EQ(Count(obj_npc_732), 0u);
    EXPECT_EQ(Count(obj_player_variant_656), 1u) << "the still person swaps nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, MeetingSceneHandBack,
                         testing::Values(MeetingHandBackCase{"NewControllerWhenNoneIsLeft", false},
                                         MeetingHandBackCase{"NoneWhileOneIsLeft", true}),
                         [](const testing::TestParamInfo<MeetingHandBackCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace meetingscenetest
