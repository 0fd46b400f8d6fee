/*
 * Tests two self-playing executions, 777 and 639, whose step handlers produce sounds, sparks or
 * gore as the frame advances and finally replace the execution with a corpse and a player. Most
 * tests write the frame, and for 777 also body_state, to enter the scene just before the moment of
 * interest, then take one or a few steps. Scripted draws are consumed in order, so each list
 * mirrors the order in which the handler asks for them. Draw tests capture the sprites instead.
 * Only the spray test of 639 runs from creation to the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/objects/executions/SelfPlayingWorld.h"

namespace {

using namespace executiontest;
using enemytest::DrawList;
using gml::Global;

// Shared by the tests of both objects; the room is plain and each test creates its own execution
// in it.
class Sustained : public SelfPlayingWorld {
protected:
    void SetUp() override
    {
        SelfPlayingWorld::SetUp();
        BuildSelfPlayingRoom(std::vector<std::string>(10, std::string(10, '.')));
    }
    // Sparks show their random turn in image_angle, which is how the tests tell which draw reached
    // which spark.
    static double Angle(gml::GMLObjectInstance* spark) { return Real(spark, gml::kSlot_image_angle); }
};

// Chance(3) and Chance(5) are round(random(n)) = 2.
constexpr int32_t kChance3 = DrawOf(2, 3);
// A chance is won only when the rounded value is exactly 2, so a scripted 0 always loses it. That
// is why 0 stands for "no new spark" in the lists below.
constexpr int32_t kChance5 = DrawOf(2, 5);

// ---- 777 ----

// The strike at frame 4: sound 62, the aqua pool at half alpha and frame 19 20 px ahead, four faint sparks; the
// afterglow of the same step re-turns the newest spark and starts the victim's frames.
TEST_F(Sustained, StrikeOf777)
{
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_777);
    // Just short of 4, so that this one step crosses the strike frame.
    Slot(execution, gml::kSlot_image_index) = 3.9;
    // Six draws in order: a turn for each of the four sparks, the lost chance for a fifth, then
    // the turn given again to the newest.
    ScriptRandom({DrawOf(10, 360), DrawOf(20, 360), DrawOf(30, 360), DrawOf(40, 360), 0, DrawOf(50, 360)});
    Step(execution, obj_execution_777);
    EXPECT_EQ(SoundLines(), std::vector<std::string>{"sound play 62 snd_62 gain 1"});
    EXPECT_EQ(Real(execution, gml::kSlot_body_state), 1.0);
    ASSERT_EQ(Count(obj_gore_16), 1u);
    gml::GMLObjectInstance* pool = First(obj_gore_16);
    EXPECT_EQ(Position(pool), "(60, 40)");
    EXPECT_EQ(Real(pool, gml::kSlot_image_alpha), 0.5);
    EXPECT_EQ(Real(pool, gml::kSlot_image_index), 19.0);
    EXPECT_TRUE(Slot(pool, gml::kSlot_image_blend) == gml::c_aqua);
    std::vector<gml::InstanceRecord*> sparks = InstancesOf(obj_gore_849);
    ASSERT_EQ(sparks.size(), 4u);
    for (gml::InstanceRecord* spark : sparks) {
        EXPECT_EQ(Position(spark->instance), "(60, 40)");
        EXPECT_EQ(Real(spark->instance, gml::kSlot_image_speed), 0.15);
        EXPECT_EQ(Real(spark->instance, gml::kSlot_image_alpha), 0.15);
    }
    EXPECT_NEAR(Angle(sparks[0]->instance), 10, 0.02);
    // The fourth spark was created at 40; the last draw of the step overwrites that with 50, while
    // the first keeps its 10.
    EXPECT_NEAR(Angle(sparks[3]->instance), 50, 0.02) << "the newest turned again by the afterglow";
    EXPECT_NEAR(Real(execution, gml::kSlot_execution_count), 0.2, 1e-12);
}

// Later steps: a spark on the chance, the newest re-turned every step, and a spark already gone takes nothing.
TEST_F(Sustained, AfterglowOf777)
{
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_777);
    Slot(execution, gml::kSlot_image_index) = 5;
    // With body_state already 1 the strike counts as done, so these steps run only the afterglow;
    // the empty sound list at the end confirms it.
    Slot(execution, gml::kSlot_body_state) = 1;
    // Two draws a step. The first step wins its chance and turns the new spark to 60; the second
    // loses it and turns the same spark to 70.
    ScriptRandom({kChance3, DrawOf(60, 360), 0, DrawOf(70, 360)});
    Step(execution, obj_execution_777);
    ASSERT_EQ(Count(obj_gore_849), 1u);
    gml::GMLObjectInstance* spark = First(obj_gore_849);
    EXPECT_NEAR(Angle(spark), 60, 0.02);
    EXPECT_EQ(Real(spark, gml::kSlot_image_alpha), 0.15);
    Step(execution, obj_execution_777);
    EXPECT_EQ(Count(obj_gore_849), 1u);
    EXPECT_NEAR(Angle(spark), 70, 0.02);
    gml::instance_destroy(spark);
    // Flushed so that the spark is really gone before the next step tries to turn it.
    gml::instance_destroy_flush();
    ScriptRandom({0, DrawOf(80, 360)});
    Step(execution, obj_execution_777);
    EXPECT_EQ(Count(obj_gore_849), 0u);
    EXPECT_TRUE(SoundLines().empty());
    // Three steps at 0.2 each, including the one whose spark was missing.
    EXPECT_NEAR(Real(execution, gml::kSlot_execution_count), 0.6, 1e-12);
}

// The victim's frame rises by 0.2 from the strike; at 13 it goes back to 6 (only reached by a longer run).
TEST_F(Sustained, VictimOf777RunsItsFramesAndWraps)
{
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_777);
    Slot(execution, gml::kSlot_image_index) = 5;
    Slot(execution, gml::kSlot_body_state) = 1;
    Slot(execution, gml::kSlot_execution_count) = 13;
    ScriptRandom({0, 0});
    Step(execution, obj_execution_777);
    // Exactly 6, so nothing of the old frame is carried over the wrap.
    EXPECT_EQ(Real(execution, gml::kSlot_execution_count), 6.0);
    Slot(execution, gml::kSlot_execution_count) = 11.9;
    enemytest::SpriteItemLog log;
    CallDraw(execution, obj_execution_777);
    // Four sprites for two people: item 0 belongs to the victim and item 2 to the execution
    // itself. They use separate frames, 11.9 cut to 11 for the victim and image_index 5 for the
    // other.
    ASSERT_EQ(log.items.size(), 4u) << "no mask chosen";
    EXPECT_EQ(log.items[0].spriteIndex, spr_1304);
    EXPECT_EQ(log.items[0].subimage, 11);
    EXPECT_FLOAT_EQ(log.items[0].x, 41);
    EXPECT_EQ(log.items[2].spriteIndex, kSelfSprite);
    EXPECT_EQ(log.items[2].subimage, 5);
}

// The end: the animating corpse 1298, the player with sprite 1286, no pool, 1000 at multiplier 1.
TEST_F(Sustained, EndOf777)
{
    Global(gml::kGlobal_mask_chosen) = 1;
    Global(gml::kGlobal_mask_number) = 2;
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_777, 40, 40, 90);
    Slot(execution, gml::kSlot_image_index) = 13;
    // Marks the strike as done, so the step does not make the strike's pool and the count of 0
    // below speaks for the end alone.
    Slot(execution, gml::kSlot_body_state) = 1;
    Step(execution, obj_execution_777);
    EXPECT_EQ(Count(obj_execution_777), 0u);
    EXPECT_EQ(Count(obj_gore_16), 0u) << "no pool at the end";
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), spr_1298);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 0.0);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_speed), 0.15);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 90.0);
    gml::GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_1286);
    EXPECT_EQ(Real(player, gml::kSlot_facing), 77.0);
    EXPECT_EQ(Real(player, gml::kSlot_worn_mask), 2.0);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 30.0);
    EXPECT_EQ(Global(gml::kGlobal_exit_direction).ToReal(), -90.0);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), "+1000<1474>");
    // 400 of the 1000 are kill points.
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 1000.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 400.0);
    EXPECT_EQ(Captions(), std::vector<std::string>{"<1517>"});
}

// ---- 639 ----

TEST_F(Sustained, SoundOf639AtItsCreation)
{
    // Uses the plain Create instead of MakeSelfPlaying, so the sound can only come from the
    // creation itself and the angle is still 0.
    gml::InstanceRecord* record = Create(obj_execution_639, 40, 40);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(SoundLines(), std::vector<std::string>{"sound play 61 snd_61 gain 1"});
    EXPECT_EQ(Slot(record->instance, gml::kSlot_image_angle).ToReal(), 0.0) << "before the creator sets anything";
}

// With every chance failing, the steps that spray are those that draw: from the 15th (frame just above 3) to the
// 85th (just below 17); the flying gore comes only while the frame is below 4 (steps 15 to 19).
TEST_F(Sustained, SprayOf639LastsFromFrameThreeToSeventeen)
{
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_639);
    // Half the range divided by 8 is a sixteenth: about 0.19 of 3 and 0.31 of 5, both rounding to
    // 0, so every chance is lost. The count is two chance draws in each of 71 steps plus four
    // draws for each of 5 flying pieces, 162 in all.
    ScriptRandom(std::vector<int32_t>(71 * 2 + 5 * 4, DrawOf(1, 2) / 8));
    std::vector<int32_t> spraySteps, goreSteps;
    int32_t end = 0;
    // Frames rise by 0.2 a step: 15 steps reach 3, 20 reach 4 and 85 reach 17. Repeated adding of
    // 0.2 leaves tiny errors, which put step 15 just above 3 and step 85 just below 17, so both
    // still spray.
    for (int32_t step = 1; step <= 120 && end == 0; ++step) {
        const int32_t draws = GetRandomDrawCount();
        const size_t gore = Count(obj_gore_13);
        Step(execution, obj_execution_639);
        if (Count(obj_execution_639) == 0)
            end = step;
        // A lost chance leaves no instance behind, so the draw counter is the only trace of a
        // spraying step.
        if (GetRandomDrawCount() != draws)
            spraySteps.push_back(step);
        if (Count(obj_gore_13) != gore)
            goreSteps.push_back(step);
    }
    ASSERT_FALSE(spraySteps.empty());
    EXPECT_EQ(spraySteps.front(), 15);
    EXPECT_EQ(spraySteps.back(), 85);
    EXPECT_EQ(spraySteps.size(), 71u);
    EXPECT_EQ(goreSteps, (std::vector<int32_t>{15, 16, 17, 18, 19}));
    EXPECT_EQ(Count(obj_gore_32) + Count(obj_gore_15), 0u);
    EXPECT_EQ(end, 97);
}

// Both chances won, frame past 4, the body lying at 90: a spurt turned 70 back plus 20, a drop flying 70 back minus
// 10 at speed 2 and scale 0.75, both at the point 24 px ahead.
TEST_F(Sustained, ChancesOf639)
{
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_639, 40, 40, 90);
    // The next step is past frame 4, so no obj_gore_13 is thrown and the first draw is the spurt's
    // chance.
    Slot(execution, gml::kSlot_image_index) = 9.9;
    // The spurt takes the first four draws: its chance, two centred ones that leave the point
    // unshifted, and its turn. The drop takes the other six: chance, two centred ones, direction,
    // speed and scale.
    ScriptRandom({kChance5, DrawOf(1, 2), DrawOf(1, 2), DrawOf(20, 40), kChance3, DrawOf(1, 2), DrawOf(1, 2),
                  DrawOf(10, 40), DrawOf(2, 4), DrawOf(0.25, 0.5)});
    Step(execution, obj_execution_639);
    ASSERT_EQ(Count(obj_gore_32), 1u);
    gml::GMLObjectInstance* spurt = First(obj_gore_32);
    EXPECT_NEAR(Real(spurt, gml::kSlot_y), 16, 0.05);
    // 90 - 70 + 20 = 40; the drop's direction below is 90 - 70 - 10 = 10.
    EXPECT_NEAR(Real(spurt, gml::kSlot_image_angle), 40, 1e-3);
    EXPECT_EQ(Count(obj_gore_13), 0u);
    ASSERT_EQ(Count(obj_gore_15), 1u);
    gml::GMLObjectInstance* drop = First(obj_gore_15);
    EXPECT_NEAR(Real(drop, gml::kSlot_x), 40, 0.05);
    EXPECT_NEAR(Real(drop, gml::kSlot_direction), 10, 1e-3);
    EXPECT_NEAR(Real(drop, gml::kSlot_speed), 2, 1e-3);
    EXPECT_NEAR(Real(drop, gml::kSlot_image_xscale), 0.75, 1e-3);
    // Compared with each other instead of with a number: both scales must come from one draw, and
    // the drop must point where it flies.
    EXPECT_EQ(Real(drop, gml::kSlot_image_yscale), Real(drop, gml::kSlot_image_xscale));
    EXPECT_EQ(Real(drop, gml::kSlot_image_angle), Real(drop, gml::kSlot_direction));
}

// Pairs the sprite the execution has at its end with the corpse sprite it must leave.
struct End639Case {
    const char* name;
    int32_t sprite;
    int32_t corpse;
};

class Sustained639End : public Sustained, public testing::WithParamInterface<End639Case> {};

// The corpse's own create mirrors it here; 639 puts it back to 1 and shows frame 3. 1100 at multiplier 1.
TEST_P(Sustained639End, CorpseUnmirroredAndElevenHundred)
{
    const End639Case& c = GetParam();
    // Registered before the step that creates the corpse. It sets the mirrored scale, so the later
    // check for 1 passes only if 639 writes the scale after the corpse's create event has run.
    On(obj_corpse, gml::eGMLEvent_Create, 0, [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        gml::Var(self, gml::kSlot_image_yscale) = -1;
    });
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_639);
    Slot(execution, gml::kSlot_sprite_index) = c.sprite;
    Slot(execution, gml::kSlot_image_index) = 19;
    Step(execution, obj_execution_639);
    EXPECT_EQ(Count(obj_execution_639), 0u);
    ASSERT_EQ(Count(obj_gore_16), 1u);
    // The angle is 0 here, so 24 px ahead of (40, 40) is (64, 40).
    EXPECT_EQ(Position(First(obj_gore_16)), "(64, 40)");
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), c.corpse);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_yscale), 1.0);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 3.0);
    gml::GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_1100);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 30.0);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), "+1100<1474>");
    // 600 bonus points and 500 kill points; 777 gives 400 kill points for its 1000.
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 1100.0);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 600.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 500.0);
}

INSTANTIATE_TEST_SUITE_P(Sprites, Sustained639End,
                         testing::Values(End639Case{"OwnSprite", spr_1091, spr_1103},
                                         End639Case{"Sprite1449", spr_1449, spr_1450}),
                         [](const testing::TestParamInfo<End639Case>& info) { return info.param.name; });

// The shared person draw shows the worn mask only when one was chosen.
TEST_F(Sustained, DrawOf639MaskOnlyWhenChosen)
{
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_639);
    Slot(execution, gml::kSlot_image_index) = 7.5;
    for (int32_t chosen : {0, 1}) {
        Global(gml::kGlobal_mask_chosen) = chosen;
        // Created anew in each pass, so the sprites of the first draw are not counted in the
        // second.
        enemytest::SpriteItemLog log;
        CallDraw(execution, obj_execution_639);
        ASSERT_GE(log.items.size(), 2u);
        EXPECT_EQ(log.items[0].subimage, 7);
        EXPECT_FLOAT_EQ(log.items[0].x, 41);
        // Shadow and body are the two sprites drawn in both passes; anything beyond them is the
        // mask, expected only in the second.
        EXPECT_EQ(log.items.size() > 2, chosen == 1);
    }
}

} // namespace
