/*
 * Checks what an enemy bullet does to the player: which bullets count as hits, how much blood they
 * make and whether the player dies. Most cases call the collision event by hand, while the last
 * suite goes through the collision pass, which raises the events itself. The random numbers are
 * scripted before the event runs, so a script must follow the order of the draws: the hits and
 * their blood, then the death coin, then the four of a death. Results are read from the player's
 * slots, the instance counts and the global shake.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/player/ObjPlayer.h"
#include "tests/game/objects/player/MeleeWorld.h"

namespace {

using namespace playertest;
using gml::Global;

// The player's body spans 20..28 around (24, 24); enlarged 1.5 times, 18..30. A bullet is 2 x 2 around its
// position and flies left (direction 180) at 4.
class BulletHit : public MeleeWorld {
protected:
    gml::GMLObjectInstance* Bullet(double x, double y = 24)
    {
        gml::GMLObjectInstance* bullet = Create(obj_enemy_bullet, x, y)->instance;
        Slot(bullet, gml::kSlot_direction) = 180;
        Slot(bullet, gml::kSlot_speed) = 4;
        return bullet;
    }
    void Hit(gml::GMLObjectInstance* player, gml::GMLObjectInstance* bullet)
    {
        gml::obj_player_collision_obj_enemy_bullet(player, bullet);
    }
};

// The draws of the blood of H hits (each kHalf): 2H drops of 4, the middle run's tests and drops (bound
// 1 + H / 2), H drops of 5.
int32_t ShotBloodDraws(int32_t hits)
{
    // The last, failing test of the middle run draws a number too, hence middle + 1. One hit gives
    // the bound 1.5, so 2 drops and 3 tests: 8 + 3 + 8 + 5 = 24 draws. Two hits give the bound 2,
    // still 2 drops: 16 + 3 + 8 + 10 = 37. No hit still leaves one drop: 2 + 4 = 6.
    int32_t middle = 0;
    while (middle < 1 + hits / 2.0)
        ++middle;
    return 2 * hits * 4 + (middle + 1) + middle * 4 + hits * 5;
}

TEST_F(BulletHit, ABulletThroughAWallThatMissesOnceOutOnlyShakes)
{
    gml::GMLObjectInstance* player = Ready({".....", ".P...", "....."});
    Create(obj_wall, Centre(2), Centre(1));
    // The wall spans 32..48, so a bullet at 33 starts inside it. At 49 its left edge is at 48,
    // just clear of the wall and well away from the enlarged body's edge at 30.
    gml::GMLObjectInstance* bullet = Bullet(33);
    Slot(player, gml::kSlot_hit_timer) = 1;
    Slot(bullet, gml::kSlot_speed) = 10;
    Hit(player, bullet);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), 10);
    EXPECT_EQ(Real(bullet, gml::kSlot_x), 49) << "pushed back out of the wall";
    EXPECT_EQ(Count(obj_enemy_bullet), 1);
    EXPECT_EQ(Int(player, gml::kSlot_hit_timer), 1);
    EXPECT_EQ(Count(obj_gore_13) + Count(obj_gore_15), 0);
}

struct HitCase {
    const char* name;
    std::vector<double> bullets; // x of the bullets; the first triggers the event
    int32_t hitTimer;
    std::vector<int32_t> coin; // the death coin's draw, when drawn
    int32_t hits;
    bool dies;
    // Null when the player survives; the test returns before it would read it.
    const gml::GMLVarHandle* deadSprite;
};

class BulletHits : public BulletHit, public testing::WithParamInterface<HitCase> {};

TEST_P(BulletHits, CountedBulletsBloodAndDeath)
{
    const HitCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready({".....", ".P...", "....."});
    std::vector<gml::GMLObjectInstance*> bullets;
    for (double x : c.bullets)
        bullets.push_back(Bullet(x));
    Slot(player, gml::kSlot_hit_timer) = c.hitTimer;
    // The coin must follow the blood's draws, and a death takes four more after it. One hit that
    // kills on the coin thus scripts 2 + 24 + 1 + 4 = 31 numbers.
    std::vector<int32_t> draws = Then(Halves(2 * c.hits + ShotBloodDraws(c.hits)), c.coin);
    if (c.dies)
        draws = Then(draws, Halves(4));
    ScriptRandom(draws);
    Hit(player, bullets[0]);
    EXPECT_EQ(Int(player, gml::kSlot_enemy_value_68), c.hits);
    EXPECT_EQ(Int(player, gml::kSlot_hit_timer), c.hitTimer - 1);
    EXPECT_EQ(Count(obj_enemy_bullet), int32_t(c.bullets.size()) - c.hits);
    EXPECT_EQ(Count(obj_gore_13), 2 * c.hits) << "a splash per bullet and a drop per hit";
    EXPECT_EQ(Count(obj_gore_15), 2 * c.hits + (c.hits == 0 ? 1 : 2));
    EXPECT_EQ(Real(player, gml::kSlot_attack_angle), 180);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), 10);
    EXPECT_EQ(Count(obj_player), c.dies ? 0 : 1);
    if (!c.dies) {
        // The body is enlarged only to count the bullets, so a survivor must be back at its normal
        // scale.
        EXPECT_EQ(Real(player, gml::kSlot_image_xscale), 1);
        EXPECT_EQ(Real(player, gml::kSlot_image_yscale), 1);
        EXPECT_EQ(Int(player, gml::kSlot_saved_solid), 0);
        EXPECT_EQ(Count(obj_player_dead), 0);
        return;
    }
    ASSERT_EQ(Count(obj_player_dead), 1);
    gml::GMLObjectInstance* dead = First(obj_player_dead);
    EXPECT_EQ(Position(dead), "(24, 24)");
    EXPECT_TRUE(Slot(dead, gml::kSlot_sprite_index) == *c.deadSprite);
    EXPECT_EQ(Real(dead, gml::kSlot_image_index), 3);
    EXPECT_EQ(Real(dead, gml::kSlot_direction), 180);
    // The body slides faster with more hits: 2.15 for one, 2.3 for two.
    EXPECT_DOUBLE_EQ(Real(dead, gml::kSlot_speed), 2 + c.hits * 0.15);
    ASSERT_EQ(Count(obj_gore_211), 1);
    EXPECT_EQ(Position(First(obj_gore_211)), "(0, 24)") << "24 px along the shot";
    EXPECT_EQ(Real(First(obj_gore_211), gml::kSlot_direction), 180);
    EXPECT_EQ(Real(First(obj_gore_211), gml::kSlot_speed), 2);
}

// A bullet at 18.5 touches only the enlarged body; one at 44 touches neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, BulletHits,
    testing::Values(HitCase{"TwoBulletsAlwaysKill", {27, 18.5}, 5, {}, 2, true, &gml::spr_49},
                    HitCase{"OneBulletAtAllowanceZeroKills", {27}, 0, {0}, 1, true, &gml::spr_124},
                    HitCase{"OneBulletLostCoinKills", {27}, 3, {32767}, 1, true, &gml::spr_124},
                    HitCase{"OneBulletWonCoinSpares", {27, 44}, 3, {0}, 1, false, nullptr},
                    HitCase{"NoBulletTouchingMakesOneDrop", {44}, 3, {0}, 0, false, nullptr}),
    CaseName<HitCase>);

struct PassCase {
    const char* name;
    int32_t object;
};

class BulletCollisionPass : public BulletHit, public testing::WithParamInterface<PassCase> {};

// Both bullets go in the first event, which kills: the pass runs no event for the second.
TEST_P(BulletCollisionPass, ConsumedBulletsRaiseNoSecondEvent)
{
    gml::GMLObjectInstance* player = Ready({".....", ".P...", "....."}, GetParam().object);
    // Both bullets touch even the body at its normal size, so either could raise the event by
    // itself.
    Bullet(27);
    Bullet(21);
    Slot(player, gml::kSlot_hit_timer) = 5;
    // Numbers for one event with two hits and a death: 4 + 37 + 4 = 45.
    ScriptRandom(Halves(2 * 2 + ShotBloodDraws(2) + 4));
    CollisionPass();
    EXPECT_EQ(Count(obj_player_parent), 0);
    EXPECT_EQ(Count(obj_player_dead), 1);
    EXPECT_EQ(Count(obj_gore_211), 1);
    EXPECT_EQ(Count(obj_enemy_bullet), 0);
}

INSTANTIATE_TEST_SUITE_P(Objects, BulletCollisionPass,
                         testing::Values(PassCase{"Player", obj_player}, PassCase{"Variant694", kVariant694}),
                         CaseName<PassCase>);

} // namespace
