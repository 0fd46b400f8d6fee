#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/enemies/Enemy162.h"
#include "game/objects/enemies/Enemy392.h"
#include "game/objects/enemies/EnemyBleeding.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;
using gml::Global;

using Handler = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);

constexpr double kBleedX = 40, kBleedY = 24;

// The two enemies that a shot only wounds, side by side.
struct Bleeder {
    const char* name;
    int32_t object;
    Handler step;
    Handler hit;
    Handler animationEnd;
    Handler draw;
    const gml::GMLVarHandle* fall;
    const gml::GMLVarHandle* corpse;
    double fallenCorpseFrame;   // with every draw 0
    int32_t fallenFrameDraws;   // draws the fallen corpse's frame makes
    int32_t movingFrameDraws;   // the same for a moving death's corpse
    bool dropsPart;             // a moving death leaves obj_gore_399 (sprite 728) at half speed
};

const Bleeder k392{"Enemy392",
                   obj_enemy_392,
                   &gml::obj_enemy_392_step,
                   &gml::obj_enemy_392_collision_obj_player_bullet,
                   &gml::obj_enemy_392_animation_end,
                   &gml::obj_enemy_392_draw,
                   &gml::spr_718,
                   &gml::spr_721,
                   3,
                   0,
                   0,
                   true};
const Bleeder k162{"Enemy162",
                   obj_enemy_162,
                   &gml::obj_enemy_162_step,
                   &gml::obj_enemy_162_collision_obj_player_bullet,
                   &gml::obj_enemy_162_animation_end,
                   &gml::obj_enemy_162_draw,
                   &gml::spr_343,
                   &gml::spr_341,
                   2,
                   1,
                   1,
                   false};

std::string NameOf(const Bleeder& b) { return b.name; }

class BleedingEnemy : public EnemyWorld {
protected:
    // The enemy at (40, 24), its create's three draws 0, in a room with the player far off and a window.
    gml::GMLObjectInstance* Ready(const Bleeder& b, double speed)
    {
        // Their sprites and the legs (8 x 8, 30 frames) after the kit's own.
        m_moreSprites = {spr_717, spr_718, spr_719, spr_720, spr_721, spr_728, spr_339,
                         spr_340, spr_341, spr_342, spr_343, spr_716};
        BuildRoom({"......P.", "........"});
        gml::GMLObjectInstance* enemy = MakeEnemy(kBleedX, kBleedY, b.object, {0, 0, 0});
        Slot(enemy, gml::kSlot_speed) = speed;
        m_window = Create(obj_window_55, 120, 24)->instance;
        return enemy;
    }
    // pellets bullets on the enemy, the first one colliding.
    void Shoot(const Bleeder& b, gml::GMLObjectInstance* enemy, int32_t pellets)
    {
        std::vector<gml::GMLObjectInstance*> bullets;
        for (int32_t i = 0; i < pellets; ++i)
            bullets.push_back(MakeBullet(kBleedX + i, kBleedY, 0, kBleedX - 100, kBleedY));
        ScriptRandom(HitDraws(pellets));
        b.hit(enemy, bullets[0]);
    }
    bool WindowSolid() const { return Int(m_window, gml::kSlot_solid) != 0; }

    gml::GMLObjectInstance* m_window = nullptr;
};

class BleedsOut : public BleedingEnemy, public testing::WithParamInterface<Bleeder> {};

// One pellet on a standing enemy: a tick every 4 steps from the first step after the hit, 1.25 blood each, so the
// 96th tick (step 381) empties the 120. It falls, the lock on it goes with the lock-off sound, the award is
// (500 + 20 + 150) x 1; the fall's end leaves a corpse sliding back. The windows are never left solid.
TEST_P(BleedsOut, OnePelletKillsAtThe96thTickInStep381)
{
    const Bleeder& b = GetParam();
    gml::GMLObjectInstance* enemy = Ready(b, 0);
    Slot(enemy, gml::kSlot_direction) = 30;
    Global(gml::kGlobal_lock_target) = Slot(enemy, gml::kSlot_id);
    Shoot(b, enemy, 1);
    ASSERT_EQ(Int(enemy, gml::kSlot_enemy_value_167), 1);

    ScriptRandom(DrawList().Zeros(96));
    int32_t solidAfter = 0;
    for (int32_t step = 1; step <= 380; ++step) {
        b.step(enemy, enemy);
        solidAfter += WindowSolid() ? 1 : 0;
    }
    EXPECT_EQ(solidAfter, 0) << "every exit of the step makes the windows non-solid again";
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_value_330), 1.25);
    EXPECT_FALSE(Slot(enemy, gml::kSlot_sprite_index) == *b.fall);
    EXPECT_EQ(Count(obj_score_popup), 0u);

    b.step(enemy, enemy);
    EXPECT_EQ(GetRandomLeftCount(), 0) << "one draw per tick, none between";
    EXPECT_TRUE(Slot(enemy, gml::kSlot_sprite_index) == *b.fall);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 1.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0.15);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToReal(), -1234.0);
    EXPECT_EQ(m_scripts.Of("scr_play_lock_off_sound").size(), 1u);
    EXPECT_FALSE(WindowSolid());
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 670.0);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 520.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 150.0);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), "+670<1474>");
    EXPECT_EQ(Count(obj_corpse), 0u) << "the standing death falls first";

    // The corpse's create draws two numbers, then its frame.
    ScriptRandom(DrawList().Zeros(2 + b.fallenFrameDraws));
    b.animationEnd(enemy, enemy);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_TRUE(Slot(corpse, gml::kSlot_sprite_index) == *b.corpse);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), b.fallenCorpseFrame);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 30.0 + 180) << "facing back, as a heading in 0 to 360";
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 30.0 + 180);
    EXPECT_EQ(Real(corpse, gml::kSlot_speed), 0.5);
    EXPECT_EQ(Count(b.object), 0u);
}

// Several pellets make larger, more frequent ticks: three bleed every step after the first wait of one.
TEST_P(BleedsOut, MoreWoundsBleedFaster)
{
    const Bleeder& b = GetParam();
    gml::GMLObjectInstance* enemy = Ready(b, 0);
    Shoot(b, enemy, 3);
    ScriptRandom(DrawList().Zeros(2));
    b.step(enemy, enemy);
    b.step(enemy, enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_value_330), 120 - 1.75) << "a tick, then a wait of 4 - 3";
    b.step(enemy, enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_value_330), 120 - 2 * 1.75);
}

// One time in four a tick drops blood within 8 px, the y offset drawn first.
TEST_P(BleedsOut, ATickDropsBloodOneTimeInFour)
{
    const Bleeder& b = GetParam();
    gml::GMLObjectInstance* enemy = Ready(b, 0);
    Shoot(b, enemy, 1);
    ScriptRandom(DrawList().Then(DrawOf(2, 4)).Then(DrawOf(4, 16)).Then(DrawOf(12, 16)));
    b.step(enemy, enemy);
    gml::GMLObjectInstance* drop = First(obj_gore_14);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(Position(drop), "(44, 20)");
}

// On a path 392's step ends before its AI (the windows non-solid all the same); 162 runs its AI on.
TEST_P(BleedsOut, OnAPathOnly162RunsItsAi)
{
    const Bleeder& b = GetParam();
    gml::GMLObjectInstance* enemy = Ready(b, 1);
    gml::GMLVarHandle path;
    gml::path_add(path);
    gml::path_start(enemy, enemy, path, 1);
    b.step(enemy, enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0.2);
    EXPECT_FALSE(WindowSolid());
    EXPECT_EQ(m_scripts.Of("scr_enemy_ai_").size(), b.object == obj_enemy_392 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, BleedsOut, testing::Values(k392, k162),
                         [](const testing::TestParamInfo<Bleeder>& info) { return NameOf(info.param); });

struct MovingDeathCase {
    const char* name;
    Bleeder enemy;
    int32_t pellets;
    double corpseFrame; // with every draw 0
};

class MovingDeath : public BleedingEnemy, public testing::WithParamInterface<MovingDeathCase> {};

// A moving enemy that dies becomes a corpse with its motion at once (its speed after the hit's 0.2 less); more
// than 3 pellets in one hit tear it (frame 0 or 1). 392 also loses a part at half its speed.
TEST_P(MovingDeath, LeavesACorpseWithItsMotion)
{
    const MovingDeathCase& c = GetParam();
    const Bleeder& b = c.enemy;
    gml::GMLObjectInstance* enemy = Ready(b, 1);
    Slot(enemy, gml::kSlot_direction) = 90;
    Global(gml::kGlobal_lock_target) = Slot(enemy, gml::kSlot_id);
    Shoot(b, enemy, c.pellets);
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_flag_274), c.pellets > 3 ? 1 : 0);
    if (c.pellets < 7)
        Slot(enemy, gml::kSlot_enemy_value_330) = 1;
    const int32_t frameDraws = c.pellets > 3 ? 1 : b.movingFrameDraws;
    ScriptRandom(DrawList().Zeros(1 + 2 + frameDraws));
    b.step(enemy, enemy);
    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_EQ(Count(b.object), 0u) << "dead at the next tick";
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_TRUE(Slot(corpse, gml::kSlot_sprite_index) == *b.corpse);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), c.corpseFrame);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 90.0);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 90.0);
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_speed), 0.8);
    EXPECT_EQ(Count(obj_gore_399), b.dropsPart ? 1u : 0u);
    if (b.dropsPart) {
        gml::GMLObjectInstance* part = First(obj_gore_399);
        EXPECT_TRUE(Slot(part, gml::kSlot_sprite_index) == gml::spr_728);
        EXPECT_DOUBLE_EQ(Real(part, gml::kSlot_speed), 0.4);
        EXPECT_EQ(Real(part, gml::kSlot_direction), 90.0);
    }
    EXPECT_EQ(m_scripts.Of("scr_play_lock_off_sound").size(), 0u) << "only a standing death releases the lock";
    const double bonus = 500 + 20 * c.pellets;
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), bonus);
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), bonus + 150);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovingDeath,
    testing::Values(MovingDeathCase{"SevenPellets392", k392, 7, 0}, MovingDeathCase{"OnePellet392", k392, 1, 2},
                    MovingDeathCase{"SevenPellets162", k162, 7, 0}, MovingDeathCase{"OnePellet162", k162, 1, 2}),
    [](const testing::TestParamInfo<MovingDeathCase>& info) { return std::string(info.param.name); });

// 162's corpses take frame 2 or 3 at random when not torn.
TEST_F(BleedingEnemy, Enemy162sWholeCorpseTakesFrame2Or3)
{
    gml::GMLObjectInstance* enemy = Ready(k162, 0);
    Slot(enemy, gml::kSlot_sprite_index) = gml::spr_343;
    ScriptRandom(DrawList().Zeros(2).Then(DrawOf(1.5, 2)));
    gml::obj_enemy_162_animation_end(enemy, enemy);
    EXPECT_EQ(Real(First(obj_corpse), gml::kSlot_image_index), 3.0);
}

// The fall of a standing 392 drops its loose part once, 6 px behind it, when frame 5 is reached.
TEST_F(BleedingEnemy, AFalling392DropsItsPartOnceAtFrame5)
{
    gml::GMLObjectInstance* enemy = Ready(k392, 0);
    Slot(enemy, gml::kSlot_sprite_index) = gml::spr_718;
    Slot(enemy, gml::kSlot_direction) = 90;
    Slot(enemy, gml::kSlot_image_index) = 4.85;
    gml::obj_enemy_392_step(enemy, enemy);
    EXPECT_EQ(Count(obj_gore_399), 0u);
    Slot(enemy, gml::kSlot_image_index) = 5;
    gml::obj_enemy_392_step(enemy, enemy);
    Slot(enemy, gml::kSlot_image_index) = 5.15;
    gml::obj_enemy_392_step(enemy, enemy);
    ASSERT_EQ(Count(obj_gore_399), 1u);
    gml::GMLObjectInstance* part = First(obj_gore_399);
    EXPECT_EQ(Position(part), "(40, 30)");
    EXPECT_EQ(Real(part, gml::kSlot_direction), 270.0);
    EXPECT_EQ(Real(part, gml::kSlot_speed), 1.0);
    EXPECT_TRUE(Slot(part, gml::kSlot_sprite_index) == gml::spr_728);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 0.0);
    EXPECT_TRUE(m_scripts.Of("scr_enemy_ai_392").empty()) << "a falling enemy does nothing else";
}

struct WoundCase {
    const char* name;
    int32_t pellets;      // bullets on the enemy (0: the colliding one lies off it)
    bool piercing;        // the colliding bullet flies on: a second collision counts it again
    double speed;         // before the hits
    double speedAfter;
    int32_t wounds;
    int32_t torn;
    size_t gore15;
};

class Wounds : public BleedingEnemy, public testing::WithParamInterface<WoundCase> {};

// The hit (one routine for both) only counts pellets into the wounds and makes blood; it never kills or scores.
TEST_P(Wounds, CountPelletsAndNeverKill)
{
    const WoundCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready(k392, c.speed);
    gml::GMLObjectInstance* bullet = MakeBullet(c.pellets > 0 ? kBleedX : kBleedX + 60, kBleedY, 0, kBleedX - 100, kBleedY);
    for (int32_t i = 1; i < c.pellets; ++i)
        MakeBullet(kBleedX + i, kBleedY, 0, kBleedX - 100, kBleedY);
    Slot(bullet, gml::kSlot_enemy_flag_184) = c.piercing ? 1 : 0;
    const int32_t counted = std::max(c.pellets, 0);
    ScriptRandom(HitDraws(counted));
    gml::obj_enemy_392_collision_obj_player_bullet(enemy, bullet);
    if (c.piercing) {
        ScriptRandom(HitDraws(counted));
        gml::obj_enemy_392_collision_obj_player_bullet(enemy, bullet);
    }
    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_speed), c.speedAfter);
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_value_167), c.wounds);
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_flag_274), c.torn);
    EXPECT_EQ(Count(obj_gore_15), c.gore15);
    EXPECT_EQ(Int(enemy, gml::kSlot_image_xscale), 1);
    EXPECT_EQ(Count(obj_enemy_392), 1u);
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 0.0);
    EXPECT_TRUE(Global(gml::kGlobal_attacker) == Slot(enemy, gml::kSlot_id));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Wounds,
    testing::Values(WoundCase{"OnePelletSlowsBy02", 1, false, 1, 0.8, 1, 0, 3},
                    WoundCase{"FourPelletsTearTheCorpse", 4, false, 1, 0.8, 4, 1, 9},
                    WoundCase{"APiercingBulletCountsAgain", 1, true, 1, 0.6, 2, 0, 6},
                    WoundCase{"ASlowEnemyKeepsItsSpeed", 1, false, 0.2, 0.2, 1, 0, 3},
                    WoundCase{"NoPelletLeavesOneBloodDrop", 0, false, 0, 0, 0, 0, 1}),
    [](const testing::TestParamInfo<WoundCase>& info) { return std::string(info.param.name); });

struct StrikeCase {
    const char* name;
    double swing;       // the AI's image_speed (0: the motion's 0.1)
    double playerAhead; // px along the heading 0
    double yscale;
    int32_t ringDraw;   // the draw of the ring's size
    int32_t ring;       // sparks in the ring; 0: no strike
};

class Strike392 : public BleedingEnemy, public testing::WithParamInterface<StrikeCase> {};

// Only on the step a swing starts (image_speed 0.5 or more after the AI) and with a player 16 px ahead: the kill,
// the strike point 35 degrees aside by image_yscale, a ring of 10 to 29 sparks at 1.8, 1.6, 1.4, 1.6, ..., 8 to 16
// loose sparks (all draws 0: 8), the flash and sound 48.
TEST_P(Strike392, StrikesOnTheStepASwingStarts)
{
    const StrikeCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready(k392, 1);
    Create(obj_player_variant_160, kBleedX + c.playerAhead, kBleedY);
    Slot(enemy, gml::kSlot_direction) = 0;
    Slot(enemy, gml::kSlot_image_yscale) = c.yscale;
    m_swing = c.swing;
    // The ring's size, then the loose sparks: nine bound tests around eight sparks of two draws each.
    if (c.ring > 0)
        ScriptRandom(DrawList().Then(c.ringDraw).Zeros(9 + 16));
    gml::obj_enemy_392_step(enemy, enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), 0.0);
    if (c.ring == 0) {
        EXPECT_TRUE(m_scripts.Of("scr_kill_player").empty());
        EXPECT_EQ(Count(obj_effect_397), 0u);
        EXPECT_TRUE(SoundLines().empty());
        return;
    }
    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_EQ(m_scripts.Of("scr_kill_player").size(), 1u);
    EXPECT_TRUE(Global(gml::kGlobal_attacker) == Slot(enemy, gml::kSlot_id));
    const double sx = kBleedX + gml::lengthdir_x(16, -35 * c.yscale), sy = kBleedY + gml::lengthdir_y(16, -35 * c.yscale);
    EXPECT_NEAR(Real(enemy, gml::kSlot_screen_array_224), sx, 1e-9);
    EXPECT_NEAR(Real(enemy, gml::kSlot_screen_flag_134), sy, 1e-9);
    std::vector<gml::InstanceRecord*> ring = InstancesOf(obj_effect_397);
    ASSERT_EQ(ring.size(), size_t(c.ring));
    const double speeds[] = {1.8, 1.6, 1.4, 1.6, 1.8};
    for (size_t i = 0; i < ring.size(); ++i) {
        gml::GMLObjectInstance* spark = ring[i]->instance;
        EXPECT_NEAR(Real(spark, gml::kSlot_direction), double(i) * 360 / c.ring, 1e-9);
        EXPECT_NEAR(Real(spark, gml::kSlot_speed), speeds[i % 4], 1e-9) << "spark " << i;
        EXPECT_EQ(Real(spark, gml::kSlot_image_angle), Real(spark, gml::kSlot_direction));
    }
    EXPECT_EQ(Count(obj_effect_396), 8u);
    ASSERT_EQ(Count(obj_effect_398), 1u);
    EXPECT_NEAR(Real(First(obj_effect_398), gml::kSlot_x), sx, 1e-9);
    EXPECT_EQ(SoundLines(), std::vector<std::string>{"sound play 48 snd_48 gain 1"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Strike392,
    testing::Values(StrikeCase{"SwingStartsWithAPlayerAhead", 1, 16, 1, 0, 10},
                    StrikeCase{"MirroredStrikePoint", 1, 16, -1, 0, 10},
                    StrikeCase{"TheLargestRing", 1, 16, 1, 32767, 29},
                    StrikeCase{"NotLaterInTheSwing", 0, 16, 1, 0, 0},
                    StrikeCase{"NoPlayerInReach", 1, 40, 1, 0, 0}),
    [](const testing::TestParamInfo<StrikeCase>& info) { return std::string(info.param.name); });

// 162's blow: only while its attack's image_speed 0.5 holds after the AI, a standing sprite walking first.
TEST_F(BleedingEnemy, Enemy162BlowsOnlyAsItsAttackStarts)
{
    gml::GMLObjectInstance* enemy = Ready(k162, 1);
    Create(obj_player_variant_160, kBleedX + 16, kBleedY);
    Slot(enemy, gml::kSlot_direction) = 0;
    gml::obj_enemy_162_step(enemy, enemy);
    EXPECT_TRUE(m_scripts.Of("scr_kill_player").empty()) << "walking at 0.1";
    m_idleSprites = {spr_716};
    Slot(enemy, gml::kSlot_sprite_index) = gml::spr_716;
    m_swing = 0.5;
    gml::obj_enemy_162_step(enemy, enemy);
    EXPECT_EQ(m_scripts.Of("scr_kill_player").size(), 1u);
    EXPECT_TRUE(Slot(enemy, gml::kSlot_sprite_index) == gml::spr_43) << "the walking sprite of the fake";
    EXPECT_TRUE(Global(gml::kGlobal_attacker) == Slot(enemy, gml::kSlot_id));
}

struct AnimationEndCase {
    const char* name;
    Bleeder enemy;
    const gml::GMLVarHandle* sprite;
    const gml::GMLVarHandle* after;
    double imageSpeed;
    double yscale;
    int32_t swingEnded;
};

class BleederAnimationEnd : public BleedingEnemy, public testing::WithParamInterface<AnimationEndCase> {};

TEST_P(BleederAnimationEnd, EndsSwingsAndStanding)
{
    const AnimationEndCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready(c.enemy, 1);
    Slot(enemy, gml::kSlot_sprite_index) = *c.sprite;
    Slot(enemy, gml::kSlot_image_speed) = 0.7;
    c.enemy.animationEnd(enemy, enemy);
    EXPECT_TRUE(Slot(enemy, gml::kSlot_sprite_index) == *c.after);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), c.imageSpeed);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_yscale), c.yscale);
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_flag_148), c.swingEnded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BleederAnimationEnd,
    testing::Values(
        AnimationEndCase{"Swing392WalksOn", k392, &gml::spr_719, &gml::spr_717, 0.2, 1, 1},
        AnimationEndCase{"Standing392Walks", k392, &gml::spr_720, &gml::spr_717, 0, 1, 0},
        AnimationEndCase{"Walking392Unchanged", k392, &gml::spr_717, &gml::spr_717, 0.7,
                         1, 0},
        AnimationEndCase{"Swing162Mirrors", k162, &gml::spr_340, &gml::spr_339, 0, -1, 1},
        AnimationEndCase{"Standing162Walks", k162, &gml::spr_716, &gml::spr_339, 0, 1,
                         0}),
    [](const testing::TestParamInfo<AnimationEndCase>& info) { return std::string(info.param.name); });

struct LegsCase {
    const char* name;
    Bleeder enemy;
    const gml::GMLVarHandle* sprite;
    bool legs;
};

class BleederDraw : public BleedingEnemy, public testing::WithParamInterface<LegsCase> {};

// The glow, then the legs (sprite 342 at twice the frame) unless falling or standing, then the body; all turned by
// direction, shadows one pixel off.
TEST_P(BleederDraw, LegsOnlyWhileWalking)
{
    const LegsCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready(c.enemy, 1);
    m_idleSprites = {spr_720, spr_716};
    Slot(enemy, gml::kSlot_sprite_index) = *c.sprite;
    Slot(enemy, gml::kSlot_image_index) = 3.5;
    Slot(enemy, gml::kSlot_direction) = 45;
    Slot(enemy, gml::kSlot_image_angle) = 10;
    Slot(enemy, gml::kSlot_attack_cooldown) = 2;
    SpriteItemLog log;
    ScriptRandom({0});
    c.enemy.draw(enemy, enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_attack_cooldown), 1.0);
    const int32_t legsSprite = spr_342;
    ASSERT_EQ(log.items.size(), c.legs ? 4u : 2u);
    for (const gml::GMLSpriteDraw& item : log.items)
        EXPECT_EQ(item.rotation, 45.0f);
    if (c.legs) {
        EXPECT_EQ(log.items[0].spriteIndex, legsSprite);
        EXPECT_EQ(log.items[0].subimage, 7);
        EXPECT_EQ(log.items[0].x, float(kBleedX + 1));
    } else {
        EXPECT_EQ(Int(enemy, gml::kSlot_active), 1);
    }
    EXPECT_EQ(log.items.back().subimage, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, BleederDraw,
                         testing::Values(LegsCase{"Walking392", k392, &gml::spr_717, true},
                                         LegsCase{"Falling392", k392, &gml::spr_718, false},
                                         LegsCase{"Standing392", k392, &gml::spr_720, false},
                                         LegsCase{"Walking162", k162, &gml::spr_339, true},
                                         LegsCase{"Collapsing162", k162, &gml::spr_343, false}),
                         [](const testing::TestParamInfo<LegsCase>& info) { return std::string(info.param.name); });

// The road through the frame: a volley of seven pellets on a walking 392 is counted by the collision pass; its
// next step bleeds it out at once into a torn corpse and a flying part, with the award of seven wounds.
TEST_F(BleedingEnemy, AVolleyOnAWalking392KillsItInTheNextFrame)
{
    gml::GMLObjectInstance* enemy = Ready(k392, 1);
    Slot(enemy, gml::kSlot_direction) = 0;
    for (int32_t i = 0; i < 7; ++i)
        MakeBullet(kBleedX + 2 + i % 3, kBleedY - 1 + i % 2, 0, kBleedX - 100, kBleedY);
    ScriptRandom(HitDraws(7).Zeros(1 + 2 + 1));
    Frame();
    EXPECT_EQ(Count(obj_player_bullet), 0u);
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_value_167), 7);
    EXPECT_EQ(Count(obj_enemy_392), 1u) << "the hit never kills";
    Frame();
    EXPECT_EQ(Count(obj_enemy_392), 0u);
    ASSERT_EQ(Count(obj_corpse), 1u);
    EXPECT_TRUE(Slot(First(obj_corpse), gml::kSlot_sprite_index) == gml::spr_721);
    EXPECT_EQ(Real(First(obj_corpse), gml::kSlot_image_index), 0.0) << "torn";
    EXPECT_EQ(Count(obj_gore_399), 1u);
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), (500 + 7 * 20 + 150) * 1.0);
    EXPECT_FALSE(WindowSolid());
}

// The rows of the shared bleed-out, side by side.
TEST(BleedingRows, DifferInSpritesFramesAndTheLostPart)
{
    ASSERT_EQ(gml::BleedingRows().size(), 2u);
    const gml::BleedingRow& a = gml::Enemy392Bleeding();
    const gml::BleedingRow& b = gml::Enemy162Bleeding();
    EXPECT_TRUE(a.lostPart != nullptr && b.lostPart == nullptr);
    EXPECT_EQ(a.moving.base, 2);
    EXPECT_FALSE(a.moving.random);
    EXPECT_EQ(a.fallen.base, 3);
    EXPECT_TRUE(b.moving.random && b.fallen.random);
    EXPECT_TRUE(!a.stopsOnFalling && b.stopsOnFalling);
}

} // namespace
