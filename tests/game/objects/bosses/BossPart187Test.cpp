/*
 * Tests the boss's crawling stage, object 187, by calling its step handler through the fixture and
 * reading the slots it leaves. Two values carry the stage: wait_timer, which starts at 30 and
 * counts on below zero, and image_index, which times the roll, the start of the crawl and the
 * pushes. The first long test plays the stage in order, from lying still through the conversation
 * to the first push. The later ones jump into it by writing sprite, timer and frame before a
 * single step, so those writes must come before Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/BossPart187.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/bosses/Boss183World.h"

namespace {

using namespace boss183test;

class BossCrawling187 : public Boss183World {
protected:
    // The angle is written after the create has run, so the rest of the stage starts from the
    // create's own values, the 30-step wait among them.
    gml::GMLObjectInstance* Crawling(double x, double y, double angle)
    {
        gml::GMLObjectInstance* crawling = Make(obj_boss_part_187, x, y);
        Slot(crawling, gml::kSlot_image_angle) = angle;
        return crawling;
    }
    void Step(gml::GMLObjectInstance* crawling, int32_t count = 1)
    {
        Steps(crawling, gml::obj_boss_part_187_step, count);
    }
    // Steps until the crawl starts (sprite 380); the number of steps.
    int32_t StepToCrawl(gml::GMLObjectInstance* crawling)
    {
        int32_t steps = 0;
        while (Int(crawling, gml::kSlot_sprite_index) != spr_380 && steps < 200) {
            Step(crawling);
            ++steps;
        }
        return steps;
    }
};

// The lookup of the create handler shows that the object does have rows in the tables, so the null
// for the draw means a missing draw row and not a missing object.
TEST_F(BossCrawling187, HasNoDrawOfItsOwn)
{
    BuildArena();
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_part_187, gml::eGMLEvent_Draw, 0), nullptr);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_part_187, gml::eGMLEvent_Create, 0),
              &gml::obj_boss_part_187_create);
}

// It lies still 30 steps, then rolls over at 0.15 a frame; the crawl starts in the first step past frame 8 (83
// steps after the creation): every player-family member becomes the scene form (sprite 22, its own rounds and
// mask, no talk indicator) and conversation 1 starts; the frame stands while the box lives. Afterwards the forms
// come back as obj_player (sprite 22, own rounds and mask).
TEST_F(BossCrawling187, RollsOverThenTalksWithThePlayerAsTheSceneForm)
{
    BuildArena();
    gml::GMLObjectInstance* player = Player(100, 100, obj_player, spr_94);
    // Set to 1 beforehand so that the 0 read from the scene form later proves a reset and not a
    // default.
    Slot(player, gml::kSlot_show_talk_indicator) = 1;
    // A second family member of another object, with rounds and mask unlike the first one's 7 and
    // 3, so that mixed-up or shared values would show in the text compared below.
    gml::GMLObjectInstance* standIn = Player(60, 100, obj_player_variant_160, spr_114);
    Slot(standIn, gml::kSlot_ammo) = 2;
    Slot(standIn, gml::kSlot_worn_mask) = 9;
    gml::GMLObjectInstance* crawling = Crawling(200, 200, 45);
    Step(crawling, 29);
    EXPECT_EQ(Real(crawling, gml::kSlot_image_index), 0);
    Step(crawling);
    EXPECT_NEAR(Real(crawling, gml::kSlot_image_index), 0.15, 1e-12);
    // The heading is the body's angle plus 90: 45 + 90.
    EXPECT_EQ(Real(crawling, gml::kSlot_direction), 135);
    // The 30th step already made the first raise. After 53 raises the frame is 7.95, after 54 it
    // is 8.1, so 53 more steps are needed, 83 in all.
    EXPECT_EQ(StepToCrawl(crawling), 53) << "54 raises of 0.15 pass 8";
    EXPECT_EQ(Position(crawling), "(200, 200)") << "angle 45: no shift";
    EXPECT_EQ(Real(crawling, gml::kSlot_image_index), 0);
    EXPECT_EQ(Real(crawling, gml::kSlot_can_interact), 1);
    EXPECT_EQ(Conversations(), std::vector<std::string>{"scr_start_dialogue 1"});
    EXPECT_EQ(Count(obj_player), 0u);
    EXPECT_EQ(Count(obj_player_variant_160), 0u);
    std::string forms;
    for (gml::InstanceRecord* record : InstancesOf(obj_player_variant_67))
        forms += Position(record->instance) + " " + std::to_string(Int(record->instance, gml::kSlot_sprite_index)) +
                 " ammo " + Text(Slot(record->instance, gml::kSlot_ammo)) + " worn " +
                 Text(Slot(record->instance, gml::kSlot_worn_mask)) + " show " +
                 Text(Slot(record->instance, gml::kSlot_show_talk_indicator)) + "; ";
    // One string holds place, sprite, rounds, mask and indicator of both forms, so it also fixes
    // their number and their order.
    EXPECT_EQ(forms, "(100, 100) 22 ammo 7 worn 3 show 0; (60, 100) 22 ammo 2 worn 9 show 0; ");

    Step(crawling, 10);
    EXPECT_EQ(Real(crawling, gml::kSlot_image_index), 0) << "held while the box lives";
    EXPECT_EQ(Count(obj_player_variant_67), 2u);
    // The box has to go before the next step, since that step is the one expected to turn the
    // forms back and let the frame run on.
    CloseConversation();
    Step(crawling);
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    forms.clear();
    for (gml::InstanceRecord* record : InstancesOf(obj_player))
        forms += std::to_string(Int(record->instance, gml::kSlot_sprite_index)) + " ammo " +
                 Text(Slot(record->instance, gml::kSlot_ammo)) + " worn " +
                 Text(Slot(record->instance, gml::kSlot_worn_mask)) + "; ";
    EXPECT_EQ(forms, "22 ammo 7 worn 3; 22 ammo 2 worn 9; ");
    EXPECT_NEAR(Real(crawling, gml::kSlot_image_index), 0.15, 1e-12);
    // The same step raises the frame from 0 to 0.15, which lies in the first push window.
    EXPECT_EQ(Real(crawling, gml::kSlot_speed), 0.5) << "the first push";
}

struct ShiftCase {
    const char* name;
    double angle;
    // The expected position after the step, as Position writes it, from a start at (200, 200).
    const char* place;
};

class BossCrawling187Shift : public BossCrawling187, public testing::WithParamInterface<ShiftCase> {};

// When the crawl starts the body shifts 10 px on each axis by its angle; another angle does not shift it.
TEST_P(BossCrawling187Shift, ShiftsByTheBodysAngle)
{
    const ShiftCase& c = GetParam();
    BuildArena();
    Player(40, 40);
    gml::GMLObjectInstance* crawling = Crawling(200, 200, c.angle);
    Slot(crawling, gml::kSlot_wait_timer) = 0;
    // The step raises 8 to 8.15, past the limit, so the crawl and its shift come in this one step.
    Slot(crawling, gml::kSlot_image_index) = 8;
    Step(crawling);
    EXPECT_EQ(Position(crawling), c.place);
}

// The right angles cover the four sign pairs: 0 takes 10 from both axes, 90 takes it from x and
// adds it to y. 300 stands for the angles without a shift.
INSTANTIATE_TEST_SUITE_P(Angles, BossCrawling187Shift,
                         testing::Values(ShiftCase{"Angle0", 0, "(190, 190)"}, ShiftCase{"Angle90", 90, "(190, 210)"},
                                         ShiftCase{"Angle180", 180, "(210, 210)"},
                                         ShiftCase{"Angle270", 270, "(210, 190)"},
                                         ShiftCase{"Angle300", 300, "(200, 200)"}),
                         [](const testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.name); });

struct PushCase {
    const char* name;
    double frame; // after the step's increment
    bool pushes;
};

class BossCrawling187Push : public BossCrawling187, public testing::WithParamInterface<PushCase> {};

// Crawling, it pushes at 0.5 only in the frame windows (0, 3), (5, 9) and above 12.
TEST_P(BossCrawling187Push, PushesInThreeFrameWindows)
{
    const PushCase& c = GetParam();
    BuildArena();
    Player(40, 40);
    gml::GMLObjectInstance* crawling = Crawling(200, 200, 0);
    Slot(crawling, gml::kSlot_sprite_index) = spr_380;
    Slot(crawling, gml::kSlot_wait_timer) = 0;
    // The step adds 0.15 before it tests the window, so the start lies that much lower: for 3.05
    // the slot gets 2.9.
    Slot(crawling, gml::kSlot_image_index) = c.frame - 0.15;
    Step(crawling);
    EXPECT_EQ(Real(crawling, gml::kSlot_speed), c.pushes ? 0.5 : 0);
}

// The frames come in pairs around the inner bounds, such as 2.9 and 3.05 around 3, each less than
// one or two raises from its bound.
INSTANTIATE_TEST_SUITE_P(Frames, BossCrawling187Push,
                         testing::Values(PushCase{"Start", 0.15, true}, PushCase{"Frame2Point9", 2.9, true},
                                         PushCase{"Frame3Point05", 3.05, false}, PushCase{"Frame4Point95", 4.95, false},
                                         PushCase{"Frame5Point1", 5.1, true}, PushCase{"Frame8Point9", 8.9, true},
                                         PushCase{"Frame9Point05", 9.05, false}, PushCase{"Frame11Point9", 11.9, false},
                                         PushCase{"Frame12Point05", 12.05, true}),
                         [](const testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

// Pushing with the way 16 px ahead (along angle + 90) blocked, the body turns 10 degrees; the heading follows in
// the next step.
TEST_F(BossCrawling187, TurnsWhenBlockedAhead)
{
    BuildArena();
    Player(40, 40);
    gml::GMLObjectInstance* crawling = Crawling(200, 200, 0);
    Slot(crawling, gml::kSlot_sprite_index) = spr_380;
    Slot(crawling, gml::kSlot_wait_timer) = 0;
    // With angle 0 the way ahead is 90 degrees, up the screen, so the point 16 px on is (200,
    // 184), the wall's centre.
    Make(obj_wall, 200, 184);
    Step(crawling);
    EXPECT_EQ(Real(crawling, gml::kSlot_image_angle), 10);
    // Still 90 because the step sets the heading from the angle before it turns the body; the new
    // angle 10 gives 100 one step later.
    EXPECT_EQ(Real(crawling, gml::kSlot_direction), 90);
    Step(crawling);
    EXPECT_EQ(Real(crawling, gml::kSlot_direction), 100);
}

struct FinishCase {
    const char* name;
    // wait_timer before the step, which lowers it by one. Counted from 30, step 130 brings it to
    // -100, so -99 is the last value before the finish opens.
    double waitBefore;
    int32_t sprite;
    double distance;
    bool finishes;
};

class BossCrawling187Finish : public BossCrawling187, public testing::WithParamInterface<FinishCase> {};

// From 130 steps after the blow, a player showing sprite 22 within 14 px finishes the boss: every player-family
// instance and the boss go, a 232 takes their place turned by angle + 90.
TEST_P(BossCrawling187Finish, TheExecutionStartsOnlyLateCloseAndUnarmed)
{
    const FinishCase& c = GetParam();
    BuildArena();
    Player(200 + c.distance, 200, obj_player, c.sprite);
    // A second family member far from the boss: it plays no part in the reach test but must vanish
    // with the first when the finish starts.
    Player(20, 20, obj_player_variant_160);
    gml::GMLObjectInstance* crawling = Crawling(200, 200, 30);
    Slot(crawling, gml::kSlot_sprite_index) = spr_380;
    // Raised to 4.15, the frame falls between two push windows, so the body stays put and the
    // distance is the one the case gives.
    Slot(crawling, gml::kSlot_image_index) = 4;
    Slot(crawling, gml::kSlot_wait_timer) = c.waitBefore;
    Step(crawling);
    EXPECT_EQ(Count(obj_boss_part_187), c.finishes ? 0u : 1u);
    EXPECT_EQ(Count(obj_execution_232), c.finishes ? 1u : 0u);
    if (!c.finishes) {
        EXPECT_EQ(Count(obj_player_parent), 2u);
        return;
    }
    // The execution is itself counted under the player family, so 1 means that both earlier
    // members are gone.
    EXPECT_EQ(Count(obj_player_parent), 1u) << "only the execution";
    gml::GMLObjectInstance* execution = First(obj_execution_232);
    EXPECT_EQ(Position(execution), "(200, 200)");
    // The boss's angle 30 plus 90.
    EXPECT_EQ(Real(execution, gml::kSlot_image_angle), 120);
}

// The first case meets all three conditions and each other case breaks one. A distance of exactly
// 14 already fails, so the reach is a strict bound.
INSTANTIATE_TEST_SUITE_P(Cases, BossCrawling187Finish,
                         testing::Values(FinishCase{"At130Steps", -99, spr_22, 10, true},
                                         FinishCase{"At129Steps", -98, spr_22, 10, false},
                                         FinishCase{"ArmedAgain", -99, spr_94, 10, false},
                                         FinishCase{"Beyond14", -99, spr_22, 14, false}),
                         [](const testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

} // namespace
