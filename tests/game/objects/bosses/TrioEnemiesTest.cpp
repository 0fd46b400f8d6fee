/*
 * Tests the enemies 592, 593 and 595 from their table entries and rows through create, alarm 0 and
 * draw to the step, with its sight, movement, talk and death. A typical test readies a room,
 * places an enemy and a player, sets slots by hand, scripts the random draws just before the call
 * that uses them, runs a handler or Step and reads the slots back. The alert timer is the main
 * lever: at 0 the next step tests for sight, above 0 it only counts down. Destroyed instances
 * leave the counts at once but stay readable until instance_destroy_flush.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/objects/bosses/CrawlingSurvivor835.h"
#include "game/objects/bosses/EncounterFrame.h"
#include "game/objects/bosses/Spawner550.h"
#include "game/objects/bosses/TrioEnemies.h"
#include "game/objects/enemies/EnemyDogSpawn.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/tables/EventTables.h"
#include "game/tables/InstanceCreationCode.h"
#include "tests/game/objects/bosses/TrioEnemyWorld.h"

namespace trio_enemy_test {
namespace {

// The program's tables name the handlers of the trio, the crawling survivor and the spawner of 550.
TEST(TrioEnemyTables, NameTheHandlers)
{
    // The subevent qualifies the kind: the alarm's number for kAlarm, the other object for a
    // collision and the event number for kOther, where 7 is the end of the animation. A null
    // handler means that the lookup must find nothing.
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kAlarm = gml::eGMLEvent_Alarm, kOther = gml::eGMLEvent_Other;
    // The create handler of 592 also serves 593, and one alarm 0 handler serves all three enemies,
    // so a change to either reaches more than one object.
    const Row rows[] = {
        {obj_enemy_trio_592, kCreate, 0, &gml::obj_enemy_trio_592_create},
        {obj_enemy_trio_592, kStep, 0, &gml::obj_enemy_trio_592_step},
        {obj_enemy_trio_592, kDraw, 0, &gml::obj_enemy_trio_592_draw},
        {obj_enemy_trio_593, kCreate, 0, &gml::obj_enemy_trio_592_create},
        {obj_enemy_trio_593, kStep, 0, &gml::obj_enemy_trio_593_step},
        {obj_enemy_trio_593, kDraw, 0, &gml::obj_enemy_trio_593_draw},
        {obj_enemy_trio_595, kCreate, 0, &gml::obj_enemy_trio_595_create},
        {obj_enemy_trio_595, kStep, 0, &gml::obj_enemy_trio_595_step},
        {obj_enemy_trio_595, kDraw, 0, &gml::obj_enemy_trio_595_draw},
        {obj_enemy_trio_592, kAlarm, 0, &gml::obj_enemy_trio_alarm0},
        {obj_enemy_trio_593, kAlarm, 0, &gml::obj_enemy_trio_alarm0},
        {obj_enemy_trio_595, kAlarm, 0, &gml::obj_enemy_trio_alarm0},
        {obj_enemy_trio_595, kAlarm, 1, nullptr},
        {obj_enemy_trio_592, gml::eGMLEvent_Collision, obj_wall, nullptr},
        {obj_crawling_survivor_835, kCreate, 0, &gml::obj_crawling_survivor_835_create},
        {obj_crawling_survivor_835, kStep, 0, &gml::obj_crawling_survivor_835_step},
        {obj_crawling_survivor_835, kDraw, 0, nullptr},
        {obj_enemy_550_spawn, kCreate, 0, &gml::shared_create_stop_animation},
        {obj_enemy_550_spawn, kDraw, 0, &gml::obj_enemy_dog_spawn_draw},
        {obj_enemy_550_spawn, kOther, 7, &gml::obj_enemy_550_spawn_animation_end},
        {obj_enemy_550_spawn, kOther, 4, nullptr},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

// The three rows side by side: only these differences.
TEST_F(TrioEnemyWorld, RowsDifferAsTheObjectsDo)
{
    ReadyTrio(); // the resource constants bound
    // Writes a flag's word only when the flag is set, so comparing the exact string also proves
    // the other flags unset. An object without a row yields "none", and swapBeforeCorpse is
    // followed only when it is not null.
    const auto describe = [](int32_t object) {
        const gml::TrioEnemyRow* r = gml::TrioEnemyRowOf(object);
        if (!r)
            return std::string("none");
        std::ostringstream text;
        text << "legs " << r->legs->ToInt() << (r->playerGuard ? " guard" : "")
             << (r->seesThroughWindows ? " windows" : "") << (r->turn == gml::TrioTurn::BeforeStanding ? " turns-first" : "") << (r->avoidsDoors ? " doors" : "")
             << (r->converses ? " talks" : "") << (r->thrownObjectsStrike ? " thrown" : "")
             << (r->swapBeforeCorpse ? std::string(" swap: ") + r->swapBeforeCorpse->user : "") << "; corpse "
             << r->corpseSprite->ToInt() << " at " << r->corpseSpeed << (r->extraGore ? " with gore" : "");
        return text.str();
    };
    ASSERT_EQ(gml::TrioEnemyRows().size(), 3u);
    EXPECT_EQ(describe(obj_enemy_trio_592), "legs 1034 guard; corpse 462 at 2");
    EXPECT_EQ(describe(obj_enemy_trio_593), "legs 1036 guard windows doors; corpse 459 at 1.5 with gore");
    EXPECT_EQ(describe(obj_enemy_trio_595),
              "legs 342 turns-first talks thrown swap: trio enemy 595 to 656; corpse 458 at 2");
    EXPECT_EQ(describe(obj_enemy_28), "none");
    // The burst: 8 sprayed 8 px out, 2 + r(3) more, 4 chunks 16 px out.
    const gml::DeathBurstRow& burst = gml::kDeathBurstTrio;
    EXPECT_EQ(burst.sprayPieces, 8);
    EXPECT_EQ(burst.sprayReach, 8);
    EXPECT_EQ(burst.spatterLeast, 2);
    EXPECT_EQ(burst.spatterSpread, 3);
    EXPECT_EQ(burst.chunkPieces, 4);
    EXPECT_EQ(burst.chunkReach, 16);
}

// ---- Create and alarm 0 ----

struct TrioCreateCase {
    const char* name;
    int32_t object;
    // Scripted draws for Create: a speed draw of 0 leaves the enemy standing and kTrioRoundsUp
    // gives speed 1, while an alert draw of 0 gives timer 0 and kTrioTop gives 7.
    int32_t speedDraw, alertDraw;
    double speed, imageSpeed;
    int32_t alert;
    const char* canInteract;
};

class TrioCreate : public TrioEnemyWorld, public testing::WithParamInterface<TrioCreateCase> {};

TEST_P(TrioCreate, StartsWanderingWithItsDraws)
{
    const TrioCreateCase& c = GetParam();
    ReadyTrio();
    gml::GMLObjectInstance* trio = Trio(c.object, Centre(2), Centre(1), 90, c.speedDraw, c.alertDraw);
    EXPECT_EQ(Real(trio, gml::kSlot_wander_direction), 90);
    EXPECT_EQ(Real(trio, gml::kSlot_direction), 90);
    EXPECT_EQ(Real(trio, gml::kSlot_speed), c.speed);
    EXPECT_DOUBLE_EQ(Real(trio, gml::kSlot_image_speed), c.imageSpeed);
    EXPECT_EQ(Real(trio, gml::kSlot_image_index), 0);
    EXPECT_EQ(Alarm0(trio), 60) << "random(60) + 60, the draw 0";
    EXPECT_EQ(Int(trio, gml::kSlot_alert_timer), c.alert);
    EXPECT_EQ(Int(trio, gml::kSlot_ai_state), 0);
    EXPECT_EQ(Real(trio, gml::kSlot_attack_cooldown), 0);
    EXPECT_EQ(Slot(trio, gml::kSlot_can_interact).GetType() == gml::eGMLVarType_Undefined
                  ? std::string("unset")
                  : std::to_string(Int(trio, gml::kSlot_can_interact)),
              c.canInteract);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, TrioCreate,
    testing::Values(TrioCreateCase{"Standing592TestsAtOnce", obj_enemy_trio_592, 0, 0, 0, 0, 0, "unset"},
                    TrioCreateCase{"Walking593TestsLast", obj_enemy_trio_593, kTrioRoundsUp, kTrioTop, 1, 0.1, 7,
                                   "unset"},
                    TrioCreateCase{"Enemy595HasNotTalked", obj_enemy_trio_595, kTrioRoundsUp, 0, 1, 0.1, 0, "0"}),
    CaseName<TrioCreateCase>);

struct TrioAlarmCase {
    const char* name;
    int32_t state;
    std::vector<int32_t> draws; // alarm, heading, speed
    int32_t alarm; // whole steps
    double heading, speed, imageSpeed, frame;
};

class TrioAlarm : public TrioEnemyWorld, public testing::WithParamInterface<TrioAlarmCase> {};

TEST_P(TrioAlarm, RePicksOnlyWhileWandering)
{
    const TrioAlarmCase& c = GetParam();
    ReadyTrio();
    // Starts at heading 90 and speed 1, so an alarm that re-picks nothing leaves 90, 1 and 0.1
    // behind, a combination that neither wandering case expects.
    gml::GMLObjectInstance* trio = Trio(obj_enemy_trio_592, Centre(2), Centre(1), 90, kTrioRoundsUp);
    Slot(trio, gml::kSlot_ai_state) = c.state;
    // Frame 3 and alarm -1 are marks: a standing pick must reset the frame to 0, a walking one
    // must keep it, and an aware enemy must leave the alarm at -1, where it stays idle.
    Slot(trio, gml::kSlot_image_index) = 3;
    Slot(trio, gml::kSlot_alarm).Index(0) = -1;
    if (!c.draws.empty())
        ScriptRandom(c.draws);
    gml::obj_enemy_trio_alarm0(trio, trio);
    EXPECT_EQ(Alarm0(trio), c.alarm);
    EXPECT_EQ(Real(trio, gml::kSlot_direction), c.heading);
    EXPECT_EQ(Real(trio, gml::kSlot_speed), c.speed);
    EXPECT_DOUBLE_EQ(Real(trio, gml::kSlot_image_speed), c.imageSpeed);
    EXPECT_EQ(Real(trio, gml::kSlot_image_index), c.frame);
}

// The top draw gives an alarm just under 60 + 60 = 120, which is 119 in whole steps; a half draw
// gives heading 0.5 * 360 = 180. A pick of speed 0 also stops the animation, while speed 1 runs it
// at 0.1.
INSTANTIATE_TEST_SUITE_P(
    States, TrioAlarm,
    testing::Values(TrioAlarmCase{"AStandingPickShowsFrame0", 0, {kTrioTop, kHalf, 0}, 119, 180, 0, 0, 0},
                    TrioAlarmCase{"AWalkingPickKeepsItsFrame", 0, {0, 0, kTrioRoundsUp}, 60, 0, 1, 0.1, 3},
                    TrioAlarmCase{"AnAwareEnemyLetsItLapse", 1, {}, -1, 90, 1, 0.1, 3}),
    CaseName<TrioAlarmCase>);

// ---- Draw ----

struct TrioDrawCase {
    const char* name;
    int32_t object;
    int32_t legs;
};

class TrioDraw : public TrioEnemyWorld, public testing::WithParamInterface<TrioDrawCase> {};

// The flare is counted down before it widens the glow; legs at twice the frame and the body, each with its shadow,
// turned by the direction the step left (not the heading alarm 0 chose).
TEST_P(TrioDraw, GlowLegsAndBodyTurnedByTheDirection)
{
    const TrioDrawCase& c = GetParam();
    ReadyTrio({"........", "........"});
    gml::GMLObjectInstance* trio = Trio(c.object, 40, 24);
    Slot(trio, gml::kSlot_direction) = 30;
    // A frame of 1.5 tells the two sprites apart: the legs show frame 2 * 1.5 = 3, the body frame
    // 1 with the fraction dropped.
    Slot(trio, gml::kSlot_image_index) = 1.5;
    Slot(trio, gml::kSlot_attack_cooldown) = 3;
    std::vector<double> diameters;
    SpriteItems capture;
    // Two passes, with the lowest and the highest draw, bound the random part of the glow. The
    // cooldown carries over between them, going from 3 to 2 in the first pass and to 1 in the
    // second.
    for (int32_t draw : {0, kTrioTop}) {
        const size_t before = Draws().Lines().size();
        ScriptRandom({draw});
        DrawPass();
        for (size_t i = before; i < Draws().Lines().size(); ++i) {
            std::istringstream line(Draws().Lines()[i]);
            std::string word;
            double x, y, z, diameter;
            if (line >> word && word == "circle" && line >> x >> y >> z >> diameter)
                diameters.push_back(diameter);
        }
    }
    ASSERT_EQ(diameters.size(), 2u);
    // The diameter is twice 48 + draw + cooldown. The first pass gives 2 * (48 + 0 + 2) = 100;
    // widening before the countdown would give 102. The second gives about 110, compared loosely
    // because the highest draw stays just under 6.
    EXPECT_DOUBLE_EQ(diameters[0], 2 * (48 + 0 + 2));
    EXPECT_NEAR(diameters[1], 2 * (48 + 6 + 1), 1e-3);
    EXPECT_EQ(Real(trio, gml::kSlot_attack_cooldown), 1);
    EXPECT_EQ(Real(trio, gml::kSlot_wander_direction), 30);
    // Two passes of four sprites each make 8 items; the loop below compares the first pass alone.
    ASSERT_EQ(capture.items.size(), 8u);
    // The order counts: each shadow comes before its own sprite, 1 px to the right at half alpha,
    // and the legs come before the body so that the body covers them.
    const struct {
        int32_t sprite, frame;
        float x, alpha;
    } expected[] = {{c.legs, 3, 41, 0.5f}, {c.legs, 3, 40, 1}, {kBox, 1, 41, 0.5f}, {kBox, 1, 40, 1}};
    for (size_t i = 0; i < 4; ++i) {
        const gml::GMLSpriteDraw& item = capture.items[i];
        EXPECT_EQ(item.spriteIndex, expected[i].sprite) << i;
        EXPECT_EQ(item.subimage, expected[i].frame) << i;
        EXPECT_EQ(item.x, expected[i].x) << i;
        EXPECT_EQ(item.alpha, expected[i].alpha) << i;
        EXPECT_EQ(item.rotation, 30.0f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Objects, TrioDraw,
                         testing::Values(TrioDrawCase{"Enemy592", obj_enemy_trio_592, spr_1034},
                                         TrioDrawCase{"Enemy593", obj_enemy_trio_593, spr_1036},
                                         TrioDrawCase{"Enemy595", obj_enemy_trio_595, spr_342}),
                         CaseName<TrioDrawCase>);

// ---- Step: perception ----

struct TrioNoPlayerCase {
    const char* name;
    int32_t object;
    double speed, imageSpeed;
    bool strikeTested;
};

class TrioWithoutPlayer : public TrioEnemyWorld, public testing::WithParamInterface<TrioNoPlayerCase> {};

// 592 and 593 stop and keep their state; 595 keeps wandering and still runs its strike test.
TEST_P(TrioWithoutPlayer, StopsOrWanders)
{
    const TrioNoPlayerCase& c = GetParam();
    ReadyTrio();
    gml::GMLObjectInstance* trio = Trio(c.object, Centre(2), Centre(1), 0, kTrioRoundsUp);
    // At 0 a sight test is due in this very step, so a timer still at 0 afterwards shows that the
    // step passed the test over.
    Slot(trio, gml::kSlot_alert_timer) = 0;
    // A mark: 0.5 left in place shows that the enemy stopped without touching its animation, while
    // 0.1 shows that the wandering code ran.
    Slot(trio, gml::kSlot_image_speed) = 0.5;
    // The strike test writes the enemy's id into this global; -4, GameMaker's noone, matches no
    // instance before it.
    gml::Global(gml::kGlobal_attacker) = -4;
    Step(trio);
    EXPECT_EQ(Real(trio, gml::kSlot_speed), c.speed);
    EXPECT_DOUBLE_EQ(Real(trio, gml::kSlot_image_speed), c.imageSpeed);
    EXPECT_EQ(Int(trio, gml::kSlot_ai_state), 0);
    EXPECT_EQ(Int(trio, gml::kSlot_alert_timer), 0) << "no sight test without a player";
    EXPECT_EQ(gml::Global(gml::kGlobal_attacker).ToInt() == Int(trio, gml::kSlot_id), c.strikeTested);
}

INSTANTIATE_TEST_SUITE_P(Objects, TrioWithoutPlayer,
                         testing::Values(TrioNoPlayerCase{"Enemy592Stops", obj_enemy_trio_592, 0, 0.5, false},
                                         TrioNoPlayerCase{"Enemy593Stops", obj_enemy_trio_593, 0, 0.5, false},
                                         TrioNoPlayerCase{"Enemy595Wanders", obj_enemy_trio_595, 1, 0.1, true}),
                         CaseName<TrioNoPlayerCase>);

struct TrioSightTimingCase {
    const char* name;
    int32_t object;
    int32_t alertDraw;
    // This is the alert timer plus 1, since a step counts the timer down until it is 0 and only
    // then tests: timer 7 is used up by steps 1 to 7, and step 8 tests.
    int32_t stepsToFirstTest;
};

class TrioSightTiming : public TrioEnemyWorld, public testing::WithParamInterface<TrioSightTimingCase> {};

// The first test in step 1 to 8 after creation, then every sixth step; a sighting makes the enemy aware at once.
TEST_P(TrioSightTiming, FirstTestThenEverySixthStep)
{
    const TrioSightTimingCase& c = GetParam();
    ReadyTrio();
    gml::GMLObjectInstance* trio = Trio(c.object, Centre(1), Centre(1), 0, kTrioRoundsUp, c.alertDraw);
    Player(Centre(7), Centre(1));
    std::vector<int32_t> testedAt;
    for (int32_t step = 1; step <= c.stepsToFirstTest + 12; ++step) {
        // 9 is no result of the sight test, so if it is gone after Step, a test ran in that step.
        // It is put back each time because a result stays in the slot through the steps without a
        // test.
        Slot(trio, gml::kSlot_in_sight) = 9;
        Step(trio);
        if (Int(trio, gml::kSlot_in_sight) != 9)
            testedAt.push_back(step);
        if (step == c.stepsToFirstTest) {
            EXPECT_EQ(Int(trio, gml::kSlot_ai_state), 1) << "a sighting";
            EXPECT_EQ(Real(trio, gml::kSlot_speed), 0);
        }
    }
    EXPECT_EQ(testedAt, (std::vector<int32_t>{c.stepsToFirstTest, c.stepsToFirstTest + 6, c.stepsToFirstTest + 12}));
}

INSTANTIATE_TEST_SUITE_P(Timers, TrioSightTiming,
                         testing::Values(TrioSightTimingCase{"Timer0TestsInStep1", obj_enemy_trio_592, 0, 1},
                                         TrioSightTimingCase{"Timer7TestsInStep8", obj_enemy_trio_595, kTrioTop, 8}),
                         CaseName<TrioSightTimingCase>);

struct TrioSightCase {
    const char* name;
    int32_t object;
    // The cell placed halfway along the line of sight: '.' is open, '#' a wall and 'W' a window.
    char between;
    int32_t aware;
};

class TrioSight : public TrioEnemyWorld, public testing::WithParamInterface<TrioSightCase> {};

// Result 2 (only a window on the line) counts for 593 alone; a wall hides the player from all of them.
TEST_P(TrioSight, WhatCountsAsASighting)
{
    const TrioSightCase& c = GetParam();
    std::string row = "........";
    row[4] = c.between;
    ReadyTrio({"........", row, "........", "........"});
    gml::GMLObjectInstance* trio = Trio(c.object, Centre(1), Centre(1));
    Player(Centre(7), Centre(1));
    Step(trio);
    // The sight result is 0 for a clear line, 1 with a wall on it and 2 with only a window. It
    // does not depend on the enemy; what differs is whether 2 counts as seeing, which ai_state
    // shows.
    EXPECT_EQ(Int(trio, gml::kSlot_in_sight), c.between == '.' ? 0 : c.between == '#' ? 1 : 2);
    EXPECT_EQ(Int(trio, gml::kSlot_ai_state), c.aware);
}

INSTANTIATE_TEST_SUITE_P(Lines, TrioSight,
                         testing::Values(TrioSightCase{"ClearLine592", obj_enemy_trio_592, '.', 1},
                                         TrioSightCase{"Window592", obj_enemy_trio_592, 'W', 0},
                                         TrioSightCase{"Window593", obj_enemy_trio_593, 'W', 1},
                                         TrioSightCase{"Window595", obj_enemy_trio_595, 'W', 0},
                                         TrioSightCase{"Wall593", obj_enemy_trio_593, '#', 0}),
                         CaseName<TrioSightCase>);

// A lost sighting is noticed only at a test: then the enemy wanders in the same step and alarm 0 falls due at the
// next tick with a new heading.
TEST_F(TrioEnemyWorld, ALostSightingWaitsForTheTestThenWanders)
{
    ReadyTrio({"........", "....#...", "........", "........"});
    gml::GMLObjectInstance* trio = Trio(obj_enemy_trio_592, Centre(1), Centre(1));
    Player(Centre(7), Centre(1));
    Aware(trio);
    // Timer 2 puts the test in the third step: the first takes it to 1, the second to 0, and the
    // third tests and finds the wall.
    Slot(trio, gml::kSlot_alert_timer) = 2;
    Step(trio);
    Step(trio);
    EXPECT_EQ(Int(trio, gml::kSlot_ai_state), 1) << "no test yet";
    Slot(trio, gml::kSlot_image_speed) = 0.5;
    Step(trio);
    EXPECT_EQ(Int(trio, gml::kSlot_ai_state), 0);
    EXPECT_EQ(Alarm0(trio), 1) << "due at the next tick";
    EXPECT_EQ(Real(trio, gml::kSlot_image_speed), 0) << "wandering at speed 0 in the same step";
    // The draws come in the handler's order, alarm, heading and speed: 0 gives 0 + 60 = 60, a
    // quarter gives 0.25 * 360 = 90, and the last rounds up to speed 1.
    ScriptRandom({0, DrawOf(0.25), kTrioRoundsUp});
    gml::obj_enemy_trio_alarm0(trio, trio);
    EXPECT_EQ(Real(trio, gml::kSlot_direction), 90);
    EXPECT_EQ(Real(trio, gml::kSlot_speed), 1);
    EXPECT_EQ(Alarm0(trio), 60);
}

// ---- Step: movement ----

struct TrioBackAwayCase {
    const char* name;
    int32_t object;
    std::vector<std::string> art;
    double playerDx, playerDy; // from the enemy at (40, 40), its pixels just left of the column at x 48
    double dx, dy;             // the enemy's move
};

class TrioBackAway : public TrioEnemyWorld, public testing::WithParamInterface<TrioBackAwayCase> {};

// Closer than 64 px an aware enemy backs away one pixel in all, each axis only where it is open; 593 also keeps
// out of doors, whatever their solid.
TEST_P(TrioBackAway, OnePixelOnEachOpenAxis)
{
    const TrioBackAwayCase& c = GetParam();
    ReadyTrio(c.art);
    gml::GMLObjectInstance* trio = Trio(c.object, 40, 40);
    // 2 marks the talk as over. Without it 595, aware and this close, would open its conversation
    // and stand instead of backing away.
    if (c.object == obj_enemy_trio_595)
        Slot(trio, gml::kSlot_can_interact) = 2;
    Player(40 + c.playerDx, 40 + c.playerDy);
    Aware(trio);
    Step(trio);
    EXPECT_NEAR(Real(trio, gml::kSlot_x) - 40, c.dx, 1e-9);
    EXPECT_NEAR(Real(trio, gml::kSlot_y) - 40, c.dy, 1e-9);
    if (c.dx != 0 || c.dy != 0) {
        // Backing away turns the enemy to the player at once, whatever the angle, whereas one that
        // stands turns by 6 degrees a step, as TrioTurning shows.
        EXPECT_DOUBLE_EQ(Real(trio, gml::kSlot_image_speed), 0.1);
        EXPECT_NEAR(Degrees(Real(trio, gml::kSlot_direction)),
                    Degrees(gml::point_direction(Real(trio, gml::kSlot_x), Real(trio, gml::kSlot_y),
                                                 40 + c.playerDx, 40 + c.playerDy)),
                    1e-9)
            << "facing the player from where it now stands";
    } else {
        EXPECT_EQ(Real(trio, gml::kSlot_image_speed), 0) << "stands";
    }
}

// In these rooms '#' is a wall and 'D' a door. Column 3 begins at x 48, right at the edge of an
// enemy at x 40, so a step to the right enters it while a step down stays clear.
const std::vector<std::string> kTrioOpen = {"........", "........", "........", "........", "........"};
const std::vector<std::string> kTrioWallRight = {"...#....", "...#....", "...#....", "...#....", "........"};
const std::vector<std::string> kTrioDoorRight = {"...D....", "...D....", "...D....", "...D....", "........"};
// The share of a one pixel move on each axis at 45 degrees, about 0.7071. A blocked axis does not
// hand its share on: the open one still moves 0.7071 and not 1.
const double kTrioDiagonal = std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Cases, TrioBackAway,
    testing::Values(TrioBackAwayCase{"JustInside64", obj_enemy_trio_592, kTrioOpen, -63.9, 0, 1, 0},
                    TrioBackAwayCase{"At64ItStands", obj_enemy_trio_592, kTrioOpen, -64, 0, 0, 0},
                    TrioBackAwayCase{"Enemy595AfterItsTalk", obj_enemy_trio_595, kTrioOpen, 0, 63.9, 0, -1},
                    TrioBackAwayCase{"AWallStopsOnlyX", obj_enemy_trio_592, kTrioWallRight, -30, -30, 0,
                                     kTrioDiagonal},
                    TrioBackAwayCase{"Enemy592PassesIntoADoor", obj_enemy_trio_592, kTrioDoorRight, -30, -30,
                                     kTrioDiagonal, kTrioDiagonal},
                    TrioBackAwayCase{"Enemy593KeepsOutOfADoor", obj_enemy_trio_593, kTrioDoorRight, -30, -30, 0,
                                     kTrioDiagonal}),
    CaseName<TrioBackAwayCase>);

struct TrioReversalCase {
    const char* name;
    int32_t object;
    std::vector<std::string> art;
    double x, y, direction;
    double hspeed, vspeed;
};

class TrioReversal : public TrioEnemyWorld, public testing::WithParamInterface<TrioReversalCase> {};

// A wandering enemy looks four steps of motion ahead on each axis and reverses what is blocked.
TEST_P(TrioReversal, BlockedAxesReverse)
{
    const TrioReversalCase& c = GetParam();
    ReadyTrio(c.art);
    gml::GMLObjectInstance* trio = Trio(c.object, c.x, c.y, c.direction, kTrioRoundsUp);
    // The player is there because 592 and 593 stop without one. The timer at 3 then keeps the
    // sight test out of this step, since a sighting would end the wandering before the look-ahead
    // could be seen.
    Player(Centre(7), Centre(7));
    Slot(trio, gml::kSlot_alert_timer) = 3;
    Step(trio);
    EXPECT_NEAR(Real(trio, gml::kSlot_hspeed), c.hspeed, 1e-9);
    EXPECT_NEAR(Real(trio, gml::kSlot_vspeed), c.vspeed, 1e-9);
    EXPECT_NEAR(Degrees(Real(trio, gml::kSlot_direction)),
                Degrees(gml::point_direction(0, 0, c.hspeed, c.vspeed)), 1e-9)
        << "the direction turns with the reversal";
}

const std::vector<std::string> kTrioCorner = {"...#....", "...#....", "...#....", "####....", "........",
                                              "........", "........", "........"};
const std::vector<std::string> kTrioDoorColumn = {"...D....", "...D....", "...D....", "...D....", "........",
                                                  "........", "........", "........"};

// An enemy at 40 just clears the wall at 48. From 37 at speed 1 the look-ahead reaches 37 + 4 = 41
// and is blocked; from 35 it reaches 39 and is open. In the corner each axis moves 0.7071 a step,
// so 38 + 2.83 = 40.83 is blocked on both.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrioReversal,
    testing::Values(TrioReversalCase{"WallInsideTheLookAhead", obj_enemy_trio_592, kTrioCorner, 37, 24, 0, -1, 0},
                    TrioReversalCase{"WallJustBeyondIt", obj_enemy_trio_592, kTrioCorner, 35, 24, 0, 1, 0},
                    TrioReversalCase{"ACornerReversesBoth", obj_enemy_trio_595, kTrioCorner, 38, 38, 315,
                                     -kTrioDiagonal, -kTrioDiagonal},
                    TrioReversalCase{"Enemy592WalksIntoADoor", obj_enemy_trio_592, kTrioDoorColumn, 37, 24, 0, 1, 0},
                    TrioReversalCase{"Enemy593TurnsAtADoor", obj_enemy_trio_593, kTrioDoorColumn, 37, 24, 0, -1, 0}),
    CaseName<TrioReversalCase>);

class TrioTurning : public TrioEnemyWorld, public testing::WithParamInterface<int32_t> {};

// An aware enemy turns toward the player by 6 degrees a step.
TEST_P(TrioTurning, SixDegreesAStep)
{
    ReadyTrio({"........", "........", "........", "........", "........", "........", "........", "........"});
    // The player is straight above, at 90 degrees and 112 px away, so two turns of 6 stay well
    // short of the target and the enemy is too far off to back away.
    gml::GMLObjectInstance* trio = Trio(GetParam(), Centre(1), Centre(7));
    Player(Centre(1), Centre(0));
    Aware(trio);
    Step(trio);
    EXPECT_EQ(Real(trio, gml::kSlot_direction), 6);
    Step(trio);
    EXPECT_EQ(Real(trio, gml::kSlot_direction), 12);
    EXPECT_EQ(Real(trio, gml::kSlot_speed), 0);
    EXPECT_EQ(Real(trio, gml::kSlot_y), Centre(7)) << "beyond 64 px it stands";
}

// The object's number serves as the test name, since gtest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Objects, TrioTurning,
                         testing::Values(obj_enemy_trio_592, obj_enemy_trio_593, obj_enemy_trio_595),
                         [](const testing::TestParamInfo<int32_t>& info) { return std::to_string(info.param); });

// ---- Hit test and death ----

struct TrioStrikeCase {
    const char* name;
    int32_t sprite;
    double playerX, facing;
    bool lineBlocked;
    bool dies;
    // Calls of the line script expected in m_calls: 1 where the body moved 16 px along its facing
    // hits the enemy, 0 where it misses or the sprite is another one.
    size_t lineTests;
};

class TrioStrike : public TrioEnemyWorld, public testing::WithParamInterface<TrioStrikeCase> {};

// Only sprite 375 strikes: its body 16 px along its facing with no wall or door in the first 8 px (the line script
// asked only then), or its body where it stands.
TEST_P(TrioStrike, WhoKillsTheEnemy)
{
    const TrioStrikeCase& c = GetParam();
    ReadyTrio();
    gml::GMLObjectInstance* trio = Trio(obj_enemy_trio_592, 64, 24);
    // Timer 3 keeps the sight test out of this step, so the enemy does not become aware and back
    // away from a player this close.
    Slot(trio, gml::kSlot_alert_timer) = 3;
    Player(c.playerX, 24, c.sprite, c.facing);
    m_lineBlocked = c.lineBlocked;
    if (c.dies)
        ScriptRandom(DeathDraws(0, false));
    Step(trio);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_enemy_trio_592), c.dies ? 0u : 1u);
    EXPECT_EQ(Count(obj_corpse), c.dies ? 1u : 0u);
    EXPECT_EQ(m_calls.size(), c.lineTests);
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), c.dies ? 1 : 0);
}

// The enemy is at x 64. From 44, facing 0, the body reaches 44 + 16 = 60 and hits; facing 180 it
// goes to 28 and misses, so the line is not asked. At 54 the body overlaps where it stands, so a
// blocked line does not save the enemy, though the line is still asked.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrioStrike,
    testing::Values(TrioStrikeCase{"AReachingStrikeKills", spr_375, 44, 0, false, true, 1},
                    TrioStrikeCase{"AWallInFrontSpares", spr_375, 44, 0, true, false, 1},
                    TrioStrikeCase{"AnOverlapKillsRegardless", spr_375, 54, 0, true, true, 1},
                    TrioStrikeCase{"FacingAwayNeverAsksTheLine", spr_375, 44, 180, false, false, 0},
                    TrioStrikeCase{"AnotherSpriteNeverStrikes", spr_4 /* the box */, 54, 0, false, false, 0}),
    CaseName<TrioStrikeCase>);

struct TrioDeathCase {
    const char* name;
    int32_t object;
    // Scripted outcomes of the death: the frame shared by the corpse and the extra gore, the
    // number of pieces beyond the 8 sprayed, and the draw for the first sound, where 0 gives 7 and
    // the top gives 8.
    int32_t frame, spatter, soundDraw;
    int32_t corpseSprite;
    double corpseSpeed;
    size_t extraGore;
    const char* sounds;
};

class TrioDeath : public TrioEnemyWorld, public testing::WithParamInterface<TrioDeathCase> {};

// The burst (8 sprayed pieces in sprite 90, 2 to 5 more, 4 chunks around the points 8 and 16 px away from the
// player), the corpse sliding away, 593's extra gore with frames 0 to 2, sounds 7 or 8 then 6.
TEST_P(TrioDeath, BurstCorpseAndSounds)
{
    const TrioDeathCase& c = GetParam();
    ReadyTrio();
    gml::GMLObjectInstance* trio = Trio(c.object, 64, 24);
    Slot(trio, gml::kSlot_alert_timer) = 3;
    Player(54, 24, spr_375);
    ScriptRandom(DeathDraws(c.frame, c.object == obj_enemy_trio_593, c.spatter, c.soundDraw));
    Step(trio);
    // Unlinked at once (the counts), freed at the next flush: the enemy's own variables are still readable.
    EXPECT_EQ(Count(c.object), 0u);
    // Zero degrees leads from the player at x 54 to the enemy at x 64. The points of the burst,
    // the corpse and the extra gore below all follow this direction.
    EXPECT_EQ(Real(trio, gml::kSlot_death_direction), 0) << "away from the player on its left";

    // The sprayed pieces and the spatter are the same object, so sprite 90 is what tells the 8
    // sprayed ones from the rest.
    size_t sprayed = 0;
    for (gml::GMLObjectInstance* piece : All(obj_gore_15)) {
        if (Int(piece, gml::kSlot_sprite_index) == spr_90)
            ++sprayed;
        EXPECT_EQ(Real(piece, gml::kSlot_x), 64 - 3 + 8) << "the draws at 0: 3 px short of the point";
        EXPECT_EQ(Real(piece, gml::kSlot_y), 24 - 3);
    }
    EXPECT_EQ(sprayed, 8u);
    EXPECT_EQ(Count(obj_gore_15), 8u + size_t(c.spatter));
    ASSERT_EQ(Count(obj_gore_13), 4u);
    // The chunks gather around the farther point, 64 + 16 - 3 = 77, where the sprayed pieces are
    // at 64 + 8 - 3 = 69.
    EXPECT_EQ(Real(First(obj_gore_13), gml::kSlot_x), 64 - 3 + 16);
    EXPECT_EQ(Real(First(obj_gore_13), gml::kSlot_friction), 0.15);

    ASSERT_EQ(Count(obj_corpse), 1u);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), c.corpseSprite);
    EXPECT_EQ(Real(corpse, gml::kSlot_speed), c.corpseSpeed);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 0);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 0);
    EXPECT_EQ(Int(corpse, gml::kSlot_image_index), c.frame);
    ASSERT_EQ(Count(obj_gore_62), c.extraGore);
    // The extra gore depends on both object and frame: 593 has it at frame 2 but not at frame 3.
    // It leaves faster than the corpse by 1, so 1.5 + 1 = 2.5, and its direction may differ from
    // the corpse's by up to 10 degrees.
    if (c.extraGore) {
        gml::GMLObjectInstance* gore = First(obj_gore_62);
        EXPECT_EQ(Int(gore, gml::kSlot_sprite_index), spr_460);
        EXPECT_EQ(Real(gore, gml::kSlot_speed), c.corpseSpeed + 1);
        EXPECT_EQ(Real(gore, gml::kSlot_direction), 0) << "-10 + random(20) at half";
        EXPECT_EQ(Int(gore, gml::kSlot_image_index), c.frame);
        EXPECT_EQ(Slot(trio, 382), Slot(gore, gml::kSlot_id)) << "kept in extra_gore";
    }
    EXPECT_EQ(SoundsPlayed(), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, TrioDeath,
    testing::Values(TrioDeathCase{"Enemy592", obj_enemy_trio_592, 3, 2, 0, spr_462, 2, 0, "7 6"},
                    TrioDeathCase{"Enemy593Frame2WithExtraGore", obj_enemy_trio_593, 2, 5, kTrioTop, spr_459, 1.5, 1,
                                  "8 6"},
                    TrioDeathCase{"Enemy593Frame3Without", obj_enemy_trio_593, 3, 3, 0, spr_459, 1.5, 0, "7 6"},
                    TrioDeathCase{"Enemy595", obj_enemy_trio_595, 1, 4, 0, spr_458, 2, 0, "7 6"}),
    CaseName<TrioDeathCase>);

// 595's death swaps 589 for 656 (sprite 367, facing kept) before its corpse is made.
TEST_F(TrioEnemyWorld, Enemy595SwapsThePlayerBeforeItsCorpse)
{
    ReadyTrio();
    gml::GMLObjectInstance* trio = Trio(obj_enemy_trio_595, 64, 24);
    Slot(trio, gml::kSlot_alert_timer) = 3;
    // With the talk already over, the step has no swap of its own left to make, so a 656 found
    // afterwards comes from the death.
    Slot(trio, gml::kSlot_can_interact) = 2;
    Player(54, 24, spr_375, 20, obj_player_variant_589);
    ScriptRandom(DeathDraws(0, false));
    Step(trio);
    gml::instance_destroy_flush();
    ASSERT_EQ(Count(obj_player_variant_656), 1u);
    // Counting by the parent takes in 589 and 656 alike, so exactly 1 shows that the old variant
    // went as the new one came.
    ASSERT_EQ(Count(obj_player_parent), 1u) << "the 589 replaced";
    gml::GMLObjectInstance* variant = First(obj_player_variant_656);
    EXPECT_EQ(Int(variant, gml::kSlot_sprite_index), spr_367);
    EXPECT_EQ(Real(variant, gml::kSlot_facing), 20);
    ASSERT_EQ(Count(obj_corpse), 1u);
    // Ids grow in the order of creation, so the lower id belongs to the instance made first.
    EXPECT_LT(Int(variant, gml::kSlot_id), Int(First(obj_corpse), gml::kSlot_id)) << "the swap comes first";
}

// A thrown object 594 strikes 595 alone; with no player-family instance its death is measured from the room
// origin.
TEST_F(TrioEnemyWorld, AThrownObjectStrikes595Only)
{
    ReadyTrio();
    gml::GMLObjectInstance* other = Trio(obj_enemy_trio_592, 24, 40);
    Slot(other, gml::kSlot_alert_timer) = 3;
    gml::GMLObjectInstance* trio = Trio(obj_enemy_trio_595, 64, 24);
    Slot(trio, gml::kSlot_alert_timer) = 3;
    Make(obj_thrown_object_594, 64, 26);
    Make(obj_thrown_object_594, 24, 40);
    // The step of 592 needs this player: without one 592 stops before its strike test, and the
    // check that it ignores thrown objects would prove nothing.
    gml::GMLObjectInstance* player = Player(Centre(7), Centre(3));
    Step(other);
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), 0) << "592 does not count thrown objects";
    // 595 runs its strike test without a player too, so the player can go before its step. That
    // leaves no instance of the family from which to measure the death direction.
    gml::instance_destroy(gml::GMLVarHandle(player));
    gml::instance_destroy_flush();
    ScriptRandom(DeathDraws(0, false));
    Step(trio);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_enemy_trio_595), 0u);
    EXPECT_EQ(Count(obj_enemy_trio_592), 1u);
    // From (0, 0) to (64, 24) the angle is about 339.4 degrees, since y grows downward; the corpse
    // must slide that way, away from the origin.
    EXPECT_DOUBLE_EQ(Real(First(obj_corpse), gml::kSlot_direction), gml::point_direction(0, 0, 64, 24));
}

// ---- 595's first approach ----

// Within 64 px while aware: conversation 0 once and 589 -> 656; the enemy stands while the box lives; afterwards it
// backs away and swaps back once.
TEST_F(TrioEnemyWorld, Enemy595TalksOnceAndSwapsTheVariants)
{
    ReadyTrio();
    gml::GMLObjectInstance* trio = Trio(obj_enemy_trio_595, 72, 24);
    Player(32, 24, kBox, 45, obj_player_variant_589);
    // One step does it all: the sight test, the awareness, the conversation and the first swap.
    // can_interact goes from 0 to 1 as the box opens, and that box already keeps the enemy from
    // backing away.
    Step(trio);
    EXPECT_EQ(Int(trio, gml::kSlot_ai_state), 1);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"dialogue 0"}));
    EXPECT_EQ(Int(trio, gml::kSlot_can_interact), 1);
    EXPECT_EQ(Real(trio, gml::kSlot_x), 72) << "the box is open already";
    gml::instance_destroy_flush();
    ASSERT_EQ(Count(obj_player_variant_656), 1u);
    gml::GMLObjectInstance* variant = First(obj_player_variant_656);
    EXPECT_EQ(Int(variant, gml::kSlot_sprite_index), spr_367);
    EXPECT_EQ(Real(variant, gml::kSlot_facing), 45);

    Step(trio);
    gml::instance_destroy_flush();
    EXPECT_EQ(Real(trio, gml::kSlot_x), 72);
    EXPECT_EQ(First(obj_player_variant_656), variant) << "no second swap while the box lives";

    // The end of the box is what lets the progress go from 1 to 2. It is flushed before Step so
    // that the step finds no box left.
    gml::instance_destroy(gml::GMLVarHandle(First(obj_dialogue_box)));
    gml::instance_destroy_flush();
    Step(trio);
    gml::instance_destroy_flush();
    EXPECT_EQ(Real(trio, gml::kSlot_x), 73);
    EXPECT_EQ(Int(trio, gml::kSlot_can_interact), 2);
    EXPECT_EQ(Count(obj_player_variant_656), 0u);
    ASSERT_EQ(Count(obj_player_variant_589), 1u);
    gml::GMLObjectInstance* back = First(obj_player_variant_589);
    // The swap back restores the object but not the look: the sprite stays 367 and does not return
    // to the box the player began with.
    EXPECT_EQ(Int(back, gml::kSlot_sprite_index), spr_367);
    EXPECT_EQ(Real(back, gml::kSlot_facing), 45);

    Step(trio);
    gml::instance_destroy_flush();
    EXPECT_EQ(Real(trio, gml::kSlot_x), 74);
    EXPECT_EQ(First(obj_player_variant_589), back) << "swapped back once";
    EXPECT_EQ(m_calls.size(), 1u) << "the conversation starts once";
}

// Only an aware enemy talks; with neither variant about, the swaps do nothing and the progress still moves on.
TEST_F(TrioEnemyWorld, Enemy595TalksToAnyPlayerOnceAware)
{
    ReadyTrio();
    gml::GMLObjectInstance* trio = Trio(obj_enemy_trio_595, 72, 24);
    // Timer 1 delays the sight test by one step. In the first step the enemy is near enough to
    // talk, at 40 px, but not yet aware; the second step tests, sees the player and talks at once.
    Slot(trio, gml::kSlot_alert_timer) = 1;
    Player(32, 24);
    Step(trio);
    EXPECT_TRUE(m_calls.empty()) << "not aware yet";
    Step(trio);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"dialogue 0"}));
    EXPECT_EQ(Int(trio, gml::kSlot_can_interact), 1);
    gml::instance_destroy(gml::GMLVarHandle(First(obj_dialogue_box)));
    gml::instance_destroy_flush();
    Step(trio);
    EXPECT_EQ(Int(trio, gml::kSlot_can_interact), 2);
    EXPECT_EQ(Real(trio, gml::kSlot_x), 73);
    // Still a single player: a swap that finds no 589 or 656 to replace must not create a new
    // variant beside it.
    EXPECT_EQ(Count(obj_player_parent), 1u);
}

} // namespace
} // namespace trio_enemy_test
