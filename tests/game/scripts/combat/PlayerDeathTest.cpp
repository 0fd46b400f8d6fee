/*
 * Runs the player-death scripts against a small built world and checks what they leave behind: the
 * body, blood, gore piece, thrown weapon, any enemy that was being held or carried, sounds and
 * screen shake. A test builds the world, places a killer and one or more characters, usually
 * queues random draws, calls the script with the killer as both arguments, then reads the
 * instances that remain. Queued draws are used up in order, so each list follows the script's own
 * order: blood, body row, frame, slide, gore, weapon, carried enemy. The last two tests use the
 * real weapon table instead of planted answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/combat/PlayerDeath.h"
#include "game/scripts/combat/WeaponTables.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "tests/game/scripts/combat/DeathWorld.h"

namespace {

using namespace gml::res;
using gml::Global;
using combattest::kHalfDraw;
using combattest::kTopDraw;

// A draw of 16384 is half of 32768, so a symmetric spread such as the blood's jitter comes out as
// zero and positions can be checked exactly.
std::vector<int32_t> Halves(size_t count) { return std::vector<int32_t>(count, 16384); }
// Joins two draw lists. The first is taken by value, so the caller's list stays as it was and
// calls can be nested in the order the script draws.
std::vector<int32_t> Then(std::vector<int32_t> a, const std::vector<int32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The killer stands at (100, 100); the player 50 px to its right dies along 0 degrees.
class PlayerDeath : public combattest::DeathWorld {
protected:
    // Makes a character with values that differ from one another, so a test can tell which one a
    // script copied: 4 rounds, facing 90 and image_angle 30. A victim that ends with
    // wander_direction 30, for instance, got it from image_angle and not from facing. Tests that
    // depend on another facing or ammo overwrite it before the script runs.
    gml::GMLObjectInstance* Player(int32_t object, const gml::GMLVarHandle& sprite, double x = 150, double y = 100)
    {
        gml::GMLObjectInstance* player = MakeShowing(object, x, y, sprite);
        gml::Var(player, gml::kSlot_ammo) = 4;
        gml::Var(player, gml::kSlot_facing) = 90;
        gml::Var(player, gml::kSlot_image_angle) = 30;
        return player;
    }
    // The single body a death leaves. Tests check the result for null before reading it, because
    // the script may have made none.
    gml::GMLObjectInstance* Body() const { return Only(obj_player_dead); }
};

// The shake does not depend on a character being there, while blood, sound and random draws do.
// The draw count of 0 matters because a stray draw would shift the random sequence for whatever
// runs next.
TEST_F(PlayerDeath, WithNoCharacterOnlyTheScreenShakes)
{
    BuildWorld();
    gml::GMLObjectInstance* killer = MakeKiller(obj_enemy_28, 100, 100, gml::spr_117);
    // Cleared first, so the 10 read afterwards can only have been set by the script.
    Global(gml::kGlobal_screen_shake) = 0;
    gml::scr_kill_player(killer, killer);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 10);
    EXPECT_EQ(Count(obj_player_dead) + Count(obj_gore_15) + Count(obj_gore_13), 0u);
    EXPECT_TRUE(SoundsPlayed().empty());
    EXPECT_EQ(GetRandomDrawCount(), 0);
}

// One killer sprite and the death it should cause. The draws are inputs and the rest is expected
// output, so a row's draws must match the number the script takes for that sprite.
struct BodyCase {
    const char* name;
    // Held as a pointer to the sprite handle and followed only inside the test, after BuildWorld
    // has run.
    const gml::GMLVarHandle* killer;
    // Empty for a sprite whose row has a fixed body, or that has no row. A surplus entry here
    // would be taken as the frame draw and push each later draw one place along.
    std::vector<int32_t> rowDraws; // the row's one choose, if any
    int32_t frameDraw;
    std::vector<int32_t> sounds;
    int32_t body;
    int32_t frame;
    double imageSpeed; // -1: the creation's (not set)
    bool blood;
};

// Adds the case parameter to the PlayerDeath fixture, so each row runs in a world of its own.
class PlayerDeathBody : public PlayerDeath, public testing::WithParamInterface<BodyCase> {};

// obj_player showing an armed sprite: blood (unless 719), the row, the frame, the slide, obj_gore_211, the weapon.
TEST_P(PlayerDeathBody, TheKillersSpriteChoosesBodyFrameAndSounds)
{
    const BodyCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* killer = MakeKiller(obj_enemy_28, 100, 100, *c.killer);
    gml::GMLObjectInstance* player = Player(obj_player, gml::spr_22);
    // Sprite 719 spills no blood, so the script takes no blood draws and the list has to start
    // directly with what follows.
    std::vector<int32_t> draws = c.blood ? Halves(kDeathBloodDraws) : std::vector<int32_t>{};
    draws = Then(Then(draws, c.rowDraws), {c.frameDraw, kHalfDraw});
    // The last four halves are two for the gore piece and two for the thrown weapon.
    ScriptRandom(Then(draws, Halves(2 + 2)));
    gml::scr_kill_player(killer, killer);

    // The character has left the live instances here, yet its variables are still read through the
    // pointer below. That works because no Frame() has run since, and it is Frame() that frees
    // removed instances.
    EXPECT_EQ(Count(obj_player_parent), 0u);
    EXPECT_EQ(Count(obj_gore_15), c.blood ? 8u + 4u : 0u) << "8 drops and 4 of the middle run at halves";
    EXPECT_EQ(Count(obj_gore_13), c.blood ? 4u : 0u);
    EXPECT_EQ(gml::Var(player, gml::kSlot_active).GetType() != gml::eGMLVarType_Undefined, !c.blood)
        << "active is set only against sprite 719";
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    gml::GMLObjectInstance* body = Body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(SpriteOf(body), c.body);
    EXPECT_EQ(Real(body, gml::kSlot_image_index), c.frame);
    if (c.imageSpeed >= 0) {
        EXPECT_EQ(Real(body, gml::kSlot_image_speed), c.imageSpeed);
    }
    // The killer is at (100, 100) and the player at (150, 100), so away from the killer is 0
    // degrees. The body takes that as its direction, and its image_angle matches instead of
    // keeping the player's 30.
    EXPECT_EQ(Real(body, gml::kSlot_direction), 0);
    EXPECT_EQ(Real(body, gml::kSlot_speed), 2);
    EXPECT_EQ(Real(body, gml::kSlot_image_angle), 0);
    EXPECT_EQ(Count(obj_gore_211), 1u) << "obj_player always leaves its gore piece";
    EXPECT_EQ(Count(obj_thrown_weapon), 1u);
}

// Late-frame killers cover frames 4 to 14 and the others 2 to 4. With 11 late frames, draw 0 gives
// 4, a half gives 4 + floor(5.5) = 9 and the top draw gives 14. With 3 early frames the same draws
// give 2, 3 and 4. The rows hit both ends of each range, so an error of one at either end shows
// up.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlayerDeathBody,
    testing::Values(BodyCase{"Sprite117SoundThenBody", &gml::spr_117, {0}, 0, {snd_6}, spr_278, 4, -1, true},
                    BodyCase{"Sprite116LateFramesUpTo14", &gml::spr_116, {kTopDraw}, kTopDraw, {snd_6}, spr_280, 14, -1,
                             true},
                    BodyCase{"Sprite18EarlyFrames", &gml::spr_18, {kTopDraw}, kTopDraw, {snd_6}, spr_280, 4, -1, true},
                    BodyCase{"Sprite649EarlyFrames", &gml::spr_649, {0}, 0, {snd_6}, spr_278, 2, -1, true},
                    BodyCase{"Sprite115ShotSound7", &gml::spr_115, {0}, 0, {snd_7}, spr_279, 2, -1, true},
                    BodyCase{"Sprite378ShotSound8", &gml::spr_378, {kTopDraw}, kTopDraw, {snd_8}, spr_279, 4, -1,
                             true},
                    BodyCase{"Sprite340TwoSounds", &gml::spr_340, {kHalfDraw}, 0, {snd_6, snd_17}, spr_278, 4, -1,
                             true},
                    BodyCase{"Sprite1433TwoSounds", &gml::spr_1433, {kTopDraw}, kHalfDraw, {snd_6, snd_17}, spr_280, 9,
                             -1, true},
                    BodyCase{"Sprite719NoBloodNoSound", &gml::spr_719, {}, kHalfDraw, {}, spr_722, 3, 0.25, false},
                    BodyCase{"UnlistedKeepsOwnSprite", &gml::spr_43, {}, kTopDraw, {}, spr_49, 4, -1, true}),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

// Guards the sizes of the lookup tables, so a row lost in an edit fails here even if no case above
// uses it.
TEST_F(PlayerDeath, TheTablesHaveTheirRows)
{
    ASSERT_EQ(gml::DeathBodyRows().size(), 4u);
    size_t killers = 0;
    // A row's killer list can hold null entries as padding. Only the filled ones are counted, and
    // the sum must be 7 + 5 + 2 + 1 = 15 over the four rows.
    for (const gml::DeathBodyRow& row : gml::DeathBodyRows()) {
        for (const gml::GMLVarHandle* killer : row.killers)
            killers += killer ? 1 : 0;
    }
    EXPECT_EQ(killers, 7u + 5u + 2u + 1u);
    EXPECT_EQ(gml::DeathLateFrameKillers().size(), 6u);
    EXPECT_EQ(gml::SecondCharacterBodyRows().size(), 3u);
    EXPECT_EQ(gml::SecondCharacterObjects().size(), 5u);
    EXPECT_EQ(gml::HeldVictimRows().size(), 2u);
    EXPECT_EQ(gml::AnimalDeathRows().size(), 3u);
}

// One character object and killer sprite, with the body and gore piece expected for that
// character.
struct SecondCharacterCase {
    const char* name;
    int32_t object;
    const gml::GMLVarHandle* killer;
    std::vector<int32_t> rowDraws;
    int32_t body;
    int32_t gore; // -1: none
};

// Runs the same kill script as the tests above, but on the characters that have their own body
// sprites.
class SecondCharacterDeath : public PlayerDeath, public testing::WithParamInterface<SecondCharacterCase> {};

// The characters show sprite 1 (no weapon); the frame and the slide draw at halves.
TEST_P(SecondCharacterDeath, OwnBodiesAndTheGorePieceOfTwoOfThem)
{
    const SecondCharacterCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* killer = MakeKiller(obj_enemy_28, 100, 100, *c.killer);
    Player(c.object, gml::spr_1);
    // Compares the handles' values, not their addresses. Sprite 719 is again the one killer here
    // that draws no blood.
    const bool blood = *c.killer != gml::spr_719;
    std::vector<int32_t> draws = Then(blood ? Halves(kDeathBloodDraws) : std::vector<int32_t>{}, c.rowDraws);
    // Two draws for frame and slide, and two more only when a gore piece is made. Sprite 1 shows
    // no weapon, so no weapon draws follow.
    ScriptRandom(Then(draws, Halves(2 + (c.gore >= 0 ? 2 : 0))));
    gml::scr_kill_player(killer, killer);

    gml::GMLObjectInstance* body = Body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(SpriteOf(body), c.body);
    // The second characters never leave the ordinary gore piece in these cases: two of them leave
    // obj_gore_591 in its place and the execution objects leave none.
    EXPECT_EQ(Count(obj_gore_211), 0u);
    EXPECT_EQ(Count(obj_gore_591), c.gore == obj_gore_591 ? 1u : 0u);
    EXPECT_EQ(Count(obj_thrown_weapon), 0u);
}

// The body is first chosen as for the ordinary player and then swapped: 278 becomes 1021, 279
// becomes 1022 and 280 becomes 1025. Bodies 722 and 49 have no replacement and stay as they are,
// which the last two rows check.
INSTANTIATE_TEST_SUITE_P(
    Rows, SecondCharacterDeath,
    testing::Values(
        SecondCharacterCase{"Variant589Sprite278To1021", obj_player_variant_589, &gml::spr_117, {0}, spr_1021,
                            obj_gore_591},
        SecondCharacterCase{"Variant656Sprite280To1025", obj_player_variant_656, &gml::spr_340, {kTopDraw}, spr_1025,
                            obj_gore_591},
        SecondCharacterCase{"Execution609Sprite279To1022NoGore", obj_execution_609, &gml::spr_115, {0}, spr_1022, -1},
        SecondCharacterCase{"Execution610Sprite719NoGore", obj_execution_610, &gml::spr_719, {}, spr_722, -1},
        SecondCharacterCase{"Execution611UnlistedNoGore", obj_execution_611, &gml::spr_43, {}, spr_49, -1}),
    [](const testing::TestParamInfo<SecondCharacterCase>& info) { return std::string(info.param.name); });

// The gore piece 24 px along the death's direction, flying within 40 degrees of it.
TEST_F(PlayerDeath, TheBloodAndGoreFlyAwayFromTheKiller)
{
    BuildWorld();
    gml::GMLObjectInstance* killer = MakeKiller(obj_enemy_28, 100, 100, gml::spr_43);
    gml::GMLObjectInstance* player = Player(obj_player, gml::spr_1, 100, 150);
    // After blood, frame and slide come the gore piece's two draws. The 0 puts its direction at
    // the low end, 270 - 40 = 230, and the top draw puts its speed just under 2.5.
    ScriptRandom(Then(Halves(kDeathBloodDraws + 2), {0, kTopDraw}));
    gml::scr_kill_player(killer, killer);

    // The y axis points down while angles run counterclockwise, so a player at y 150 below a
    // killer at y 100 dies along 270, not 90.
    EXPECT_EQ(Real(player, gml::kSlot_death_direction), 270) << "down from the killer";
    const std::vector<gml::GMLObjectInstance*> drops = Live(obj_gore_15);
    ASSERT_FALSE(drops.empty());
    EXPECT_NEAR(Real(drops[0], gml::kSlot_x), 100, 1e-9);
    // Distances are measured from the player at y 150: 8 px gives 158 for the drops, 16 px gives
    // 166 for the splashes and 24 px gives 174 for the gore piece.
    EXPECT_NEAR(Real(drops[0], gml::kSlot_y), 158, 1e-9) << "8 px along, no jitter at halves";
    const std::vector<gml::GMLObjectInstance*> splashes = Live(obj_gore_13);
    ASSERT_EQ(splashes.size(), 4u);
    EXPECT_NEAR(Real(splashes[0], gml::kSlot_y), 166, 1e-9) << "16 px along";
    EXPECT_DOUBLE_EQ(Real(splashes[0], gml::kSlot_friction), 0.15);
    gml::GMLObjectInstance* gore = Only(obj_gore_211);
    ASSERT_NE(gore, nullptr);
    EXPECT_NEAR(Real(gore, gml::kSlot_x), 100, 1e-9);
    EXPECT_NEAR(Real(gore, gml::kSlot_y), 174, 1e-9);
    EXPECT_DOUBLE_EQ(Real(gore, gml::kSlot_direction), 270 - 40);
    EXPECT_DOUBLE_EQ(Real(gore, gml::kSlot_speed), 1.5 + 32767 / 32768.0);
}

// The body carrier's enemy falls 7 px along facing - 45, sliding at d - 20.
TEST_F(PlayerDeath, TheBodyCarrierLeavesItsEnemyKnockedDown)
{
    BuildWorld();
    gml::GMLObjectInstance* killer = MakeKiller(obj_enemy_28, 100, 100, gml::spr_43);
    gml::GMLObjectInstance* carrier = Player(obj_player_variant_160, gml::spr_1);
    // Facing 135 less 45 is 90, which is straight up, so the enemy should land at y 100 - 7 = 93.
    // The death direction is 0, so the test can tell the offset's angle from the slide's.
    gml::Var(carrier, gml::kSlot_facing) = 135;
    // Two draws for frame and slide and two for the gore piece come before the enemy's own. That
    // one is 0 and gives the lowest slide angle, d - 20.
    ScriptRandom(Then(Halves(kDeathBloodDraws + 2 + 2), {0}));
    gml::scr_kill_player(killer, killer);

    gml::GMLObjectInstance* enemy = Only(obj_enemy_knocked_down);
    ASSERT_NE(enemy, nullptr);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_x), 150 + gml::lengthdir_x(7, 90));
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_y), 100 + gml::lengthdir_y(7, 90));
    // The direction is wrapped into 0 to 360 when it is stored, so -20 reads back as 340. The
    // image_angle and wander_direction below hold the wrapped value, not -20.
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_direction), 360 - 20) << "d - 20 of d = 0, as a direction";
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_speed), 1.5);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_image_angle), 340) << "the direction read back";
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_wander_direction), 340);
    EXPECT_EQ(Count(obj_gore_211), 1u);
}

// A character's pose and what it should let go of: a weapon, a held enemy, or nothing.
struct WeaponCase {
    const char* name;
    int32_t object;
    const gml::GMLVarHandle* sprite;
    int32_t weaponIndex; // what scr_weapon_from_sprite gives
    // 0 when the script goes on to look up a weapon, 1 when the pose or character counts as
    // unarmed and the lookup is skipped.
    int32_t busy;
    bool weaponLeft;
    int32_t victimSprite; // -1: no knocked-down enemy
    int32_t victimType;
};

// Covers the part of the kill script that follows the body: the weapon lookup, the throw and the
// release of a held enemy.
class PlayerDeathWeapon : public PlayerDeath, public testing::WithParamInterface<WeaponCase> {};

// The weapon's rounds are read after the call that gives its index (which sets them to 9 here).
TEST_P(PlayerDeathWeapon, TheWeaponFliesOffAndAHeldEnemyFallsFree)
{
    const WeaponCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* killer = MakeKiller(obj_enemy_28, 100, 100, gml::spr_43);
    gml::GMLObjectInstance* player = Player(c.object, *c.sprite);
    // Plants the answer the weapon lookup will give for this sprite. The unarmed rows plant 3, a
    // valid weapon, so if the script asked by mistake a weapon would appear and the case would
    // fail.
    m_weapons[SpriteIndex(*c.sprite)] = c.weaponIndex;
    // The character starts with 4 rounds and the lookup changes them to 9. Finding 9 on the weapon
    // shows that the rounds were read after the call; reading them earlier would give 4.
    m_ammoOnWeaponCall = 9;
    // Object 589 keeps its own body, which leaves no gore piece.
    const size_t gore = c.object == obj_player_variant_589 ? 0 : 2;
    // The weapon's two draws are queued only if it is thrown. The 0 gives direction 0 - 25, read
    // back as 335, and the top draw gives a speed just under 3.
    ScriptRandom(Then(Halves(kDeathBloodDraws + 2 + gore), c.busy == 0 ? std::vector<int32_t>{0, kTopDraw}
                                                                        : std::vector<int32_t>{}));
    gml::scr_kill_player(killer, killer);

    EXPECT_EQ(gml::Var(player, gml::kSlot_busy).ToInt(), c.busy);
    // The lookup runs once for an armed pose and not at all otherwise. Its log entry shows that it
    // runs with the character as self and the killer as other.
    EXPECT_EQ(m_calls.size(), c.busy == 0 ? 1u : 0u);
    if (c.busy == 0) {
        EXPECT_EQ(m_calls[0], "weapon of " + std::to_string(SpriteIndex(*c.sprite)) + " self " +
                                  std::to_string(c.object) + " other 28");
    }
    // A lookup of -1 still costs the two weapon draws, but no weapon is left afterwards. Index 0
    // is a real weapon and must stay, which the ArmedWeaponZero row checks.
    ASSERT_EQ(Count(obj_thrown_weapon), c.weaponLeft ? 1u : 0u);
    if (c.weaponLeft) {
        gml::GMLObjectInstance* weapon = Live(obj_thrown_weapon)[0];
        EXPECT_DOUBLE_EQ(Real(weapon, gml::kSlot_x), 150);
        EXPECT_DOUBLE_EQ(Real(weapon, gml::kSlot_direction), 360 - 25) << "d - 25 + random(50) of 0";
        EXPECT_DOUBLE_EQ(Real(weapon, gml::kSlot_speed), 2 + 32767 / 32768.0);
        EXPECT_EQ(Real(weapon, gml::kSlot_image_index), c.weaponIndex);
        EXPECT_EQ(Real(weapon, gml::kSlot_ammo), 9);
    }
    // Poses that hold no enemy end here, after checking that none was dropped.
    if (c.victimSprite < 0) {
        EXPECT_EQ(Count(obj_enemy_knocked_down), 0u);
        return;
    }
    gml::GMLObjectInstance* victim = Only(obj_enemy_knocked_down);
    ASSERT_NE(victim, nullptr);
    EXPECT_EQ(SpriteOf(victim), c.victimSprite);
    EXPECT_EQ(Real(victim, gml::kSlot_x), 150);
    EXPECT_EQ(Real(victim, gml::kSlot_wander_direction), 30) << "the character's image_angle";
    EXPECT_EQ(ObjectOf(gml::Var(victim, gml::kSlot_enemy_type)), c.victimType);
}

// Both the victim's sprite and its enemy type depend on the execution pose: sprites 145 and 1102
// give 97 with obj_enemy_parent, while 644, 645 and 1449 give 628 with obj_enemy_parent_347.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlayerDeathWeapon,
    testing::Values(WeaponCase{"Armed", obj_player, &gml::spr_22, 2, 0, true, -1, -1},
                    WeaponCase{"ArmedWeaponZero", obj_player, &gml::spr_22, 0, 0, true, -1, -1},
                    WeaponCase{"Unarmed1", obj_player, &gml::spr_1, 3, 1, false, -1, -1},
                    WeaponCase{"Unarmed133", obj_player, &gml::spr_133, 3, 1, false, -1, -1},
                    WeaponCase{"Wall364", obj_player, &gml::spr_364, 3, 1, false, -1, -1},
                    WeaponCase{"Wall281", obj_player, &gml::spr_281, 3, 1, false, -1, -1},
                    WeaponCase{"Finish596", obj_player, &gml::spr_596, 3, 1, false, -1, -1},
                    WeaponCase{"Variant589ArmedKeepsIt", obj_player_variant_589, &gml::spr_22, 3, 1, false, -1, -1},
                    WeaponCase{"Execution145NegativeWeaponGone", obj_player, &gml::spr_145, -1, 0, false, spr_97,
                               obj_enemy_parent},
                    WeaponCase{"Execution1102", obj_player, &gml::spr_1102, -1, 0, false, spr_97,
                               obj_enemy_parent},
                    WeaponCase{"Execution644SecondSet", obj_player, &gml::spr_644, -1, 0, false, spr_628,
                               obj_enemy_parent_347},
                    WeaponCase{"Execution645SecondSet", obj_player, &gml::spr_645, -1, 0, false, spr_628,
                               obj_enemy_parent_347},
                    WeaponCase{"Execution1449SecondSet", obj_player, &gml::spr_1449, -1, 0, false, spr_628,
                               obj_enemy_parent_347}),
    [](const testing::TestParamInfo<WeaponCase>& info) { return std::string(info.param.name); });

// Each character dies along its own direction from the one killer; a killer that is gone counts from (0, 0) and
// shows no sprite of the rows.
TEST_F(PlayerDeath, TwoCharactersDieEachAwayFromTheKiller)
{
    // No draws are queued here, so the checks are limited to values that do not depend on chance,
    // such as directions, minimum counts and the number of sounds.
    BuildWorld();
    gml::GMLObjectInstance* killer = MakeKiller(obj_enemy_28, 100, 100, gml::spr_117);
    gml::GMLObjectInstance* right = Player(obj_player, gml::spr_1, 150, 100);
    gml::GMLObjectInstance* above = Player(obj_player_variant_589, gml::spr_1, 100, 40);
    gml::scr_kill_player(killer, killer);
    EXPECT_EQ(Real(right, gml::kSlot_death_direction), 0);
    EXPECT_EQ(Real(above, gml::kSlot_death_direction), 90);
    const std::vector<gml::GMLObjectInstance*> bodies = Live(obj_player_dead);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(Real(bodies[0], gml::kSlot_direction), 0);
    EXPECT_EQ(Real(bodies[1], gml::kSlot_direction), 90);
    EXPECT_GE(Count(obj_gore_13), 8u) << "four of each";
    EXPECT_EQ(Count(obj_player_parent), 0u);
    // One sound for each character, so the script plays it inside its loop over the characters and
    // not once per call.
    EXPECT_EQ(SoundsPlayed().size(), 2u);

    gml::instance_destroy(killer);
    Frame(); // the killer is freed; its id stays in global.attacker
    // Made with Make and not MakeKiller, so global.attacker still names the freed killer. The
    // caller stands at (200, 200) to show that its position is not used: from there the direction
    // to (30, 40) would be about 137 degrees, while from (0, 0) it is about 307.
    gml::GMLObjectInstance* caller = Make(obj_enemy_28, 200, 200);
    gml::GMLObjectInstance* lone = Player(obj_player, gml::spr_1, 30, 40);
    gml::scr_kill_player(caller, caller);
    EXPECT_DOUBLE_EQ(Real(lone, gml::kSlot_death_direction), gml::point_direction(0, 0, 30, 40));
    EXPECT_EQ(SpriteOf(Live(obj_player_dead).back()), spr_49) << "no row for a killer that is gone";
}

// ---- by animals ----

struct AnimalCase {
    const char* name;
    void (*script)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);
    int32_t object;
    int32_t body;
    std::vector<int32_t> made; // after the blood, in order
};

// Covers the three animal scripts, which differ in the spawn they make, in the order of the pieces
// and in whether they drop a carried enemy.
class AnimalDeath : public PlayerDeath, public testing::WithParamInterface<AnimalCase> {};

// An armed character (sprite 22) 50 px right of the animal; all draws at halves.
TEST_P(AnimalDeath, BodyGoreSpawnAndWeaponInTheirOrder)
{
    const AnimalCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* animal = MakeKiller(obj_enemy_dog, 100, 100, gml::spr_43);
    gml::GMLObjectInstance* player = Player(c.object, gml::spr_22);
    // Instance ids grow as instances are made, so the character's id marks the point after which
    // the script's own instances begin.
    const int32_t before = player->GetId();
    // Decided by the script and not by the character: the last row runs the carrier's script on
    // object 589 and still expects a dropped enemy.
    const bool carried = c.script == gml::scr_kill_player_by_animal_2;
    // Set to a value other than 0 or the kill script's 10, so both a reset and a shake would be
    // noticed.
    Global(gml::kGlobal_screen_shake) = 5;
    // An animal death picks no frame, so a single slide draw follows the blood. Then come two for
    // gore, two for the weapon and, in the carrier's script, one for the enemy.
    ScriptRandom(Halves(kDeathBloodDraws + 1 + 2 + 2 + (carried ? 1 : 0)));
    c.script(animal, animal);

    EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{snd_20});
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 5) << "no shake";
    EXPECT_EQ(MadeAfter(before), c.made);
    gml::GMLObjectInstance* body = Body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(SpriteOf(body), c.body);
    EXPECT_EQ(Real(body, gml::kSlot_image_index), 0) << "no frame set";
    EXPECT_EQ(Real(body, gml::kSlot_speed), 3);
    // The dead character and the spawned animal both keep a reference to the same body, so the
    // body has to be made before either link is set.
    EXPECT_EQ(gml::Var(player, gml::kSlot_player_instance_201).ToInstance(), body);
    // The scripts make one of two spawn kinds. Joining both lists and asking for exactly one also
    // catches a script that makes both.
    std::vector<gml::GMLObjectInstance*> spawns = Live(obj_enemy_dog_spawn);
    const std::vector<gml::GMLObjectInstance*> others = Live(obj_enemy_550_spawn);
    spawns.insert(spawns.end(), others.begin(), others.end());
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(Real(spawns[0], gml::kSlot_x), Real(body, gml::kSlot_x));
    EXPECT_EQ(Real(spawns[0], gml::kSlot_y), Real(body, gml::kSlot_y));
    EXPECT_EQ(Real(spawns[0], gml::kSlot_image_angle), 0) << "the body's angle, d";
    EXPECT_EQ(gml::Var(spawns[0], gml::kSlot_player_instance_201).ToInstance(), body);
    EXPECT_EQ(gml::Var(player, gml::kSlot_busy).GetType() == gml::eGMLVarType_Undefined, carried)
        << "the carrier's script neither writes nor reads busy";
}

// The lists fix the order of creation. The carrier's script makes the spawn before the gore piece,
// where the other two make it after, and its enemy comes last.
INSTANTIATE_TEST_SUITE_P(
    Rows, AnimalDeath,
    testing::Values(
        AnimalCase{"AnimalPlayer", gml::scr_kill_player_by_animal, obj_player, spr_136,
                   {obj_player_dead, obj_gore_211, obj_enemy_dog_spawn, obj_thrown_weapon}},
        AnimalCase{"AnimalSecondCharacter", gml::scr_kill_player_by_animal, obj_player_variant_589, spr_1429,
                   {obj_player_dead, obj_gore_591, obj_enemy_dog_spawn, obj_thrown_weapon}},
        AnimalCase{"Enemy550SecondCharacter", gml::scr_kill_player_by_enemy_550, obj_player_variant_589, spr_136,
                   {obj_player_dead, obj_gore_211, obj_enemy_550_spawn, obj_thrown_weapon}},
        AnimalCase{"CarrierSpawnBeforeGore", gml::scr_kill_player_by_animal_2, obj_player_variant_160, spr_136,
                   {obj_player_dead, obj_enemy_dog_spawn, obj_gore_211, obj_thrown_weapon, obj_enemy_knocked_down}},
        AnimalCase{"CarrierScriptOnSecondCharacter", gml::scr_kill_player_by_animal_2, obj_player_variant_589,
                   spr_136,
                   {obj_player_dead, obj_enemy_dog_spawn, obj_gore_211, obj_thrown_weapon, obj_enemy_knocked_down}}),
    [](const testing::TestParamInfo<AnimalCase>& info) { return std::string(info.param.name); });

// Unlike the kill script, these leave nothing at all behind when there is no character, and they
// take no random draws.
TEST_F(PlayerDeath, AnAnimalWithNoCharacterDoesNothing)
{
    BuildWorld();
    gml::GMLObjectInstance* animal = MakeKiller(obj_enemy_dog, 100, 100, gml::spr_43);
    for (auto script : {gml::scr_kill_player_by_animal, gml::scr_kill_player_by_animal_2,
                        gml::scr_kill_player_by_enemy_550})
        script(animal, animal);
    EXPECT_TRUE(SoundsPlayed().empty());
    EXPECT_EQ(Count(obj_player_dead), 0u);
    EXPECT_EQ(GetRandomDrawCount(), 0);
}

// A pose under one of two animal scripts, with whether a weapon or a held enemy should be left.
struct AnimalPoseCase {
    const char* name;
    void (*script)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);
    const gml::GMLVarHandle* sprite;
    bool weapon;
    bool victim;
};

// Checks which poses the animal scripts treat as unarmed, a list that differs from the kill
// script's.
class AnimalDeathPose : public PlayerDeath, public testing::WithParamInterface<AnimalPoseCase> {};

// The weapon index is not tested here: a negative one (-1 for every sprite) stays on the weapon.
TEST_P(AnimalDeathPose, UnarmedPosesAndTheExecutionVictim)
{
    const AnimalPoseCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* animal = MakeKiller(obj_enemy_550, 100, 100, gml::spr_43);
    Player(obj_player, *c.sprite);
    m_weapons[SpriteIndex(*c.sprite)] = -1;
    ScriptRandom(Halves(kDeathBloodDraws + 1 + 2 + (c.weapon ? 2 : 0)));
    c.script(animal, animal);
    ASSERT_EQ(Count(obj_thrown_weapon), c.weapon ? 1u : 0u);
    if (c.weapon) {
        // The kill script removes a weapon whose index is negative, but the animal scripts keep
        // it, so -1 is expected here as its image_index.
        EXPECT_EQ(Real(Live(obj_thrown_weapon)[0], gml::kSlot_image_index), -1);
    }
    ASSERT_EQ(Count(obj_enemy_knocked_down), c.victim ? 1u : 0u);
    if (c.victim) {
        gml::GMLObjectInstance* victim = Live(obj_enemy_knocked_down)[0];
        EXPECT_EQ(Real(victim, gml::kSlot_wander_direction), 30);
        EXPECT_EQ(ObjectOf(gml::Var(victim, gml::kSlot_enemy_type)), obj_enemy_parent);
    }
}

// Sprites 1102 and 364 show the difference from the kill script: there the first drops an enemy
// and the second counts as unarmed, while here both throw a weapon and drop no one. Merging the
// two sets of pose checks would break these rows.
INSTANTIATE_TEST_SUITE_P(
    Rows, AnimalDeathPose,
    testing::Values(AnimalPoseCase{"AnimalExecutionPose", gml::scr_kill_player_by_animal, &gml::spr_145, false, true},
                    AnimalPoseCase{"Enemy550ExecutionPose", gml::scr_kill_player_by_enemy_550, &gml::spr_145, false,
                                   true},
                    AnimalPoseCase{"AnimalUnarmed133", gml::scr_kill_player_by_animal, &gml::spr_133, false, false},
                    AnimalPoseCase{"Enemy550Unarmed1", gml::scr_kill_player_by_enemy_550, &gml::spr_1, false, false},
                    AnimalPoseCase{"AnimalOtherExecutionPoseArmed", gml::scr_kill_player_by_animal, &gml::spr_1102,
                                   true, false},
                    AnimalPoseCase{"AnimalWallPoseArmed", gml::scr_kill_player_by_animal, &gml::spr_364, true,
                                   false}),
    [](const testing::TestParamInfo<AnimalPoseCase>& info) { return std::string(info.param.name); });

// The walls to place and where the carried enemy should come to rest. A false stopped only skips
// the contact check, as in the row that starts inside a wall.
struct SlideCase {
    const char* name;
    std::vector<std::pair<double, double>> walls;
    double x, y; // where the carried enemy ends
    bool stopped;  // by a wall just ahead
};

// Checks the pixel-by-pixel slide of the enemy that the carrier's script drops.
class CarriedBodySlide : public PlayerDeath, public testing::WithParamInterface<SlideCase> {};

// The carrier at (150, 100) faces 45: the enemy slides along 0 degrees (its 8 x 8 box from x - 4 to x + 3).
TEST_P(CarriedBodySlide, TheCarriedEnemySlidesUntilASolidOr12Pixels)
{
    const SlideCase& c = GetParam();
    BuildWorld();
    // The walls have to stand before the script runs, because the whole slide happens within that
    // one call.
    for (const auto& [x, y] : c.walls)
        Make(obj_wall, x, y);
    gml::GMLObjectInstance* animal = MakeKiller(obj_enemy_dog, 100, 100, gml::spr_43);
    gml::GMLObjectInstance* carrier = Player(obj_player_variant_160, gml::spr_22);
    // Facing 45 separates two angles: the enemy is moved along 45 - 45 = 0, but its direction,
    // image_angle and wander_direction all end at 45.
    gml::Var(carrier, gml::kSlot_facing) = 45;
    gml::Var(carrier, gml::kSlot_ammo) = 6;
    // The enemy is made last, so its draw, here 0, comes after those for blood, slide, gore and
    // weapon.
    ScriptRandom(Then(Halves(kDeathBloodDraws + 1 + 2 + 2), {0}));
    gml::scr_kill_player_by_animal_2(animal, animal);

    gml::GMLObjectInstance* enemy = Only(obj_enemy_knocked_down);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(Real(enemy, gml::kSlot_x), c.x);
    EXPECT_EQ(Real(enemy, gml::kSlot_y), c.y);
    if (c.stopped) {
        EXPECT_TRUE(gml::place_meeting(enemy, enemy, c.x + 1, c.y, gml::obj_wall)) << "a pixel more touches";
    }
    EXPECT_EQ(Global(gml::kGlobal_temp_angle).ToReal(), 45);
    EXPECT_EQ(Real(enemy, gml::kSlot_direction), 45);
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), 45);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_angle), 45);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 2);
    EXPECT_EQ(Real(enemy, gml::kSlot_ammo), 6);
    EXPECT_EQ(ObjectOf(gml::Var(enemy, gml::kSlot_enemy_type)), obj_enemy_parent);
}

// On open floor the enemy goes the full 12 px, from 150 to 162. With a wall at 170 it rests at
// 158, where its box ends at 161, and one more pixel would touch. Starting inside a wall it does
// not move at all.
INSTANTIATE_TEST_SUITE_P(Rows, CarriedBodySlide,
                         testing::Values(SlideCase{"OpenFloor12Pixels", {}, 162, 100, false},
                                         SlideCase{"StopsBeforeAWall", {{170, 100}}, 158, 100, true},
                                         SlideCase{"StaysInsideASolid", {{150, 100}}, 150, 100, false}),
                         [](const testing::TestParamInfo<SlideCase>& info) { return std::string(info.param.name); });

// ---- scenarios: the scripts with the real weapon table ----

TEST_F(PlayerDeath, ScenarioADogLeapsOntoAPlayerWithAGun)
{
    m_realWeaponTable = true;
    BuildWorld();
    // Finds the row by the address of its walk sprite handle. The loop does not stop at a match,
    // so if several rows shared the sprite the last would be used.
    const gml::WeaponRow* gun = nullptr;
    for (const gml::WeaponRow& row : gml::WeaponRows())
        gun = row.playerWalk == &gml::spr_22 ? &row : gun;
    ASSERT_NE(gun, nullptr);
    gml::GMLObjectInstance* dog = MakeKiller(obj_enemy_dog, 60, 100, gml::spr_43);
    Player(obj_player, gml::spr_22, 100, 100);
    gml::scr_kill_player_by_animal(dog, dog);

    EXPECT_EQ(Count(obj_player_parent), 0u);
    EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{snd_20});
    gml::GMLObjectInstance* body = Body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(SpriteOf(body), spr_136);
    EXPECT_EQ(Real(body, gml::kSlot_direction), 0) << "away from the dog";
    gml::GMLObjectInstance* spawn = Only(obj_enemy_dog_spawn);
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(gml::Var(spawn, gml::kSlot_player_instance_201).ToInstance(), body);
    EXPECT_EQ(Count(obj_gore_211), 1u);
    gml::GMLObjectInstance* weapon = Only(obj_thrown_weapon);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(Real(weapon, gml::kSlot_image_index), gun->weapon) << "the gun the player held";
    // The 4 rounds given by Player() arrive unchanged, so the real lookup leaves ammo alone for
    // this sprite.
    EXPECT_EQ(Real(weapon, gml::kSlot_ammo), 4) << "with its rounds";
}

TEST_F(PlayerDeath, ScenarioAKnifeKillsThePlayerInTheMiddleOfAnExecution)
{
    m_realWeaponTable = true;
    BuildWorld();
    gml::GMLObjectInstance* killer = MakeKiller(obj_enemy_28, 100, 60, gml::spr_117);
    Player(obj_player, gml::spr_145, 100, 100);
    gml::scr_kill_player(killer, killer);

    EXPECT_EQ(Count(obj_player_parent), 0u);
    EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{snd_6});
    gml::GMLObjectInstance* body = Body();
    ASSERT_NE(body, nullptr);
    // The frame is left to chance, so only the range for sprite 117, 4 to 14, can be checked.
    EXPECT_GE(Real(body, gml::kSlot_image_index), 4);
    EXPECT_LE(Real(body, gml::kSlot_image_index), 14);
    EXPECT_EQ(Real(body, gml::kSlot_direction), 270) << "down, away from the killer";
    EXPECT_EQ(Count(obj_thrown_weapon), 0u) << "the pose shows no weapon: the one made is gone at once";
    gml::GMLObjectInstance* victim = Only(obj_enemy_knocked_down);
    ASSERT_NE(victim, nullptr);
    EXPECT_EQ(ObjectOf(gml::Var(victim, gml::kSlot_enemy_type)), obj_enemy_parent);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 10);
}

} // namespace
