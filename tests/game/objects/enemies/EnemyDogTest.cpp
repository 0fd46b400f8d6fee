#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/Enemy162.h"
#include "game/objects/enemies/Enemy392.h"
#include "game/objects/enemies/Enemy658.h"
#include "game/objects/enemies/EnemyDog.h"
#include "game/objects/enemies/EnemyDogSpawn.h"
#include "game/objects/enemies/EnemyGroup347.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/objects/set_pieces/Enemy354.h"
#include "game/tables/EventTables.h"
#include "game/tables/InstanceCreationCode.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;
using gml::Global;

constexpr double kDogX = 40, kDogY = 24;

class EnemyDog : public EnemyWorld {
protected:
    // A dog at (x, y), its create's three draws 0.
    gml::GMLObjectInstance* MakeDog(double x = kDogX, double y = kDogY) { return MakeEnemy(x, y, obj_enemy_dog, {0, 0, 0}); }
    // A mauling dog on `body` (none: -1), as the animal kill scripts leave it.
    gml::GMLObjectInstance* MakeSpawn(double x, double y, double angle, gml::GMLObjectInstance* body)
    {
        gml::GMLObjectInstance* spawn = Create(obj_enemy_dog_spawn, x, y)->instance;
        Slot(spawn, gml::kSlot_image_angle) = angle;
        Slot(spawn, gml::kSlot_player_instance_201) = body ? Slot(body, gml::kSlot_id) : gml::GMLVarHandle(-1);
        return spawn;
    }
};

struct DogHitCase {
    const char* name;
    int32_t hitTimer;
    int32_t pellets;
    bool piercing;
    bool coinHeads;
    bool dies;
    double corpseFrame; // with the frame's draw 0
};

class DogHits : public EnemyDog, public testing::WithParamInterface<DogHitCase> {};

// A shot lowers hit_timer by 1 (2 for a piercing bullet); the dog dies of several pellets, heads, or a hit_timer
// below 0. The award at multiplier 1: 200 + 100 + 20 a pellet; the corpse (sprite 131) flies along the shot.
TEST_P(DogHits, SpareOrKill)
{
    const DogHitCase& c = GetParam();
    BuildRoom({"......P.", "........"});
    gml::GMLObjectInstance* dog = MakeDog();
    Slot(dog, gml::kSlot_hit_timer) = c.hitTimer;
    std::vector<gml::GMLObjectInstance*> bullets;
    for (int32_t i = 0; i < c.pellets; ++i)
        bullets.push_back(MakeBullet(kDogX + i, kDogY, 20, kDogX - 100, kDogY));
    Slot(bullets[0], gml::kSlot_enemy_flag_184) = c.piercing ? 1 : 0;
    DrawList draws = HitDraws(c.pellets);
    if (c.pellets == 1)
        draws.Then(c.coinHeads ? kCoinHeads : 0);
    // The corpse's create, its frame (none for several pellets) and its speed.
    if (c.dies)
        draws.Zeros(2).Zeros(c.pellets > 1 ? 0 : 1).Zeros(1);
    ScriptRandom(draws);
    gml::obj_enemy_dog_collision_obj_player_bullet(dog, bullets[0]);

    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_EQ(Count(obj_player_bullet), size_t(c.piercing ? 1 : 0));
    EXPECT_EQ(Count(obj_enemy_dog), size_t(c.dies ? 0 : 1));
    EXPECT_EQ(Count(obj_gore_15), size_t(2 * c.pellets + 1)) << "blood in every case";
    if (!c.dies) {
        EXPECT_EQ(Int(dog, gml::kSlot_hit_timer), c.hitTimer - 1);
        EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 0.0);
        EXPECT_TRUE(m_scripts.Of("scr_add_stat").empty());
        return;
    }
    const double points = 200 + 100 + 20 * c.pellets;
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), "+" + Number(points) + "<1474>");
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), points);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 200.0);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), points - 200);
    EXPECT_EQ(Global(gml::kGlobal_setpiece_counter_608).ToReal(), 0.0) << "the dog's kill is not counted there";
    EXPECT_EQ(Global(gml::kGlobal_enemy_amount_583).ToReal(), 16.0);
    EXPECT_TRUE(Captions().empty()) << "no combo caption at multiplier 1";
    EXPECT_EQ(m_scripts.Of("scr_add_stat"), (std::vector<std::string>{"scr_add_stat Kills 1", "scr_add_stat Dogs 1"}));
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_TRUE(Slot(corpse, gml::kSlot_sprite_index) == gml::spr_131);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), c.corpseFrame);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 20.0);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 20.0);
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_speed), 1.5 + 0.15 * c.pellets);
}

INSTANTIATE_TEST_SUITE_P(Cases, DogHits,
                         testing::Values(DogHitCase{"HitTimerZeroDiesOnTails", 0, 1, false, false, true, 1},
                                         DogHitCase{"HitTimerOneSurvivesTails", 1, 1, false, false, false, 0},
                                         DogHitCase{"HitTimerOneDiesOnHeads", 1, 1, false, true, true, 1},
                                         DogHitCase{"TwoPelletsKillWithFrame3", 1, 2, false, false, true, 3},
                                         DogHitCase{"APiercingBulletCountsTwice", 1, 1, true, false, true, 1}),
                         [](const testing::TestParamInfo<DogHitCase>& info) { return std::string(info.param.name); });

// A long shot captions and flashes 12 whether the dog lives or not; a kill at multiplier 3 pays 600 + 120, raises
// the flash to 12 + 12 and captions the combo.
TEST_F(EnemyDog, ALongShotKillAtMultiplier3)
{
    BuildRoom({"......P.", "........"});
    gml::GMLObjectInstance* survivor = MakeDog(kDogX, kDogY);
    Slot(survivor, gml::kSlot_hit_timer) = 1;
    gml::GMLObjectInstance* far = MakeBullet(kDogX, kDogY, 0, kDogX - 151, kDogY);
    ScriptRandom(HitDraws(1).Then(0));
    gml::obj_enemy_dog_collision_obj_player_bullet(survivor, far);
    EXPECT_EQ(Captions(), std::vector<std::string>{"<1518>"});
    EXPECT_EQ(Global(gml::kGlobal_enemy_amount_583).ToReal(), 12.0);

    Global(gml::kGlobal_combo_multiplier) = 3;
    gml::GMLObjectInstance* bullet = MakeBullet(kDogX, kDogY, 0, kDogX - 151, kDogY);
    ScriptRandom(HitDraws(1).Then(kCoinHeads).Zeros(4));
    gml::obj_enemy_dog_collision_obj_player_bullet(survivor, bullet);
    EXPECT_EQ(Count(obj_enemy_dog), 0u);
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 600.0 + 120);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 600.0);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 120.0);
    EXPECT_EQ(Global(gml::kGlobal_enemy_amount_583).ToReal(), 12.0 + 4 * 3);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"<1518>", "<1518>", "<1520>"}));
}

struct ContactCase {
    const char* name;
    double speed;
    bool shieldPlayer; // the player is obj_player_variant_160 (else obj_player)
    const char* script; // null: no kill
};

class DogContact : public EnemyDog, public testing::WithParamInterface<ContactCase> {};

// Only a running dog (faster than 1) kills the player it touches, by the second animal script against 160; it is
// gone then (its AI still runs in that step).
TEST_P(DogContact, KillsOnlyWhenRunning)
{
    const ContactCase& c = GetParam();
    BuildRoom({"........", "........"});
    Create(c.shieldPlayer ? obj_player_variant_160 : obj_player, kDogX + 2, kDogY);
    gml::GMLObjectInstance* dog = MakeDog();
    Slot(dog, gml::kSlot_speed) = c.speed;
    Slot(dog, gml::kSlot_ai_state) = 1;
    gml::obj_enemy_dog_step(dog, dog);
    EXPECT_EQ(m_scripts.Of("scr_dog_ai").size(), 1u);
    EXPECT_EQ(Global(gml::kGlobal_combo_multiplier).ToReal(), 2.0) << "an alerted dog counts";
    if (!c.script) {
        EXPECT_TRUE(m_scripts.Of("scr_kill_player").empty());
        EXPECT_EQ(Count(obj_enemy_dog), 1u);
        return;
    }
    EXPECT_EQ(m_scripts.Of("scr_kill_player"), std::vector<std::string>{c.script});
    EXPECT_TRUE(Global(gml::kGlobal_attacker) == Slot(dog, gml::kSlot_id));
    EXPECT_EQ(Count(obj_enemy_dog), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DogContact,
    testing::Values(ContactCase{"RoamingDogDoesNotKill", 1, true, nullptr},
                    ContactCase{"RunningDogKillsTheShieldPlayer", 1.5, true, "scr_kill_player_by_animal_2"},
                    ContactCase{"RunningDogKillsThePlayer", 1.5, false, "scr_kill_player_by_animal"}),
    [](const testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

// A roaming dog inside a wall probes at 8 + n / 20 px: 8.05 px ahead is free where a walker's 4.05 is not, so it
// leaves along its heading at once; an alerted dog stays.
TEST_F(EnemyDog, AWedgedRoamingDogLeavesAlongItsLongerProbe)
{
    BuildRoom({"........", ".#......", "........"});
    gml::GMLObjectInstance* dog = MakeDog(28, 24);
    Slot(dog, gml::kSlot_direction) = 0;
    ASSERT_FALSE(gml::place_free(dog, dog, 28, 24));
    ASSERT_FALSE(gml::place_free(dog, dog, 28 + 4.05, 24));
    gml::obj_enemy_dog_step(dog, dog);
    EXPECT_EQ(Int(dog, gml::kSlot_loop_index), 1);
    EXPECT_EQ(Real(dog, gml::kSlot_x), 36.0);
    EXPECT_TRUE(gml::place_free(dog, dog, 36, 24));

    gml::GMLObjectInstance* alerted = MakeDog(28, 24);
    Slot(alerted, gml::kSlot_ai_state) = 1;
    gml::obj_enemy_dog_step(alerted, alerted);
    EXPECT_EQ(Real(alerted, gml::kSlot_x), 28.0);
    EXPECT_EQ(Real(alerted, gml::kSlot_image_speed), 0.1) << "the run cycle by the speed";
}

// On a path the run cycle is at least 0.3; the path's end ends the chase (state 3) back to roaming.
TEST_F(EnemyDog, ThePathsEndEndsTheChase)
{
    BuildRoom({"......P.", "........"});
    gml::GMLObjectInstance* dog = MakeDog();
    gml::GMLVarHandle path;
    gml::path_add(path);
    gml::path_start(dog, dog, path, 3);
    Slot(dog, gml::kSlot_path_position) = 1;
    Slot(dog, gml::kSlot_ai_state) = 3;
    gml::obj_enemy_dog_step(dog, dog);
    EXPECT_EQ(Real(dog, gml::kSlot_image_speed), 0.3);
    EXPECT_EQ(Int(dog, gml::kSlot_ai_state), 0);
    EXPECT_FALSE(Slot(dog, gml::kSlot_path_index) >= 0) << "the path ended";
}

// The glow (its cooldown counted down), then the shadow and the dog turned by direction: nothing under it.
TEST_F(EnemyDog, DrawsItsBodyTurnedByDirection)
{
    BuildRoom({"......P.", "........"});
    gml::GMLObjectInstance* dog = MakeDog();
    Slot(dog, gml::kSlot_direction) = 135;
    Slot(dog, gml::kSlot_image_angle) = 0;
    Slot(dog, gml::kSlot_attack_cooldown) = 3;
    SpriteItemLog log;
    ScriptRandom({0});
    gml::obj_enemy_dog_draw(dog, dog);
    EXPECT_EQ(Real(dog, gml::kSlot_attack_cooldown), 2.0);
    ASSERT_EQ(log.items.size(), 2u);
    EXPECT_EQ(log.items[0].x, float(kDogX + 1));
    EXPECT_EQ(log.items[0].alpha, 0.5f);
    EXPECT_EQ(log.items[1].x, float(kDogX));
    for (const gml::GMLSpriteDraw& item : log.items)
        EXPECT_EQ(item.rotation, 135.0f);
}

// Kept as the game has it: a dog placed in a room has no rounds after the room start; one made by a mauling dog
// (below) keeps the 24 of its create.
TEST_F(EnemyDog, APlacedDogHasNoRounds)
{
    BuildRoom({"..D...P.", "........"});
    ASSERT_EQ(Count(obj_enemy_dog), 1u);
    EXPECT_EQ(Int(First(obj_enemy_dog), gml::kSlot_ammo), 0);
}

// The mauling dog rides 2 px ahead of the sliding body, silent; once the body lies still it mauls, with sounds 19,
// 18 and 6 once, and rides no more.
TEST_F(EnemyDog, TheMaulingDogRidesTheBodyThenMaulsOnce)
{
    BuildRoom({"........", "........"});
    gml::GMLObjectInstance* body = Create(obj_gore_15, 50, 50)->instance;
    Slot(body, gml::kSlot_speed) = 2;
    gml::GMLObjectInstance* spawn = MakeSpawn(0, 0, 90, body);
    EXPECT_EQ(Real(spawn, gml::kSlot_image_speed), 0.0) << "its create stops the animation";
    gml::obj_enemy_dog_spawn_draw(spawn, spawn);
    EXPECT_EQ(Position(spawn), "(50, 48)");
    EXPECT_TRUE(SoundLines().empty());

    Slot(body, gml::kSlot_speed) = 0;
    Slot(body, gml::kSlot_x) = 60;
    gml::obj_enemy_dog_spawn_draw(spawn, spawn);
    EXPECT_EQ(Position(spawn), "(60, 48)");
    EXPECT_EQ(Real(spawn, gml::kSlot_image_speed), 0.15);
    Slot(body, gml::kSlot_x) = 80;
    gml::obj_enemy_dog_spawn_draw(spawn, spawn);
    EXPECT_EQ(Position(spawn), "(60, 48)");
    EXPECT_EQ(SoundLines(), (std::vector<std::string>{"sound play 19 snd_19 gain 1", "sound play 18 snd_18 gain 1",
                                                      "sound play 6 snd_6 gain 1"}));
}

TEST_F(EnemyDog, WithTheBodyGoneTheMaulingStartsWhereTheDogIs)
{
    BuildRoom({"........", "........"});
    gml::GMLObjectInstance* spawn = MakeSpawn(30, 20, 0, nullptr);
    SpriteItemLog log;
    gml::obj_enemy_dog_spawn_draw(spawn, spawn);
    EXPECT_EQ(Position(spawn), "(30, 20)");
    EXPECT_EQ(Real(spawn, gml::kSlot_image_speed), 0.15);
    EXPECT_EQ(SoundLines().size(), 3u);
    ASSERT_EQ(log.items.size(), 2u);
    EXPECT_EQ(log.items[0].x, 31.0f) << "the shadow";
}

struct BecomeDogCase {
    const char* name;
    double x;
    double angle;
    double dogAngle;
    double dogX;
};

class MaulingEnds : public EnemyDog, public testing::WithParamInterface<BecomeDogCase> {};

// The mauling done, an ordinary dog takes its place turned to the angle rounded to 10 degrees, backed out of the
// wall against that angle by at most 8 px; its heading is its own and it keeps its 24 rounds.
TEST_P(MaulingEnds, AnOrdinaryDogTakesItsPlace)
{
    const BecomeDogCase& c = GetParam();
    BuildRoom({"........", ".#......", "........"});
    gml::GMLObjectInstance* spawn = MakeSpawn(c.x, 24, c.angle, nullptr);
    Slot(spawn, gml::kSlot_direction) = 77;
    ScriptRandom({0, 0, 0});
    gml::obj_enemy_dog_spawn_animation_end(spawn, spawn);
    EXPECT_EQ(Count(obj_enemy_dog_spawn), 0u);
    gml::GMLObjectInstance* dog = First(obj_enemy_dog);
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(Real(dog, gml::kSlot_image_angle), c.dogAngle);
    EXPECT_EQ(Real(dog, gml::kSlot_x), c.dogX);
    EXPECT_EQ(Real(dog, gml::kSlot_direction), 0.0) << "not the mauling dog's 77";
    EXPECT_EQ(Int(dog, gml::kSlot_ammo), 24);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaulingEnds,
                         testing::Values(BecomeDogCase{"RoundedDown", 18, 3, 0, 12},
                                         BecomeDogCase{"HalfwayRoundsUp", 60, 125, 130, 60},
                                         BecomeDogCase{"OutsideStaysPut", 60, 123, 120, 60},
                                         BecomeDogCase{"DeepInTheWallBacksOnly8Px", 24, 0, 0, 16}),
                         [](const testing::TestParamInfo<BecomeDogCase>& info) { return std::string(info.param.name); });

// The event tables give the enemies that take their own hits (and the objects sharing their draws) their
// handlers; the rest falls to the enemy parent (alarm 0) or to nothing.
TEST(SelfHitEnemiesLookup, TheTablesNameTheHandlers)
{
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kOther = gml::eGMLEvent_Other, kHit = gml::eGMLEvent_Collision;
    // Only placed by rooms: the program holds no constant for it.
    constexpr int32_t kObjEnemy235 = 235;
    struct Row {
        int32_t object;
        int32_t kind;
        int32_t subevent;
        gml::GMLEventHandler handler;
    };
    const Row rows[] = {
        {obj_enemy_392, kCreate, 0, &gml::obj_enemy_392_create},
        {obj_enemy_392, kStep, 0, &gml::obj_enemy_392_step},
        {obj_enemy_392, kDraw, 0, &gml::obj_enemy_392_draw},
        {obj_enemy_392, kHit, obj_player_bullet, &gml::obj_enemy_392_collision_obj_player_bullet},
        {obj_enemy_392, kOther, 4, &gml::shared_room_start_clear_ammo},
        {obj_enemy_392, kOther, 7, &gml::obj_enemy_392_animation_end},
        {obj_enemy_392, gml::eGMLEvent_Alarm, 0, &gml::obj_enemy_parent_alarm0},
        {obj_enemy_162, kCreate, 0, &gml::obj_enemy_162_create},
        {obj_enemy_162, kStep, 0, &gml::obj_enemy_162_step},
        {obj_enemy_162, kDraw, 0, &gml::obj_enemy_162_draw},
        {obj_enemy_162, kHit, obj_player_bullet, &gml::obj_enemy_162_collision_obj_player_bullet},
        {obj_enemy_162, kOther, 4, &gml::shared_room_start_clear_ammo},
        {obj_enemy_162, kOther, 7, &gml::obj_enemy_162_animation_end},
        {obj_enemy_dog, kCreate, 0, &gml::obj_enemy_dog_create},
        {obj_enemy_dog, kStep, 0, &gml::obj_enemy_dog_step},
        {obj_enemy_dog, kDraw, 0, &gml::obj_enemy_dog_draw},
        {obj_enemy_dog, kHit, obj_player_bullet, &gml::obj_enemy_dog_collision_obj_player_bullet},
        {obj_enemy_dog, kOther, 4, &gml::shared_room_start_clear_ammo},
        {obj_enemy_dog, kOther, 7, &gml::shared_enemy_idle_to_walk},
        {kObjEnemy235, kDraw, 0, &gml::obj_enemy_dog_draw},
        {obj_enemy_dog_spawn, kCreate, 0, &gml::shared_create_stop_animation},
        {obj_enemy_dog_spawn, kDraw, 0, &gml::obj_enemy_dog_spawn_draw},
        {obj_enemy_dog_spawn, kOther, 7, &gml::obj_enemy_dog_spawn_animation_end},
        {obj_enemy_550_spawn, kDraw, 0, &gml::obj_enemy_dog_spawn_draw},
        {obj_enemy_658, kCreate, 0, &gml::obj_enemy_658_create},
        {obj_enemy_658, kStep, 0, &gml::obj_enemy_658_step},
        {obj_enemy_658, kDraw, 0, &gml::obj_enemy_658_draw},
        {obj_enemy_658, kHit, obj_player_bullet, &gml::obj_enemy_658_collision_obj_player_bullet},
        {obj_enemy_658, kOther, 4, &gml::obj_enemy_354_room_start},
        {obj_enemy_658, kOther, 7, &gml::shared_empty_handler},
        {obj_enemy_658, gml::eGMLEvent_Alarm, 0, nullptr},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

} // namespace
