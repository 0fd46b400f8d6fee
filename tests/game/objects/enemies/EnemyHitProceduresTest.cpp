/*
 * Runs the steps of a player's bullet hitting an enemy one at a time: the glass alert, the pellet
 * count, the long-shot caption, the blood bursts and the kill award. A test builds a small room,
 * writes the slots and globals that the step reads, calls it directly and then looks at the slots,
 * captions and instance counts it leaves. Random draws are scripted as zeros, so expected counts
 * follow from the fixed parts of the formulas. Two parameterised suites put the same steps through
 * the forms that different enemies use, and hooks passed in the step structs show the order inside
 * a call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/EnemyHitProcedures.h"
#include "game/scripts/combat/BloodSpray.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;
using gml::Global;

// Who builds their hit from which form of the procedures: the enemy parent's shot today; the bleeding melee enemy
// (plain alert) and the pop-up gunman (flag-327 gates) take the other rows when they are built.
struct AlertCase {
    const char* name; // the user of this form
    // Plain gives both onlookers state 2 and timer 50. SpriteAware looks at the sprite and leaves
    // the onlooker with spr_34 in state 0 with timer 5.
    gml::GlassAlertVariant variant;
    // With the gate on, a bullet whose flag 327 is 1 raises no caption. The alert itself is not
    // gated: both gated rows expect the same states and timers.
    bool gated;
    int32_t flag327;
    int32_t unarmedState;
    int32_t unarmedTimer;
    int32_t pistolTimer;
    std::vector<std::string> captions;
};

// EnemyWorld already is a test fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second testing::Test base.
class GlassAlertForms : public EnemyWorld, public testing::WithParamInterface<AlertCase> {};

TEST_P(GlassAlertForms, DifferInTheAlertAndTheCaptionGate)
{
    const AlertCase& c = GetParam();
    BuildRoom({"P.....", "......", "......"});
    gml::GMLObjectInstance* victim = MakeEnemy(40, 24);
    gml::GMLObjectInstance* unarmed = MakeEnemy(72, 8);
    Slot(unarmed, gml::kSlot_sprite_index) = spr_34;
    gml::GMLObjectInstance* pistol = MakeEnemy(72, 40);
    // This onlooker is the control: it ends in state 2 with timer 50 in all four rows, so a
    // difference between the variants shows on the spr_34 onlooker alone.
    Slot(pistol, gml::kSlot_sprite_index) = spr_94;
    gml::GMLObjectInstance* bullet = MakeBullet(40, 24, 0, 30, 24);
    // This flag makes the hit count as one through glass. Left unset, the call returns
    // NotThroughGlass and changes nothing the next test looks at.
    Slot(bullet, gml::kSlot_world_flag_311) = 1;
    Slot(bullet, gml::kSlot_enemy_flag_327) = c.flag327;
    Global(gml::kGlobal_attacker) = Slot(victim, gml::kSlot_id);
    std::vector<std::string> order;
    gml::GlassAlertSteps steps;
    steps.variant = c.variant;
    steps.captionGated = c.gated;
    // The hook notes how many captions exist when it runs. That number must already equal the
    // final one, 1 in the open rows and 0 in the shut one, which proves that the caption step
    // comes first. Returning false lets the call end as Alerted.
    steps.afterCaption = [&] {
        order.push_back("between, captions " + std::to_string(Captions().size()));
        return false;
    };
    EXPECT_EQ(gml::EnemyGlassShotAlert(victim, bullet, steps), gml::GlassAlertResult::Alerted);
    EXPECT_EQ(order, std::vector<std::string>{"between, captions " + std::to_string(c.captions.size())});
    EXPECT_EQ(Int(unarmed, gml::kSlot_ai_state), c.unarmedState);
    EXPECT_EQ(Int(unarmed, gml::kSlot_alert_timer), c.unarmedTimer);
    EXPECT_EQ(Int(pistol, gml::kSlot_ai_state), 2);
    EXPECT_EQ(Int(pistol, gml::kSlot_alert_timer), c.pistolTimer);
    EXPECT_EQ(Captions(), c.captions);
}

INSTANTIATE_TEST_SUITE_P(
    Users, GlassAlertForms,
    testing::Values(AlertCase{"EnemyParentSpriteAware", gml::GlassAlertVariant::SpriteAware, false, 0, 0, 5, 50,
                              {"<1545>"}},
                    AlertCase{"BleedingMeleePlain", gml::GlassAlertVariant::Plain, false, 0, 2, 50, 50, {"<1545>"}},
                    AlertCase{"PopUpGunmanGatedOpen", gml::GlassAlertVariant::SpriteAware, true, 0, 0, 5, 50,
                              {"<1545>"}},
                    AlertCase{"PopUpGunmanGatedShut", gml::GlassAlertVariant::SpriteAware, true, 1, 0, 5, 50, {}}),
    [](const testing::TestParamInfo<AlertCase>& info) { return std::string(info.param.name); });

class HitProcedures : public EnemyWorld {};

TEST_F(HitProcedures, ABulletThatMissedTheGlassAlertsNobody)
{
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* victim = MakeEnemy(40, 24);
    gml::GMLObjectInstance* bullet = MakeBullet(40, 24, 0, 30, 24);
    // A marker value: if the alert stored a position in spite of the missing flag, the 9 would be
    // overwritten.
    Global(gml::kGlobal_alert_x) = 9;
    EXPECT_EQ(gml::EnemyGlassShotAlert(victim, bullet, {}), gml::GlassAlertResult::NotThroughGlass);
    EXPECT_EQ(Int(victim, gml::kSlot_ai_state), 0);
    EXPECT_EQ(Global(gml::kGlobal_alert_x).ToInt(), 9);
    EXPECT_TRUE(Captions().empty());
}

TEST_F(HitProcedures, ThePelletCountsInsertionPointsSeeTheEnlargedMask)
{
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* enemy = MakeEnemy(40, 24);
    MakeBullet(45, 24, 0, 30, 24); // 5 px right: outside the 8 x 8 body, inside it enlarged by half
    MakeBullet(70, 24, 0, 30, 24);
    Global(gml::kGlobal_attacker) = Slot(enemy, gml::kSlot_id);
    std::vector<std::string> seen;
    // Records count and scale at both hooks. The body reaches 4 px from its centre, and 4 x 1.5 =
    // 6 once enlarged, so x = 45 lies within 34 to 46 and x = 70 does not. The scale must already
    // be 1.5 at the reset, before the counting.
    auto look = [&](const char* when) {
        seen.push_back(std::string(when) + " count " + std::to_string(Int(enemy, gml::kSlot_enemy_value_68)) +
                       " scale " + Number(Real(enemy, gml::kSlot_image_xscale)));
    };
    gml::PelletCountSteps steps;
    steps.afterReset = [&] { look("after reset"); };
    steps.beforeScaleBack = [&] { look("before scale back"); };
    ScriptRandom(DrawList().Zeros(2));
    gml::EnemyPelletCount(enemy, steps);
    EXPECT_EQ(seen, (std::vector<std::string>{"after reset count 0 scale 1.5", "before scale back count 1 scale 1.5"}));
    EXPECT_EQ(Real(enemy, gml::kSlot_image_xscale), 1.0);
    EXPECT_EQ(Count(obj_player_bullet), 1u) << "the far bullet is not counted";
}

TEST_F(HitProcedures, TheLongShotGateShutsOnFlag327)
{
    BuildRoom({"P.....", "......"});
    // A flight of 200 px is beyond the 150 px limit, so only the gate can hold the caption back.
    gml::GMLObjectInstance* bullet = MakeBullet(200, 24, 0, 0, 24);
    Slot(bullet, gml::kSlot_enemy_flag_327) = 1;
    gml::EnemyLongShotCheck(bullet, true);
    EXPECT_TRUE(Captions().empty());
    // Same bullet, flag still 1, but the caller asks for no gate. The single caption afterwards
    // comes from this call, as the list was empty before it.
    gml::EnemyLongShotCheck(bullet, false);
    EXPECT_EQ(Captions(), std::vector<std::string>{"<1518>"});
}

TEST_F(HitProcedures, TheBurstsOfNoPelletMakeOneDrop)
{
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* enemy = MakeEnemy(40, 24);
    Slot(enemy, gml::kSlot_enemy_value_68) = 0;
    Slot(enemy, gml::kSlot_attack_angle) = 0;
    // With N = 0 the first and last runs are empty and the middle one is 1 + random(0), hence the
    // one drop. The six draws agree with the sum in HitForms: 4 x 0 + 1 + 1 + 4 x 1 + 5 x 0.
    ScriptRandom(DrawList().Zeros(1 + 4 + 1));
    gml::EnemyHitBloodBursts(enemy);
    EXPECT_EQ(Count(obj_gore_15), 1u);
    EXPECT_EQ(Count(obj_gore_13), 0u);
}

TEST_F(HitProcedures, TheKillAwardTakesTheCallersShares)
{
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* enemy = MakeEnemy(40, 24);
    Global(gml::kGlobal_combo_multiplier) = 2;
    // The popup shows the multiplied sum, 2 x (50 + 25) = 150, while the bonus and kill totals
    // take the plain shares.
    gml::EnemyKillAward(enemy, 50, 25);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), "+150<1474>");
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToInt(), 50);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToInt(), 25);
    EXPECT_EQ(Count(obj_enemy_parent), 1u) << "the award neither destroys the enemy";
    EXPECT_EQ(Count(obj_corpse), 0u) << "nor leaves its corpse";
}

// The callers' forms of the bursts and the award side by side, for two counted bullets at multiplier 2: the
// enemy parent's plain shot (2N, 1 + random(N), N; flash and combo caption), the small family's stationary 457
// (6N, 6, N + 4) and 458 (5N, 6, 4N) and its other members (the plain runs), all three without flash or caption,
// with B = 100 + 20N and K = 80; and the two-gun enemy's death (no kill share, B = 2000 + 20 wounds).
struct HitFormCase {
    const char* name;
    gml::BloodSprayRuns runs;
    // The caller works out its share beforehand: the small family's 140 is 100 + 20 x 2, the
    // two-gun enemy's 2140 is 2000 + 20 x 7.
    double bonus;
    double kill;
    bool announce;
    size_t drops;  // obj_gore_15 on zero draws
    size_t chunks; // obj_gore_13
    std::string popup;
    size_t captions;
};

class HitForms : public EnemyWorld, public testing::WithParamInterface<HitFormCase> {};

TEST_P(HitForms, DifferInTheirRunsAndTheirAward)
{
    const HitFormCase& c = GetParam();
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* enemy = MakeEnemy(40, 24);
    Slot(enemy, gml::kSlot_enemy_value_68) = 2;
    Slot(enemy, gml::kSlot_attack_angle) = 0;
    Global(gml::kGlobal_combo_multiplier) = 2;
    const int32_t splatter = int32_t(c.runs.middleBase);
    // On a zero draw the middle run is just its base, so the length is known in advance.
    // ShotBlood(2) needs 4 x 4 + 1 + 1 + 4 x 1 + 5 x 2 = 32 draws, and Stationary457 needs 48 + 6
    // + 1 + 24 + 30 = 109.
    ScriptRandom(DrawList().Zeros(4 * c.runs.first + splatter + 1 + 4 * splatter + 5 * c.runs.last));
    gml::EnemyHitBloodBursts(enemy, c.runs);
    gml::EnemyKillAward(enemy, c.bonus, c.kill, c.announce);
    EXPECT_EQ(Count(obj_gore_15), c.drops);
    EXPECT_EQ(Count(obj_gore_13), c.chunks);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), c.popup);
    EXPECT_EQ(Captions().size(), c.captions);
}

INSTANTIATE_TEST_SUITE_P(
    Callers, HitForms,
    testing::Values(HitFormCase{"EnemyParentShot", gml::ShotBlood(2), 100, 80, true, 4 + 1, 2, "+360<1474>", 1},
                    HitFormCase{"Stationary457", {12, 6, 2, 6}, 140, 80, false, 12 + 6, 6, "+440<1474>", 0},
                    HitFormCase{"Stationary458", {10, 6, 2, 8}, 140, 80, false, 10 + 6, 8, "+440<1474>", 0},
                    HitFormCase{"SmallFamilyPlain", gml::ShotBlood(2), 140, 80, false, 4 + 1, 2, "+440<1474>", 0},
                    HitFormCase{"TwoGunDeath", gml::ShotBlood(2), 2140, 0, false, 4 + 1, 2, "+4280<1474>", 0}),
    [](const testing::TestParamInfo<HitFormCase>& info) { return std::string(info.param.name); });

} // namespace
