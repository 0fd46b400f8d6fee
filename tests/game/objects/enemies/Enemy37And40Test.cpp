#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/Enemy37And40.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "tests/game/objects/enemies/EnemyTypesWorld.h"

// Names of its own: the test program compiles in batches that join files.
namespace melee_37_40_test {

using namespace enemytest;
using gml::Global;
using StepHandler = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);

class MeleeEnemies : public EnemyTypesWorld {};

// 37 walks along its placed heading, 40 stands facing a random way; both after their own AI start, with no swing
// delay.
TEST_F(MeleeEnemies, TheyStartWalkingOrStanding)
{
    BuildTypesRoom({"........", "........"});
    ScriptRandom({0, 0, 0});
    gml::GMLObjectInstance* walker = Create(obj_enemy_37, 40, 24)->instance;
    ScriptRandom({0, 0, DrawOf(90, 360), 0});
    gml::GMLObjectInstance* standing = Create(obj_enemy_40, 80, 24)->instance;
    EXPECT_EQ(m_scripts.Of("scr_enemy_init_ai"),
              (std::vector<std::string>{"scr_enemy_init_ai_37", "scr_enemy_init_ai_standing"}));
    EXPECT_EQ(Real(walker, gml::kSlot_speed), 1.0);
    EXPECT_EQ(Real(walker, gml::kSlot_image_speed), 0.1);
    EXPECT_EQ(Real(standing, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Real(standing, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Real(standing, gml::kSlot_direction), 90.0);
    for (gml::GMLObjectInstance* enemy : {walker, standing}) {
        EXPECT_EQ(Int(enemy, gml::kSlot_delay_timer), 0);
        EXPECT_EQ(Int(enemy, gml::kSlot_ammo), 24);
        EXPECT_EQ(Real(enemy, gml::kSlot_target_x), Real(enemy, gml::kSlot_x));
    }
}

struct TouchCase {
    const char* name;
    int32_t object;
    StepHandler step;
    int32_t state;
    double playerOffset; // along the heading (0 degrees)
    bool kills;
    std::vector<std::string> order; // the AI script and the kill, in order
};

class MeleeTouches : public MeleeEnemies, public testing::WithParamInterface<TouchCase> {};

// Only in state 1 does a player 8 px ahead or under the enemy die by its touch: the swing sprite shows, the enemy
// stops. 40 tests before its AI script, 37 after.
TEST_P(MeleeTouches, KillOnlyInState1)
{
    const TouchCase& c = GetParam();
    BuildTypesRoom({"........", "........", "........"});
    Create(obj_player_variant_160, 40 + c.playerOffset, 24);
    gml::GMLObjectInstance* enemy = MakeType(c.object, 40, 24, 0, 1, c.state);
    SetSprite(enemy, spr_111);
    c.step(enemy, enemy);
    std::vector<std::string> order;
    for (const std::string& line : m_scripts.lines) {
        if (line.rfind("scr_enemy_ai_", 0) == 0 || line.rfind("scr_kill_player", 0) == 0)
            order.push_back(line);
    }
    EXPECT_EQ(order, c.order);
    if (!c.kills) {
        EXPECT_EQ(Real(enemy, gml::kSlot_speed), 1.0);
        EXPECT_EQ(SpriteOf(enemy), spr_111);
        return;
    }
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 0.0) << "the killer stops";
    EXPECT_EQ(SpriteOf(enemy), spr_649) << "the swing sprite";
    EXPECT_TRUE(Global(gml::kGlobal_attacker) == Slot(enemy, gml::kSlot_id));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeleeTouches,
    testing::Values(
        TouchCase{"WalkerKillsAhead", obj_enemy_37, &gml::obj_enemy_37_step, 1, 8, true,
                  {"scr_enemy_ai_37", "scr_kill_player"}},
        TouchCase{"StandingKillsUnderIt", obj_enemy_40, &gml::obj_enemy_40_step, 1, 0, true,
                  {"scr_kill_player", "scr_enemy_ai_40"}},
        TouchCase{"State2Spares", obj_enemy_37, &gml::obj_enemy_37_step, 2, 8, false, {"scr_enemy_ai_37"}},
        TouchCase{"OutOfReachSpares", obj_enemy_40, &gml::obj_enemy_40_step, 1, 20, false, {"scr_enemy_ai_40"}}),
    [](const testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

// Only 37 is sent back into the room at its edges and frees itself from a solid; 40 does neither.
TEST_F(MeleeEnemies, OnlyTheWalkerBouncesAndUnsticks)
{
    BuildTypesRoom({"P.......", "..#.....", "........", "..#....."});
    gml::GMLObjectInstance* walker = MakeType(obj_enemy_37, -5, 8, 180, 1);
    gml::GMLObjectInstance* standing = MakeType(obj_enemy_40, -5, 40, 180, 1);
    gml::obj_enemy_37_step(walker, walker);
    gml::obj_enemy_40_step(standing, standing);
    EXPECT_GT(Real(walker, gml::kSlot_hspeed), 0.0) << "turned back into the room";
    EXPECT_LT(Real(standing, gml::kSlot_hspeed), 0.0);

    gml::GMLObjectInstance* wedged = MakeType(obj_enemy_37, 29, 24, 90, 0);
    gml::GMLObjectInstance* stuck = MakeType(obj_enemy_40, 29, 56, 90, 0);
    ASSERT_FALSE(gml::place_free(wedged, wedged, 29, 24));
    gml::obj_enemy_37_step(wedged, wedged);
    gml::obj_enemy_40_step(stuck, stuck);
    EXPECT_TRUE(gml::place_free(wedged, wedged, Real(wedged, gml::kSlot_x), Real(wedged, gml::kSlot_y)));
    EXPECT_EQ(Real(stuck, gml::kSlot_x), 29.0);
    EXPECT_EQ(Real(stuck, gml::kSlot_y), 56.0);
}

// Unarmed (sprite 34) they are inactive and add nothing to the kill multiplier; armed and alerted they add 1.
TEST_F(MeleeEnemies, OnlyArmedAlertedOnesCount)
{
    BuildTypesRoom({"P.......", "........"});
    gml::GMLObjectInstance* unarmed = MakeType(obj_enemy_37, 40, 24, 0, 0, 1);
    SetSprite(unarmed, spr_34);
    Slot(unarmed, gml::kSlot_active) = 1;
    gml::obj_enemy_37_step(unarmed, unarmed);
    EXPECT_EQ(Int(unarmed, gml::kSlot_active), 0);
    EXPECT_EQ(Global(gml::kGlobal_combo_multiplier).ToReal(), 1.0);
    gml::GMLObjectInstance* armed = MakeType(obj_enemy_40, 80, 24, 0, 0, 1);
    SetSprite(armed, spr_110);
    gml::obj_enemy_40_step(armed, armed);
    EXPECT_EQ(Global(gml::kGlobal_combo_multiplier).ToReal(), 2.0);
}

} // namespace melee_37_40_test
