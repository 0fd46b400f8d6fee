/*
 * Checks which enemy types scr_enemy_resists_knockdown reports as resistant, and how two bosses
 * also act on the attacker that global.attacker names: it is turned to point away from the boss
 * and keeps 0.8 of its speed. The parameterized suite runs one layout over many enemy types and
 * calls the script twice, so an effect that repeats can be told from one that happens once. The
 * plain fixture covers an attacker on the boss, one above it and an id that matches nothing. Each
 * test sets global.attacker before the call, as the script gets the attacker by no other path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/scripts/combat/KnockdownResistance.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "tests/game/scripts/combat/CombatWorld.h"

namespace {

using namespace gml::res;

struct ResistCase {
    const char* name;
    int32_t enemy;
    int32_t resists;
    bool deflects;
};

std::string CaseName(const testing::TestParamInfo<ResistCase>& info) { return info.param.name; }

class EnemyResistsKnockdown : public combattest::CombatWorld, public testing::WithParamInterface<ResistCase> {
protected:
    // A thrown weapon at (130, 70) flying at speed 5 towards 270, the enemy at (100, 100), as the callers run it:
    // inside a with over the enemies, the attacker's id in global.attacker.
    void SetUpAttack()
    {
        BuildWorld();
        m_attacker = Make(obj_thrown_weapon, 130, 70);
        // 270 is far from the 45 that a deflection gives, so an untouched attacker cannot pass for
        // a turned one.
        gml::Var(m_attacker, gml::kSlot_direction) = 270.0;
        gml::Var(m_attacker, gml::kSlot_speed) = 5.0;
        gml::Global(gml::kGlobal_attacker) = gml::Var(m_attacker, gml::kSlot_id);
        m_enemy = Make(GetParam().enemy, 100, 100);
    }
    gml::GMLVarHandle Resists()
    {
        return gml::scr_enemy_resists_knockdown(m_enemy, m_enemy, gml::Var(m_enemy, gml::kSlot_object_index));
    }
    gml::GMLObjectInstance* m_attacker = nullptr;
    gml::GMLObjectInstance* m_enemy = nullptr;
};

TEST_P(EnemyResistsKnockdown, ByTypeAndTheBossesTurnTheAttackerAwayAtEveryCall)
{
    SetUpAttack();
    const gml::GMLVarHandle first = Resists();
    // The type is checked apart from the value, since ToInt alone says nothing about what type the
    // script returned.
    EXPECT_EQ(first.GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(first.ToInt(), GetParam().resists);
    // The speed goes from 5 to 4 to 3.2 over the two calls, while the direction stays the same
    // because neither instance moves.
    Resists();
    const double direction = gml::Var(m_attacker, gml::kSlot_direction).ToReal();
    const double speed = gml::Var(m_attacker, gml::kSlot_speed).ToReal();
    if (GetParam().deflects) {
        // From (100, 100) to (130, 70) is 30 right and 30 up, hence 45 degrees.
        EXPECT_NEAR(direction, 45.0, 1e-12) << "pointing from the boss to the attacker, up and right";
        EXPECT_NEAR(speed, 5.0 * 0.8 * 0.8, 1e-12) << "a fifth less at each call";
    } else {
        EXPECT_EQ(direction, 270.0);
        EXPECT_EQ(speed, 5.0);
    }
}

// Resisting and deflecting are separate: the dog and the numbered enemies return 1 but leave the
// attacker alone. The last two rows expect 0 for types that get no resistance.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyResistsKnockdown,
                         testing::Values(ResistCase{"Dog", obj_enemy_dog, 1, false},
                                         ResistCase{"Boss193", obj_boss_193, 1, true},
                                         ResistCase{"Boss183", obj_boss_183, 1, true},
                                         ResistCase{"Enemy354", obj_enemy_354, 1, false},
                                         ResistCase{"Enemy162", obj_enemy_162, 1, false},
                                         ResistCase{"Enemy392", obj_enemy_392, 1, false},
                                         ResistCase{"Enemy826", obj_enemy_826, 1, false},
                                         ResistCase{"UnlistedChild", obj_enemy_28, 0, false},
                                         ResistCase{"TheParentItself", obj_enemy_parent, 0, false}),
                         CaseName);

class KnockdownDeflection : public combattest::CombatWorld {};

TEST_F(KnockdownDeflection, AnAttackerOnTheBossGetsDirection0AndAnInstanceValueServesAsWellAsAnId)
{
    BuildWorld();
    gml::GMLObjectInstance* boss = Make(obj_boss_183, 40, 60);
    gml::GMLObjectInstance* attacker = Make(obj_thrown_weapon, 40, 60);
    gml::Var(attacker, gml::kSlot_direction) = 135.0;
    gml::Var(attacker, gml::kSlot_speed) = 2.0;
    // Stores the instance itself, where SetUpAttack stores its id; the script has to accept both.
    gml::Global(gml::kGlobal_attacker) = gml::GMLVarHandle(attacker);
    EXPECT_EQ(gml::scr_enemy_resists_knockdown(boss, boss, gml::obj_boss_183).ToInt(), 1);
    // With both at (40, 60) there is no angle to compute, and the old 135 must still be replaced
    // by 0.
    EXPECT_EQ(gml::Var(attacker, gml::kSlot_direction).ToReal(), 0.0);
    EXPECT_NEAR(gml::Var(attacker, gml::kSlot_speed).ToReal(), 1.6, 1e-12);

    // Above the boss: the direction from the boss to it is up (90, y pointing down).
    gml::Var(attacker, gml::kSlot_y) = 20.0;
    gml::scr_enemy_resists_knockdown(boss, boss, gml::obj_boss_183);
    EXPECT_NEAR(gml::Var(attacker, gml::kSlot_direction).ToReal(), 90.0, 1e-12);
}

TEST_F(KnockdownDeflection, WithoutALiveAttackerTheBossStillResistsAndNothingMoves)
{
    BuildWorld();
    gml::GMLObjectInstance* boss = Make(obj_boss_193, 40, 60);
    gml::GMLObjectInstance* bystander = Make(obj_thrown_weapon, 10, 10);
    // If the script fell back on some other thrown weapon, this speed would drop to 2.4.
    gml::Var(bystander, gml::kSlot_speed) = 3.0;
    gml::Global(gml::kGlobal_attacker) = 999999; // an id no instance has
    EXPECT_EQ(gml::scr_enemy_resists_knockdown(boss, boss, gml::obj_boss_193).ToInt(), 1);
    EXPECT_EQ(gml::Var(bystander, gml::kSlot_speed).ToReal(), 3.0);
    EXPECT_EQ(gml::Global(gml::kGlobal_attacker).ToInt(), 999999);
}

} // namespace
