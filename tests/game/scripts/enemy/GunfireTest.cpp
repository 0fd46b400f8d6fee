/*
 * Fires shots through scr_enemy_shoot and checks what they leave behind: projectiles, sound, shell
 * case, number of random draws and the enemy's own counters. Gunman lays out a room and arms its
 * enemy, and Arm can be called again to start another case in the same room. The GunKinds tests
 * take their expected values from KindRow entries, while the plain Gunfire tests cover a blocked
 * muzzle, the last round and a sprite without a gun. Draws are planned before a shot, so
 * directions and speeds come out as exact values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/enemy/Gunfire.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/scripts/enemy/EnemyBehaviourWorld.h"

namespace {

using namespace enemyscripts;

// Every draw 0.5: directions on the aim, speeds at their middle.
constexpr int32_t kHalf = 16384;

class Gunfire : public EnemyBehaviourWorld {
protected:
    // The default room leaves the cells to the right of the enemy open, so a muzzle up to 26 px
    // along direction 0 is clear of walls; a test that needs a blocked muzzle passes its own art.
    GMLObjectInstance* Gunman(const GMLVarHandle& sprite, const std::vector<std::string>& art = {"..........",
                                                                                                 "..@.......",
                                                                                                 ".........."})
    {
        Place(art);
        GMLObjectInstance* enemy = Actor();
        Arm(enemy, sprite);
        return enemy;
    }
    // A fresh gunman with 5 rounds aiming along 0; the shots of a case before are gone.
    void Arm(GMLObjectInstance* enemy, const GMLVarHandle& sprite)
    {
        // The tests count objects over the whole room, so leftovers would be added to the next
        // shot: a second Spread shot would show 16 bullets instead of 8.
        for (int32_t made : {obj_enemy_bullet, obj_effect_18, obj_effect_35})
            Clear(made);
        // Sprite and ammo are written after Ready, so nothing it resets can overwrite them.
        Ready(enemy);
        gml::Var(enemy, gml::kSlot_sprite_index) = sprite;
        gml::Var(enemy, gml::kSlot_ammo) = 5;
    }
    void Shoot(GMLObjectInstance* enemy) { gml::scr_enemy_shoot(enemy, enemy); }
    size_t Count(int32_t object) const { return InstancesOf(object).size(); }
};

// One row per kind, in the order the sprite is tested.
struct KindRow {
    const char* name;
    // Held by address: the sprite's handle is read when a test dereferences it, not when the table
    // is built.
    const GMLVarHandle* sprite;
    const char* sound;
    size_t projectiles;
    // Pixels from the enemy's x to a new projectile; with the aim along 0 the whole offset falls
    // on x.
    double spawn;
    double speed; // with the draw at 0.5
    int32_t delay;
    int32_t recoil;
    int32_t shake;
    int32_t cooldown;
    // True if the shot switches mask_index to spr_71, false if it leaves the mask as it was.
    bool maskAfter71;
    int32_t caseSprite; // -1 none
    // Polar offset of the case from the enemy: this many pixels, at caseAngle degrees off the aim,
    // on the side chosen by the sign of image_yscale.
    double caseDistance;
    double caseAngle;
};

// GoogleTest prints parameters through this operator; without it a failing row would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const KindRow& row) { return out << row.name; }

class GunKinds : public Gunfire, public testing::WithParamInterface<KindRow> {};

TEST_P(GunKinds, AShotMakesTheKindsProjectilesCaseAndAftermath)
{
    const KindRow& row = GetParam();
    GMLObjectInstance* enemy = Gunman(*row.sprite);
    // The sign of image_yscale mirrors the shell case to the other side of the aim, while bullets
    // and counters must come out the same.
    for (const double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        // The first pass uses up a round and starts the delay, so the enemy is armed afresh and
        // ammo must again go from 5 to 4.
        Arm(enemy, *row.sprite);
        gml::Var(enemy, gml::kSlot_image_yscale) = side;
        // Starting from a mask other than spr_71 lets the check below tell a switched mask from an
        // untouched one.
        gml::Var(enemy, gml::kSlot_mask_index) = gml::spr_43;
        const double x = Real(enemy, gml::kSlot_x);
        const double y = Real(enemy, gml::kSlot_y);
        // 40 draws cover the hungriest kind, WideSpread, which takes 32.
        ScriptRandom(std::vector<int32_t>(40, kHalf));
        const int32_t drawsBefore = GetRandomDrawCount();
        Shoot(enemy);

        std::vector<gml::InstanceRecord*> bullets = InstancesOf(obj_enemy_bullet);
        ASSERT_EQ(bullets.size(), row.projectiles);
        for (gml::InstanceRecord* bullet : bullets) {
            EXPECT_DOUBLE_EQ(Real(bullet->instance, gml::kSlot_x), x + row.spawn);
            EXPECT_DOUBLE_EQ(Real(bullet->instance, gml::kSlot_direction), 0);
            EXPECT_DOUBLE_EQ(Real(bullet->instance, gml::kSlot_speed), row.speed);
        }
        EXPECT_EQ(SoundLines().back(), std::string("sound play ") + row.sound + " gain 1")
            << "one sound a shot";
        EXPECT_EQ(Int(enemy, gml::kSlot_delay_timer), row.delay);
        EXPECT_EQ(Int(enemy, gml::kSlot_enemy_amount_70), row.recoil);
        EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToInt(), row.shake);
        EXPECT_EQ(Int(enemy, gml::kSlot_attack_cooldown), row.cooldown);
        EXPECT_EQ(Int(enemy, gml::kSlot_ammo), 4) << "one round whatever the projectiles";
        EXPECT_EQ(Int(enemy, gml::kSlot_mask_index), row.maskAfter71 ? spr_71 : spr_43);

        std::vector<gml::InstanceRecord*> cases = InstancesOf(obj_effect_35);
        // A speed of 16 comes without a draw of its own, so FastShot takes 1 draw for its
        // projectile and 2 for the case, 3 in all. The other kinds take 2 per projectile: Single 2
        // + 2 = 4, Spread 16 + 2 = 18, WideSpread 32 with no case.
        const int32_t speedDraws = row.speed == 16 ? 0 : 1;
        if (row.caseSprite < 0) {
            EXPECT_TRUE(cases.empty());
            EXPECT_EQ(GetRandomDrawCount() - drawsBefore, int32_t(row.projectiles) * (1 + speedDraws));
            continue;
        }
        ASSERT_EQ(cases.size(), 1u);
        GMLObjectInstance* shell = cases[0]->instance;
        const double angle = -row.caseAngle * side;
        EXPECT_NEAR(Real(shell, gml::kSlot_x), x + gml::lengthdir_x(row.caseDistance, angle), 1e-9);
        EXPECT_NEAR(Real(shell, gml::kSlot_y), y + gml::lengthdir_y(row.caseDistance, angle), 1e-9);
        EXPECT_TRUE(SpriteIs(shell, row.caseSprite));
        // a - 90 x yscale - 20 + 15, as the built-in direction keeps it in [0, 360)
        const double expected = -90 * side - 5;
        // With yscale 1 the sum is -95 and wraps to 265; with yscale -1 it is 85 and stays.
        EXPECT_DOUBLE_EQ(Real(shell, gml::kSlot_direction), expected < 0 ? expected + 360 : expected);
        EXPECT_DOUBLE_EQ(Real(shell, gml::kSlot_speed), 2.5);
        EXPECT_EQ(GetRandomDrawCount() - drawsBefore, int32_t(row.projectiles) * (1 + speedDraws) + 2);
    }
    LeaveUndrawn();
}

// The next shot comes delay + 1 calls later.
TEST_P(GunKinds, ShotsComeEveryDelayPlusOneCalls)
{
    const KindRow& row = GetParam();
    GMLObjectInstance* enemy = Gunman(*row.sprite);
    // Ten rounds outlast the three shots expected, so the pauses come from the delay and not from
    // empty ammo.
    gml::Var(enemy, gml::kSlot_ammo) = 10;
    std::vector<int32_t> shotAt;
    // Just long enough for a third shot: a delay of 5 gives calls 0 to 12, with shots at 0, 6 and
    // 12.
    for (int32_t call = 0; call < 2 * (row.delay + 1) + 1; ++call) {
        const int32_t before = Int(enemy, gml::kSlot_ammo);
        ScriptRandom(std::vector<int32_t>(40, kHalf));
        Shoot(enemy);
        if (Int(enemy, gml::kSlot_ammo) < before)
            shotAt.push_back(call);
    }
    EXPECT_EQ(shotAt, (std::vector<int32_t>{0, row.delay + 1, 2 * (row.delay + 1)}));
    LeaveUndrawn();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GunKinds,
    testing::Values(KindRow{"Single", &gml::spr_625, "10 snd_10", 1, 26, 14, 5, 1, 3, 10, true, spr_51, 5, 5},
                    KindRow{"Spread", &gml::spr_647, "2 snd_2", 8, 26, 14, 60, 3, 6, 20, true, spr_50, 5, 5},
                    KindRow{"WideSpread", &gml::spr_94, "2 snd_2", 16, 26, 14, 15, 3, 6, 20, true, -1, 0, 0},
                    KindRow{"FastShot", &gml::spr_138, "16 snd_16", 1, 20, 16, 10, 1, 2, 12, false, spr_52, 16, 4}),
    [](const testing::TestParamInfo<KindRow>& info) { return info.param.name; });

TEST_F(Gunfire, TheKindsTableHoldsFourKindsOfSevenSprites)
{
    size_t sprites = 0;
    std::vector<int32_t> projectiles;
    for (const gml::GunKind& kind : gml::GunKinds()) {
        // A kind with fewer sprites than the array holds has null entries, which are not counted.
        for (const GMLVarHandle* sprite : kind.sprites)
            sprites += sprite ? 1 : 0;
        projectiles.push_back(kind.projectiles);
    }
    EXPECT_EQ(gml::GunKinds().size(), 4u);
    EXPECT_EQ(sprites, 7u);
    EXPECT_EQ(projectiles, (std::vector<int32_t>{1, 8, 16, 1}));
}

// A muzzle in a wall: impacts at the enemy instead of projectiles; the round, the shake and the case still go.
TEST_F(Gunfire, AMuzzleInAWallMakesImpactsAtTheEnemy)
{
    GMLObjectInstance* enemy = Gunman(gml::spr_43, {"....", ".@#.", "...."});
    // One impact replaces each projectile the sprite's kind would have fired.
    for (const auto& [sprite, impacts] : {std::pair{&gml::spr_43, size_t{1}}, std::pair{&gml::spr_114, size_t{8}}}) {
        Arm(enemy, *sprite);
        ScriptRandom(std::vector<int32_t>(40, kHalf));
        Shoot(enemy);
        EXPECT_EQ(Count(obj_enemy_bullet), 0u);
        EXPECT_EQ(Count(obj_effect_18), impacts);
        EXPECT_EQ(Count(obj_effect_35), 1u);
        EXPECT_EQ(Int(enemy, gml::kSlot_ammo), 4);
        EXPECT_GT(gml::Global(gml::kGlobal_screen_shake).ToInt(), 0);
        EXPECT_EQ(gml::Global(gml::kGlobal_temp_angle).ToReal(), 0);
    }
    LeaveUndrawn();
}

TEST_F(Gunfire, ASpreadWithTheLastRoundFiresEightThenNothing)
{
    GMLObjectInstance* enemy = Gunman(gml::spr_114);
    gml::Var(enemy, gml::kSlot_ammo) = 1;
    ScriptRandom(std::vector<int32_t>(40, kHalf));
    Shoot(enemy);
    EXPECT_EQ(Count(obj_enemy_bullet), 8u);
    EXPECT_EQ(Int(enemy, gml::kSlot_ammo), 0);
    // With the delay cleared, empty ammo is the one thing left to stop the second call.
    gml::Var(enemy, gml::kSlot_delay_timer) = 0;
    Shoot(enemy);
    EXPECT_EQ(Count(obj_enemy_bullet), 8u);
    EXPECT_EQ(Int(enemy, gml::kSlot_delay_timer), 0) << "no rounds: not even the countdown";
    LeaveUndrawn();
}

TEST_F(Gunfire, ASpriteWithoutAGunFiresNothingAndKeepsTheCountdown)
{
    GMLObjectInstance* enemy = Gunman(gml::spr_34);
    // A delay above 0 would reveal a countdown (2) as well as a restart.
    gml::Var(enemy, gml::kSlot_delay_timer) = 3;
    Shoot(enemy);
    EXPECT_EQ(Count(obj_enemy_bullet), 0u);
    EXPECT_EQ(Int(enemy, gml::kSlot_delay_timer), 3);
    EXPECT_EQ(Int(enemy, gml::kSlot_ammo), 5);
}

} // namespace
