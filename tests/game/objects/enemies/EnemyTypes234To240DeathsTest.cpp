#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/EnemyTypes234To240Deaths.h"
#include "tests/game/objects/enemies/EnemyTypesWorld.h"

// Names of its own: the test program compiles in batches that join files.
namespace enemy_type_deaths_test {

using namespace enemytest;
using gml::Global;

constexpr double kX = 40, kY = 24;

class EnemyTypeDeaths : public EnemyTypesWorld {
protected:
    // Each bullet at the enemy's centre, one pixel apart, flying at 30 degrees.
    std::vector<gml::GMLObjectInstance*> Bullets(int32_t count)
    {
        std::vector<gml::GMLObjectInstance*> bullets;
        for (int32_t i = 0; i < count; ++i)
            bullets.push_back(MakeBullet(kX + i, kY, 30, kX - 100, kY));
        return bullets;
    }
};

struct WandererDeathCase {
    const char* name;
    int32_t sprite;
    int32_t pellets;
    double multiplier;
    const char* popup;
    double score;
    double bonus;
    double kill;
    int32_t corpseSprite; // with the choice's draw 0
};

class WandererDeaths : public EnemyTypeDeaths, public testing::WithParamInterface<WandererDeathCase> {};

// The kill's points (100 + 20 a pellet + 80, or 40 unarmed) x the multiplier, the bonus and kill shares apart, the
// corpse (frames 1 to 4) thrown along the shot, and the armed one's weapon with its rounds; none of the base
// enemy's captions, flash or combo counter.
TEST_P(WandererDeaths, AwardCorpseAndWeapon)
{
    const WandererDeathCase& c = GetParam();
    BuildTypesRoom({".P....", "......", "......"});
    Global(gml::kGlobal_combo_multiplier) = c.multiplier;
    Global(gml::kGlobal_setpiece_flag_616) = 1;
    gml::GMLObjectInstance* enemy = MakeType(kObjEnemy234, kX, kY);
    SetSprite(enemy, c.sprite);
    Slot(enemy, gml::kSlot_ammo) = 7;
    const bool armed = c.sprite != spr_34;
    DrawList draws = HitDraws(c.pellets);
    if (c.pellets == 1)
        draws.Then(0); // tails: hit_timer below 0 kills all the same
    // The corpse's create (mirror, timer), its sprite, frame and speed; the weapon's direction and speed.
    draws.Zeros(5).Zeros(armed ? 2 : 0);
    ScriptRandom(draws);
    gml::obj_enemy_234_collision_obj_player_bullet(enemy, Bullets(c.pellets)[0]);

    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_EQ(Count(kObjEnemy234), 0u);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), c.popup);
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), c.score);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), c.bonus);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), c.kill);
    EXPECT_EQ(Global(gml::kGlobal_combo_count).ToReal(), 1.0);
    EXPECT_EQ(Global(gml::kGlobal_combo_timer).ToReal(), 240.0);
    EXPECT_EQ(Global(gml::kGlobal_setpiece_flag_616).ToReal(), 0.0);
    EXPECT_EQ(Global(gml::kGlobal_setpiece_counter_608).ToReal(), 0.0);
    EXPECT_EQ(Global(gml::kGlobal_enemy_amount_583).ToReal(), 0.0) << "no flash";
    EXPECT_TRUE(Captions().empty());
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(SpriteOf(corpse), c.corpseSprite);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 1.0) << "frames 1 to 4";
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 30.0);
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_speed), 1.5 + 0.15 * c.pellets);
    ASSERT_EQ(Count(obj_thrown_weapon), armed ? 1u : 0u);
    if (armed) {
        EXPECT_EQ(Int(First(obj_thrown_weapon), gml::kSlot_ammo), 7);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WandererDeaths,
    testing::Values(WandererDeathCase{"ArmedAtMultiplier1", spr_43, 1, 1, "+200<1474>", 200, 120, 80, spr_264},
                    WandererDeathCase{"UnarmedAtMultiplier1", spr_34, 1, 1, "+160<1474>", 160, 120, 40, spr_264},
                    WandererDeathCase{"TwoPelletsAtMultiplier2", spr_114, 2, 2, "+440<1474>", 440, 140, 80, spr_265}),
    [](const testing::TestParamInfo<WandererDeathCase>& info) { return std::string(info.param.name); });

// A spare hit on tails: the wanderer lives on with hit_timer lowered, nothing awarded.
TEST_F(EnemyTypeDeaths, ASpareHitLeavesTheWandererAlive)
{
    BuildTypesRoom({".P....", "......", "......"});
    gml::GMLObjectInstance* enemy = MakeType(kObjEnemy234, kX, kY);
    Slot(enemy, gml::kSlot_hit_timer) = 1;
    ScriptRandom(HitDraws(1).Then(0));
    gml::obj_enemy_234_collision_obj_player_bullet(enemy, Bullets(1)[0]);
    EXPECT_EQ(Count(kObjEnemy234), 1u);
    EXPECT_EQ(Int(enemy, gml::kSlot_hit_timer), 0);
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 0.0);
    EXPECT_EQ(Count(obj_corpse), 0u);
}

// A shot through glass puts every enemy of the family that sees the wanderer into state 2 aiming at the glass
// point (unarmed ones back to state 0 with the same timers and point), the wanderer itself included; no caption.
TEST_F(EnemyTypeDeaths, AGlassShotAlertsTheFamilyWithoutACaption)
{
    BuildTypesRoom({".P....", "......", "......"});
    gml::GMLObjectInstance* enemy = MakeType(kObjEnemy234, kX, kY);
    Slot(enemy, gml::kSlot_hit_timer) = 1;
    gml::GMLObjectInstance* unarmed = MakeType(kObjEnemy237, 80, 40);
    SetSprite(unarmed, spr_34);
    gml::GMLObjectInstance* hidden = MakeType(kObjEnemy236, 80, 8);
    m_lineBlocked = [hidden](gml::GMLObjectInstance* self) { return self == hidden ? 1 : 0; };
    gml::GMLObjectInstance* bullet = Bullets(1)[0];
    Slot(bullet, gml::kSlot_world_flag_311) = 1;
    Slot(bullet, gml::kSlot_enemy_value_362) = 70;
    Slot(bullet, gml::kSlot_enemy_value_363) = 12;
    ScriptRandom(HitDraws(1).Then(0));
    gml::obj_enemy_234_collision_obj_player_bullet(enemy, bullet);
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 2);
    EXPECT_EQ(Int(enemy, gml::kSlot_alert_timer), 5);
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_value_264), 70.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_value_265), 12.0);
    EXPECT_EQ(Int(unarmed, gml::kSlot_ai_state), 0);
    EXPECT_EQ(Int(unarmed, gml::kSlot_delay_timer), 10);
    EXPECT_EQ(Real(unarmed, gml::kSlot_enemy_value_264), 70.0);
    EXPECT_EQ(Int(hidden, gml::kSlot_ai_state), 0) << "the line is blocked";
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(Global(gml::kGlobal_enemy_amount_583).ToReal(), 0.0);
}

struct AnimalDeathCase {
    const char* name;
    int32_t pellets;
    double score;
    double bonus;
    double corpseFrame;
};

class AnimalDeaths : public EnemyTypeDeaths, public testing::WithParamInterface<AnimalDeathCase> {};

// At multiplier 3 only the kill share grows: 100 + 20 a pellet + 200 x 3; the corpse is sprite 131, frame 3 after
// several pellets, else 1 or 2; nothing is dropped and nobody is alerted.
TEST_P(AnimalDeaths, OnlyTheKillShareGrowsWithTheMultiplier)
{
    const AnimalDeathCase& c = GetParam();
    BuildTypesRoom({".P....", "......", "......"});
    Global(gml::kGlobal_combo_multiplier) = 3;
    gml::GMLObjectInstance* animal = MakeType(kObjEnemy235, kX, kY);
    Slot(animal, gml::kSlot_hit_timer) = 1;
    std::vector<gml::GMLObjectInstance*> bullets = Bullets(c.pellets);
    Slot(bullets[0], gml::kSlot_world_flag_311) = 1;
    DrawList draws = HitDraws(c.pellets);
    if (c.pellets == 1)
        draws.Then(kCoinHeads);
    // The corpse's create, its frame (none after several pellets), its speed.
    draws.Zeros(2).Zeros(c.pellets > 1 ? 0 : 1).Zeros(1);
    ScriptRandom(draws);
    gml::obj_enemy_235_collision_obj_player_bullet(animal, bullets[0]);

    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_EQ(Count(kObjEnemy235), 0u);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), "+" + Number(c.score) + "<1474>");
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), c.score);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 600.0);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), c.bonus);
    EXPECT_EQ(Global(gml::kGlobal_setpiece_counter_608).ToReal(), 0.0);
    EXPECT_EQ(Global(gml::kGlobal_enemy_amount_583).ToReal(), 0.0) << "no flash";
    EXPECT_TRUE(Captions().empty()) << "neither the glass nor the combo caption";
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(SpriteOf(corpse), spr_131);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), c.corpseFrame);
    EXPECT_EQ(Count(obj_thrown_weapon), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimalDeaths,
                         testing::Values(AnimalDeathCase{"OneBullet", 1, 720, 120, 1},
                                         AnimalDeathCase{"TwoBullets", 2, 740, 140, 3}),
                         [](const testing::TestParamInfo<AnimalDeathCase>& info) { return std::string(info.param.name); });

} // namespace enemy_type_deaths_test
