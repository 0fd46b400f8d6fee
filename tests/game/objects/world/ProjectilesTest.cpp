/*
 * Flies player bullets, enemy bullets and projectile 848 through tiny rooms drawn as text and
 * checks their colour, start values, range and end. Random numbers are scripted: Make takes those
 * of the create event, FrameWith those of one frame, so each expected value can be worked out by
 * hand. The order and number of draws are therefore part of what is tested. Where a frame is given
 * more numbers than it needs, the test draws the rest away before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/world/Projectiles.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"

namespace {

using namespace worldtest;

class Projectiles : public WorldPiecesWorld {
protected:
    // The colour getters give fractions of 1, so each is scaled by 255 to read as "red green
    // blue"; halves such as 127.5 stay visible because nothing is rounded.
    static std::string Rgb(gml::GMLObjectInstance* instance)
    {
        const gml::GMLColour& colour = *Slot(instance, gml::kSlot_image_blend).ToColour();
        return Number(gml::color_get_red(colour) * 255) + " " + Number(gml::color_get_green(colour) * 255) + " " +
               Number(gml::color_get_blue(colour) * 255);
    }
};

// White at amount 0, nearly yellow just below 1, and a new amount in every step.
TEST_F(Projectiles, BulletsFlickerBetweenWhiteAndYellow)
{
    BuildRoom({"........", "........"});
    for (int32_t object : {obj_player_bullet, obj_enemy_bullet}) {
        gml::GMLObjectInstance* bullet = Make(object, Centre(1), Centre(1), {0});
        EXPECT_EQ(Rgb(bullet), "255 255 255") << object;
        EXPECT_EQ(Real(bullet, gml::kSlot_image_speed), 0.5);
        // A draw is divided by 32768, so the largest, 32767, gives an amount just below 1 and
        // leaves 255 / 32768, about 0.008, of blue.
        FrameWith({32767});
        EXPECT_EQ(Rgb(bullet), "255 255 " + Number(255 * (1 - 32767.0 / 32768))) << "almost no blue left";
        FrameWith({kHalf});
        EXPECT_EQ(Rgb(bullet), "255 255 127.5");
        // Ended before the other bullet is made, since each FrameWith here holds one number, meant
        // for a single bullet.
        gml::instance_destroy(bullet);
    }
}

// The create event must store the firing point in copy_x and copy_y and zero three flags. One of
// them, world_flag_311, is the flag the two-pane glass test sees at 1 once the entry point has
// been noted, so a bullet has to start with it at 0.
TEST_F(Projectiles, ThePlayerBulletNotesWhereItWasFiredAndClearsTheFlagsTheHitsRead)
{
    BuildRoom({"........", "........"});
    gml::GMLObjectInstance* bullet = Make(obj_player_bullet, 40, 12, {0});
    EXPECT_EQ(Real(bullet, gml::kSlot_copy_x), 40.0);
    EXPECT_EQ(Real(bullet, gml::kSlot_copy_y), 12.0);
    for (int32_t flag : {gml::kSlot_world_flag_311, gml::kSlot_enemy_flag_184, gml::kSlot_enemy_flag_327})
        EXPECT_EQ(Int(bullet, flag), 0) << flag;
    gml::instance_destroy(bullet);
}

// A bullet is ended by its outside-room event; a projectile 848 is not.
TEST_F(Projectiles, OnlyBulletsEndOutsideTheRoom)
{
    // Four cells of 16 px make the room 64 px wide: the player bullet goes from 56 to 68 in one
    // step, the enemy bullet from 8 to -4.
    BuildRoom({"...."});
    Shoot(obj_player_bullet, 56, 8, 0, 12);
    Shoot(obj_enemy_bullet, 8, 8, 180, 12);
    gml::GMLObjectInstance* projectile = Make(obj_player_projectile_848, 56, 8, {0, 0});
    Slot(projectile, gml::kSlot_speed) = 12;
    // Far more than the 36 px flown in three frames, so that running out of budget cannot be what
    // ends the projectile.
    Slot(projectile, gml::kSlot_player_distance) = 1000;
    // Three numbers cover both bullets and the projectile. Once the bullets are gone fewer are
    // used, which is why the remainder is drawn away at the end.
    for (int32_t frame = 0; frame < 3; ++frame)
        FrameWith(std::vector<int32_t>(3, 0));
    EXPECT_EQ(Count(obj_player_bullet), 0u);
    EXPECT_EQ(Count(obj_enemy_bullet), 0u);
    ASSERT_EQ(Count(obj_player_projectile_848), 1u);
    EXPECT_GT(Real(projectile, gml::kSlot_x), 64.0) << "outside the room and still flying";
    while (GetRandomLeftCount() > 0)
        gml::random_real(1);
}

// The create event draws the frame first and the budget second. The frame then stays put, as
// image_speed is 0, and the budget is 70 plus up to 27: a draw of one half gives 70 + 13.5 = 83.5.
TEST_F(Projectiles, Projectile848IsAquaOnAStillEvenFrameWithABudgetOf70To97)
{
    BuildRoom({"........"});
    struct Row {
        int32_t frameDraw, budgetDraw;
        double frame, budget;
    };
    // The frames fit a pick among the five values 0, 2, 4, 6 and 8, cut down and not rounded: 0.39
    // x 5 = 1.95 picks entry 1, frame 2, where rounding would give 4.
    for (const Row& row : {Row{0, 0, 0, 70}, Row{32767, 32767, 8, 70 + 27 * 32767.0 / 32768},
                           Row{DrawOf(0.5), DrawOf(0.5), 4, 83.5}, Row{DrawOf(0.39), 0, 2, 70}}) {
        gml::GMLObjectInstance* projectile = Make(obj_player_projectile_848, 24, 8, {row.frameDraw, row.budgetDraw});
        EXPECT_EQ(Real(projectile, gml::kSlot_image_index), row.frame);
        EXPECT_EQ(Real(projectile, gml::kSlot_image_speed), 0.0);
        EXPECT_DOUBLE_EQ(Real(projectile, gml::kSlot_player_distance), row.budget);
        EXPECT_TRUE(Slot(projectile, gml::kSlot_image_blend) == gml::c_aqua);
        gml::instance_destroy(projectile);
    }
}

// 70 - 17 x 4 = 2 is left after 17 steps; the 18th ends it with the decal and four gore, and its trail draw (one
// step in six, a draw in [1.5, 2.5) of 6) still drops one more.
TEST_F(Projectiles, Projectile848AtSpeed4WithBudget70EndsInItsEighteenthStep)
{
    // The room is 160 px wide and 18 steps of 4 px from x = 8 reach only 80, so neither a wall nor
    // the room's edge plays a part.
    BuildRoom({"..........", ".........."});
    gml::GMLObjectInstance* projectile = Make(obj_player_projectile_848, 8, 8, {0, 0});
    Slot(projectile, gml::kSlot_speed) = 4;
    Slot(projectile, gml::kSlot_direction) = 0;
    for (int32_t step = 1; step <= 17; ++step)
        FrameWith({0});
    ASSERT_EQ(Count(obj_player_projectile_848), 1u);
    EXPECT_EQ(Real(projectile, gml::kSlot_player_distance), 2.0);
    EXPECT_EQ(Count(obj_gore_849), 0u) << "draws of 0 drop no trail";
    // 2.0 lies inside the trail's range, so this step adds a trail piece to the four of the
    // ending.
    FrameWith({DrawOf(2.0 / 6)});
    EXPECT_EQ(Count(obj_player_projectile_848), 0u);
    EXPECT_EQ(Count(obj_floor_decal_242), 1u);
    EXPECT_EQ(Count(obj_gore_849), 5u) << "four at the end and the trail's last";
}

// At speed 0 the budget never runs out: it stays and drips gore one step in six.
TEST_F(Projectiles, Projectile848AtSpeed0NeverEnds)
{
    BuildRoom({"....", "...."});
    gml::GMLObjectInstance* projectile = Make(obj_player_projectile_848, 24, 8, {0, 0});
    // Every sixth step draws 2.4, inside the trail's range, and the others 1.4, just below its
    // lower bound of 1.5. 60 steps therefore leave 60 / 6 = 10 gore.
    for (int32_t step = 0; step < 60; ++step)
        FrameWith({step % 6 == 5 ? DrawOf(2.4 / 6) : DrawOf(1.4 / 6)});
    EXPECT_EQ(Count(obj_player_projectile_848), 1u);
    EXPECT_EQ(Real(projectile, gml::kSlot_player_distance), 70.0);
    EXPECT_EQ(Position(projectile), "(24, 8)");
    EXPECT_EQ(Count(obj_gore_849), 10u);
    EXPECT_EQ(Count(obj_floor_decal_242), 0u);
}

// The parameter is the room's single row: the projectile starts in cell 0 and the obstacle stands
// in cell 3.
class Projectile848Ends : public Projectiles, public testing::WithParamInterface<const char*> {};

// Walls, windows and glass alike: gone, with the decal and four gore.
TEST_P(Projectile848Ends, AtWallsAndWindowsAlike)
{
    BuildRoom({GetParam()});
    gml::GMLObjectInstance* projectile = Make(obj_player_projectile_848, Centre(0), Centre(0), {0, 0});
    Slot(projectile, gml::kSlot_speed) = 8;
    // Five steps of 8 px use 40 of the budget of 70, so only the obstacle can end the flight.
    // Draws of 0 drop no trail, which keeps the gore at exactly the four of the ending.
    for (int32_t step = 0; step < 5; ++step)
        FrameWith({0});
    EXPECT_EQ(Count(obj_player_projectile_848), 0u);
    EXPECT_EQ(Count(obj_floor_decal_242), 1u);
    EXPECT_EQ(Count(obj_gore_849), 4u);
    while (GetRandomLeftCount() > 0)
        gml::random_real(1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Projectile848Ends, testing::Values("P..#..", "P..w..", "P..W..", "P..g.."),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // obstacle's character is spelled out; this also keeps 'w' and 'W'
                             // clearly apart.
                             return std::string("Cell3Is") + (info.param[3] == '#'   ? "AWall"
                                                              : info.param[3] == 'g' ? "Glass"
                                                              : info.param[3] == 'w' ? "ARowWindow"
                                                                                     : "AColumnWindow");
                         });

// The weapon flag follows from the sprite alone: the cases pair ammo 0 with a throw and ammo 5
// with none.
struct KillCase {
    const char* name;
    int32_t sprite; // the enemy's
    int32_t ammo;
    bool weapon;    // a thrown weapon is left
    bool killSoundPlaying;
};

class Projectile848Kill : public Projectiles, public testing::WithParamInterface<KillCase> {};

// The enemy dies on the spot: a corpse of sprite 1298 sliding at 1 along the projectile's flight and turned to
// it, five gore flying out, its weapon thrown (with its ammo, even none) unless its sprite holds none, the kill
// sound once; both are gone and the projectile's decal stays.
TEST_P(Projectile848Kill, LeavesACorpseAlongItsFlightGoreAndTheWeapon)
{
    const KillCase& c = GetParam();
    BuildRoom({"..P.E..", "......."});
    gml::GMLObjectInstance* enemy = First(obj_enemy_28);
    ASSERT_NE(enemy, nullptr);
    Slot(enemy, gml::kSlot_sprite_index) = c.sprite;
    Slot(enemy, gml::kSlot_ammo) = c.ammo;
    // With the sound already playing, the one "62" expected at the end is this call's; a restart
    // by the kill would add a second.
    if (c.killSoundPlaying)
        gml::sound_play(gml::snd_62.ToSound());
    gml::GMLObjectInstance* projectile = Make(obj_player_projectile_848, Centre(2), Centre(0), {0, 0});
    Slot(projectile, gml::kSlot_speed) = 8;
    Slot(projectile, gml::kSlot_direction) = 10;
    // Read now because the projectile is gone by the time the attacker global is compared with it.
    const int32_t projectileId = Int(projectile, gml::kSlot_id);
    // The leading 0 is the projectile's trail draw. Of the twelve halves, ten go to the five gore,
    // two each, and two to the thrown weapon. Leftovers are drawn away only while the enemy lives,
    // so that the killing frame's remainder can be counted below: 0 with a weapon, 2 without.
    for (int32_t step = 0; step < 8 && Count(obj_enemy_28) == 1; ++step) {
        std::vector<int32_t> draws{0};
        for (int32_t i = 0; i < 12; ++i)
            draws.push_back(kHalf);
        FrameWith(draws);
        if (Count(obj_enemy_28) == 1)
            while (GetRandomLeftCount() > 0)
                gml::random_real(1);
    }
    EXPECT_EQ(GetRandomLeftCount(), c.weapon ? 0 : 2) << "the weapon's two draws only when one is thrown";
    while (GetRandomLeftCount() > 0)
        gml::random_real(1);
    EXPECT_EQ(Count(obj_enemy_28), 0u);
    EXPECT_EQ(Count(obj_player_projectile_848), 0u);
    EXPECT_EQ(Count(obj_floor_decal_242), 1u);
    EXPECT_EQ(gml::Global(gml::kGlobal_attacker).ToInt(), projectileId);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), spr_1298);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 10.0);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 10.0);
    EXPECT_EQ(Real(corpse, gml::kSlot_speed), 1.0);
    const std::vector<gml::GMLObjectInstance*> gore = All(obj_gore_849);
    ASSERT_EQ(gore.size(), 5u);
    for (gml::GMLObjectInstance* piece : gore) {
        // Half of a full turn, from the scripted half draw: the gore scatters at random and does
        // not follow the flight's 10 degrees as the corpse does.
        EXPECT_EQ(Real(piece, gml::kSlot_direction), 180.0);
        EXPECT_EQ(Real(piece, gml::kSlot_image_angle), 180.0);
        EXPECT_EQ(Real(piece, gml::kSlot_speed), 1.5);
    }
    ASSERT_EQ(Count(obj_thrown_weapon), c.weapon ? 1u : 0u);
    if (c.weapon) {
        gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
        EXPECT_EQ(Real(weapon, gml::kSlot_direction), 180.0);
        EXPECT_EQ(Real(weapon, gml::kSlot_speed), 2.5);
        EXPECT_EQ(Int(weapon, gml::kSlot_image_index), 7) << "the weapon of the enemy's sprite";
        EXPECT_EQ(Int(weapon, gml::kSlot_ammo), c.ammo);
    }
    EXPECT_EQ(SoundsPlayed(), "62");
}

INSTANTIATE_TEST_SUITE_P(Cases, Projectile848Kill,
                         testing::Values(KillCase{"ArmedEnemyThrowsItsWeapon", spr_4, 5, true, false},
                                         KillCase{"WithoutAmmoStillThrowsIt", spr_4, 0, true, false},
                                         KillCase{"Sprite34HoldsNoWeapon", spr_34, 5, false, false},
                                         KillCase{"Sprite1408HoldsNoWeapon", spr_1408, 5, false, false},
                                         KillCase{"Sprite627HoldsNoWeapon", spr_627, 5, false, false},
                                         KillCase{"TheKillSoundIsNotRestarted", spr_4, 5, true, true}),
                         CaseName<KillCase>);

} // namespace
