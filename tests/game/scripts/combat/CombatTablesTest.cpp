/*
 * Checks the constant tables behind the combat scripts without building a world: weapon sprites
 * and ammo, knockdown-resistant objects, and mask offsets by frame. The tables name resources by
 * the address of a constant, so the fixture first maps those addresses to resource indices, and
 * the tests then collect indices from the tables and compare counts, duplicates and order. The
 * totals are pinned on purpose: adding or removing a table entry means changing the number here
 * too.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/scripts/combat/KnockdownResistance.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"

namespace {

using namespace gml::res;

// The resource index each constant is bound to, read from the constant lists (no world needed).
std::map<const gml::GMLVarHandle*, int32_t> ConstantIndices()
{
    // Keyed by the constant's address, not its value, because the tables store pointers to these
    // same constants.
    std::map<const gml::GMLVarHandle*, int32_t> indices;
    for (gml::ResourceConstantList list :
         {gml::OwnSpriteConstants(), gml::SharedSpriteConstants(), gml::ObjectConstants()}) {
        for (const gml::ResourceConstant* c = list.begin; c != list.end; ++c)
            indices[c->handle] = c->index;
    }
    return indices;
}

class CombatTables : public testing::Test {
protected:
    // Every sprite named, in order; fails on a null place or a constant that is not a sprite's.
    void Collect(const gml::GMLVarHandle* constant, std::vector<int32_t>& into)
    {
        // An empty place adds nothing to the list, so a lost entry shows up through the counts the
        // tests compare.
        if (!constant)
            return;
        auto found = m_indices.find(constant);
        // ASSERT leaves only this helper. The calling test goes on with one entry fewer, so its
        // count check is likely to fail as well.
        ASSERT_NE(found, m_indices.end()) << "a table names something that is not a resource constant";
        into.push_back(found->second);
    }
    void Collect(const gml::SpriteCell& cell, std::vector<int32_t>& into)
    {
        for (const gml::GMLVarHandle* constant : cell)
            Collect(constant, into);
    }
    void Collect(std::span<const gml::GMLVarHandle* const> list, std::vector<int32_t>& into)
    {
        for (const gml::GMLVarHandle* constant : list)
            Collect(constant, into);
    }
    // Equal to the list's own size exactly when no index occurs twice.
    static size_t Distinct(const std::vector<int32_t>& sprites) { return std::set<int32_t>(sprites.begin(), sprites.end()).size(); }

    std::map<const gml::GMLVarHandle*, int32_t> m_indices = ConstantIndices();
};

TEST_F(CombatTables, WeaponTablesHoldTheirCounts)
{
    const auto rows = gml::WeaponRows();
    ASSERT_EQ(rows.size(), 26u);
    std::vector<int32_t> all, walking, attack;
    for (size_t i = 0; i < rows.size(); ++i) {
        const gml::WeaponRow& row = rows[i];
        // Row i must hold weapon i, so that a row's position and its weapon number can stand for
        // each other.
        EXPECT_EQ(row.weapon, int32_t(i)) << "rows in weapon order";
        Collect(row.playerWalk, walking);
        Collect(row.playerAttack, attack);
        // playerAttack and playerWalk are collected twice, once into their own lists and once into
        // the overall one, so the 112 below includes them.
        for (const gml::SpriteCell& cell : {row.playerAttack, row.carrierAttack, row.enemyWalk, row.enemyStand, row.other})
            Collect(cell, all);
        for (const gml::GMLVarHandle* one : {row.playerWalk, row.carrierWalk, row.finishingMove, row.enemyMelee})
            Collect(one, all);
    }
    EXPECT_EQ(all.size(), 112u);
    EXPECT_EQ(Distinct(all), 112u) << "no sprite stands in two cells";
    EXPECT_EQ(Distinct(walking), 26u);
    // 27 different sprites over 26 rows: at least one weapon has more than one attack sprite,
    // while the 26 walks come to one per weapon.
    EXPECT_EQ(Distinct(attack), 27u);

    std::vector<int32_t> random;
    Collect(gml::RandomWeaponSprites(), random);
    EXPECT_EQ(Distinct(random), 7u);
    for (int32_t sprite : random)
        EXPECT_EQ(std::count(all.begin(), all.end(), sprite), 0) << "random-weapon sprite " << sprite << " in the table";

    EXPECT_EQ(gml::AmmoByWeaponTable().size(), 8u);
    EXPECT_EQ(gml::AmmoBySpriteTable().size(), 5u);
    for (const gml::AmmoBySprite& row : gml::AmmoBySpriteTable()) {
        std::vector<int32_t> sprite;
        Collect(row.sprite, sprite);
        // Stops here if the row names no sprite, since sprite[0] below would then read an empty
        // list.
        ASSERT_EQ(sprite.size(), 1u);
        EXPECT_EQ(std::count(walking.begin(), walking.end(), sprite[0]), 1) << "keyed by a player walking sprite";
    }

    std::vector<int32_t> walks;
    Collect(gml::PlayerWalkSprites(), walks);
    EXPECT_EQ(walks.size(), 43u);
    EXPECT_EQ(Distinct(walks), 43u);
    EXPECT_EQ(std::count(walks.begin(), walks.end(), spr_956), 0) << "weapon 20's walk is not a walk here";
}

TEST_F(CombatTables, KnockdownListHoldsSevenObjectsTwoOfThemDeflecting)
{
    // Both lists keep table order, and comparing vectors checks that order too, so moving a row
    // fails the test even if the set of objects is the same.
    std::vector<int32_t> objects, deflecting;
    for (const gml::KnockdownResistant& row : gml::KnockdownResistantObjects()) {
        Collect(row.object, objects);
        if (row.deflectsAttacker)
            Collect(row.object, deflecting);
    }
    EXPECT_EQ(objects, (std::vector<int32_t>{obj_enemy_dog, obj_boss_193, obj_boss_183, obj_enemy_354, obj_enemy_162,
                                             obj_enemy_392, obj_enemy_826}));
    EXPECT_EQ(deflecting, (std::vector<int32_t>{obj_boss_193, obj_boss_183}));
}

TEST_F(CombatTables, MaskOffsetTableHoldsItsCounts)
{
    const auto groups = gml::MaskOffsetGroups();
    ASSERT_EQ(groups.size(), 40u);
    std::vector<int32_t> sprites;
    int32_t frames = 0;
    int32_t loopEnds = 0;
    // A column is stored as runs, a value with the number of frames it lasts. Runs of 4, 3 and 2
    // frames would fill a group of 9; a sum above or below the group's frames would shift or lose
    // offsets. The order is used only in messages, with 0 for the default group.
    auto checkColumns = [](const gml::MaskOffsetGroup& group, size_t order) {
        for (const auto* column : {&group.sideways, &group.along}) {
            int32_t sum = 0;
            for (const gml::OffsetRun& run : *column) {
                EXPECT_GT(run.count, 0) << "group " << order;
                EXPECT_GE(run.value, -20) << "group " << order;
                EXPECT_LE(run.value, 34) << "group " << order;
                sum += run.count;
            }
            EXPECT_EQ(sum, group.frames) << "a column's runs cover the frames of group " << order;
        }
    };
    for (size_t i = 0; i < groups.size(); ++i) {
        Collect(std::span<const gml::GMLVarHandle* const>(groups[i].sprites), sprites);
        frames += groups[i].frames;
        loopEnds += groups[i].loopIndexEnd != gml::kLoopIndexKept ? 1 : 0;
        checkColumns(groups[i], i + 1);
    }
    // 52 sprites over 40 groups: some groups serve several sprites, but no sprite belongs to two,
    // so a lookup has one answer.
    EXPECT_EQ(sprites.size(), 52u);
    EXPECT_EQ(Distinct(sprites), 52u);
    EXPECT_EQ(frames, 583);
    EXPECT_EQ(loopEnds, 7);
    EXPECT_EQ(std::count(sprites.begin(), sprites.end(), spr_426), 0) << "sprite 426 takes the default rows";

    // The rows for a sprite that no group lists. They follow the same run rule as the groups and
    // keep the loop index.
    const gml::MaskOffsetGroup& fallback = gml::DefaultMaskOffsets();
    EXPECT_EQ(fallback.frames, 9);
    EXPECT_EQ(fallback.loopIndexEnd, gml::kLoopIndexKept);
    checkColumns(fallback, 0);
    EXPECT_EQ(gml::WalkFrameOffsets().size(), 9u);
}

} // namespace
