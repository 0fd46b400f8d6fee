#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/Enemy658.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;
using gml::Global;

constexpr double kGunX = 40, kGunY = 24;

class PopUpGunman : public EnemyWorld {
protected:
    // The gunman at (40, 24) (his create draws nothing), the player at (104, 8) in sight unless `hidden`.
    gml::GMLObjectInstance* Ready(bool withPlayer = true)
    {
        m_moreSprites = {spr_1124};
        BuildRoom({withPlayer ? "......P." : "........", "........"});
        return Create(obj_enemy_658, kGunX, kGunY)->instance;
    }
    void Steps(gml::GMLObjectInstance* gunman, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            gml::obj_enemy_658_step(gunman, gunman);
    }
};

TEST_F(PopUpGunman, StartsDownWithTwentyRoundsAndNoSpareHit)
{
    gml::GMLObjectInstance* gunman = Ready();
    EXPECT_EQ(Real(gunman, gml::kSlot_image_index), 5.0);
    EXPECT_EQ(Real(gunman, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Int(gunman, gml::kSlot_ammo), 20);
    EXPECT_EQ(Int(gunman, gml::kSlot_hit_timer), 0);
    EXPECT_EQ(Int(gunman, gml::kSlot_delay_timer), -1);
}

// In sight from his first step he rises 0.25 a step facing `facing`, fully up in step 20, and with delay_timer still
// at its default -1 fires at once: 24 px ahead, 4 degrees either way, speed 16, sound 10; the recoil stays. Then he
// turns toward the player by 10 degrees a step and fires every third step.
TEST_F(PopUpGunman, RisesThenFiresAtOnceAndEveryThirdStep)
{
    gml::GMLObjectInstance* gunman = Ready();
    gml::GMLObjectInstance* window = Create(obj_window_55, 8, 40)->instance;
    Slot(gunman, gml::kSlot_facing) = 45;
    Steps(gunman, 19);
    EXPECT_EQ(Real(gunman, gml::kSlot_image_index), 0.25);
    EXPECT_EQ(Int(window, gml::kSlot_solid), 0) << "the sight test leaves the windows non-solid";
    EXPECT_EQ(Real(gunman, gml::kSlot_direction), 45.0) << "he rises facing his rest";
    EXPECT_EQ(Count(obj_enemy_bullet), 0u);

    ScriptRandom({0});
    Steps(gunman, 1);
    EXPECT_EQ(Real(gunman, gml::kSlot_image_index), 0.0);
    ASSERT_EQ(Count(obj_enemy_bullet), 1u);
    gml::GMLObjectInstance* bullet = First(obj_enemy_bullet);
    EXPECT_DOUBLE_EQ(Real(bullet, gml::kSlot_x), kGunX + gml::lengthdir_x(24, 45));
    EXPECT_DOUBLE_EQ(Real(bullet, gml::kSlot_y), kGunY + gml::lengthdir_y(24, 45));
    EXPECT_EQ(Real(bullet, gml::kSlot_direction), 41.0);
    EXPECT_EQ(Real(bullet, gml::kSlot_image_angle), 41.0);
    EXPECT_EQ(Real(bullet, gml::kSlot_speed), 16.0);
    EXPECT_EQ(Int(gunman, gml::kSlot_enemy_amount_70), 1);
    EXPECT_EQ(SoundLines(), std::vector<std::string>{"sound play 10 snd_10 gain 1"});

    Steps(gunman, 1);
    EXPECT_EQ(Real(gunman, gml::kSlot_direction), 35.0) << "10 degrees toward the player, at about 14";
    Steps(gunman, 1);
    EXPECT_EQ(Count(obj_enemy_bullet), 1u);
    ScriptRandom({DrawOf(8, 8) - 1});
    Steps(gunman, 1);
    EXPECT_EQ(Count(obj_enemy_bullet), 2u) << "the second shot in the third step after the first";
    EXPECT_EQ(Int(gunman, gml::kSlot_enemy_amount_70), 1);
}

// With no player he sinks back down and stays there, his pause held at 20, facing his rest; a placed gunman without
// `facing` reads the undefined value as 0 and rests facing right (kept as the runtime reads it).
TEST_F(PopUpGunman, WithoutAPlayerHeSinksAndRestsFacingRight)
{
    gml::GMLObjectInstance* gunman = Ready(false);
    Slot(gunman, gml::kSlot_image_index) = 0;
    Slot(gunman, gml::kSlot_direction) = 200;
    Steps(gunman, 1);
    EXPECT_EQ(Real(gunman, gml::kSlot_image_index), 0.25);
    EXPECT_EQ(Int(gunman, gml::kSlot_ai_state), 1);
    EXPECT_EQ(Int(gunman, gml::kSlot_delay_timer), 20);
    EXPECT_EQ(Real(gunman, gml::kSlot_direction), 0.0);
    Steps(gunman, 30);
    EXPECT_EQ(Real(gunman, gml::kSlot_image_index), 5.0);
    EXPECT_EQ(Count(obj_enemy_bullet), 0u);
}

// After a time without view, the first shot comes 20 steps after he is fully up.
TEST_F(PopUpGunman, AfterLosingSightTheFirstShotWaitsTwentySteps)
{
    gml::GMLObjectInstance* gunman = Ready();
    Slot(gunman, gml::kSlot_delay_timer) = 20;
    Slot(gunman, gml::kSlot_image_index) = 0;
    Steps(gunman, 20);
    EXPECT_EQ(Count(obj_enemy_bullet), 0u);
    ScriptRandom({0});
    Steps(gunman, 1);
    EXPECT_EQ(Count(obj_enemy_bullet), 1u);
}

struct GunmanHitCase {
    const char* name;
    double frame;
    int32_t pellets;
    bool unarmed;      // sprite 34
    bool noAward;      // the bullet's enemy_flag_327 set
    int32_t choose;    // the corpse sprite's draw
    const gml::GMLVarHandle* corpse; // null: no death
    double score;
};

class GunmanHits : public PopUpGunman, public testing::WithParamInterface<GunmanHitCase> {};

// A hit while he is down (frame above 4) does nothing at all; up, every hit kills (no spare hit): the award
// B = 100 + 20 a pellet, K = 80 (40 unarmed), the corpse by the pellets and, armed, his weapon across the shot.
TEST_P(GunmanHits, DoNothingWhileDownAndKillWhileUp)
{
    const GunmanHitCase& c = GetParam();
    gml::GMLObjectInstance* gunman = Ready();
    Slot(gunman, gml::kSlot_image_index) = c.frame;
    if (c.unarmed)
        Slot(gunman, gml::kSlot_sprite_index) = gml::spr_34;
    std::vector<gml::GMLObjectInstance*> bullets;
    for (int32_t i = 0; i < c.pellets; ++i)
        bullets.push_back(MakeBullet(kGunX + i, kGunY, 10, kGunX - 200, kGunY));
    Slot(bullets[0], gml::kSlot_enemy_flag_327) = c.noAward ? 1 : 0;
    DrawList draws;
    if (c.corpse) {
        draws.Then(HitDraws(c.pellets));
        if (c.pellets == 1)
            draws.Then(0);
        // The corpse's create, its sprite, frame and speed; the weapon's direction and speed.
        draws.Zeros(2).Then(c.choose).Zeros(2).Zeros(c.unarmed ? 0 : 2);
    }
    ScriptRandom(draws);
    gml::obj_enemy_658_collision_obj_player_bullet(gunman, bullets[0]);
    EXPECT_EQ(GetRandomLeftCount(), 0);
    if (!c.corpse) {
        EXPECT_EQ(Count(obj_gore_15), 0u);
        EXPECT_EQ(Count(obj_player_bullet), size_t(c.pellets));
        EXPECT_EQ(Count(obj_enemy_658), 1u);
        EXPECT_TRUE(Captions().empty());
        return;
    }
    EXPECT_EQ(Count(obj_enemy_658), 0u);
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), c.score);
    EXPECT_EQ(Captions(), c.noAward ? std::vector<std::string>{} : std::vector<std::string>{"<1518>"});
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_TRUE(Slot(corpse, gml::kSlot_sprite_index) == *c.corpse);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 1.0);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 10.0);
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_speed), 1.5 + 0.15 * c.pellets);
    EXPECT_EQ(Count(obj_thrown_weapon), c.unarmed ? 0u : 1u);
    if (!c.unarmed) {
        gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
        EXPECT_EQ(Real(weapon, gml::kSlot_direction), 10.0 - 70 + 360);
        EXPECT_EQ(Real(weapon, gml::kSlot_speed), 2.0);
        EXPECT_EQ(Int(weapon, gml::kSlot_ammo), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GunmanHits,
    testing::Values(GunmanHitCase{"DownAt4_25", 4.25, 1, false, false, 0, nullptr, 0},
                    GunmanHitCase{"UpAt4OnePellet", 4, 1, false, false, 0, &gml::spr_264, 200},
                    GunmanHitCase{"OnePelletThirdCorpse", 0, 1, false, false, kThirdOfThree, &gml::spr_266, 200},
                    GunmanHitCase{"TwoPellets", 0, 2, false, false, 0, &gml::spr_265, 220},
                    GunmanHitCase{"UnarmedHalfKillShareNoWeapon", 0, 1, true, false, 0, &gml::spr_264, 160},
                    GunmanHitCase{"Flag327NoAwardNorCaption", 0, 1, false, true, 0, &gml::spr_264, 0}),
    [](const testing::TestParamInfo<GunmanHitCase>& info) { return std::string(info.param.name); });

struct GunmanDrawCase {
    const char* name;
    double frame;
    std::vector<int32_t> sprites;
};

class GunmanDraw : public PopUpGunman, public testing::WithParamInterface<GunmanDrawCase> {};

// Fully up: the armed body and the gunman over it, the gunman shaken by the recoil (y drawn first); else his own
// sprite. Every shadow lies right under its sprite, all turned by direction.
TEST_P(GunmanDraw, ArmedWhenFullyUp)
{
    const GunmanDrawCase& c = GetParam();
    gml::GMLObjectInstance* gunman = Ready();
    Slot(gunman, gml::kSlot_image_index) = c.frame;
    Slot(gunman, gml::kSlot_direction) = 30;
    Slot(gunman, gml::kSlot_enemy_amount_70) = 1;
    SpriteItemLog log;
    if (c.frame == 0)
        ScriptRandom({DrawOf(0.25, 0.5), 0, 0, DrawOf(0.25, 0.5)});
    gml::obj_enemy_658_draw(gunman, gunman);
    std::vector<int32_t> sprites;
    for (const gml::GMLSpriteDraw& item : log.items) {
        sprites.push_back(item.spriteIndex);
        EXPECT_EQ(item.rotation, 30.0f);
    }
    EXPECT_EQ(sprites, c.sprites);
    ASSERT_GE(log.items.size(), 2u);
    EXPECT_EQ(log.items[0].alpha, 0.5f);
    EXPECT_EQ(log.items[0].x, float(kGunX)) << "no shadow offset";
    if (c.frame == 0) {
        EXPECT_EQ(GetRandomLeftCount(), 0);
        EXPECT_EQ(log.items[2].x, float(kGunX - 1));
        EXPECT_EQ(log.items[2].y, float(kGunY - 0.75));
        EXPECT_EQ(log.items[3].x, float(kGunX - 0.75));
        EXPECT_EQ(log.items[3].y, float(kGunY - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GunmanDraw,
                         testing::Values(GunmanDrawCase{"FullyUp", 0, {spr_1124, spr_1124, spr_43, spr_43}},
                                         GunmanDrawCase{"Rising", 0.25, {spr_132, spr_132}}),
                         [](const testing::TestParamInfo<GunmanDrawCase>& info) { return std::string(info.param.name); });

} // namespace
