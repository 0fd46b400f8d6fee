/*
 * Checks the scripts of a player who carries a body: firing the held gun, letting the body go, and
 * what the end of an animation leaves behind. The fixture builds a small room with silenced player
 * and corpse events, so a test reads what the called script itself stored. A test makes one
 * carrier, scripts the random draws it depends on, calls a script with the carrier as both
 * instances, then looks at slots, live instances and sounds. Letting go has two forms, an instant
 * drop and an animation whose end makes the corpse, so those tests cover halves of one path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scripts/combat/BodyCarrier.h"
#include "game/scripts/combat/PlayerAttack.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/scripts/combat/AttackWorld.h"

namespace {

using namespace attacktest;
using gml::Global;

// The largest draw: random(n) comes out just below n, so a pick among four frames gives the last
// one, 3. Half of it gives just under n / 2.
constexpr int32_t kCarrierTopDraw = 32767;

// The carrier's world: the player family (both objects' own events silent), walls, the corpse (an 8 x 8 body),
// bullets, impact effects and shells; every carrier sprite an 8 x 8 body of four frames.
class CarrierScripts : public kit::HeadlessWorld {
protected:
    // A 16 x 16 sprite with its origin at (8, 8), so a wall created at x covers x - 8 to x + 8.
    static constexpr int32_t kWallSprite = spr_10;

    void SetUp() override
    {
        // The base sets up the headless runtime first. The fake at the end comes after Build and
        // the first frame, when the world it belongs to exists.
        kit::HeadlessWorld::SetUp();
        kit::FixtureWorld world;
        std::vector<int32_t> sprites = {spr_1, spr_73, spr_52, spr_264, spr_1381, spr_100, spr_137,
                                        spr_177, spr_175, spr_173, spr_323, spr_12};
        for (int32_t sprite = spr_325; sprite <= spr_338; ++sprite)
            sprites.push_back(sprite);
        for (int32_t sprite = spr_1375; sprite <= spr_1380; ++sprite)
            sprites.push_back(sprite);
        // The origin (4, 4) centres the 8 x 8 body: an instance at (100, 100) covers 96 to 104 on
        // both axes.
        for (int32_t sprite : sprites)
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
        world.AddSprite({kWallSprite, "spr_wall", 16, 16, 1, 8, 8}).SolidMask(kWallSprite, 16, 16);
        // LastObject is the record just added, so the two flags must be set right after Object. A
        // sprite of -1 means no sprite and no collisions.
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
            world.LastObject().solid = solid ? 1 : 0;
        };
        object(obj_player_parent, -1, -1, false);
        object(obj_player, obj_player_parent, spr_1, false);
        object(obj_player_variant_160, obj_player_parent, spr_330, false);
        object(obj_wall, -1, kWallSprite, true);
        object(obj_corpse, -1, spr_264, false);
        object(obj_effect_18, -1, spr_12, false);
        for (int32_t plain : {obj_player_bullet, obj_effect_35, obj_enemy_parent})
            object(plain, -1, -1, false);
        world.Room(rm_1, 320, 240);
        Build(world);
        WorldPiecesAsPlaceholders();
        for (int32_t player : {obj_player, obj_player_variant_160})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                On(player, kind, 0);
        // The corpse is silenced like the players, so its position, speed and frame stay as the
        // drop script set them.
        On(obj_corpse, gml::eGMLEvent_Create, 0);
        On(obj_corpse, gml::eGMLEvent_Step, 0);
        Frame();
        // Only records that the alert was asked for. The shot tests read the length of m_calls to
        // tell a loud gun from a silent one.
        FakeStub("scr_alert_enemies_to_noise", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("noise");
            return gml::GMLVarHandle();
        });
    }

    // The carrier at (100, 100) facing right with swing_side 1, holding `sprite` with the rounds, hit_timer 10.
    gml::GMLObjectInstance* Carrier(const gml::GMLVarHandle& sprite, int32_t ammo = 3)
    {
        // The start values are picked to make changes visible: image_angle 5 shows whether a
        // script reset it to 0, delay_timer 0 lets a shot through, and player_flag_456 at 0 leaves
        // letting go unblocked. Tests override a slot after this call.
        gml::GMLObjectInstance* carrier = Create(obj_player_variant_160, 100, 100)->instance;
        Slot(carrier, gml::kSlot_sprite_index) = sprite;
        Slot(carrier, gml::kSlot_facing) = 0;
        Slot(carrier, gml::kSlot_player_flag_84) = 1;
        Slot(carrier, gml::kSlot_ammo) = ammo;
        Slot(carrier, gml::kSlot_delay_timer) = 0;
        Slot(carrier, gml::kSlot_hit_timer) = 10;
        Slot(carrier, gml::kSlot_player_flag_456) = 0;
        Slot(carrier, gml::kSlot_mask_index) = spr_1;
        Slot(carrier, gml::kSlot_image_angle) = 5;
        return carrier;
    }
    std::vector<gml::GMLObjectInstance*> All(int32_t object) const
    {
        std::vector<gml::GMLObjectInstance*> all;
        for (gml::InstanceRecord* record : InstancesOf(object))
            all.push_back(record->instance);
        return all;
    }
    // Compares addresses with the live instances and never reads through the pointer, so it can be
    // asked about a carrier the script has already removed.
    bool Alive(gml::GMLObjectInstance* carrier) const
    {
        std::vector<gml::GMLObjectInstance*> carriers = All(obj_player_variant_160);
        return std::find(carriers.begin(), carriers.end(), carrier) != carriers.end();
    }
    std::vector<int32_t> Played() const
    {
        std::vector<int32_t> played;
        for (const std::string& line : SoundLines()) {
            // The prefix is 11 characters long, so substr(11) starts at the sound's index: "sound
            // play 25" gives 25. Other sound lines are skipped.
            if (line.rfind("sound play ", 0) == 0)
                played.push_back(std::stoi(line.substr(11)));
        }
        return played;
    }
    static gml::GMLVarHandle& Slot(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot); }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
    static int32_t Sprite(gml::GMLObjectInstance* instance) { return SpriteOf(gml::Var(instance, gml::kSlot_sprite_index)); }

    std::vector<std::string> m_calls;
};

// ---- The tables ----

TEST(BodyCarrierTables, HoldTheCountsOfTheirParts)
{
    EXPECT_EQ(gml::BodyCarrierRows().size(), 6u);
    EXPECT_EQ(gml::BodyCarrierPoseRows().size(), 7u);
    // The six guns are the ones fired below: five walking sprites in the CarrierShots cases and
    // spr_328 in the piercing test. An empty table would pass the loop unseen, hence the
    // assertion.
    ASSERT_EQ(gml::BodyCarrierGunRows().size(), 6u);
    for (const gml::GunRow& gun : gml::BodyCarrierGunRows()) {
        // The wall test looks 12 px ahead of the carrier.
        // AShotIntoAWallMakesAnImpactAndStillSpends places its wall to match.
        EXPECT_EQ(gun.test, gml::MuzzleTest::Wall12);
        EXPECT_EQ(gun.shake, gml::kNoShake);
        EXPECT_FALSE(gun.pushesDoors);
        EXPECT_EQ(gun.entry, gml::kNoEntry);
    }
}

// ---- Animation end ----

TEST_F(CarrierScripts, TheEndOfAShotReturnsToTheWalkAndMakesNothing)
{
    // spr_336 is a shotgun firing pose, reached by a shot with 2 rounds. Its end leads back to
    // spr_330, the walk of the same gun, with the animation stopped.
    gml::GMLObjectInstance* carrier = Carrier(gml::spr_336);
    Slot(carrier, gml::kSlot_image_speed) = 0.5;
    gml::scr_body_carrier_animation_end(carrier, carrier);
    EXPECT_EQ(Sprite(carrier), spr_330);
    EXPECT_EQ(Real(carrier, gml::kSlot_image_speed), 0);
    EXPECT_TRUE(All(obj_corpse).empty());
    EXPECT_TRUE(Alive(carrier));
}

// The second half of an animated drop. The carrier is replaced by two instances: the corpse, and
// an obj_player that takes over the position, the 5 rounds and a sprite matching the gun.
TEST_F(CarrierScripts, TheEndOfADropLeavesTheCorpseAndTheArmedPlayer)
{
    gml::GMLObjectInstance* carrier = Carrier(gml::spr_1379, 5);
    Slot(carrier, gml::kSlot_facing) = 90;
    // The only draw is the speed's: 2 plus just under a half, about 2.49997, which is why the
    // speed is compared within 1e-3.
    ScriptRandom({kCarrierTopDraw / 2});
    gml::scr_body_carrier_animation_end(carrier, carrier);
    EXPECT_FALSE(Alive(carrier));
    ASSERT_EQ(All(obj_corpse).size(), 1u);
    gml::GMLObjectInstance* corpse = All(obj_corpse)[0];
    EXPECT_EQ(Sprite(corpse), spr_1381);
    // Pushed pixel by pixel: 12 px toward facing - 45 in open space.
    EXPECT_NEAR(Real(corpse, gml::kSlot_x), 100 + gml::lengthdir_x(12, 45), 1e-9);
    // Facing 90 less 45 is 45 degrees, so the corpse ends near (108.49, 91.51); y falls because up
    // is negative. It is displaced along 45 but moves along facing, 90.
    EXPECT_NEAR(Real(corpse, gml::kSlot_y), 100 + gml::lengthdir_y(12, 45), 1e-9);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 90);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 90);
    EXPECT_NEAR(Real(corpse, gml::kSlot_speed), 2.5, 1e-3);
    ASSERT_EQ(All(obj_player).size(), 1u);
    gml::GMLObjectInstance* player = All(obj_player)[0];
    EXPECT_EQ(Sprite(player), spr_175);
    EXPECT_EQ(Real(player, gml::kSlot_ammo), 5);
    EXPECT_EQ(Real(player, gml::kSlot_weapon_flag), 1);
    EXPECT_EQ(Real(player, gml::kSlot_x), 100);
}

// ---- Gunfire ----

struct CarrierShotCase {
    const char* name;
    // Held by address so that the handle is read when the test runs, after SetUp, and not when the
    // cases are listed.
    const gml::GMLVarHandle* walk;
    int32_t ammo;
    int32_t sound;
    bool heard;
    int32_t bullets;
    int32_t firing;
    bool shell;
};

class CarrierShots : public CarrierScripts, public testing::WithParamInterface<CarrierShotCase> {};

// One shot per case. Facing is 0, so muzzle and shell positions are plain offsets from (100, 100).
TEST_P(CarrierShots, FireTheHeldGunAlongFacing)
{
    const CarrierShotCase& c = GetParam();
    gml::GMLObjectInstance* carrier = Carrier(*c.walk, c.ammo);
    // An arbitrary non-zero value: it must still be 9 after the shot, which shows that these guns
    // neither raise nor clear the shake.
    Global(gml::kGlobal_screen_shake) = 9;
    // A shotgun blast takes 32 draws for its 16 bullets, another gun 1, and a shell 2 more. A gun
    // with a shell therefore scripts 3 draws, all zero.
    ScriptRandom(std::vector<int32_t>(size_t(c.bullets == 16 ? 32 : 1) + (c.shell ? 2 : 0), 0));
    gml::scr_player_attack_alt(carrier, carrier);
    EXPECT_EQ(Played(), std::vector<int32_t>{c.sound});
    EXPECT_EQ(m_calls.size(), c.heard ? 1u : 0u) << "the noise alert";
    EXPECT_EQ(Real(carrier, gml::kSlot_ammo), c.ammo - 1);
    EXPECT_EQ(Sprite(carrier), c.firing);
    EXPECT_EQ(Real(carrier, gml::kSlot_image_index), 0);
    EXPECT_EQ(Real(carrier, gml::kSlot_image_angle), 0);
    EXPECT_EQ(Sprite(carrier), c.firing);
    EXPECT_EQ(SpriteOf(Slot(carrier, gml::kSlot_mask_index)), spr_1);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), 9) << "no shake";
    const std::vector<gml::GMLObjectInstance*> bullets = All(obj_player_bullet);
    ASSERT_EQ(bullets.size(), size_t(c.bullets));
    // The shotgun's bullets start 16 px out at -3 degrees, about (115.98, 100.84). The
    // single-bullet guns start 20 px straight ahead, at (120, 100).
    const double muzzle = c.bullets == 16 ? 16 : 20, barrel = c.bullets == 16 ? -3 : 0;
    EXPECT_DOUBLE_EQ(Real(bullets[0], gml::kSlot_x), 100 + gml::lengthdir_x(muzzle, barrel));
    EXPECT_DOUBLE_EQ(Real(bullets[0], gml::kSlot_y), 100 + gml::lengthdir_y(muzzle, barrel));
    const std::vector<gml::GMLObjectInstance*> shells = All(obj_effect_35);
    ASSERT_EQ(shells.size(), c.shell ? 1u : 0u);
    if (c.shell) {
        EXPECT_EQ(Sprite(shells[0]), spr_52);
        EXPECT_DOUBLE_EQ(Real(shells[0], gml::kSlot_x), 100 + gml::lengthdir_x(16, -4));
    }
}

// The shotgun's firing sprite depends on its rounds: a shot with 2 gives spr_336, with 3 spr_337.
// Gun2 is the case that plays its sound without alerting enemies.
INSTANTIATE_TEST_SUITE_P(
    Guns, CarrierShots,
    testing::Values(CarrierShotCase{"ShotgunTwoRounds", &gml::spr_330, 2, 0, true, 16, spr_336, false},
                    CarrierShotCase{"ShotgunThreeRounds", &gml::spr_330, 3, 0, true, 16, spr_337, false},
                    CarrierShotCase{"Gun2Silent", &gml::spr_325, 3, 16, false, 1, spr_332, true},
                    CarrierShotCase{"Gun3", &gml::spr_327, 3, 25, true, 1, spr_333, true},
                    CarrierShotCase{"Gun4", &gml::spr_331, 3, 33, true, 1, spr_338, true},
                    CarrierShotCase{"Gun6", &gml::spr_329, 3, 26, true, 1, spr_335, true}),
    [](const auto& info) { return std::string(info.param.name); });

// No draws are scripted: the bullet must leave at exactly the facing angle. The flag in
// enemy_flag_184 marks it, and the delay is 8 where the spr_325 gun sets 10.
TEST_F(CarrierScripts, ThePiercingGunAimsStraight)
{
    gml::GMLObjectInstance* carrier = Carrier(gml::spr_328);
    gml::scr_player_attack_alt(carrier, carrier);
    ASSERT_EQ(All(obj_player_bullet).size(), 1u);
    gml::GMLObjectInstance* bullet = All(obj_player_bullet)[0];
    EXPECT_EQ(Real(bullet, gml::kSlot_direction), 0);
    EXPECT_EQ(Real(bullet, gml::kSlot_enemy_flag_184), 1);
    EXPECT_EQ(Sprite(carrier), spr_334);
    EXPECT_EQ(Real(carrier, gml::kSlot_delay_timer), 8);
}

TEST_F(CarrierScripts, AShotIntoAWallMakesAnImpactAndStillSpends)
{
    Create(obj_wall, 120, 100); // covers x 112 .. 128: 12 px ahead is inside
    gml::GMLObjectInstance* carrier = Carrier(gml::spr_325);
    // Two draws suffice because the blocked shot makes no bullet and so draws no aim. The shell,
    // the spent round and the delay happen as in an open shot.
    ScriptRandom({0, 0}); // the shell
    gml::scr_player_attack_alt(carrier, carrier);
    EXPECT_TRUE(All(obj_player_bullet).empty());
    ASSERT_EQ(All(obj_effect_18).size(), 1u);
    EXPECT_EQ(All(obj_effect_35).size(), 1u);
    EXPECT_EQ(Real(carrier, gml::kSlot_ammo), 2);
    EXPECT_EQ(Real(carrier, gml::kSlot_delay_timer), 10);
}

struct CarrierIdleCase {
    const char* name;
    const gml::GMLVarHandle* sprite;
    int32_t ammo;
    int32_t delay;
    // Tells how far the script got: 5 means it returned before touching image_angle, 0 means it
    // reset the angle first and was stopped by a later check.
    double angleAfter;
};

class CarrierIdle : public CarrierScripts, public testing::WithParamInterface<CarrierIdleCase> {};

TEST_P(CarrierIdle, FiresNothing)
{
    const CarrierIdleCase& c = GetParam();
    gml::GMLObjectInstance* carrier = Carrier(*c.sprite, c.ammo);
    Slot(carrier, gml::kSlot_delay_timer) = c.delay;
    Slot(carrier, gml::kSlot_portrait_sprite) = 7;
    gml::scr_player_attack_alt(carrier, carrier);
    EXPECT_TRUE(All(obj_player_bullet).empty());
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(SpriteOf(Slot(carrier, gml::kSlot_sprite_index)), SpriteOf(*c.sprite));
    EXPECT_EQ(Real(carrier, gml::kSlot_image_angle), c.angleAfter);
    EXPECT_EQ(Real(carrier, gml::kSlot_ammo), c.ammo);
}

// A drop in progress ends the script before the angle reset. Missing rounds or a running delay,
// even of 1, stop it only after the reset.
INSTANTIATE_TEST_SUITE_P(Gates, CarrierIdle,
                         testing::Values(CarrierIdleCase{"DuringADrop", &gml::spr_1378, 3, 0, 5},
                                         CarrierIdleCase{"NoRounds", &gml::spr_330, 0, 0, 0},
                                         CarrierIdleCase{"DelayRunning", &gml::spr_330, 3, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Letting go ----

TEST_F(CarrierScripts, HitTimerSevenDropsTheBodyAtOnce)
{
    // With hit_timer at 7 there is no animation: one call removes the carrier and makes both the
    // corpse and the player.
    gml::GMLObjectInstance* carrier = Carrier(gml::spr_330, 4);
    Slot(carrier, gml::kSlot_hit_timer) = 7;
    Slot(carrier, gml::kSlot_facing) = 180;
    // The order matters: the top draw goes to the frame and gives 3, the last of four, and the
    // zero goes to the speed and gives 2. Swapped, the corpse would show frame 0.
    ScriptRandom({kCarrierTopDraw, 0}); // the frame, the speed
    gml::scr_player_drop_body(carrier, carrier);
    EXPECT_FALSE(Alive(carrier));
    ASSERT_EQ(All(obj_corpse).size(), 1u);
    gml::GMLObjectInstance* corpse = All(obj_corpse)[0];
    EXPECT_EQ(Sprite(corpse), spr_264);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 3);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 180);
    EXPECT_EQ(Real(corpse, gml::kSlot_speed), 2);
    EXPECT_TRUE(Slot(corpse, gml::kSlot_enemy_type) == gml::obj_enemy_parent);
    ASSERT_EQ(All(obj_player).size(), 1u);
    gml::GMLObjectInstance* player = All(obj_player)[0];
    EXPECT_EQ(Real(player, gml::kSlot_ammo), 4);
    EXPECT_EQ(Real(player, gml::kSlot_weapon_flag), 1);
    // Unlike the animated drop, which hands over spr_175, this path leaves the new player's sprite
    // alone.
    EXPECT_EQ(Sprite(player), spr_1) << "the sprite its object gives it";
}

TEST_F(CarrierScripts, TheCorpseStopsShortOfAWall)
{
    // The full 12 px would put the corpse's centre near (108.49, 108.49), inside the wall. Its
    // body reaches 4 px past the centre, so it has to stop earlier, yet after at least one step.
    Create(obj_wall, 116, 116); // covers 108 .. 124 on both axes, toward facing - 45
    gml::GMLObjectInstance* carrier = Carrier(gml::spr_330);
    Slot(carrier, gml::kSlot_hit_timer) = 7;
    ScriptRandom({0, 0});
    gml::scr_player_drop_body(carrier, carrier);
    gml::GMLObjectInstance* corpse = All(obj_corpse)[0];
    EXPECT_GT(Real(corpse, gml::kSlot_x), 100);
    EXPECT_LT(Real(corpse, gml::kSlot_x), 100 + gml::lengthdir_x(12, -45));
}

// One above the instant drop's 7, the same call only starts the animation. The corpse appears when
// scr_body_carrier_animation_end runs, so none exists yet.
TEST_F(CarrierScripts, HitTimerEightStartsTheDropAnimation)
{
    gml::GMLObjectInstance* carrier = Carrier(gml::spr_330);
    Slot(carrier, gml::kSlot_hit_timer) = 8;
    Slot(carrier, gml::kSlot_image_index) = 2;
    gml::scr_player_drop_body(carrier, carrier);
    EXPECT_EQ(Sprite(carrier), spr_1378);
    EXPECT_EQ(Real(carrier, gml::kSlot_image_speed), 0.2);
    EXPECT_EQ(Real(carrier, gml::kSlot_image_index), 0);
    // Moves the animation on by hand: a restart would put the frame back to 0, so a kept 2 proves
    // that the second call was ignored.
    Slot(carrier, gml::kSlot_image_index) = 2;
    gml::scr_player_drop_body(carrier, carrier);
    EXPECT_EQ(Real(carrier, gml::kSlot_image_index), 2) << "a second press during the drop does nothing";
    EXPECT_TRUE(All(obj_corpse).empty());
}

TEST_F(CarrierScripts, TheButtonThatBeganTheHoldBlocks)
{
    gml::GMLObjectInstance* carrier = Carrier(gml::spr_330);
    Slot(carrier, gml::kSlot_player_flag_456) = 1;
    // 7 would drop at once and 10 lies above that limit. The flag must stop both ways, so one
    // carrier can serve both passes unchanged.
    for (int32_t timer : {7, 10}) {
        Slot(carrier, gml::kSlot_hit_timer) = timer;
        gml::scr_player_drop_body(carrier, carrier);
        EXPECT_TRUE(Alive(carrier));
        EXPECT_EQ(Sprite(carrier), spr_330);
    }
}

// spr_333 is a firing pose, so letting go keeps the sprite and the body and plays the pose again
// from frame 0 at speed 0.2.
TEST_F(CarrierScripts, AnAttackPoseOnlyRestartsItsAnimation)
{
    gml::GMLObjectInstance* carrier = Carrier(gml::spr_333);
    Slot(carrier, gml::kSlot_image_index) = 3;
    gml::scr_player_drop_body(carrier, carrier);
    EXPECT_EQ(Sprite(carrier), spr_333);
    EXPECT_EQ(Real(carrier, gml::kSlot_image_index), 0);
    EXPECT_EQ(Real(carrier, gml::kSlot_image_speed), 0.2);
}

} // namespace
