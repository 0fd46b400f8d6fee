#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/level_scenes/scenes/ReleasedCompanion.h"
#include "tests/game/objects/level_scenes/SwappingPeopleWorld.h"

namespace releasedcompaniontest {
namespace {

using namespace swappingpeopletest;

class ReleasedCompanion : public SwappingPeopleWorld {};

// The whole scene: conversation 0 at step 60, the release animation sending the companion out once, its gore as it
// slows below 2, its rest, animation and conversation 1, and the person becoming the variant 656 after it.
TEST_F(ReleasedCompanion, ReleasesTheCompanionAndBecomesTheVariant)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(kReleasedPerson728, 200, 200);
    Slot(person, gml::kSlot_sprite_index) = spr_1206;
    EXPECT_EQ(Real(person, gml::kSlot_image_speed), 0.2);
    EXPECT_EQ(Slot(person, gml::kSlot_scene_text_397).ToInt(), 0);
    Frames(59);
    EXPECT_TRUE(m_peopleConversations.empty());
    Frame();
    EXPECT_EQ(m_peopleConversations, std::vector<int32_t>{0}) << "alarm 0, 60 steps after the creation";
    EXPECT_EQ(Slot(person, gml::kSlot_phase).ToInt(), 1);
    Frames(3);
    EXPECT_EQ(Slot(person, gml::kSlot_phase).ToInt(), 1) << "while the box is open";

    CloseBox();
    Frame();
    EXPECT_EQ(Slot(person, gml::kSlot_phase).ToInt(), 2);
    EXPECT_EQ(Slot(person, gml::kSlot_sprite_index).ToInt(), spr_1207);
    EXPECT_EQ(Real(person, gml::kSlot_image_speed), 0.0);
    EXPECT_NEAR(Real(person, gml::kSlot_image_index), 0.2, 1e-9) << "from frame 0";

    // The companion appears in the step whose frame reaches 5, at 16 px to the right, moving right at 3.
    while (Count(obj_npc_729) == 0 && Real(person, gml::kSlot_image_index) < 6)
        Frame();
    ASSERT_EQ(Count(obj_npc_729), 1u);
    EXPECT_GE(Real(person, gml::kSlot_image_index), 5.0);
    EXPECT_LT(Real(person, gml::kSlot_image_index) - 0.2, 5.0);
    gml::GMLObjectInstance* companion = First(obj_npc_729);
    EXPECT_EQ(Real(companion, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Real(companion, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Slot(companion, gml::kSlot_can_interact).ToInt(), 0);

    // Its slide: the gore falls once, in the first step that begins below speed 2.
    int32_t goreSteps = 0, restSteps = 0;
    double goreX = 0;
    while (Count(obj_gore_211) == 0 && goreSteps < 40) {
        const double speed = Real(companion, gml::kSlot_speed), x = Real(companion, gml::kSlot_x);
        Frame();
        ++goreSteps;
        if (Count(obj_gore_211) == 1) {
            EXPECT_LT(speed, 2.0);
            goreX = x + 32;
        } else {
            EXPECT_GE(speed, 2.0);
        }
    }
    ASSERT_EQ(Count(obj_gore_211), 1u);
    gml::GMLObjectInstance* gore = First(obj_gore_211);
    EXPECT_EQ(Slot(gore, gml::kSlot_sprite_index).ToInt(), spr_440);
    EXPECT_EQ(Slot(gore, gml::kSlot_image_index).ToInt(), 3);
    EXPECT_EQ(Real(gore, gml::kSlot_hspeed), 2.5);
    EXPECT_NEAR(Real(gore, gml::kSlot_x), goreX + 2.5, 1e-9) << "made 32 px ahead, then moved once";
    EXPECT_EQ(Real(companion, gml::kSlot_image_index), 1.0);

    while (Real(companion, gml::kSlot_speed) > 0.1 && restSteps < 40) {
        EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), 0) << "not before the rest";
        Frame();
        ++restSteps;
    }
    EXPECT_EQ(Count(obj_gore_211), 1u) << "once";
    EXPECT_EQ(Count(obj_npc_729), 1u) << "made once";
    // At rest: frames 1 to 3 at 0.2, then conversation 1; level_active in every resting step.
    while (Slot(companion, gml::kSlot_phase).ToInt() == 0 && restSteps < 80) {
        Frame();
        ++restSteps;
        EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), 1);
    }
    EXPECT_EQ(m_peopleConversations, (std::vector<int32_t>{0, 1}));
    EXPECT_GE(Real(companion, gml::kSlot_image_index), 3.0);
    EXPECT_EQ(Slot(companion, gml::kSlot_can_interact).ToInt(), 1);
    EXPECT_EQ(Slot(person, gml::kSlot_phase).ToInt(), 3) << "its animation ended long before";

    Frames(2);
    EXPECT_EQ(Count(kReleasedPerson728), 1u) << "conversation 1 still open";
    CloseBox();
    Frame();
    EXPECT_EQ(Count(kReleasedPerson728), 0u);
    ASSERT_EQ(Count(obj_player_variant_656), 1u);
    EXPECT_EQ(Position(First(obj_player_variant_656)), "(200, 200)");
    EXPECT_EQ(Count(obj_npc_729), 1u) << "the companion stays";
}

// With the companion gone the read of its can_interact gives 0: the person never becomes the variant (kept).
TEST_F(ReleasedCompanion, WithoutTheCompanionThePersonStays)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(kReleasedPerson728, 200, 200);
    Slot(person, gml::kSlot_phase) = 3;
    Slot(person, gml::kSlot_alarm).Index(0) = -1;
    Frames(5);
    EXPECT_EQ(Count(kReleasedPerson728), 1u);
    EXPECT_EQ(Count(obj_player_variant_656), 0u);
}

// Room start: view 0 centred a fifth of the person's offset from the room centre back toward it and tilted by the
// offset; every level controller keeps the view's place in 286 and 287.
struct CompanionViewCase {
    const char* name;
    int32_t x, y;
    double centreX, centreY, angle;
};

class ReleasedCompanionView : public SwappingPeopleWorld, public testing::WithParamInterface<CompanionViewCase> {};

TEST_P(ReleasedCompanionView, RoomStartPlacesTheView)
{
    const CompanionViewCase& c = GetParam();
    BuildPeople({{100001, kReleasedPerson728, c.x, c.y},
                 {100002, obj_level_controller, 0, 0},
                 {100003, obj_level_controller_69, 10, 0}});
    const double viewX = gml::view_xview.Index(0).ToReal(), viewY = gml::view_yview.Index(0).ToReal();
    EXPECT_NEAR(viewX + gml::view_wview.Index(0).ToReal() / 2, c.centreX, 1e-9);
    EXPECT_NEAR(viewY + gml::view_hview.Index(0).ToReal() / 2, c.centreY, 1e-9);
    EXPECT_NEAR(gml::view_angle.Index(0).ToReal(), c.angle, 1e-9);
    ASSERT_EQ(Count(obj_level_controller), 2u);
    for (gml::InstanceRecord* controller : InstancesOf(obj_level_controller)) {
        EXPECT_EQ(Real(controller->instance, gml::kSlot_player_value_286), viewX);
        EXPECT_EQ(Real(controller->instance, gml::kSlot_player_value_287), viewY);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReleasedCompanionView,
    testing::Values(CompanionViewCase{"AtTheRoomCentre", 320, 240, 320, 240, 0},
                    // Offset (160, 160): 45.25 px back is (-32, -32); the tilt sqrt(2) * -sin(2 * 315).
                    CompanionViewCase{"DownRight", 480, 400, 480 - 32, 400 - 32, std::sqrt(2.0)}),
    [](const testing::TestParamInfo<CompanionViewCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace releasedcompaniontest
