/*
 * Plays stage executions through the event tables and checks what each blow, draw and ending
 * leaves behind. A strike raises execution_step to the next stage and sets image_index to 7; the
 * draws then lower image_index by 0.5 and raise execution_count by 0.25 until both rest, and a
 * step at the last stage ends the execution and returns a player. StageExecution supplies the
 * room, the stubbed scripts and the helpers for presses, draws and steps; fixtures derived from it
 * add parameters, a wall or a number of views. Random numbers are scripted before each strike, and
 * globals the create event reads must be set before MakeStage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/objects/executions/Execution169.h"
#include "game/objects/executions/ExecutionModel.h"
#include "game/objects/executions/ExecutionStages.h"
#include "game/tables/EventTables.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/executions/ExecutionWorld.h"
#include "tests/support/KitSoundLog.h"

namespace {

using namespace executiontest;
using gml::Global;

constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
constexpr int32_t kMouse = gml::eGMLEvent_Mouse, kCollision = gml::eGMLEvent_Collision;
// Subevent of the mouse event for a press anywhere on the screen, so Press needs no pointer placed
// over the execution.
constexpr int32_t kGlobalLeftPress = 53;

// Compared with the whole of SoundLog().Take(), so an extra, missing or reordered sound on a
// strike fails the test too.
const std::vector<std::string> kStrikeSounds = {"sound play 6 snd_6 gain 1", "sound play 17 snd_17 gain 1"};

// Finds a member's row by object index, so the parameterized tests can take stages, shake and
// burst from the row instead of repeating them in their case lists.
const gml::StageExecutionRow& RowOf(int32_t object)
{
    for (const gml::StageExecutionRow* row : gml::StageExecutionRows()) {
        if (row->object == object)
            return *row;
    }
    // Marks the test as failed but lets it run on. A reference has to be returned all the same, so
    // 610's row is given back after the failure is recorded.
    ADD_FAILURE() << "no row for object " << object;
    return gml::Execution610Row();
}

// The handlers are called as the program's tables give them.
class StageExecution : public ExecutionWorld {
protected:
    // Builds the room here and not in a constructor, because Art() and Views() are virtual: a call
    // from the base constructor would not reach the overrides in StageWall and StageViews.
    void SetUp() override
    {
        ExecutionWorld::SetUp();
        BuildExecutionRoom(Art(), Views());
        // Start values for mouse play without a mask. A test that needs others must write them
        // before MakeStage, since the create event already reads some of them, such as the mask
        // number that 301 copies.
        Global(gml::kGlobal_gamepad_mode) = 0;
        Global(gml::kGlobal_mask_number) = 0;
        Global(gml::kGlobal_mask_chosen) = 0;
        FakeStagePadScripts();
        // Logs the call and draws nothing, so StageDraw can tell from the log whether the mask was
        // shown while still counting exactly four sprite items.
        FakeStub("scr_draw_mask", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_scripts.lines.push_back("scr_draw_mask");
            return gml::GMLVarHandle();
        });
    }
    // Twelve rows of sixteen open cells. At 16 px a cell that is 256 by 192 px, so an execution at
    // (40, 40) has nothing solid around it.
    virtual std::vector<std::string> Art() const { return std::vector<std::string>(12, std::string(16, '.')); }
    // Number of views drawn in a frame. The stages move in the draw event, so this sets how fast
    // an execution runs in whole frames.
    virtual int32_t Views() const { return 1; }
    // The pad strike scripts as their owner has them: a press counts while the attack input is held and the latch
    // is 0, which it then closes; the input's release opens it.
    void FakeStagePadScripts()
    {
        // Four members have a pad script. 680 and 561 have none here, and StagePadMode checks that
        // their step runs none.
        const std::map<std::string, void (*)(gml::GMLObjectInstance*)> strikes = {
            {"scr_pad_execution_stage_610", &gml::Execution610Strike},
            {"scr_pad_execution_stage_301", &gml::Execution301Strike},
            {"scr_pad_execution_stage_202", &gml::Execution202Strike},
            {"scr_pad_execution_stage_204", &gml::Execution204Strike}};
        for (const auto& [name, strike] : strikes) {
            // The init-captures copy the name and the function pointer, because the map is a local
            // that is gone by the time a step calls the stub. m_padHeld is read through this at
            // each call, so a test can change it between steps.
            FakeStub(name, [this, name = name, strike = strike](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
                m_scripts.lines.push_back(name);
                gml::GMLVarHandle& latch = Slot(self, gml::kSlot_input_latch_b);
                if (!m_padHeld) {
                    // Letting go is what allows the next strike. Held, held, released, held gives
                    // one strike on the first call, nothing on the second, an open latch on the
                    // third and a strike on the fourth.
                    latch = 0;
                } else if (latch == 0) {
                    // The latch closes whether or not the strike is accepted. A press made before
                    // the frames rest is therefore used up, and the input must be released before
                    // another can count.
                    latch = 1;
                    strike(self);
                }
                return gml::GMLVarHandle();
            });
        }
    }
    // Sends one event to an instance, with itself as the other party. A missing handler fails the
    // test, but ASSERT_NE returns from Run alone, so the caller carries on with its next line.
    static void Run(gml::GMLObjectInstance* self, int32_t kind, int32_t subevent = 0)
    {
        // The lookup goes by the instance's own object index. That way a member which borrows
        // another's handler, as 610 does with the draw of 680, is tested with the one it would
        // really get.
        gml::GMLEventHandler handler = gml::LookUpEvent(gml::g_eventTables, Int(self, gml::kSlot_object_index), kind,
                                                        subevent);
        ASSERT_NE(handler, nullptr);
        handler(self, self);
    }
    static void Press(gml::GMLObjectInstance* self) { Run(self, kMouse, kGlobalLeftPress); }
    static void Step(gml::GMLObjectInstance* self) { Run(self, kStep); }
    // A frame's share: the draw, then the step.
    static void Cycles(gml::GMLObjectInstance* self, int32_t count)
    {
        // The order matters for the count: the draw moves the frames and the step after it sees
        // the result, so an execution whose 14th draw brings it to rest ends within that same
        // cycle.
        for (int32_t i = 0; i < count; ++i) {
            Run(self, kDraw);
            Step(self);
        }
    }
    // Creates the execution at (40, 40), the point the position checks in this file are worked out
    // from. Create runs the create event, so globals and m_padHeld have to be set before this
    // call.
    gml::GMLObjectInstance* MakeStage(int32_t object, double angle = 0)
    {
        gml::InstanceRecord* record = Create(object, 40, 40);
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
        EXPECT_NE(record, nullptr);
        // Written after the create event has run, so what that event does cannot depend on the
        // angle given here.
        Slot(record->instance, gml::kSlot_image_angle) = angle;
        return record->instance;
    }
    // A strike's draws, all 0: one spurt (the loop's bound before each pass, two angles), four pieces (direction,
    // speed) and with the last blow's burst four more (y and x jitter, angle, speed).
    static std::vector<int32_t> StrikeDraws(bool burst)
    {
        // Zeros make the spurt loop run once: the bound comes out as 1, two angles are drawn, and
        // the bound drawn again stops it. That is 4 draws, plus 4 pieces of 2 for 12, and with the
        // burst 4 more pieces of 4 for 28.
        return std::vector<int32_t>(burst ? 4 + 8 + 16 : 4 + 8, 0);
    }
    // Looks for the pointer among the live instances and never reads through it, so it can be
    // asked about an execution that has already been destroyed.
    bool Alive(gml::GMLObjectInstance* self) const
    {
        for (gml::InstanceRecord* record : InstancesOf(obj_player_parent)) {
            if (record->instance == self)
                return true;
        }
        return false;
    }
    // Puts the instance where a finished strike leaves it: the victim's frame has caught up with
    // the stage and the strike has run back to 0. Given the last stage, the next step ends the
    // execution.
    void SetAtRest(gml::GMLObjectInstance* self, double stage)
    {
        Slot(self, gml::kSlot_execution_step) = stage;
        Slot(self, gml::kSlot_execution_count) = stage;
        Slot(self, gml::kSlot_image_index) = 0;
    }
};

// ---- The member table ----

struct StageMemberFacts {
    // The accessor and not the row itself, so the test also proves that each accessor returns the
    // row of the object named beside it.
    const gml::StageExecutionRow& (*row)();
    int32_t object;
    double last;
    size_t strikes;
    // An ending at multiplier m is worth base + share * m, and bonus is the part of it booked as
    // bonus points. For 202 at 3 that is 1000 + 400 * 3 = 2200, of which 200 is bonus and 2000
    // kill points.
    double base, bonus, share;
};

// Pins the data that the other tests read back through RowOf. Without it a wrong stage list could
// agree with itself, since StageStrikes takes its last stage from the same row.
TEST(StageExecutionRows, EachStageSequenceEndsAtItsLastAndPaysAsStated)
{
    const StageMemberFacts facts[] = {{&gml::Execution610Row, obj_execution_610, 11, 3, 600, 600, 400},
                                 {&gml::Execution680Row, kObjExecution680, 11, 3, 600, 600, 400},
                                 {&gml::Execution301Row, obj_execution_301, 4, 1, 600, 600, 400},
                                 {&gml::Execution202Row, obj_execution_202, 15, 4, 1000, 200, 400},
                                 {&gml::Execution204Row, obj_execution_204, 11, 3, 600, 600, 400},
                                 {&gml::Execution561Row, obj_execution_561, 11, 3, 600, 600, 400}};
    // A member added to the table fails here until it is given its facts as well.
    ASSERT_EQ(gml::StageExecutionRows().size(), std::size(facts));
    for (const StageMemberFacts& fact : facts) {
        const gml::StageExecutionRow& row = fact.row();
        SCOPED_TRACE(row.object);
        EXPECT_EQ(row.object, fact.object);
        EXPECT_EQ(row.stages.front(), 0.0);
        EXPECT_EQ(row.stages.back(), fact.last);
        // Stage 0 is the start and not a blow, so there is one strike fewer than there are stages:
        // 301 goes from 0 to 4 in a single strike.
        EXPECT_EQ(row.stages.size() - 1, fact.strikes);
        EXPECT_TRUE(std::is_sorted(row.stages.begin(), row.stages.end()));
        EXPECT_EQ(row.base, fact.base);
        EXPECT_EQ(row.bonus, fact.bonus);
        EXPECT_EQ(row.share, fact.share);
    }
    // The same numbers of sprites are tried one by one in
    // ThePlayerComesBackWithTheWeaponOfTheExecutionSprite, so a new swap belongs there too.
    EXPECT_EQ(gml::Execution204Row().swaps.size(), 8u);
    EXPECT_EQ(gml::Execution561Row().swaps.size(), 6u);
}

TEST(StageExecutionLookup, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object;
        int32_t kind;
        // For a collision this is the object index of the other party; for the global left press
        // it is the mouse subevent; the remaining kinds use 0.
        int32_t subevent;
        gml::GMLEventHandler handler;
    };
    // A null handler states that the lookup must find nothing for that event, which differs from
    // shared_empty_handler, where a handler is found. Shared draws are listed on purpose: 610 uses
    // that of 680, and 561 that of 204.
    const Row rows[] = {
        {obj_execution_169, kCreate, 0, &gml::obj_execution_169_create},
        {obj_execution_169, kStep, 0, &gml::obj_execution_169_step},
        {obj_execution_169, kDraw, 0, &gml::obj_execution_169_draw},
        {obj_execution_169, kCollision, obj_enemy_bullet, &gml::shared_collision_enemy_bullet},
        {kObjExecution679, kCreate, 0, &gml::obj_execution_679_create},
        {kObjExecution679, kStep, 0, &gml::obj_execution_679_step},
        {kObjExecution679, kDraw, 0, &gml::obj_execution_679_draw},
        {kObjExecution679, kCollision, obj_enemy_bullet, &gml::shared_empty_handler},
        {obj_execution_610, kCreate, 0, &gml::obj_execution_610_create},
        {obj_execution_610, kStep, 0, &gml::obj_execution_610_step},
        {obj_execution_610, kDraw, 0, &gml::obj_execution_680_draw},
        {obj_execution_610, kMouse, kGlobalLeftPress, &gml::obj_execution_610_global_left_press},
        {obj_execution_610, kCollision, obj_enemy_bullet, &gml::shared_collision_enemy_bullet},
        {kObjExecution680, kCreate, 0, &gml::obj_execution_680_create},
        {kObjExecution680, kStep, 0, &gml::obj_execution_680_step},
        {kObjExecution680, kDraw, 0, &gml::obj_execution_680_draw},
        {kObjExecution680, kMouse, kGlobalLeftPress, &gml::obj_execution_680_global_left_press},
        {kObjExecution680, kCollision, obj_enemy_bullet, nullptr},
        {obj_execution_301, kCreate, 0, &gml::obj_execution_301_create},
        {obj_execution_301, kStep, 0, &gml::obj_execution_301_step},
        {obj_execution_301, kDraw, 0, &gml::obj_execution_301_draw},
        {obj_execution_301, kMouse, kGlobalLeftPress, &gml::obj_execution_301_global_left_press},
        {obj_execution_301, kCollision, obj_enemy_bullet, nullptr},
        {obj_execution_202, kCreate, 0, &gml::obj_execution_202_create},
        {obj_execution_202, kStep, 0, &gml::obj_execution_202_step},
        {obj_execution_202, kDraw, 0, &gml::obj_execution_202_draw},
        {obj_execution_202, kMouse, kGlobalLeftPress, &gml::obj_execution_202_global_left_press},
        {obj_execution_202, kCollision, obj_enemy_bullet, &gml::shared_collision_enemy_bullet},
        {obj_execution_204, kCreate, 0, &gml::obj_execution_204_create},
        {obj_execution_204, kStep, 0, &gml::obj_execution_204_step},
        {obj_execution_204, kDraw, 0, &gml::obj_execution_204_draw},
        {obj_execution_204, kMouse, kGlobalLeftPress, &gml::obj_execution_204_global_left_press},
        {obj_execution_204, kCollision, obj_enemy_bullet, &gml::shared_collision_enemy_bullet},
        {obj_execution_561, kCreate, 0, &gml::obj_execution_561_create},
        {obj_execution_561, kStep, 0, &gml::obj_execution_561_step},
        {obj_execution_561, kDraw, 0, &gml::obj_execution_204_draw},
        {obj_execution_561, kMouse, kGlobalLeftPress, &gml::obj_execution_561_global_left_press},
        {obj_execution_561, kCollision, obj_enemy_bullet, nullptr},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

// ---- Strikes ----

struct StageStrikeCase {
    const char* name;
    int32_t object;
    // Value of global.mask_number at creation. With 2, one press finishes 680 and 204, while 202
    // and 561 still need their full number of strikes.
    int32_t mask;
    int32_t strikes;
    // An ordinary first strike leaves 1, so the climb to stage 4 takes (4 - 1) / 0.25 = 12 draws.
    // The one-press finish leaves 9, and 9 to 11 takes 8. Both are shorter than the 14 draws of
    // the strike itself, which therefore sets the pace.
    double firstCount; // the victim's frame right after the first strike
};

class StageStrikes : public StageExecution, public testing::WithParamInterface<StageStrikeCase> {};

// Each strike is taken only once both frames rest, 14 draws after the last; a press before that does nothing (a
// random draw there would fail the test). The end comes 14 draws after the last strike.
TEST_P(StageStrikes, StrikesAreTakenAtRestAndTheLastEndsIt)
{
    const StageStrikeCase& c = GetParam();
    const gml::StageExecutionRow& row = RowOf(c.object);
    Global(gml::kGlobal_mask_number) = c.mask;
    Global(gml::kGlobal_screen_shake) = 0;
    gml::GMLObjectInstance* execution = MakeStage(c.object);
    // Drops whatever was logged up to now, so the first comparison sees the strike's own sounds.
    SoundLog().Take();
    for (int32_t strike = 1; strike <= c.strikes; ++strike) {
        SCOPED_TRACE("strike " + std::to_string(strike));
        const bool last = strike == c.strikes;
        // Pieces from earlier strikes are still in the room, so the check below works on the
        // difference.
        const size_t pieces = Count(obj_gore_13);
        // The burst comes with the last blow, and only for rows that have lastBlowBurst. The
        // script must match what the strike uses, so a wrong choice here shows up as a problem
        // with random draws.
        ScriptRandom(StrikeDraws(last && row.lastBlowBurst));
        Press(execution);
        EXPECT_EQ(SoundLog().Take(), kStrikeSounds);
        // Lowered by 0.5 a draw, 7 lasts 14 draws, which is where the 13 and the 1 below come
        // from.
        EXPECT_EQ(Real(execution, gml::kSlot_image_index), 7.0);
        // Compares two truths: the last stage must be reached on the last strike and on no earlier
        // one.
        EXPECT_EQ(Real(execution, gml::kSlot_execution_step) == row.stages.back(), last);
        if (strike == 1) {
            EXPECT_EQ(Real(execution, gml::kSlot_execution_count), c.firstCount);
        }
        EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), last && row.lastBlowBurst ? 6.0 : row.shake);
        // The spurts are counted over the whole run, unlike the pieces, so the expected number is
        // the strike's own.
        EXPECT_EQ(Count(obj_gore_32), size_t(strike)) << "one spurt a strike with these draws";
        EXPECT_EQ(Count(obj_gore_13) - pieces, last && row.lastBlowBurst ? 8u : 4u);

        // After 13 draws image_index is 7 - 6.5 = 0.5, the last value at which a press must still
        // be refused.
        Cycles(execution, 13);
        ASSERT_TRUE(Alive(execution));
        const double stage = Real(execution, gml::kSlot_execution_step);
        // No random draws are scripted for this press. Besides the sounds and the stage compared
        // below, a strike taken here would give itself away by drawing.
        Press(execution);
        EXPECT_TRUE(SoundLog().Take().empty()) << "refused 13 draws after a strike";
        EXPECT_EQ(Real(execution, gml::kSlot_execution_step), stage);
        // The 14th draw brings the strike to 0. After an earlier blow the execution is now ready
        // for the next one; after the last blow the step in this cycle ends it.
        Cycles(execution, 1);
        EXPECT_EQ(Alive(execution), !last);
    }
    EXPECT_EQ(Count(obj_corpse), 1u);
}

// The mask 2 cases come in pairs of opposites: 680 and 204 finish at once, 202 and 561 do not. For
// the shortcut cases the single press is also the last strike, so it brings the burst where the
// row has one.
INSTANTIATE_TEST_SUITE_P(
    Members, StageStrikes,
    testing::Values(StageStrikeCase{"SixTen", obj_execution_610, 0, 3, 1},
                    StageStrikeCase{"SixEighty", kObjExecution680, 0, 3, 1},
                    StageStrikeCase{"SixEightyMaskTwoOnePress", kObjExecution680, 2, 1, 9},
                    StageStrikeCase{"ThreeOOne", obj_execution_301, 0, 1, 1},
                    StageStrikeCase{"TwoOTwo", obj_execution_202, 2, 4, 1},
                    StageStrikeCase{"TwoOFour", obj_execution_204, 0, 3, 1},
                    StageStrikeCase{"TwoOFourMaskTwoOneStrike", obj_execution_204, 2, 1, 9},
                    StageStrikeCase{"FiveSixtyOneKnowsNoShortcut", obj_execution_561, 2, 3, 1}),
    [](const testing::TestParamInfo<StageStrikeCase>& info) { return info.param.name; });

// Lying at 90: the spurts 18 px up within a degree, each coordinate on its own angle (y's drawn first); the pieces
// 18 px up; the burst's pieces 22 px up, jittered, flying away from the body.
TEST_F(StageExecution, BloodLiesAlongTheBody)
{
    // 301 needs one blow, so a single press shows the ordinary blood and the last blow's burst
    // together.
    gml::GMLObjectInstance* execution = MakeStage(obj_execution_301, 90);
    // DrawOf turns a wanted result and its range into a scripted draw. Angles are 89 plus up to 2;
    // the top of the range cannot be drawn, so the second angle uses one step less and lands just
    // under 91. The first bound of 3.5 lets a second pass start, the 1.5 allows it, and the 1
    // stops a third.
    std::vector<int32_t> draws = {DrawOf(2.5, 3), 0, DrawOf(2, 2) - 1, // pass 1: bound 3.5; angles 89, ~91
                                  DrawOf(0.5, 3), 0, 0,                 // pass 2: bound 1.5
                                  0};                                   // bound 1: done
    // Directions 0, 45, 90 and 135, each with speed 1, so that the pieces can be told apart by
    // their order.
    for (int32_t piece = 0; piece < 4; ++piece)
        draws.insert(draws.end(), {DrawOf(45 * piece, 360), DrawOf(1, 2)});
    // Each burst piece gets the same four values in the order they are drawn: y jitter 1, x jitter
    // 3, image angle 45, speed 0.5. Unequal jitters would expose a swap of x and y.
    for (int32_t piece = 0; piece < 4; ++piece)
        draws.insert(draws.end(), {DrawOf(1, 4), DrawOf(3, 4), DrawOf(45, 360), DrawOf(0.5, 1)});
    ScriptRandom(draws);
    Press(execution);

    std::vector<gml::InstanceRecord*> spurts = InstancesOf(obj_gore_32);
    ASSERT_EQ(spurts.size(), 2u);
    EXPECT_NEAR(Real(spurts[0]->instance, gml::kSlot_y), 40 + gml::lengthdir_y(18, 89), 1e-9)
        << "y on the first angle drawn, 89";
    // The looser tolerance allows for the angle lying slightly below 91. In the second spurt both
    // angles are exactly 89, so its x is held to 1e-9.
    EXPECT_NEAR(Real(spurts[0]->instance, gml::kSlot_x), 40 + gml::lengthdir_x(18, 91), 0.01) << "x on about 91";
    EXPECT_NEAR(Real(spurts[1]->instance, gml::kSlot_x), 40 + gml::lengthdir_x(18, 89), 1e-9);
    std::vector<gml::InstanceRecord*> pieces = InstancesOf(obj_gore_13);
    ASSERT_EQ(pieces.size(), 8u);
    for (int32_t i = 0; i < 4; ++i) {
        gml::GMLObjectInstance* piece = pieces[size_t(i)]->instance;
        // 18 px along 90 degrees is straight up, since y grows downwards: 40 - 18 = 22, with x
        // unchanged and no jitter.
        EXPECT_EQ(Position(piece), "(40, 22)");
        EXPECT_NEAR(Real(piece, gml::kSlot_direction), 45.0 * i, 1e-9);
        // Ordinary pieces are turned the way they fly. Those of the burst are not: their image
        // angle is drawn separately from their direction, as the checks below show.
        EXPECT_EQ(Real(piece, gml::kSlot_image_angle), Real(piece, gml::kSlot_direction));
        EXPECT_EQ(Real(piece, gml::kSlot_speed), 1.0);
    }
    for (size_t i = 4; i < 8; ++i) {
        gml::GMLObjectInstance* piece = pieces[i]->instance;
        // y jitter 1, x jitter 3: (40 - 2 + 3, 40 - 22 - 2 + 1).
        EXPECT_EQ(Position(piece), "(41, 17)");
        // The direction is taken from the body at (40, 40) to the jittered place, about 87.5
        // degrees here, and not from the angle drawn.
        EXPECT_NEAR(Real(piece, gml::kSlot_direction), gml::point_direction(40, 40, 41, 17), 1e-9);
        EXPECT_NEAR(Real(piece, gml::kSlot_image_angle), 45, 1e-9);
        EXPECT_EQ(Real(piece, gml::kSlot_speed), 0.5);
    }
}

// ---- The pad ----

struct StagePadCase {
    const char* name;
    int32_t object;
    bool strikesAgain; // more than one strike to go
};

class StagePad : public StageExecution, public testing::WithParamInterface<StagePadCase> {};

// The attack input already held at creation strikes in the first step; holding it on strikes no more, and a new
// press after a release strikes again.
TEST_P(StagePad, AHoldStrikesOnceAndANewPressAgain)
{
    const StagePadCase& c = GetParam();
    const gml::StageExecutionRow& row = RowOf(c.object);
    Global(gml::kGlobal_gamepad_mode) = 1;
    // Has to be set before creation, because the create event sets the latch from the state of the
    // input: 0 while held, 1 while up.
    m_padHeld = true;
    gml::GMLObjectInstance* execution = MakeStage(c.object);
    EXPECT_EQ(m_scripts.Of("scr_init_input_latches").size(), 1u);
    EXPECT_EQ(Real(execution, gml::kSlot_input_latch_b), 0.0) << "held at creation: open";
    SoundLog().Take();
    // A row with two stages has one strike, which is then also the last and may bring the burst.
    ScriptRandom(StrikeDraws(row.stages.size() == 2 && row.lastBlowBurst));
    // A step without a draw, so the strike's frames have not moved yet when the 13 cycles below
    // begin.
    Step(execution);
    EXPECT_EQ(SoundLog().Take(), kStrikeSounds);
    Cycles(execution, 13);
    EXPECT_TRUE(SoundLog().Take().empty()) << "the hold strikes once";
    EXPECT_EQ(Real(execution, gml::kSlot_execution_step), 4.0);
    // A single-strike member stands one cycle before its end here; going on would destroy it, and
    // the checks below would read an instance that is gone.
    if (!c.strikesAgain)
        return;
    // With the 13 cycles before, this makes 18, past the 14 a strike needs. The silence therefore
    // comes from the closed latch and not from frames still moving.
    Cycles(execution, 5);
    EXPECT_TRUE(SoundLog().Take().empty()) << "still held at rest";
    m_padHeld = false;
    // One step with the input up is enough for the script to open the latch.
    Cycles(execution, 1);
    m_padHeld = true;
    ScriptRandom(StrikeDraws(false));
    Step(execution);
    EXPECT_EQ(SoundLog().Take(), kStrikeSounds);
    EXPECT_EQ(Real(execution, gml::kSlot_execution_step), 8.0);
}

INSTANTIATE_TEST_SUITE_P(Members, StagePad,
                         testing::Values(StagePadCase{"SixTen", obj_execution_610, true},
                                         StagePadCase{"ThreeOOne", obj_execution_301, false},
                                         StagePadCase{"TwoOTwo", obj_execution_202, true},
                                         StagePadCase{"TwoOFour", obj_execution_204, true}),
                         [](const testing::TestParamInfo<StagePadCase>& info) { return info.param.name; });

struct StagePadModeCase {
    const char* name;
    int32_t object;
    bool mouseStrikes;
    // The full name expected in the log. The query further down gives just the start that the four
    // names share, so a step running another member's script would be caught as well.
    const char* padScript; // run by the step (null: none)
};

class StagePadMode : public StageExecution, public testing::WithParamInterface<StagePadModeCase> {};

TEST_P(StagePadMode, WhileThePadIsActiveTheMouseStrikesOnlyFor680And561)
{
    const StagePadModeCase& c = GetParam();
    Global(gml::kGlobal_gamepad_mode) = 1;
    // Created with the input up, so the members that have a latch start with it closed.
    gml::GMLObjectInstance* execution = MakeStage(c.object);
    SoundLog().Take();
    // Nothing is scripted for the members that ignore the mouse, so a strike they took by mistake
    // would fail on its random draws as well as on its sounds.
    if (c.mouseStrikes)
        ScriptRandom(StrikeDraws(false));
    Press(execution);
    EXPECT_EQ(SoundLog().Take(), c.mouseStrikes ? kStrikeSounds : std::vector<std::string>{});
    m_padHeld = true;
    // Undoes the mouse strike where there was one, so that each member meets the step at stage 0
    // with its frames at rest. Otherwise a strike still running could hide one that the step tried
    // to make.
    SetAtRest(execution, 0);
    Step(execution); // the latch is closed: the script strikes nothing

    std::vector<std::string> padScripts = m_scripts.Of("scr_pad_execution_stage");
    EXPECT_EQ(padScripts, c.padScript ? std::vector<std::string>{c.padScript} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Members, StagePadMode,
    testing::Values(StagePadModeCase{"SixTen", obj_execution_610, false, "scr_pad_execution_stage_610"},
                    StagePadModeCase{"SixEighty", kObjExecution680, true, nullptr},
                    StagePadModeCase{"ThreeOOne", obj_execution_301, false, "scr_pad_execution_stage_301"},
                    StagePadModeCase{"TwoOTwo", obj_execution_202, false, "scr_pad_execution_stage_202"},
                    StagePadModeCase{"TwoOFour", obj_execution_204, false, "scr_pad_execution_stage_204"},
                    StagePadModeCase{"FiveSixtyOne", obj_execution_561, true, nullptr}),
    [](const testing::TestParamInfo<StagePadModeCase>& info) { return info.param.name; });

// ---- Create ----

struct StageCreateCase {
    const char* name;
    int32_t object;
    int32_t victim;     // -1: not set
    int32_t maskSprite; // scr_set_mask_offsets' sprite (-1: not called)
    // Whether create calls scr_init_input_latches. The two members without a pad script, 680 and
    // 561, do not.
    bool latches;
    // Whether create copies global.mask_number into worn_mask; the 6 set by the test tells a copy
    // from the default 0.
    bool wornFromGlobal;
    // Whether create sets global.mask_chosen to 1. SetUp puts it at 0, so a 1 can only come from
    // create.
    bool choosesMask;
};

class StageCreate : public StageExecution, public testing::WithParamInterface<StageCreateCase> {};

TEST_P(StageCreate, SetsTheMembersStart)
{
    const StageCreateCase& c = GetParam();
    std::vector<int32_t> offsets;
    // Keeps the sprite of each call, so the comparison with a list of one also fails if create
    // calls the script twice.
    FakeStub("scr_set_mask_offsets", [&offsets](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
        offsets.push_back(arguments.begin()->ToSprite()->GetIndex());
        return gml::GMLVarHandle();
    });
    Global(gml::kGlobal_gamepad_mode) = 1;
    Global(gml::kGlobal_mask_number) = 6;
    gml::GMLObjectInstance* execution = MakeStage(c.object);
    EXPECT_EQ(Real(execution, gml::kSlot_execution_step), 0.0);
    EXPECT_EQ(Real(execution, gml::kSlot_execution_count), 0.0);
    EXPECT_EQ(Real(execution, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Real(execution, gml::kSlot_ammo), 0.0);
    // A slot that create leaves alone reads as 0, which is why a victim of -1 expects 0 here.
    EXPECT_EQ(Int(execution, gml::kSlot_victim_sprite), c.victim < 0 ? 0 : c.victim);
    EXPECT_EQ(offsets, c.maskSprite < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.maskSprite});
    EXPECT_EQ(m_scripts.Of("scr_init_input_latches").size(), c.latches ? 1u : 0u);
    EXPECT_EQ(Real(execution, gml::kSlot_input_latch_b), c.latches ? 1.0 : 0.0) << "the input is up";
    EXPECT_EQ(Real(execution, gml::kSlot_worn_mask), c.wornFromGlobal ? 6.0 : 0.0);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToReal(), c.choosesMask ? 1.0 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Members, StageCreate,
    testing::Values(StageCreateCase{"SixTen", obj_execution_610, spr_1071, spr_427, true, false, false},
                    StageCreateCase{"SixEighty", kObjExecution680, spr_422, -1, false, false, false},
                    StageCreateCase{"ThreeOOne", obj_execution_301, -1, spr_381, true, true, false},
                    StageCreateCase{"TwoOTwo", obj_execution_202, -1, spr_427, true, false, false},
                    StageCreateCase{"TwoOFour", obj_execution_204, spr_422, spr_427, true, false, false},
                    StageCreateCase{"FiveSixtyOne", obj_execution_561, spr_962, spr_427, false, false, true}),
    [](const testing::TestParamInfo<StageCreateCase>& info) { return info.param.name; });

// ---- Draw ----

struct StageDrawCase {
    const char* name;
    int32_t object;
    // A pointer to the runtime's handle, so its value is read when the test body runs and not when
    // the parameter list is built.
    const gml::GMLVarHandle* setVictim; // victim_sprite (null: as created)
    // 301 and 202 are given 648 but draw 541 and 423, which shows that they take no notice of
    // victim_sprite. 680 and 204 draw the 648 they are given.
    int32_t victim;                     // the victim drawn
    // The values 0, 1 and 2 separate the rules: {1, 2} means a test for truth, {1} a comparison
    // with 1, {0, 1, 2} no condition, and an empty list that no mask is drawn.
    std::vector<int32_t> maskShownAt; // of global.mask_chosen 0, 1 and 2
};

class StageDraw : public StageExecution, public testing::WithParamInterface<StageDrawCase> {};

// The victim and the striking sprite, each with its shadow, at the integer parts of their frames; then the victim
// climbs 0.25 and the strike falls 0.5; the mask last.
TEST_P(StageDraw, VictimBeneathStrikerOnTopThenBothMoveOn)
{
    const StageDrawCase& c = GetParam();
    gml::GMLObjectInstance* execution = MakeStage(c.object, 30);
    if (c.setVictim)
        Slot(execution, gml::kSlot_victim_sprite) = *c.setVictim;
    Slot(execution, gml::kSlot_image_alpha) = 0.75;
    std::vector<int32_t> shown;
    for (int32_t chosen : {0, 1, 2}) {
        SCOPED_TRACE(chosen);
        Global(gml::kGlobal_mask_chosen) = chosen;
        // Set again in each turn because the draw changes them. With the stage at 8 and the frames
        // at 5.75 and 3.5, both still have room to move.
        Slot(execution, gml::kSlot_execution_step) = 8;
        Slot(execution, gml::kSlot_execution_count) = 5.75;
        Slot(execution, gml::kSlot_image_index) = 3.5;
        // Drops the calls logged during creation and by the turn before, which would otherwise
        // count as a mask drawn in this turn.
        m_scripts.lines.clear();
        enemytest::SpriteItemLog log;
        Run(execution, kDraw);
        // Shadow and sprite of the victim, then shadow and sprite of the striker. The victim comes
        // first and so lies beneath.
        ASSERT_EQ(log.items.size(), 4u);
        for (size_t i : {0u, 1u})
            EXPECT_EQ(log.items[i].spriteIndex, c.victim);
        // Proves that the draw comes before the movement: 5.75 shows frame 5, while moving first
        // would reach 6.0 and show frame 6. The striker cannot tell the two apart, as both 3.5 and
        // 3.0 show frame 3.
        EXPECT_EQ(log.items[0].subimage, 5);
        EXPECT_EQ(log.items[2].spriteIndex, spr_427);
        EXPECT_EQ(log.items[2].subimage, 3);
        // Items 0 and 2 are the shadows: offset by (1, 1), without red and at alpha 0.5 whatever
        // the instance's own alpha is. The item after each is the sprite itself, unshifted and
        // with the instance's 0.75.
        for (size_t shadow : {0u, 2u}) {
            EXPECT_FLOAT_EQ(log.items[shadow].x, 41);
            EXPECT_FLOAT_EQ(log.items[shadow].y, 41);
            EXPECT_FLOAT_EQ(log.items[shadow].red, 0);
            EXPECT_FLOAT_EQ(log.items[shadow].alpha, 0.5f);
            EXPECT_FLOAT_EQ(log.items[shadow + 1].x, 40);
            EXPECT_FLOAT_EQ(log.items[shadow + 1].alpha, 0.75f);
            EXPECT_FLOAT_EQ(log.items[shadow + 1].rotation, 30);
        }
        EXPECT_EQ(Real(execution, gml::kSlot_execution_count), 6.0);
        EXPECT_EQ(Real(execution, gml::kSlot_image_index), 3.0);
        if (!m_scripts.Of("scr_draw_mask").empty())
            shown.push_back(chosen);
    }
    EXPECT_EQ(shown, c.maskShownAt);
    // With the victim's frame at the stage and the strike at 0, another draw must push neither
    // beyond its resting value.
    SetAtRest(execution, 4);
    Run(execution, kDraw);
    EXPECT_EQ(Real(execution, gml::kSlot_execution_count), 4.0) << "at rest nothing moves";
    EXPECT_EQ(Real(execution, gml::kSlot_image_index), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Members, StageDraw,
    testing::Values(StageDrawCase{"SixTenDrawsAsSixEighty", obj_execution_610, nullptr, spr_1071, {}},
                    StageDrawCase{"SixEightyPlacedByARoom", kObjExecution680, nullptr, spr_422, {}},
                    StageDrawCase{"SixEightyOtherVictim", kObjExecution680, &gml::spr_648, spr_648, {}},
                    StageDrawCase{"ThreeOOneVictim541MaskAlways", obj_execution_301, &gml::spr_648, spr_541, {0, 1, 2}},
                    StageDrawCase{"TwoOTwoVictim423MaskWhenChosenIsTrue", obj_execution_202, &gml::spr_648, spr_423,
                                  {1, 2}},
                    StageDrawCase{"TwoOFourMaskWhenChosenIsOne", obj_execution_204, &gml::spr_648, spr_648, {1}},
                    StageDrawCase{"FiveSixtyOneDrawsAsTwoOFour", obj_execution_561, nullptr, spr_962, {1}}),
    [](const testing::TestParamInfo<StageDrawCase>& info) { return info.param.name; });

// ---- The end ----

struct StageEndCase {
    const char* name;
    int32_t object;
    int32_t sprite;        // the execution's sprite
    const gml::GMLVarHandle* victim; // victim_sprite (null: as created)
    double multiplier;
    int32_t playerObject;
    int32_t playerSprite;
    double facing;         // the new player's (screen_angle_150 is 135)
    // Only 202 sets this, to 3; the others leave the player's value at 0.
    double weaponOverride; // the new player's (0: untouched)
    // Only 610 passes its ammunition on, so the 7 appears there and the other players have 0.
    double ammo;           // the new player's (the execution holds 7)
    // Usually the victim's own sprite, but 680 does not follow its slot directly: created with 422
    // it leaves 422, while given 1071 it leaves 648.
    int32_t corpse;
    // Not simply the last stage: 301 ends at stage 4 but leaves frame 3, and 561 ends at 11 but
    // leaves frame 12.
    double corpseFrame;
    std::string popup;
    // The two parts of the reward, which add up to the score and to the number in the popup.
    double bonus, kill;
    bool caption;
    // 301 alone starts a scene: an alarm, a sound, music, a text popup and global.level_active. It
    // shows no caption.
    bool sceneStart;
};

class StageEnd : public StageExecution, public testing::WithParamInterface<StageEndCase> {};

// Lying at 90 at (40, 40): the pool 11 px up; the player pushed along -90 (nothing solid here).
TEST_P(StageEnd, PaysTheKillLeavesTheCorpseAndGivesThePlayerBack)
{
    const StageEndCase& c = GetParam();
    const gml::StageExecutionRow& row = RowOf(c.object);
    Global(gml::kGlobal_combo_multiplier) = c.multiplier;
    Global(gml::kGlobal_score) = 0;
    Global(gml::kGlobal_bonus_points) = 0;
    Global(gml::kGlobal_kill_points) = 0;
    Global(gml::kGlobal_kill_count) = 0;
    // Cleared so that the 1 expected at the end must have been set by the ending itself.
    Global(gml::kGlobal_level_active) = 0;
    gml::GMLObjectInstance* execution = MakeStage(c.object, 90);
    Global(gml::kGlobal_mask_chosen) = 1;
    // Written after creation, when 301 has already copied a mask number of 0. The 5 the new player
    // wears is therefore the global as it stood at the end.
    Global(gml::kGlobal_mask_number) = 5;
    Slot(execution, gml::kSlot_sprite_index) = c.sprite;
    if (c.victim)
        Slot(execution, gml::kSlot_victim_sprite) = *c.victim;
    Slot(execution, gml::kSlot_screen_angle_150) = 135;
    Slot(execution, gml::kSlot_ammo) = 7;
    // Places the execution directly after its last strike; the steps below then need neither
    // presses nor draws.
    SetAtRest(execution, row.stages.back());
    // The victim's frame has already arrived, so this half frame is all that holds the ending
    // back. Ending on execution_count alone would fail the check after the step.
    Slot(execution, gml::kSlot_image_index) = 0.5;
    Step(execution);
    ASSERT_TRUE(Alive(execution)) << "the strike has not run back";
    Slot(execution, gml::kSlot_image_index) = 0;
    // Clears the log, so the sounds counted below belong to the ending.
    SoundLog().Take();
    Step(execution);
    EXPECT_FALSE(Alive(execution));

    ASSERT_EQ(Count(c.playerObject), 1u);
    gml::GMLObjectInstance* player = First(c.playerObject);
    EXPECT_EQ(Position(player), "(40, 40)");
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), c.playerSprite);
    EXPECT_EQ(Real(player, gml::kSlot_facing), c.facing);
    EXPECT_EQ(Real(player, gml::kSlot_weapon_index_override), c.weaponOverride);
    EXPECT_EQ(Real(player, gml::kSlot_ammo), c.ammo);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 10.0);
    EXPECT_EQ(Real(player, gml::kSlot_has_mask), 1.0);
    EXPECT_EQ(Real(player, gml::kSlot_worn_mask), 5.0);
    // The opposite of the body's angle, left as -90 and not brought into the range 0 to 360.
    EXPECT_EQ(Global(gml::kGlobal_exit_direction).ToReal(), 90.0 - 180);
    EXPECT_EQ(gml::AlarmOf(Slot(player, gml::kSlot_alarm).ToAlarmArray(), 2)->GetCountdown(), c.sceneStart ? 160 : 0);

    ASSERT_NE(First(obj_gore_16), nullptr);
    // 11 px along 90 degrees is straight up: 40 - 11 = 29.
    EXPECT_EQ(Position(First(obj_gore_16)), "(40, 29)");
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), c.corpse);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), c.corpseFrame);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 90.0);

    gml::GMLObjectInstance* popup = First(obj_score_popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Position(popup), "(40, 28)") << "read at the place of the destroyed execution";
    EXPECT_EQ(Text(Slot(popup, gml::kSlot_title_text)), c.popup);
    // At multiplier 2, 680 earns 600 + 400 * 2 = 1400: 600 as bonus points and 800 as kill points.
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), c.bonus + c.kill);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), c.bonus);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), c.kill);
    EXPECT_EQ(Global(gml::kGlobal_combo_timer).ToReal(), 240.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_count).ToReal(), 1.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_y).ReadIndex(0).ToReal(), 40.0);
    EXPECT_EQ(Captions(), c.caption ? std::vector<std::string>{"<1517>"} : std::vector<std::string>{});

    const std::vector<std::string> sounds = SoundLog().Take();
    // Counted and not compared as a whole list, because other sounds of the ending may stand
    // between these.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound play 39 snd_39 gain 1"), c.sceneStart ? 1 : 0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "music Music/Crevane.ogg"), c.sceneStart ? 1 : 0);
    EXPECT_EQ(Count(obj_text_popup_182), c.sceneStart ? 1u : 0u);
    if (c.sceneStart) {
        EXPECT_EQ(Position(First(obj_text_popup_182)), "(40, 40)");
    }
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToReal(), c.sceneStart ? 1.0 : 0.0);
}

// The player records' own sprite is 43; the reward at multiplier m: base + 400 m, of which the bonus.
using End = StageEndCase;
INSTANTIATE_TEST_SUITE_P(
    Members, StageEnd,
    testing::Values(
        //  name, object, sprite, victim, m, player, its sprite, facing, override, ammo, corpse, frame, popup, bonus,
        //  kill points, caption, scene start
        End{"SixTenGivesBack589WithItsAmmunition", obj_execution_610, spr_427, nullptr, 1, obj_player_variant_589,
            spr_43, 0, 0, 7, spr_1071, 11, "+1000<1474>", 600, 400, true, false},
        End{"SixEightyPlacedByARoom", kObjExecution680, spr_427, nullptr, 1, obj_player, spr_1128, 0, 0, 0, spr_422,
            11, "+1000<1474>", 600, 400, true, false},
        End{"SixEightyOtherVictim", kObjExecution680, spr_427, &gml::spr_1071, 2, obj_player, spr_1128, 0, 0, 0,
            spr_648, 11, "+1400<1474>", 600, 800, true, false},
        End{"ThreeOOneStartsTheScene", obj_execution_301, spr_427, nullptr, 1, obj_player, spr_19, 0, 0, 0, spr_541, 3,
            "+1000<1474>", 600, 400, false, true},
        End{"ThreeOOneOtherSpriteKeepsThePlayers", obj_execution_301, spr_381, nullptr, 1, obj_player, spr_43, 0, 0, 0,
            spr_541, 3, "+1000<1474>", 600, 400, false, true},
        End{"TwoOTwoAtMultiplierThree", obj_execution_202, spr_427, nullptr, 3, obj_player, spr_162, 135, 3, 0,
            spr_423, 15, "+2200<1474>", 200, 2000, true, false},
        End{"TwoOFour", obj_execution_204, spr_644, &gml::spr_648, 1, obj_player, spr_640, 135, 0, 0, spr_648, 11,
            "+1000<1474>", 600, 400, true, false},
        End{"FiveSixtyOneVictim962", obj_execution_561, spr_955, nullptr, 1, obj_player, spr_956, 0, 0, 0, spr_962, 12,
            "+1000<1474>", 600, 400, true, false},
        End{"FiveSixtyOneVictim422", obj_execution_561, spr_955, &gml::spr_422, 1, obj_player, spr_956, 0, 0, 0,
            spr_422, 12, "+1000<1474>", 600, 400, true, false}),
    [](const testing::TestParamInfo<StageEndCase>& info) { return info.param.name; });

// The player's sprite after 204 and 561 by the execution sprite; one outside the table keeps the record's own.
TEST_F(StageExecution, ThePlayerComesBackWithTheWeaponOfTheExecutionSprite)
{
    struct Swap {
        int32_t object;
        int32_t sprite;
        int32_t player;
    };
    // Covers the eight sprites of 204's table and the six of 561's, then one sprite for each that
    // is in the other's table alone: 955 for 204 and 1297 for 561. Both of those must leave the
    // player's own spr_43.
    const Swap swaps[] = {
        {obj_execution_204, spr_427, spr_19},    {obj_execution_204, spr_431, spr_15},
        {obj_execution_204, spr_430, spr_22},    {obj_execution_204, spr_596, spr_364},
        {obj_execution_204, spr_1297, spr_1286}, {obj_execution_204, spr_1296, spr_1294},
        {obj_execution_204, spr_1412, spr_1411}, {obj_execution_204, spr_644, spr_640},
        {obj_execution_204, spr_955, spr_43},    {obj_execution_561, spr_955, spr_956},
        {obj_execution_561, spr_427, spr_19},    {obj_execution_561, spr_431, spr_15},
        {obj_execution_561, spr_430, spr_22},    {obj_execution_561, spr_596, spr_364},
        {obj_execution_561, spr_644, spr_640},   {obj_execution_561, spr_1297, spr_43},
    };
    for (const Swap& swap : swaps) {
        SCOPED_TRACE(std::to_string(swap.object) + " sprite " + std::to_string(swap.sprite));
        gml::GMLObjectInstance* execution = MakeStage(swap.object);
        Slot(execution, gml::kSlot_sprite_index) = swap.sprite;
        // Both objects have 11 as their last stage, so one value serves and the next step ends the
        // execution.
        SetAtRest(execution, 11);
        Step(execution);
        gml::instance_destroy_flush();
        ASSERT_EQ(Count(obj_player), 1u);
        EXPECT_EQ(Int(First(obj_player), gml::kSlot_sprite_index), swap.player);
        // What the ending leaves is removed before the next swap. A player still in the room would
        // break the count of one, and First could return the wrong player.
        for (int32_t left : {obj_player, obj_corpse, obj_gore_16, obj_score_popup}) {
            for (gml::InstanceRecord* record : InstancesOf(left))
                gml::instance_destroy(record->instance);
        }
        gml::instance_destroy_flush();
    }
}

class StageWall : public StageExecution {
protected:
    // The wall is the fourth cell of the second row: x 48 to 64, y 16 to 32. The executions are
    // placed at y 24, level with its middle.
    std::vector<std::string> Art() const override { return {"........", "...#....", "........"}; }
};

// A 610 re-created inside a wall steps out of it along the blows' opposite, 16 px at most: the wall cell spans
// x 48..64, the player's mask reaches 4 px around it, and the body lies east.
TEST_F(StageWall, PlayerStepsOutOfAWallSixteenPixelsAtMost)
{
    // From 50 the player moves 6 px west to 44, where a reach of 4 just touches the wall's edge at
    // 48. From 66 he would need 22 px to get there, so the limit stops him at 66 - 16 = 50, still
    // within the wall.
    for (const auto& [x, playerX] : {std::pair{50.0, 44.0}, std::pair{66.0, 50.0}}) {
        SCOPED_TRACE(x);
        // Created directly and not through MakeStage, which would put it at (40, 40). The angle
        // stays as created, so the body lies east and the way out is west.
        gml::InstanceRecord* record = Create(obj_execution_610, x, 24);
        SetAtRest(record->instance, 11);
        Step(record->instance);
        gml::instance_destroy_flush();
        ASSERT_EQ(Count(obj_player_variant_589), 1u);
        EXPECT_EQ(Position(First(obj_player_variant_589)), "(" + Number(playerX) + ", 24)");
        for (int32_t left : {obj_player_variant_589, obj_corpse, obj_gore_16, obj_score_popup}) {
            for (gml::InstanceRecord* each : InstancesOf(left))
                gml::instance_destroy(each->instance);
        }
        gml::instance_destroy_flush();
    }
}

// ---- Whole frames ----

struct StageViewsCase {
    const char* name;
    int32_t views;
    int32_t framesToEnd; // 0: never
};

class StageViews : public StageExecution, public testing::WithParamInterface<StageViewsCase> {
protected:
    // Reads the test's parameter, which is possible because the base SetUp calls it when the
    // parameter is already set.
    int32_t Views() const override { return GetParam().views; }
};

// The stages move in the draw, once per drawn view: 301's one strike ends after 14 draws.
TEST_P(StageViews, TheStagesMoveOncePerDrawnView)
{
    const StageViewsCase& c = GetParam();
    // 301 is used because a single strike is also its last, so one press is enough to reach the
    // end.
    gml::GMLObjectInstance* execution = MakeStage(obj_execution_301);
    ScriptRandom(StrikeDraws(true));
    Press(execution);
    // Without a view nothing is drawn and the strike never runs back. 60 frames, more than four
    // times the usual 14, stand for never.
    const int32_t frames = c.framesToEnd > 0 ? c.framesToEnd : 60;
    // Stops one frame short, so that the checks before and after the last frame fix the ending to
    // exactly that frame. With two views each frame lowers the strike by 1, and 7 is used up in 7
    // frames.
    Frames(frames - 1);
    ASSERT_TRUE(Alive(execution));
    Frame();
    EXPECT_EQ(Alive(execution), c.framesToEnd == 0);
    EXPECT_EQ(Count(obj_corpse), c.framesToEnd == 0 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, StageViews,
                         testing::Values(StageViewsCase{"OneView", 1, 14}, StageViewsCase{"TwoViewsTwiceAsFast", 2, 7},
                                         StageViewsCase{"NoViewNeverEnds", 0, 0}),
                         [](const testing::TestParamInfo<StageViewsCase>& info) { return info.param.name; });

// The mouse through the input pass: three left presses 14 frames apart finish a 204; the player comes back with
// the weapon of its execution sprite, facing as it did.
TEST_F(StageExecution, ThreeMousePressesFinishA204)
{
    gml::GMLObjectInstance* execution = MakeStage(obj_execution_204, 180);
    Slot(execution, gml::kSlot_sprite_index) = spr_431;
    Slot(execution, gml::kSlot_screen_angle_150) = 200;
    Devices().mouse.inside = true;
    // A pass with the button up, so that the first press in the loop is a change from up to down.
    InputPass();
    for (int32_t strike = 1; strike <= 3; ++strike) {
        SCOPED_TRACE(strike);
        ScriptRandom(StrikeDraws(strike == 3));
        Devices().mouse.left = true;
        InputPass();
        // Let go at once, so the next turn of the loop is a new press and not the same one still
        // held.
        Devices().mouse.left = false;
        EXPECT_EQ(Real(execution, gml::kSlot_image_index), 7.0);
        // Whole frames this time, with one view each, so the 13 and 1 match the draw count used in
        // StageStrikes.
        Frames(13);
        EXPECT_TRUE(Alive(execution));
        Frame();
        EXPECT_EQ(Alive(execution), strike < 3);
    }
    ASSERT_EQ(Count(obj_player), 1u);
    // spr_431 gives spr_15 by 204's swap table, and the facing of 200 is the screen_angle_150 set
    // above. The corpse is 422 because the victim was left as create set it.
    EXPECT_EQ(Int(First(obj_player), gml::kSlot_sprite_index), spr_15);
    EXPECT_EQ(Real(First(obj_player), gml::kSlot_facing), 200.0);
    EXPECT_EQ(Int(First(obj_corpse), gml::kSlot_sprite_index), spr_422);
}

} // namespace
