/*
 * Tests the event handlers of enemy objects 234 to 240, and the event table entries of some
 * related objects, in small rooms drawn as text. A typical test builds a room, places an enemy
 * with a heading, speed and state, overwrites the slots it cares about, scripts the random draws
 * and calls one handler directly. It then reads the outcome from the instance's slots and from the
 * logs of script calls and sounds. Draws are scripted after the enemy is made, so that making it
 * uses none of them. Expected values are those right after the handler returns, before the engine
 * moves anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/enemies/Enemy37And40.h"
#include "game/objects/enemies/EnemyDog.h"
#include "game/objects/enemies/EnemyDrawFamily.h"
#include "game/objects/enemies/EnemyGroup347.h"
#include "game/objects/enemies/EnemyTypes234To240.h"
#include "game/objects/enemies/EnemyTypes234To240Deaths.h"
#include "game/objects/enemies/TalkingPersons.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/enemies/EnemyTypesWorld.h"

// Names of its own: the test program compiles in batches that join files.
namespace enemy_types_test {

using namespace enemytest;
using gml::Global;
using StepHandler = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);

// Plain fixture for the TEST_F cases. The parameterised suites derive from it and add
// testing::WithParamInterface, because GoogleTest does not let TEST_F and TEST_P share one fixture
// class and the base already brings in testing::Test.
class EnemyTypes : public EnemyTypesWorld {};

// ---- Creates ----

struct CreateCase {
    const char* name;
    int32_t object;
    gml::GMLEventHandler create;
    // Random results in the order the handler asks for them. The test requires that none is left
    // over, so a create that drops one of its draws fails its row.
    std::vector<int32_t> draws;
    // A value of 33 means the create leaves the heading alone; 90 means it took the heading from
    // the scripted draw.
    double direction; // from a placed heading of 33
    double speed;
    double imageSpeed;
    // For 234 the alarm is 60 plus a draw below 60, so DrawOf(30, 60) gives 90 and a draw of 0
    // gives 60. For 236 it is 120 plus a draw below 120, so DrawOf(60, 120) gives 180.
    double alarm; // -1: not set
    // True when the create stores the placed x, 40, in target_x. False expects the stale -5 to
    // survive, as with 234, which records no home.
    bool home;
};

class TypeCreates : public EnemyTypes, public testing::WithParamInterface<CreateCase> {};

// Re-run on an instance placed heading 33 with its alarm off and a stale home: the pace, heading, alarm and home
// by the row, and the start values every row shares (spare hit, sight countdown, rounds, delay 13).
TEST_P(TypeCreates, StartByTheirRow)
{
    const CreateCase& c = GetParam();
    // Each character is one 16 px cell: '#' is a wall, 'P' the player and '.' open floor. This
    // room has no player, since a create does not need one.
    BuildTypesRoom({"........", "........"});
    gml::GMLObjectInstance* enemy = MakeType(c.object, 40, 24);
    Slot(enemy, gml::kSlot_direction) = 33;
    // These slots get marker values before the create is run again, so that the checks below can
    // tell a slot the create wrote from one it left alone.
    Slot(enemy, gml::kSlot_alarm).Index(0) = -1;
    Slot(enemy, gml::kSlot_target_x) = -5;
    Slot(enemy, gml::kSlot_enemy_array_126) = 7;
    ScriptRandom(c.draws);
    c.create(enemy, enemy);
    // Leftover draws would mean that the create asked for fewer random numbers than the row
    // describes, and later draws would then land on the wrong value.
    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_direction), c.direction);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_speed), c.speed);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_image_speed), c.imageSpeed);
    EXPECT_DOUBLE_EQ(Alarm0(enemy), c.alarm);
    EXPECT_EQ(Real(enemy, gml::kSlot_target_x), c.home ? 40.0 : -5.0);
    EXPECT_EQ(Int(enemy, gml::kSlot_hit_timer), 0);
    EXPECT_EQ(Int(enemy, gml::kSlot_alert_timer), 0);
    EXPECT_EQ(Int(enemy, gml::kSlot_ammo), 24);
    EXPECT_EQ(Int(enemy, gml::kSlot_delay_timer), 13);
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 0);
    // In WallFollowers this slot holds the signed turn of 239, so its create has to clear it. The
    // other creates leave the 7 in place.
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_array_126), c.object == kObjEnemy239 ? 0 : 7);
    if (c.object == kObjEnemy235) {
        // Sign 1 goes with a left turn of +10 degrees in AnimalTurns, so the animal starts as if
        // its last turn had been to the left, with wall following switched on.
        EXPECT_EQ(Int(enemy, gml::kSlot_turn_sign), 1);
        EXPECT_EQ(Int(enemy, gml::kSlot_wall_follow_suspended), 0);
    }
}

// Draws in order: frame, then (234, 236) the heading, (234) the coin for the pace, the alarm, the spare hit,
// (240) the heading, the sight countdown.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeCreates,
    testing::Values(
        CreateCase{"WandererWalksOnHeads", kObjEnemy234, &gml::obj_enemy_234_create,
                   {0, DrawOf(90, 360), kCoinHeads, DrawOf(30, 60), 0, 0}, 90, 1, 0.1, 90, false},
        CreateCase{"WandererStandsOnTails", kObjEnemy234, &gml::obj_enemy_234_create, {0, DrawOf(90, 360), 0, 0, 0, 0},
                   90, 0, 0, 60, false},
        CreateCase{"GuardStandsFacingAtRandom", kObjEnemy236, &gml::obj_enemy_236_create,
                   {0, DrawOf(90, 360), DrawOf(60, 120), 0, 0}, 90, 0, 0, 180, true},
        CreateCase{"PatrollerWalksItsPlacedHeading", kObjEnemy237, &gml::obj_enemy_237_create, {0, 0, 0}, 33, 1, 0.1,
                   -1, true},
        CreateCase{"MeleePatrollerWalks", kObjEnemy238, &gml::obj_enemy_238_create, {0, 0, 0}, 33, 1, 0.1, -1, true},
        CreateCase{"WallFollowerWalks", kObjEnemy239, &gml::obj_enemy_239_create, {0, 0, 0}, 33, 1, 0.1, -1, true},
        CreateCase{"StandingMeleeFacesAtRandom", kObjEnemy240, &gml::obj_enemy_240_create,
                   {0, 0, DrawOf(90, 360), 0}, 90, 0, 0, -1, true},
        CreateCase{"AnimalWalks", kObjEnemy235, &gml::obj_enemy_235_create, {0, 0, 0}, 33, 1, 0.1, -1, true}),
    [](const testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

// ---- The lookup ----

// The event tables give each type its handlers; 234 has no fallback (its animation end runs nothing), the others
// fall to the enemy parent, 237 and 239 through 159's row; the persons have only their own.
TEST(EnemyTypesLookup, TheTablesNameTheHandlers)
{
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kAlarm = gml::eGMLEvent_Alarm, kOther = gml::eGMLEvent_Other, kHit = gml::eGMLEvent_Collision;
    // Subevents of the Other kind in GameMaker's numbering: 4 is room start and 7 is animation
    // end. For a collision the subevent is the index of the object that is hit, hence the bullet
    // object.
    constexpr int32_t kRoomStart = 4, kAnimationEnd = 7, kBullet = obj_player_bullet;
    // One expected lookup. A null handler asserts that neither the type nor anything it falls back
    // to answers that event.
    struct Row {
        int32_t object;
        int32_t kind;
        int32_t subevent;
        gml::GMLEventHandler handler;
    };
    // The null rows need the same care as the others: giving 234 a parent, for example, could make
    // its animation end find the parent's handler and change its behaviour without any change to
    // its own code.
    const Row rows[] = {
        {kObjEnemy234, kCreate, 0, &gml::obj_enemy_234_create},
        {kObjEnemy234, kStep, 0, &gml::obj_enemy_234_step},
        {kObjEnemy234, kDraw, 0, &gml::shared_enemy_draw_steady},
        {kObjEnemy234, kAlarm, 0, &gml::obj_enemy_234_alarm0},
        {kObjEnemy234, kHit, kBullet, &gml::obj_enemy_234_collision_obj_player_bullet},
        {kObjEnemy234, kOther, kRoomStart, &gml::obj_enemy_234_room_start},
        {kObjEnemy234, kOther, kAnimationEnd, nullptr},
        {kObjEnemy234, kAlarm, 1, nullptr},
        {kObjEnemy235, kCreate, 0, &gml::obj_enemy_235_create},
        {kObjEnemy235, kStep, 0, &gml::obj_enemy_235_step},
        {kObjEnemy235, kDraw, 0, &gml::obj_enemy_dog_draw},
        {kObjEnemy235, kAlarm, 0, &gml::obj_enemy_parent_alarm0},
        {kObjEnemy235, kHit, kBullet, &gml::obj_enemy_235_collision_obj_player_bullet},
        {kObjEnemy235, kOther, kRoomStart, &gml::shared_room_start_clear_ammo},
        {kObjEnemy235, kOther, kAnimationEnd, &gml::shared_enemy_idle_to_walk},
        {kObjEnemy236, kCreate, 0, &gml::obj_enemy_236_create},
        {kObjEnemy236, kStep, 0, &gml::obj_enemy_236_step},
        {kObjEnemy236, kDraw, 0, &gml::shared_enemy_draw_steady},
        {kObjEnemy236, kAlarm, 0, &gml::shared_alarm0_enemy_turn},
        {kObjEnemy236, kHit, kBullet, &gml::obj_enemy_parent_collision_obj_player_bullet},
        {kObjEnemy236, kOther, kRoomStart, &gml::obj_enemy_parent_room_start},
        {kObjEnemy236, kOther, kAnimationEnd, &gml::shared_enemy_idle_to_walk},
        {kObjEnemy237, kCreate, 0, &gml::obj_enemy_237_create},
        {kObjEnemy237, kStep, 0, &gml::obj_enemy_237_step},
        {kObjEnemy239, kCreate, 0, &gml::obj_enemy_239_create},
        {kObjEnemy239, kStep, 0, &gml::obj_enemy_239_step},
        {kObjEnemy238, kCreate, 0, &gml::obj_enemy_238_create},
        {kObjEnemy238, kStep, 0, &gml::obj_enemy_238_step},
        {kObjEnemy240, kCreate, 0, &gml::obj_enemy_240_create},
        {kObjEnemy240, kStep, 0, &gml::obj_enemy_240_step},
        {obj_enemy_37, kCreate, 0, &gml::obj_enemy_37_create},
        {obj_enemy_37, kStep, 0, &gml::obj_enemy_37_step},
        {obj_enemy_40, kCreate, 0, &gml::obj_enemy_40_create},
        {obj_enemy_40, kStep, 0, &gml::obj_enemy_40_step},
        {kObjEnemy320, kCreate, 0, &gml::obj_enemy_320_create},
        {kObjEnemy320, kStep, 0, &gml::obj_enemy_320_step},
        {kObjEnemy320, kDraw, 0, &gml::obj_enemy_320_draw},
        {kObjEnemy320, kAlarm, 0, nullptr},
        {kObjEnemy320, kHit, kBullet, nullptr},
        {kObjNpc327, kCreate, 0, &gml::obj_npc_327_create},
        {kObjNpc327, kStep, 0, &gml::obj_npc_327_step},
        {kObjNpc327, kDraw, 0, &gml::obj_npc_327_draw},
        {kObjNpc327, kAlarm, 0, &gml::obj_npc_327_alarm0},
        {kObjNpc327, kHit, kBullet, nullptr},
    };
    // The rows carry no names, so the message prints object, kind and subevent to tell which one
    // failed.
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
    // The patrollers, the melee types and 37/40 by their families.
    for (int32_t object : {kObjEnemy237, kObjEnemy239, kObjEnemy238, kObjEnemy240}) {
        // Draw, alarm 0 and the bullet hit are the same handlers for all four types. Room start
        // and animation end, checked in the two loops below, are where patrollers and melee types
        // part.
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kDraw, 0), &gml::shared_enemy_draw_steady_direction);
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kAlarm, 0), &gml::obj_enemy_parent_alarm0);
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kHit, kBullet),
                  &gml::obj_enemy_parent_collision_obj_player_bullet);
    }
    for (int32_t object : {kObjEnemy237, kObjEnemy239}) {
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kOther, kRoomStart), &gml::obj_enemy_parent_room_start);
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kOther, kAnimationEnd), &gml::shared_enemy_idle_to_walk);
    }
    for (int32_t object : {kObjEnemy238, kObjEnemy240}) {
        // This handler and the swing end are also called directly further down, in
        // TheMeleeRoomStartPicksAWeapon and SwingEnds. Here it matters only that the tables lead
        // to them.
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kOther, kRoomStart), &gml::shared_room_start_melee_sprite);
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kOther, kAnimationEnd),
                  &gml::shared_animation_end_melee_swing);
    }
    for (int32_t object : {int32_t(obj_enemy_37), int32_t(obj_enemy_40)}) {
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kDraw, 0), &gml::shared_enemy_draw_steady_standing);
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kOther, kRoomStart), &gml::shared_room_start_melee_sprite);
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kOther, kAnimationEnd),
                  &gml::shared_animation_end_melee_swing_to_walk);
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kAlarm, 0), &gml::obj_enemy_parent_alarm0);
    }
    // Only the number of rows is checked here; what each row makes of an enemy is checked by
    // TypeCreates.
    EXPECT_EQ(gml::EnemyTypeStartRows().size(), 7u) << "one create row per type, 234 to 240";
}

// ---- 234 and 236: the chase ----

struct ChaseCase {
    const char* name;
    int32_t object;
    StepHandler step;
    // The enemy stands at Centre(0) + distance and faces left. The rows sit on the borders: 190
    // still fires and 190.5 does not, and exactly 80 already counts as near.
    double distance; // the player to the enemy's left
    double speed;    // heading at the player
    int32_t ammo;
    // Speed right after the handler: 0 + 0.1 = 0.1 when pushed, and 1.95 + 0.1 = 2.05 is cut to 2.
    // In the near rows it equals the speed before, because the handler only sets the friction and
    // the engine applies it later.
    double speedAfter;
    double friction;
    // Whether scr_enemy_shoot is called. HoldsFireWithoutRounds stands at 60 px, well within
    // range, so the 0 rounds alone must hold the shot back.
    bool fires;
};

class ArmedChases : public EnemyTypes, public testing::WithParamInterface<ChaseCase> {};

// Beyond 80 px pushed by 0.1 at no friction, within it slowed by friction 0.1; at most speed 2; the gun only within
// 190 px and with rounds.
TEST_P(ArmedChases, RunAtThePlayerAndFireWithinRange)
{
    const ChaseCase& c = GetParam();
    BuildTypesRoom({"P...............", "................"});
    // After the position come the heading, the speed and ai_state. State 1 is the chase, and 180
    // degrees points straight at the player.
    gml::GMLObjectInstance* enemy = MakeType(c.object, Centre(0) + c.distance, Centre(0), 180, c.speed, 1);
    Slot(enemy, gml::kSlot_ammo) = c.ammo;
    c.step(enemy, enemy);
    EXPECT_NEAR(Real(enemy, gml::kSlot_speed), c.speedAfter, 1e-9);
    EXPECT_EQ(Real(enemy, gml::kSlot_friction), c.friction);
    EXPECT_EQ(m_scripts.Of("scr_enemy_shoot").size(), c.fires ? 1u : 0u);
    EXPECT_EQ(m_scripts.Of("scr_enemy_spot_player").size(), 1u) << "it looks every step";
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 1);
    // The player is due left, so the facing kept in wander_direction comes out as 180 whether the
    // enemy was pushed or slowed.
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), 180.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArmedChases,
    testing::Values(ChaseCase{"FiresAt190", kObjEnemy234, &gml::obj_enemy_234_step, 190, 0, 24, 0.1, 0, true},
                    ChaseCase{"HoldsFireBeyond190", kObjEnemy234, &gml::obj_enemy_234_step, 190.5, 0, 24, 0.1, 0, false},
                    ChaseCase{"HoldsFireWithoutRounds", kObjEnemy234, &gml::obj_enemy_234_step, 60, 1, 0, 1, 0.1,
                              false},
                    ChaseCase{"GuardCappedAtSpeed2", kObjEnemy236, &gml::obj_enemy_236_step, 150, 1.95, 24, 2, 0,
                              true},
                    ChaseCase{"GuardSlowsWithin80", kObjEnemy236, &gml::obj_enemy_236_step, 80, 1.5, 24, 1.5, 0.1,
                              true}),
    [](const testing::TestParamInfo<ChaseCase>& info) { return std::string(info.param.name); });

struct WindowCase {
    const char* name;
    int32_t object;
    StepHandler step;
    // Steps to the next look once the path has been given: 234 and 237 wait 100, while the guard
    // 236 looks again after 30.
    int32_t alertTimer;
};

class ArmedWindows : public EnemyTypes, public testing::WithParamInterface<WindowCase> {};

// A window one step ahead: it stops, paths to the player and drops to state 0 until its next look; no shot.
TEST_P(ArmedWindows, AWindowAheadGivesAPath)
{
    const WindowCase& c = GetParam();
    BuildTypesRoom({"P...............", "................"});
    // The window is 13 px in front of an enemy that moves 2 px a step. The player is 93 px away,
    // inside the 190 px of the chase tests, so for 234 and 236 the distance cannot explain the
    // missing shot.
    Create(obj_window_parent, 88, Centre(0));
    gml::GMLObjectInstance* enemy = MakeType(c.object, 101, Centre(0), 180, 2, 1);
    c.step(enemy, enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 0);
    EXPECT_EQ(Int(enemy, gml::kSlot_alert_timer), c.alertTimer);
    EXPECT_EQ(m_scripts.Of("scr_enemy_path_to_player").size(), 1u);
    EXPECT_TRUE(m_scripts.Of("scr_enemy_shoot").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ArmedWindows,
                         testing::Values(WindowCase{"Wanderer", kObjEnemy234, &gml::obj_enemy_234_step, 100},
                                         WindowCase{"Guard", kObjEnemy236, &gml::obj_enemy_236_step, 30},
                                         WindowCase{"Patroller", kObjEnemy237, &gml::obj_enemy_237_step, 100}),
                         [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

struct AimCase {
    const char* name;
    int32_t object;
    StepHandler step;
    int32_t sprite;
    // With 0 the gun is due, and sprite 43 then draws a random aiming error. With 4 it draws
    // nothing and aims true.
    int32_t delay;
    std::vector<int32_t> draws;
    double heading;
    // The error is the draw minus 20. A draw of 0 aims at -20, that is 340, and the 15 degree
    // limit stops the turn at 345. A draw of 30 aims at 10, which is reached in one step. From 90
    // toward 0 the limit gives 75.
    double after;
};

class ArmedAims : public EnemyTypes, public testing::WithParamInterface<AimCase> {};

// State 2 stands and turns at most 15 degrees toward the aim point (at 0 degrees here), sprite 43 with its gun due
// aiming within +-20 degrees of it; then the gun is fired. 234 freezes its animation, the guard and the
// patrollers keep theirs.
TEST_P(ArmedAims, TurnToTheAimPointAndFire)
{
    const AimCase& c = GetParam();
    BuildTypesRoom({"........P.......", "................", "................"});
    gml::GMLObjectInstance* enemy = MakeType(c.object, 40, 24, c.heading, 1, 2);
    SetSprite(enemy, c.sprite);
    Slot(enemy, gml::kSlot_delay_timer) = c.delay;
    // The aim point (140, 24) is level with the enemy at (40, 24), so the true aim is 0 degrees.
    // The player stands a row higher, so a step that aimed at the player instead would turn to
    // about 9 degrees and fail the rows that aim true.
    Slot(enemy, gml::kSlot_enemy_value_264) = 140;
    Slot(enemy, gml::kSlot_enemy_value_265) = 24;
    // A running animation is needed here, or the freeze of 234 could not be told from an animation
    // that was already still.
    Slot(enemy, gml::kSlot_image_speed) = 0.1;
    ScriptRandom(c.draws);
    c.step(enemy, enemy);
    EXPECT_NEAR(Real(enemy, gml::kSlot_direction), c.after, 1e-9);
    // Both headings have to turn together; otherwise the body and the facing would point in
    // different directions after the step.
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), Real(enemy, gml::kSlot_direction));
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), c.object == kObjEnemy234 ? 0.0 : 0.1);
    // The call is expected in the row with delay 4 too, so the step does not hold the script back
    // while the gun is not due.
    EXPECT_EQ(m_scripts.Of("scr_enemy_shoot").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArmedAims,
    testing::Values(AimCase{"Sprite43DueAimsLow", kObjEnemy234, &gml::obj_enemy_234_step, spr_43, 0, {0}, 0, 345},
                    AimCase{"Sprite43DueAimsWithin20", kObjEnemy234, &gml::obj_enemy_234_step, spr_43, 0,
                            {DrawOf(30, 40)}, 0, 10},
                    AimCase{"Sprite43NotDueAimsTrue", kObjEnemy234, &gml::obj_enemy_234_step, spr_43, 4, {}, 0, 0},
                    AimCase{"OtherGunsAimTrue", kObjEnemy236, &gml::obj_enemy_236_step, spr_114, 0, {}, 0, 0},
                    AimCase{"TurnsAtMost15", kObjEnemy237, &gml::obj_enemy_237_step, spr_114, 0, {}, 90, 75}),
    [](const testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

// With no player the wanderer only calms down; the guard also stops and, away from home, walks back.
TEST_F(EnemyTypes, WithoutAPlayerTheGuardGoesHome)
{
    // The map has no 'P'. The enemies start in states 1 and 2, so the return to state 0 comes from
    // the missing player.
    BuildTypesRoom({"................", "................"});
    gml::GMLObjectInstance* wanderer = MakeType(kObjEnemy234, 40, 24, 0, 1, 1);
    gml::GMLObjectInstance* home = MakeType(kObjEnemy236, 80, 24, 0, 1, 1);
    gml::GMLObjectInstance* away = MakeType(kObjEnemy236, 120, 24, 0, 1, 2);
    // The guard's create recorded x 120 as its home. Moving it to 130 afterwards leaves it 10 px
    // away from there, while the other guard still stands on its own home.
    Slot(away, gml::kSlot_x) = 130;
    gml::obj_enemy_234_step(wanderer, wanderer);
    gml::obj_enemy_236_step(home, home);
    gml::obj_enemy_236_step(away, away);
    for (gml::GMLObjectInstance* enemy : {wanderer, home, away})
        EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 0);
    // The wanderer keeps the speed it had, since it has no home to return to and only its state is
    // reset.
    EXPECT_EQ(Real(wanderer, gml::kSlot_speed), 1.0);
    EXPECT_EQ(Real(home, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Real(away, gml::kSlot_speed), 0.0);
    EXPECT_EQ(m_scripts.Of("scr_enemy_path_to_target").size(), 1u) << "only the guard away from home";
    EXPECT_TRUE(m_scripts.Of("scr_enemy_spot_player").empty());
}

// A guard whose path ends walks back home; a wanderer's path just ends.
TEST_F(EnemyTypes, APathsEndSendsOnlyTheGuardHome)
{
    BuildTypesRoom({"P...............", "................"});
    gml::GMLObjectInstance* wanderer = MakeType(kObjEnemy234, 40, 24);
    gml::GMLObjectInstance* guard = MakeType(kObjEnemy236, 80, 24);
    StartPathAtItsEnd(wanderer);
    StartPathAtItsEnd(guard);
    gml::obj_enemy_234_step(wanderer, wanderer);
    gml::obj_enemy_236_step(guard, guard);
    // A path index above 0 means that the instance is on a path, so the ended path must no longer
    // leave one behind.
    EXPECT_FALSE(Slot(wanderer, gml::kSlot_path_index) > 0);
    // The end of the path also brings back the walking animation at 0.1, the same image speed its
    // create gives a walking wanderer.
    EXPECT_EQ(Real(wanderer, gml::kSlot_image_speed), 0.1);
    // The single call is counted over both enemies, so a wanderer that also headed for a target
    // would make it two.
    EXPECT_EQ(m_scripts.Of("scr_enemy_path_to_target").size(), 1u);
}

// ---- 237 and 239: the patrol ----

// Idle in open space at 45 degrees: snapped to 50, then 10 degrees a step onto 90, where it walks on.
TEST_F(EnemyTypes, APatrollerTurnsOntoTheNextRightAngle)
{
    // The enemy has no wall near it, so the only reason to turn is the heading of 45 itself, which
    // is off a right angle.
    BuildTypesRoom({"P...............", "................", "................", "................"});
    gml::GMLObjectInstance* enemy = MakeType(kObjEnemy237, 120, 40, 45, 1);
    std::vector<double> headings;
    for (int32_t step = 0; step < 5; ++step) {
        gml::obj_enemy_237_step(enemy, enemy);
        headings.push_back(Real(enemy, gml::kSlot_direction));
    }
    // The snap to 50 and the first turn of 10 happen in the same step, so the first heading
    // recorded is 60. The second 90 shows that the turn ends there. Whole tens can be compared
    // exactly.
    EXPECT_EQ(headings, (std::vector<double>{60, 70, 80, 90, 90}));
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), 1.0);
}

struct StandingCase {
    const char* name;
    double heading;
    double after;
    // Speed after the step. Turning and setting off take separate steps: from 80 the enemy reaches
    // 90 but still has speed 0.
    double speed;
};

class StandingPatrollers : public EnemyTypes, public testing::WithParamInterface<StandingCase> {};

// A standing patroller turns while the point 16 px ahead is blocked or it is off a right angle, and sets off only
// facing a free right angle.
TEST_P(StandingPatrollers, SetOffOnlyAtAFreeRightAngle)
{
    const StandingCase& c = GetParam();
    // The enemy stands at (24, 24) with a wall from x 32 to 48 on its right. Heading 0 probes (40,
    // 24), inside the wall; heading 270 probes (24, 40), which is free.
    BuildTypesRoom({"P.......", "..#.....", "........"});
    gml::GMLObjectInstance* enemy = MakeType(kObjEnemy237, Centre(1), Centre(1), c.heading, 0);
    gml::obj_enemy_237_step(enemy, enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_direction), c.after);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), c.speed);
}

INSTANTIATE_TEST_SUITE_P(Cases, StandingPatrollers,
                         testing::Values(StandingCase{"FreeRightAngleSetsOff", 270, 270, 1},
                                         StandingCase{"OffTheAngleTurns", 80, 90, 0},
                                         StandingCase{"WallAheadTurns", 0, 10, 0}),
                         [](const testing::TestParamInfo<StandingCase>& info) { return std::string(info.param.name); });

struct FollowerCase {
    const char* name;
    bool wallAhead;
    int32_t mode;  // enemy_flag_190 before
    int32_t state; // ai_state before (an alert switches the mode for good)
    // A value of -1 leaves the heading unchecked, as in the alert row, where the test is about the
    // change of mode and not about steering.
    double after;
    int32_t modeAfter;
    // The turn made in this step, with its sign: -10 to the right, 10 to the left, 0 for straight
    // on. From heading 0 a right turn wraps round to 350.
    int32_t turnAfter; // enemy_array_126
};

class WallFollowers : public EnemyTypes, public testing::WithParamInterface<FollowerCase> {};

// Heading 0 (east), its right (270) open: in the first mode it turns right, its first wall ahead only switches the
// mode; afterwards it turns left at walls and no longer right.
TEST_P(WallFollowers, TurnRightUntilTheFirstWallThenLeftAtWalls)
{
    const FollowerCase& c = GetParam();
    BuildTypesRoom({c.wallAhead ? "P..#...." : "P.......", "........", "........"});
    // The enemy stands at x 42, and the wall, where there is one, begins at x 48. The row below is
    // open, so a right turn is possible in every case and the mode decides whether it is taken.
    gml::GMLObjectInstance* enemy = MakeType(kObjEnemy239, Centre(2) + 2, Centre(0), 0, 1, c.state);
    Slot(enemy, gml::kSlot_enemy_flag_190) = c.mode;
    gml::obj_enemy_239_step(enemy, enemy);
    if (c.after >= 0) {
        EXPECT_EQ(Real(enemy, gml::kSlot_direction), c.after);
    }
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_flag_190), c.modeAfter);
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_array_126), c.turnAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, WallFollowers,
                         testing::Values(FollowerCase{"FirstModeTurnsRight", false, 0, 0, 350, 0, -10},
                                         FollowerCase{"FirstWallOnlySwitches", true, 0, 0, 0, 1, 0},
                                         FollowerCase{"LaterWallsTurnLeft", true, 1, 0, 10, 1, 10},
                                         FollowerCase{"SecondModeKeepsStraight", false, 1, 0, 0, 1, 0},
                                         FollowerCase{"AnAlertSwitchesTheMode", false, 0, 1, -1, 1, 0}),
                         [](const testing::TestParamInfo<FollowerCase>& info) { return std::string(info.param.name); });

// ---- 238 and 240: the melee types ----

struct MeleeChaseCase {
    const char* name;
    int32_t object;
    StepHandler step;
    // Exactly 16 counts as near. At that distance the enemy is also within the 32 px reach of a
    // swing, so the test keeps the swing delay running.
    double distance;
    double speed;
    // 238 is first raised to speed 1 and then pushed, giving 1.1, while 240 goes from 0 to 0.1. A
    // speed of 2.95 + 0.1 = 3.05 is cut to 3. Near the player the speed stays at 1, as only the
    // friction is set.
    double speedAfter;
    double friction;
};

class MeleeChases : public EnemyTypes, public testing::WithParamInterface<MeleeChaseCase> {};

// Beyond 16 px pushed by 0.1 (238 from speed 1) up to speed 3; within, friction 0.5; the look comes again within 5
// steps.
TEST_P(MeleeChases, RunAtThePlayerUpToSpeed3)
{
    const MeleeChaseCase& c = GetParam();
    BuildTypesRoom({"P...............", "................"});
    gml::GMLObjectInstance* enemy = MakeType(c.object, Centre(0) + c.distance, Centre(0), 180, c.speed, 1);
    // With 20 steps left no look is due, and the chase has to shorten the wait to 5. A start value
    // of 5 or less could not show that.
    Slot(enemy, gml::kSlot_alert_timer) = 20;
    Slot(enemy, gml::kSlot_delay_timer) = 10;
    c.step(enemy, enemy);
    EXPECT_NEAR(Real(enemy, gml::kSlot_speed), c.speedAfter, 1e-9);
    EXPECT_EQ(Real(enemy, gml::kSlot_friction), c.friction);
    EXPECT_EQ(Int(enemy, gml::kSlot_alert_timer), 5);
    EXPECT_TRUE(SoundLines().empty()) << "no swing while the delay runs";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeleeChases,
    testing::Values(MeleeChaseCase{"PatrollerStartsAtSpeed1", kObjEnemy238, &gml::obj_enemy_238_step, 100, 0, 1.1, 0},
                    MeleeChaseCase{"StandingOneFromRest", kObjEnemy240, &gml::obj_enemy_240_step, 100, 0, 0.1, 0},
                    MeleeChaseCase{"CappedAtSpeed3", kObjEnemy238, &gml::obj_enemy_238_step, 100, 2.95, 3, 0},
                    MeleeChaseCase{"SlowsWithin16", kObjEnemy240, &gml::obj_enemy_240_step, 16, 1, 1, 0.5}),
    [](const testing::TestParamInfo<MeleeChaseCase>& info) { return std::string(info.param.name); });

struct SwingCase {
    const char* name;
    int32_t object;
    StepHandler step;
    // The rows at 24 px are within reach; the one at 40 px is not, even though its delay has run
    // out.
    double distance;
    // A delay of 1 already counts as run out and 2 does not, so the two rows mark the border from
    // both sides.
    int32_t delay;
    // A draw of 0 picks sound 3 and kCoinHeads picks sound 4. Rows without a swing script no
    // draws.
    std::vector<int32_t> draws; // the choice of sound
    const char* sound;          // null: no swing
};

class MeleeSwings : public EnemyTypes, public testing::WithParamInterface<SwingCase> {};

// Closer than 32 px with the delay run out: the swing sound (3 or 4 by the draw), the swing sprite from frame 1 at
// image speed 1, and 30 steps to the next.
TEST_P(MeleeSwings, SwingWithin32WhenTheDelayHasRunOut)
{
    const SwingCase& c = GetParam();
    BuildTypesRoom({"P...............", "................"});
    gml::GMLObjectInstance* enemy = MakeType(c.object, Centre(0) + c.distance, Centre(0), 180, 0, 1);
    Slot(enemy, gml::kSlot_sprite_index) = gml::spr_111;
    Slot(enemy, gml::kSlot_delay_timer) = c.delay;
    ScriptRandom(c.draws);
    c.step(enemy, enemy);
    // Without a swing neither the sound nor the sprite may change. The checks after this block
    // describe a swing and would not apply.
    if (!c.sound) {
        EXPECT_TRUE(SoundLines().empty());
        EXPECT_TRUE(Slot(enemy, gml::kSlot_sprite_index) == gml::spr_111);
        return;
    }
    EXPECT_EQ(SoundLines(), std::vector<std::string>{c.sound});
    EXPECT_TRUE(Slot(enemy, gml::kSlot_sprite_index) == gml::spr_649) << "the swing sprite";
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 1.0);
    // Image speed 1 is above the 0.5 from which MeleeSwingKills expects a player in front to die,
    // so starting the swing is also what makes it deadly.
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 1.0);
    EXPECT_EQ(Int(enemy, gml::kSlot_delay_timer), 30);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeleeSwings,
    testing::Values(SwingCase{"Sound3", kObjEnemy238, &gml::obj_enemy_238_step, 24, 0, {0}, "sound play 3 snd_3 gain 1"},
                    SwingCase{"Sound4", kObjEnemy240, &gml::obj_enemy_240_step, 24, 1, {kCoinHeads},
                              "sound play 4 snd_4 gain 1"},
                    SwingCase{"DelayStillRunning", kObjEnemy238, &gml::obj_enemy_238_step, 24, 2, {}, nullptr},
                    SwingCase{"TooFar", kObjEnemy240, &gml::obj_enemy_240_step, 40, 0, {}, nullptr}),
    [](const testing::TestParamInfo<SwingCase>& info) { return std::string(info.param.name); });

struct SwingKillCase {
    const char* name;
    int32_t object;
    StepHandler step;
    // The rows mark the border: 0.5 already counts as a swing, and 0.4 spares the player at the
    // same place.
    double imageSpeed;
    // Positive is in front of the enemy, which faces 0 degrees, and negative is behind it. Both
    // distances are 16 px, so only the side differs.
    double playerOffset; // along the enemy's facing (0 degrees)
    bool kills;
};

class MeleeSwingKills : public EnemyTypes, public testing::WithParamInterface<SwingKillCase> {};

// While the swing animates (image speed 0.5 or more) a player 16 px in front dies; beside or behind, or at a slower
// animation, it lives.
TEST_P(MeleeSwingKills, KillOnlyWhileSwingingAndAhead)
{
    const SwingKillCase& c = GetParam();
    BuildTypesRoom({"................", "................", "................"});
    // The player is placed by hand, because its position has to change with the row and the map
    // has no 'P'.
    Create(obj_player_variant_160, 64 + c.playerOffset, 24);
    // The enemy stands still in state 0, so the kill has to come from the swing animation and the
    // player's place, not from a chase already under way.
    gml::GMLObjectInstance* enemy = MakeType(c.object, 64, 24, 0, 0, 0);
    Slot(enemy, gml::kSlot_wander_direction) = 0;
    Slot(enemy, gml::kSlot_image_speed) = c.imageSpeed;
    c.step(enemy, enemy);
    EXPECT_EQ(m_scripts.Of("scr_kill_player").size(), c.kills ? 1u : 0u);
    if (c.kills) {
        // The kill leaves the id of the enemy in a global, so that the killer can be identified
        // after the script has run.
        EXPECT_TRUE(Global(gml::kGlobal_attacker) == Slot(enemy, gml::kSlot_id));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeleeSwingKills,
    testing::Values(SwingKillCase{"SwingingKillsAhead", kObjEnemy238, &gml::obj_enemy_238_step, 0.5, 16, true},
                    SwingKillCase{"StandingOneKillsAhead", kObjEnemy240, &gml::obj_enemy_240_step, 1, 16, true},
                    SwingKillCase{"SlowAnimationSpares", kObjEnemy238, &gml::obj_enemy_238_step, 0.4, 16, false},
                    SwingKillCase{"BehindSurvives", kObjEnemy240, &gml::obj_enemy_240_step, 1, -16, false}),
    [](const testing::TestParamInfo<SwingKillCase>& info) { return std::string(info.param.name); });

// A run into a wall (tested with mask 101) stops the enemy dead, the player close by; its mask is 71 afterwards.
TEST_F(EnemyTypes, AMeleeRunIntoAWallStops)
{
    BuildTypesRoom({"................", "...#............", "................"});
    // The player is 12 px behind the enemy, on the side away from the wall. That is within the 32
    // px reach of a swing, which the delay of 5 set below keeps from starting.
    Create(obj_player_variant_160, 31, Centre(1));
    for (int32_t object : {kObjEnemy238, kObjEnemy240}) {
        gml::GMLObjectInstance* enemy = MakeType(object, 43, Centre(1), 0, 2, 1);
        // The start has to be free, or the stop could come from already standing in the wall. At
        // speed 2 the next position is x 45, and the wall begins at x 48.
        ASSERT_TRUE(gml::place_free(enemy, enemy, 43, Centre(1)));
        Slot(enemy, gml::kSlot_delay_timer) = 5;
        (object == kObjEnemy238 ? &gml::obj_enemy_238_step : &gml::obj_enemy_240_step)(enemy, enemy);
        EXPECT_EQ(Real(enemy, gml::kSlot_speed), 0.0) << object;
        // The mask used for the wall test is temporary. If 101 stayed in place, later collision
        // tests of this enemy would use the wrong shape.
        EXPECT_TRUE(Slot(enemy, gml::kSlot_mask_index) == gml::spr_71) << object;
        // The first enemy is removed so that 240 meets the same room as 238 did, with no second
        // enemy beside it.
        gml::instance_destroy(enemy);
    }
}

// State 2 (a heard shot) only sends them along a path to the player, back in state 0 with a look in 10 steps.
TEST_F(EnemyTypes, AHeardShotGivesTheMeleeTypesAPath)
{
    BuildTypesRoom({"P...............", "................"});
    // Makes the look answer with state 2. The enemies are not put in that state themselves, so the
    // test runs through the look and its answer within one step.
    m_lookState = 2;
    gml::GMLObjectInstance* patroller = MakeType(kObjEnemy238, 100, 24, 180, 1);
    gml::GMLObjectInstance* standing = MakeType(kObjEnemy240, 140, 24, 180, 0);
    gml::obj_enemy_238_step(patroller, patroller);
    gml::obj_enemy_240_step(standing, standing);
    // 238 looks with one script and 240 with its _b variant. The log search also finds longer
    // names that contain the one asked for, so a single query returns both calls, in the order of
    // the steps.
    EXPECT_EQ(m_scripts.Of("scr_enemy_spot_player"),
              (std::vector<std::string>{"scr_enemy_spot_player", "scr_enemy_spot_player_b"}));
    EXPECT_EQ(m_scripts.Of("scr_enemy_path_to_player").size(), 2u);
    for (gml::GMLObjectInstance* enemy : {patroller, standing}) {
        EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 0);
        EXPECT_EQ(Int(enemy, gml::kSlot_alert_timer), 10);
    }
}

struct GroupExitCase {
    const char* name;
    int32_t object;
    StepHandler step;
    // Sprite 34 is the unarmed case and 111 a melee weapon. Together with the delay and the window
    // they select which way the step ends.
    int32_t sprite;
    int32_t delay;
    bool windowAhead;
};

class MeleeExits : public EnemyTypes, public testing::WithParamInterface<GroupExitCase> {};

// Every way out of the melee steps leaves the windows and glass non-solid again.
TEST_P(MeleeExits, LeaveTheWindowGroupNonSolid)
{
    const GroupExitCase& c = GetParam();
    BuildTypesRoom({"P...............", "................"});
    // This glass is behind the enemy and out of its path. Its solid flag therefore shows that the
    // whole group was reset, and not just a window the enemy ran into.
    gml::GMLObjectInstance* glass = Create(obj_window_55, 200, 24)->instance;
    if (c.windowAhead)
        Create(obj_window_parent, 88, Centre(0));
    gml::GMLObjectInstance* enemy = MakeType(c.object, 101, Centre(0), 180, 2, 1);
    SetSprite(enemy, c.sprite);
    Slot(enemy, gml::kSlot_delay_timer) = c.delay;
    c.step(enemy, enemy);
    // If a step ended with the group still solid, the tests other objects make against solid
    // instances afterwards would treat glass as a wall.
    EXPECT_EQ(Int(glass, gml::kSlot_solid), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeleeExits,
    testing::Values(GroupExitCase{"UnarmedPatroller", kObjEnemy238, &gml::obj_enemy_238_step, spr_34, 0, false},
                    GroupExitCase{"PatrollerWaitingToSwing", kObjEnemy238, &gml::obj_enemy_238_step, spr_111, 5,
                                  false},
                    GroupExitCase{"StandingOneWaitingToSwing", kObjEnemy240, &gml::obj_enemy_240_step, spr_111, 5,
                                  false},
                    GroupExitCase{"PatrollerAtAWindow", kObjEnemy238, &gml::obj_enemy_238_step, spr_111, 0, true},
                    GroupExitCase{"PatrollerOutOfReach", kObjEnemy238, &gml::obj_enemy_238_step, spr_111, 0, false}),
    [](const testing::TestParamInfo<GroupExitCase>& info) { return std::string(info.param.name); });

// Without a player both stop with their heading snapped; 240 also freezes its animation.
TEST_F(EnemyTypes, WithoutAPlayerTheMeleeTypesStop)
{
    BuildTypesRoom({"................", "................"});
    // Headings go to the nearest ten: 134.9 becomes 130 and 135.4 becomes 140. The two values lie
    // on either side of 135, so rounding always down or always up would fail one of them.
    gml::GMLObjectInstance* patroller = MakeType(kObjEnemy238, 40, 24, 134.9, 1, 1);
    gml::GMLObjectInstance* standing = MakeType(kObjEnemy240, 80, 24, 135.4, 1, 1);
    gml::obj_enemy_238_step(patroller, patroller);
    gml::obj_enemy_240_step(standing, standing);
    EXPECT_EQ(Real(patroller, gml::kSlot_direction), 130.0);
    EXPECT_EQ(Real(standing, gml::kSlot_direction), 140.0);
    for (gml::GMLObjectInstance* enemy : {patroller, standing}) {
        EXPECT_EQ(Real(enemy, gml::kSlot_speed), 0.0);
        EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 0);
    }
    // 238 goes on animating although it has stopped; freezing the animation as well is particular
    // to 240.
    EXPECT_GT(Real(patroller, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Real(standing, gml::kSlot_image_speed), 0.0);
}

// ---- 235: the animal ----

struct AnimalTurnCase {
    const char* name;
    double x; // in the corridor below the wall row, which ends at x 96
    double heading;
    int32_t suspended;
    // The direction of the last turn: 1 is left, -1 is right, and each step of a turn adds 10
    // degrees times this sign. The left turn row starts with -1 to show that the sign is replaced
    // and not just kept.
    int32_t turnSign; // before
    // From 0 a left turn gives 10 and a right turn 350. At 340 with sign -1 the animal goes on to
    // 330, even though the wall runs beside it.
    double after;
    int32_t turnSignAfter;
};

class AnimalTurns : public EnemyTypes, public testing::WithParamInterface<AnimalTurnCase> {};

// Idle, with the wall on its left (north while heading east): along the wall straight on, past its end a left
// turn, a wall ahead a right turn, and off a right angle it completes its last turn; suspended, it walks straight.
TEST_P(AnimalTurns, FollowTheWallOnItsLeft)
{
    const AnimalTurnCase& c = GetParam();
    // The animal walks in the middle row. At x 56 it is under the upper wall, and at 104 it is 8
    // px past its end. At 214 the wall ahead begins 10 px further on while the left side is open,
    // so the wall ahead has to win over the left turn.
    BuildTypesRoom({"######..........", "..............#.", "................"});
    gml::GMLObjectInstance* animal = MakeType(kObjEnemy235, c.x, Centre(1), c.heading, 1);
    Slot(animal, gml::kSlot_wall_follow_suspended) = c.suspended;
    Slot(animal, gml::kSlot_turn_sign) = c.turnSign;
    gml::obj_enemy_235_step(animal, animal);
    EXPECT_EQ(Real(animal, gml::kSlot_direction), c.after);
    EXPECT_EQ(Int(animal, gml::kSlot_turn_sign), c.turnSignAfter);
    // Turning does not slow the animal: it keeps walking at speed 1 in each of these cases.
    EXPECT_EQ(Real(animal, gml::kSlot_speed), 1.0);
    EXPECT_TRUE(Slot(animal, gml::kSlot_sprite_index) == gml::spr_127);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimalTurns,
                         testing::Values(AnimalTurnCase{"AlongTheWall", 56, 0, 0, 1, 0, 1},
                                         AnimalTurnCase{"PastTheWallsEndTurnsLeft", 104, 0, 0, -1, 10, 1},
                                         AnimalTurnCase{"WallAheadTurnsRight", 214, 0, 0, 1, 350, -1},
                                         AnimalTurnCase{"SuspendedWalksStraight", 104, 0, 1, 1, 0, 1},
                                         AnimalTurnCase{"CompletesItsRightTurn", 56, 340, 0, -1, 330, -1}),
                         [](const testing::TestParamInfo<AnimalTurnCase>& info) { return std::string(info.param.name); });

// A door is a wall for the probes (a door ahead turns the animal right), and each door keeps its own state: a
// closed one stays solid, an open one open.
TEST_F(EnemyTypes, DoorsAreWallsAndKeepTheirState)
{
    BuildTypesRoom({"................", "................", "................"});
    gml::GMLObjectInstance* ahead = Create(obj_door_parent, 80, Centre(1))->instance;
    gml::GMLObjectInstance* closed = Create(obj_door_parent, 200, Centre(2))->instance;
    // One door starts open and the other closed, so a step that set all doors to one value on its
    // way out would fail for one of the two.
    Slot(ahead, gml::kSlot_solid) = 0;
    Slot(closed, gml::kSlot_solid) = 1;
    gml::GMLObjectInstance* animal = MakeType(kObjEnemy235, 66, Centre(1), 0, 1);
    gml::obj_enemy_235_step(animal, animal);
    // No wall is near and the left side is open, so without the door the animal would turn left to
    // 10. A heading of 350 can only come from the door being seen 14 px ahead.
    EXPECT_EQ(Real(animal, gml::kSlot_direction), 350.0) << "the open door ahead counted as a wall";
    EXPECT_EQ(Int(ahead, gml::kSlot_solid), 0);
    EXPECT_EQ(Int(closed, gml::kSlot_solid), 1);
}

struct LookCase {
    const char* name;
    int32_t state;
    // The value 0 means a clear line to the player and 1 a blocked one.
    int32_t blocked; // the line test's answer
    const char* cry; // null: silent
    int32_t stateAfter;
    // Calls of the script that sends the animal near the player. Just the animal that was charging
    // makes one; an idle one behind a wall has nothing to follow.
    size_t paths;
};

class AnimalLooks : public EnemyTypes, public testing::WithParamInterface<LookCase> {};

// When it looks (every 30 steps): within 220 px on a clear line it charges, crying out only from state 0; a
// blocked line sends a charging animal to a point near the player, and calms it.
TEST_P(AnimalLooks, CryOnlyWhenItFirstSeesThePlayer)
{
    const LookCase& c = GetParam();
    BuildTypesRoom({"P...............", "................"});
    // The line test is replaced by the row's answer, so the result does not depend on walls in the
    // map. The row is captured by reference and outlives the call.
    m_lineBlocked = [&c](gml::GMLObjectInstance*) { return c.blocked; };
    // The player is 192 px away, inside the 220 px of sight, so the blocked line is the only thing
    // that can hide it.
    gml::GMLObjectInstance* animal = MakeType(kObjEnemy235, 200, Centre(0), 180, 1, c.state);
    // At 0 a look is due in this very step; a higher count would put it off and no row could show
    // its effect.
    Slot(animal, gml::kSlot_alert_timer) = 0;
    gml::obj_enemy_235_step(animal, animal);
    if (c.cry)
        EXPECT_EQ(SoundLines(), std::vector<std::string>{c.cry});
    else
        EXPECT_TRUE(SoundLines().empty());
    EXPECT_EQ(Int(animal, gml::kSlot_ai_state), c.stateAfter);
    EXPECT_EQ(m_scripts.Of("scr_enemy_path_near_player_fast").size(), c.paths);
    // Charging cuts the wait for the next look to 5 steps, whereas a calm animal waits the full
    // 30.
    EXPECT_EQ(Int(animal, gml::kSlot_alert_timer), c.stateAfter == 1 ? 5 : 30);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimalLooks,
                         testing::Values(LookCase{"CriesFromState0", 0, 0, "sound play 21 snd_21 gain 1", 1, 0},
                                         LookCase{"SilentWhileCharging", 1, 0, nullptr, 1, 0},
                                         LookCase{"LosesThePlayerBehindAWall", 1, 1, nullptr, 0, 1},
                                         LookCase{"IdleStaysIdle", 0, 1, nullptr, 0, 0}),
                         [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

struct ChargeCase {
    const char* name;
    double distance; // the player to the left
    double speed;
    // From rest the speed is first raised to 1 and then pushed to 1.25. 3.9 + 0.25 = 4.15 is cut
    // to 4. At 12 px the speed stays at 2 and the friction takes over.
    double speedAfter;
    double friction;
};

class AnimalCharges : public EnemyTypes, public testing::WithParamInterface<ChargeCase> {};

// Charging: pushed by 0.25 (from speed 1) up to speed 4 beyond 16 px, slowed within; the charge sprite.
TEST_P(AnimalCharges, ChargeUpToSpeed4)
{
    const ChargeCase& c = GetParam();
    BuildTypesRoom({"P...............", "................"});
    gml::GMLObjectInstance* animal = MakeType(kObjEnemy235, Centre(0) + c.distance, Centre(0), 180, c.speed, 1);
    Slot(animal, gml::kSlot_alert_timer) = 10;
    gml::obj_enemy_235_step(animal, animal);
    EXPECT_NEAR(Real(animal, gml::kSlot_speed), c.speedAfter, 1e-9);
    EXPECT_EQ(Real(animal, gml::kSlot_friction), c.friction);
    EXPECT_TRUE(Slot(animal, gml::kSlot_sprite_index) == gml::spr_129);
    EXPECT_EQ(Int(animal, gml::kSlot_alert_timer), 5);
    // The move test halves the height and turns the image for its probe. Both have to be back to 1
    // and 0 afterwards, or drawing and later collisions would use the altered shape.
    EXPECT_EQ(Real(animal, gml::kSlot_image_yscale), 1.0);
    EXPECT_EQ(Real(animal, gml::kSlot_image_angle), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimalCharges,
                         testing::Values(ChargeCase{"FromRestToSpeed1AndMore", 150, 0, 1.25, 0},
                                         ChargeCase{"CappedAtSpeed4", 150, 3.9, 4, 0},
                                         ChargeCase{"SlowsWithin16", 12, 2, 2, 0.5}),
                         [](const testing::TestParamInfo<ChargeCase>& info) { return std::string(info.param.name); });

// The player straight north of an animal heading east: the push turns its motion a little, the turn adds at most
// 10 degrees.
TEST_F(EnemyTypes, AChargingAnimalTurnsAtMost10Degrees)
{
    BuildTypesRoom({"....P...........", "................", "................", "................",
                    "................", "................", "................", "................"});
    // The player is in the same column seven cells up, so the wanted heading is 90 while the
    // animal runs at 0 with speed 3.
    gml::GMLObjectInstance* animal = MakeType(kObjEnemy235, Centre(4), Centre(7), 0, 3, 1);
    Slot(animal, gml::kSlot_alert_timer) = 10;
    gml::obj_enemy_235_step(animal, animal);
    // Adding 0.25 upward to a speed of 3 to the right bends the motion by atan(0.25 / 3), about
    // 4.76 degrees. The turn of 10 comes on top, so the heading ends near 14.76, far short of 90.
    const double pushed = std::atan2(0.25, 3) * 180 / M_PI;
    EXPECT_NEAR(Real(animal, gml::kSlot_direction), pushed + 10, 1e-6);
}

// The move test is made with half the height, turned to the heading: a wall beside the path of a charge north does
// not stop it, one in its path does.
TEST_F(EnemyTypes, AChargesMoveTestIsNarrowAndTurned)
{
    // The single wall spans x 48 to 64 and y 32 to 48, just right of the first animal at (45, 40).
    // The wide wall spans x 16 to 64 and y 80 to 96, right above the second animal at (45, 100).
    BuildTypesRoom({"................", "................", "...#............", "................",
                    "................", ".###............", "................", "................"});
    // The player is straight above both animals, so the push acts along their heading and changes
    // the speed by exactly 0.25.
    Create(obj_player_variant_160, 45, 8);
    gml::GMLObjectInstance* beside = MakeType(kObjEnemy235, 45, 40, 90, 2, 1);
    // At speed 2 the next position is (45, 38). Unless the full, unturned body were blocked there,
    // the test would pass without the narrow probe.
    ASSERT_FALSE(gml::place_free(beside, beside, 45, 38)) << "the full body would meet the wall";
    gml::GMLObjectInstance* blocked = MakeType(kObjEnemy235, 45, 100, 90, 2, 1);
    for (gml::GMLObjectInstance* animal : {beside, blocked}) {
        Slot(animal, gml::kSlot_alert_timer) = 10;
        gml::obj_enemy_235_step(animal, animal);
    }
    // An animal that was stopped would restart from speed 1 and end at 1.25, so 2 + 0.25 = 2.25
    // shows that the wall beside it was passed.
    EXPECT_NEAR(Real(beside, gml::kSlot_speed), 2.25, 1e-9) << "not stopped";
    EXPECT_NEAR(Real(blocked, gml::kSlot_speed), 1.25, 1e-9) << "stopped, then pushed from speed 1";
}

struct AnimalContactCase {
    const char* name;
    double speed;
    // True places player variant 160, false the ordinary player object. The two are killed by
    // different scripts.
    bool shieldPlayer;
    const char* script; // null: no kill
};

class AnimalContact : public EnemyTypes, public testing::WithParamInterface<AnimalContactCase> {};

// Only faster than 1 does it kill the player it touches (160 by the second animal script) and is gone.
TEST_P(AnimalContact, KillsOnlyAboveSpeed1)
{
    const AnimalContactCase& c = GetParam();
    BuildTypesRoom({"................", "................"});
    // The player is 2 px from the animal, so they touch. Within 16 px the charge does not push, so
    // the speed stays exactly at the row's value and a speed of 1 does not creep over the border.
    Create(c.shieldPlayer ? obj_player_variant_160 : obj_player, 42, 24);
    gml::GMLObjectInstance* animal = MakeType(kObjEnemy235, 40, 24, 0, c.speed, 1);
    Slot(animal, gml::kSlot_alert_timer) = 10;
    gml::obj_enemy_235_step(animal, animal);
    if (!c.script) {
        EXPECT_TRUE(m_scripts.Of("scr_kill_player").empty());
        EXPECT_EQ(Count(kObjEnemy235), 1u);
        return;
    }
    EXPECT_EQ(m_scripts.Of("scr_kill_player"), std::vector<std::string>{c.script});
    // The kill removes the animal itself, so the instance pointer must not be read any more. The
    // test counts the instances of the object instead.
    EXPECT_EQ(Count(kObjEnemy235), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimalContact,
    testing::Values(AnimalContactCase{"AtSpeed1Harmless", 1, true, nullptr},
                    AnimalContactCase{"KillsTheShieldPlayer", 1.5, true, "scr_kill_player_by_animal_2"},
                    AnimalContactCase{"KillsThePlayer", 1.5, false, "scr_kill_player_by_animal"}),
    [](const testing::TestParamInfo<AnimalContactCase>& info) { return std::string(info.param.name); });

// ---- Alarm, room start, animation end ----

struct AlarmCase {
    const char* name;
    bool onPath;
    // Only state 1 is put off here. State 2 wanders like state 0, as the IdleWalks row shows.
    int32_t state;
    std::vector<int32_t> draws; // alarm, heading, pace
    // A wandering enemy gets 60 plus the first draw: 0 gives 60 and DrawOf(30, 60) gives 90. A
    // polled one gets 5 without any draw.
    double alarm;
    double speed;
};

class WandererAlarms : public EnemyTypes, public testing::WithParamInterface<AlarmCase> {};

// A wanderer on a path or chasing is polled again in 5 steps; an idle one picks a heading and walks or stands (on
// frame 0) for 60 to 119 steps.
TEST_P(WandererAlarms, WanderWhenIdle)
{
    const AlarmCase& c = GetParam();
    BuildTypesRoom({"P.......", "........"});
    gml::GMLObjectInstance* enemy = MakeType(kObjEnemy234, 40, 24, 10, 1, c.state);
    // Frame 5 makes the reset visible: a wanderer that stops goes to frame 0, while one that walks
    // on keeps its frame.
    Slot(enemy, gml::kSlot_image_index) = 5;
    if (c.onPath)
        StartPathAtItsEnd(enemy);
    ScriptRandom(c.draws);
    gml::obj_enemy_234_alarm0(enemy, enemy);
    EXPECT_DOUBLE_EQ(Alarm0(enemy), c.alarm);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), c.speed);
    // Rows without draws are the polled ones, which must keep the heading of 10 they were made
    // with.
    if (c.draws.empty()) {
        EXPECT_EQ(Real(enemy, gml::kSlot_direction), 10.0);
        return;
    }
    EXPECT_EQ(Real(enemy, gml::kSlot_direction), 90.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), 90.0);
    // The animation follows the pace: image speed 0.1 when walking at speed 1 and 0 when standing.
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), c.speed * 0.1);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), c.speed == 0 ? 0.0 : 5.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WandererAlarms,
    testing::Values(AlarmCase{"OnAPathPolled", true, 0, {}, 5, 1}, AlarmCase{"ChasingPolled", false, 1, {}, 5, 1},
                    AlarmCase{"IdleStands", false, 0, {0, DrawOf(90, 360), 0}, 60, 0},
                    AlarmCase{"IdleWalks", false, 2, {DrawOf(30, 60), DrawOf(90, 360), kCoinHeads}, 90, 1}),
    [](const testing::TestParamInfo<AlarmCase>& info) { return std::string(info.param.name); });

struct ArmingCase {
    const char* name;
    int32_t placed;
    // Only sprite 43 draws, with one chance in three for each gun. The rows for 138 and 34 script
    // no draw.
    std::vector<int32_t> draws;
    int32_t sprite;
    int32_t ammo; // -1: left alone
    bool active;
};

class WandererRoomStarts : public EnemyTypes, public testing::WithParamInterface<ArmingCase> {};

// Sprite 43 becomes one of three guns, each with its rounds; 138 keeps its 13 rounds and is active.
TEST_P(WandererRoomStarts, TheGunGivesTheRounds)
{
    const ArmingCase& c = GetParam();
    BuildTypesRoom({"P.......", "........"});
    gml::GMLObjectInstance* enemy = MakeType(kObjEnemy234, 40, 24);
    SetSprite(enemy, c.placed);
    // The rounds and the active flag are set to values the handler would have to change, so -1
    // afterwards proves that the unarmed enemy was left alone.
    Slot(enemy, gml::kSlot_ammo) = -1;
    Slot(enemy, gml::kSlot_active) = 0;
    ScriptRandom(c.draws);
    gml::obj_enemy_234_room_start(enemy, enemy);
    EXPECT_EQ(SpriteOf(enemy), c.sprite);
    EXPECT_EQ(Int(enemy, gml::kSlot_ammo), c.ammo);
    EXPECT_EQ(Int(enemy, gml::kSlot_active), c.active ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WandererRoomStarts,
                         testing::Values(ArmingCase{"KeepsSprite43", spr_43, {0}, spr_43, 24, false},
                                         ArmingCase{"Sprite114", spr_43, {DrawOf(1, 3) + 1}, spr_114, 6, false},
                                         ArmingCase{"Sprite94", spr_43, {kThirdOfThree}, spr_94, 2, false},
                                         ArmingCase{"Sprite138Active", spr_138, {}, spr_138, 13, true},
                                         ArmingCase{"UnarmedLeftAlone", spr_34, {}, spr_34, -1, false}),
                         [](const testing::TestParamInfo<ArmingCase>& info) { return std::string(info.param.name); });

// Each melee weapon with a quarter's chance, and no rounds.
TEST_F(EnemyTypes, TheMeleeRoomStartPicksAWeapon)
{
    BuildTypesRoom({"P.......", "........"});
    // The order matters: the draw for quarter i must select the weapon at index i.
    const int32_t weapons[] = {spr_111, spr_110, spr_60, spr_112};
    for (int32_t i = 0; i < 4; ++i) {
        gml::GMLObjectInstance* enemy = MakeType(kObjEnemy238, 40, 24);
        // The draws are scripted only after the enemy exists, so the one value here goes to the
        // room start and not to the making of the enemy.
        ScriptRandom({DrawOf(i, 4)});
        gml::shared_room_start_melee_sprite(enemy, enemy);
        EXPECT_EQ(SpriteOf(enemy), weapons[i]);
        EXPECT_EQ(Int(enemy, gml::kSlot_ammo), 0);
    }
}

struct SwingEndCase {
    const char* name;
    gml::GMLEventHandler handler;
    int32_t sprite;
    int32_t after;
    // True when the animation that ended was a swing. StandingTurnsWalking is false although its
    // sprite changes, so it clears the flag and keeps image_yscale at 1.
    bool ended;
};

class SwingEnds : public EnemyTypes, public testing::WithParamInterface<SwingEndCase> {};

// A finished swing gives back the walking sprite at rest with image_yscale negated (the next swing mirrored); any
// other animation end only clears the flag; 37 and 40's also turn a standing sprite walking, at rest.
TEST_P(SwingEnds, FlipOnlyAfterASwing)
{
    const SwingEndCase& c = GetParam();
    BuildTypesRoom({"P.......", "........"});
    // Each row uses a 238, also for the handler of 37 and 40, since the handler is called directly
    // and the sprite set below selects the case.
    gml::GMLObjectInstance* enemy = MakeType(kObjEnemy238, 40, 24);
    SetSprite(enemy, c.sprite);
    Slot(enemy, gml::kSlot_image_speed) = 1;
    Slot(enemy, gml::kSlot_image_yscale) = 1;
    // The flag starts at 1 because the two outcomes differ there: a finished swing leaves it set
    // and any other animation end clears it.
    Slot(enemy, gml::kSlot_enemy_flag_148) = 1;
    c.handler(enemy, enemy);
    EXPECT_EQ(SpriteOf(enemy), c.after);
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_flag_148), c.ended ? 1 : 0);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_yscale), c.ended ? -1.0 : 1.0);
    // The image speed stays at 1 only when the sprite did not change. Both a finished swing and a
    // standing sprite that turns to walking come to rest at 0.
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), c.after == c.sprite && !c.ended ? 1.0 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwingEnds,
    testing::Values(SwingEndCase{"Swing117", &gml::shared_animation_end_melee_swing, spr_117, spr_111, true},
                    SwingEndCase{"Swing116", &gml::shared_animation_end_melee_swing, spr_116, spr_110, true},
                    SwingEndCase{"Swing118", &gml::shared_animation_end_melee_swing, spr_118, spr_112, true},
                    SwingEndCase{"Swing115", &gml::shared_animation_end_melee_swing, spr_115, spr_60, true},
                    SwingEndCase{"WalkingOnlyClears", &gml::shared_animation_end_melee_swing, spr_111, spr_111, false},
                    SwingEndCase{"SwingToWalk117", &gml::shared_animation_end_melee_swing_to_walk, spr_117, spr_111,
                                 true},
                    SwingEndCase{"StandingTurnsWalking", &gml::shared_animation_end_melee_swing_to_walk, spr_620,
                                 spr_43, false}),
    [](const testing::TestParamInfo<SwingEndCase>& info) { return std::string(info.param.name); });

} // namespace enemy_types_test
