/*
 * Runs the two scripts by which a thrown object kills an enemy and checks score, popups, blood,
 * corpse and dropped weapon. In scr_thrown_weapon_hit_enemy the throw lodges and is used up; in
 * scr_thrown_weapon_kill_enemy it flies on and its earlier kills raise the score. Tests build the
 * world, call Ready to place the pair and reset the shared globals, adjust what the case needs,
 * queue the random draws and then call the script. The queue must follow the order in which the
 * script draws, so a step added or moved there shifts the later values. The last scenario uses the
 * real weapon table and queues no draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/combat/ThrownWeaponKills.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/scripts/combat/DeathWorld.h"

namespace {

using namespace gml::res;
using gml::Global;
using combattest::kHalfDraw;
using combattest::kTopDraw;

// The parentheses matter: they ask for count copies of draw, where braces would ask for a list of
// two values.
std::vector<int32_t> Repeat(size_t count, int32_t draw) { return std::vector<int32_t>(count, draw); }
// The first list is taken by value, so the caller's own list is unchanged and calls can be nested
// to build a queue piece by piece.
std::vector<int32_t> Join(std::vector<int32_t> a, const std::vector<int32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The enemy stands at (100, 100) with 7 rounds; the thrown object, flying along 0 degrees, touches it from
// (90, 100), its id in global.attacker.
class ThrownKill : public combattest::DeathWorld {
protected:
    // The draws of the lodged throw's blood: two drops and one more of 4, one of gore of 5.
    static constexpr size_t kLodgedBloodDraws = 2 * 4 + 4 + 5;

    // The defaults give an armed enemy in sprite 43; tests that want no weapon draws in the queue
    // pass sprite 34. Call it after BuildWorld and before setting case values, since it overwrites
    // the counter of the throw's kills.
    void Ready(int32_t thrownObject = obj_thrown_weapon, int32_t thrownFrame = 0, int32_t enemyObject = obj_enemy_28,
               const gml::GMLVarHandle& sprite = gml::spr_43)
    {
        m_enemy = MakeShowing(enemyObject, 100, 100, sprite);
        gml::Var(m_enemy, gml::kSlot_ammo) = 7;
        m_thrown = Make(thrownObject, 90, 100);
        gml::Var(m_thrown, gml::kSlot_image_index) = thrownFrame;
        gml::Var(m_thrown, gml::kSlot_direction) = 0;
        gml::Var(m_thrown, gml::kSlot_speed) = 6;
        gml::Var(m_thrown, gml::kSlot_enemy_value_167) = 0;
        // The global holds the thrown object's id, not a pointer to it.
        Global(gml::kGlobal_attacker) = gml::Var(m_thrown, gml::kSlot_id);
        // Starts above zero so that a test can see the script reset it to 0.
        Global(gml::kGlobal_setpiece_counter_608) = 5;
    }
    std::u16string Text(gml::GMLObjectInstance* popup) const
    {
        const std::u16string* text = gml::Var(popup, gml::kSlot_title_text).ToString();
        // ToString returns a pointer that may be null; the empty text then makes a comparison fail
        // instead of crashing the test.
        return text ? *text : u"";
    }
    // Ready sets both pointers. Tests go on reading variables such as busy and new_instance
    // through them after the script has removed the instances.
    gml::GMLObjectInstance* m_enemy = nullptr;
    gml::GMLObjectInstance* m_thrown = nullptr;
};

// ---- the throw lodges ----

struct LodgedCase {
    const char* name;
    const gml::GMLVarHandle* sprite;
    const gml::GMLVarHandle* chosenGun; // what scr_enemy_choose_gun gives, or null: nothing
    int32_t multiplier;
    // The points added to the score: 300 for an unarmed enemy and 800 for an armed one, times the
    // multiplier. Sprite 1408 at multiplier 3 gives 900, sprite 43 at multiplier 2 gives 1600.
    double score;
    // Equals the score for unarmed enemies, multiplier included, and is 0 for armed ones.
    double killPoints;
    std::u16string popup;
    int32_t weaponSprite; // the sprite whose weapon falls, or -1: none
};

class LodgedThrowPoints : public ThrownKill, public testing::WithParamInterface<LodgedCase> {};

TEST_P(LodgedThrowPoints, UnarmedEnemiesScoreKillPointsArmedOnesDropTheirWeapon)
{
    const LodgedCase& c = GetParam();
    BuildWorld();
    Ready(obj_thrown_weapon, 0, obj_enemy_28, *c.sprite);
    // Armed or not is decided after this choice: an enemy in sprite 34 that is given sprite 114
    // scores 800 and drops that gun.
    m_chosenGun = c.chosenGun;
    Global(gml::kGlobal_combo_multiplier) = c.multiplier;
    // A start of 1000 shows that the points are added to the score rather than replacing it.
    Global(gml::kGlobal_score) = 1000;
    const bool armed = c.weaponSprite >= 0;
    // The queue is 17 draws of blood, 2 for the corpse, 2 for the falling weapon if there is one,
    // and 3 for the splash of the throw. Leaving out the weapon's pair for an unarmed enemy keeps
    // the splash on its own draws.
    ScriptRandom(Join(Repeat(kLodgedBloodDraws + 2, kHalfDraw), Join(armed ? std::vector<int32_t>{0, kTopDraw}
                                                                        : std::vector<int32_t>{},
                                                                  Repeat(3, kHalfDraw))));
    gml::scr_thrown_weapon_hit_enemy(m_enemy, m_thrown);

    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 1000 + c.score);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), c.killPoints);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 0);
    gml::GMLObjectInstance* popup = Only(obj_score_popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup), c.popup);
    EXPECT_EQ(Real(popup, gml::kSlot_y), 100 - 12);
    EXPECT_EQ(gml::Var(m_enemy, gml::kSlot_busy).ToInt(), armed ? 0 : 1);
    ASSERT_EQ(Count(obj_thrown_weapon), armed ? 1u : 0u) << "the thrown one is used up";
    if (!armed)
        return;
    EXPECT_EQ(m_calls.back(), "weapon of " + std::to_string(c.weaponSprite) + " self 28 other 29");
    // Index 0 is the dropped weapon, because the lodged throw itself is gone by now.
    gml::GMLObjectInstance* weapon = Live(obj_thrown_weapon)[0];
    // The draw of 0 gives 0 - 70 = -70, which reads back as 290 because a direction is kept
    // between 0 and 360.
    EXPECT_DOUBLE_EQ(Real(weapon, gml::kSlot_direction), 360 - 70) << "the throw's 0 - 70 + random(40)";
    EXPECT_DOUBLE_EQ(Real(weapon, gml::kSlot_speed), 2 + 2 * (32767 / 32768.0));
    // The fixture's own weapon lookup gives 3 for each sprite used here; with the real table, in
    // the scenario at the end, sprite 43 gives 0.
    EXPECT_EQ(Real(weapon, gml::kSlot_image_index), 3);
    EXPECT_EQ(Real(weapon, gml::kSlot_ammo), c.chosenGun ? 5 : 7) << "the ammo after the gun choice";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LodgedThrowPoints,
    testing::Values(LodgedCase{"Unarmed34", &gml::spr_34, nullptr, 1, 300, 300, u"+300 PTS", -1},
                    LodgedCase{"Unarmed1408Multiplier3", &gml::spr_1408, nullptr, 3, 900, 900, u"+900 PTS", -1},
                    LodgedCase{"ArmedMultiplier2", &gml::spr_43, nullptr, 2, 1600, 0, u"+1600 PTS", spr_43},
                    LodgedCase{"UnarmedGivenAGunDropsIt", &gml::spr_34, &gml::spr_114, 1, 800, 0, u"+800 PTS", spr_114},
                    LodgedCase{"Sprite627CountsAsArmed", &gml::spr_627, nullptr, 1, 800, 0, u"+800 PTS", spr_627}),
    [](const testing::TestParamInfo<LodgedCase>& info) { return std::string(info.param.name); });

struct CorpseCase {
    const char* name;
    int32_t thrown;
    int32_t thrownFrame;
    // Some throws take one draw for the frame and others two. Both the object and its frame count:
    // at frame 5, obj_thrown_weapon takes one draw and gives 6, while obj_thrown_object_63 takes
    // two and gives 9.
    std::vector<int32_t> frameDraws;
    int32_t frame;
};

class LodgedThrowCorpse : public ThrownKill, public testing::WithParamInterface<CorpseCase> {};

TEST_P(LodgedThrowCorpse, TheCorpseFrameShowsWhatStruck)
{
    const CorpseCase& c = GetParam();
    BuildWorld();
    Ready(c.thrown, c.thrownFrame, obj_enemy_28, gml::spr_34);
    // The frame's draws come straight after the blood, then one more for the corpse and three for
    // the splash. The enemy is in sprite 34, so no weapon draws come in between.
    ScriptRandom(Join(Join(Repeat(kLodgedBloodDraws, kHalfDraw), c.frameDraws), Repeat(1 + 3, kHalfDraw)));
    gml::scr_thrown_weapon_hit_enemy(m_enemy, m_thrown);
    gml::GMLObjectInstance* corpse = Only(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(SpriteOf(corpse), spr_63);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 0);
    EXPECT_EQ(Real(corpse, gml::kSlot_speed), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LodgedThrowCorpse,
    testing::Values(CorpseCase{"ThrownWeapon5", obj_thrown_weapon, 0, {0}, 5},
                    CorpseCase{"ThrownWeapon6", obj_thrown_weapon, 5, {kTopDraw}, 6},
                    CorpseCase{"Object63Frame0Gives8", obj_thrown_object_63, 0, {0, kTopDraw}, 8},
                    CorpseCase{"Object63Frame5Gives9", obj_thrown_object_63, 5, {kTopDraw, 0}, 9},
                    CorpseCase{"Object63OtherFrame", obj_thrown_object_63, 3, {kTopDraw}, 6},
                    CorpseCase{"Object594AnyFrame", obj_thrown_object_594, 7, {0, kTopDraw}, 12}),
    [](const testing::TestParamInfo<CorpseCase>& info) { return std::string(info.param.name); });

TEST_F(ThrownKill, TheLodgedThrowBleedsALittleAndIsUsedUp)
{
    BuildWorld();
    Ready(obj_thrown_object_63, 4, obj_enemy_28, gml::spr_34);
    m_chosenGun = nullptr;
    // The last three draws shape the splash: 0 leaves the direction at -170, read back as 190, 0
    // leaves the speed at 1, and the top draw brings the scale close to 1.
    ScriptRandom(Join(Repeat(kLodgedBloodDraws + 2, kHalfDraw), {0, 0, kTopDraw}));
    gml::scr_thrown_weapon_hit_enemy(m_enemy, m_thrown);

    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 3);
    EXPECT_EQ(Global(gml::kGlobal_setpiece_counter_608).ToReal(), 0);
    EXPECT_EQ(gml::Var(m_enemy, gml::kSlot_attack_angle).ToReal(), 0) << "the throw's direction";
    EXPECT_EQ(gml::Var(m_enemy, gml::kSlot_saved_solid).ToReal(), 0);
    // The gun choice is the only recorded call: the enemy stays unarmed, so no weapon is looked up
    // for it.
    EXPECT_EQ(m_calls, std::vector<std::string>{"gun self 28 other 63"});
    EXPECT_EQ(Count(obj_gore_15), 3u);
    EXPECT_EQ(Count(obj_enemy_28), 0u);
    EXPECT_EQ(Count(obj_thrown_object_63), 0u);
    EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{snd_7});
    const std::vector<gml::GMLObjectInstance*> gore = Live(obj_gore_13);
    ASSERT_EQ(gore.size(), 2u) << "one of the blood, one of the throw";
    // The splash is made after the blood, so it comes second in the list; the check of
    // new_instance below confirms that it is the right piece.
    gml::GMLObjectInstance* splash = gore[1];
    EXPECT_EQ(gml::Var(m_thrown, gml::kSlot_new_instance).ToInstance(), splash);
    EXPECT_EQ(Real(splash, gml::kSlot_x), 90);
    EXPECT_EQ(Real(splash, gml::kSlot_direction), 360 - 170) << "back against the flight";
    EXPECT_EQ(Real(splash, gml::kSlot_speed), 1);
    EXPECT_EQ(Real(splash, gml::kSlot_image_angle), 190) << "the direction read back";
    EXPECT_DOUBLE_EQ(Real(splash, gml::kSlot_image_xscale), 0.8 + 0.2 * (32767 / 32768.0));
    EXPECT_DOUBLE_EQ(Real(splash, gml::kSlot_image_yscale), Real(splash, gml::kSlot_image_xscale));
}

// ---- the throw flies on ----

struct FlyingPointsCase {
    const char* name;
    int32_t earlierKills; // the thrown object's enemy_value_167
    int32_t multiplier;
    double score;
    // The first kill is worth 500 and each earlier one adds 1000, so two earlier kills give 2500;
    // multiplier 3 turns 500 into 1500. The score gets 300 more as bonus points, which the
    // multiplier leaves alone: 1500 + 300 = 1800. No row combines earlier kills with a multiplier
    // above 1.
    double killPoints;
    std::u16string popup;
    std::u16string multiple; // the second popup, or empty: none
};

class FlyingThrowPoints : public ThrownKill, public testing::WithParamInterface<FlyingPointsCase> {};

TEST_P(FlyingThrowPoints, TheScoreGrowsWithTheThrowsKills)
{
    const FlyingPointsCase& c = GetParam();
    BuildWorld();
    // Object 63 keeps the final count simple: the enemy in sprite 43 drops an obj_thrown_weapon,
    // which is not counted with the throw.
    Ready(obj_thrown_object_63, 3);
    gml::Var(m_thrown, gml::kSlot_enemy_value_167) = c.earlierKills;
    Global(gml::kGlobal_combo_multiplier) = c.multiplier;
    Global(gml::kGlobal_score) = 1000;
    // Two kills already counted become three, and the new position goes to index 2 of the kill
    // lists. The combo timer starts at 12 so that its refill to 240 can be seen.
    Global(gml::kGlobal_kill_count) = 2;
    Global(gml::kGlobal_combo_timer) = 12;
    // After the blood come two draws for the corpse and two for the weapon that falls.
    ScriptRandom(Repeat(kDeathBloodDraws + 2 + 2, kHalfDraw));
    gml::scr_thrown_weapon_kill_enemy(m_enemy, m_thrown, gml::GMLVarHandle(c.earlierKills));

    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 1000 + c.score);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 300);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), c.killPoints);
    const std::vector<gml::GMLObjectInstance*> popups = Live(obj_score_popup);
    // Checked with ASSERT because the popups are indexed below; a missing one must stop the test
    // here.
    ASSERT_EQ(popups.size(), c.multiple.empty() ? 1u : 2u);
    EXPECT_EQ(Text(popups[0]), c.popup);
    EXPECT_EQ(Real(popups[0], gml::kSlot_y), 100 - 12);
    if (!c.multiple.empty()) {
        EXPECT_EQ(Text(popups[1]), c.multiple);
        EXPECT_EQ(Real(popups[1], gml::kSlot_x), 100);
        EXPECT_EQ(Real(popups[1], gml::kSlot_y), 100 + 24);
    }
    EXPECT_EQ(Global(gml::kGlobal_combo_timer).ToReal(), 240);
    EXPECT_EQ(Global(gml::kGlobal_combo_count).ToReal(), 1);
    EXPECT_EQ(Global(gml::kGlobal_kill_count).ToReal(), 3);
    EXPECT_EQ(Global(gml::kGlobal_kill_x).Index(2).ToReal(), 100) << "recorded at kill_count - 1";
    EXPECT_EQ(Global(gml::kGlobal_kill_y).Index(2).ToReal(), 100);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 7);
    EXPECT_EQ(Global(gml::kGlobal_setpiece_counter_608).ToReal(), 0);
    EXPECT_EQ(Count(obj_thrown_object_63), 1u) << "the throw flies on";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FlyingThrowPoints,
    testing::Values(FlyingPointsCase{"FirstKill", 0, 1, 800, 500, u"+800 PTS", u""},
                    FlyingPointsCase{"CountOneNoSecondPopup", 1, 1, 1800, 1500, u"+1800 PTS", u""},
                    FlyingPointsCase{"CountTwoShows2x", 2, 1, 2800, 2500, u"+2800 PTS", u"2x"},
                    FlyingPointsCase{"Multiplier3", 0, 3, 1800, 1500, u"+1800 PTS", u""}),
    [](const testing::TestParamInfo<FlyingPointsCase>& info) { return std::string(info.param.name); });

// The family rows start in sprite 34 and are given an armed sprite before the weapon is decided,
// so they drop one after all. Sprite 627 counts as unarmed here, although the lodged throw treats
// it as armed.
struct FlyingSpriteCase {
    const char* name;
    int32_t enemy;
    const gml::GMLVarHandle* sprite;
    int32_t room;
    std::vector<int32_t> familyDraw;
    int32_t shown;  // the sprite after the kill's choice
    bool weapon;
};

class FlyingThrowWeapon : public ThrownKill, public testing::WithParamInterface<FlyingSpriteCase> {};

// The argument is undefined, as the thrown weapon passes it.
TEST_P(FlyingThrowWeapon, TheWeaponOfTheSpriteShownFalls)
{
    const FlyingSpriteCase& c = GetParam();
    BuildWorld(c.room);
    Ready(obj_thrown_weapon, 0, c.enemy, *c.sprite);
    // The choice of sprite is drawn before any blood, so its draw must lead the queue. The
    // weapon's pair comes last: the top draw for direction and 0 for speed.
    ScriptRandom(Join(Join(c.familyDraw, Repeat(kDeathBloodDraws + 2, kHalfDraw)),
                      c.weapon ? std::vector<int32_t>{kTopDraw, 0} : std::vector<int32_t>{}));
    gml::scr_thrown_weapon_kill_enemy(m_enemy, m_thrown, gml::GMLVarHandle());

    EXPECT_EQ(SpriteOf(m_enemy), c.shown);
    EXPECT_EQ(gml::Var(m_enemy, gml::kSlot_busy).ToInt(), c.weapon ? 0 : 1);
    ASSERT_EQ(Count(obj_thrown_weapon), c.weapon ? 2u : 1u) << "beside the thrown one";
    if (!c.weapon)
        return;
    EXPECT_EQ(m_calls.back(), "weapon of " + std::to_string(c.shown) + " self " + std::to_string(c.enemy) +
                                  " other 29");
    // Index 0 is the throw, which was made first and is still flying; the enemy's weapon is the
    // second.
    gml::GMLObjectInstance* weapon = Live(obj_thrown_weapon)[1];
    EXPECT_DOUBLE_EQ(Real(weapon, gml::kSlot_direction), 0 - 25 + 50 * (32767 / 32768.0)) << "within 25 of d";
    EXPECT_DOUBLE_EQ(Real(weapon, gml::kSlot_speed), 2);
    EXPECT_EQ(Real(weapon, gml::kSlot_ammo), 7) << "the choice of sprite leaves the rounds";
}

// choose over four in room 14 (kTopDraw: the last, sprite 110), over two elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Rows, FlyingThrowWeapon,
    testing::Values(FlyingSpriteCase{"Armed", obj_enemy_28, &gml::spr_43, rm_1, {}, spr_43, true},
                    FlyingSpriteCase{"Unarmed34", obj_enemy_28, &gml::spr_34, rm_1, {}, spr_34, false},
                    FlyingSpriteCase{"Unarmed1408", obj_enemy_28, &gml::spr_1408, rm_1, {}, spr_1408, false},
                    FlyingSpriteCase{"Unarmed627", obj_enemy_28, &gml::spr_627, rm_1, {}, spr_627, false},
                    FlyingSpriteCase{"Family166InRoom14", obj_enemy_826, &gml::spr_34, rm_14, {kTopDraw}, spr_110,
                                     true},
                    FlyingSpriteCase{"Family166InRoom14First", obj_enemy_826, &gml::spr_34, rm_14, {0}, spr_60, true},
                    FlyingSpriteCase{"Family166Elsewhere114", obj_enemy_826, &gml::spr_34, rm_1, {0}, spr_114, true},
                    FlyingSpriteCase{"Family166Elsewhere43", obj_enemy_826, &gml::spr_34, rm_1, {kTopDraw}, spr_43,
                                     true}),
    [](const testing::TestParamInfo<FlyingSpriteCase>& info) { return std::string(info.param.name); });

// 8 drops, the middle run's 4 at halves and 4 of gore: 16 pieces; the corpse frame a real from 4 below 14.
TEST_F(ThrownKill, TheFlyingThrowBurstsTheEnemyIntoACorpse)
{
    BuildWorld();
    Ready(obj_thrown_weapon, 0, obj_enemy_28, gml::spr_34);
    // The top draw goes to the corpse frame, to bring out a value just under 14 with its fraction
    // kept.
    ScriptRandom(Join(Repeat(kDeathBloodDraws, kHalfDraw), {kTopDraw, 0}));
    gml::scr_thrown_weapon_kill_enemy(m_enemy, m_thrown, gml::GMLVarHandle());

    EXPECT_EQ(gml::Var(m_enemy, gml::kSlot_death_direction).ToReal(), 0);
    EXPECT_EQ(Count(obj_gore_15) + Count(obj_gore_13), 16u);
    EXPECT_EQ(Count(obj_gore_399), 0u);
    gml::GMLObjectInstance* corpse = Only(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(SpriteOf(corpse), spr_10);
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_image_index), 4 + 10 * (32767 / 32768.0)) << "not rounded";
    EXPECT_EQ(Real(corpse, gml::kSlot_speed), 1.5);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 0);
}

TEST_F(ThrownKill, TheSecondSpriteSetLeavesItsCorpseAndAGorePiece)
{
    BuildWorld();
    m_altSpriteSet.insert(obj_enemy_28);
    Ready(obj_thrown_weapon, 0, obj_enemy_28, gml::spr_34);
    // The second set takes two more draws than the plain one, for its gore piece. The top draw is
    // the piece's speed; the zeros leave its direction at 0 - 10, read back as 350, and the corpse
    // frame at its lowest, 4.
    ScriptRandom(Join(Repeat(kDeathBloodDraws, kHalfDraw), {0, kTopDraw, 0, 0}));
    gml::scr_thrown_weapon_kill_enemy(m_enemy, m_thrown, gml::GMLVarHandle());

    gml::GMLObjectInstance* corpse = Only(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(SpriteOf(corpse), spr_635);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 4);
    gml::GMLObjectInstance* gore = Only(obj_gore_399);
    ASSERT_NE(gore, nullptr);
    EXPECT_EQ(gml::Var(m_enemy, gml::kSlot_player_instance_213).ToInstance(), gore);
    EXPECT_EQ(Real(gore, gml::kSlot_x), 100);
    EXPECT_DOUBLE_EQ(Real(gore, gml::kSlot_direction), 360 - 10);
    EXPECT_DOUBLE_EQ(Real(gore, gml::kSlot_speed), 1 + 2 * (32767 / 32768.0));
}

TEST_F(ThrownKill, TheCorpseFrameTableHasItsRows)
{
    // Only the number of rows is checked here; which frames come out is left to the
    // LodgedThrowCorpse cases.
    EXPECT_EQ(gml::ThrownCorpseFrameRows().size(), 3u);
}

// ---- scenario: the script with the real weapon table ----

TEST_F(ThrownKill, ScenarioAThrownWeaponFliesThroughAGunman)
{
    // Set before the world is built, as the other tests do without it. No draws are queued, so the
    // checks below keep to results that don't depend on chance.
    m_realWeaponTable = true;
    BuildWorld();
    // The throw's own frame is 2, so the 0 found on the fallen weapon can't have been copied from
    // it.
    Ready(obj_thrown_weapon, 2, obj_enemy_28, gml::spr_43);
    Global(gml::kGlobal_combo_multiplier) = 2;
    gml::scr_thrown_weapon_kill_enemy(m_enemy, m_thrown, gml::GMLVarHandle());

    EXPECT_EQ(Count(obj_enemy_parent), 0u);
    // Only the 500 for the kill is doubled: 300 + 1000 = 1300, the same sum the popup shows.
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 300 + 500 * 2);
    gml::GMLObjectInstance* popup = Only(obj_score_popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup), u"+1300 PTS");
    gml::GMLObjectInstance* corpse = Only(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 0) << "along the throw";
    const std::vector<gml::GMLObjectInstance*> weapons = Live(obj_thrown_weapon);
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons[0], m_thrown) << "the throw flies on";
    EXPECT_EQ(Real(weapons[1], gml::kSlot_image_index), 0) << "the weapon sprite 43 shows";
    EXPECT_EQ(Real(weapons[1], gml::kSlot_ammo), 7);
    EXPECT_TRUE(SoundsPlayed().empty()) << "the thrown weapon plays its own sounds";
}

} // namespace
