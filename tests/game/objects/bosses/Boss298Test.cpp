#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/bosses/Boss298.h"
#include "game/objects/bosses/EncounterFrame.h"
#include "game/objects/bosses/RestartRequest.h"
#include "game/objects/enemies/EnemyGroup347.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/objects/bosses/BossEncounterWorld.h"
#include "tests/support/KitFiles.h"

namespace boss_298_test {
namespace {

using namespace bossencountertest;

// The create's own draws (frame, hit timer, course, alert timer) with its scripts faked.
constexpr size_t kCreateDraws = 4;

class Boss298World : public BossEncounterWorld {
protected:
    // A boss in the fight (phase 2) at (x, y), made through its create with every draw 0.
    gml::GMLObjectInstance* FightingBoss(double x = 128, double y = 128, int32_t sprite = spr_542)
    {
        ScriptRandom(std::vector<int32_t>(kCreateDraws, 0));
        gml::GMLObjectInstance* boss = Create(obj_boss_298, x, y)->instance;
        Slot(boss, gml::kSlot_phase) = 2;
        Slot(boss, gml::kSlot_sprite_index) = sprite;
        Slot(boss, gml::kSlot_copy_x) = 10;
        Slot(boss, gml::kSlot_copy_y) = 20;
        Slot(boss, gml::kSlot_flags) = 3;
        Slot(boss, gml::kSlot_enemy_flag_106) = 4;
        return boss;
    }
    // A knocked-down boss at (x, y), made through its create (delay_timer 100 with the draw 0), at rest.
    gml::GMLObjectInstance* LyingBoss(double x = 64, double y = 64)
    {
        ScriptRandom({0});
        gml::GMLObjectInstance* body = Create(obj_boss_298_partner, x, y)->instance;
        Slot(body, gml::kSlot_speed) = 0;
        Slot(body, gml::kSlot_friction) = 0;
        return body;
    }
    size_t AiRuns() const { return m_scripts.Of("scr_enemy_ai_298").size(); }
};

struct BlowCase {
    const char* name;
    std::vector<int32_t> players; // their sprites, in the loop's order, each 16 px behind the boss along its facing
    int32_t bossSprite;
    bool knockedDown;
    bool burst;
    std::string sounds;
};

class Boss298Blows : public Boss298World, public testing::WithParamInterface<BlowCase> {};

// A blow 16 px along the player's facing: sprite 87 kills (death burst, knock-down, sounds 12 and 6), sprite 133
// knocks down (sound 12); the weapon falls only from the armed sprites 542 and 546; the body slides away from the
// player with the boss's home and flags; the boss still chases in that step and is gone at the frame's end.
TEST_P(Boss298Blows, KnockDownByThePlayersSprite)
{
    const BlowCase& c = GetParam();
    BuildBossRoom();
    gml::GMLObjectInstance* boss = FightingBoss(128, 128, c.bossSprite);
    for (int32_t sprite : c.players)
        Striker(112, 128, sprite);
    const bool armed = c.bossSprite == spr_542 || c.bossSprite == spr_546;
    std::vector<int32_t> draws((c.burst ? kBurstDraws : 0) + (c.knockedDown ? 1 + (armed ? 2 : 0) : 0), 0);
    if (c.knockedDown && armed)
        draws.back() = 16384; // the weapon's speed: 1
    ScriptRandom(draws);
    gml::obj_boss_298_step(boss, boss);
    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_EQ(AiRuns(), 1u) << "the chase runs in the step of the knock-down too";
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_boss_298), c.knockedDown ? 0u : 1u);
    EXPECT_EQ(Played(), c.sounds);
    EXPECT_EQ(Count(obj_gore_15), c.burst ? 10u : 0u);
    EXPECT_EQ(Count(obj_gore_13), c.burst ? 4u : 0u);
    ASSERT_EQ(Count(obj_boss_298_partner), c.knockedDown ? 1u : 0u);
    if (!c.knockedDown)
        return;
    gml::GMLObjectInstance* body = First(obj_boss_298_partner);
    EXPECT_EQ(Position(body), "(128, 128)");
    EXPECT_EQ(Real(body, gml::kSlot_direction), 0) << "away from the player";
    EXPECT_EQ(Real(body, gml::kSlot_image_angle), 0);
    EXPECT_EQ(Real(body, gml::kSlot_speed), 2);
    EXPECT_EQ(Real(body, gml::kSlot_copy_x), 10);
    EXPECT_EQ(Real(body, gml::kSlot_copy_y), 20);
    EXPECT_EQ(Real(body, gml::kSlot_flags), 3);
    EXPECT_EQ(Real(body, gml::kSlot_enemy_flag_106), 4);
    EXPECT_EQ(Real(body, gml::kSlot_delay_timer), 100) << "its own create ran";
    ASSERT_EQ(Count(obj_thrown_weapon), armed ? 1u : 0u);
    if (armed) {
        gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
        EXPECT_EQ(Real(weapon, gml::kSlot_image_index), 4);
        EXPECT_EQ(Real(weapon, gml::kSlot_ammo), 0);
        EXPECT_EQ(Real(weapon, gml::kSlot_direction), 0);
        EXPECT_EQ(Real(weapon, gml::kSlot_speed), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Boss298Blows,
    testing::Values(BlowCase{"LethalBlowArmed", {spr_87}, spr_542, true, true, "12 6"},
                    BlowCase{"LethalBlowMidAttack", {spr_87}, spr_546, true, true, "12 6"},
                    BlowCase{"LethalBlowUnarmedDropsNothing", {spr_87}, spr_544, true, true, "12 6"},
                    BlowCase{"KnockDownBlow", {spr_133}, spr_542, true, false, "12"},
                    BlowCase{"OtherSpriteNothing", {spr_94}, spr_542, false, false, ""},
                    BlowCase{"LaterPlayerKills", {spr_133, spr_87}, spr_544, true, true, "12 6"},
                    BlowCase{"LaterPlayerKnocksDown", {spr_87, spr_133}, spr_544, true, false, "12"}),
    [](const testing::TestParamInfo<BlowCase>& info) { return std::string(info.param.name); });

// The rows of both objects in the program's tables.
TEST(Boss298Tables, RowsAreInTheTables)
{
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_298, gml::eGMLEvent_Create, 0), &gml::obj_boss_298_create);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_298, gml::eGMLEvent_Step, 0), &gml::obj_boss_298_step);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_298, gml::eGMLEvent_Draw, 0), &gml::obj_boss_298_draw);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_298, gml::eGMLEvent_Collision, 29),
              &gml::obj_boss_298_collision_obj_thrown_weapon);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_298, gml::eGMLEvent_Other, 4), &gml::shared_room_start_clear_ammo);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_298, gml::eGMLEvent_Other, 7), &gml::obj_boss_298_animation_end);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_298, gml::eGMLEvent_KeyPress, 82), &gml::shared_keypress_r_request_restart);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_298_partner, gml::eGMLEvent_Create, 0), &gml::obj_boss_298_partner_create);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_298_partner, gml::eGMLEvent_Step, 0), &gml::obj_boss_298_partner_step);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_298_partner, gml::eGMLEvent_Draw, 0), &gml::obj_boss_298_partner_draw);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_298_partner, gml::eGMLEvent_Other, 7),
              &gml::obj_boss_298_partner_animation_end);
}

// The create: its scripts first, then the start values in order (draws: frame, hit timer, course, alert timer).
TEST_F(Boss298World, CreateSetsTheStartValues)
{
    BuildBossRoom();
    ScriptRandom({16384, 16384, 16384, 16384});
    gml::GMLObjectInstance* boss = Create(obj_boss_298, 40, 56)->instance;
    EXPECT_EQ(m_scripts.lines, (std::vector<std::string>{"scr_enemy_init_ai_standing", "scr_build_motion_grid"}));
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_image_index), 500);
    EXPECT_EQ(Real(boss, gml::kSlot_hit_timer), 1) << "halves round up";
    EXPECT_EQ(Real(boss, gml::kSlot_direction), 45);
    EXPECT_NE(Slot(boss, 169).ToPath(), nullptr) << "a new path";
    EXPECT_EQ(Real(boss, gml::kSlot_alert_timer), 15);
    EXPECT_EQ(Real(boss, gml::kSlot_ammo), 24);
    EXPECT_EQ(Real(boss, gml::kSlot_ai_state), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_delay_timer), 13);
    EXPECT_EQ(Real(boss, gml::kSlot_attack_cooldown), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_target_x), 40);
    EXPECT_EQ(Real(boss, gml::kSlot_target_y), 56);
    EXPECT_EQ(Real(boss, gml::kSlot_has_target), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_wait_timer), 5);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 0);
}

// A thrown weapon knocks the boss down only while a player-family instance exists.
TEST_F(Boss298World, ThrownWeaponKnocksDownOnlyWithAPlayer)
{
    BuildBossRoom();
    gml::GMLObjectInstance* boss = FightingBoss(128, 128, spr_544);
    gml::obj_boss_298_collision_obj_thrown_weapon(boss, boss);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_boss_298), 1u);
    EXPECT_EQ(Count(obj_boss_298_partner), 0u);
    Striker(40, 128, spr_94);
    ScriptRandom({0});
    gml::obj_boss_298_collision_obj_thrown_weapon(boss, boss);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_boss_298), 0u);
    ASSERT_EQ(Count(obj_boss_298_partner), 1u);
    EXPECT_EQ(Real(First(obj_boss_298_partner), gml::kSlot_direction), 0);
    EXPECT_EQ(Played(), "12");
    EXPECT_EQ(Count(obj_gore_15), 0u);
}

// With the player family gone the boss stands: speed 0, its animation stopped only on the unarmed sprite 544,
// and the rest of the step skipped.
TEST_F(Boss298World, WithoutAPlayerItStands)
{
    BuildBossRoom();
    for (int32_t sprite : {spr_544, spr_542}) {
        gml::GMLObjectInstance* boss = FightingBoss(128, 128, sprite);
        Slot(boss, gml::kSlot_speed) = 2;
        Slot(boss, gml::kSlot_image_speed) = 0.5;
        Slot(boss, gml::kSlot_delay_timer) = 5;
        gml::obj_boss_298_step(boss, boss);
        EXPECT_EQ(Real(boss, gml::kSlot_speed), 0);
        EXPECT_EQ(Real(boss, gml::kSlot_image_speed), sprite == spr_544 ? 0 : 0.5);
        EXPECT_EQ(Real(boss, gml::kSlot_delay_timer), 5);
    }
    EXPECT_EQ(AiRuns(), 0u);
}

// The chase: the countdown, the combo by the alert state unless unarmed (then inactive), the animation by the
// speed, and a kill of a player 8 px ahead along wander_direction while the animation runs at 0.5 or more.
TEST_F(Boss298World, ChaseKillsOnContactWhileSwinging)
{
    BuildBossRoom();
    Striker(136, 128, spr_94);
    struct Case {
        int32_t sprite;
        double aiState, speed, imageSpeed;
        double combo, active, imageSpeedAfter;
        bool kills;
    };
    // Off a path the animation follows the speed (speed / 10) unless it runs at 1 or more.
    const Case cases[] = {{spr_542, 2, 3, 0, 2, -1, 0.3, false},
                          {spr_542, -1, 0, 1, 1, -1, 1, true},
                          {spr_544, 1, 6, 0, 1, 0, 0.6, true},
                          {spr_542, 0, 4.9, 0, 1, -1, 0.49, false}};
    gml::Global(gml::kGlobal_combo_multiplier) = 1;
    for (const Case& c : cases) {
        gml::GMLObjectInstance* boss = FightingBoss(128, 128, c.sprite);
        Slot(boss, gml::kSlot_ai_state) = c.aiState;
        Slot(boss, gml::kSlot_speed) = c.speed;
        Slot(boss, gml::kSlot_image_speed) = c.imageSpeed;
        Slot(boss, gml::kSlot_wander_direction) = 0;
        Slot(boss, gml::kSlot_active) = -1;
        const size_t kills = m_scripts.Of("scr_kill_player").size();
        gml::obj_boss_298_step(boss, boss);
        EXPECT_EQ(gml::Global(gml::kGlobal_combo_multiplier).ToReal(), c.combo) << c.aiState;
        EXPECT_EQ(Real(boss, gml::kSlot_active), c.active);
        EXPECT_NEAR(Real(boss, gml::kSlot_image_speed), c.imageSpeedAfter, 1e-12);
        EXPECT_EQ(Real(boss, gml::kSlot_delay_timer), 12);
        EXPECT_EQ(m_scripts.Of("scr_kill_player").size() - kills, c.kills ? 1u : 0u);
        if (c.kills) {
            EXPECT_TRUE(gml::Global(gml::kGlobal_attacker) == Slot(boss, gml::kSlot_id));
        }
        gml::instance_destroy(boss);
        gml::instance_destroy_flush();
    }
}

// Each finished attack turns back to the walking sprite, stops the animation and mirrors the boss.
TEST_F(Boss298World, FinishedAttackMirrorsTheBoss)
{
    BuildBossRoom();
    gml::GMLObjectInstance* boss = FightingBoss(128, 128, spr_546);
    Slot(boss, gml::kSlot_image_speed) = 0.5;
    gml::obj_boss_298_animation_end(boss, boss);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_542);
    EXPECT_EQ(Real(boss, gml::kSlot_enemy_flag_148), 1);
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_image_yscale), -1);
    Slot(boss, gml::kSlot_image_speed) = 0.5;
    gml::obj_boss_298_animation_end(boss, boss);
    EXPECT_EQ(Real(boss, gml::kSlot_enemy_flag_148), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0.5) << "a walk's end changes nothing";
    EXPECT_EQ(Real(boss, gml::kSlot_image_yscale), -1);
    Slot(boss, gml::kSlot_sprite_index) = spr_546;
    gml::obj_boss_298_animation_end(boss, boss);
    EXPECT_EQ(Real(boss, gml::kSlot_image_yscale), 1);
}

// The draw: the cooldown counted down first and added to the glow's radius (48 + r(6)), then sprite 598 at twice
// the frame and the body, each with its shadow, turned to direction.
TEST_F(Boss298World, DrawsGlowUnderLayerAndBody)
{
    BuildBossRoom();
    gml::GMLObjectInstance* boss = FightingBoss(40, 24, spr_542);
    Slot(boss, gml::kSlot_attack_cooldown) = 3;
    Slot(boss, gml::kSlot_image_index) = 1.6;
    Slot(boss, gml::kSlot_direction) = 90;
    const std::vector<gml::GMLSpriteDraw> items = DrawnBy(boss, gml::obj_boss_298_draw, {16384});
    EXPECT_EQ(Real(boss, gml::kSlot_attack_cooldown), 2);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].spriteIndex, spr_598);
    EXPECT_EQ(items[0].subimage, 3) << "1.6 * 2 as an integer";
    EXPECT_FLOAT_EQ(items[0].x, 41);
    EXPECT_FLOAT_EQ(items[0].alpha, 0.5);
    EXPECT_EQ(items[1].spriteIndex, spr_598);
    EXPECT_FLOAT_EQ(items[1].x, 40);
    EXPECT_EQ(items[3].spriteIndex, spr_542);
    EXPECT_EQ(items[3].subimage, 1);
    EXPECT_FLOAT_EQ(items[3].rotation, 90);
}

// The knocked-down boss's create.
TEST_F(Boss298World, KnockedDownCreate)
{
    BuildBossRoom();
    ScriptRandom({16384});
    gml::GMLObjectInstance* body = Create(obj_boss_298_partner, 64, 64)->instance;
    EXPECT_EQ(Real(body, gml::kSlot_image_speed), 0);
    EXPECT_EQ(Real(body, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Real(body, gml::kSlot_image_index), 1);
    EXPECT_EQ(Real(body, gml::kSlot_delay_timer), 160);
    EXPECT_EQ(Real(body, gml::kSlot_facing), 0);
}

struct UnstickCase {
    const char* name;
    std::vector<std::string> art;
    double x, y;
    std::string where; // "left", "down", "up", "back 8", "stays"
};

class Boss298Unstick : public Boss298World, public testing::WithParamInterface<UnstickCase> {};

// Stuck in a wall after sliding right: out against the slide (which stops it), else down (direction - 90), else
// up (+ 90), else against the slide again, each try from where it lay.
TEST_P(Boss298Unstick, TriesBackThenTheSidesThenBack)
{
    const UnstickCase& c = GetParam();
    BuildBossRoom(c.art);
    gml::GMLObjectInstance* body = LyingBoss(c.x, c.y);
    Slot(body, gml::kSlot_direction) = 0;
    Slot(body, gml::kSlot_speed) = 2;
    gml::obj_boss_298_partner_step(body, body);
    const double x = Real(body, gml::kSlot_x), y = Real(body, gml::kSlot_y);
    const std::string at = Position(body);
    if (c.where == "stays") {
        EXPECT_EQ(at, Position(body));
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(Real(body, gml::kSlot_speed), 2);
        return;
    }
    EXPECT_EQ(Real(body, gml::kSlot_speed), 0);
    if (c.where == "left") {
        EXPECT_LT(x, c.x);
        EXPECT_EQ(y, c.y);
    } else if (c.where == "down") {
        EXPECT_EQ(x, c.x);
        EXPECT_GT(y, c.y);
    } else if (c.where == "up") {
        EXPECT_EQ(x, c.x);
        EXPECT_LT(y, c.y);
    } else {
        EXPECT_EQ(x, c.x - 8) << at;
        EXPECT_EQ(y, c.y) << at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Boss298Unstick,
    testing::Values(
        UnstickCase{"Free", {"........", "........", "........", "........"}, 34, 40, "stays"},
        UnstickCase{"BackFrees", {"........", "........", "..#.....", "........"}, 34, 40, "left"},
        UnstickCase{"DownWhenBackIsWall", {"........", "........", "########", "........"}, 64, 46, "down"},
        UnstickCase{"UpWhenBelowIsWall", {"........", "........", "########", "########", "........"}, 64, 34,
                    "up"},
        UnstickCase{"NothingFreesEndsBack",
                    {"........", ".######.", ".######.", ".######.", ".######.", ".######.", "........"}, 64, 56,
                    "back 8"}),
    [](const testing::TestParamInfo<UnstickCase>& info) { return std::string(info.param.name); });

// At rest the lying time counts down; at 0 the getting-up animation starts at 0.35. While it slides nothing counts.
TEST_F(Boss298World, WaitsThenGetsUp)
{
    BuildBossRoom();
    gml::GMLObjectInstance* body = LyingBoss();
    Slot(body, gml::kSlot_speed) = 1;
    Slot(body, gml::kSlot_delay_timer) = 2;
    gml::obj_boss_298_partner_step(body, body);
    EXPECT_EQ(Real(body, gml::kSlot_delay_timer), 2);
    Slot(body, gml::kSlot_speed) = 0;
    for (double left : {1.0, 0.0}) {
        gml::obj_boss_298_partner_step(body, body);
        EXPECT_EQ(Real(body, gml::kSlot_delay_timer), left);
        EXPECT_EQ(Real(body, gml::kSlot_image_speed), 0);
    }
    gml::obj_boss_298_partner_step(body, body);
    EXPECT_EQ(Real(body, gml::kSlot_image_speed), 0.35);
}

// Getting up: an unarmed boss in phase -1 facing away from where the body pointed, with the home carried over,
// moved out of the wall it stands in along its own image_angle (0); the body is gone.
TEST_F(Boss298World, GetsUpAsAnUnarmedBoss)
{
    BuildBossRoom({"........", "........", "..#.....", "........"});
    gml::GMLObjectInstance* body = LyingBoss(44, 40);
    Slot(body, gml::kSlot_image_angle) = 30;
    Slot(body, gml::kSlot_copy_x) = 7;
    Slot(body, gml::kSlot_copy_y) = 9;
    ScriptRandom(std::vector<int32_t>(kCreateDraws, 0));
    gml::obj_boss_298_partner_animation_end(body, body);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_boss_298_partner), 0u);
    ASSERT_EQ(Count(obj_boss_298), 1u);
    gml::GMLObjectInstance* boss = First(obj_boss_298);
    EXPECT_EQ(Real(boss, gml::kSlot_wander_direction), -150);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), -1);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_544);
    EXPECT_EQ(Real(boss, gml::kSlot_copy_x), 7);
    EXPECT_EQ(Real(boss, gml::kSlot_copy_y), 9);
    EXPECT_EQ(Real(boss, gml::kSlot_ammo), 24) << "its create ran first";
    EXPECT_GT(Real(boss, gml::kSlot_x), 44);
    EXPECT_LE(Real(boss, gml::kSlot_x), 60);
    EXPECT_EQ(Real(boss, gml::kSlot_y), 40);
    // A boss that got up does not open the encounter again.
    BossController(180);
    Striker(200, 200, spr_1);
    gml::obj_boss_298_step(boss, boss);
    EXPECT_TRUE(Conversations().empty());
}

struct ActionCase {
    const char* name;
    int32_t playerSprite;
    bool pad;
    double playerDx; // from the body, which is 8 x 8 (16 x 16 doubled)
    int32_t execution; // -1: none
};

class Boss298Execution : public Boss298World, public testing::WithParamInterface<ActionCase> {};

// The action (space, or pad button 11 in pad mode) held over a player, with the body's mask doubled for the test:
// sprites 1 and 133 start execution 300, 19 and 87 execution 301, turned as the body; every obj_player and the
// body are gone. Another sprite or no overlap: nothing, and the mask back to its size.
TEST_P(Boss298Execution, ByThePlayersSprite)
{
    const ActionCase& c = GetParam();
    BuildBossRoom();
    gml::GMLObjectInstance* body = LyingBoss(64, 64);
    Slot(body, gml::kSlot_delay_timer) = 50;
    Slot(body, gml::kSlot_image_angle) = 135;
    Striker(64 + c.playerDx, 64, c.playerSprite);
    Striker(200, 200, c.playerSprite);
    std::vector<std::string> pad;
    if (c.pad) {
        FakeStub("scr_pad_button_mask", [&pad](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            pad.push_back("mask " + Text(*arguments.begin()));
            return gml::GMLVarHandle(2048);
        });
        FakeStub("scr_pad_check_button", [&pad](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            pad.push_back("check " + Text(arguments.begin()[0]) + " " + Text(arguments.begin()[1]));
            return gml::GMLVarHandle(1);
        });
    } else {
        Handlers().SetNone(obj_player, gml::eGMLEvent_KeyPress, 32);
        SetKey(Platform::Scancode::Space, true);
        InputPass();
    }
    gml::Global(gml::kGlobal_gamepad_mode) = c.pad ? 1 : 0;
    gml::obj_boss_298_partner_step(body, body);
    if (c.pad) {
        EXPECT_EQ(pad, (std::vector<std::string>{"mask 11", "check 0 2048"}));
    }
    EXPECT_EQ(Real(body, gml::kSlot_enemy_amount_259), 1);
    EXPECT_EQ(Real(body, gml::kSlot_image_xscale), 1) << "the doubled mask only for the test";
    EXPECT_EQ(Real(body, gml::kSlot_image_yscale), 1);
    gml::instance_destroy_flush();
    const bool executed = c.execution >= 0;
    EXPECT_EQ(Count(obj_execution_300), c.execution == obj_execution_300 ? 1u : 0u);
    EXPECT_EQ(Count(obj_execution_301), c.execution == obj_execution_301 ? 1u : 0u);
    EXPECT_EQ(Count(obj_boss_298_partner), executed ? 0u : 1u);
    EXPECT_EQ(Count(obj_player), executed ? 0u : 2u);
    if (executed) {
        EXPECT_EQ(Real(First(c.execution), gml::kSlot_image_angle), 135);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Boss298Execution,
                         testing::Values(ActionCase{"Unarmed1", spr_1, false, 10, obj_execution_300},
                                         ActionCase{"Punch133ByPad", spr_133, true, 10, obj_execution_300},
                                         ActionCase{"Armed19", spr_19, false, 10, obj_execution_301},
                                         ActionCase{"Strike87ByPad", spr_87, true, 10, obj_execution_301},
                                         ActionCase{"OtherSpriteNothing", spr_94, false, 10, -1},
                                         ActionCase{"BeyondTheDoubledMask", spr_1, false, 18, -1}),
                         [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// Without the action the mask stays as it is and nothing happens.
TEST_F(Boss298World, NoActionNoTest)
{
    BuildBossRoom();
    gml::GMLObjectInstance* body = LyingBoss(64, 64);
    Slot(body, gml::kSlot_delay_timer) = 50;
    Slot(body, gml::kSlot_image_xscale) = 1.5;
    Striker(64, 64, spr_1);
    gml::obj_boss_298_partner_step(body, body);
    gml::instance_destroy_flush();
    EXPECT_EQ(Real(body, gml::kSlot_enemy_amount_259), 0);
    EXPECT_EQ(Real(body, gml::kSlot_image_xscale), 1.5);
    EXPECT_EQ(Count(obj_execution_300), 0u);
}

std::vector<std::vector<double>>& QueuedPrompts()
{
    static std::vector<std::vector<double>> queued;
    return queued;
}
void RecordPrompt(gml::GMLVarHandle, gml::GMLVarHandle subimage, gml::GMLVarHandle x, gml::GMLVarHandle y,
                  gml::GMLVarHandle, gml::GMLVarHandle, gml::GMLVarHandle, gml::GMLVarHandle, gml::GMLVarHandle)
{
    QueuedPrompts().push_back({subimage.ToReal(), x.ToReal(), y.ToReal()});
}

// The body with its shadow, turned to image_angle, and the execution prompt queued by every draw, bobbing 3 px
// 8 px above it as facing grows by 8 a draw without bound.
TEST_F(Boss298World, KnockedDownDrawQueuesThePrompt)
{
    BuildBossRoom();
    gml::GMLObjectInstance* body = LyingBoss(64, 64);
    Slot(body, gml::kSlot_image_angle) = 45;
    Slot(body, gml::kSlot_facing) = 1000;
    auto keptPrompt = gml::DrawRoutineHooks().queueDeferredSprite;
    gml::DrawRoutineHooks().queueDeferredSprite = &RecordPrompt;
    QueuedPrompts().clear();
    const std::vector<gml::GMLSpriteDraw> items = kit::SpriteDrawRecorder::During(
        [body] {
            gml::obj_boss_298_partner_draw(body, body);
            gml::obj_boss_298_partner_draw(body, body);
        },
        false);
    gml::DrawRoutineHooks().queueDeferredSprite = keptPrompt;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_FLOAT_EQ(items[0].x, 65);
    EXPECT_FLOAT_EQ(items[0].alpha, 0.5);
    EXPECT_FLOAT_EQ(items[1].rotation, 45);
    ASSERT_EQ(QueuedPrompts().size(), 2u);
    EXPECT_EQ(QueuedPrompts()[0][1], 64);
    EXPECT_DOUBLE_EQ(QueuedPrompts()[0][2], 56 + gml::lengthdir_x(3, 1000));
    EXPECT_DOUBLE_EQ(QueuedPrompts()[1][2], 56 + gml::lengthdir_x(3, 1008));
    EXPECT_EQ(Real(body, gml::kSlot_facing), 1016);
}

} // namespace
} // namespace boss_298_test

namespace boss_298_test {
namespace {

// The encounter through whole frames, every event through the tables: the opening swaps the player and saves, the
// closing gives it back, a lethal blow leaves the burst and the body, which slides to a stop, waits and gets up as an
// unarmed boss that does not open the encounter again.
TEST_F(Boss298World, EncounterScenarioThroughFrames)
{
    BuildBossRoom();
    BossController(180, obj_level_controller_69);
    BossPlayer(100, 128);
    Create(obj_boss_298, 160, 128);
    Frame();
    EXPECT_EQ(Count(obj_player), 0u);
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    EXPECT_EQ(Conversations(), std::vector<std::string>{"scr_start_dialogue 0"});
    EXPECT_TRUE(Files().Get("tempsave.sav").has_value());
    Frames(3);
    EXPECT_EQ(Count(obj_player_variant_67), 1u) << "the talk goes on";

    CloseConversation();
    Frame();
    ASSERT_EQ(Count(obj_player), 1u);
    gml::GMLObjectInstance* player = First(obj_player);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_1);
    ASSERT_EQ(Count(obj_boss_298), 1u);
    gml::GMLObjectInstance* boss = First(obj_boss_298);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 2);

    // The player strikes from 16 px to the boss's left.
    Slot(player, gml::kSlot_x) = Real(boss, gml::kSlot_x) - 16;
    Slot(player, gml::kSlot_y) = Real(boss, gml::kSlot_y);
    Slot(player, gml::kSlot_facing) = 0;
    Slot(player, gml::kSlot_sprite_index) = spr_87;
    Frame();
    EXPECT_EQ(Count(obj_boss_298), 0u);
    ASSERT_EQ(Count(obj_boss_298_partner), 1u);
    EXPECT_GE(Count(obj_gore_15), 10u);
    EXPECT_EQ(Count(obj_gore_13), 4u);
    EXPECT_EQ(Count(obj_thrown_weapon), 1u);

    // Sliding away it stops; the wait, then the getting-up animation and an unarmed boss.
    gml::GMLObjectInstance* body = First(obj_boss_298_partner);
    Slot(player, gml::kSlot_sprite_index) = spr_94;
    int32_t frames = 0;
    while (Real(body, gml::kSlot_speed) > 0 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(Real(body, gml::kSlot_speed), 0);
    Slot(body, gml::kSlot_delay_timer) = 0;
    while (Count(obj_boss_298) == 0 && frames < 400) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(Count(obj_boss_298), 1u);
    EXPECT_EQ(Count(obj_boss_298_partner), 0u);
    gml::GMLObjectInstance* risen = First(obj_boss_298);
    EXPECT_EQ(Int(risen, gml::kSlot_sprite_index), spr_544);
    EXPECT_EQ(Real(risen, gml::kSlot_phase), -1);
    Frame();
    EXPECT_EQ(Conversations().size(), 1u) << "no second opening";
}

} // namespace
} // namespace boss_298_test
