#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/DormantEnemies.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

// Named inside the anonymous namespace: the unity batches join test files into one unit.
namespace {
namespace group_scenario_tests {

using namespace enemytest;
using gml::Global;

// The group, its twins and the dormant enemies with their real handlers, in the frame's passes.
class GroupScenario : public EnemyWorld {
protected:
    void Ready(const std::vector<std::string>& art)
    {
        m_moreSprites = {spr_625, spr_283, spr_299};
        BuildRoom(art);
    }
    size_t Exactly(int32_t object) const
    {
        size_t count = 0;
        for (gml::InstanceRecord* record : InstancesOf(object))
            count += Int(record->instance, gml::kSlot_object_index) == object ? 1 : 0;
        return count;
    }
};

// A patrol walking right meets the player's bullet: the collision pass scores it the group's way and leaves the
// group's corpse, a spatter and its gun.
TEST_F(GroupScenario, AShotPatrolLeavesTheGroupsCorpseAndItsGun)
{
    Ready({"P.......", "........", "........"});
    gml::GMLObjectInstance* patrol = MakeMember(obj_enemy_346, 40, 24);
    Slot(patrol, gml::kSlot_sprite_index) = gml::spr_625;
    MakeBullet(41, 24, 0, 0, 24);
    // The hit (one bullet, tails on hit_timer 0), the corpse (sprite 630, frame 1), spatter and gun.
    ScriptRandom(HitDraws(1).Then(0).Zeros(2 + 3 + 2 + 2));
    Frame();
    EXPECT_EQ(Count(obj_enemy_346), 0u);
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), 200);
    EXPECT_EQ(m_scripts.Of("scr_enemy_ai_346").size(), 1u) << "it stepped before the collision";
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_TRUE(Slot(corpse, gml::kSlot_sprite_index) == gml::spr_630);
    EXPECT_EQ(Count(obj_gore_399), 1u);
    gml::GMLObjectInstance* gun = First(obj_thrown_weapon);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(Real(gun, gml::kSlot_image_index), 0.0);
    EXPECT_EQ(Real(gun, gml::kSlot_ammo), 24.0);
    EXPECT_TRUE(Captions().empty());
}

// A dormant 451 counts down the delay of its create, sees the player and wakes as a plain enemy, which takes over
// with the enemy scripts in the next frame.
TEST_F(GroupScenario, ADormantEnemyWakesWhenItsCountdownEndsAndTheAwakeOneTakesOver)
{
    Ready({"P.......", "........", "........"});
    gml::GMLObjectInstance* dormant = MakeEnemy(72, 8, kObjEnemy451, {DrawOf(3, 10) + 1, 0});
    EXPECT_EQ(Real(dormant, gml::kSlot_delay_timer), 3.0);
    Frames(3);
    EXPECT_EQ(Exactly(obj_enemy_parent), 0u);
    // The awake enemy's create: six draws.
    ScriptRandom(DrawList().Zeros(6));
    Frame();
    ASSERT_EQ(Exactly(obj_enemy_parent), 1u);
    EXPECT_EQ(Count(kObjEnemy451), 0u);
    gml::GMLObjectInstance* awake = First(obj_enemy_parent);
    EXPECT_EQ(Real(awake, gml::kSlot_ai_state), 1.0);
    EXPECT_EQ(Real(awake, gml::kSlot_alert_timer), 15.0);
    EXPECT_TRUE(Slot(awake, gml::kSlot_sprite_index) == gml::spr_43);
    EXPECT_EQ(m_scripts.Of("scr_enemy_init_ai").size(), 1u);
    // Made in the step pass, the awake enemy steps in that same pass after its maker.
    EXPECT_EQ(m_scripts.Of("scr_enemy_ai_parent").size(), 1u);
    Frame();
    EXPECT_EQ(m_scripts.Of("scr_enemy_ai_parent").size(), 2u);
}

// A dormant 168 sees the player, plays its getting-up sprite from frame 1 at half a frame a step, and at its end
// stands 16 px ahead as the type its create chose.
TEST_F(GroupScenario, ARestingEnemyGetsUpAndStepsAheadAwake)
{
    Ready({"P.......", "........", "........"});
    gml::GMLObjectInstance* dormant = MakeEnemy(72, 8, obj_enemy_168, {0, 0, 0});
    Slot(dormant, gml::kSlot_sprite_index) = gml::spr_283;
    Frame();
    EXPECT_TRUE(Slot(dormant, gml::kSlot_sprite_index) == gml::spr_299);
    int32_t frames = 1;
    while (Exactly(obj_enemy_parent) == 0 && frames < 100) {
        // The frame whose animation ends creates the awake enemy.
        if (Real(dormant, gml::kSlot_image_index) + 0.5 >= 30)
            ScriptRandom(DrawList().Zeros(6));
        Frame();
        ++frames;
    }
    ASSERT_EQ(Exactly(obj_enemy_parent), 1u);
    EXPECT_EQ(frames, 58) << "the sight test's frame (which animates to 1.5), then on to 30 at 0.5 a step";
    EXPECT_EQ(Position(First(obj_enemy_parent)), "(88, 8)");
    EXPECT_EQ(Count(obj_enemy_168), 0u);
}

} // namespace group_scenario_tests
} // namespace
