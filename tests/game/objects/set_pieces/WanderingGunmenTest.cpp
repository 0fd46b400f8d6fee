#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/WanderingGunmen.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/set_pieces/SmallEnemyWorld.h"

namespace {

using namespace smallenemytest;
using gml::Global;

using StepHandler = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);

// The gunman stands at (24, 24), the player at (136, 8): in plain view unless a wall is put between them.
constexpr double kGunX = 24, kGunY = 24;

class GunmanWorld : public SmallEnemyWorld {
protected:
    gml::GMLObjectInstance* Ready(int32_t object = kGunman671, bool player = true)
    {
        BuildSmallRoom({player ? "........P" : ".........", ".........", "........."});
        gml::GMLObjectInstance* gunman = Make(object, kGunX, kGunY);
        Slot(gunman, gml::kSlot_direction) = 0;
        Slot(gunman, gml::kSlot_speed) = 0;
        return gunman;
    }
    static double Alarm0(gml::GMLObjectInstance* self)
    {
        return gml::AlarmOf(Slot(self, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown();
    }
};

struct GunmanDropCase {
    const char* name;
    int32_t sprite;
    int32_t item; // 0: none
};

class GunmanDrops : public GunmanWorld, public testing::WithParamInterface<GunmanDropCase> {};

// The first sight test comes in the 11th step with a player: a walking gunman turns to shooting and drops the item of
// its look from its right hand with sound 9; any other sprite keeps walking and never shoots.
TEST_P(GunmanDrops, TheFirstSightTestInTheEleventhStepDropsTheItem)
{
    const GunmanDropCase& c = GetParam();
    gml::GMLObjectInstance* gunman = Ready();
    Slot(gunman, gml::kSlot_sprite_index) = c.sprite;
    Slot(gunman, gml::kSlot_direction) = 90;
    Slot(gunman, gml::kSlot_image_angle) = 33;
    Steps(gunman, &gml::obj_enemy_671_step, 10);
    EXPECT_EQ(Int(gunman, gml::kSlot_sprite_index), c.sprite);
    if (c.item != 0)
        ScriptRandom({kCoinHeads}); // the item's spin
    gml::GMLObjectInstance* window = Create(obj_window_55, 56, 40)->instance;
    Steps(gunman, &gml::obj_enemy_671_step, 1);
    EXPECT_EQ(Int(gunman, gml::kSlot_in_sight), 0);
    EXPECT_EQ(Int(gunman, gml::kSlot_alert_timer), 30);
    EXPECT_EQ(Int(window, gml::kSlot_solid), 0) << "the sight test leaves the windows non-solid";
    if (c.item == 0) {
        EXPECT_EQ(Int(gunman, gml::kSlot_sprite_index), c.sprite);
        EXPECT_EQ(Count(obj_enemy_part_466) + Count(obj_enemy_part_467), 0u);
        Steps(gunman, &gml::obj_enemy_671_step, 31 * 3);
        EXPECT_EQ(Count(obj_enemy_bullet), 0u) << "it never shoots";
        return;
    }
    EXPECT_EQ(Int(gunman, gml::kSlot_sprite_index), spr_810);
    ASSERT_EQ(Count(c.item), 1u);
    gml::GMLObjectInstance* item = First(c.item);
    EXPECT_DOUBLE_EQ(Real(item, gml::kSlot_x), kGunX + gml::lengthdir_x(7, 25));
    EXPECT_DOUBLE_EQ(Real(item, gml::kSlot_y), kGunY + gml::lengthdir_y(7, 25));
    EXPECT_EQ(Real(item, gml::kSlot_direction), 25.0);
    EXPECT_EQ(Real(item, gml::kSlot_speed), 2.0);
    EXPECT_EQ(Real(item, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Real(item, gml::kSlot_image_angle), 33.0) << "the gunman's own image_angle";
    EXPECT_EQ(Int(item, gml::kSlot_enemy_array_126), 1);
    EXPECT_EQ(SoundLines(), std::vector<std::string>{"sound play 9 snd_9 gain 1"});
}

INSTANTIATE_TEST_SUITE_P(Looks, GunmanDrops,
                         testing::Values(GunmanDropCase{"Sprite808", spr_808, obj_enemy_part_466},
                                         GunmanDropCase{"Sprite809", spr_809, obj_enemy_part_467},
                                         GunmanDropCase{"OtherSprite", spr_43, 0}),
                         [](const testing::TestParamInfo<GunmanDropCase>& info) {
                             return std::string(info.param.name);
                         });

class GunmanRules : public GunmanWorld {};

// A blocked first test reloads the countdown: the next test comes 31 steps later.
TEST_F(GunmanRules, AfterABlockedTestTheNextComesThirtyOneStepsLater)
{
    BuildSmallRoom({"........P", "....#....", "....#...."});
    gml::GMLObjectInstance* gunman = Make(kGunman671, kGunX, kGunY);
    Slot(gunman, gml::kSlot_sprite_index) = spr_808;
    Steps(gunman, &gml::obj_enemy_671_step, 11);
    EXPECT_EQ(Int(gunman, gml::kSlot_in_sight), 1);
    for (gml::InstanceRecord* wall : InstancesOf(obj_wall))
        gml::instance_destroy(wall->instance);
    gml::instance_destroy_flush();
    Steps(gunman, &gml::obj_enemy_671_step, 30);
    EXPECT_EQ(Int(gunman, gml::kSlot_sprite_index), spr_808);
    ScriptRandom({0});
    Steps(gunman, &gml::obj_enemy_671_step, 1);
    EXPECT_EQ(Int(gunman, gml::kSlot_sprite_index), spr_810);
}

struct GunmanShotCase {
    const char* name;
    int32_t object;
    StepHandler step;
    bool controllerFlag; // 465: the controllers play the shot; 671: sound 25
};

class GunmanShots : public GunmanWorld, public testing::WithParamInterface<GunmanShotCase> {};

// Shooting: it stops, turns toward the player by 10 degrees a step, fires first in the 13th step in sight, then every
// third; out of sight it neither turns nor counts down; with no rounds left it aims forever.
TEST_P(GunmanShots, FirstInTheThirteenthStepThenEveryThird)
{
    const GunmanShotCase& c = GetParam();
    gml::GMLObjectInstance* gunman = Ready(c.object);
    gml::GMLObjectInstance* controller = Create(obj_level_controller, 0, 0)->instance;
    Slot(controller, gml::kSlot_menu_flag_437) = 0;
    Slot(gunman, gml::kSlot_sprite_index) = spr_810;
    Slot(gunman, gml::kSlot_speed) = 1;
    Steps(gunman, c.step, 12);
    EXPECT_EQ(Real(gunman, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Real(gunman, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Count(obj_enemy_bullet), 0u);
    const double toPlayer = gml::point_direction(kGunX, kGunY, 136, 8);
    EXPECT_DOUBLE_EQ(Real(gunman, gml::kSlot_direction), toPlayer) << "turned within the steps";

    ScriptRandom({DrawOf(5, 10)}); // the heading's spread: 0
    Steps(gunman, c.step, 1);
    ASSERT_EQ(Count(obj_enemy_bullet), 1u);
    gml::GMLObjectInstance* bullet = First(obj_enemy_bullet);
    EXPECT_DOUBLE_EQ(Real(bullet, gml::kSlot_x), kGunX + gml::lengthdir_x(24, toPlayer));
    EXPECT_DOUBLE_EQ(Real(bullet, gml::kSlot_direction), toPlayer);
    EXPECT_EQ(Real(bullet, gml::kSlot_speed), 12.0);
    EXPECT_EQ(Int(gunman, gml::kSlot_ammo), 29);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_flag_437), c.controllerFlag ? 1 : 0);
    EXPECT_EQ(SoundLines(), c.controllerFlag ? std::vector<std::string>{}
                                             : std::vector<std::string>{"sound play 25 snd_25 gain 1"});

    Steps(gunman, c.step, 2);
    EXPECT_EQ(Count(obj_enemy_bullet), 1u);
    ScriptRandom({0});
    Steps(gunman, c.step, 1);
    EXPECT_EQ(Count(obj_enemy_bullet), 2u) << "the third step after";

    // Out of sight: no turn, no countdown.
    Slot(gunman, gml::kSlot_direction) = 200;
    gml::GMLObjectInstance* wall = Create(obj_wall, 88, 16)->instance;
    Steps(gunman, c.step, 5);
    EXPECT_EQ(Int(gunman, gml::kSlot_in_sight), 1);
    EXPECT_EQ(Real(gunman, gml::kSlot_direction), 200.0);
    EXPECT_EQ(Int(gunman, gml::kSlot_delay_timer), 2);
    gml::instance_destroy(wall);
    gml::instance_destroy_flush();

    // No rounds: it aims and never fires.
    Slot(gunman, gml::kSlot_ammo) = 0;
    Steps(gunman, c.step, 12);
    EXPECT_EQ(Count(obj_enemy_bullet), 2u);
    EXPECT_EQ(Int(gunman, gml::kSlot_delay_timer), 0);
}

INSTANTIATE_TEST_SUITE_P(Variants, GunmanShots,
                         testing::Values(GunmanShotCase{"Gunman465", kGunman465, &gml::obj_enemy_parent_465_step, true},
                                         GunmanShotCase{"Gunman671", kGunman671, &gml::obj_enemy_671_step, false}),
                         [](const testing::TestParamInfo<GunmanShotCase>& info) {
                             return std::string(info.param.name);
                         });

// Thirty rounds at most.
TEST_F(GunmanRules, ThirtyRoundsAtMost)
{
    gml::GMLObjectInstance* gunman = Ready();
    Slot(gunman, gml::kSlot_sprite_index) = spr_810;
    Slot(gunman, gml::kSlot_delay_timer) = 0;
    ScriptRandom(DrawList().Zeros(30));
    Steps(gunman, &gml::obj_enemy_671_step, 3 * 35);
    EXPECT_EQ(Count(obj_enemy_bullet), 30u);
    EXPECT_EQ(Int(gunman, gml::kSlot_ammo), 0);
}

struct GunmanBounceCase {
    const char* name;
    int32_t object;
    StepHandler step;
    double vspeed;
    bool reversed;
};

class GunmanBounces : public GunmanWorld, public testing::WithParamInterface<GunmanBounceCase> {};

// The vertical test looks 4 steps ahead for 465 and one for 671: a wall 9 px below turns back 465 at 3 px a step
// (12 px ahead) but not 671 (3 px ahead).
TEST_P(GunmanBounces, TheVerticalLookAhead)
{
    const GunmanBounceCase& c = GetParam();
    BuildSmallRoom({".........", ".........", "#########"});
    gml::GMLObjectInstance* gunman = Make(c.object, 24, 20);
    Slot(gunman, gml::kSlot_hspeed) = 0;
    Slot(gunman, gml::kSlot_vspeed) = c.vspeed;
    c.step(gunman, gunman);
    EXPECT_EQ(Real(gunman, gml::kSlot_vspeed), c.reversed ? -c.vspeed : c.vspeed);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, GunmanBounces,
    testing::Values(GunmanBounceCase{"Gunman465", kGunman465, &gml::obj_enemy_parent_465_step, 3, true},
                    GunmanBounceCase{"Gunman671", kGunman671, &gml::obj_enemy_671_step, 3, false},
                    GunmanBounceCase{"Gunman671Close", kGunman671, &gml::obj_enemy_671_step, 9, true}),
    [](const testing::TestParamInfo<GunmanBounceCase>& info) { return std::string(info.param.name); });

// A door counts as a wall for the bounce whatever its own solid, which it gets back; a window is left non-solid (kept
// as the game leaves it).
TEST_F(GunmanRules, ADoorTurnsItBackAndKeepsItsOwnSolid)
{
    gml::GMLObjectInstance* gunman = Ready(kGunman465, false);
    gml::GMLObjectInstance* door = Create(obj_door_parent, 40, 24)->instance;
    Slot(door, gml::kSlot_solid) = 0;
    gml::GMLObjectInstance* window = Create(obj_window_55, 120, 40)->instance;
    Slot(window, gml::kSlot_solid) = 1;
    Slot(gunman, gml::kSlot_hspeed) = 2;
    Slot(gunman, gml::kSlot_vspeed) = 0;
    gml::obj_enemy_parent_465_step(gunman, gunman);
    EXPECT_EQ(Real(gunman, gml::kSlot_hspeed), -2.0);
    EXPECT_EQ(Int(door, gml::kSlot_solid), 0);
    EXPECT_EQ(Int(window, gml::kSlot_solid), 0);
}

// The strolling decision: walk or stand, a heading, the animation by the pace and the next decision in 100 to 400
// steps; in the shooting sprite nothing, and the alarm is not set again; 671 never decides.
TEST_F(GunmanRules, OnlyAWalkingGunmanDecidesAgain)
{
    gml::GMLObjectInstance* gunman = Ready(kGunman465, false);
    Slot(gunman, gml::kSlot_sprite_index) = spr_809;
    Slot(gunman, gml::kSlot_alarm).Index(0) = -1;
    ScriptRandom({0, DrawOf(90, 360), DrawOf(150, 300)});
    gml::obj_enemy_parent_465_alarm0(gunman, gunman);
    EXPECT_EQ(Real(gunman, gml::kSlot_speed), 1.0);
    EXPECT_EQ(Real(gunman, gml::kSlot_direction), 90.0);
    EXPECT_EQ(Real(gunman, gml::kSlot_image_speed), 0.15);
    EXPECT_EQ(Alarm0(gunman), 250.0);

    Slot(gunman, gml::kSlot_sprite_index) = spr_810;
    Slot(gunman, gml::kSlot_alarm).Index(0) = -1;
    gml::obj_enemy_parent_465_alarm0(gunman, gunman);
    EXPECT_EQ(Alarm0(gunman), -1.0);
    EXPECT_EQ(Real(gunman, gml::kSlot_direction), 90.0);

    gml::GMLObjectInstance* standing = Make(kGunman671, 72, 24);
    EXPECT_EQ(Int(standing, gml::kSlot_ammo), 30);
    EXPECT_EQ(Int(standing, gml::kSlot_alert_timer), 10);
    EXPECT_EQ(Int(standing, gml::kSlot_delay_timer), 12);
    Slot(standing, gml::kSlot_alarm).Index(0) = -1;
    gml::obj_enemy_671_alarm0(standing, standing);
    EXPECT_EQ(Alarm0(standing), -1.0);
}

// The gunman's draw: legs at twice the body's frame and the body, each first as a shadow a pixel off, rotated by the
// heading.
TEST_F(GunmanRules, DrawsLegsAndBodyWithTheirShadows)
{
    gml::GMLObjectInstance* gunman = Ready(kGunman671, false);
    Slot(gunman, gml::kSlot_direction) = 45;
    Slot(gunman, gml::kSlot_image_index) = 1.6;
    SpriteItemLog log;
    gml::obj_enemy_parent_465_draw(gunman, gunman);
    std::vector<std::string> lines;
    for (const gml::GMLSpriteDraw& item : log.items)
        lines.push_back(std::to_string(item.spriteIndex) + " frame " + std::to_string(item.subimage) + " at " +
                        Number(item.x) + "," + Number(item.y) + " angle " + Number(item.rotation) + " red " +
                        Number(item.red) + " alpha " + Number(item.alpha));
    EXPECT_EQ(lines, (std::vector<std::string>{"813 frame 3 at 25,25 angle 45 red 0 alpha 0.5",
                                               "808 frame 1 at 25,25 angle 45 red 0 alpha 0.5",
                                               "813 frame 3 at 24,24 angle 45 red 1 alpha 1",
                                               "808 frame 1 at 24,24 angle 45 red 1 alpha 1"}));
}

// The item slides for 15 steps spinning by ten times its speed, lands with one of its sounds and animates by hand
// to frame 3 (466) or 7 (467), then holds; grey at rest.
struct GunmanItemCase {
    const char* name;
    int32_t item;
    int32_t landingDraw; // 466's choose between sounds 22 and 23
    std::string sound;
    int32_t animationSteps;
    int32_t lastFrame;
};

class GunmanItems : public GunmanWorld, public testing::WithParamInterface<GunmanItemCase> {};

TEST_P(GunmanItems, SlideLandAndAnimate)
{
    const GunmanItemCase& c = GetParam();
    BuildSmallRoom({".........", "........."});
    ScriptRandom({kCoinHeads});
    gml::GMLObjectInstance* item = Create(c.item, 40, 24)->instance;
    Slot(item, gml::kSlot_direction) = 0;
    Slot(item, gml::kSlot_speed) = 2;
    Slot(item, gml::kSlot_friction) = 0.1;
    Slot(item, gml::kSlot_image_angle) = 0;
    Frames(1);
    EXPECT_GT(Real(item, gml::kSlot_image_angle), 0.0) << "a spinning item turns";
    Frames(13);
    EXPECT_EQ(Int(item, gml::kSlot_mode), 0);
    if (c.landingDraw >= 0)
        ScriptRandom({c.landingDraw});
    Frames(1);
    EXPECT_EQ(Int(item, gml::kSlot_mode), 1) << "landed after 15 steps";
    EXPECT_EQ(Real(item, gml::kSlot_speed), 0.0);
    const double angle = Real(item, gml::kSlot_image_angle);
    Frames(c.animationSteps);
    EXPECT_EQ(Real(item, gml::kSlot_image_index), double(c.lastFrame));
    Frames(3);
    EXPECT_EQ(Real(item, gml::kSlot_image_index), double(c.lastFrame)) << "and holds";
    EXPECT_EQ(Real(item, gml::kSlot_image_angle), angle) << "no spin once landed";
    EXPECT_TRUE(Slot(item, gml::kSlot_image_blend) == gml::c_ltgray) << "light grey at rest";
    std::vector<std::string> plays;
    for (const std::string& line : SoundLines())
        if (line.rfind("sound play", 0) == 0)
            plays.push_back(line);
    EXPECT_EQ(plays, std::vector<std::string>{c.sound});
}

INSTANTIATE_TEST_SUITE_P(Items, GunmanItems,
                         testing::Values(GunmanItemCase{"Item466", obj_enemy_part_466, kThirdOfThree + 5000,
                                                        "sound play 23 snd_23 gain 1", 12, 3},
                                         GunmanItemCase{"Item467", obj_enemy_part_467, -1,
                                                        "sound play 15 snd_15 gain 1", 28, 7}),
                         [](const testing::TestParamInfo<GunmanItemCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
