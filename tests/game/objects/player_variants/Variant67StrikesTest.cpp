/*
 * Checks how character 67 deals and takes hits, in three groups. The strike tests put an attack
 * sprite on the character, run one step and inspect what is left: corpses, knocked-down bodies,
 * gore, weapons, sounds and score. The bullet tests call the collision handlers directly with
 * scripted random numbers and check that the numbers are used up exactly. The last group compares
 * the melee rule rows of three player objects without running any game step. Destroyed instances
 * can still be counted until instance_destroy_flush runs, so several tests flush before counting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/player_variants/PlayerVariantBulletHits.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/player_variants/Variant67World.h"

namespace variant67test {

using namespace playertest;
using gml::Global;

// Character 67 at (24, 24) facing right, its body 8 x 8. A lethal strike reaches 24 px (the body at 44..52), a
// knock-down 12 px (32..40). Every random draw is a half unless a case says otherwise.
class Variant67Strike : public Variant67World {
protected:
    // The halves are more than any strike draws.
    void TearDown() override
    {
        // Runs before the base TearDown, so that no scripted number is left when the world is
        // taken down.
        DrainRandom();
        Variant67World::TearDown();
    }
    // The sprite picks the strike: spr_133 is the knock-down, the other sprites used here are
    // lethal. The combo of 2 doubles the points, so a kill worth 400 shows as 800; a test that
    // wants another combo sets it after this call.
    gml::GMLObjectInstance* ReadyStrike(const std::vector<std::string>& art, const gml::GMLVarHandle& sprite)
    {
        gml::GMLObjectInstance* character = ReadyCharacter(art);
        Slot(character, gml::kSlot_sprite_index) = sprite;
        Global(gml::kGlobal_combo_multiplier) = 2;
        Global(gml::kGlobal_score) = 0;
        ScriptRandom(Halves(400));
        return character;
    }
    // Narrows each UTF-16 unit to a char, which is enough for plain text such as "+800 PTS". A
    // title that is not a string gives "?", so the comparison fails instead of reading through
    // null.
    std::string Title(gml::GMLObjectInstance* popup)
    {
        const std::u16string* title = Slot(popup, gml::kSlot_title_text).ToString();
        return title ? std::string(title->begin(), title->end()) : "?";
    }
};

TEST_F(Variant67Strike, AWindowBreaksFirstThenTheEnemyDies)
{
    // With 16 px cells the window is centred at x 40 and the enemy at 56, so the window stands
    // between the character and its target.
    gml::GMLObjectInstance* character = ReadyStrike({".....", ".PWE.", "....."}, gml::spr_87);
    Step(character);
    // Without the flush the broken window and the killed enemy could still be counted below.
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_window_55), 0);
    EXPECT_EQ(Count(obj_glass_shard), 24);
    EXPECT_EQ(Count(obj_window_broken_56), 1);
    EXPECT_EQ(Count(obj_enemy_parent), 0);
    // The log keeps the order of play, so this also shows that the window broke before the enemy
    // died.
    EXPECT_EQ(SoundsPlayed(), "22 23 11 6") << "the window's sounds, then the kill's";
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), 0) << "no shake";
    // The strike tests its reach by moving the body forward, so the step has to put it back at 24.
    EXPECT_EQ(Real(character, gml::kSlot_x), 24) << "the body is back";
    EXPECT_EQ(Real(character, gml::kSlot_saved_x), 24);
}

TEST_F(Variant67Strike, TheKnockDownReachesOnlyTheWindow)
{
    // The same room as the lethal case; the shorter reach alone makes the difference.
    gml::GMLObjectInstance* character = ReadyStrike({".....", ".PWE.", "....."}, gml::spr_133);
    Step(character);
    EXPECT_EQ(Count(obj_window_broken_56), 1);
    EXPECT_EQ(Count(obj_enemy_knocked_down), 0) << "12 px do not reach the enemy";
}

// The corpse by enemy and strike (draws of a half: choose gives sound 8).
struct KillCase {
    const char* name;
    const gml::GMLVarHandle* strike;
    // The map letter put into the room's row: 'E' for the gunman, 'D' for the dog.
    char enemy;
    const gml::GMLVarHandle* enemySprite; // null: its own
    const gml::GMLVarHandle* corpse;
    // The corpse's image_index when each random draw is a half; another scripted value could pick
    // another frame.
    double frame;
    const char* sounds;
    int32_t pieces; // obj_gore_62
    int32_t score;  // combo 2
    bool weapon;
};

class Variant67Kills : public Variant67Strike, public testing::WithParamInterface<KillCase> {};

TEST_P(Variant67Kills, CorpseSoundsPointsAndWeapon)
{
    const KillCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyStrike({".....", std::string(".P.") + c.enemy + ".", "....."}, *c.strike);
    // Fetched before the step, while the enemy still exists. at() throws if the room has none.
    gml::GMLObjectInstance* enemy = InstancesOf(obj_enemy_parent).at(0)->instance;
    if (c.enemySprite)
        Slot(enemy, gml::kSlot_sprite_index) = *c.enemySprite;
    // An ammo count that must turn up again on the thrown weapon.
    Slot(enemy, gml::kSlot_ammo) = 5;
    // Differs from the line to the enemy, which runs at 0, so the checks can tell the two headings
    // apart: the corpse follows the line, the weapon follows this direction.
    Slot(character, gml::kSlot_direction) = 90;
    Step(character);
    // The lookups below need a corpse to exist, so a missing one ends the test here.
    ASSERT_EQ(Count(obj_corpse), 1);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    EXPECT_TRUE(Slot(corpse, gml::kSlot_sprite_index) == *c.corpse);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 0) << "away from the character's place";
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    EXPECT_EQ(Count(obj_gore_62), c.pieces);
    // A loop counting 0, 1, 2, 3 stays below 3.5 four times, which gives run 2 its 4 drops on top
    // of the 8 of run 1.
    EXPECT_EQ(Count(obj_gore_15), 8 + 4) << "run 1, and run 2's four passes (bound 3.5)";
    EXPECT_EQ(Count(obj_gore_13), 4);
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), c.score);
    ASSERT_EQ(Count(obj_score_popup), 1);
    EXPECT_EQ(Title(First(obj_score_popup)), "+" + std::to_string(c.score) + " PTS");
    EXPECT_EQ(Real(First(obj_score_popup), gml::kSlot_y), 24 - 12);
    ASSERT_EQ(Count(obj_thrown_weapon), c.weapon ? 1 : 0);
    if (c.weapon) {
        gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
        // 90 - 70 + 20 = 40, the 20 being the random part at a half.
        EXPECT_EQ(Real(weapon, gml::kSlot_direction), 90 - 70 + 20) << "off the character's own direction";
        EXPECT_EQ(Int(weapon, gml::kSlot_ammo), 5);
    }
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToInt(), 0) << "no combo bookkeeping";
}

// Points are doubled by the combo: 400 x 2 for an armed gunman or a dog, 100 x 2 for the gunman
// with the unarmed sprite. A dog pays in full yet throws no weapon, so the score alone does not
// tell whether a weapon appears.
INSTANTIATE_TEST_SUITE_P(
    Strikes, Variant67Kills,
    testing::Values(KillCase{"BluntOnAGunman", &gml::spr_87, 'E', nullptr, &gml::spr_10, 9, "6", 0, 800, true},
                    KillCase{"Blunt5", &gml::spr_5, 'E', nullptr, &gml::spr_10, 9, "6", 0, 800, true},
                    KillCase{"Blunt18OnTheUnarmed", &gml::spr_18, 'E', &gml::spr_34, &gml::spr_10, 9, "6", 0, 200,
                             false},
                    KillCase{"Bat", &gml::spr_4, 'E', nullptr, &gml::spr_63, 3, "8", 0, 800, true},
                    KillCase{"CleaverCutsAPiece", &gml::spr_167, 'E', nullptr, &gml::spr_169, 2, "8 6", 1, 800, true},
                    KillCase{"BluntOnADog", &gml::spr_18, 'D', nullptr, &gml::spr_130, 4, "6", 0, 800, false},
                    KillCase{"BatOnADog", &gml::spr_4, 'D', nullptr, &gml::spr_132, 5, "8", 0, 800, false}),
    CaseName<KillCase>);

// The cleaver's piece of frame 2 lies 16 px across and 12 px down the blow's line (here: straight right).
TEST_F(Variant67Strike, TheCleaversPieceOfFrame2)
{
    gml::GMLObjectInstance* character = ReadyStrike({".....", ".P.E.", "....."}, gml::spr_167);
    Step(character);
    ASSERT_EQ(Count(obj_gore_62), 1);
    gml::GMLObjectInstance* piece = First(obj_gore_62);
    // The piece is measured from the corpse and not from fixed coordinates, so the check holds
    // wherever the corpse is placed.
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    EXPECT_NEAR(Real(piece, gml::kSlot_x), Real(corpse, gml::kSlot_x) + 16, 1e-3);
    EXPECT_NEAR(Real(piece, gml::kSlot_y), Real(corpse, gml::kSlot_y), 1e-3);
    EXPECT_EQ(Real(piece, gml::kSlot_speed), 3.5);
}

// A wall between an enemy and the character's place: the enemy lives, every player-family instance stands at
// the first one's saved place, and the enemies after it wait for the next step.
TEST_F(Variant67Strike, ABlockedLineRestoresThePlaceAndStopsTheScan)
{
    gml::GMLObjectInstance* character = ReadyStrike({".....", ".P.E.", "....."}, gml::spr_4);
    gml::GMLObjectInstance* blocked = InstancesOf(obj_enemy_parent).at(0)->instance;
    // The second enemy stands 4 px lower, at (56, 28), still within the strike's reach, so it
    // could be hit in the same step if the scan went on.
    Create(obj_enemy_28, Centre(3), Centre(1) + 4);
    // No wall is placed in the room; being in this set is what makes the line to the enemy count
    // as blocked.
    m_blocked.insert(blocked);
    gml::GMLObjectInstance* other = Create(obj_player, 100, 8)->instance;
    ScriptRandom(Halves(400));
    // Drops the calls logged during setup, so the log checked below holds this step's calls alone.
    m_calls.clear();
    Step(character);
    EXPECT_EQ(Count(obj_enemy_28), 2);
    // One line test, for the enemy at (56, 24). A second entry would mean that the scan went on
    // after the blocked line.
    EXPECT_EQ(JoinedLines(m_calls), "scr_player_movement, line 28 (56, 24)") << "the second enemy is not examined";
    EXPECT_TRUE(Slot(blocked, gml::kSlot_mask_index) == gml::spr_71);
    EXPECT_EQ(Real(character, gml::kSlot_x), 24);
    EXPECT_EQ(Real(other, gml::kSlot_x), 24) << "kept: the other player goes to the character's saved place";
    EXPECT_EQ(Real(other, gml::kSlot_y), 24);
    // With the line open again the same strike goes through both enemies, which shows that the
    // blocked step left them alive and still within reach.
    m_blocked.clear();
    Step(character);
    EXPECT_EQ(Count(obj_enemy_28), 0) << "both die in the next step";
}

// ---- The knock-down ----

struct KnockdownCase {
    const char* name;
    char enemy;
    const gml::GMLVarHandle* enemySprite; // null: its own
    int32_t engaging;                     // enemies with ai_state 1, the struck one among them
    int32_t combo;
    // Whether a knocked-down body appears. It is independent of the score: an unarmed enemy falls
    // but pays nothing.
    bool body;
    // (300 + 200 x engaging) x combo for an armed enemy, otherwise 0.
    int32_t score;
};

class Variant67Knockdowns : public Variant67Strike, public testing::WithParamInterface<KnockdownCase> {};

// The enemy stands 20 px right of the character, within the 12 px reach.
TEST_P(Variant67Knockdowns, BodyPointsAndWeapon)
{
    const KnockdownCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyStrike({"......", ".P....", "......"}, gml::spr_133);
    const int32_t object = c.enemy == 'D' ? obj_enemy_dog : obj_enemy_28;
    // Created directly, since 44 is not the centre of a map cell (40 and 56 are).
    gml::GMLObjectInstance* enemy = Create(object, 44, 24)->instance;
    if (c.enemySprite)
        Slot(enemy, gml::kSlot_sprite_index) = *c.enemySprite;
    // The flags, the direction and the ammo get distinct values, so each check below shows which
    // of them was carried over and to what.
    Slot(enemy, gml::kSlot_flags) = 6;
    Slot(enemy, gml::kSlot_enemy_flag_106) = 3;
    Slot(enemy, gml::kSlot_direction) = 200;
    Slot(enemy, gml::kSlot_ammo) = 4;
    if (c.engaging > 0)
        Slot(enemy, gml::kSlot_ai_state) = 1;
    // Counts from 1 because the struck enemy is already one of the engaging. The others stand at x
    // 200, far out of reach, so they raise the points without being hit.
    for (int32_t i = 1; i < c.engaging; ++i)
        Slot(Create(obj_enemy_28, 200, 40)->instance, gml::kSlot_ai_state) = 1;
    // Replaces the combo of 2 that ReadyStrike set.
    Global(gml::kGlobal_combo_multiplier) = c.combo;
    Step(character);
    gml::instance_destroy_flush();
    ASSERT_EQ(Count(obj_enemy_knocked_down), c.body ? 1 : 0);
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), c.score);
    EXPECT_EQ(Count(obj_score_popup), c.score > 0 ? 1 : 0);
    EXPECT_EQ(Count(obj_thrown_weapon), c.score > 0 ? 1 : 0) << "only an armed enemy pays and drops its weapon";
    // A dog is passed over entirely: it survives, no sound is played and there is no body to
    // examine.
    if (!c.body) {
        EXPECT_EQ(Count(obj_enemy_dog), 1);
        EXPECT_EQ(SoundsPlayed(), "");
        return;
    }
    gml::GMLObjectInstance* body = First(obj_enemy_knocked_down);
    EXPECT_EQ(Int(body, gml::kSlot_enemy_type), object);
    EXPECT_EQ(Int(body, gml::kSlot_flags), 6);
    EXPECT_EQ(Int(body, gml::kSlot_enemy_flag_106), 3);
    // The enemy's own heading was 200, so 0 shows that the body takes the strike's direction, with
    // -10 + 10 from the random part.
    EXPECT_EQ(Real(body, gml::kSlot_direction), 0) << "the strike's heading, -10 + 20 x a half";
    EXPECT_EQ(Real(body, gml::kSlot_speed), 3);
    EXPECT_EQ(SoundsPlayed(), "12");
    if (c.score > 0) {
        EXPECT_EQ(Title(First(obj_score_popup)), "+" + std::to_string(c.score) + " PTS");
        EXPECT_EQ(Real(First(obj_thrown_weapon), gml::kSlot_direction), 200 - 70 + 20) << "off the enemy's direction";
        // The number of engaging enemies, 3 or 0 in the scoring cases, can still be read here
        // after the step.
        EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), c.engaging) << "kept: the count stays in the global";
    }
}

// Three engaging at combo 1 give 900, none at combo 2 give 600. The unarmed case has one engaging
// enemy and still scores 0, so being armed is a condition and not just a factor.
INSTANTIATE_TEST_SUITE_P(
    Cases, Variant67Knockdowns,
    testing::Values(KnockdownCase{"ThreeEngagingAtCombo1", 'E', nullptr, 3, 1, true, (300 + 200 * 3) * 1},
                    KnockdownCase{"NoneEngagingAtCombo2", 'E', nullptr, 0, 2, true, 300 * 2},
                    KnockdownCase{"UnarmedPaysNothing", 'E', &gml::spr_34, 1, 1, true, 0},
                    KnockdownCase{"DogsAreSkipped", 'D', nullptr, 0, 1, false, 0}),
    CaseName<KnockdownCase>);

struct PushCase {
    const char* name;
    double wallX; // a wall box (16 x 16) centred here, on the body's line
    double bodyX; // where the body ends, from 44
};

class Variant67KnockdownInAWall : public Variant67Strike, public testing::WithParamInterface<PushCase> {};

// The body slides away along 0 degrees; made inside a wall it backs out toward the character, at most 16 px.
TEST_P(Variant67KnockdownInAWall, BacksOutByAtMost16)
{
    gml::GMLObjectInstance* character = ReadyStrike({"......", ".P....", "......"}, gml::spr_133);
    // The body is made where the enemy stands, so each case starts at 44 and the wall's place
    // alone decides how far it backs out.
    Create(obj_enemy_28, 44, 24);
    Create(obj_wall, GetParam().wallX, 24);
    Step(character);
    ASSERT_EQ(Count(obj_enemy_knocked_down), 1);
    EXPECT_EQ(Real(First(obj_enemy_knocked_down), gml::kSlot_x), GetParam().bodyX);
}

// The wall at 80 begins at 72 and does not touch the body. The one at 56 begins at 48 and pushes
// it from 44 to 40. The one at 44 lies right over it, so the way back ends at the limit, x 28.
INSTANTIATE_TEST_SUITE_P(Cases, Variant67KnockdownInAWall,
                         testing::Values(PushCase{"Free", 80, 44}, PushCase{"FourPixelsIn", 56, 40},
                                         PushCase{"DeepInside", 44, 44 - 16}),
                         CaseName<PushCase>);

// ---- Bullet hits ----

// The character's body spans 20..28 around (24, 24), 18..30 enlarged. Bullets fly left at 4.
class Variant67Bullets : public Variant67World {
protected:
    // Direction 180 points left, so a bullet placed right of the character flies toward it.
    gml::GMLObjectInstance* Bullet(int32_t object, double x, double y = 24)
    {
        gml::GMLObjectInstance* bullet = Create(object, x, y)->instance;
        Slot(bullet, gml::kSlot_direction) = 180;
        Slot(bullet, gml::kSlot_speed) = 4;
        return bullet;
    }
    // The draws of the blood of H bullets (each a half): 2H drops of 4, run 2's bound tests and drops
    // (bound 1 + H / 2), H drops of 5; and the splashes before them.
    static int32_t HitDraws(int32_t hits)
    {
        // Counts the passes of a loop whose bound is 1 + H / 2: two passes for one bullet (bound
        // 1.5) and two for two bullets (bound 2).
        int32_t middle = 0;
        while (middle < 1 + hits / 2.0)
            ++middle;
        // The bound is drawn afresh at each test, also at the one that ends the loop, hence middle
        // + 1. One bullet needs 2 + 8 + 3 + 8 + 5 = 26 draws, two need 4 + 16 + 3 + 8 + 10 = 41.
        return 2 * hits + 2 * hits * 4 + (middle + 1) + middle * 4 + hits * 5;
    }
    // Tells the drops that come with counted bullets from run 2's drops, which are the same
    // object: the tests expect 4 for two bullets and 0 for none.
    int32_t Gore15Sprite90()
    {
        int32_t count = 0;
        for (gml::InstanceRecord* drop : InstancesOf(obj_gore_15))
            count += Var(drop, gml::kSlot_sprite_index) == gml::spr_90 ? 1 : 0;
        return count;
    }
};

TEST_F(Variant67Bullets, OneBulletIsSurvivedOnTheCoinTheNextHitKills)
{
    gml::GMLObjectInstance* character = ReadyCharacter({".....", ".P...", "....."});
    // One spare hit at the start. The coin can save the character only while this is left.
    ASSERT_EQ(Int(character, gml::kSlot_hit_timer), 1);
    // The coin is the last draw, after all the blood, so its 0 has to follow exactly 26 halves.
    ScriptRandom(Then(Halves(HitDraws(1)), {0}));
    gml::shared_player_variant_collision_enemy_bullet(character, Bullet(obj_enemy_bullet, 29));
    // Nothing left over means that the handler drew as many numbers as HitDraws works out, and
    // that surviving draws nothing after the coin.
    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_EQ(Count(obj_player_dead), 0) << "the coin came up 0";
    EXPECT_EQ(Int(character, gml::kSlot_hit_timer), 0);
    EXPECT_EQ(Real(character, gml::kSlot_image_xscale), 1);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), 0) << "no shake";
    // Removes the spent bullet. Otherwise the second hit might count two bullets and take the
    // branch without a coin.
    gml::instance_destroy_flush();
    // The coin is again 0, which spared the character before. The two halves after it are drawn by
    // the death.
    ScriptRandom(Then(Then(Halves(HitDraws(1)), {0}), Halves(2)));
    gml::shared_player_variant_collision_enemy_bullet(character, Bullet(obj_enemy_bullet, 29));
    ASSERT_EQ(Count(obj_player_dead), 1) << "the spare hit is spent, whatever the coin";
    gml::GMLObjectInstance* dead = First(obj_player_dead);
    EXPECT_TRUE(Slot(dead, gml::kSlot_sprite_index) == gml::spr_124);
    EXPECT_EQ(Real(dead, gml::kSlot_image_index), 3);
    EXPECT_EQ(Real(dead, gml::kSlot_direction), 180);
    EXPECT_DOUBLE_EQ(Real(dead, gml::kSlot_speed), 1.5 + 0.5 + 0.15);
    EXPECT_EQ(Count(obj_gore_211), 0) << "no gore piece";
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_variant_67), 0);
}

TEST_F(Variant67Bullets, TwoBulletsAtOnceKillWithSprite49)
{
    gml::GMLObjectInstance* character = ReadyCharacter({".....", ".P...", "....."});
    gml::GMLObjectInstance* first = Bullet(obj_enemy_bullet, 29);
    // Never passed to the handler. It is found by the search around the character, whose enlarged
    // body reaches down to 18.
    Bullet(obj_enemy_bullet, 19);
    // 41 draws of blood and 2 for the death; a coin would need one more.
    ScriptRandom(Halves(HitDraws(2) + 2));
    gml::shared_player_variant_collision_enemy_bullet(character, first);
    EXPECT_EQ(GetRandomLeftCount(), 0) << "no coin for two bullets";
    EXPECT_EQ(Int(character, gml::kSlot_enemy_value_68), 2);
    EXPECT_EQ(Gore15Sprite90(), 4);
    ASSERT_EQ(Count(obj_player_dead), 1);
    EXPECT_TRUE(Slot(First(obj_player_dead), gml::kSlot_sprite_index) == gml::spr_49);
    gml::instance_destroy_flush();
    // Both bullets are gone, not just the one that was handed over.
    EXPECT_EQ(Count(obj_enemy_bullet), 0);
}

TEST_F(Variant67Bullets, ABulletPushedBackOutOfAWallIsIgnored)
{
    gml::GMLObjectInstance* character = ReadyCharacter({".....", ".P...", "....."});
    Create(obj_wall, Centre(2), Centre(1));
    // The wall spans 32 to 48, so at 33 the bullet is inside it. It is moved back against its
    // flight, 16 px to the right, and at 49 it is clear of the wall and of the character.
    gml::GMLObjectInstance* bullet = Bullet(obj_enemy_bullet, 33);
    Slot(bullet, gml::kSlot_speed) = 10;
    // No random numbers are scripted, since an ignored bullet sheds no blood.
    gml::shared_player_variant_collision_enemy_bullet(character, bullet);
    EXPECT_EQ(Real(bullet, gml::kSlot_x), 49) << "pushed back out of the wall";
    EXPECT_EQ(Int(character, gml::kSlot_hit_timer), 1);
    EXPECT_EQ(Count(obj_gore_13) + Count(obj_gore_15), 0);
    // The bullet count was never written, so the handler left before counting.
    EXPECT_EQ(character->FindVariable(gml::kSlot_enemy_value_68), nullptr);
}

struct PlayerBulletCase {
    const char* name;
    int32_t room;
    std::vector<int32_t> draws; // after run 2's bound, its drop and the one more bound test
    bool dies;
};

class Variant67PlayerBullet : public Variant67Bullets, public testing::WithParamInterface<PlayerBulletCase> {};

// A player bullet with no enemy bullet near: in room 110 it counts 0 bullets, makes one run-2 drop and kills on
// the coin with sprite 124 at frame 4; elsewhere it passes over the character.
TEST_P(Variant67PlayerBullet, OnlyInRoom110)
{
    const PlayerBulletCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyCharacter({".....", ".P...", "....."}, c.room);
    gml::GMLObjectInstance* bullet = Bullet(obj_player_bullet, 29);
    // With 0 bullets run 2's bound is 1: one test that passes, a drop of 4 draws and one test that
    // ends the loop, the same 6 as HitDraws(0). In other rooms nothing is scripted because nothing
    // may be drawn.
    if (c.room == rm_110)
        ScriptRandom(Then(Halves(1 + 4 + 1), c.draws));
    gml::obj_player_variant_67_collision_obj_player_bullet(character, bullet);
    EXPECT_EQ(Count(obj_player_bullet), 1) << "left to its own handlers";
    EXPECT_EQ(Count(obj_player_dead), c.dies ? 1 : 0);
    if (c.room != rm_110) {
        EXPECT_EQ(Count(obj_gore_15), 0);
        EXPECT_EQ(Int(character, gml::kSlot_hit_timer), 1);
        return;
    }
    EXPECT_EQ(Count(obj_gore_15), 1);
    // Run 2's drop has another sprite, and with 0 bullets counted there are no drops with sprite
    // 90.
    EXPECT_EQ(Gore15Sprite90(), 0);
    EXPECT_EQ(Count(obj_gore_13), 0);
    EXPECT_EQ(GetRandomLeftCount(), 0);
    if (c.dies) {
        gml::GMLObjectInstance* dead = First(obj_player_dead);
        EXPECT_TRUE(Slot(dead, gml::kSlot_sprite_index) == gml::spr_124);
        EXPECT_EQ(Real(dead, gml::kSlot_image_index), 4);
    }
}

// A coin of 32767 kills and needs one more draw for the death; a coin of 0 spares the character
// and ends the draws.
INSTANTIATE_TEST_SUITE_P(Rooms, Variant67PlayerBullet,
                         testing::Values(PlayerBulletCase{"Room110CoinKills", rm_110, {32767, kHalf}, true},
                                         PlayerBulletCase{"Room110CoinSpares", rm_110, {0}, false},
                                         PlayerBulletCase{"ElsewhereNothing", rm_1, {}, false}),
                         CaseName<PlayerBulletCase>);

} // namespace variant67test

namespace variant67test {

// ---- The melee rows side by side ----

struct MeleeRowCase {
    const char* name;
    const gml::PlayerMeleeRules* rules;
    // The cases are filled by position, so the order of these flags and of the sizes below must
    // match the table's; two swapped flags would still compile.
    bool lungeReach, enemy162Immune, shakes, comboScoring, gunman166Looks, bluntCorpseChoice, crawlerChance,
        chooseGun, altSpriteBody, windowStatistic;
    // Lengths of the sprite lists. Replacing one sprite by another keeps the length and passes
    // unnoticed here.
    size_t lethal, blunt, unarmed, knockdownUnarmed;
};

class MeleeRows : public testing::TestWithParam<MeleeRowCase> {};

TEST_P(MeleeRows, DifferOnlyHere)
{
    const MeleeRowCase& c = GetParam();
    const gml::PlayerMeleeRules& r = *c.rules;
    EXPECT_EQ(r.lungeReach, c.lungeReach);
    EXPECT_EQ(r.enemy162Immune, c.enemy162Immune);
    EXPECT_EQ(r.shakes, c.shakes);
    EXPECT_EQ(r.comboScoring, c.comboScoring);
    EXPECT_EQ(r.gunman166Looks, c.gunman166Looks);
    EXPECT_EQ(r.bluntCorpseChoice, c.bluntCorpseChoice);
    EXPECT_EQ(r.crawlerChance, c.crawlerChance);
    EXPECT_EQ(r.chooseGun, c.chooseGun);
    EXPECT_EQ(r.altSpriteBody, c.altSpriteBody);
    EXPECT_EQ(r.windowStatistic, c.windowStatistic);
    EXPECT_EQ(r.lethalSprites.size(), c.lethal);
    EXPECT_EQ(r.bluntSprites.size(), c.blunt);
    EXPECT_EQ(r.unarmedSprites.size(), c.unarmed);
    EXPECT_EQ(r.knockdownUnarmedSprites.size(), c.knockdownUnarmed);
}

// Variant 694 differs from the player in the window statistic and in shorter lists. Variant 67 has
// each flag off, which agrees with the strike tests above: no shake and no combo bookkeeping. Its
// 5 lethal and 3 blunt sprites equal the numbers of different strike sprites used in the kill
// cases. A rule changed on purpose needs its row changed here too.
INSTANTIATE_TEST_SUITE_P(
    Objects, MeleeRows,
    testing::Values(MeleeRowCase{"Player", &gml::ObjPlayerMeleeRules(), true, true, true, true, true, true, true, true,
                                 true, true, 15, 10, 3, 2},
                    MeleeRowCase{"Variant694", &gml::Variant694MeleeRules(), true, true, true, true, true, true, true,
                                 true, true, false, 10, 6, 2, 2},
                    MeleeRowCase{"Variant67", &gml::Variant67MeleeRules(), false, false, false, false, false, false,
                                 false, false, false, false, 5, 3, 1, 1}),
    CaseName<MeleeRowCase>);

} // namespace variant67test
