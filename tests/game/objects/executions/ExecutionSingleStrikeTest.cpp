/*
 * Tests the executions that play by themselves and land one strike, with a table row for each
 * object's differences. The end tests put the execution on its last frame and check the corpse,
 * the player and the points; the strike tests put it just before the blow and check sounds, shake
 * and blood. body_state links the two: the strike sets it to 1, and from then on no second strike
 * follows. The draw tests follow the victim's own frame, which execution_count holds and which,
 * for some objects, moves on with each draw and not with each step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/GoldenLines.h"
#include "tests/game/objects/executions/SelfPlayingWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace executiontest;
using enemytest::DrawList;
using enemytest::SpriteItemLog;
using gml::Global;

class SingleStrike : public SelfPlayingWorld {
protected:
    void SetUp() override
    {
        SelfPlayingWorld::SetUp();
        // 10 by 10 open cells: nothing blocks the player, so the end tests find it exactly where
        // the execution was.
        BuildSelfPlayingRoom(std::vector<std::string>(10, std::string(10, '.')));
    }
};

// ---- The end: member table 2 and the points ----

struct EndCase {
    const char* name;
    int32_t object;
    // The last frame; a step taken from here ends the execution.
    double end;
    int32_t corpse;
    double corpseFrame; // a random one is drawn as 1
    bool randomFrame;
    int32_t player;
    int32_t playerSprite; // -1: left as its create made it
    // Whether the player's facing becomes 77; a false row requires that it does not.
    bool facing;
    // Whether the player gets the chosen mask 5 together with has_mask.
    bool masks;
    double creatorAmmo;   // set on the execution by its creator (-1: not set)
    // 0 and -1 differ: 839 hands on an ammo of 0, while -1 means the slot must stay undefined.
    double playerAmmo;    // -1: not handed on
    double override;      // -1: left
    double delay;
    // The sum of the next two fields, as the multiplier is 1: 600 + 400 gives +1000.
    std::string popup;
    double bonus;
    double kill;
};

class SingleStrikeEnd : public SingleStrike, public testing::WithParamInterface<EndCase> {};

// Multiplier 1, mask 5 chosen, two kills so far: the end step leaves the pool 24 px ahead, the corpse and the
// member's player at the body, the popup 12 px above it, and books the kill at the old kill count.
TEST_P(SingleStrikeEnd, LeavesCorpseAndPlayerAndBooksTheKill)
{
    const EndCase& c = GetParam();
    Global(gml::kGlobal_mask_chosen) = 1;
    Global(gml::kGlobal_mask_number) = 5;
    // With two kills booked the new one belongs in entry 2 of the kill positions, and the count
    // ends at 3.
    Global(gml::kGlobal_kill_count) = 2;
    // A timer nearly run out and a combo of 1, to show that the kill refills the one to 240 and
    // raises the other to 2.
    Global(gml::kGlobal_combo_timer) = 7;
    Global(gml::kGlobal_combo_count) = 1;
    gml::GMLObjectInstance* execution = MakeSelfPlaying(c.object);
    // A negative value leaves the slot unset, as for an execution whose creator gave it no ammo.
    if (c.creatorAmmo >= 0)
        Slot(execution, gml::kSlot_ammo) = c.creatorAmmo;
    Slot(execution, gml::kSlot_image_index) = c.end;
    // Marks the strike as done. The frame was set by hand past the strike frame, and without this
    // mark the step could still strike and use random numbers.
    Slot(execution, gml::kSlot_body_state) = 1;
    // A draw of 1 out of 2 gives frame 1; members with a fixed corpse frame ask for no number.
    if (c.randomFrame)
        ScriptRandom({DrawOf(1, 2)});
    Step(execution, c.object);
    EXPECT_EQ(Count(c.object), 0u) << "destroyed in its end step";
    // The end step neither strikes nor plays a sound of its own.
    EXPECT_TRUE(SoundLines().empty()) << "no strike in the end step";

    ASSERT_EQ(Count(obj_gore_16), 1u);
    // 40 + 24, along the body's angle of 0.
    EXPECT_EQ(Position(First(obj_gore_16)), "(64, 40)");
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), c.corpse);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), c.corpseFrame);

    gml::GMLObjectInstance* player = First(c.player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Position(player), "(40, 40)") << "free: not moved";
    if (c.playerSprite >= 0)
        EXPECT_EQ(Int(player, gml::kSlot_sprite_index), c.playerSprite);
    else
        EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_43) << "the object's own sprite";
    EXPECT_EQ(Real(player, gml::kSlot_facing) == 77, c.facing);
    // Both slots have to match for a true row; for a false row it is enough that one of them does
    // not.
    EXPECT_EQ(Real(player, gml::kSlot_worn_mask) == 5 && Real(player, gml::kSlot_has_mask) == 1, c.masks);
    if (c.playerAmmo >= 0) {
        // The type is checked before the value, so that a missing ammo is not taken for the 0 that
        // 839 hands on.
        ASSERT_NE(Slot(player, gml::kSlot_ammo).GetType(), gml::eGMLVarType_Undefined) << "handed on";
        EXPECT_EQ(Real(player, gml::kSlot_ammo), c.playerAmmo);
    } else {
        EXPECT_EQ(Slot(player, gml::kSlot_ammo).GetType(), gml::eGMLVarType_Undefined);
    }
    if (c.override >= 0)
        EXPECT_EQ(Real(player, gml::kSlot_weapon_index_override), c.override);
    else
        EXPECT_EQ(Slot(player, gml::kSlot_weapon_index_override).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), c.delay);
    // 0 - 180, away from the body and not wrapped into 0 to 360.
    EXPECT_EQ(Global(gml::kGlobal_exit_direction).ToReal(), -180.0);

    gml::GMLObjectInstance* popup = First(obj_score_popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Position(popup), "(40, 28)");
    EXPECT_EQ(Text(Slot(popup, gml::kSlot_title_text)), c.popup);
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), c.bonus + c.kill);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), c.bonus);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), c.kill);
    EXPECT_EQ(Global(gml::kGlobal_combo_timer).ToReal(), 240.0);
    EXPECT_EQ(Global(gml::kGlobal_combo_count).ToReal(), 2.0);
    // Entry 2 is the count before this kill; raising the count first would put the place one entry
    // too far.
    EXPECT_EQ(Global(gml::kGlobal_kill_x).ReadIndex(2).ToReal(), 40.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_y).ReadIndex(2).ToReal(), 40.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_count).ToReal(), 3.0);
    EXPECT_EQ(Captions(), std::vector<std::string>{"<1517>"});
}

// 210 earns mostly kill points, 200 + 1200 = 1400; the others get 600 + 400. 609 and 611 bring
// back obj_player_variant_589 with the ammo their creator gave them, but only 609 passes the mask
// on as well. 839 sets ammo 0 and weapon_index_override 5 itself.
INSTANTIATE_TEST_SUITE_P(
    Members, SingleStrikeEnd,
    testing::Values(
        EndCase{"E205", obj_execution_205, 8, spr_421, 3, false, obj_player, spr_322, true, true, -1, -1, -1, 10,
                "+1000<1474>", 600, 400},
        EndCase{"E207", obj_execution_207, 15, spr_425, 3, false, obj_player, spr_168, true, true, -1, -1, -1, 30,
                "+1000<1474>", 600, 400},
        EndCase{"E209CorpseOf438", obj_execution_209, 8, spr_438, 3, false, obj_player, spr_302, true, true, -1, -1,
                -1, 30, "+1000<1474>", 600, 400},
        EndCase{"E210", obj_execution_210, 19, spr_437, 15, false, obj_player, spr_1, true, true, -1, -1, -1, 30,
                "+1400<1474>", 200, 1200},
        EndCase{"E609", obj_execution_609, 8, spr_1070, 11, false, obj_player_variant_589, -1, false, true, 9, 9, -1,
                10, "+1000<1474>", 600, 400},
        EndCase{"E773", obj_execution_773, 8, spr_1070, 11, false, obj_player, spr_1292, true, true, -1, -1, -1, 10,
                "+1000<1474>", 600, 400},
        EndCase{"E208", obj_execution_208, 7, spr_416, 1, true, obj_player, spr_109, true, true, -1, -1, -1, 30,
                "+1000<1474>", 600, 400},
        EndCase{"E611", obj_execution_611, 7, spr_416, 1, true, obj_player_variant_589, -1, false, false, 9, 9, -1, 30,
                "+1000<1474>", 600, 400},
        EndCase{"E839OwnAmmoZero", obj_execution_839, 13, spr_1432, 1, true, obj_player, spr_162, true, false, -1, 0,
                5, 30, "+1000<1474>", 600, 400}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// The player's spot overlaps a wall west of the body lying west: it is moved east, away from the body, one pixel at
// a time, and stays 16 px out when that does not free it.
struct PushCase {
    const char* name;
    double x;
    // From 94 six steps reach 100, where the mask's left edge at 96 clears the wall. From 60 all
    // 16 steps end at 76, still inside it.
    double playerX;
};

// Based on SelfPlayingWorld directly, since the test builds a room with walls in place of the open
// one.
class SingleStrikePush : public SelfPlayingWorld, public testing::WithParamInterface<PushCase> {};

TEST_P(SingleStrikePush, PlayerSteppedOutAwayFromTheBody)
{
    BuildSelfPlayingRoom({"..........", "..####....", ".........."});
    // The body points west at 180, so away from it is east, along the row of walls at y 24.
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_205, GetParam().x, 24, 180);
    // Frame 8 is the last one of 205, so a single step brings the player back.
    Slot(execution, gml::kSlot_image_index) = 8;
    Step(execution, obj_execution_205);
    ASSERT_NE(First(obj_player), nullptr);
    EXPECT_EQ(Position(First(obj_player)), "(" + enemytest::Number(GetParam().playerX) + ", 24)");
}

// Walls span x 32..96; the player's 8 x 8 mask clears them from x 100.
INSTANTIATE_TEST_SUITE_P(Spots, SingleStrikePush,
                         testing::Values(PushCase{"Free", 110, 110}, PushCase{"FreedAfterSix", 94, 100},
                                         PushCase{"SixteenAtMost", 60, 76}),
                         [](const testing::TestParamInfo<PushCase>& info) { return info.param.name; });

// ---- The strike: member table 3 ----

struct StrikeCase {
    const char* name;
    int32_t object;
    // The frame at which the blow lands; the test starts a tenth before it.
    double strike;
    std::string thirdSound; // empty: none
    double shake;           // 99: left alone
    // The range of the random part in the loop's bound; the test draws 0.5 of it each time.
    double loopRange;
    // The passes of that loop: a base of 3 with 0.5 added lets 0, 1, 2 and 3 through, which makes
    // four.
    size_t spurts;
    // With the jitter at 0 all spurts of a row land here: 24 px ahead of the body gives 64, 18 px
    // gives 58.
    double spurtX, spurtY;
    double spurtAngle; // NAN: not turned
    size_t shards;
    // 1 and 3 start the victim's fall from frame 1 up to frame 3. An unchanged 0.5 means that the
    // strike left the count alone.
    double count, limit; // execution_count and execution_step after it (0.5 and 0 before)
};

class SingleStrikeBlow : public SingleStrike, public testing::WithParamInterface<StrikeCase> {};

// The bounds of the Loop are drawn as base + 0.5 (one pass more than the base), jitters as 0, a turned spurt's angle
// as 10 of 20 (208, 611) or 90 of 360 (839), shards as 45 degrees at speed 1.5.
TEST_P(SingleStrikeBlow, SoundsShakeAndBloodOnce)
{
    const StrikeCase& c = GetParam();
    gml::GMLObjectInstance* execution = MakeSelfPlaying(c.object);
    // Just short of the strike frame, so that the step below is the one that reaches it.
    Slot(execution, gml::kSlot_image_index) = c.strike - 0.1;
    // Neither 0 nor 1, so a count that the strike sets can be told from one it leaves.
    Slot(execution, gml::kSlot_execution_count) = 0.5;
    // NAN equals nothing, not even itself, so the marker has to be tested with isnan.
    const bool turned = !std::isnan(c.spurtAngle);
    // The numbers are queued in the order the strike uses them: the sound, then the spurts, then
    // the shards. For 205 that makes 1 + 4 x 3 + 1 + 4 x 4 = 30.
    DrawList draws;
    draws.Then(0); // choose: sound 7
    for (size_t i = 0; i < c.spurts; ++i) {
        // The bound is drawn anew before each pass, so every spurt brings its own bound draw ahead
        // of its two jitters. A draw of 1 out of 2 is the middle and moves nothing.
        draws.Then(DrawOf(0.5, c.loopRange)).Then(DrawOf(1, 2)).Then(DrawOf(1, 2));
        if (turned)
            draws.Then(c.object == obj_execution_839 ? DrawOf(90, 360) : DrawOf(10, 20));
    }
    // The check that ends the loop draws a bound as well. Without this number the first shard
    // would lose one of its own.
    draws.Then(DrawOf(0.5, c.loopRange));
    // Each shard takes two jitters, a direction and a speed. Their loop draws no bound, so no
    // closing number follows.
    for (size_t i = 0; i < c.shards; ++i)
        draws.Then(DrawOf(1, 2)).Then(DrawOf(1, 2)).Then(DrawOf(45, 360)).Then(DrawOf(1.5, 3));
    ScriptRandom(draws);
    Step(execution, c.object);

    // The first draw, 0, chose sound 7; sound 6 follows it for all members.
    std::vector<std::string> sounds = {"sound play 7 snd_7 gain 1", "sound play 6 snd_6 gain 1"};
    if (!c.thirdSound.empty())
        sounds.push_back(c.thirdSound);
    EXPECT_EQ(SoundLines(), sounds);
    // The mark that keeps later steps from striking again.
    EXPECT_EQ(Real(execution, gml::kSlot_body_state), 1.0);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), c.shake);
    EXPECT_EQ(Real(execution, gml::kSlot_execution_count), c.count);
    EXPECT_EQ(Real(execution, gml::kSlot_execution_step), c.limit);
    std::vector<gml::InstanceRecord*> spurts = InstancesOf(obj_gore_32);
    ASSERT_EQ(spurts.size(), c.spurts);
    for (gml::InstanceRecord* spurt : spurts) {
        // lengthdir reads a sine table: within a twentieth.
        EXPECT_NEAR(Real(spurt->instance, gml::kSlot_x), c.spurtX, 0.05);
        // -5 degrees points downward on the screen, so the spurts of 210 lie about 1.13 px below
        // the body.
        EXPECT_NEAR(Real(spurt->instance, gml::kSlot_y), c.spurtY, 0.05);
        if (turned)
            EXPECT_NEAR(Real(spurt->instance, gml::kSlot_image_angle), c.spurtAngle, 1e-3);
        else
            EXPECT_EQ(Real(spurt->instance, gml::kSlot_image_angle), 0.0);
    }
    std::vector<gml::InstanceRecord*> shards = InstancesOf(obj_gore_13);
    ASSERT_EQ(shards.size(), c.shards);
    for (gml::InstanceRecord* shard : shards) {
        // The shards start at the same x as the spurts, their jitter being 0 too.
        EXPECT_NEAR(Real(shard->instance, gml::kSlot_x), c.spurtX, 0.05);
        EXPECT_NEAR(Real(shard->instance, gml::kSlot_direction), 45, 1e-3);
        EXPECT_NEAR(Real(shard->instance, gml::kSlot_speed), 1.5, 1e-3);
        // A shard is turned the way it flies.
        EXPECT_EQ(Real(shard->instance, gml::kSlot_image_angle), Real(shard->instance, gml::kSlot_direction));
    }

    // The frame is now past the strike and body_state is 1, so this step must add neither a sound
    // nor a spurt. No further numbers are queued for it.
    Step(execution, c.object);
    EXPECT_EQ(SoundLines().size(), sounds.size()) << "no second strike";
    EXPECT_EQ(Count(obj_gore_32), c.spurts);
}

const std::string kSound17 = "sound play 17 snd_17 gain 1";

// 205, 207 and 209 start the victim's fall with count 1 and limit 3. 210 ends with the limit of 3
// but keeps its count, and the others change neither. Just 208, 611 and 839 turn their spurts;
// they also throw no shards and leave the shake alone.
INSTANTIATE_TEST_SUITE_P(
    Members, SingleStrikeBlow,
    testing::Values(
        StrikeCase{"E205", obj_execution_205, 5, kSound17, 8, 3, 4, 64, 40, NAN, 4, 1, 3},
        StrikeCase{"E609", obj_execution_609, 5, kSound17, 8, 3, 4, 64, 40, NAN, 4, 0.5, 0},
        StrikeCase{"E773", obj_execution_773, 5, kSound17, 8, 3, 4, 64, 40, NAN, 4, 0.5, 0},
        StrikeCase{"E207", obj_execution_207, 5, kSound17, 5, 3, 4, 64, 40, NAN, 4, 1, 3},
        StrikeCase{"E209", obj_execution_209, 5, kSound17, 5, 3, 4, 64, 40, NAN, 4, 1, 3},
        // 13 px along -5 degrees; the victim's frame stays where it followed the execution to.
        StrikeCase{"E210", obj_execution_210, 16, "", 2, 3, 4, 40 + 13 * std::cos(5 * M_PI / 180),
                   40 + 13 * std::sin(5 * M_PI / 180), NAN, 4, 0.5, 3},
        StrikeCase{"E208", obj_execution_208, 4, "", 99, 2, 3, 58, 40, -100, 0, 0.5, 0},
        StrikeCase{"E611", obj_execution_611, 4, "", 99, 2, 3, 58, 40, -100, 0, 0.5, 0},
        StrikeCase{"E839", obj_execution_839, 12, "sound play 35 snd_35 gain 1", 99, 2, 3, 58, 40, 90, 0, 0.5, 0}),
    [](const testing::TestParamInfo<StrikeCase>& info) { return info.param.name; });

// ---- The draw ----

// The victim's frame in each frame, read from its normal pass in the last view's draw (no mask: four items a draw).
std::vector<int32_t> VictimFrames(SelfPlayingWorld* world, gml::GMLObjectInstance* execution, int32_t object,
                                  int32_t frames, int32_t views)
{
    std::vector<int32_t> seen;
    for (int32_t frame = 0; frame < frames; ++frame) {
        // A new log for each frame, filled by all of its views, so the index below starts from 0
        // again.
        SpriteItemLog log;
        for (int32_t view = 0; view < views; ++view)
            world->CallDraw(execution, object);
        // A draw without a mask gives the victim's shadow, the victim, the execution's shadow and
        // the execution. Item 1 is therefore the victim for one view and item 5 for the second of
        // two; at() fails loudly if a draw gave fewer items.
        seen.push_back(log.items.at(size_t(4 * (views - 1) + 1)).subimage);
    }
    return seen;
}

TEST_F(SingleStrike, VictimFallsFromOneToThreeByAFifthPerDraw)
{
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_205);
    // Set by hand to what the strike leaves, so the fall can be watched without stepping the
    // execution.
    Slot(execution, gml::kSlot_execution_count) = 1;
    Slot(execution, gml::kSlot_execution_step) = 3;
    // 1 + 5 x 0.2 sums to 1.9999999999999998: still frame 1 in the fifth draw.
    EXPECT_EQ(VictimFrames(this, execution, obj_execution_205, 11, 1),
              (std::vector<int32_t>{1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3}));
    // Two frames above the start take ten draws of 0.2; the eleventh still shows frame 3 because
    // the limit of 3 stops the count.
    EXPECT_GE(Real(execution, gml::kSlot_execution_count), 3.0);
}

// The count rises in the draw handler, so two views raise it by 0.4 a frame. The second view shows
// 1.4, 1.8, 2.2, 2.6 and then 3, where one view would need twice as many frames.
TEST_F(SingleStrike, TwoViewsDrawTheFallTwiceAsFast)
{
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_209);
    Slot(execution, gml::kSlot_execution_count) = 1;
    Slot(execution, gml::kSlot_execution_step) = 3;
    EXPECT_EQ(VictimFrames(this, execution, obj_execution_209, 6, 2), (std::vector<int32_t>{1, 1, 2, 2, 3, 3}));
    enemytest::SpriteItemLog log;
    CallDraw(execution, obj_execution_209);
    EXPECT_EQ(log.items.at(1).spriteIndex, spr_425) << "209 draws its victim from 425, leaves a corpse of 438";
}

// 210's victim shows the execution's own frame until the strike frame; after it, the last followed frame (15.9).
TEST_F(SingleStrike, VictimOf210FollowsTheExecutionFrameUpToFifteen)
{
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_210);
    // 106 steps of 0.15 bring the frame to 15.9, the last one before the strike at 16.
    for (int32_t step = 1; step <= 106; ++step) {
        Step(execution, obj_execution_210);
        ASSERT_EQ(Real(execution, gml::kSlot_execution_count), Real(execution, gml::kSlot_image_index)) << step;
    }
    // The strike comes in the next step and uses 30 numbers: the sound, three for each of four
    // spurts, the check that ends their loop and four for each of four shards. 0.5 out of 3 as the
    // bound gives exactly those four spurts.
    ScriptRandom(std::vector<int32_t>(1 + 4 * 3 + 1 + 4 * 4, DrawOf(0.5, 3)));
    // The first of these steps strikes and stops the following; the second shows that the count
    // stays at 15.9 while the execution moves on.
    Step(execution, obj_execution_210);
    Step(execution, obj_execution_210);
    EXPECT_NEAR(Real(execution, gml::kSlot_execution_count), 15.9, 1e-9);
    EXPECT_GT(Real(execution, gml::kSlot_image_index), 16.0);
    Slot(execution, gml::kSlot_image_yscale) = -1;
    SpriteItemLog log;
    CallDraw(execution, obj_execution_210);
    ASSERT_GE(log.items.size(), 4u);
    EXPECT_EQ(log.items[1].spriteIndex, spr_437);
    // 15.9 is cut down to 15, while the execution itself is already on frame 16.
    EXPECT_EQ(log.items[1].subimage, 15);
    EXPECT_EQ(log.items[3].subimage, 16);
    EXPECT_EQ(Real(execution, gml::kSlot_image_yscale), 1.0) << "the draw unmirrors it first";
}

struct MaskCase {
    const char* name;
    int32_t object;
    int32_t chosen;
    // 4 when victim and execution are both drawn, 2 when the execution is drawn alone, as for 208.
    // Further items belong to the mask.
    size_t bodyItems; // the victim's and the execution's passes
    bool mask;
};

class SingleStrikeMask : public SingleStrike, public testing::WithParamInterface<MaskCase> {};

TEST_P(SingleStrikeMask, WornMaskByTheMembersRule)
{
    const MaskCase& c = GetParam();
    Global(gml::kGlobal_mask_chosen) = c.chosen;
    gml::GMLObjectInstance* execution = MakeSelfPlaying(c.object);
    // Cut down to 6 when drawn; for 609 and 773 the victim must show the same frame, as it does
    // not use the count.
    Slot(execution, gml::kSlot_image_index) = 6.7;
    SpriteItemLog log;
    CallDraw(execution, c.object);
    ASSERT_GE(log.items.size(), c.bodyItems);
    EXPECT_EQ(log.items.size() > c.bodyItems, c.mask);
    if (c.object == obj_execution_609 || c.object == obj_execution_773) {
        EXPECT_EQ(log.items[1].spriteIndex, spr_1070) << "the victim at the execution's frame";
        EXPECT_EQ(log.items[1].subimage, 6);
    }
}

// For 205 the choice decides whether the mask shows. 609 leaves it out although one is chosen, and
// 773 draws it although none is.
INSTANTIATE_TEST_SUITE_P(Members, SingleStrikeMask,
                         testing::Values(MaskCase{"E205Chosen", obj_execution_205, 1, 4, true},
                                         MaskCase{"E205NotChosen", obj_execution_205, 0, 4, false},
                                         MaskCase{"E208Chosen", obj_execution_208, 1, 2, true},
                                         MaskCase{"E609NeverEvenChosen", obj_execution_609, 1, 4, false},
                                         MaskCase{"E773AlwaysEvenNotChosen", obj_execution_773, 0, 4, true}),
                         [](const testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

// The victim (sprite 421, falling), the execution and the worn mask, each pass turned by 30 degrees.
TEST_F(SingleStrike, DrawLogOf205)
{
    Global(gml::kGlobal_mask_chosen) = 1;
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_205, 40, 40, 30);
    Slot(execution, gml::kSlot_image_index) = 5.3;
    Slot(execution, gml::kSlot_execution_count) = 2.1;
    Slot(execution, gml::kSlot_execution_step) = 3;
    SpriteItemLog log;
    // Remembers how many lines were drawn before, so that only those of this pass are compared
    // with the golden text.
    const size_t before = Draws().Lines().size();
    DrawPass();
    KIT_EXPECT_GOLDEN(DrawLinesSince(before), std::string(EXECUTION_GOLDEN_DIR) + "/single_strike_205.txt");
    // Shadow and normal pass of the victim, the execution and the mask. It is asserted first
    // because the checks below index into the list.
    ASSERT_EQ(log.items.size(), 6u);
    EXPECT_EQ(log.items[1].spriteIndex, spr_421);
    EXPECT_EQ(log.items[1].subimage, 2) << "2.1 + 0.2 drawn as 2";
    EXPECT_EQ(log.items[3].spriteIndex, kSelfSprite);
    // The execution's frame of 5.3 is cut down to 5, apart from the victim's own count.
    EXPECT_EQ(log.items[3].subimage, 5);
}

} // namespace
