/*
 * Checks what a hit by the player's bullet does to an enemy of the 347 group: bullets counted,
 * gore, survival or death, score, corpse, spatter and thrown weapon. GroupDeath builds the room
 * and the enemy, lays bullets over it and calls the collision handler directly, with no frame run.
 * Chance comes from a scripted list, joined from HitDraws, an optional coin and DeathDraws; the
 * handler takes the draws in that order, so one added or moved there shifts the meaning of those
 * after it. The parameterized suites vary the hit, the corpse and the drop, and the last test
 * looks the handler up in the event tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/EnemyGroup347Death.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

// Named inside the anonymous namespace: the unity batches join test files into one unit.
namespace {
namespace group_death_tests {

using namespace enemytest;
using gml::Global;

// The enemy of the group stands at (40, 24), armed with sprite 625 and 24 rounds; the shots come from the left.
constexpr double kX = 40, kY = 24;

// Ready has to come first, as it builds the room in which Bullets and Shoot then work.
class GroupDeath : public EnemyWorld {
protected:
    // The sprite decides what the enemy carries: 625 is the default gun, 627 makes it unarmed, and
    // GroupDrops passes the others.
    gml::GMLObjectInstance* Ready(const gml::GMLVarHandle& sprite = gml::spr_625)
    {
        // The four sprites that the GroupDrops cases put on the enemy.
        m_moreSprites = {spr_625, spr_647, spr_626, spr_649};
        BuildRoom({".P....", "......", "......"});
        gml::GMLObjectInstance* enemy = MakeMember(obj_enemy_346, kX, kY);
        Slot(enemy, gml::kSlot_sprite_index) = sprite;
        // Not the 24 rounds a create gives, so a thrown weapon holding 17 must have taken them
        // from this enemy.
        Slot(enemy, gml::kSlot_ammo) = 17;
        return enemy;
    }
    // Each bullet one pixel apart from the enemy's centre on, flying at the angle from 100 px to the left.
    std::vector<gml::GMLObjectInstance*> Bullets(int32_t count, double direction = 0)
    {
        // Three bullets lie at x 40, 41 and 42, near enough to the enemy for the handler to count
        // all three as one volley.
        std::vector<gml::GMLObjectInstance*> bullets;
        for (int32_t i = 0; i < count; ++i)
            bullets.push_back(MakeBullet(kX + i, kY, direction, kX - 100, kY));
        return bullets;
    }
    // A single bullet is handed over as the other party of the collision; the handler finds and
    // counts the overlapping ones itself, which is why three pellets need one call.
    void Shoot(gml::GMLObjectInstance* enemy, gml::GMLObjectInstance* bullet, const DrawList& draws)
    {
        // Scripted right before the call, so that nothing done while setting up the scene can use
        // up the draws.
        ScriptRandom(draws);
        gml::obj_enemy_parent_347_collision_obj_player_bullet(enemy, bullet);
    }
};

// The draws of a death after the test: the corpse's create (mirror, timer), its sprite, frame and speed, the
// spatter's direction and speed, and (armed) the weapon's direction and speed.
DrawList DeathDraws(bool armed = true, int32_t sprite = 0, int32_t frame = 0, int32_t spatter = 0)
{
    // Nine draws for an armed enemy, seven for an unarmed one. With the defaults the corpse gets
    // the first sprite of its pair on frame 1.
    DrawList draws;
    draws.Zeros(2).Then(sprite).Then(frame).Zeros(1).Then(spatter).Zeros(1);
    // No weapon is thrown by an unarmed enemy, so the two draws for it must be left out of the
    // list.
    if (armed)
        draws.Zeros(2);
    return draws;
}

struct DeathCase {
    // Becomes the end of the test's name, so it must be unique in its suite and made of letters,
    // digits or underscores.
    const char* name;
    // Spare hits: at 1, one plain bullet with tails lowers it to 0 and the enemy lives; at 0 the
    // same bullet and coin kill it.
    int32_t hitTimer;
    int32_t bullets; // overlapping the enemy; 0: one bullet far off
    // Sets enemy_flag_184 on the first bullet. At hit_timer 1 with tails it kills where a plain
    // bullet does not.
    bool piercing;
    // Matters with no more than one counted bullet; for two or more the test scripts no coin.
    bool coinHeads;
    bool unarmed;
    int32_t multiplier;
    bool dies;
    // An armed enemy gives 180 and an unarmed one 140, plus 20 per counted bullet, times the
    // multiplier: three pellets at multiplier 2 make (180 + 60) * 2 = 480. It stays 0 when the
    // enemy lives.
    double points;
};

class GroupDeathRules : public GroupDeath, public testing::WithParamInterface<DeathCase> {};

TEST_P(GroupDeathRules, CountBleedAndDieOrLiveOn)
{
    const DeathCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready(c.unarmed ? gml::spr_627 : gml::spr_625);
    Slot(enemy, gml::kSlot_hit_timer) = c.hitTimer;
    Global(gml::kGlobal_combo_multiplier) = c.multiplier;
    // Mask 15 kills the base enemy at once, not this one.
    Global(gml::kGlobal_mask_number) = 15;
    // The handler needs a bullet even when none is to be counted. This one is at x 120, 80 px from
    // the enemy, so the count stays 0 while the hit still goes through.
    std::vector<gml::GMLObjectInstance*> bullets =
        c.bullets > 0 ? Bullets(c.bullets) : std::vector<gml::GMLObjectInstance*>{MakeBullet(kX + 80, kY, 0, 0, 0)};
    if (c.piercing)
        Slot(bullets[0], gml::kSlot_enemy_flag_184) = 1;
    // The list has to follow the branch the row takes: the hit's draws, a coin for at most one
    // bullet, and the death's draws when the enemy dies.
    DrawList draws = HitDraws(c.bullets);
    if (c.bullets <= 1)
        draws.Then(c.coinHeads ? kCoinHeads : 0);
    if (c.dies)
        draws.Then(DeathDraws(!c.unarmed));
    Shoot(enemy, bullets[0], draws);

    // Read through the pointer after a death too: the slots still answer although Count no longer
    // finds the enemy.
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_value_68), c.bullets);
    EXPECT_EQ(Count(obj_gore_13), size_t(2 * c.bullets)) << "a drop per bullet and the last run";
    // One more than the drops above, so a hit with no counted bullet still leaves one of these.
    EXPECT_EQ(Count(obj_gore_15), size_t(2 * c.bullets + 1));
    EXPECT_EQ(Count(obj_enemy_346), size_t(c.dies ? 0 : 1));
    EXPECT_EQ(Count(obj_corpse), size_t(c.dies ? 1 : 0));
    EXPECT_EQ(Count(obj_gore_399), size_t(c.dies ? 1 : 0));
    EXPECT_EQ(Count(obj_thrown_weapon), size_t(c.dies && !c.unarmed ? 1 : 0));
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), c.points);
    EXPECT_TRUE(Captions().empty()) << "no combo caption";
    if (c.dies) {
        gml::GMLObjectInstance* popup = First(obj_score_popup);
        // Fatal, because the next check reads a slot through this pointer.
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Text(Slot(popup, gml::kSlot_title_text)), "+" + Number(c.points) + "<1474>");
        EXPECT_EQ(Real(enemy, gml::kSlot_busy), c.unarmed ? 1.0 : 0.0);
    } else {
        // Both surviving rows start at 1 and end at 0, so the next hit on such an enemy would meet
        // no spare.
        EXPECT_EQ(Int(enemy, gml::kSlot_hit_timer), c.hitTimer - 1);
        EXPECT_EQ(Int(enemy, gml::kSlot_image_xscale), 1) << "the mask is back to its size";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupDeathRules,
    testing::Values(
        // name, hit_timer, bullets, piercing, heads, unarmed, multiplier, dies, points
        DeathCase{"OneBulletArmed", 0, 1, false, false, false, 1, true, 200},
        DeathCase{"ThreePelletsArmed", 1, 3, false, false, false, 1, true, 240},
        DeathCase{"ThreePelletsAtMultiplierTwo", 1, 3, false, false, false, 2, true, 480},
        DeathCase{"UnarmedOneBullet", 0, 1, false, false, true, 1, true, 160},
        DeathCase{"UnarmedTwoPellets", 1, 2, false, false, true, 1, true, 180},
        DeathCase{"HitTimerOneSurvivesTailsUnderMask15", 1, 1, false, false, false, 1, false, 0},
        DeathCase{"HitTimerOneDiesOnHeads", 1, 1, false, true, false, 1, true, 200},
        DeathCase{"APiercingBulletTakesTwo", 1, 1, true, false, false, 1, true, 200},
        DeathCase{"NoBulletCountedStillDies", 0, 0, false, false, false, 1, true, 180},
        DeathCase{"NoBulletCountedSurvives", 1, 0, false, false, false, 1, false, 0}),
    [](const testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

TEST_F(GroupDeath, APiercingBulletFliesOnAndTheBookkeepingRuns)
{
    gml::GMLObjectInstance* enemy = Ready();
    // Start values that differ from the expected ones, so that the count going from 2 to 3 and the
    // flag falling back to 0 show the handler's work.
    Global(gml::kGlobal_kill_count) = 2;
    Global(gml::kGlobal_setpiece_flag_616) = 1;
    std::vector<gml::GMLObjectInstance*> bullets = Bullets(1);
    Slot(bullets[0], gml::kSlot_enemy_flag_184) = 1;
    Shoot(enemy, bullets[0], HitDraws(1).Then(0).Then(DeathDraws()));
    EXPECT_EQ(Count(obj_player_bullet), 1u);
    // The two parts of an armed one-bullet kill: 120 and 80 make the 200 points of OneBulletArmed.
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 120.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 80.0);
    EXPECT_EQ(Global(gml::kGlobal_combo_count).ToReal(), 1.0);
    EXPECT_EQ(Global(gml::kGlobal_combo_timer).ToReal(), 240.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_count).ToReal(), 3.0);
    EXPECT_EQ(Global(gml::kGlobal_setpiece_flag_616).ToReal(), 0.0);
    EXPECT_EQ(Global(gml::kGlobal_setpiece_counter_608).ToReal(), 1.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed_factor), 1.0);
}

// Through glass, from far off: no alert, no caption and no flash for this group.
TEST_F(GroupDeath, NoGlassAlertLongShotCaptionOrFlash)
{
    gml::GMLObjectInstance* enemy = Ready();
    // A second member of the group in the same row, 48 px to the right, there to show that it is
    // not alerted.
    gml::GMLObjectInstance* other = MakeMember(obj_enemy_348, 88, 24);
    gml::GMLObjectInstance* bullet = MakeBullet(kX, kY, 0, kX - 400, kY);
    Slot(bullet, gml::kSlot_world_flag_311) = 1;
    Global(gml::kGlobal_enemy_amount_583) = 0;
    Shoot(enemy, bullet, HitDraws(1).Then(0).Then(DeathDraws()));
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(Global(gml::kGlobal_enemy_amount_583).ToReal(), 0.0);
    EXPECT_EQ(Real(other, gml::kSlot_ai_state), 0.0) << "nobody investigates";
    // Proves that the death ran, so the missing caption and alert are not those of a hit that did
    // nothing.
    EXPECT_EQ(Count(obj_corpse), 1u);
}

// The corpse by the bullet count (two chances in three for the first), frames 1 to 4, thrown along the shot at
// 1.5 + random(1) + 0.15 n; its burst by sprite and frame (the corpse's create mirrors it: image_yscale -1).
struct CorpseCase {
    const char* name;
    int32_t bullets;
    // 0 takes the first sprite of the pair and kThirdOfThree the second: 630 or 633 for one
    // bullet, 631 or 632 for two or three.
    int32_t spriteDraw;
    int32_t frameDraw;
    const gml::GMLVarHandle* sprite;
    int32_t frame;
    // The recorded burst calls with their arguments; empty where the corpse has no burst.
    std::vector<std::string> bursts;
};

class GroupCorpses : public GroupDeath, public testing::WithParamInterface<CorpseCase> {};

TEST_P(GroupCorpses, TakeTheGroupsSpritesAndBursts)
{
    const CorpseCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready();
    std::vector<gml::GMLObjectInstance*> bullets = Bullets(c.bullets);
    DrawList draws = HitDraws(c.bullets);
    // Heads makes a single bullet deadly even to an enemy with a spare hit; several bullets take
    // no coin.
    if (c.bullets == 1)
        draws.Then(kCoinHeads);
    Shoot(enemy, bullets[0], draws.Then(DeathDraws(true, c.spriteDraw, c.frameDraw)));
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_TRUE(Slot(corpse, gml::kSlot_sprite_index) == *c.sprite);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 0.0);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 0.0);
    // The random part is scripted as 0, so one bullet gives 1.65 and three give 1.95.
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_speed), 1.5 + 0.15 * c.bullets);
    // The name matches as a prefix, so calls of scr_spawn_gore_burst_small are caught as well.
    std::vector<std::string> bursts = m_scripts.Of("scr_spawn_gore_burst");
    EXPECT_EQ(bursts, c.bursts);
}

// The handler's frames start at 1 and its draw at 0: frame 3 needs a draw of 2 out of 4.
constexpr int32_t kFrame(int32_t frame) { return DrawOf(frame - 1, 4); }

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupCorpses,
    testing::Values(
        CorpseCase{"Sprite630HasNone", 1, 0, kFrame(1), &gml::spr_630, 1, {}},
        CorpseCase{"Sprite633Small", 1, kThirdOfThree, kFrame(3), &gml::spr_633, 3,
                   {"scr_spawn_gore_burst_small 40 24 -180 40 24 0"}},
        CorpseCase{"Sprite633SmallAlsoOnFrame4", 1, kThirdOfThree, kFrame(4), &gml::spr_633, 4,
                   {"scr_spawn_gore_burst_small 40 24 -180 40 24 0"}},
        CorpseCase{"Sprite631Frame1", 2, 0, kFrame(1), &gml::spr_631, 1,
                   {"scr_spawn_gore_burst 40 24 -180 0 0 0 0 0 1"}},
        CorpseCase{"Sprite631Frame2SideSpray", 2, 0, kFrame(2), &gml::spr_631, 2,
                   {"scr_spawn_gore_burst 40 24 -180 1 56.9103 30.1419 90 0 0"}},
        CorpseCase{"Sprite631Frame3AheadSpray", 2, 0, kFrame(3), &gml::spr_631, 3,
                   {"scr_spawn_gore_burst 40 24 -180 1 63 24 0 1 0"}},
        CorpseCase{"Sprite631Frame4None", 2, 0, kFrame(4), &gml::spr_631, 4, {}},
        CorpseCase{"Sprite632Frame1", 3, kThirdOfThree, kFrame(1), &gml::spr_632, 1,
                   {"scr_spawn_gore_burst 40 24 -180 0 0 0 0 0 1"}},
        CorpseCase{"Sprite632Frame2", 3, kThirdOfThree, kFrame(2), &gml::spr_632, 2,
                   {"scr_spawn_gore_burst 40 24 -180 0 0 0 0 0 0"}},
        CorpseCase{"Sprite632Frame3AheadSpray", 2, kThirdOfThree, kFrame(3), &gml::spr_632, 3,
                   {"scr_spawn_gore_burst 40 24 -180 1 63 24 0 1 0"}},
        CorpseCase{"Sprite632Frame4None", 2, kThirdOfThree, kFrame(4), &gml::spr_632, 4, {}}),
    [](const testing::TestParamInfo<CorpseCase>& info) { return std::string(info.param.name); });

TEST(GroupCorpseBursts, TheTableHoldsThreeSpritesOfFourFrames)
{
    // Sprite 630 has no row here, in line with Sprite630HasNone, which expects no burst.
    ASSERT_EQ(gml::GroupCorpseBurstRows().size(), 3u);
    int32_t bursts = 0;
    for (const gml::GroupCorpseBurstRow& row : gml::GroupCorpseBurstRows()) {
        for (gml::GroupCorpseBurst burst : row.frames)
            bursts += burst == gml::GroupCorpseBurst::None ? 0 : 1;
    }
    EXPECT_EQ(bursts, 4 + 3 + 3) << "633 on every frame, 631 and 632 on frames 1 to 3";
}

// The spatter within 10 degrees of the shot; the weapon by the enemy's sprite with its rounds, thrown across the
// shot.
struct DropCase {
    const char* name;
    const gml::GMLVarHandle* sprite;
    // The thrown weapon's image_index, by which the kind of weapon is told.
    double weapon;
};

class GroupDrops : public GroupDeath, public testing::WithParamInterface<DropCase> {};

TEST_P(GroupDrops, SpatterAndWeapon)
{
    const DropCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready(*c.sprite);
    // Two bullets kill without a coin. The angle of 30 keeps the offsets added to the shot's
    // direction apart from plain zeros.
    std::vector<gml::GMLObjectInstance*> bullets = Bullets(2, 30);
    // Five zeros for the corpse, then the spatter: 30 - 10 + 15 = 35 degrees, and a draw of 1.5
    // out of 2 gives speed 2.5.
    DrawList draws = HitDraws(2).Zeros(2).Zeros(3).Then(DrawOf(15, 20)).Then(DrawOf(1.5, 2));
    // The weapon's two draws come last; a draw of 1 out of 2 gives it speed 3.
    Shoot(enemy, bullets[0], draws.Then(DrawOf(10, 40)).Then(DrawOf(1, 2)));
    gml::GMLObjectInstance* spatter = First(obj_gore_399);
    ASSERT_NE(spatter, nullptr);
    EXPECT_DOUBLE_EQ(Real(spatter, gml::kSlot_direction), 35.0);
    EXPECT_DOUBLE_EQ(Real(spatter, gml::kSlot_speed), 2.5);
    gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(Real(weapon, gml::kSlot_image_index), c.weapon);
    EXPECT_EQ(Real(weapon, gml::kSlot_ammo), 17.0);
    EXPECT_DOUBLE_EQ(Real(weapon, gml::kSlot_direction), 330.0) << "30 - 70 + 10, kept in [0, 360)";
    EXPECT_DOUBLE_EQ(Real(weapon, gml::kSlot_speed), 3.0);
}

// 626 and 649 are the walking and the swinging sprite of the same fighter, so both throw weapon
// 16.
INSTANTIATE_TEST_SUITE_P(Cases, GroupDrops,
                         testing::Values(DropCase{"Gun625", &gml::spr_625, 0}, DropCase{"Gun647", &gml::spr_647, 1},
                                         DropCase{"Walking626", &gml::spr_626, 16},
                                         DropCase{"Swinging649", &gml::spr_649, 16}),
                         [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// The group's children take the handler; the twins 28 and 30 die as the base enemy does.
TEST(GroupDeathLookup, TheTablesNameTheHandler)
{
    constexpr int32_t kCollision = gml::eGMLEvent_Collision;
    for (int32_t member : {obj_enemy_parent_347, obj_enemy_346, obj_enemy_348, obj_enemy_349, obj_enemy_350})
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, member, kCollision, obj_player_bullet),
                  &gml::obj_enemy_parent_347_collision_obj_player_bullet)
            << member;
    for (int32_t twin : {obj_enemy_28, obj_enemy_30})
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, twin, kCollision, obj_player_bullet),
                  &gml::obj_enemy_parent_collision_obj_player_bullet)
            << twin;
}

} // namespace group_death_tests
} // namespace
