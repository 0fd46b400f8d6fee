/*
 * Checks the sprite lookups of the enemy scripts against their tables: the attack sprite for an
 * argument, the pairing of walking and standing sprites, the objects with the second sprite set,
 * and the sprites that mean a swing. The fixture keeps one enemy, which each script call gets as
 * both of its instance arguments. Some lookups go by the value passed in and others by the
 * sprite_index the caller shows, so the tests set the two apart.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/scripts/enemy/EnemySpriteTables.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/game/scripts/enemy/EnemyScriptWorld.h"

namespace enemy_sprite_tables_test {

using namespace enemyscripttest;

TEST(EnemySpriteTables, TheTablesHoldTheirRows)
{
    EXPECT_EQ(gml::AttackSpriteRows().size(), 6u);
    EXPECT_EQ(gml::AltSpriteSetObjects().size(), 6u);
    EXPECT_EQ(gml::StrikingSprites().size(), 4u);
    EXPECT_EQ(gml::StandingSprites().size(), 14u);
    EXPECT_EQ(gml::WalkStandPairs().size(), 14u);
    int32_t ownSpriteRows = 0;
    for (const gml::AttackSpriteRow& row : gml::AttackSpriteRows())
        ownSpriteRows += row.ownSpriteToo ? 1 : 0;
    EXPECT_EQ(ownSpriteRows, 4) << "only the first four rows match the caller's own sprite";
    EXPECT_TRUE(gml::AttackSpriteRows()[3].ownSpriteToo);
}

class SpriteTables : public EnemyScriptWorld {
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so it is called here, before the room is built. A
        // failed ASSERT in SetUp makes gtest skip the test body, so the tests use m_enemy without
        // a check of their own.
        EnemyScriptWorld::SetUp();
        BuildRoom({"@."});
        m_enemy = Enemy();
        ASSERT_NE(m_enemy, nullptr);
    }
    GMLObjectInstance* m_enemy = nullptr;
};

// The attack sprite of an argument, with the caller showing its own sprite. Without an argument sprite the
// argument is the int 111, which is no sprite and comes back unchanged.
struct AttackCase {
    const char* name;
    // Handles are held by address and read when the test dereferences them. Only argument and
    // expected may be null; own is dereferenced unchecked.
    const GMLVarHandle* own;
    const GMLVarHandle* argument;
    const GMLVarHandle* expected;
};

std::ostream& operator<<(std::ostream& out, const AttackCase& row) { return out << row.name; }

class AttackSprite : public SpriteTables, public testing::WithParamInterface<AttackCase> {};

TEST_P(AttackSprite, FirstMatchingRowWins)
{
    const AttackCase& row = GetParam();
    Slot(m_enemy, gml::kSlot_sprite_index) = *row.own;
    const GMLVarHandle argument = row.argument ? *row.argument : GMLVarHandle(111);
    const GMLVarHandle expected = row.expected ? *row.expected : GMLVarHandle(111);
    const GMLVarHandle result = gml::scr_enemy_attack_sprite(m_enemy, m_enemy, argument);
    // The type is compared as well as the number, so a lookup that turned the int into a sprite of
    // the same number would fail.
    EXPECT_EQ(result.GetType(), expected.GetType());
    EXPECT_EQ(result.ToInt(), expected.ToInt());
}

// In OwnSpriteBeforeLaterRows the own sprite 111 matches one of the first four rows and gives 117,
// before the argument 626 can reach its row and give 649. OwnSpriteNotForRow5 is the reverse: the
// own sprite 626 is not looked at there, so the argument 43 comes back.
INSTANTIATE_TEST_SUITE_P(
    Rows, AttackSprite,
    testing::Values(AttackCase{"Knife", &gml::spr_43, &gml::spr_111, &gml::spr_117},
                    AttackCase{"Bat", &gml::spr_43, &gml::spr_110, &gml::spr_116},
                    AttackCase{"Pipe", &gml::spr_43, &gml::spr_112, &gml::spr_118},
                    AttackCase{"Club", &gml::spr_43, &gml::spr_60, &gml::spr_115},
                    AttackCase{"Row5ByArgument", &gml::spr_43, &gml::spr_626, &gml::spr_649},
                    AttackCase{"Row6ByArgument", &gml::spr_43, &gml::spr_542, &gml::spr_546},
                    AttackCase{"OwnSpriteBeforeLaterRows", &gml::spr_111, &gml::spr_626, &gml::spr_117},
                    AttackCase{"OwnSpriteMatchesFirstFour", &gml::spr_60, &gml::spr_43, &gml::spr_115},
                    AttackCase{"OwnSpriteNotForRow5", &gml::spr_626, &gml::spr_43, &gml::spr_43},
                    AttackCase{"NoRowGivesTheArgument", &gml::spr_114, &gml::spr_43, &gml::spr_43},
                    AttackCase{"AnIntIsNoSprite", &gml::spr_43, nullptr, nullptr}),
    [](const testing::TestParamInfo<AttackCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteTables, WalkingUndoesStandingOverTheTableAndBeyond)
{
    for (const gml::WalkStandPair& pair : gml::WalkStandPairs()) {
        EXPECT_TRUE(gml::scr_enemy_idle_sprite(m_enemy, m_enemy, *pair.walking) == *pair.standing);
        // This holds only while no two pairs with different walking sprites share a standing
        // sprite.
        EXPECT_TRUE(gml::scr_enemy_walk_sprite(m_enemy, m_enemy, *pair.standing) == *pair.walking);
        EXPECT_EQ(gml::scr_is_enemy_idle_sprite(m_enemy, m_enemy, *pair.standing).ToInt(), 1);
        EXPECT_EQ(gml::scr_is_enemy_idle_sprite(m_enemy, m_enemy, *pair.walking).ToInt(), 0);
        const GMLVarHandle idle = gml::scr_enemy_idle_sprite(m_enemy, m_enemy, *pair.walking);
        EXPECT_TRUE(gml::scr_enemy_walk_sprite(m_enemy, m_enemy, idle) == *pair.walking);
    }
    // Values without a pair pass through both lookups unchanged. An int and a string join the
    // sprites here to show that their type is kept too.
    for (const GMLVarHandle& outside : {gml::spr_117, gml::spr_1, GMLVarHandle(619), GMLVarHandle(u"spr_619")}) {
        const GMLVarHandle idle = gml::scr_enemy_idle_sprite(m_enemy, m_enemy, outside);
        EXPECT_EQ(idle.GetType(), outside.GetType());
        EXPECT_TRUE(gml::scr_enemy_walk_sprite(m_enemy, m_enemy, idle) == outside);
        EXPECT_EQ(gml::scr_is_enemy_idle_sprite(m_enemy, m_enemy, outside).ToInt(), 0);
    }
}

TEST_F(SpriteTables, TheSecondSpriteSetIsForSixObjectsThemselves)
{
    for (const GMLVarHandle* object : gml::AltSpriteSetObjects())
        EXPECT_EQ(gml::scr_enemy_has_alt_sprite_set(m_enemy, m_enemy, *object).ToInt(), 1);
    // 347 derives from the enemy parent: the parent is not in the set.
    const GMLVarHandle others[] = {gml::obj_enemy_parent, gml::obj_enemy_166, GMLVarHandle(346), gml::spr_43};
    for (const GMLVarHandle& other : others)
        EXPECT_EQ(gml::scr_enemy_has_alt_sprite_set(m_enemy, m_enemy, other).ToInt(), 0);
}

TEST_F(SpriteTables, AttackingIsTheCallersOwnSwingSprite)
{
    struct Case {
        const GMLVarHandle* own;
        int32_t attacking;
    };
    for (const Case& row : {Case{&gml::spr_118, 1}, Case{&gml::spr_115, 1}, Case{&gml::spr_116, 1},
                            Case{&gml::spr_117, 1}, Case{&gml::spr_111, 0}, Case{&gml::spr_43, 0}}) {
        Slot(m_enemy, gml::kSlot_sprite_index) = *row.own;
        // The argument is a swing sprite in each call, so a script that read it would answer 1 for
        // the own sprites 111 and 43 as well.
        EXPECT_EQ(gml::scr_enemy_is_attacking(m_enemy, m_enemy, gml::spr_118).ToInt(), row.attacking)
            << row.own->ToInt() << ": the argument is not read";
    }
}

} // namespace enemy_sprite_tables_test
