/*
 * Plays out the player's kill of a standing enemy and checks what remains: who is alive, which
 * execution object was made, which weapons lie about and which sounds were played. A test builds
 * the world, places the player at (100, 100) and the enemies, then runs the script through Kill
 * or, once, through the downed enemy's script. Random draws are queued with ScriptRandom
 * beforehand, in the order the script takes them, so directions and speeds have exact expected
 * values. The global execution mode tells the outcome: 3 after a kill, 0 when nobody could be
 * killed, and its old value in a wall pose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/combat/Executions.h"
#include "game/scripts/combat/WeaponTables.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/scripts/combat/PlayerActionWorld.h"

namespace {

using namespace gml::res;
using gml::Global;

// The player at (100, 100) facing right; an enemy 18 px ahead touches it once moved 12 px back, and the player's
// body 12 px ahead touches the enemy.
constexpr double kAhead = 118;

class StandingExecution : public combattest::PlayerActionWorld {
protected:
    // The enemy shares the player's row (y 100) and faces left, so at kAhead it looks straight at
    // the player. Its ammo matters only where a test follows the rounds into the dropped weapon.
    gml::GMLObjectInstance* Enemy(int32_t object, double x, const gml::GMLVarHandle& sprite, int32_t ammo = 3)
    {
        gml::GMLObjectInstance* enemy = MakeWithSprite(object, x, 100, sprite);
        gml::Var(enemy, gml::kSlot_direction) = 180;
        gml::Var(enemy, gml::kSlot_ammo) = ammo;
        return enemy;
    }
    // As the Space key's script runs it: the player's weapon and rounds stored first.
    void Kill(gml::GMLObjectInstance* player)
    {
        // The weapon index and rounds must be on the player before the script runs, because the
        // drop takes them from there. Tests that enter through the downed enemy's script don't
        // need this helper.
        gml::Var(player, gml::kSlot_weapon_kind) = gml::scr_player_weapon_index(player, player);
        gml::Var(player, gml::kSlot_weapon_ammo) = gml::Var(player, gml::kSlot_ammo);
        gml::scr_player_execute_standing_enemy(player, player);
    }
    // The thrown weapons made from the enemy's position.
    std::vector<gml::GMLObjectInstance*> EnemyWeapons(double x) const
    {
        std::vector<gml::GMLObjectInstance*> found;
        for (gml::GMLObjectInstance* weapon : Live(obj_thrown_weapon)) {
            // An exact match is enough: the enemy's weapon is made at the enemy's own x, while the
            // player's is made about 100, so the two can't be mixed up.
            if (Real(weapon, gml::kSlot_x) == x)
                found.push_back(weapon);
        }
        return found;
    }
};

// The enemy's weapon flies off first (direction, speed), then the player's is dropped (direction, speed).
TEST_F(StandingExecution, AKillReplacesThePlayerAndBothDropTheirWeapons)
{
    BuildWorld();
    // The global mask (4) differs from the player's worn mask (6), so the check on the execution
    // object shows which of the two was copied.
    Global(gml::kGlobal_mask_number) = 4;
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_22, 100, 100, 0, 0);
    gml::Var(player, gml::kSlot_worn_mask) = 6;
    gml::GMLObjectInstance* enemy = Enemy(obj_enemy_28, kAhead, gml::spr_43, 17);
    // The first two draws go to the enemy's weapon: 16384 is half of 32768, so the direction is
    // 180 - 115 + 25 = 90, and 0 gives the lowest speed, 2. The last two go to the player's: 0
    // gives direction 70 and 32767 a speed just below 3.
    ScriptRandom({16384, 0, 0, 32767});
    Kill(player);

    EXPECT_FALSE(Alive(player, obj_player));
    EXPECT_FALSE(Alive(enemy, obj_enemy_28));
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 3);
    ASSERT_EQ(Live(obj_execution_169).size(), 1u);
    gml::GMLObjectInstance* execution = Live(obj_execution_169)[0];
    EXPECT_EQ(Real(execution, gml::kSlot_x), 107) << "7 px ahead of the player";
    EXPECT_EQ(Real(execution, gml::kSlot_y), 100);
    EXPECT_EQ(Int(execution, gml::kSlot_worn_mask), 6) << "the player's, not the global";
    EXPECT_EQ(Int(execution, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Real(execution, gml::kSlot_image_angle), 0);
    EXPECT_EQ(SoundsPlayed(), (std::vector<int32_t>{snd_14, snd_15}));
    EXPECT_EQ(Int(enemy, gml::kSlot_busy), 0);

    const std::vector<gml::GMLObjectInstance*> enemyWeapon = EnemyWeapons(kAhead);
    ASSERT_EQ(enemyWeapon.size(), 1u);
    // The enemy is already destroyed here, as the player is further down; the test relies on their
    // variables staying readable through the old pointers.
    EXPECT_EQ(gml::Var(enemy, gml::kSlot_new_instance).ToInstance(), enemyWeapon[0]);
    EXPECT_DOUBLE_EQ(Real(enemyWeapon[0], gml::kSlot_direction), 180 - 115 + 50 * 0.5);
    EXPECT_DOUBLE_EQ(Real(enemyWeapon[0], gml::kSlot_speed), 2);
    EXPECT_EQ(Int(enemyWeapon[0], gml::kSlot_image_index), 0) << "the weapon sprite 43 shows";
    EXPECT_EQ(Int(enemyWeapon[0], gml::kSlot_ammo), 17);

    ASSERT_EQ(Live(obj_thrown_weapon).size(), 2u);
    gml::GMLObjectInstance* dropped = gml::Var(player, gml::kSlot_new_instance).ToInstance();
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(Int(dropped, gml::kSlot_image_index), 2);
    // The drop point is 8 px from the player at 90 degrees, so x hardly moves; going through
    // lengthdir_x gives the expected value the same rounding.
    EXPECT_DOUBLE_EQ(Real(dropped, gml::kSlot_x), 100 + gml::lengthdir_x(8, 90));
    EXPECT_DOUBLE_EQ(Real(dropped, gml::kSlot_direction), 0 + 70);
    EXPECT_DOUBLE_EQ(Real(dropped, gml::kSlot_speed), 1 + 2 * (32767 / 32768.0));
}

TEST_F(StandingExecution, ThroughTheSpaceKeyTheKillEndsTheAction)
{
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_1, 100, 100, 0, 0);
    Enemy(obj_enemy_28, kAhead, gml::spr_34);
    // The downed enemy lies right under the player, so it would be within reach. It survives only
    // because the standing enemy ahead is dealt with first and that ends the action.
    gml::GMLObjectInstance* downed = MakeWithSprite(obj_enemy_knocked_down, 100, 100, gml::spr_97);
    gml::scr_player_execute_downed_enemy(player, player);
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 3);
    EXPECT_EQ(Live(obj_execution_169).size(), 1u);
    EXPECT_TRUE(Alive(downed, obj_enemy_knocked_down));
    EXPECT_EQ(gml::Var(downed, gml::kSlot_image_xscale).ToReal(), 1) << "the reach was never tried";
    EXPECT_EQ(Int(player, gml::kSlot_active), 1) << "unarmed: nothing dropped";
    EXPECT_TRUE(Live(obj_thrown_weapon).empty()) << "an enemy in sprite 34 drops nothing either";
    EXPECT_EQ(GlobalReal(gml::kGlobal_saved_x), 100);
}

TEST_F(StandingExecution, TheWallPosesOnlyWakeThePlayerAndKeepTheMode)
{
    BuildWorld();
    for (const gml::GMLVarHandle* pose : {&gml::spr_364, &gml::spr_281}) {
        gml::GMLObjectInstance* player = MakePlayer(*pose, 100, 100, 0, 0);
        Enemy(obj_enemy_28, kAhead, gml::spr_43);
        // 7 is neither of the values the script writes (0 or 3), so finding it again proves that
        // the mode was left alone. The enemy stands within reach, which leaves the pose as the
        // reason for no kill.
        Global(gml::kGlobal_execution_mode) = 7;
        Kill(player);
        EXPECT_EQ(Int(player, gml::kSlot_active), 1);
        EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 7);
        EXPECT_TRUE(Alive(player, obj_player));
        // Removing the player leaves just one for the next pose. The enemies stay, so the second
        // pass has two of them ahead and still makes no execution object.
        gml::instance_destroy(player);
    }
    EXPECT_TRUE(Live(obj_execution_169).empty());
}

TEST_F(StandingExecution, NothingAheadLeavesTheModeAtZero)
{
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_22, 100, 100, 0, 0);
    // 100 - 18 = 82: the same distance as kAhead, but behind the player, who faces right.
    gml::GMLObjectInstance* behind = Enemy(obj_enemy_28, 100 - (kAhead - 100), gml::spr_43);
    Global(gml::kGlobal_execution_mode) = 7;
    Kill(player);
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 0);
    EXPECT_TRUE(Alive(player, obj_player));
    EXPECT_EQ(gml::Var(behind, gml::kSlot_active).GetType(), gml::eGMLVarType_Undefined) << "no enemy visited";
    EXPECT_TRUE(SoundLines().empty());
}

// Dogs, obj_enemy_162 and the second sprite set are never killed this way; the earlier of two others is, and
// every enemy after it only gets active.
TEST_F(StandingExecution, TheFirstPlainEnemyInTheListIsKilled)
{
    BuildWorld();
    // Puts obj_enemy_28 in the second sprite set, so that none of the three enemies made below can
    // be killed. They stand on the same spot, so distance plays no part.
    m_altSpriteSet.insert(obj_enemy_28);
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_1, 100, 100, 0, 0);
    gml::GMLObjectInstance* dog = Enemy(obj_enemy_dog, kAhead, gml::spr_43);
    gml::GMLObjectInstance* guard = Enemy(obj_enemy_162, kAhead, gml::spr_43);
    gml::GMLObjectInstance* altSet = Enemy(obj_enemy_28, kAhead, gml::spr_43);
    Kill(player);
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 0) << "nobody to kill";
    for (gml::GMLObjectInstance* enemy : {dog, guard, altSet}) {
        EXPECT_EQ(Int(enemy, gml::kSlot_active), 1);
        EXPECT_TRUE(Alive(enemy, obj_enemy_parent));
    }
    // With the set emptied, altSet counts as a plain enemy. It was made before second, so it comes
    // earlier in the list and is the one to die.
    m_altSpriteSet.clear();
    gml::GMLObjectInstance* second = Enemy(obj_enemy_28, kAhead, gml::spr_34);
    gml::Var(altSet, gml::kSlot_active) = 0;
    // Two draws are enough: altSet in sprite 43 drops a weapon, while the player in sprite 1 is
    // unarmed and drops nothing.
    ScriptRandom({0, 0}); // the flight of its weapon
    Kill(player);
    EXPECT_FALSE(Alive(altSet, obj_enemy_28)) << "the earlier of the two";
    EXPECT_TRUE(Alive(second, obj_enemy_28));
    EXPECT_EQ(Int(second, gml::kSlot_active), 1);
    EXPECT_EQ(Live(obj_execution_169).size(), 1u);
    EXPECT_EQ(SoundsPlayed(), (std::vector<int32_t>{snd_14, snd_15})) << "once per kill";
}

// One enemy sprite and mask number with the expected outcome. A busy of 0 means that the drop was
// carried out and 1 that it was not; weaponLeft is separate, since sprite 32 gets a weapon that is
// removed at once (busy 0, none left).
struct DropCase {
    const char* name;
    const gml::GMLVarHandle* sprite;
    int32_t mask;
    std::vector<int32_t> draws; // after the two of the flight, for an enemy that drops
    bool weaponLeft;            // the enemy's thrown weapon stays
    int32_t busy;
    // With mask 11 the enemy drops nothing, and a sprite is stored in this global instead: sprite
    // 43 gives sprite 1 and sprite 111 gives sprite 22. An unarmed enemy in sprite 34 also gives
    // sprite 1.
    int32_t value194; // -1: not written
};

class StandingDrop : public StandingExecution, public testing::WithParamInterface<DropCase> {};

TEST_P(StandingDrop, TheEnemysWeaponAndMaskEleven)
{
    const DropCase& c = GetParam();
    BuildWorld();
    Global(gml::kGlobal_mask_number) = c.mask;
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_1, 100, 100, 0, 0);
    gml::GMLObjectInstance* enemy = Enemy(obj_enemy_28, kAhead, *c.sprite);
    // The flight's two draws are taken only when a weapon is dropped, so they are queued only for
    // busy 0. Mask11RandomWeaponTwoDraws has busy 1, so its queue is just {16384, 0}.
    std::vector<int32_t> draws = c.busy == 0 ? std::vector<int32_t>{0, 0} : std::vector<int32_t>{};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    if (!draws.empty())
        ScriptRandom(draws);
    Kill(player);
    EXPECT_EQ(Int(enemy, gml::kSlot_busy), c.busy);
    EXPECT_EQ(EnemyWeapons(kAhead).size(), c.weaponLeft ? 1u : 0u);
    if (c.busy == 0) {
        EXPECT_NE(gml::Var(enemy, gml::kSlot_new_instance).ToInstance(), nullptr) << "made, even when removed";
    }
    // When nothing is to be written the global must still be undefined, which is stricter than
    // comparing it with some default number.
    if (c.value194 < 0)
        EXPECT_EQ(gml::Global(gml::kGlobal_enemy_value_194).GetType(), gml::eGMLVarType_Undefined);
    else
        EXPECT_EQ(gml::Global(gml::kGlobal_enemy_value_194).ToSprite()->GetIndex(), c.value194);
}

// Random sprite 345 draws round (random (6)): 16384 gives 3, 0 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandingDrop,
    testing::Values(DropCase{"Armed", &gml::spr_43, 0, {}, true, 0, -1},
                    DropCase{"Sprite34DropsNothing", &gml::spr_34, 0, {}, false, 1, -1},
                    DropCase{"Sprite1408DropsNothing", &gml::spr_1408, 0, {}, false, 1, -1},
                    DropCase{"NoWeaponIsRemovedAtOnce", &gml::spr_32, 0, {}, false, 0, -1},
                    DropCase{"Mask11Weapon16", &gml::spr_626, 11, {}, false, 1, spr_640},
                    DropCase{"Mask11Weapon0", &gml::spr_43, 11, {}, false, 1, spr_1},
                    DropCase{"Mask11Weapon2", &gml::spr_111, 11, {}, false, 1, spr_22},
                    DropCase{"Mask11Weapon9", &gml::spr_808, 11, {}, false, 1, spr_1},
                    DropCase{"Mask11NoWeapon", &gml::spr_34, 11, {}, false, 1, spr_1},
                    DropCase{"Mask11RandomWeaponTwoDraws", &gml::spr_345, 11, {16384, 0}, false, 1, spr_57}),
    [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

} // namespace
