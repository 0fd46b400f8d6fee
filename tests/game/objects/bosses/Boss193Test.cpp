#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/Boss193.h"
#include "game/objects/bosses/RestartRequest.h"
#include "platform/Input.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/runtime/grids/GMLPath.h"
#include "tests/game/objects/bosses/Boss193World.h"
#include "tests/support/KitFiles.h"

namespace boss_193_test {
namespace {

constexpr int32_t kHalf = 16384; // a draw of half the range: random(n) gives n / 2

// One bullet touching the boss: a hit effect at the bullet, turned back (direction - 170 + r(10)), speed 1, scaled
// 0.8 + r(0.2) on both axes; the bullet goes unless it carries enemy_flag_184; the boss blocks (sprite 1435 from
// frame 0) the first time only.
TEST_F(Boss193World, ASingleBulletBurstsAndTheFirstBlocks)
{
    BuildBossRoom({"..........", "..........", "..........", ".........."});
    GMLObjectInstance* boss = MakeBoss(80, 32);
    GMLObjectInstance* bullet = Bullet(84, 30, 30);
    ScriptRandom({kHalf, kHalf});
    gml::obj_boss_193_collision_obj_player_bullet(boss, bullet);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_bullet), 0u);
    ASSERT_EQ(Count(obj_effect_18), 1u);
    GMLObjectInstance* effect = First(obj_effect_18);
    EXPECT_EQ(Real(effect, gml::kSlot_x), 84);
    EXPECT_EQ(Real(effect, gml::kSlot_y), 30);
    EXPECT_EQ(Real(effect, gml::kSlot_direction), 360 + 30 - 170 + 5) << "directions are kept in [0, 360)";
    EXPECT_EQ(Real(effect, gml::kSlot_image_angle), 360 + 30 - 170 + 5);
    EXPECT_EQ(Real(effect, gml::kSlot_speed), 1);
    EXPECT_DOUBLE_EQ(Real(effect, gml::kSlot_image_xscale), 0.8 + 0.1);
    EXPECT_DOUBLE_EQ(Real(effect, gml::kSlot_image_yscale), 0.8 + 0.1);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_1435);
    EXPECT_EQ(Real(boss, gml::kSlot_image_index), 0);
    EXPECT_EQ(Int(boss, gml::kSlot_level_amount_331), 1);
    EXPECT_EQ(Count(obj_boss_193), 1u);

    // The block: frames at 0.15 a step, nothing else (not even a fight), back to walking once frame 4 is reached.
    Player(150, 60);
    Slot(boss, gml::kSlot_phase) = 2;
    Slot(boss, gml::kSlot_wait_timer) = 5;
    Slot(boss, gml::kSlot_speed) = 2;
    Step(boss, 27);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_1435) << "26 steps reach 3.9, the 27th 4.05";
    EXPECT_EQ(Real(boss, gml::kSlot_speed), 0);
    EXPECT_EQ(Int(boss, gml::kSlot_wait_timer), 5) << "the fight waits";
    Step(boss);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_1434);

    // A later bullet (this one flagged) only bursts: it passes on and the boss does not block again.
    GMLObjectInstance* flagged = Bullet(76, 34, 200, 1);
    ScriptRandom({0, 0});
    gml::obj_boss_193_collision_obj_player_bullet(boss, flagged);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_bullet), 1u) << "enemy_flag_184 passes on";
    EXPECT_EQ(Count(obj_effect_18), 2u);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_1434);
    EXPECT_EQ(Int(boss, gml::kSlot_level_amount_331), 1);
}

struct KnockDownCase {
    const char* name;
    int32_t hitTimer;
    double first, second; // the touching bullets' directions
    double mean;
    int32_t frame;     // the lying form's image_index (its record's 0 unless set)
    int32_t finalDown; // final_knockdown, -1: not written
    int32_t wait;      // wait_timer, -1: not written
};

class Boss193KnockDown : public Boss193World, public testing::WithParamInterface<KnockDownCase> {};

// Two bullets in one collision event (a third one away from the boss does not count and stays) knock the boss
// down: obj_scene_194 at its place, sliding at 1 with friction 0.1 along the plain mean of the bullets' degrees,
// turned the same way, with one knock-down less; frame 1 from the second, and after the last one it stays down.
TEST_P(Boss193KnockDown, TwoBulletsKnockItDown)
{
    const KnockDownCase& c = GetParam();
    BuildBossRoom({"..........", "..........", "..........", ".........."});
    GMLObjectInstance* boss = MakeBoss(80, 32);
    Slot(boss, gml::kSlot_hit_timer) = c.hitTimer;
    GMLObjectInstance* first = Bullet(78, 30, c.first);
    Bullet(83, 35, c.second);
    Bullet(20, 20, 0);
    ScriptRandom({0, 0, 0, 0});
    gml::obj_boss_193_collision_obj_player_bullet(boss, first);
    EXPECT_EQ(Int(boss, gml::kSlot_enemy_value_68), 2);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_boss_193), 0u);
    EXPECT_EQ(Count(obj_effect_18), 2u);
    EXPECT_EQ(Count(obj_player_bullet), 1u) << "the far bullet stays";
    ASSERT_EQ(Count(obj_scene_194), 1u);
    GMLObjectInstance* lying = First(obj_scene_194);
    EXPECT_EQ(Real(lying, gml::kSlot_x), 80);
    EXPECT_EQ(Real(lying, gml::kSlot_y), 32);
    EXPECT_DOUBLE_EQ(Real(lying, gml::kSlot_direction), c.mean);
    EXPECT_DOUBLE_EQ(Real(lying, gml::kSlot_image_angle), c.mean);
    EXPECT_EQ(Real(lying, gml::kSlot_speed), 1);
    EXPECT_EQ(Real(lying, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Int(lying, gml::kSlot_hit_timer), c.hitTimer - 1);
    EXPECT_EQ(Int(lying, gml::kSlot_image_index), c.frame);
    const GMLVarHandle& finalDown = Slot(lying, gml::kSlot_final_knockdown);
    EXPECT_EQ(finalDown.GetType() == gml::eGMLVarType_Undefined ? -1 : finalDown.ToInt(), c.finalDown);
    const GMLVarHandle& wait = Slot(lying, gml::kSlot_wait_timer);
    EXPECT_EQ(wait.GetType() == gml::eGMLVarType_Undefined ? -1 : wait.ToInt(), c.wait);
}

// The lying boss stands here as a plain record: what it sets itself at its create is not seen.
INSTANTIATE_TEST_SUITE_P(
    KnockDowns, Boss193KnockDown,
    testing::Values(KnockDownCase{"FirstAcrossZeroDegrees", 2, 350, 10, 180, 0, -1, -1},
                    KnockDownCase{"SecondLiesOnFrame1", 1, 90, 180, 135, 1, -1, -1},
                    KnockDownCase{"LastStaysDown", 0, 0, 270, 135, 1, 1, 90}),
    [](const testing::TestParamInfo<KnockDownCase>& info) { return std::string(info.param.name); });

// The bullets count also before the opening: the collision handler does not look at the phase.
TEST_F(Boss193World, BulletsCountBeforeTheOpening)
{
    BuildBossRoom({"..........", "..........", "..........", ".........."});
    GMLObjectInstance* boss = MakeBoss(80, 32);
    ASSERT_EQ(Int(boss, gml::kSlot_phase), 0);
    GMLObjectInstance* first = Bullet(80, 32, 10);
    Bullet(80, 30, 20);
    ScriptRandom({0, 0, 0, 0});
    gml::obj_boss_193_collision_obj_player_bullet(boss, first);
    EXPECT_DOUBLE_EQ(Real(boss, gml::kSlot_hit_direction), 15);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_boss_193), 0u);
    EXPECT_EQ(Count(obj_scene_194), 1u);
}

// Through the collision pass: the boss's event runs once and takes both bullets; the lying boss replaces it.
TEST_F(Boss193World, TheCollisionPassKnocksItDownOnce)
{
    BuildBossRoom({"..........", "..........", "..........", ".........."});
    MakeBoss(80, 32);
    Bullet(80, 32, 0);
    Bullet(82, 34, 90);
    ScriptRandom({0, 0, 0, 0});
    CollisionPass();
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_boss_193), 0u);
    EXPECT_EQ(Count(obj_scene_194), 1u);
    EXPECT_EQ(Count(obj_effect_18), 2u);
    EXPECT_EQ(Count(obj_player_bullet), 0u);
}

// A player with a listed weapon touching the boss is disarmed: sound 37; the weapon (its kind from the player's
// weapon index, its rounds) flies from 8 px to the side of the player's facing + 90, at facing + 70 + r(40) and
// 1 + r(2); the player shows empty hands. Another family member with empty hands (sprite 1) only becomes active.
// The boss blocks the first time and the step ends there; the second time it chases on.
TEST_F(Boss193World, AListedWeaponIsKnockedAway)
{
    BuildBossRoom({"..........", "..........", "..........", ".........."});
    GMLObjectInstance* boss = FightingBoss(80, 32);
    GMLObjectInstance* player = Player(90, 32, kArmed);
    Slot(player, gml::kSlot_facing) = 180;
    GMLObjectInstance* emptyHanded = Player(100, 60, spr_1, obj_player_variant_67);
    gml::Global(gml::kGlobal_player_flag_619) = 1;
    Slot(player, gml::kSlot_weapon_flag) = 1;
    ScriptRandom({8192, kHalf});
    Step(boss);
    gml::instance_destroy_flush();
    EXPECT_EQ(Played(), "37");
    ASSERT_EQ(Count(obj_thrown_weapon), 1u);
    GMLObjectInstance* weapon = First(obj_thrown_weapon);
    EXPECT_NEAR(Real(weapon, gml::kSlot_x), 90, 0.01);
    EXPECT_NEAR(Real(weapon, gml::kSlot_y), 32 + 8, 0.01) << "8 px along facing + 90 (270: down)";
    EXPECT_EQ(Int(weapon, gml::kSlot_image_index), kWeaponIndex);
    EXPECT_EQ(Real(weapon, gml::kSlot_direction), 180 + 70 + 10);
    EXPECT_EQ(Real(weapon, gml::kSlot_speed), 1 + 1);
    EXPECT_EQ(Int(weapon, gml::kSlot_ammo), 7);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_1);
    EXPECT_EQ(Int(player, gml::kSlot_weapon_kind), kWeaponIndex);
    EXPECT_EQ(Int(player, gml::kSlot_weapon_ammo), 7);
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_player_flag_619).ToInt(), 0);
    EXPECT_EQ(Int(emptyHanded, gml::kSlot_sprite_index), spr_1);
    EXPECT_EQ(Int(emptyHanded, gml::kSlot_active), 1);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_1435);
    EXPECT_EQ(Int(boss, gml::kSlot_level_amount_331), 2);
    EXPECT_TRUE(Calls("scr_kill_player").empty());
    EXPECT_TRUE(Calls("line test").empty()) << "the step ends at the block";

    // Armed again after the block: disarmed again, no block, and the chase goes on in the same step.
    Slot(boss, gml::kSlot_sprite_index) = spr_1434;
    Slot(player, gml::kSlot_sprite_index) = kArmed;
    ScriptRandom({0, 0});
    Step(boss);
    gml::instance_destroy_flush();
    EXPECT_EQ(Played(), "37 37");
    EXPECT_EQ(Count(obj_thrown_weapon), 2u);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_1434);
    EXPECT_EQ(Calls("line test").size(), 1u);
    EXPECT_EQ(Real(boss, gml::kSlot_speed), 3);
}

// A player whose sprite is not listed is killed: the attack sprite from frame 0 (only from the walking sprite), the
// attack's animation at 0.25, the boss stops and is the attacker; its animation end walks again.
TEST_F(Boss193World, ContactKillsAndTheAttackEndsWalking)
{
    BuildBossRoom({"..........", "..........", "..........", ".........."});
    GMLObjectInstance* boss = FightingBoss(80, 32);
    Slot(boss, gml::kSlot_speed) = 3;
    Slot(boss, gml::kSlot_image_index) = 5;
    Player(95.9, 32);
    Step(boss);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_1433);
    EXPECT_EQ(Real(boss, gml::kSlot_image_index), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0.25);
    EXPECT_EQ(Real(boss, gml::kSlot_speed), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_attacker).ToInt(), Int(boss, gml::kSlot_id));
    EXPECT_EQ(Calls("scr_kill_player"), std::vector<std::string>{"scr_kill_player by 193"});
    EXPECT_TRUE(Calls("line test").empty());

    Slot(boss, gml::kSlot_image_index) = 2;
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_image_index), 2) << "an attack under way keeps its frame";

    gml::obj_boss_193_animation_end(boss, boss);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_1434);
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0);
    gml::obj_boss_193_animation_end(boss, boss);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_1434) << "other sprites' ends change nothing";
}

struct ChaseCase {
    const char* name;
    bool lineBlocked;
    std::vector<std::string> art;
    double speed;
    double imageSpeed;
    int32_t wait;
    bool onPath;
};

class Boss193Chase : public Boss193World, public testing::WithParamInterface<ChaseCase> {};

// Out of reach, the chase decision: a free line runs straight at the player (speed 3, its frame on by 0.3); a
// blocked one waits 20 steps on a grid path to a random point near the player (speed 0, path at 2.5, frames at
// 0.3), or standing when no path is found. The line test sees mask 101, the step leaves mask 71.
TEST_P(Boss193Chase, TheChaseDecision)
{
    const ChaseCase& c = GetParam();
    BuildBossRoom(c.art);
    m_lineBlocked = c.lineBlocked;
    GMLObjectInstance* boss = FightingBoss(24, 24);
    Slot(boss, gml::kSlot_image_index) = 1;
    const auto [px, py] = m_room.At('P');
    Player(px, py);
    if (c.lineBlocked)
        ScriptRandom({kHalf, kHalf});
    Step(boss);
    EXPECT_EQ(Calls("line test"), std::vector<std::string>{"line test with mask " + std::to_string(spr_101)});
    EXPECT_EQ(Int(boss, gml::kSlot_mask_index), spr_71);
    EXPECT_EQ(Real(boss, gml::kSlot_speed), c.speed);
    EXPECT_DOUBLE_EQ(Real(boss, gml::kSlot_image_speed), c.imageSpeed);
    EXPECT_EQ(Int(boss, gml::kSlot_wait_timer), c.wait);
    EXPECT_EQ(Real(boss, gml::kSlot_path_speed), c.onPath ? 2.5 : 0);
    if (!c.lineBlocked) {
        EXPECT_DOUBLE_EQ(Real(boss, gml::kSlot_image_index), 1.3);
        EXPECT_DOUBLE_EQ(Real(boss, gml::kSlot_direction), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, Boss193Chase,
    testing::Values(ChaseCase{"FreeLineRunsAtThePlayer", false, {"..........", ".........P"}, 3, 0, 0, false},
                    ChaseCase{"BlockedLineTakesAGridPath", true, {".....3....", ".....3...P", ".........."}, 0, 0.3, 20, true},
                    ChaseCase{"NoPathStands", true, {".....3....", ".....3....", "......333.", "......3P3."}, 0,
                              0, 20, false}),
    [](const testing::TestParamInfo<ChaseCase>& info) { return std::string(info.param.name); });

// The grid path's goal lies within 32 px of the player on each axis: y's draw first (here the full -32), then x's
// (+31.99...). Real line test and grid on a wall of obj_wall_3 between them.
TEST_F(Boss193World, TheGridPathsGoalDrawsYFirst)
{
    BuildBossRoom({"............", ".....3......", ".....3......", ".....3......", "............"}, true);
    GMLObjectInstance* boss = FightingBoss(24, 40);
    Player(152, 40);
    ScriptRandom({0, 32767});
    Step(boss);
    EXPECT_EQ(Int(boss, gml::kSlot_wait_timer), 20);
    ASSERT_EQ(Real(boss, gml::kSlot_path_speed), 2.5);
    const gml::GMLPath* path = Slot(boss, gml::kSlot_path).ToPath();
    ASSERT_NE(path, nullptr);
    ASSERT_GT(path->GetPointCount(), 1u);
    const gml::GMLPathPoint& goal = path->GetPoints().back();
    EXPECT_NEAR(goal.x, 152 + 32, 1) << "x drawn second, at the top of its range";
    EXPECT_NEAR(goal.y, 40 - 32, 1) << "y drawn first, at the bottom of its range";
}

// After the conversation the boss stands for its 30 steps of waiting before the first decision.
TEST_F(Boss193World, ThirtyStepsStillAfterTheConversation)
{
    BuildBossRoom({"..........", "..........", "..........", ".........."});
    GMLObjectInstance* boss = MakeBoss(24, 24);
    Slot(boss, gml::kSlot_phase) = 2;
    Player(140, 24);
    Step(boss, 30);
    EXPECT_TRUE(Calls("line test").empty());
    EXPECT_EQ(Int(boss, gml::kSlot_wait_timer), 0);
    Step(boss);
    EXPECT_EQ(Calls("line test").size(), 1u);
    EXPECT_EQ(Real(boss, gml::kSlot_speed), 3);
}

// Without a player-family instance the boss stops for good (phase 1000): a player coming back is not fought.
TEST_F(Boss193World, WithoutAPlayerItStopsForGood)
{
    BuildBossRoom({"..........", "..........", "..........", ".........."});
    GMLObjectInstance* boss = FightingBoss(24, 24);
    Slot(boss, gml::kSlot_speed) = 3;
    Step(boss);
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 1000);
    EXPECT_EQ(Real(boss, gml::kSlot_speed), 0);
    Player(30, 24);
    Step(boss);
    EXPECT_TRUE(Calls("scr_kill_player").empty());
    EXPECT_TRUE(Calls("line test").empty());
    EXPECT_EQ(DrawnBy(boss, {0}).size(), 4u) << "it still draws (legs and body with their shadows)";
}

// The draw: the glow, the legs (sprite 342 at twice the frame) only under the walking sprite, the body, both with
// a shadow one pixel off in black at half alpha and turned by direction; then a marker (sprite 184) 8 px over each
// debris 156 and over each debris 7 showing frame 1 or 6, bobbing by its facing.
TEST_F(Boss193World, TheDrawShowsLegsOnlyWhileWalkingAndMarksWeapons)
{
    BuildBossRoom({"..........", "..........", "..........", ".........."});
    GMLObjectInstance* boss = MakeBoss(80, 32);
    Slot(boss, gml::kSlot_image_index) = 2.6;
    Slot(boss, gml::kSlot_direction) = 90;
    GMLObjectInstance* lying = Create(obj_debris_156, 20, 40)->instance;
    Slot(lying, gml::kSlot_facing) = 45;
    for (int32_t frame : {0, 1, 6}) {
        GMLObjectInstance* dropped = Create(obj_debris_7, 100 + frame, 50)->instance;
        Slot(dropped, gml::kSlot_image_index) = frame;
        Slot(dropped, gml::kSlot_facing) = 0;
    }
    std::vector<gml::GMLSpriteDraw> items = DrawnBy(boss, {0});
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].spriteIndex, spr_342);
    EXPECT_EQ(items[0].subimage, 5) << "twice the frame";
    EXPECT_EQ(items[0].x, 81);
    EXPECT_EQ(items[0].alpha, 0.5);
    EXPECT_EQ(items[0].red, 0);
    EXPECT_EQ(items[1].spriteIndex, spr_342);
    EXPECT_EQ(items[1].x, 80);
    EXPECT_EQ(items[1].rotation, 90);
    EXPECT_EQ(items[2].spriteIndex, kBossSprite);
    EXPECT_EQ(items[2].subimage, 2);
    EXPECT_EQ(items[3].spriteIndex, kBossSprite);
    EXPECT_EQ(items[3].y, 32);
    for (size_t i = 4; i < 7; ++i)
        EXPECT_EQ(items[i].spriteIndex, spr_184);
    EXPECT_FLOAT_EQ(items[4].x, 20);
    EXPECT_FLOAT_EQ(items[4].y, 40 - 8) << "lengthdir_x(4, 90) is 0";
    EXPECT_FLOAT_EQ(items[5].x, 101);
    EXPECT_FLOAT_EQ(items[5].y, 50 - 8 + 4);
    EXPECT_FLOAT_EQ(items[6].x, 106);

    Slot(boss, gml::kSlot_sprite_index) = spr_1433;
    items = DrawnBy(boss, {0});
    ASSERT_EQ(items.size(), 5u) << "no legs under the attack";
    EXPECT_EQ(items[0].spriteIndex, spr_1433);
}

// The frame around the fight: with the level controller's fade done, the obj_player becomes the talking form
// (its sprite and rounds kept), the boss music starts (no stop before it), conversation 0 runs and the checkpoint
// is saved in phase 1. When the box is gone the talking form is given back as obj_player showing the form's own
// sprite, and the fight's wait starts in that same step.
TEST_F(Boss193World, TheOpeningAndTheClosingAroundTheFight)
{
    BuildBossRoom({"..........", "..........", "..........", ".........."});
    GMLObjectInstance* boss = MakeBoss(80, 32);
    GMLObjectInstance* controller = Create(obj_level_controller, 0, 0)->instance;
    Slot(controller, gml::kSlot_slide_progress) = 179;
    Player(140, 40, kArmed);
    Step(boss);
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 0) << "the fade is not done";
    Slot(controller, gml::kSlot_slide_progress) = 180;
    Step(boss);
    gml::instance_destroy_flush();
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 1);
    EXPECT_EQ(Calls("scr_start_dialogue"), std::vector<std::string>{"scr_start_dialogue 0"});
    std::vector<std::string> music;
    for (const std::string& line : SoundLines())
        if (line.rfind("music", 0) == 0 && line.rfind("music gain", 0) != 0)
            music.push_back(line);
    EXPECT_EQ(music, std::vector<std::string>{"music Music/Caddomer.ogg"});
    EXPECT_TRUE(Files().Get("tempsave.sav").has_value());
    EXPECT_EQ(Count(obj_player), 0u);
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    GMLObjectInstance* talking = First(obj_player_variant_67);
    EXPECT_EQ(Int(talking, gml::kSlot_sprite_index), kArmed);

    Step(boss);
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 1) << "while the box is open";
    Slot(talking, gml::kSlot_sprite_index) = spr_133;
    for (gml::InstanceRecord* box : InstancesOf(obj_dialogue_box))
        gml::instance_destroy(GMLVarHandle(box->instance));
    gml::instance_destroy_flush();
    Step(boss);
    gml::instance_destroy_flush();
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 2);
    ASSERT_EQ(Count(obj_player), 1u);
    EXPECT_EQ(Int(First(obj_player), gml::kSlot_sprite_index), spr_133) << "the talking form's own sprite";
    EXPECT_EQ(Int(boss, gml::kSlot_wait_timer), 29) << "the fight ran in the closing's step";
}

// Kept: a boss knocked down before the opening gets up in phase 2 (as the lying boss makes it): no opening, no
// conversation, no checkpoint, straight to the fight's wait.
TEST_F(Boss193World, ABossThatGotUpSkipsTheOpening)
{
    BuildBossRoom({"..........", "..........", "..........", ".........."});
    GMLObjectInstance* controller = Create(obj_level_controller, 0, 0)->instance;
    Slot(controller, gml::kSlot_slide_progress) = 180;
    Player(140, 40);
    GMLObjectInstance* boss = MakeBoss(80, 32);
    Slot(boss, gml::kSlot_phase) = 2;
    Slot(boss, gml::kSlot_wait_timer) = 30;
    Step(boss);
    EXPECT_TRUE(Calls("scr_start_dialogue").empty());
    EXPECT_FALSE(Files().Get("tempsave.sav").has_value());
    EXPECT_EQ(Count(obj_player), 1u);
    EXPECT_EQ(Int(boss, gml::kSlot_wait_timer), 29);
}

struct Boss193RestartCase {
    const char* name;
    bool player;
    bool blocking;
    std::vector<std::string> calls;
    int32_t menuLocked;
};

class Boss193Restart : public Boss193World, public testing::WithParamInterface<Boss193RestartCase> {};

// The restart input runs after the player-gone test and the block: the bound key (performed as R) before the pad's
// script; a blocking boss takes no input; R asks for the reload only without a player.
TEST_P(Boss193Restart, KeyboardThenPadAfterTheBlock)
{
    const Boss193RestartCase& c = GetParam();
    BuildBossRoom({"..........", "..........", "..........", ".........."});
    GMLObjectInstance* boss = MakeBoss(80, 32);
    GMLObjectInstance* controller = Create(obj_level_controller, 0, 0)->instance;
    Slot(controller, gml::kSlot_menu_locked) = 0;
    if (c.player)
        Player(140, 40);
    if (c.blocking)
        Slot(boss, gml::kSlot_sprite_index) = spr_1435;
    gml::Global(gml::kGlobal_key_restart) = u"Tab";
    FakeStub("scr_pad_restart_as_key_r", [this](GMLObjectInstance*, GMLObjectInstance*, auto) {
        m_calls.push_back("pad");
        return GMLVarHandle();
    });
    On(obj_boss_193, gml::eGMLEvent_KeyPress, 82, [this](GMLObjectInstance* self, GMLObjectInstance* other) {
        m_calls.push_back("key R");
        gml::shared_keypress_r_request_restart(self, other);
    });
    SetKey(Platform::Scancode::T, true);
    InputPass();
    gml::Global(gml::kGlobal_gamepad_mode) = 1; // after the key, which would have turned pad mode off
    Step(boss);
    EXPECT_EQ(m_calls, c.calls);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), c.menuLocked);
    EXPECT_EQ(Int(boss, gml::kSlot_phase), c.player ? 0 : 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Boss193Restart,
    testing::Values(Boss193RestartCase{"LivingPlayer", true, false, {"key R", "pad"}, 0},
                    Boss193RestartCase{"PlayerGone", false, false, {"key R", "pad"}, 1},
                    Boss193RestartCase{"BlockingTakesNoInput", false, true, {}, 0}),
    [](const testing::TestParamInfo<Boss193RestartCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace boss_193_test
