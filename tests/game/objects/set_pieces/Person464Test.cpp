#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/set_pieces/MusicDucking.h"
#include "game/objects/set_pieces/Person464.h"
#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "tests/game/objects/set_pieces/OutOfPlaySceneWorld.h"

namespace person_464_test {
namespace {

using namespace outofplaytest;

// The rows are in the program's tables.
TEST(Person464Tables, TheTablesNameTheHandlers)
{
    ExpectScenePieceRows({
        {464, kCreate, 0, &gml::obj_npc_464_create},
        {464, kStep, 0, &gml::obj_npc_464_step},
        {464, kDraw, 0, &gml::shared_draw_with_small_shadow},
    });
}

constexpr double kPersonX = 200, kPersonY = 200;

// The person's world: the level controllers' create (placeholders) moves the view, as a real one may.
class Person464 : public OutOfPlaySceneWorld {
protected:
    gml::GMLObjectInstance* BuildPerson()
    {
        BuildScenes();
        On(obj_level_controller, gml::eGMLEvent_Create, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
            SetView(999, 999);
        });
        return Make(kPerson464, kPersonX, kPersonY);
    }
    size_t MusicGains() const
    {
        return size_t(std::count_if(SoundLines().begin(), SoundLines().end(),
                                    [](const std::string& line) { return line.rfind("music gain", 0) == 0; }));
    }
};

struct Person464ZoneCase {
    const char* name;
    double dx, dy; // the listener from the person
    bool starts;
};

class Person464Zone : public Person464, public testing::WithParamInterface<Person464ZoneCase> {};

// Closer than 80 px, at a direction below 15 degrees: level or up to 15 degrees above it, to the right.
TEST_P(Person464Zone, TheListenerStandsToTheRight)
{
    const Person464ZoneCase& c = GetParam();
    gml::GMLObjectInstance* person = BuildPerson();
    EXPECT_EQ(Real(person, gml::kSlot_image_speed), 0.085);
    Make(obj_player, kPersonX + c.dx, kPersonY + c.dy);
    Steps(1);
    EXPECT_EQ(Int(person, gml::kSlot_phase), c.starts ? 1 : 0);
    EXPECT_EQ(m_conversations, c.starts ? std::vector<int32_t>{1} : std::vector<int32_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    Places, Person464Zone,
    testing::Values(Person464ZoneCase{"At79Px", 79, 0, true}, Person464ZoneCase{"At80Px", 80, 0, false},
                    Person464ZoneCase{"At14Degrees", 60, -16, true},   // atan(16 / 60): 14.9 degrees
                    Person464ZoneCase{"At15Degrees", 60, -16.2, false}, // 15.1 degrees
                    Person464ZoneCase{"JustBelowLevel", 60, 0.5, false},
                    Person464ZoneCase{"ToTheLeft", -40, 0, false}),
    [](const testing::TestParamInfo<Person464ZoneCase>& info) { return std::string(info.param.name); });

// The conversation: the controllers become 69 at 180 and 326's indicator is hidden; after the box has closed,
// 15 steps counted only while the listener stays in the zone, then the indicator back, one fresh controller at the
// person with its screen open and the view where it was; the person never talks again.
TEST_F(Person464, TalksOnceWithTheControllerSwapped)
{
    gml::GMLObjectInstance* person = BuildPerson();
    Make(obj_level_controller, 8, 8);
    // The listener is the first of the family; the rider stands elsewhere, still (its step would move the view).
    gml::GMLObjectInstance* listener = Make(obj_player, kPersonX + 40, kPersonY);
    Without(obj_scene_326, gml::eGMLEvent_Step);
    gml::GMLObjectInstance* rider = Make(obj_scene_326, 100, 400);
    Steps(1);
    ASSERT_EQ(Int(person, gml::kSlot_phase), 1);
    EXPECT_EQ(Int(rider, gml::kSlot_show_talk_indicator), 0);
    ASSERT_EQ(Count(obj_level_controller_69), 1u);
    EXPECT_EQ(Count(obj_level_controller), 1u) << "the old one gone";
    EXPECT_EQ(Position(First(obj_level_controller_69)), "(8, 8)");
    EXPECT_EQ(Int(First(obj_level_controller_69), gml::kSlot_slide_progress), 180);

    CloseConversation();
    Steps(5);
    Slot(listener, gml::kSlot_x) = kPersonX - 40;
    Steps(30);
    EXPECT_EQ(Int(person, gml::kSlot_wait_timer), 10) << "the wait counts only in the zone";
    EXPECT_EQ(Count(obj_level_controller_69), 1u) << "69 stays in charge";
    Slot(listener, gml::kSlot_x) = kPersonX + 40;
    SetView(48, 32);
    Steps(10);
    EXPECT_EQ(Int(person, gml::kSlot_phase), 1);
    Steps(1);
    EXPECT_EQ(Int(person, gml::kSlot_phase), 2);
    EXPECT_EQ(Int(person, gml::kSlot_talk_stage), 1);
    EXPECT_EQ(Int(rider, gml::kSlot_show_talk_indicator), 1);
    EXPECT_EQ(Count(obj_level_controller_69), 0u);
    ASSERT_EQ(Count(obj_level_controller), 1u);
    gml::GMLObjectInstance* controller = First(obj_level_controller);
    EXPECT_EQ(Position(controller), "(200, 200)");
    EXPECT_EQ(Int(controller, gml::kSlot_screen_counter_104), 15);
    EXPECT_EQ(Int(controller, gml::kSlot_slide_progress), 180);
    EXPECT_EQ(ViewAt(), "(48, 32)");

    Steps(20);
    EXPECT_EQ(m_conversations, std::vector<int32_t>{1}) << "once";
}

// Any dialogue box ducks the music: 0.01 a step down to the first level at or below 0.35 (65 steps), applied every
// step; without a box it comes back by 0.05 a step (14 steps, to 1.05); nothing at all without a player.
TEST_F(Person464, DucksTheMusicWhileAnyBoxIsOpen)
{
    gml::GMLObjectInstance* person = BuildPerson();
    Make(obj_player, kPersonX - 40, kPersonY); // out of the zone: the box is another object's
    Make(obj_dialogue_box, 0, 0);
    Steps(64);
    EXPECT_GT(Real(person, gml::kSlot_setpiece_value_177), 0.35);
    Steps(1);
    EXPECT_LE(Real(person, gml::kSlot_setpiece_value_177), 0.35);
    const double ducked = Real(person, gml::kSlot_setpiece_value_177);
    Steps(5);
    EXPECT_EQ(Real(person, gml::kSlot_setpiece_value_177), ducked);
    EXPECT_EQ(MusicGains(), 70u) << "applied every step while the box is open";
    CloseConversation();
    Steps(13);
    EXPECT_LT(Real(person, gml::kSlot_setpiece_value_177), 1.0);
    Steps(1);
    EXPECT_NEAR(Real(person, gml::kSlot_setpiece_value_177), 1.05, 1e-9);
    Steps(5);
    EXPECT_EQ(MusicGains(), 84u) << "applied at each rise only";

    for (gml::InstanceRecord* player : InstancesOf(obj_player_parent))
        gml::instance_destroy(gml::GMLVarHandle(player->instance));
    Slot(person, gml::kSlot_setpiece_value_177) = 0.5;
    Steps(3);
    EXPECT_EQ(Real(person, gml::kSlot_setpiece_value_177), 0.5) << "no player: no music change";
}

} // namespace
} // namespace person_464_test
