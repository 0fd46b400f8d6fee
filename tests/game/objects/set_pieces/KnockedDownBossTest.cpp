#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/KnockedDownBoss.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/set_pieces/ScenePieceWorld.h"

namespace {

using namespace scenepiecetest;
using gml::Global;

class KnockedDownBossWorld : public ScenePieceWorld {
protected:
    void BuildBossRoom(const std::vector<std::string>& art)
    {
        BuildScenePieces(art);
        // The weapon a sprite shows: 4 for any; the execution's create notes how many of the player family are
        // still there when it is made.
        FakeStub("scr_weapon_from_sprite", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(4);
        });
        FakeStub("scr_clear_mask_offsets", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            if (gml::ObjectIndexOf(self->GetObject()) == obj_execution_195)
                m_scripts.lines.push_back("execution made with players " +
                                          std::to_string(gml::instance_number(gml::obj_player_parent.ToObject())));
            return gml::GMLVarHandle();
        });
    }

    // What the boss 193 (a placeholder here) does when a bullet knocks it down: the lying boss at its place, sliding
    // along the knock-back at 1 with friction 0.1, hit_timer one less; frame 1 at hit_timer <= 1; the last one at
    // <= 0 (talks, waits 90).
    gml::GMLObjectInstance* KnockDown(double x, double y, double direction, int32_t hitTimer, double speed = 1)
    {
        gml::GMLObjectInstance* body = Create(obj_scene_194, x, y)->instance;
        Slot(body, gml::kSlot_direction) = direction;
        Slot(body, gml::kSlot_image_angle) = direction;
        Slot(body, gml::kSlot_speed) = speed;
        Slot(body, gml::kSlot_friction) = 0.1;
        Slot(body, gml::kSlot_hit_timer) = hitTimer - 1;
        if (hitTimer <= 1)
            Slot(body, gml::kSlot_image_index) = 1;
        if (hitTimer <= 0) {
            Slot(body, gml::kSlot_final_knockdown) = 1;
            Slot(body, gml::kSlot_wait_timer) = 90;
        }
        return body;
    }

    void Step194(gml::GMLObjectInstance* body, int32_t count = 1) { Steps(body, &gml::obj_scene_194_step, count); }

    std::vector<std::string> Made() const { return m_scripts.Of("execution made"); }
};

// Lying, the body slides on its knock-back with friction; a solid one step ahead stops it at once, and no
// execution starts while it still slides, even with the player on it at frame 1.
TEST_F(KnockedDownBossWorld, SlideStopsAtAWallAndNoExecutionWhileSliding)
{
    BuildBossRoom({"........", "...#....", "........"});
    gml::GMLObjectInstance* intoWall = KnockDown(44, 24, 0, 5);
    Step194(intoWall);
    EXPECT_EQ(Real(intoWall, gml::kSlot_speed), 0.0) << "the wall one step ahead";
    EXPECT_EQ(Real(intoWall, gml::kSlot_image_speed), 0.0);

    gml::GMLObjectInstance* sliding = KnockDown(100, 40, 0, 1);
    Player(100, 40);
    Frames(5);
    EXPECT_GT(Real(sliding, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Count(obj_execution_195), 0u) << "not while sliding";
    EXPECT_EQ(Count(obj_player), 1u);
}

struct BossWaitCase {
    const char* name;
    int32_t hitTimer;
    int32_t wait;
    int32_t sprite; // after the wait
};

class KnockedDownBossWait : public KnockedDownBossWorld, public testing::WithParamInterface<BossWaitCase> {};

// The wait counts from creation: 60 steps, 90 after the last knock-down; then it gets up (sprite 389) or talks.
TEST_P(KnockedDownBossWait, WaitsFromCreation)
{
    const BossWaitCase& c = GetParam();
    BuildBossRoom({"........", "........"});
    gml::GMLObjectInstance* body = KnockDown(40, 16, 0, c.hitTimer, 0);
    Step194(body, c.wait - 1);
    EXPECT_EQ(Int(body, gml::kSlot_sprite_index), spr_390);
    Step194(body);
    EXPECT_EQ(Int(body, gml::kSlot_sprite_index), c.sprite);
}

INSTANTIATE_TEST_SUITE_P(Knockdowns, KnockedDownBossWait,
                         testing::Values(BossWaitCase{"AnyKnockDown", 3, 60, spr_389},
                                         BossWaitCase{"TheLastOne", 0, 90, spr_436}),
                         [](const testing::TestParamInfo<BossWaitCase>& info) { return std::string(info.param.name); });

struct BossWayOutCase {
    const char* name;
    int32_t hitTimer;
    double speed;
    int32_t steps;
    int32_t sprite; // after the steps
};

class KnockedDownBossWayOut : public KnockedDownBossWorld, public testing::WithParamInterface<BossWayOutCase> {};

// The step makes the windows solid for its free-place test; every way out of it leaves them non-solid again.
TEST_P(KnockedDownBossWayOut, LeavesTheWindowsNonSolid)
{
    const BossWayOutCase& c = GetParam();
    BuildBossRoom({"........", "........"});
    gml::GMLObjectInstance* window = Create(obj_window_55, 100, 8)->instance;
    gml::GMLObjectInstance* body = KnockDown(40, 16, 0, c.hitTimer, c.speed);
    Step194(body, c.steps);
    EXPECT_EQ(Int(body, gml::kSlot_sprite_index), c.sprite);
    EXPECT_EQ(Int(window, gml::kSlot_solid), 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, KnockedDownBossWayOut,
    testing::Values(BossWayOutCase{"Sliding", 3, 1, 1, spr_390}, BossWayOutCase{"Waiting", 3, 0, 1, spr_390},
                    BossWayOutCase{"GettingUp", 3, 0, 61, spr_389}, BossWayOutCase{"StartingToTalk", 0, 0, 90, spr_436},
                    BossWayOutCase{"Talking", 0, 0, 92, spr_436}),
    [](const testing::TestParamInfo<BossWayOutCase>& info) { return std::string(info.param.name); });

// Getting up takes 26 steps from the end of the wait (frames 0 to 5 at 0.2), then the new boss stands at its place
// with the count of knock-downs, the body's angle, 30 steps of waiting and phase 2.
TEST_F(KnockedDownBossWorld, GetsUpIntoANewBoss)
{
    BuildBossRoom({"........", "........"});
    gml::GMLObjectInstance* body = KnockDown(40, 16, 135, 3, 0);
    Step194(body, 60 + 24);
    EXPECT_EQ(Int(body, gml::kSlot_sprite_index), spr_389);
    EXPECT_EQ(Count(obj_boss_193), 0u);
    Step194(body);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_scene_194), 0u);
    ASSERT_EQ(Count(obj_boss_193), 1u) << "26 steps after the wait";
    gml::GMLObjectInstance* boss = First(obj_boss_193);
    EXPECT_EQ(Position(boss), "(40, 16)");
    EXPECT_EQ(Int(boss, gml::kSlot_hit_timer), 2);
    EXPECT_EQ(Real(boss, gml::kSlot_image_angle), 135.0);
    EXPECT_EQ(Int(boss, gml::kSlot_wait_timer), 30);
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 2);
}

// After the last knock-down it talks: sprite 436, conversation 1, the obj_player handed to scene control; frames 0
// to 7 once and then 4 to 7 for good; no execution while the box is open. When the box is gone the player is given
// back (shown, global.mask_number) and the execution comes within 12 px (not at 12), made while the player is still
// there and wearing the player's mask; then every player drops its weapon and goes.
TEST_F(KnockedDownBossWorld, TheLastKnockDownTalksThenIsExecuted)
{
    BuildBossRoom({"........", "........", "........", "........"});
    gml::GMLObjectInstance* body = KnockDown(40, 24, 0, 0, 0);
    gml::GMLObjectInstance* player = Player(80, 24);
    Global(gml::kGlobal_mask_chosen) = 0;
    Step194(body, 90);
    EXPECT_EQ(Int(body, gml::kSlot_sprite_index), spr_436);
    EXPECT_EQ(Conversations(), std::vector<std::string>{"scr_start_dialogue 1"});
    EXPECT_EQ(Real(body, gml::kSlot_image_index), 0.0);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player), 0u);
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    gml::GMLObjectInstance* talking = First(obj_player_variant_67);
    EXPECT_EQ(Int(talking, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(Int(talking, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), 1);

    std::vector<int32_t> frames;
    for (int32_t i = 0; i < 100; ++i) {
        Step194(body);
        const int32_t frame = Int(body, gml::kSlot_image_index);
        if (frames.empty() || frames.back() != frame)
            frames.push_back(frame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5}));
    Slot(talking, gml::kSlot_x) = 40;
    Step194(body);
    EXPECT_EQ(Count(obj_execution_195), 0u) << "not while the box is open";

    Slot(talking, gml::kSlot_x) = 52;
    CloseConversation();
    Step194(body);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    ASSERT_EQ(Count(obj_player), 1u);
    player = First(obj_player);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 1);
    EXPECT_EQ(Int(player, gml::kSlot_worn_mask), 5);
    EXPECT_EQ(Count(obj_execution_195), 0u) << "12 px is not within 12";

    Slot(player, gml::kSlot_x) = 51.9;
    Slot(player, gml::kSlot_worn_mask) = 3;
    ScriptRandom({0, 0});
    Step194(body);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_scene_194), 0u);
    EXPECT_EQ(Count(obj_player), 0u);
    ASSERT_EQ(Count(obj_execution_195), 1u);
    gml::GMLObjectInstance* execution = First(obj_execution_195);
    EXPECT_EQ(Position(execution), "(40, 24)");
    EXPECT_EQ(Int(execution, gml::kSlot_worn_mask), 3) << "the player's own mask";
    EXPECT_EQ(Made(), std::vector<std::string>{"execution made with players 1"});
    EXPECT_EQ(Global(gml::kGlobal_saved_x).ToReal(), 51.9);
    EXPECT_EQ(Global(gml::kGlobal_saved_y).ToReal(), 24.0);
    EXPECT_EQ(Count(obj_thrown_weapon), 1u);
}

// The talk without an obj_player (only a stand-in of the family): nobody is handed over and giving back does
// nothing; the stand-in executes it all the same.
TEST_F(KnockedDownBossWorld, TalkWithoutAnObjPlayer)
{
    BuildBossRoom({"........", "........"});
    gml::GMLObjectInstance* body = KnockDown(40, 16, 0, 0, 0);
    gml::GMLObjectInstance* standIn = Player(100, 16, spr_1, obj_player_variant_160);
    Step194(body, 90);
    EXPECT_EQ(Conversations(), std::vector<std::string>{"scr_start_dialogue 1"});
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    CloseConversation();
    Slot(standIn, gml::kSlot_x) = 44;
    Step194(body);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player), 0u);
    ASSERT_EQ(Count(obj_execution_195), 1u);
    EXPECT_EQ(Int(First(obj_execution_195), gml::kSlot_worn_mask), 3);
    EXPECT_EQ(Count(obj_thrown_weapon), 0u) << "sprite 1 carries no weapon";
}

// Lying at frame 1 (the last two knock-downs) and stopped, the player on it executes it before it gets up: the
// players go first (each armed one throws its weapon 8 px to the side of its facing + 90, 70 to 110 degrees off its
// facing at 1 to 3 with its rounds; sprites 1 and 133 only get active 1), then the execution wearing
// global.mask_number. Frame 0 or no player: nothing.
TEST_F(KnockedDownBossWorld, ExecutionWhileLyingAtFrameOne)
{
    BuildBossRoom({"........", "........", "........"});
    gml::GMLObjectInstance* early = KnockDown(100, 24, 0, 3, 0);
    gml::GMLObjectInstance* body = KnockDown(40, 24, 200, 1, 0);
    gml::GMLObjectInstance* armed = Player(100, 24, spr_94, obj_player, 90);
    gml::GMLObjectInstance* unarmed = Player(120, 24, spr_133, obj_player_variant_160);
    Step194(early);
    EXPECT_EQ(Count(obj_execution_195), 0u) << "frame 0 lets no execution start";
    Slot(armed, gml::kSlot_x) = 45;

    ScriptRandom({DrawOf(20, 40), DrawOf(1, 2)});
    Step194(body);
    EXPECT_EQ(Made(), std::vector<std::string>{"execution made with players 0"}) << "the players went first";
    EXPECT_EQ(Int(unarmed, gml::kSlot_active), 1);
    EXPECT_TRUE(Slot(armed, gml::kSlot_active).GetType() == gml::eGMLVarType_Undefined);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_parent), 0u) << "every player went";
    ASSERT_EQ(Count(obj_thrown_weapon), 1u);
    gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
    EXPECT_EQ(Position(weapon), "(37, 24)") << "8 px toward facing + 90 = 180";
    EXPECT_EQ(Int(weapon, gml::kSlot_image_index), 4);
    EXPECT_EQ(Real(weapon, gml::kSlot_direction), 90.0 + 70 + 20);
    EXPECT_EQ(Real(weapon, gml::kSlot_speed), 2.0);
    EXPECT_EQ(Int(weapon, gml::kSlot_ammo), 7);
    ASSERT_EQ(Count(obj_execution_195), 1u);
    gml::GMLObjectInstance* execution = First(obj_execution_195);
    EXPECT_EQ(Int(execution, gml::kSlot_worn_mask), 5) << "global.mask_number";
    EXPECT_EQ(Real(execution, gml::kSlot_image_angle), 200.0);
    EXPECT_EQ(Global(gml::kGlobal_saved_x).ToReal(), 45.0);
}

// Without any player the object.variable read gives (0, 0): a body lying at the room's origin is not executed by
// nobody.
TEST_F(KnockedDownBossWorld, NoExecutionWithoutAPlayer)
{
    BuildBossRoom({"........", "........"});
    gml::GMLObjectInstance* body = KnockDown(4, 4, 0, 1, 0);
    Step194(body, 3);
    EXPECT_EQ(Count(obj_execution_195), 0u);
    EXPECT_EQ(Count(obj_scene_194), 1u);
}

} // namespace
