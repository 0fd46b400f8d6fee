#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/set_pieces/TalkingPersons.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/set_pieces/TalkingPeopleWorld.h"

namespace talking_persons_test {
namespace {

using namespace talkingpeopletest;

TEST(NearTalkersTables, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object;
        gml::GMLEventHandler create, step;
    };
    const Row rows[] = {{390, &gml::obj_npc_390_create, &gml::obj_npc_390_step},
                        {758, &gml::obj_npc_758_create, &gml::obj_npc_758_step},
                        {759, &gml::obj_npc_759_create, &gml::obj_npc_759_step},
                        {823, &gml::obj_npc_823_create, &gml::obj_npc_823_step},
                        {413, &gml::obj_npc_413_create, &gml::obj_npc_413_step}};
    for (const Row& row : rows) {
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, gml::eGMLEvent_Create, 0), row.create);
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, gml::eGMLEvent_Step, 0), row.step);
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, gml::eGMLEvent_Draw, 0),
                  &gml::shared_draw_with_small_shadow);
    }
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, 823, gml::eGMLEvent_Other, 4), &gml::obj_npc_823_room_start);
}

// The table holds the five people.
TEST(NearTalkersTables, FivePeople) { EXPECT_EQ(gml::TalkingPersonRows().size(), 5u); }

constexpr double kPersonX = 200, kPersonY = 100;

class NearTalkers : public TalkingPeopleWorld {};

struct TalkerReachCase {
    const char* name;
    int32_t object;
    int32_t room;
    double reach;
    int32_t conversation;
    double imageSpeed;
};

class TalkingPersonReach : public NearTalkers, public testing::WithParamInterface<TalkerReachCase> {};

// Each opens its conversation once the player is strictly closer than its reach, and only once.
TEST_P(TalkingPersonReach, TalksOnlyWithinReach)
{
    const TalkerReachCase& c = GetParam();
    BuildPeople(std::vector<std::string>(20, std::string(30, '.')), c.room);
    gml::GMLObjectInstance* person = Make(c.object, kPersonX, kPersonY);
    EXPECT_EQ(Real(person, gml::kSlot_image_speed), c.imageSpeed);
    gml::GMLObjectInstance* player = Make(obj_player, kPersonX + c.reach, kPersonY);
    Steps(2);
    EXPECT_EQ(Int(person, gml::kSlot_talk_stage), 0) << "at exactly the reach";
    EXPECT_TRUE(m_conversations.empty());
    Slot(player, gml::kSlot_x) = kPersonX + c.reach - 0.5;
    Steps(1);
    EXPECT_EQ(Int(person, gml::kSlot_talk_stage), 1);
    EXPECT_EQ(m_conversations, std::vector<int32_t>{c.conversation});
    CloseConversation();
    Steps(2);
    EXPECT_EQ(m_conversations.front(), c.conversation);
    EXPECT_EQ(std::count(m_conversations.begin(), m_conversations.end(), c.conversation), 1) << "never again";
}

INSTANTIATE_TEST_SUITE_P(
    People, TalkingPersonReach,
    testing::Values(TalkerReachCase{"Person390", kTalker390, rm_110, 20, 1, 0},
                    TalkerReachCase{"Person758", kTalker758, rm_1, 40, 1, 0.085},
                    TalkerReachCase{"Person759", kTalker759, rm_1, 80, 1, 0.125},
                    TalkerReachCase{"Person823", kTalker823, rm_1, 40, 0, 0},
                    TalkerReachCase{"Person413", kTalker413, rm_1, 80, 0, 0.085}),
    [](const testing::TestParamInfo<TalkerReachCase>& info) { return std::string(info.param.name); });

// 390 talks only in room 110; the others measure to (0, 0) without a player, 390 needs one.
TEST_F(NearTalkers, Person390OnlyInRoom110AndWithAPlayer)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(kTalker390, kPersonX, kPersonY);
    Make(obj_player, kPersonX + 5, kPersonY);
    Steps(2);
    EXPECT_EQ(Int(person, gml::kSlot_talk_stage), 0);
    gml::GMLObjectInstance* nearOrigin = Make(kTalker759, 10, 10);
    gml::instance_destroy(gml::GMLVarHandle(First(obj_player)));
    gml::instance_destroy_flush();
    Steps(1);
    EXPECT_EQ(Int(nearOrigin, gml::kSlot_talk_stage), 1) << "(0, 0) lies within 80 px";
}

// 758's second conversation opens in the 21st step after the first closed, counted only while no box is open.
TEST_F(NearTalkers, Person758FollowsUp)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(kTalker758, kPersonX, kPersonY);
    Make(obj_player, kPersonX + 10, kPersonY);
    Steps(1);
    Steps(5);
    EXPECT_EQ(Real(person, gml::kSlot_wait_timer), 20) << "still talking";
    CloseConversation();
    Steps(20);
    EXPECT_EQ(m_conversations, std::vector<int32_t>{1});
    Steps(1);
    EXPECT_EQ(m_conversations, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Int(person, gml::kSlot_talk_stage), 2);
}

// 758 and 413 leave at creation when the room flag was set, the others stay.
TEST_F(NearTalkers, TheRoomFlagRemoves758And413)
{
    BuildPeople();
    gml::Global(gml::kGlobal_room_flag_165) = 1;
    for (int32_t object : {kTalker390, kTalker759, kTalker823})
        Make(object, kPersonX, kPersonY);
    gml::GMLObjectInstance* follower = Make(kTalker758, kPersonX, kPersonY);
    gml::GMLObjectInstance* ducker = Make(kTalker413, kPersonX, kPersonY);
    // The create runs to its end.
    EXPECT_EQ(Real(ducker, gml::kSlot_setpiece_value_177), 1);
    EXPECT_EQ(Real(follower, gml::kSlot_wait_timer), 20);
    gml::instance_destroy_flush();
    for (int32_t object : {kTalker390, kTalker759, kTalker823})
        EXPECT_EQ(Count(object), 1u) << object;
    EXPECT_EQ(Count(kTalker758), 0u);
    EXPECT_EQ(Count(kTalker413), 0u);
}

// 823: its talk frames while the box is open, then sprite 1403 played to frame 4 with the level started; the
// achievement is asked at every creation while mask 22 is unlocked.
TEST_F(NearTalkers, Person823)
{
    BuildPeople();
    gml::GMLVarHandle masks;
    for (int32_t i = 0; i < 27; ++i)
        masks.Index(i) = 0;
    gml::Global(gml::kGlobal_masks_unlocked) = masks;
    Make(kTalker823, kPersonX, kPersonY);
    EXPECT_TRUE(m_scripts.Of("scr_unlock_achievement").empty());
    gml::Global(gml::kGlobal_masks_unlocked).Index(22) = 1;
    gml::GMLObjectInstance* person = Make(kTalker823, kPersonX, kPersonY);
    Make(kTalker823, kPersonX, kPersonY + 200);
    EXPECT_EQ(m_scripts.Of("scr_unlock_achievement"),
              std::vector<std::string>(2, "scr_unlock_achievement ACH_SEWER_ALLIGATOR"));
    for (gml::InstanceRecord* record : InstancesOf(kTalker823))
        if (record->instance != person)
            gml::instance_destroy(gml::GMLVarHandle(record->instance));
    gml::instance_destroy_flush();
    gml::Global(gml::kGlobal_level_active) = 0;

    Make(obj_player, kPersonX + 10, kPersonY);
    Steps(1);
    ASSERT_EQ(Int(person, gml::kSlot_talk_stage), 1);
    EXPECT_NEAR(Real(person, gml::kSlot_image_index), 0.1, 1e-9) << "the talk frames start in the same step";
    Steps(23);
    EXPECT_NEAR(Real(person, gml::kSlot_image_index), 2.4, 1e-9);
    Steps(1);
    EXPECT_EQ(Real(person, gml::kSlot_image_index), 1) << "past 2.33 back to 1";
    CloseConversation();
    Steps(1);
    EXPECT_EQ(Int(person, gml::kSlot_talk_stage), 2);
    EXPECT_EQ(SpriteOf(person), spr_1403);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), 1);
    EXPECT_NEAR(Real(person, gml::kSlot_image_index), 0.2, 1e-9);
    Steps(30);
    EXPECT_NEAR(Real(person, gml::kSlot_image_index), 4, 1e-9) << "holds on frame 4";
}

// 823's room start brings in the character 67 at (190, 48) only when no family member exists.
TEST_F(NearTalkers, Person823RoomStart)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(kTalker823, kPersonX, kPersonY);
    gml::obj_npc_823_room_start(person, person);
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    EXPECT_EQ(Position(First(obj_player_variant_67)), "(190, 48)");
    gml::obj_npc_823_room_start(person, person);
    EXPECT_EQ(Count(obj_player_variant_67), 1u) << "a player is there now";
}

// 413 ducks for every dialogue box, also later ones of others: down by 0.01 to the first value at or below 0.35,
// applied every step; back by 0.05 while below 1, applied at each rise; nothing once back.
TEST_F(NearTalkers, Person413DucksForEveryBox)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(kTalker413, kPersonX, kPersonY);
    Make(obj_player, kPersonX + 10, kPersonY);
    Steps(1);
    EXPECT_NEAR(Real(person, gml::kSlot_setpiece_value_177), 0.99, 1e-9);
    Steps(80);
    const double low = Real(person, gml::kSlot_setpiece_value_177);
    EXPECT_LE(low, 0.35);
    EXPECT_GT(low, 0.34);
    const size_t ducked = MusicLines().size();
    EXPECT_EQ(ducked, 81u);
    CloseConversation();
    Steps(20);
    // The sums fall just short of 0.35 and of 1: 14 rises, to just below 1.05.
    const double peak = Real(person, gml::kSlot_setpiece_value_177);
    EXPECT_NEAR(peak, 1.05, 1e-6);
    const size_t risen = MusicLines().size() - ducked;
    EXPECT_EQ(risen, 14u);
    Make(obj_dialogue_box, 0, 0); // another's conversation
    Steps(3);
    EXPECT_EQ(MusicLines().size(), ducked + risen + 3);
    EXPECT_NEAR(Real(person, gml::kSlot_setpiece_value_177), peak - 0.03, 1e-9);
}

} // namespace
} // namespace talking_persons_test
