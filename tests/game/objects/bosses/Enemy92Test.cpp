#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/Enemy92.h"
#include "game/objects/bosses/SharedStepKnockedDownGetUp.h"
#include "game/objects/enemies/Enemy649.h"
#include "game/objects/enemies/KnockedDownEnemy.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "tests/game/objects/bosses/BossEncounterWorld.h"

namespace enemy_92_test {
namespace {

using namespace bossencountertest;

constexpr int32_t kTop = 32767;

class Enemy92World : public BossEncounterWorld {
protected:
    gml::GMLObjectInstance* Enemy92(double x = 128, double y = 128)
    {
        gml::GMLObjectInstance* enemy = Create(obj_enemy_92, x, y)->instance;
        Slot(enemy, gml::kSlot_direction) = 0;
        return enemy;
    }
};

struct DeathCase {
    const char* name;
    int32_t playerSprite;
    double playerDistance; // behind the enemy, facing it; the enemy as its sprite (206 16 x 16, 94 8 x 8), the
                           // player as its (8 x 8; 4 and 167 16 x 16, 5 2 x 2)
    bool bullet;
    int32_t enemySprite;
    int32_t mode; // 0: lives
};

class Enemy92Deaths : public Enemy92World, public testing::WithParamInterface<DeathCase> {};

// The blows by sprite and reach (133 at 12 px; 87, 18 and 5 at 16: the corpse's frame 0 or 1; 167 and 4 at 16: frame
// 2 or 3 and sound 7 or 8), a bullet or thrown weapon touched before (the next step: frame 0 or 1, no sound 7 or 8);
// the burst, the corpse sliding away at 2 in sprite 282, sounds 12 and 6, and a pickup only from sprite 206.
TEST_P(Enemy92Deaths, DiesByBlowOrProjectile)
{
    const DeathCase& c = GetParam();
    BuildBossRoom();
    gml::GMLObjectInstance* enemy = Enemy92();
    Slot(enemy, gml::kSlot_sprite_index) = c.enemySprite;
    Striker(128 - c.playerDistance, 128, c.playerSprite);
    if (c.bullet) {
        gml::obj_enemy_92_collision_player_projectile(enemy, enemy);
        gml::instance_destroy_flush();
        EXPECT_EQ(Count(obj_enemy_92), 1u) << "the collision only marks it";
        EXPECT_EQ(Real(enemy, 431), 1);
    }
    std::vector<int32_t> draws;
    if (c.mode > 0) {
        draws.assign(kBurstDraws, 0);
        if (c.mode == 1)
            draws.push_back(kTop); // frame floor(r(2)): 1
        else
            draws.insert(draws.end(), {kTop, 0}); // choose: sound 8; frame 2 + round(r(1)): 2
        if (c.enemySprite == spr_206)
            draws.push_back(16384); // the pickup's speed 1.5
    }
    ScriptRandom(draws);
    gml::obj_enemy_92_step(enemy, enemy);
    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), c.mode);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_enemy_92), c.mode > 0 ? 0u : 1u);
    if (c.mode == 0) {
        EXPECT_EQ(Played(), "");
        EXPECT_EQ(Count(obj_corpse), 0u);
        return;
    }
    EXPECT_EQ(Count(obj_gore_15), 10u);
    EXPECT_EQ(Count(obj_gore_13), 4u);
    EXPECT_EQ(Played(), c.mode == 1 ? "12 6" : "8 12 6");
    ASSERT_EQ(Count(obj_corpse), 1u);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), spr_282);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), c.mode == 1 ? 1 : 2);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 0) << "away from the player";
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 0);
    EXPECT_EQ(Real(corpse, gml::kSlot_speed), 2);
    ASSERT_EQ(Count(obj_weapon_pickup), c.enemySprite == spr_206 ? 1u : 0u);
    if (c.enemySprite == spr_206) {
        gml::GMLObjectInstance* pickup = First(obj_weapon_pickup);
        EXPECT_EQ(Position(pickup), "(128, 134)") << "6 px to the right of its course";
        EXPECT_EQ(Real(pickup, gml::kSlot_speed), 1.5);
        EXPECT_EQ(Real(pickup, gml::kSlot_friction), 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Enemy92Deaths,
                         testing::Values(DeathCase{"Bullet", spr_94, 26, true, spr_206, 1},
                                         DeathCase{"Punch133Near", spr_133, 22, false, spr_206, 1},
                                         DeathCase{"Punch133Far", spr_133, 26, false, spr_206, 0},
                                         DeathCase{"Strike87", spr_87, 26, false, spr_206, 1},
                                         DeathCase{"Strike18", spr_18, 22, false, spr_94, 1},
                                         DeathCase{"Strike5", spr_5, 22, false, spr_206, 1},
                                         DeathCase{"Fell167", spr_167, 26, false, spr_206, 2},
                                         DeathCase{"Fell4", spr_4, 26, false, spr_94, 2},
                                         DeathCase{"StrikeOutOfReach", spr_87, 30, false, spr_206, 0},
                                         DeathCase{"OtherSprite", spr_94, 22, false, spr_206, 0}),
                         [](const testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

// The rows of both objects.
TEST(Enemy92Tables, RowsAreInTheTables)
{
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_enemy_92, gml::eGMLEvent_Create, 0), &gml::obj_enemy_92_create);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_enemy_92, gml::eGMLEvent_Step, 0), &gml::obj_enemy_92_step);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_enemy_92, gml::eGMLEvent_Draw, 0), &gml::obj_enemy_92_draw);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_enemy_92, gml::eGMLEvent_Collision, 8),
              &gml::obj_enemy_92_collision_player_projectile);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_enemy_92, gml::eGMLEvent_Collision, 29),
              &gml::obj_enemy_92_collision_player_projectile);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_enemy_92_knocked_down, gml::eGMLEvent_Create, 0),
              &gml::obj_enemy_649_knocked_down_create);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_enemy_92_knocked_down, gml::eGMLEvent_Step, 0),
              &gml::shared_step_knocked_down_get_up);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_enemy_92_knocked_down, gml::eGMLEvent_Draw, 0), &gml::shared_draw_knocked_down);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_enemy_92_knocked_down, gml::eGMLEvent_Other, 7),
              &gml::obj_enemy_92_knocked_down_animation_end);
}

// While a knocked-down one lies in the room the enemy turns toward the player by 6 degrees a step (and keeps
// turning once it is gone); without one it stands. Its blow test aims at itself only: a second 92 the player
// strikes stays until its own step.
TEST_F(Enemy92World, TurnsWhileOneLiesAndDiesOnlyByItsOwnTest)
{
    BuildBossRoom();
    gml::GMLObjectInstance* enemy = Enemy92(128, 128);
    gml::GMLObjectInstance* struck = Enemy92(40, 200);
    Striker(128, 20, spr_87, 90); // above the first; its blow lands 16 px up, on nothing
    Striker(24, 200, spr_87, 0);  // 16 px behind the second
    gml::obj_enemy_92_step(enemy, enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_direction), 0);
    EXPECT_EQ(Real(enemy, gml::kSlot_ai_state), 0);
    ScriptRandom({0});
    gml::GMLObjectInstance* lying = Create(obj_enemy_92_knocked_down, 200, 40)->instance;
    for (double turned : {6.0, 12.0}) {
        gml::obj_enemy_92_step(enemy, enemy);
        EXPECT_EQ(Real(enemy, gml::kSlot_direction), turned);
    }
    EXPECT_EQ(Real(enemy, gml::kSlot_ai_state), 1);
    gml::instance_destroy(lying);
    gml::instance_destroy_flush();
    gml::obj_enemy_92_step(enemy, enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_direction), 18);
    EXPECT_EQ(Count(obj_enemy_92), 2u);
    EXPECT_EQ(Count(obj_corpse), 0u);
    EXPECT_EQ(Real(struck, 431), 0);
}

// A knocked-down one stuck after sliding right tries once, against its slide, and then waits where that leaves it
// (no tries to the sides); at the end of its animation it stands up as a 92 that turns toward the player, facing
// away from where it pointed, moved out of the wall along that facing.
TEST_F(Enemy92World, KnockedDownTriesOnceThenStandsUpTurning)
{
    BuildBossRoom({"........", "........", "########", "........"});
    ScriptRandom({0});
    gml::GMLObjectInstance* lying = Create(obj_enemy_92_knocked_down, 64, 46)->instance;
    EXPECT_EQ(Real(lying, gml::kSlot_delay_timer), 100);
    Slot(lying, gml::kSlot_direction) = 0;
    Slot(lying, gml::kSlot_speed) = 2;
    Slot(lying, gml::kSlot_friction) = 0;
    gml::shared_step_knocked_down_get_up(lying, lying);
    EXPECT_EQ(Position(lying), "(56, 46)");
    EXPECT_EQ(Real(lying, gml::kSlot_speed), 0);
    EXPECT_EQ(Real(lying, gml::kSlot_delay_timer), 99);

    Slot(lying, gml::kSlot_image_angle) = 90; // pointing up; it stands up facing down
    gml::obj_enemy_92_knocked_down_animation_end(lying, lying);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_enemy_92_knocked_down), 0u);
    ASSERT_EQ(Count(obj_enemy_92), 1u);
    gml::GMLObjectInstance* risen = First(obj_enemy_92);
    EXPECT_EQ(Real(risen, gml::kSlot_ai_state), 1);
    EXPECT_EQ(Real(risen, 431), 0) << "its own create ran";
    EXPECT_EQ(Real(risen, gml::kSlot_wander_direction), -90);
    EXPECT_EQ(Real(risen, gml::kSlot_x), 56);
    EXPECT_GT(Real(risen, gml::kSlot_y), 46) << "out of the wall, downward";
    EXPECT_LE(Real(risen, gml::kSlot_y), 62);
}

// The draw: the glow (one draw), sprite 75 at twice the frame and the body, each with its shadow, turned to
// direction.
TEST_F(Enemy92World, DrawsGlowUnderLayerAndBody)
{
    BuildBossRoom();
    gml::GMLObjectInstance* enemy = Enemy92(40, 24);
    Slot(enemy, gml::kSlot_image_index) = 2;
    Slot(enemy, gml::kSlot_direction) = 30;
    const std::vector<gml::GMLSpriteDraw> items = DrawnBy(enemy, gml::obj_enemy_92_draw, {0});
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].spriteIndex, spr_75);
    EXPECT_EQ(items[0].subimage, 4);
    EXPECT_FLOAT_EQ(items[0].alpha, 0.5);
    EXPECT_EQ(items[3].spriteIndex, spr_206);
    EXPECT_EQ(items[3].subimage, 2);
    EXPECT_FLOAT_EQ(items[3].rotation, 30);
}

} // namespace
} // namespace enemy_92_test
