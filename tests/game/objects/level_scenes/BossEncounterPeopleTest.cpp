#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/level_scenes/scenes/BossEncounterPeople.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/objects/level_scenes/SwappingPeopleWorld.h"

namespace bossencountertest {
namespace {

using namespace swappingpeopletest;

class BossEncounter : public SwappingPeopleWorld {
protected:
    // The boss placeholder waiting in its phase 5, its frame still.
    gml::GMLObjectInstance* Boss(double x, double y)
    {
        gml::GMLObjectInstance* boss = Make(obj_boss_655, x, y);
        Slot(boss, gml::kSlot_phase) = 5;
        Slot(boss, gml::kSlot_image_index) = 0;
        Slot(boss, gml::kSlot_image_speed) = 0;
        return boss;
    }
};

// 739 from its creation to the end of its walk: the boss knocked away from frame 5, the walk at 1 straight at the
// boss until closer than 2 px, conversation 3.
TEST_F(BossEncounter, KnocksTheBossAwayAndWalksUpToIt)
{
    BuildPeople();
    gml::GMLObjectInstance* boss = Boss(300, 200);
    gml::GMLObjectInstance* person = Make(obj_npc_739, 200, 200);
    EXPECT_EQ(Real(person, gml::kSlot_direction), 0.0) << "toward the boss";
    EXPECT_EQ(gml::Global(gml::kGlobal_saved_x).ToReal(), 200.0);
    EXPECT_EQ(gml::Global(gml::kGlobal_saved_y).ToReal(), 200.0);
    EXPECT_EQ(Real(person, gml::kSlot_image_speed), 0.0);

    int32_t steps = 0;
    while (Slot(boss, gml::kSlot_phase).ToInt() == 5 && steps < 40) {
        Frame();
        ++steps;
    }
    EXPECT_GE(Real(person, gml::kSlot_image_index), 5.0) << "knocked from frame 5";
    EXPECT_LT(Real(person, gml::kSlot_image_index) - 0.2, 5.0);
    EXPECT_EQ(Slot(boss, gml::kSlot_phase).ToInt(), 6);
    EXPECT_EQ(Slot(boss, gml::kSlot_sprite_index).ToInt(), spr_1223);
    EXPECT_EQ(Real(boss, gml::kSlot_image_angle), 0.0) << "away from the person";
    EXPECT_EQ(Real(boss, gml::kSlot_direction), 0.0);
    EXPECT_EQ(Real(boss, gml::kSlot_depth), 1.0);
    EXPECT_EQ(Real(boss, gml::kSlot_friction), 0.25);
    ASSERT_FALSE(SoundLines().empty());
    EXPECT_EQ(SoundLines()[0], "sound play 12 snd_12 gain 1");

    while (Slot(person, gml::kSlot_phase).ToInt() == 0 && steps < 80) {
        Frame();
        ++steps;
    }
    EXPECT_EQ(Slot(person, gml::kSlot_sprite_index).ToInt(), spr_367);
    Frames(10);
    EXPECT_EQ(Slot(person, gml::kSlot_phase).ToInt(), 1);
    EXPECT_EQ(Real(person, gml::kSlot_speed), 1.0);
    EXPECT_GT(Real(person, gml::kSlot_player_flag_99), 0.0) << "counts while walking";
    while (Slot(person, gml::kSlot_phase).ToInt() == 1 && steps < 300) {
        Frame();
        ++steps;
    }
    ASSERT_EQ(Slot(person, gml::kSlot_phase).ToInt(), 2);
    EXPECT_LT(gml::point_distance(Real(person, gml::kSlot_x), Real(person, gml::kSlot_y), Real(boss, gml::kSlot_x),
                                  Real(boss, gml::kSlot_y)),
              2.0)
        << "stopped closer than 2 px";
    EXPECT_EQ(Real(person, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Real(person, gml::kSlot_player_flag_99), 0.0);
    EXPECT_EQ(m_peopleConversations, std::vector<int32_t>{3});
    EXPECT_EQ(Slot(boss, gml::kSlot_phase).ToInt(), 6);
    EXPECT_EQ(std::count(SoundLines().begin(), SoundLines().end(), "sound play 12 snd_12 gain 1"), 1) << "sent off once";
}

// Phase 2 after the conversation: sprite 1221 from frame 0 at 0.25; from frame 5 the boss reaction once (frame 0 ->
// 1, sounds 17 then 6, shake 8, 3 to 6 gore 32 by the bound drawn before every pass, 4 gore 13), then the boss
// frames +0.25 to 3; at 9 the hand-over, the reaction part still running in that step.
struct BossReactionCase {
    const char* name;
    double frame;            // 739's frame at the start (sprite 1221)
    std::vector<int32_t> bounds; // the bound draws in order (3 + r(3))
    size_t gore32;
    bool handsOver;
};

class BossEncounterReaction : public SwappingPeopleWorld, public testing::WithParamInterface<BossReactionCase> {};

TEST_P(BossEncounterReaction, OnceFromFrameFive)
{
    const BossReactionCase& c = GetParam();
    BuildPeople();
    gml::GMLObjectInstance* boss = Make(obj_boss_655, 300, 200);
    Slot(boss, gml::kSlot_image_index) = 0;
    Slot(boss, gml::kSlot_image_speed) = 0;
    Slot(boss, gml::kSlot_image_angle) = 90;
    gml::GMLObjectInstance* person = Make(obj_npc_739, 260, 220);
    Slot(person, gml::kSlot_phase) = 2;
    Slot(person, gml::kSlot_sprite_index) = spr_1221;
    Slot(person, gml::kSlot_image_index) = c.frame;
    gml::GMLObjectInstance* door31 = Door(obj_door_31, 20);
    gml::GMLObjectInstance* door173 = Door(obj_door_173, 60);
    gml::GMLObjectInstance* scene164 = Make(obj_scene_164, 10, 10);
    // Each gore 32: the bound, then y's jitter and x's (r(2) = 1: no jitter); the last bound ends the loop. Then each
    // gore 13: y, x, its course r(360) = 90 and speed r(3) = 1.5.
    std::vector<int32_t> draws;
    for (size_t i = 0; i < c.bounds.size(); ++i) {
        draws.push_back(c.bounds[i]);
        if (i + 1 < c.bounds.size())
            draws.insert(draws.end(), {16384, 16384});
    }
    for (int32_t chunk = 0; chunk < 4; ++chunk)
        draws.insert(draws.end(), {16384, 16384, 8192, 16384});
    ScriptRandom(draws);
    Frame();
    EXPECT_EQ(Count(obj_gore_32), c.gore32);
    ASSERT_EQ(Count(obj_gore_13), 4u);
    for (gml::InstanceRecord* gore : InstancesOf(obj_gore_32))
        EXPECT_EQ(Position(gore->instance), "(300, 179)") << "21 px along the boss's angle";
    gml::GMLObjectInstance* chunk = First(obj_gore_13);
    EXPECT_EQ(Real(chunk, gml::kSlot_direction), 90.0);
    EXPECT_EQ(Real(chunk, gml::kSlot_image_angle), 90.0);
    EXPECT_EQ(Slot(boss, gml::kSlot_new_instance).ToInstance(), InstancesOf(obj_gore_13).back()->instance);
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToInt(), 8);
    EXPECT_EQ(SoundLines(), (std::vector<std::string>{"sound play 17 snd_17 gain 1", "sound play 6 snd_6 gain 1"}));
    EXPECT_EQ(Real(boss, gml::kSlot_image_index), 1.25) << "1, then the first quarter in the same step";

    EXPECT_EQ(Count(obj_npc_739), c.handsOver ? 0u : 1u);
    EXPECT_EQ(Count(obj_player_variant_589), c.handsOver ? 1u : 0u);
    EXPECT_EQ(Count(obj_marker_542), c.handsOver ? 1u : 0u);
    EXPECT_EQ(Count(obj_text_popup_182), c.handsOver ? 1u : 0u);
    EXPECT_EQ(Slot(scene164, gml::kSlot_player_flag_82).ToInt(), c.handsOver ? 1 : 0);
    EXPECT_EQ(Doors({door31, door173}), c.handsOver ? ".." : "##");
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), c.handsOver ? 1 : 0);
    if (c.handsOver) {
        EXPECT_EQ(Position(First(obj_player_variant_589)), "(260, 220)");
        EXPECT_EQ(Position(First(obj_marker_542)), "(260, 220)");
        return;
    }
    EXPECT_EQ(Real(person, gml::kSlot_image_index), 5.0);
    Frames(7);
    EXPECT_EQ(Real(boss, gml::kSlot_image_index), 3.0) << "the boss frames stop at 3";
    EXPECT_EQ(Count(obj_gore_13), 4u) << "once";
    EXPECT_EQ(Count(obj_npc_739), 1u);
    Frames(9);
    EXPECT_EQ(Real(person, gml::kSlot_image_index), 9.0);
    EXPECT_EQ(Count(obj_npc_739), 1u);
    Frame();
    EXPECT_EQ(Count(obj_npc_739), 0u) << "the hand-over in the step that finds frame 9";
    EXPECT_EQ(Count(obj_player_variant_589), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossEncounterReaction,
    testing::Values(BossReactionCase{"ThreePasses", 4.75, {32767, 32767, 32767, 0}, 3, false},
                    BossReactionCase{"SixPasses", 4.75, {0, 0, 0, 1, 10923, 21846, 32767}, 6, false},
                    BossReactionCase{"InTheHandOverStep", 9, {0, 0, 0, 0}, 3, true}),
    [](const testing::TestParamInfo<BossReactionCase>& info) { return std::string(info.param.name); });

// The conversation holds phase 2: nothing moves while the box is open.
TEST_F(BossEncounter, WaitsForTheConversation)
{
    BuildPeople();
    Make(obj_dialogue_box, 0, 0);
    gml::GMLObjectInstance* person = Make(obj_npc_739, 260, 220);
    Slot(person, gml::kSlot_phase) = 2;
    Slot(person, gml::kSlot_sprite_index) = spr_367;
    Slot(person, gml::kSlot_image_index) = 7;
    Frames(3);
    EXPECT_EQ(Slot(person, gml::kSlot_sprite_index).ToInt(), spr_367);
    EXPECT_EQ(Real(person, gml::kSlot_image_index), 7.0);
    CloseBox();
    Frame();
    EXPECT_EQ(Slot(person, gml::kSlot_sprite_index).ToInt(), spr_1221);
    EXPECT_EQ(Real(person, gml::kSlot_image_index), 0.25) << "from frame 0";
}

// 698: view 0 a tenth of the way from its centre to each boss in list order, tilted by the last boss's offset from
// the room centre; nothing without a boss or with a box open.
struct FollowerCase {
    const char* name;
    std::vector<std::pair<double, double>> bosses;
    bool box;
    double viewX, viewY, angle;
};

class BossEncounterFollower : public SwappingPeopleWorld, public testing::WithParamInterface<FollowerCase> {};

TEST_P(BossEncounterFollower, EasesTheViewTowardEachBoss)
{
    const FollowerCase& c = GetParam();
    BuildPeople();
    gml::GMLObjectInstance* follower = Make(obj_npc_698, 50, 50);
    EXPECT_EQ(Real(follower, gml::kSlot_image_speed), 0.25);
    for (const auto& [x, y] : c.bosses) {
        gml::GMLObjectInstance* boss = Make(obj_boss_655, x, y);
        Slot(boss, gml::kSlot_step_x) = 7;
    }
    if (c.box)
        Make(obj_dialogue_box, 0, 0);
    gml::view_xview.Index(0) = 0;
    gml::view_yview.Index(0) = 0;
    gml::view_wview.Index(0) = 640;
    gml::view_hview.Index(0) = 480;
    gml::view_angle.Index(0) = 0;
    gml::obj_npc_698_step(follower, follower);
    // Near: the runtime's directions and lengths come from its sine table.
    EXPECT_NEAR(gml::view_xview.Index(0).ToReal(), c.viewX, 0.01);
    EXPECT_NEAR(gml::view_yview.Index(0).ToReal(), c.viewY, 0.01);
    EXPECT_NEAR(gml::view_angle.Index(0).ToReal(), c.angle, 1e-5);
    if (c.bosses.empty() || c.box)
        return;
    gml::GMLObjectInstance* first = First(obj_boss_655);
    EXPECT_EQ(Real(first, gml::kSlot_step_x), 0.0);
    EXPECT_NEAR(Real(first, gml::kSlot_target_distance), 10, 0.01);
    EXPECT_NEAR(Real(first, gml::kSlot_view_offset_distance), 100, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossEncounterFollower,
    testing::Values(
        FollowerCase{"NoBoss", {}, false, 0, 0, 0},
        FollowerCase{"BoxOpen", {{400, 300}}, true, 0, 0, 0},
        // (80, 60) from the view centre: a tenth is (8, 6); 100 px off the room centre at 323.13: 0.625 * 0.96.
        FollowerCase{"OneBoss", {{400, 300}}, false, 8, 6, 0.6},
        // The second boss is (40, 30) from the moved centre (328, 246) and (48, 36) off the room centre.
        FollowerCase{"TwoBossesInListOrder", {{400, 300}, {368, 276}}, false, 12, 9, 0.36}),
    [](const testing::TestParamInfo<FollowerCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace bossencountertest
