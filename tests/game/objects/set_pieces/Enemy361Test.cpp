#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/Enemy361.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/set_pieces/ScenePieceWorld.h"

namespace {

using namespace scenepiecetest;
using gml::Global;

class PatrolWorld : public ScenePieceWorld {
protected:
    void BuildPatrolRoom(const std::vector<std::string>& art)
    {
        BuildScenePieces(art);
        On(obj_level_controller, gml::eGMLEvent_Create, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
            gml::view_xview.Index(0) = 999;
            gml::view_yview.Index(0) = 999;
        });
    }

    gml::GMLObjectInstance* Patroller(double x, double y) { return Create(obj_enemy_361, x, y)->instance; }

    void Step361(gml::GMLObjectInstance* enemy, int32_t count = 1) { Steps(enemy, &gml::obj_enemy_361_step, count); }

    // The headings of `count` steps, one per step.
    std::vector<int32_t> Headings(gml::GMLObjectInstance* enemy, int32_t count)
    {
        std::vector<int32_t> headings;
        for (int32_t i = 0; i < count; ++i) {
            Step361(enemy);
            headings.push_back(Int(enemy, gml::kSlot_direction));
        }
        return headings;
    }

    static std::vector<int32_t> Range(int32_t from, int32_t to)
    {
        std::vector<int32_t> values;
        for (int32_t value = from; value <= to; value += 10)
            values.push_back(value);
        return values;
    }
};

// The patrol: walking at 180 into a wall clears the turn flag and stops it; it turns on the spot 10 degrees a step
// through 190 to 350 with frame 0, then faces 0 and walks on at 0.5; blocked there it turns from 10 up to 180 and
// walks on. Nobody in the region: it never engages.
TEST_F(PatrolWorld, BlockedItTurnsAroundAndWalksOn)
{
    BuildPatrolRoom({"#......#", "........"});
    gml::GMLObjectInstance* enemy = Patroller(19, 8);
    EXPECT_EQ(Real(enemy, gml::kSlot_direction), 180.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 0.5);
    Slot(enemy, gml::kSlot_image_index) = 3.4;
    Step361(enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_flag_179), 0);
    std::vector<int32_t> turn = Range(190, 350);
    turn.push_back(0);
    EXPECT_EQ(Headings(enemy, 18), turn);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 0.5);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 0.0) << "frame 0 while turning";
    Slot(enemy, gml::kSlot_x) = 60;
    Step361(enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0.1);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 0.5) << "walks on in the open";

    Slot(enemy, gml::kSlot_x) = 109;
    Step361(enemy);
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_flag_179), 1);
    std::vector<int32_t> back = Range(10, 180);
    back.push_back(180);
    EXPECT_EQ(Headings(enemy, 19), back);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 0.5);
    EXPECT_EQ(Int(enemy, gml::kSlot_mode), 1);
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 1) << "no player";
}

struct RegionCase {
    const char* name;
    double x, y;
    int32_t mode;
};

class PatrolRegion : public PatrolWorld, public testing::WithParamInterface<RegionCase> {};

// The region is strict on both edges: y < 192 and x > 488.
TEST_P(PatrolRegion, EngagesOnlyInsideTheRegion)
{
    const RegionCase& c = GetParam();
    BuildPatrolRoom({"........", "........"});
    Create(obj_level_controller, 0, 0);
    gml::GMLObjectInstance* enemy = Patroller(40, 8);
    Player(c.x, c.y, spr_94, obj_player_variant_160);
    Step361(enemy);
    EXPECT_EQ(Int(enemy, gml::kSlot_mode), c.mode);
    EXPECT_EQ(Conversations().size(), c.mode == 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Edges, PatrolRegion,
                         testing::Values(RegionCase{"Inside", 489, 191.5, 0}, RegionCase{"OnTheLeftEdge", 488, 100, 1},
                                         RegionCase{"OnTheTopEdge", 600, 192, 1}),
                         [](const testing::TestParamInfo<RegionCase>& info) { return std::string(info.param.name); });

// In the region it stops for good with its frame frozen, turns toward the player 10 degrees a step, hands the
// player to scene control, swaps the controllers for 69 and starts conversation 1. The 30 steps after the box
// pauses while the player is outside the region; then the player is back (shown, has_mask from the choice,
// global.mask_number) and the controller renewed at the enemy around a view that stays put.
TEST_F(PatrolWorld, ConversationAndGiveBack)
{
    BuildPatrolRoom({"........", "........"});
    Create(obj_level_controller, 8, 8);
    gml::GMLObjectInstance* enemy = Patroller(400, 100);
    Slot(enemy, gml::kSlot_image_index) = 2.5;
    Player(500, 90);
    Step361(enemy);
    EXPECT_EQ(Int(enemy, gml::kSlot_mode), 0);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 2.5);
    EXPECT_EQ(Real(enemy, gml::kSlot_direction), 170.0) << "10 degrees toward the player at 0";
    EXPECT_EQ(Conversations(), std::vector<std::string>{"scr_start_dialogue 1"});
    EXPECT_EQ(Int(enemy, gml::kSlot_phase), 1);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player), 0u);
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    gml::GMLObjectInstance* talking = First(obj_player_variant_67);
    ASSERT_EQ(Count(obj_level_controller_69), 1u);
    EXPECT_EQ(Position(First(obj_level_controller_69)), "(8, 8)");
    EXPECT_EQ(Int(First(obj_level_controller_69), gml::kSlot_slide_progress), 180);

    CloseConversation();
    Step361(enemy, 10);
    EXPECT_EQ(Int(enemy, gml::kSlot_wait_timer), 20);
    Slot(talking, gml::kSlot_x) = 300;
    Step361(enemy, 15);
    EXPECT_EQ(Int(enemy, gml::kSlot_wait_timer), 20) << "paused outside the region";
    EXPECT_EQ(Int(enemy, gml::kSlot_mode), 0) << "never set back";
    Slot(talking, gml::kSlot_x) = 500;
    Global(gml::kGlobal_mask_chosen) = 0;
    gml::view_xview.Index(0) = 100;
    gml::view_yview.Index(0) = 50;
    Step361(enemy, 20);
    EXPECT_EQ(Int(enemy, gml::kSlot_phase), 1);
    Step361(enemy);
    gml::instance_destroy_flush();
    EXPECT_EQ(Int(enemy, gml::kSlot_phase), 2);
    ASSERT_EQ(Count(obj_player), 1u);
    gml::GMLObjectInstance* player = First(obj_player);
    EXPECT_EQ(Position(player), "(500, 90)");
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 1);
    EXPECT_EQ(Int(player, gml::kSlot_has_mask), 0) << "global.mask_chosen";
    EXPECT_EQ(Int(player, gml::kSlot_worn_mask), 5);
    EXPECT_EQ(Int(player, gml::kSlot_ammo), 7);
    ASSERT_EQ(Count(obj_level_controller), 1u);
    EXPECT_EQ(Position(First(obj_level_controller)), "(400, 100)");
    EXPECT_EQ(Int(First(obj_level_controller), gml::kSlot_screen_counter_104), 15);
    EXPECT_EQ(gml::view_xview.Index(0).ToInt(), 100);
    EXPECT_EQ(gml::view_yview.Index(0).ToInt(), 50);
}

// Bullets before the talk is over are left alone; after it the first bullet ends it at its own scale (a bullet that
// only an enlarged mask would meet does not count): gore per bullet, the shot's blood by the count, and a 364 in
// sprite 662 lying along the bullet. A sweep that finds no bullet still leaves one splatter drop and the 364.
TEST_F(PatrolWorld, BulletsAfterTheTalkEndIt)
{
    BuildPatrolRoom({"........", "........", "........"});
    gml::GMLObjectInstance* enemy = Patroller(40, 24);
    gml::GMLObjectInstance* bullet = MakeBullet(41, 24, 30, 0, 24);
    gml::obj_enemy_361_collision_obj_player_bullet(enemy, bullet);
    EXPECT_EQ(Count(obj_player_bullet), 1u) << "phase 0: nothing";
    EXPECT_EQ(Count(obj_gore_13) + Count(obj_gore_15), 0u);
    EXPECT_EQ(Count(obj_scene_364), 0u);

    Slot(enemy, gml::kSlot_phase) = 2;
    MakeBullet(45.5, 24, 30, 0, 24);
    ScriptRandom(HitDraws(1));
    gml::obj_enemy_361_collision_obj_player_bullet(enemy, bullet);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_enemy_361), 0u);
    EXPECT_EQ(Count(obj_player_bullet), 1u) << "the near bullet used up, the one beside the mask left";
    EXPECT_EQ(Count(obj_gore_15), 2u + 1u);
    EXPECT_EQ(Count(obj_gore_13), 1u + 1u);
    ASSERT_EQ(Count(obj_scene_364), 1u);
    gml::GMLObjectInstance* lying = First(obj_scene_364);
    EXPECT_EQ(Int(lying, gml::kSlot_sprite_index), spr_662);
    EXPECT_EQ(Real(lying, gml::kSlot_image_angle), 30.0);
    EXPECT_EQ(Real(lying, gml::kSlot_direction), 30.0);
    EXPECT_EQ(Real(lying, gml::kSlot_speed), 1.0);

    gml::GMLObjectInstance* second = Patroller(100, 24);
    Slot(second, gml::kSlot_phase) = 2;
    gml::GMLObjectInstance* far = MakeBullet(10, 40, 90, 0, 24);
    ScriptRandom(HitDraws(0));
    gml::obj_enemy_361_collision_obj_player_bullet(second, far);
    EXPECT_EQ(Real(second, gml::kSlot_image_xscale), 1.0);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_gore_15), 3u + 1u) << "one splatter drop";
    EXPECT_EQ(Count(obj_scene_364), 2u);
}

enum class BlowAttacker { Unset, Destroyed, Live };

struct BlowCase {
    const char* name;
    BlowAttacker attacker;
    double goreFromX, goreFromY; // where the gore direction is taken from
};

class PatrolBlow : public PatrolWorld, public testing::WithParamInterface<BlowCase> {};

// A blow in any state (here while it walks): the player in sprite 641 with the point 12 px ahead meeting it.
// Screen shake 7, sounds 6 and 17, the melee blood (8, 2 + random(3), 4) away from global.attacker, whose place
// reads (0, 0) when it names no live instance, and a 364 in its own sprite lying away from the player.
TEST_P(PatrolBlow, EndsItInAnyState)
{
    const BlowCase& c = GetParam();
    BuildPatrolRoom({"........", "........", "........", "........"});
    gml::GMLObjectInstance* enemy = Patroller(100, 40);
    if (c.attacker != BlowAttacker::Unset) {
        gml::GMLObjectInstance* attacker = Create(obj_gore_16, 130, 40)->instance;
        Global(gml::kGlobal_attacker) = Slot(attacker, gml::kSlot_id);
        if (c.attacker == BlowAttacker::Destroyed) {
            gml::instance_destroy(attacker);
            gml::instance_destroy_flush();
        }
    }
    Player(88, 30, spr_641, obj_player_variant_160, 0);
    Step361(enemy);
    EXPECT_EQ(Count(obj_scene_364), 0u) << "the point 12 px ahead (100, 30) misses the body";
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 0);
    gml::GMLObjectInstance* player = First(obj_player_variant_160);
    Slot(player, gml::kSlot_y) = 40;
    ScriptRandom(DrawList().Zeros(8 * 4 + 3 + 2 * 4 + 4 * 5));
    Step361(enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_death_direction), gml::point_direction(c.goreFromX, c.goreFromY, 100, 40));
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_enemy_361), 0u);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), 7);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 1);
    EXPECT_EQ(SoundLines(), (std::vector<std::string>{"sound play 6 snd_6 gain 1", "sound play 17 snd_17 gain 1"}));
    EXPECT_EQ(Count(obj_gore_15), 8u + 2u);
    EXPECT_EQ(Count(obj_gore_13), 4u);
    ASSERT_EQ(Count(obj_scene_364), 1u);
    gml::GMLObjectInstance* lying = First(obj_scene_364);
    EXPECT_EQ(Int(lying, gml::kSlot_sprite_index), spr_611) << "its own sprite";
    EXPECT_EQ(Real(lying, gml::kSlot_image_angle), 0.0) << "away from the player";
    EXPECT_EQ(Real(lying, gml::kSlot_speed), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Attackers, PatrolBlow,
                         testing::Values(BlowCase{"AttackerNeverSet", BlowAttacker::Unset, 0, 0},
                                         BlowCase{"AttackerDestroyed", BlowAttacker::Destroyed, 0, 0},
                                         BlowCase{"AttackerLive", BlowAttacker::Live, 130, 40}),
                         [](const testing::TestParamInfo<BlowCase>& info) { return std::string(info.param.name); });

// global.execution_mode: 0 in every step in which the player strikes (641 or 133), also when nothing is met; left
// alone otherwise. The dying sprite's end leaves corpse 655 thrown back at 0.5.
TEST_F(PatrolWorld, ExecutionModeAndTheCorpse)
{
    BuildPatrolRoom({"........", "........"});
    gml::GMLObjectInstance* enemy = Patroller(40, 8);
    gml::GMLObjectInstance* player = Player(120, 8, spr_94, obj_player_variant_160);
    Global(gml::kGlobal_execution_mode) = 1;
    Step361(enemy);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 1);
    Slot(player, gml::kSlot_sprite_index) = spr_133;
    Step361(enemy);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 0);

    Slot(enemy, gml::kSlot_sprite_index) = spr_653;
    Slot(enemy, gml::kSlot_direction) = 30;
    gml::obj_enemy_361_animation_end(enemy, enemy);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_enemy_361), 0u);
    ASSERT_EQ(Count(obj_corpse), 1u);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), spr_655);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 210.0);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 210.0);
    EXPECT_EQ(Real(corpse, gml::kSlot_speed), 0.5);
}

} // namespace
