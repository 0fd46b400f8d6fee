/*
 * Drives the enemy parent's whole collision with a player bullet and checks what follows: bleeding
 * or death, score, captions, corpse, gore and dropped weapon. The fixture places an enemy and
 * bullets, scripts the random draws and calls the collision handler directly. The draws are
 * consumed in a fixed order, first those of the hit, then the coin for a single pellet, then those
 * of the corpse and the weapon, so a test picks an outcome by placing one special value among
 * zeros. A step that draws more, less or in another order shifts the later values and upsets these
 * lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/EnemyParent.h"
#include "game/scripts/combat/WeaponTables.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;
using gml::Global;

// The enemy stands at the centre of cell (2, 1), 40 px from the left; the shots come from the left.
constexpr double kX = 40, kY = 24;

// An enemy made by Ready has no spare hit: with its hit timer untouched, one pellet kills it even
// on a draw of 0. Tests that need a survivor set the timer to 1 first.
class EnemyHit : public EnemyWorld {
protected:
    gml::GMLObjectInstance* Ready(int32_t object = obj_enemy_parent)
    {
        BuildRoom({".P....", "......", "......"});
        return MakeEnemy(kX, kY, object);
    }
    // Each bullet at the enemy's centre, one pixel apart, flying right from 100 px to the left.
    std::vector<gml::GMLObjectInstance*> Bullets(int32_t count, double direction = 0)
    {
        // The start point stays 100 px to the left whatever the direction, so these bullets stay
        // under the 150 px limit and add no long-shot caption to the lists the tests compare.
        std::vector<gml::GMLObjectInstance*> bullets;
        for (int32_t i = 0; i < count; ++i)
            bullets.push_back(MakeBullet(kX + i, kY, direction, kX - 100, kY));
        return bullets;
    }
    void Shoot(gml::GMLObjectInstance* enemy, gml::GMLObjectInstance* bullet, const DrawList& draws)
    {
        // Scripted last, after the enemy and the bullets have been made, so that the first value
        // goes to the hit and not to the creation of an instance.
        ScriptRandom(draws);
        gml::obj_enemy_parent_collision_obj_player_bullet(enemy, bullet);
    }
};

// The draws of a kill after the death test, all 0: the corpse's create (mirror, timer), its sprite, frame, the
// rare-corpse chances its sprite has (two for 265, one for 264), its speed, and the dropped weapon's direction and
// speed.
DrawList KillDraws(int32_t pellets, bool armed = true)
{
    // One pellet needs 2 + 2 + 2 = 6 draws and several need 7, plus 2 for a weapon. As all are 0,
    // the list serves both corpse sprites, although 264 draws its speed before its chance and 265
    // draws its chances first.
    DrawList draws;
    draws.Zeros(2).Zeros(2).Zeros(pellets > 1 ? 3 : 2);
    if (armed)
        draws.Zeros(2);
    return draws;
}

struct HitRuleCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits or underscores.
    const char* name;
    int32_t hitTimer;
    int32_t pellets;
    bool piercing;
    bool mask15;
    int32_t object;
    // Read for one pellet only, as several pellets kill without a coin.
    bool coinHeads;
    bool dies;
};

// Each row differs from the surviving one, hit timer 1 with one pellet on tails, by just what
// makes it lethal: the timer, the coin, the pellets, the piercing flag, the mask or the object.
class EnemyHitRules : public EnemyHit, public testing::WithParamInterface<HitRuleCase> {};

TEST_P(EnemyHitRules, DecideBetweenBleedingAndDeath)
{
    const HitRuleCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready(c.object);
    Slot(enemy, gml::kSlot_hit_timer) = c.hitTimer;
    if (c.mask15)
        Global(gml::kGlobal_mask_number) = 15;
    std::vector<gml::GMLObjectInstance*> bullets = Bullets(c.pellets);
    // Only the bullet handed to the collision pierces. It still kills on tails with a spare hit
    // left, and is the one bullet that remains.
    if (c.piercing)
        Slot(bullets[0], gml::kSlot_enemy_flag_184) = 1;
    DrawList draws = HitDraws(c.pellets);
    // The coin stands between the draws of the hit and those of the corpse. It is scripted for the
    // piercing, mask and child rows too, where tails does not save the enemy.
    if (c.pellets == 1)
        draws.Then(c.coinHeads ? kCoinHeads : 0);
    if (c.dies)
        draws.Then(KillDraws(c.pellets));
    Shoot(enemy, bullets[0], draws);

    EXPECT_EQ(Count(obj_gore_13), size_t(2 * c.pellets)) << "a drop per pellet and the last run";
    // The first run makes 2N drops and the middle one 1 on a zero draw: 3 for one pellet, 5 for
    // two.
    EXPECT_EQ(Count(obj_gore_15), size_t(2 * c.pellets + 1));
    EXPECT_EQ(Count(obj_player_bullet), size_t(c.piercing ? 1 : 0)) << "piercing bullets fly on";
    EXPECT_EQ(Count(obj_enemy_parent), size_t(c.dies ? 0 : 1));
    EXPECT_EQ(Count(obj_corpse), size_t(c.dies ? 1 : 0));
    EXPECT_EQ(Count(obj_score_popup), size_t(c.dies ? 1 : 0));
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), c.dies ? 180.0 : 0.0) << "a survivor scores nothing";
    // The slot is read through the old pointer even in rows where the enemy has already left the
    // instance count.
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_value_68), c.pellets);
    if (c.dies) {
        // A zero draw takes the first sprite of each group: 264 after one pellet, 265 after more.
        const gml::GMLVarHandle& corpse = Slot(First(obj_corpse), gml::kSlot_sprite_index);
        EXPECT_TRUE(c.pellets > 1 ? corpse == gml::spr_265 : corpse == gml::spr_264);
    } else {
        EXPECT_EQ(Int(enemy, gml::kSlot_image_xscale), 1) << "the mask is back to its size";
        // Surviving costs the spare hit: the timer falls from 1 to 0, so the next single pellet
        // kills even on tails.
        EXPECT_EQ(Int(enemy, gml::kSlot_hit_timer), c.hitTimer - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyHitRules,
    testing::Values(HitRuleCase{"HitTimerZeroDiesOnTails", 0, 1, false, false, obj_enemy_parent, false, true},
                    HitRuleCase{"HitTimerOneSurvivesTails", 1, 1, false, false, obj_enemy_parent, false, false},
                    HitRuleCase{"HitTimerOneDiesOnHeads", 1, 1, false, false, obj_enemy_parent, true, true},
                    HitRuleCase{"TwoPelletsKillWithoutACoin", 1, 2, false, false, obj_enemy_parent, false, true},
                    HitRuleCase{"APiercingBulletKillsAndFliesOn", 1, 1, true, false, obj_enemy_parent, false, true},
                    HitRuleCase{"MaskFifteenMakesEveryHitLethal", 1, 1, false, true, obj_enemy_parent, false, true},
                    HitRuleCase{"AChildOf166HasNoSpareHit", 1, 1, false, false, obj_enemy_165, false, true}),
    [](const testing::TestParamInfo<HitRuleCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyHit, TwoPelletsGiveTheThirdCorpseOnTheLastChoice)
{
    gml::GMLObjectInstance* enemy = Ready();
    std::vector<gml::GMLObjectInstance*> bullets = Bullets(2);
    // The second pellet reports the collision, yet both are counted and removed. After the hit
    // come the corpse's two create draws, the sprite choice, frame and speed, and the weapon's
    // two. There is no coin with two pellets, and no rare chance for sprite 267.
    Shoot(enemy, bullets[1], HitDraws(2).Zeros(2).Then(kThirdOfThree).Zeros(2).Zeros(2));
    EXPECT_TRUE(Slot(First(obj_corpse), gml::kSlot_sprite_index) == gml::spr_267);
    EXPECT_EQ(Count(obj_player_bullet), 0u) << "both pellets are gone";
}

struct KillCase {
    const char* name;
    int32_t multiplier;
    int32_t sprite;
    const char* popup;
    // Multiplier x (100 + 80 x speed factor): three times 180 gives 540 for the armed enemy, three
    // times 140 gives 420 for the unarmed one.
    double points;
    std::vector<std::string> captions;
    // The screen value left in global 583: at multiplier 3 it is 12 + 4 x 3 = 24.
    int32_t flash;
};

class EnemyKillAward : public EnemyHit, public testing::WithParamInterface<KillCase> {};

TEST_P(EnemyKillAward, ScoresByMultiplierAndWeapon)
{
    const KillCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready();
    Slot(enemy, gml::kSlot_sprite_index) = c.sprite;
    Global(gml::kGlobal_combo_multiplier) = c.multiplier;
    // The totals start away from zero so that adding can be told from overwriting. The count of 2
    // also tells the index used for the position, 2, from the new count, 3.
    Global(gml::kGlobal_kill_count) = 2;
    Global(gml::kGlobal_kill_points) = 1;
    Global(gml::kGlobal_bonus_points) = 1;
    Global(gml::kGlobal_combo_count) = 4;
    Global(gml::kGlobal_setpiece_counter_608) = 7;
    Global(gml::kGlobal_setpiece_flag_616) = 1;
    // Decides both the number of draws and the expected kill share. A new row with another armed
    // sprite must be added here, or it would be treated as unarmed.
    const bool armed = c.sprite == spr_43;
    Shoot(enemy, Bullets(1)[0], HitDraws(1).Then(0).Then(KillDraws(1, armed)));

    gml::GMLObjectInstance* popup = First(obj_score_popup);
    // Stops the test here if no popup was made, since the next lines read through the pointer.
    ASSERT_NE(popup, nullptr);
    // The popup appears 12 px above the enemy, which stood at (40, 24).
    EXPECT_EQ(Position(popup), "(40, 12)");
    EXPECT_EQ(Text(Slot(popup, gml::kSlot_title_text)), c.popup);
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), c.points);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 1 + 100.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 1 + (armed ? 80.0 : 40.0)) << "80 x speed factor";
    // The factor is halved for the two sprites without a gun, which turns the kill share of 80
    // into 40. The bonus of 100 is not affected.
    EXPECT_EQ(Real(enemy, gml::kSlot_speed_factor), armed ? 1.0 : 0.5);
    EXPECT_EQ(Global(gml::kGlobal_combo_count).ToInt(), 5);
    EXPECT_EQ(Global(gml::kGlobal_combo_timer).ToInt(), 240);
    EXPECT_EQ(Global(gml::kGlobal_kill_x).ReadIndex(2).ToReal(), kX) << "stored at the old kill_count";
    EXPECT_EQ(Global(gml::kGlobal_kill_y).ReadIndex(2).ToReal(), kY);
    EXPECT_EQ(Global(gml::kGlobal_kill_count).ToInt(), 3);
    EXPECT_EQ(Global(gml::kGlobal_setpiece_counter_608).ToInt(), 8);
    EXPECT_EQ(Global(gml::kGlobal_setpiece_flag_616).ToInt(), 0);
    EXPECT_EQ(Global(gml::kGlobal_enemy_amount_583).ToInt(), c.flash) << "12 + 4 x multiplier";
    EXPECT_EQ(Captions(), c.captions);
    EXPECT_EQ(m_scripts.Of("scr_enemy_choose_gun").size(), 1u);
    EXPECT_EQ(Count(obj_thrown_weapon), size_t(armed ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyKillAward,
    testing::Values(KillCase{"ArmedAtOne", 1, spr_43, "+180<1474>", 180, {}, 16},
                    KillCase{"UnarmedAtOne", 1, spr_34, "+140<1474>", 140, {}, 16},
                    KillCase{"ArmedAtThree", 3, spr_43, "+540<1474>", 540, {"<1520>"}, 24},
                    KillCase{"UnarmedAtThree", 3, spr_34, "+420<1474>", 420, {"<1520>"}, 24},
                    KillCase{"WithoutAWeaponAtTwo", 2, spr_1408, "+280<1474>", 280, {"<1519>"}, 20},
                    KillCase{"ArmedAtFour", 4, spr_43, "+720<1474>", 720, {"<1521>"}, 28},
                    KillCase{"ArmedAtSix", 6, spr_43, "+1080<1474>", 1080, {"<1522>"}, 36}),
    [](const testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyHit, AKillNeverLowersALongerFlash)
{
    gml::GMLObjectInstance* enemy = Ready();
    // This kill alone would set 12 + 4 x 1 = 16, so a plain assignment would cut the 30 short.
    Global(gml::kGlobal_enemy_amount_583) = 30;
    Shoot(enemy, Bullets(1)[0], HitDraws(1).Then(0).Then(KillDraws(1)));
    EXPECT_EQ(Global(gml::kGlobal_enemy_amount_583).ToInt(), 30);
}

TEST_F(EnemyHit, GlassTurnsAChildOf166IntoAnAlertedPlainEnemyAndSparesTheBullet)
{
    gml::GMLObjectInstance* enemy = Ready(obj_enemy_165);
    Slot(enemy, gml::kSlot_flags) = 5;
    Slot(enemy, gml::kSlot_enemy_flag_106) = 7;
    gml::GMLObjectInstance* bullet = Bullets(1)[0];
    Slot(bullet, gml::kSlot_world_flag_311) = 1;
    // No draws for a hit are scripted, because the replacement ends the collision before pellets
    // are counted or blood is made. The six zeros go to the new enemy.
    Shoot(enemy, bullet, DrawList().Zeros(6)); // the new enemy's create

    std::vector<gml::InstanceRecord*> enemies = InstancesOf(obj_enemy_parent);
    // Must hold before the first element is read. The object index below then tells the plain
    // enemy from the child, which this lookup by parent would find as well.
    ASSERT_EQ(enemies.size(), 1u) << "the child is gone";
    gml::GMLObjectInstance* replacement = enemies[0]->instance;
    EXPECT_EQ(Int(replacement, gml::kSlot_object_index), obj_enemy_parent);
    EXPECT_EQ(Position(replacement), "(40, 24)");
    EXPECT_EQ(Int(replacement, gml::kSlot_ai_state), 2);
    EXPECT_EQ(Int(replacement, gml::kSlot_flags), 5);
    EXPECT_EQ(Int(replacement, gml::kSlot_enemy_flag_106), 7);
    EXPECT_EQ(Count(obj_player_bullet), 1u);
    EXPECT_EQ(Count(obj_gore_13) + Count(obj_gore_15) + Count(obj_corpse), 0u);
    EXPECT_EQ(Captions(), std::vector<std::string>{"<1545>"});
    EXPECT_EQ(Global(gml::kGlobal_enemy_amount_583).ToInt(), 12);
}

TEST_F(EnemyHit, GlassAlertsEveryEnemyThatSeesTheVictimItselfIncluded)
{
    gml::GMLObjectInstance* victim = Ready();
    // One spare hit and tails keep the victim alive, so its own alerted state can be read and no
    // score or combo caption mixes in.
    Slot(victim, gml::kSlot_hit_timer) = 1;
    gml::GMLObjectInstance* pistol = MakeEnemy(72, 40);
    Slot(pistol, gml::kSlot_sprite_index) = spr_114;
    gml::GMLObjectInstance* unarmed = MakeEnemy(72, 8);
    Slot(unarmed, gml::kSlot_sprite_index) = spr_34;
    // Starts in state 1, so the expected 0 shows that the alert wrote it. A new enemy is in state
    // 0 anyway and would prove nothing.
    Slot(unarmed, gml::kSlot_ai_state) = 1;
    gml::GMLObjectInstance* hidden = MakeEnemy(88, 40);
    Slot(hidden, gml::kSlot_alert_timer) = 99;
    // Blocks the line of sight for this one enemy only. Its alert timer of 99 must then survive,
    // as an alert would have replaced it.
    m_lineBlocked = [hidden](gml::GMLObjectInstance* self) { return self == hidden ? 1 : 0; };
    gml::GMLObjectInstance* bullet = Bullets(1)[0];
    Slot(bullet, gml::kSlot_world_flag_311) = 1;
    // Two different numbers, so that swapped coordinates would show. They must reach values 264
    // and 265 of each enemy that sees the hit, and the global alert position.
    Slot(bullet, gml::kSlot_enemy_value_362) = 5;
    Slot(bullet, gml::kSlot_enemy_value_363) = 6;
    Shoot(victim, bullet, HitDraws(1).Then(0)); // survives

    struct Expected {
        gml::GMLObjectInstance* enemy;
        int32_t state;
        int32_t alertTimer;
    };
    for (const Expected& e : {Expected{victim, 2, 5}, Expected{pistol, 2, 50}, Expected{unarmed, 0, 5}}) {
        EXPECT_EQ(Int(e.enemy, gml::kSlot_ai_state), e.state);
        EXPECT_EQ(Int(e.enemy, gml::kSlot_alert_timer), e.alertTimer);
        EXPECT_EQ(Int(e.enemy, gml::kSlot_delay_timer), 10);
        EXPECT_EQ(Int(e.enemy, gml::kSlot_enemy_value_264), 5);
        EXPECT_EQ(Int(e.enemy, gml::kSlot_enemy_value_265), 6);
    }
    EXPECT_EQ(Int(hidden, gml::kSlot_ai_state), 0) << "a wall between";
    EXPECT_EQ(Int(hidden, gml::kSlot_alert_timer), 99);
    EXPECT_EQ(Int(hidden, gml::kSlot_delay_timer), 13);
    EXPECT_EQ(Global(gml::kGlobal_alert_x).ToInt(), 5);
    EXPECT_EQ(Global(gml::kGlobal_alert_y).ToInt(), 6);
    EXPECT_EQ(Captions(), std::vector<std::string>{"<1545>"}) << "a survivor still earns the caption";
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), 0);
}

struct LongShotCase {
    const char* name;
    double distance;
    bool longShot;
};

// The limit itself does not count: 150 px gives nothing, 150.5 px gives the caption and a value of
// 12.
class EnemyLongShot : public EnemyHit, public testing::WithParamInterface<LongShotCase> {};

TEST_P(EnemyLongShot, CountsFromMoreThan150Pixels)
{
    const LongShotCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready();
    // The enemy has to survive: a kill would raise global 583 to 16 and hide the 12 that the long
    // shot sets.
    Slot(enemy, gml::kSlot_hit_timer) = 1;
    gml::GMLObjectInstance* bullet = MakeBullet(kX, kY, 0, kX - c.distance, kY);
    Shoot(enemy, bullet, HitDraws(1).Then(0));
    EXPECT_EQ(Captions(), c.longShot ? std::vector<std::string>{"<1518>"} : std::vector<std::string>{});
    EXPECT_EQ(Global(gml::kGlobal_enemy_amount_583).ToInt(), c.longShot ? 12 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyLongShot,
                         testing::Values(LongShotCase{"Exactly150", 150, false}, LongShotCase{"At150Point5", 150.5, true}),
                         [](const testing::TestParamInfo<LongShotCase>& info) { return std::string(info.param.name); });

struct RareCase {
    const char* name;
    int32_t pellets;
    DrawList corpseDraws; // from the corpse's create to the dropped weapon
    int32_t sprite;
    double speed;
    double angle;
    // Two drops per pellet come from the hit itself, so 4 means that the corpse added none, while
    // 2 + 8 includes the eight of the turned corpse.
    size_t gore13;
    std::vector<std::string> smallBursts;
};

class EnemyRareCorpse : public EnemyHit, public testing::WithParamInterface<RareCase> {};

TEST_P(EnemyRareCorpse, ComesOneTimeInTwentyFour)
{
    const RareCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready();
    // The row's own list follows the hit, and the coin if there is one pellet. The position of
    // kRare24 in it decides which chance succeeds: after four zeros the first chance of sprite
    // 265, after five the second.
    DrawList draws = HitDraws(c.pellets);
    if (c.pellets == 1)
        draws.Then(0);
    Shoot(enemy, Bullets(c.pellets)[0], draws.Then(c.corpseDraws));
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), c.sprite);
    EXPECT_EQ(Int(corpse, gml::kSlot_image_index), 0);
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_speed), c.speed);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), c.angle);
    EXPECT_EQ(Count(obj_gore_13), c.gore13);
    EXPECT_EQ(m_scripts.Of("scr_spawn_gore_burst_small"), c.smallBursts);
    // The trailing space in the name keeps calls of the small burst out of this list.
    EXPECT_TRUE(m_scripts.Of("scr_spawn_gore_burst ").empty()) << "the rare corpses get no larger burst";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyRareCorpse,
    testing::Values(
        // Two pellets: 265, frame 0, the first chance, (no second test once it is 493), speed, the weapon.
        RareCase{"FirstChanceOf265Gives493", 2, DrawList().Zeros(4).Then(kRare24).Zeros(3), spr_493,
                 1.5 + 2 * 0.15, 0, 4, {}},
        RareCase{"SecondChanceOf265Gives495", 2, DrawList().Zeros(5).Then(kRare24).Zeros(3), spr_495,
                 1.5 + 2 * 0.15, 0, 4, {}},
        // One pellet: 264, frame 0, speed, the chance; eight drops of gore and blood; the weapon.
        RareCase{"ChanceOf264Gives1372Turned", 1, DrawList().Zeros(5).Then(kRare24).Zeros(8 * 8).Zeros(2),
                 spr_1372, 0, -180, 2 + 8, {"scr_spawn_gore_burst_small 40 24 -180 40 24 1"}}),
    [](const testing::TestParamInfo<RareCase>& info) { return std::string(info.param.name); });

struct BurstCase {
    const char* name;
    int32_t pellets;
    // One draw stands for two sprites: kThirdOfThree gives 267 after several pellets but 266 after
    // one.
    bool thirdSprite; // 267 or 266
    int32_t frame;
    std::string burst; // the arguments after x, y and the shot's opposite (empty: none)
    bool small;
};

class EnemyGoreBurst : public EnemyHit, public testing::WithParamInterface<BurstCase> {};

// The corpse lies along the shot (direction 0) mirrored (image_yscale -1, the create's draw of 0).
TEST_P(EnemyGoreBurst, FollowsTheCorpseSpriteAndFrame)
{
    const BurstCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready();
    DrawList draws = HitDraws(c.pellets);
    if (c.pellets == 1)
        draws.Then(0);
    // DrawOf turns the wanted frame, one of 4, into the draw that selects it. The sprite has to be
    // drawn first.
    draws.Zeros(2).Then(c.thirdSprite ? kThirdOfThree : 0).Then(DrawOf(c.frame, 4));
    if (c.pellets > 1 && !c.thirdSprite)
        draws.Zeros(2); // the two chances of 265
    draws.Zeros(1);     // speed
    // Sprite 264 tests its chance after the speed, unlike 265. Sprites 266 and 267 have no chance,
    // so an extra zero for them would shift the weapon's draws.
    if (c.pellets == 1 && !c.thirdSprite)
        draws.Zeros(1); // the chance of 264
    Shoot(enemy, Bullets(c.pellets)[0], draws.Zeros(2));
    const std::vector<std::string> bursts = m_scripts.Of("scr_spawn_gore_burst ");
    // The corpse lies at the enemy's place, and -180 is the direction opposite to the shot at 0.
    // The row supplies only the rest of the arguments.
    EXPECT_EQ(bursts, c.burst.empty() ? std::vector<std::string>{}
                                      : std::vector<std::string>{"scr_spawn_gore_burst 40 24 -180 " + c.burst});
    EXPECT_EQ(m_scripts.Of("scr_spawn_gore_burst_small").size(), c.small ? 1u : 0u);
}

const std::string kSideSpray = "1 " + Number(40 + gml::lengthdir_x(18, -20)) + " " +
                               Number(24 + gml::lengthdir_y(18, -20)) + " 90 0 0";

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyGoreBurst,
    testing::Values(BurstCase{"Sprite265Frame0", 2, false, 0, "0 0 0 0 0 1", false},
                    BurstCase{"Sprite265Frame1", 2, false, 1, "0 0 0 0 0 1", false},
                    BurstCase{"Sprite265Frame2SpraysToTheSide", 2, false, 2, kSideSpray, false},
                    BurstCase{"Sprite265Frame3SpraysAheadAndBehind", 2, false, 3, "1 63 24 0 1 0", false},
                    BurstCase{"Sprite267Frame0", 2, true, 0, "0 0 0 0 0 0", false},
                    BurstCase{"Sprite267Frame1", 2, true, 1, "0 0 0 0 0 1", false},
                    BurstCase{"Sprite267Frame2", 2, true, 2, "0 0 0 0 0 0", false},
                    BurstCase{"Sprite267Frame3", 2, true, 3, "1 63 24 0 1 0", false},
                    BurstCase{"Sprite264OnlyTheSmallBurst", 1, false, 3, "", true},
                    BurstCase{"Sprite266OnlyTheSmallBurst", 1, true, 2, "", true}),
    [](const testing::TestParamInfo<BurstCase>& info) { return std::string(info.param.name); });

struct WeaponCase {
    const char* name;
    int32_t sprite;
    bool drops;
};

class EnemyWeaponDrop : public EnemyHit, public testing::WithParamInterface<WeaponCase> {};

TEST_P(EnemyWeaponDrop, CarriesTheEnemysRounds)
{
    const WeaponCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready();
    Slot(enemy, gml::kSlot_sprite_index) = c.sprite;
    Slot(enemy, gml::kSlot_ammo) = 7;
    // The shot flies at 30 degrees, so that the weapon's direction can be seen to depend on it.
    // The weapon's draws are scripted only for the row that drops one.
    Shoot(enemy, Bullets(1, 30)[0], HitDraws(1).Then(0).Then(KillDraws(1, c.drops)));
    // The busy slot tells whether a weapon was dropped: 0 for the armed enemy, 1 for the two
    // without a gun.
    EXPECT_EQ(Int(enemy, gml::kSlot_busy), c.drops ? 0 : 1);
    ASSERT_EQ(Count(obj_thrown_weapon), c.drops ? 1u : 0u);
    // Without a drop there is no weapon to read, so the row ends here.
    if (!c.drops)
        return;
    gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
    // The expected frame comes from the game's own sprite table, so this checks that the drop
    // agrees with the table, not that the table is right.
    const gml::GMLVarHandle expected = gml::scr_weapon_from_sprite(enemy, enemy, Slot(enemy, gml::kSlot_sprite_index));
    EXPECT_EQ(Int(weapon, gml::kSlot_image_index), expected.ToInt());
    EXPECT_EQ(Int(weapon, gml::kSlot_ammo), 7);
    // On a zero draw the weapon leaves 70 degrees off the shot: 30 - 70 = -40, which the direction
    // slot holds as 320.
    EXPECT_EQ(Real(weapon, gml::kSlot_direction), 30 - 70.0 + 360) << "across the shot";
    EXPECT_EQ(Real(weapon, gml::kSlot_speed), 2.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyWeaponDrop,
                         testing::Values(WeaponCase{"Armed", spr_43, true}, WeaponCase{"Unarmed", spr_34, false},
                                         WeaponCase{"WithoutAWeapon", spr_1408, false}),
                         [](const testing::TestParamInfo<WeaponCase>& info) { return std::string(info.param.name); });

} // namespace
