/*
 * Tests the events of the 347 group and its twins around the steps: create, alarm 0, room start,
 * animation end and the tables that lead to them. Each parameterized suite puts an enemy in a
 * known state, scripts the random draws its event takes, runs the event and compares the slots
 * with the row. Run finds the handler through the event tables by the enemy's object, so an
 * inherited handler is tested as the game would pick it. One test then walks a patrol through a
 * real frame, and the last compares the tables with the expected handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/Enemy28.h"
#include "game/objects/enemies/EnemyDrawFamily.h"
#include "game/objects/enemies/EnemyGroup347.h"
#include "game/objects/enemies/EnemyGroup347Steps.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;

// Short names for the event kinds, which Run and the table test use with a subevent. For kOther, 4
// is the room start and 7 the animation end.
constexpr int32_t kAlarm = gml::eGMLEvent_Alarm, kOther = gml::eGMLEvent_Other, kDraw = gml::eGMLEvent_Draw;
constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step;

class EnemyGroup347 : public EnemyWorld {
protected:
    // Gives 0 for an alarm that was never armed; the alarm tests first set it to -1 so that a new
    // countdown stands out.
    static int32_t Alarm0(gml::GMLObjectInstance* enemy)
    {
        return gml::AlarmOf(Slot(enemy, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown();
    }
    // Tells a variable that was never set from one that holds 0, which a plain read would not make
    // clear.
    static bool Has(gml::GMLObjectInstance* enemy, int32_t slot)
    {
        return gml::variable_local_exists(enemy, enemy, slot);
    }
    // The handler the program's tables give the object, run on it.
    static void Run(gml::GMLObjectInstance* enemy, int32_t kind, int32_t subevent)
    {
        // Looked up by object_index, so an object without its own entry gets the handler it
        // inherits.
        gml::GMLEventHandler handler =
            gml::LookUpEvent(gml::g_eventTables, Int(enemy, gml::kSlot_object_index), kind, subevent);
        // A fatal failure leaves Run but not the test that called it; the null handler is not
        // called, and the caller's checks still run.
        ASSERT_NE(handler, nullptr);
        // The enemy is passed as both self and other, as these events have no second party.
        handler(enemy, enemy);
    }
};

// ---- Creates ----

constexpr int32_t kFrame500 = DrawOf(500, 1000);
// Raw draws that make the handler's random(360) come out at 90 and its sight countdown at 15.
constexpr int32_t kHeading90 = DrawOf(90, 360);
constexpr int32_t kAlert15 = DrawOf(15, 30);

struct CreateCase {
    const char* name;
    int32_t object;
    // Listed in the order in which the create takes them. Two swapped draws would give, for
    // instance, the heading's value to the alarm, so the order is part of what is tested.
    std::vector<int32_t> draws;
    const char* script; // the init script it runs
    // Also fixes the animation, as image_speed is a tenth of it: walking at 1 gives 0.1 and
    // standing gives 0.
    double speed;
    // Facing right is 0, so rows whose create draws no heading expect 0.
    double direction; // 0: the placed heading kept
    // The wanderer takes 60 plus a draw below 60, the guards 120 plus a draw below 120: a half
    // draw gives 90 and 180.
    int32_t alarm;    // 0: not armed
    bool wander;      // wander_direction set with the heading
    // Checks that the variable exists after the create, not which value it holds.
    bool amount70;    // enemy_amount_70 := 0
};

class EnemyGroup347Creates : public EnemyGroup347, public testing::WithParamInterface<CreateCase> {};

TEST_P(EnemyGroup347Creates, SetTheStartStateInOrder)
{
    const CreateCase& c = GetParam();
    BuildRoom({"P.......", "........", "........"});
    // The draws go in with the enemy, as the create runs while it is being made.
    gml::GMLObjectInstance* enemy = MakeEnemy(72, 24, c.object, c.draws);
    ASSERT_NE(enemy, nullptr);
    // The whole record is compared, so a second script or a different one fails as well.
    EXPECT_EQ(m_scripts.lines, std::vector<std::string>{c.script});
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 500.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), c.speed);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_image_speed), c.speed * 0.1);
    EXPECT_EQ(Real(enemy, gml::kSlot_direction), c.direction);
    EXPECT_EQ(Has(enemy, gml::kSlot_wander_direction), c.wander);
    if (c.wander) {
        EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), c.direction);
    }
    // 0 for the patrols and melee fighters, whose creates arm no alarm.
    EXPECT_EQ(Alarm0(enemy), c.alarm);
    // The coin for the spare hit is heads in each row, which gives one.
    EXPECT_EQ(Real(enemy, gml::kSlot_hit_timer), 1.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_alert_timer), 15.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_ammo), 24.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_ai_state), 0.0);
    // The same 13 for all the objects; no draw in the lists stands for it.
    EXPECT_EQ(Real(enemy, gml::kSlot_delay_timer), 13.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_attack_cooldown), 0.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_has_target), 0.0);
    // Only 347 keeps no home; 349 and 350 leave enemy_amount_70 for others to set.
    const bool home = c.object != obj_enemy_parent_347;
    // Fatal, because the home is read next and would be missing if the create had not set it.
    ASSERT_EQ(Has(enemy, gml::kSlot_target_x), home);
    if (home) {
        // Home is the place where the enemy was made.
        EXPECT_EQ(Real(enemy, gml::kSlot_target_x), 72.0);
        EXPECT_EQ(Real(enemy, gml::kSlot_target_y), 24.0);
    }
    // The variable is absent after the creates of 349 and 350, and present after the others.
    EXPECT_EQ(Has(enemy, gml::kSlot_enemy_amount_70), c.amount70);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyGroup347Creates,
    testing::Values(
        // frame, heading, pace, alarm 90, spare hit, sight countdown
        CreateCase{"Wanderer347", obj_enemy_parent_347,
                   {kFrame500, kHeading90, kCoinHeads, DrawOf(30, 60), kCoinHeads, kAlert15},
                   "scr_enemy_init_ai", 1, 90, 90, true, true},
        CreateCase{"Wanderer347Standing", obj_enemy_parent_347,
                   {kFrame500, kHeading90, 0, 0, kCoinHeads, kAlert15}, "scr_enemy_init_ai", 0, 90, 60, true, true},
        // frame, spare hit, sight countdown: walking along the placed heading
        CreateCase{"Patrol346", obj_enemy_346, {kFrame500, kCoinHeads, kAlert15}, "scr_enemy_init_ai_walking", 1, 0,
                   0, false, true},
        // 346's create, the placed heading kept as the wander heading.
        CreateCase{"Patrol28", obj_enemy_28, {kFrame500, kCoinHeads, kAlert15}, "scr_enemy_init_ai_walking", 1, 0, 0,
                   true, true},
        CreateCase{"Melee349", obj_enemy_349, {kFrame500, kCoinHeads, kAlert15}, "scr_enemy_init_ai_walking", 1, 0,
                   0, false, false},
        // frame, spare hit, heading, sight countdown
        CreateCase{"Guard350", obj_enemy_350, {kFrame500, kCoinHeads, kHeading90, kAlert15}, "scr_enemy_init_ai_350",
                   0, 90, 0, false, false},
        // frame, heading, turn alarm 180, spare hit, sight countdown
        CreateCase{"Guard348", obj_enemy_348, {kFrame500, kHeading90, DrawOf(60, 120), kCoinHeads, kAlert15},
                   "scr_enemy_init_ai_guard", 0, 90, 180, true, true},
        CreateCase{"Guard30", obj_enemy_30, {kFrame500, kHeading90, DrawOf(60, 120), kCoinHeads, kAlert15},
                   "scr_enemy_init_ai_guard", 0, 90, 180, true, true}),
    [](const testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

// ---- Alarms ----

enum class Busy { Free, OnAPath, Standing, State1, State2 };

struct AlarmCase {
    const char* name;
    int32_t object;
    // What keeps the enemy from wandering. A busy one checks again in 5 steps, without a draw and
    // without a change to its heading, speed, frame or angle.
    Busy busy;
    // Empty when the alarm just polls. Otherwise the new countdown comes first, then the heading
    // and pace of a wanderer or the quarter turn of a guard.
    std::vector<int32_t> draws;
    int32_t alarm;
    // -1 can mark a kept value, as neither a heading nor a speed in these cases is negative.
    double heading; // -1: kept
    double speed;   // -1: kept
    double frame;   // 7: kept
    double angle;   // image_angle; 45: kept
};

class EnemyGroup347Alarms : public EnemyGroup347, public testing::WithParamInterface<AlarmCase> {};

// 347's alarm picks a new heading and pace, while the guards' alarm turns image_angle and leaves
// the movement alone. Start values unlike any result make a kept slot easy to tell from a written
// one.
TEST_P(EnemyGroup347Alarms, PollABusyEnemyElseWanderOrTurn)
{
    const AlarmCase& c = GetParam();
    BuildRoom({"P.......", "........"});
    // Walking at heading 90, frame 7, collision shape at 45.
    gml::GMLObjectInstance* enemy = MakeMember(c.object);
    Slot(enemy, gml::kSlot_direction) = 90;
    Slot(enemy, gml::kSlot_wander_direction) = 90;
    Slot(enemy, gml::kSlot_speed) = 1;
    Slot(enemy, gml::kSlot_image_speed) = 0.1;
    Slot(enemy, gml::kSlot_image_index) = 7;
    Slot(enemy, gml::kSlot_image_angle) = 45;
    // No countdown is running, so the number read afterwards was set by the handler.
    Slot(enemy, gml::kSlot_alarm).Index(0) = -1;
    if (c.busy == Busy::OnAPath) {
        gml::GMLVarHandle path;
        gml::path_add(path);
        gml::path_start(enemy, enemy, path, 1);
    }
    // 620 is a standing sprite. It holds the wanderer back, while the guard's alarm ignores it and
    // turns.
    if (c.busy == Busy::Standing)
        Slot(enemy, gml::kSlot_sprite_index) = gml::spr_620;
    if (c.busy == Busy::State1 || c.busy == Busy::State2)
        Slot(enemy, gml::kSlot_ai_state) = c.busy == Busy::State1 ? 1 : 2;
    // Read after the path has started, so that a kept speed is compared with what the enemy had
    // when the alarm ran.
    const double speed = Real(enemy, gml::kSlot_speed);
    ScriptRandom(c.draws);
    Run(enemy, kAlarm, 0);
    EXPECT_EQ(Alarm0(enemy), c.alarm);
    const double heading = c.heading < 0 ? 90 : c.heading;
    // Both headings have to agree after the alarm, whether it kept or changed them.
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), heading);
    EXPECT_EQ(Real(enemy, gml::kSlot_direction), heading);
    const double speedAfter = c.speed < 0 ? speed : c.speed;
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), speedAfter);
    // The animation keeps step with the pace: 0.1 at speed 1 and 0 when the enemy stands.
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_image_speed), speedAfter * 0.1);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_angle), c.angle);
}

// FreeStandsOnFrame0 takes 60 + 30 = 90, heading 180 and tails, so it stops and goes to frame 0.
// FreeWalks takes the largest draw, 32767, just short of the full 60: 60 + 59 = 119. A guard's
// turn is one of 0, 90, 180 and 270 degrees: draw 1 of 4 gives 90, and 32767 gives 270 with an
// alarm of 120 + 119 = 239.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyGroup347Alarms,
    testing::Values(
        AlarmCase{"OnAPathPolledIn5", obj_enemy_parent_347, Busy::OnAPath, {}, 5, -1, -1, 7, 45},
        AlarmCase{"StandingSpritePolledIn5", obj_enemy_parent_347, Busy::Standing, {}, 5, -1, -1, 7, 45},
        AlarmCase{"State1PolledIn5", obj_enemy_parent_347, Busy::State1, {}, 5, -1, -1, 7, 45},
        AlarmCase{"State2PolledIn5", obj_enemy_parent_347, Busy::State2, {}, 5, -1, -1, 7, 45},
        // alarm, heading, pace
        AlarmCase{"FreeStandsOnFrame0", obj_enemy_parent_347, Busy::Free, {DrawOf(30, 60), DrawOf(180, 360), 0}, 90,
                  180, 0, 0, 45},
        AlarmCase{"FreeWalks", obj_enemy_parent_347, Busy::Free, {32767, DrawOf(45, 360), kCoinHeads}, 119, 45, 1, 7,
                  45},
        // 346, 349 and 350 take 347's alarm.
        AlarmCase{"Patrol346Inherits", obj_enemy_346, Busy::State2, {}, 5, -1, -1, 7, 45},
        AlarmCase{"Melee350Inherits", obj_enemy_350, Busy::Free, {0, DrawOf(270, 360), 0}, 60, 270, 0, 0, 45},
        // 348's turn: a path or state 1 polls; state 2 does not hold it back.
        AlarmCase{"TurnOnAPathPolledIn5", obj_enemy_348, Busy::OnAPath, {}, 5, -1, -1, 7, 45},
        AlarmCase{"TurnState1PolledIn5", obj_enemy_348, Busy::State1, {}, 5, -1, -1, 7, 45},
        AlarmCase{"TurnStandingSpriteTurns", obj_enemy_348, Busy::Standing, {0, DrawOf(3, 4)}, 120, -1, -1, 7, 270},
        AlarmCase{"TurnState2Turns", obj_enemy_348, Busy::State2, {32767, 32767}, 239, -1, -1, 7, 270},
        AlarmCase{"TurnFree", obj_enemy_348, Busy::Free, {DrawOf(60, 120), DrawOf(1, 4)}, 180, -1, -1, 7, 90},
        // 30 takes 348's turn.
        AlarmCase{"Twin30TurnOnAPathPolledIn5", obj_enemy_30, Busy::OnAPath, {}, 5, -1, -1, 7, 45},
        AlarmCase{"Twin30TurnState1PolledIn5", obj_enemy_30, Busy::State1, {}, 5, -1, -1, 7, 45},
        AlarmCase{"Twin30Turns", obj_enemy_30, Busy::Free, {32767, DrawOf(2, 4)}, 239, -1, -1, 7, 180}),
    [](const testing::TestParamInfo<AlarmCase>& info) { return std::string(info.param.name); });

// ---- Room starts ----

struct RoomStartCase {
    const char* name;
    int32_t object;
    const gml::GMLVarHandle* sprite;
    // Tails keeps gun 625 and heads changes it to 647. It is empty where the room start makes no
    // choice.
    std::vector<int32_t> draws; // choose
    // False stands for mask 9, a number that brings no extra rounds.
    bool mask10;
    // Mask 10 raises the rounds only when this is set too: Mask10NotChosen stays at 24.
    bool maskChosen;
    const gml::GMLVarHandle* spriteAfter;
    // Under mask 10 the rounds grow by a factor of 1.33 and are rounded up: 24 gives 31.92 and so
    // 32, 6 gives 7.98 and so 8.
    double ammo;
};

class EnemyGroup347RoomStarts : public EnemyGroup347, public testing::WithParamInterface<RoomStartCase> {};

// Covers the wanderer and the guard, which share a room start with choice and mask bonus, the
// patrol 346, which has neither, and the melee fighters, whose rounds are cleared.
TEST_P(EnemyGroup347RoomStarts, GiveTheGunAndItsRounds)
{
    const RoomStartCase& c = GetParam();
    BuildRoom({"P.......", "........"});
    gml::GMLObjectInstance* enemy = MakeMember(c.object);
    Slot(enemy, gml::kSlot_sprite_index) = *c.sprite;
    // A count that no gun has, so a 3 afterwards means the handler left the rounds alone, as for
    // Patrol346Other and UnarmedKeepsRounds.
    Slot(enemy, gml::kSlot_ammo) = 3;
    gml::Global(gml::kGlobal_mask_number) = c.mask10 ? 10 : 9;
    gml::Global(gml::kGlobal_mask_chosen) = c.maskChosen ? 1 : 0;
    ScriptRandom(c.draws);
    // Subevent 4 is the room start.
    Run(enemy, kOther, 4);
    EXPECT_TRUE(Slot(enemy, gml::kSlot_sprite_index) == *c.spriteAfter);
    EXPECT_EQ(Real(enemy, gml::kSlot_ammo), c.ammo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyGroup347RoomStarts,
    testing::Values(
        RoomStartCase{"Gun24", obj_enemy_parent_347, &gml::spr_625, {0}, false, false, &gml::spr_625, 24},
        RoomStartCase{"Gun6", obj_enemy_parent_347, &gml::spr_625, {kCoinHeads}, false, false, &gml::spr_647, 6},
        RoomStartCase{"Guard348Gun24Mask10", obj_enemy_348, &gml::spr_625, {0}, true, true, &gml::spr_625, 32},
        RoomStartCase{"Gun6Mask10", obj_enemy_parent_347, &gml::spr_625, {kCoinHeads}, true, true, &gml::spr_647, 8},
        RoomStartCase{"Mask10NotChosen", obj_enemy_348, &gml::spr_625, {0}, true, false, &gml::spr_625, 24},
        // Placed with the 6-round gun: no choice, its rounds.
        RoomStartCase{"Placed647", obj_enemy_parent_347, &gml::spr_647, {}, false, false, &gml::spr_647, 6},
        // The unarmed keep the create's rounds (3 here), raised under mask 10: ceil(3.99).
        RoomStartCase{"UnarmedKeepsRounds", obj_enemy_348, &gml::spr_627, {}, false, false, &gml::spr_627, 3},
        RoomStartCase{"UnarmedMask10", obj_enemy_parent_347, &gml::spr_627, {}, true, true, &gml::spr_627, 4},
        RoomStartCase{"Patrol346NoChoiceNoBonus", obj_enemy_346, &gml::spr_625, {}, true, true, &gml::spr_625, 24},
        RoomStartCase{"Patrol346Other", obj_enemy_346, &gml::spr_647, {}, true, true, &gml::spr_647, 3},
        RoomStartCase{"Melee349NoRounds", obj_enemy_349, &gml::spr_626, {}, true, true, &gml::spr_626, 0},
        RoomStartCase{"Melee350NoRounds", obj_enemy_350, &gml::spr_625, {}, false, false, &gml::spr_625, 0}),
    [](const testing::TestParamInfo<RoomStartCase>& info) { return std::string(info.param.name); });

// ---- Animation ends of the melee fighters ----

struct SwingEndCase {
    const char* name;
    int32_t object;
    const gml::GMLVarHandle* sprite;
    const gml::GMLVarHandle* spriteAfter;
    // A finished swing turns 1 into -1, so the next swing is drawn mirrored.
    double yscale;     // after, from 1
    // Falls to 0 after a swing and when a standing sprite turns to walking; a fighter already
    // walking keeps its 0.1.
    double imageSpeed; // after, from 0.1
    // Starts at 1; a finished swing leaves it at 1, while the end of another animation clears it,
    // even when the sprite stays as it was.
    double finished;   // enemy_flag_148
};

class EnemyGroup347SwingEnds : public EnemyGroup347, public testing::WithParamInterface<SwingEndCase> {};

TEST_P(EnemyGroup347SwingEnds, FlipTheNextSwingOrStartWalking)
{
    const SwingEndCase& c = GetParam();
    BuildRoom({"P.......", "........"});
    gml::GMLObjectInstance* enemy = MakeMember(c.object);
    Slot(enemy, gml::kSlot_sprite_index) = *c.sprite;
    Slot(enemy, gml::kSlot_image_yscale) = 1;
    Slot(enemy, gml::kSlot_image_speed) = 0.1;
    Slot(enemy, gml::kSlot_enemy_flag_148) = 1;
    // Subevent 7 is the animation end.
    Run(enemy, kOther, 7);
    EXPECT_TRUE(Slot(enemy, gml::kSlot_sprite_index) == *c.spriteAfter);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_yscale), c.yscale);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_image_speed), c.imageSpeed);
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_flag_148), c.finished);
}

// 649 is the swing and 626 the walk it returns to. The two fighters have separate handlers, so the
// swing is tested on both.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyGroup347SwingEnds,
    testing::Values(SwingEndCase{"Swing349", obj_enemy_349, &gml::spr_649, &gml::spr_626, -1, 0, 1},
                    SwingEndCase{"Swing350", obj_enemy_350, &gml::spr_649, &gml::spr_626, -1, 0, 1},
                    SwingEndCase{"WalkingLeftAlone", obj_enemy_349, &gml::spr_626, &gml::spr_626, 1, 0.1, 0},
                    // The kit's walking sprite of a standing one is 43.
                    SwingEndCase{"StandingTurnsWalking", obj_enemy_350, &gml::spr_620, &gml::spr_43, 1, 0, 0}),
    [](const testing::TestParamInfo<SwingEndCase>& info) { return std::string(info.param.name); });

// ---- The twin 28 on its way ----

// Placed facing up: 346's create keeps the heading, so the patrol walks up at speed 1 from its first step, and
// no alarm is armed to turn it.
TEST_F(EnemyGroup347, ThePatrol28PlacedFacingUpWalksUp)
{
    BuildRoom({"P.......", "........", "........", "........"});
    gml::GMLObjectInstance* patrol = MakeMember(obj_enemy_28, 72, 40);
    // Set before the create runs, since the create takes its heading from here and copies it to
    // wander_direction.
    Slot(patrol, gml::kSlot_direction) = 90;
    // Frame, spare hit and sight countdown; a fourth draw would mean the create picks a heading of
    // its own.
    ScriptRandom({0, 0, 0});
    Run(patrol, kCreate, 0);
    Frame();
    EXPECT_EQ(Real(patrol, gml::kSlot_wander_direction), 90.0);
    // One frame at speed 1 and heading 90: y grows downwards, so 40 becomes 39.
    EXPECT_EQ(Position(patrol), "(72, 39)");
    EXPECT_EQ(Alarm0(patrol), 0) << "never armed";
    // The frame ran the patrol's own AI script once, so the movement came from an ordinary step.
    EXPECT_EQ(m_scripts.Of("scr_enemy_ai_28").size(), 1u);
}

// ---- The tables ----

TEST(EnemyGroup347Lookup, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object;
        int32_t kind;
        int32_t subevent;
        gml::GMLEventHandler handler;
    };
    // Rows that name another object's handler pin down inheritance or sharing: 346, 349 and 350
    // use the alarm of 347, and 348 its room start. The twins differ from the group here: 28 and
    // 30 take the base enemy's room start, and 28 its alarm too, while 30 shares create and turn
    // alarm with 348 but has its own step and draw.
    const Row rows[] = {
        {obj_enemy_parent_347, kCreate, 0, &gml::obj_enemy_parent_347_create},
        {obj_enemy_parent_347, kDraw, 0, &gml::shared_enemy_draw_alt_shadow},
        {obj_enemy_parent_347, kAlarm, 0, &gml::obj_enemy_parent_347_alarm0},
        {obj_enemy_parent_347, kOther, 4, &gml::obj_enemy_parent_347_room_start},
        {obj_enemy_parent_347, kOther, 7, &gml::shared_enemy_idle_to_walk},
        {obj_enemy_346, kCreate, 0, &gml::obj_enemy_346_create},
        {obj_enemy_346, kDraw, 0, &gml::obj_enemy_346_draw},
        {obj_enemy_346, kAlarm, 0, &gml::obj_enemy_parent_347_alarm0},
        {obj_enemy_346, kOther, 4, &gml::obj_enemy_346_room_start},
        {obj_enemy_346, kOther, 7, &gml::shared_enemy_idle_to_walk},
        {obj_enemy_348, kCreate, 0, &gml::shared_create_enemy_standing},
        {obj_enemy_348, kDraw, 0, &gml::shared_enemy_draw_alt_shadow},
        {obj_enemy_348, kAlarm, 0, &gml::shared_alarm0_enemy_turn},
        {obj_enemy_348, kOther, 4, &gml::obj_enemy_parent_347_room_start},
        {obj_enemy_348, kOther, 7, &gml::shared_enemy_idle_to_walk},
        {obj_enemy_349, kCreate, 0, &gml::obj_enemy_349_create},
        {obj_enemy_349, kDraw, 0, &gml::shared_enemy_draw_steady_alt_shadow},
        {obj_enemy_349, kAlarm, 0, &gml::obj_enemy_parent_347_alarm0},
        {obj_enemy_349, kOther, 4, &gml::shared_room_start_clear_ammo},
        {obj_enemy_349, kOther, 7, &gml::obj_enemy_349_animation_end},
        {obj_enemy_350, kCreate, 0, &gml::obj_enemy_350_create},
        {obj_enemy_350, kDraw, 0, &gml::shared_enemy_draw_steady_alt_shadow},
        {obj_enemy_350, kAlarm, 0, &gml::obj_enemy_parent_347_alarm0},
        {obj_enemy_350, kOther, 4, &gml::shared_room_start_clear_ammo},
        {obj_enemy_350, kOther, 7, &gml::obj_enemy_350_animation_end},
        {obj_enemy_parent_347, kStep, 0, &gml::obj_enemy_parent_347_step},
        {obj_enemy_346, kStep, 0, &gml::obj_enemy_346_step},
        {obj_enemy_348, kStep, 0, &gml::obj_enemy_348_step},
        {obj_enemy_349, kStep, 0, &gml::obj_enemy_349_step},
        {obj_enemy_350, kStep, 0, &gml::obj_enemy_350_step},
        {obj_enemy_28, kCreate, 0, &gml::obj_enemy_28_create},
        {obj_enemy_28, kStep, 0, &gml::obj_enemy_28_step},
        {obj_enemy_28, kDraw, 0, &gml::shared_enemy_draw_direction},
        {obj_enemy_28, kAlarm, 0, &gml::obj_enemy_parent_alarm0},
        {obj_enemy_28, kOther, 4, &gml::obj_enemy_parent_room_start},
        {obj_enemy_28, kOther, 7, &gml::shared_enemy_idle_to_walk},
        {obj_enemy_30, kCreate, 0, &gml::shared_create_enemy_standing},
        {obj_enemy_30, kStep, 0, &gml::obj_enemy_30_step},
        {obj_enemy_30, kDraw, 0, &gml::obj_enemy_30_draw},
        {obj_enemy_30, kAlarm, 0, &gml::shared_alarm0_enemy_turn},
        {obj_enemy_30, kOther, 4, &gml::obj_enemy_parent_room_start},
        {obj_enemy_30, kOther, 7, &gml::shared_enemy_idle_to_walk},
    };
    // Compares function pointers without calling them, so no room or enemy is needed. The message
    // names object, kind and subevent, as a failed pointer comparison alone would not tell which
    // row broke.
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

} // namespace
