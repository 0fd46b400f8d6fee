/*
 * Tests the executions that strike by themselves when their animation frame passes a mark, from
 * the strikes through the hand-over to a corpse and a new player to the drawing. A test places an
 * execution, sets its frame and body_state to just before the moment of interest, and runs a
 * single Step instead of playing the whole animation. Random numbers come from a scripted list
 * read in order, so the strike tests must queue draws in the order the code under test takes them.
 * Results are read back from the created instances, the recorded sounds and the globals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/player/ObjPlayer.h"
#include "tests/support/GoldenLines.h"
#include "tests/game/objects/executions/SelfPlayingWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace executiontest;
using enemytest::DrawList;
using gml::Global;

// Gives the tests a ten by ten room without walls, so nothing blocks the blood, the corpse or the
// re-created player. Tests that need walls derive from SelfPlayingWorld directly and build their
// own room.
class TimedStrike : public SelfPlayingWorld {
protected:
    void SetUp() override
    {
        SelfPlayingWorld::SetUp();
        BuildSelfPlayingRoom(std::vector<std::string>(10, std::string(10, '.')));
    }
};

const std::string kSound7 = "sound play 7 snd_7 gain 1";
const std::string kSound6 = "sound play 6 snd_6 gain 1";

// ---- The strikes ----

struct MarkCase {
    const char* name;
    int32_t object;
    double frame; // the mark's frame
    // Equals the number of strikes already made: a first strike starts from 0, a third from 2.
    double state; // body_state before
    // Also selects the kind of strike: two sounds mean a full blow with blood, one sound means no
    // spurts, no shards and no scripted draws.
    std::vector<std::string> sounds;
    double loopDraw; // random(3) of every Loop bound: 0.5 gives three spurts, 2.5 five
    size_t spurts;
    // Distance in px and angle in degrees from the execution's position to the blood; unused when
    // the strike makes none.
    double along, turn;
};

class TimedStrikeMarks : public TimedStrike, public testing::WithParamInterface<MarkCase> {};

// The step that carries the frame past the mark strikes: B(d, a) makes its spurts and four shards at the point d px
// along a (jitters drawn as 0), and body_state counts the strike; the next step strikes no more.
TEST_P(TimedStrikeMarks, MarkFiresOnceWithItsBlood)
{
    const MarkCase& c = GetParam();
    gml::GMLObjectInstance* execution = MakeSelfPlaying(c.object);
    // Just short of the mark, so that the next step crosses it: a mark at 2 starts from 1.9.
    Slot(execution, gml::kSlot_image_index) = c.frame - 0.1;
    Slot(execution, gml::kSlot_body_state) = c.state;
    DrawList draws;
    // The loop bound is drawn again at each check, so three spurts need four bound draws, the last
    // one ending the loop. In full that is 1 + 3 * 3 + 1 + 4 * 4 = 27 draws; five spurts need 33.
    // One draw too many or too few shifts the values that follow it.
    if (c.sounds.size() == 2) {
        draws.Then(0);
        for (size_t i = 0; i < c.spurts; ++i)
            draws.Then(DrawOf(c.loopDraw, 3)).Then(DrawOf(1, 2)).Then(DrawOf(1, 2));
        draws.Then(DrawOf(c.loopDraw, 3));
        for (int32_t i = 0; i < 4; ++i)
            draws.Then(DrawOf(1, 2)).Then(DrawOf(1, 2)).Then(DrawOf(90, 360)).Then(DrawOf(2, 3));
    }
    // Set after the execution is made, so the list holds only what the step itself draws.
    ScriptRandom(draws);
    Step(execution, c.object);
    EXPECT_EQ(SoundLines(), c.sounds);
    EXPECT_EQ(Real(execution, gml::kSlot_body_state), c.state + 1);
    ASSERT_EQ(Count(obj_gore_32), c.spurts);
    const size_t shards = c.sounds.size() == 2 ? 4 : 0;
    ASSERT_EQ(Count(obj_gore_13), shards);
    // y grows downward, hence the minus for the sine. For 21 px at -3 degrees the point is about
    // (60.97, 41.10).
    const double x = 40 + c.along * std::cos(c.turn * M_PI / 180);
    const double y = 40 - c.along * std::sin(c.turn * M_PI / 180);
    for (int32_t object : {obj_gore_32, obj_gore_13}) {
        for (gml::InstanceRecord* piece : InstancesOf(object)) {
            EXPECT_NEAR(Real(piece->instance, gml::kSlot_x), x, 0.05);
            EXPECT_NEAR(Real(piece->instance, gml::kSlot_y), y, 0.05);
        }
    }
    for (gml::InstanceRecord* shard : InstancesOf(obj_gore_13)) {
        EXPECT_NEAR(Real(shard->instance, gml::kSlot_direction), 90, 1e-3);
        EXPECT_NEAR(Real(shard->instance, gml::kSlot_speed), 2, 1e-3);
        EXPECT_EQ(Real(shard->instance, gml::kSlot_image_angle), Real(shard->instance, gml::kSlot_direction));
    }
    Step(execution, c.object);
    // The sound lines accumulate over both steps, so an unchanged count means the second step
    // added none.
    EXPECT_EQ(SoundLines().size(), c.sounds.size()) << "no second strike";
}

// Must stay below kSound7 and kSound6: globals in one file are initialised from top to bottom, and
// this vector copies both strings.
const std::vector<std::string> kBlow = {kSound7, kSound6};

INSTANTIATE_TEST_SUITE_P(
    Members, TimedStrikeMarks,
    testing::Values(MarkCase{"E206First", obj_execution_206, 2, 0, kBlow, 0.5, 3, 21, -3},
                    MarkCase{"E206SecondFiveSpurts", obj_execution_206, 7, 1, kBlow, 2.5, 5, 21, 3},
                    MarkCase{"E776Second", obj_execution_776, 13, 1, kBlow, 0.5, 3, 15, 0},
                    MarkCase{"E775FirstSoundOnly", obj_execution_775, 5, 0, {"sound play 22 snd_22 gain 1"}, 0, 0, 0,
                             0},
                    MarkCase{"E775Third", obj_execution_775, 14, 2, kBlow, 0.5, 3, 13, -3},
                    MarkCase{"E774Second", obj_execution_774, 11, 1, kBlow, 0.5, 3, 12, -3}),
    [](const testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

// 774's third strike, the body lying at 90: seven spurts turned within 15 degrees of it, twelve shards, and one gore
// piece 15 px along the move at speed 2.
TEST_F(TimedStrike, FinaleOf774)
{
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_774, 40, 40, 90);
    Slot(execution, gml::kSlot_image_index) = 19.9;
    Slot(execution, gml::kSlot_body_state) = 2;
    // Each value is a random(30) result added to 90 - 15: 0 gives 75, 15 gives 90 and 29.99 gives
    // 104.99, which covers both ends of the range checked below.
    const std::vector<double> turns = {0, 29.99, 15, 1, 28, 7, 22};
    DrawList draws;
    // Unlike the marks above, the counts here are fixed, so no loop-bound draws are queued: 1 + 7
    // * 3 + 12 * 4 + 2 = 72 draws.
    draws.Then(0);
    for (double turn : turns)
        draws.Then(DrawOf(1, 2)).Then(DrawOf(1, 2)).Then(DrawOf(turn, 30));
    for (int32_t i = 0; i < 12; ++i)
        draws.Then(DrawOf(1, 2)).Then(DrawOf(1, 2)).Then(0).Then(0);
    draws.Then(DrawOf(1, 2)).Then(DrawOf(1, 2));
    ScriptRandom(draws);
    Step(execution, obj_execution_774);
    EXPECT_EQ(SoundLines(), kBlow);
    EXPECT_EQ(Real(execution, gml::kSlot_body_state), 3.0);
    std::vector<gml::InstanceRecord*> spurts = InstancesOf(obj_gore_32);
    ASSERT_EQ(spurts.size(), 7u);
    for (gml::InstanceRecord* spurt : spurts) {
        EXPECT_GE(Real(spurt->instance, gml::kSlot_image_angle), 75.0);
        EXPECT_LT(Real(spurt->instance, gml::kSlot_image_angle), 105.0);
        EXPECT_NEAR(Real(spurt->instance, gml::kSlot_y), 28, 0.05) << "12 px along the move";
    }
    EXPECT_EQ(Count(obj_gore_13), 12u);
    ASSERT_EQ(Count(obj_gore_62), 1u);
    gml::GMLObjectInstance* piece = First(obj_gore_62);
    EXPECT_NEAR(Real(piece, gml::kSlot_x), 40, 0.05);
    // At 90 degrees the move points up the screen, so 15 px along it is 40 - 15 = 25 and x stays
    // at 40.
    EXPECT_NEAR(Real(piece, gml::kSlot_y), 25, 0.05);
    EXPECT_EQ(Real(piece, gml::kSlot_direction), 90.0);
    EXPECT_EQ(Real(piece, gml::kSlot_speed), 2.0);
    EXPECT_EQ(Real(piece, gml::kSlot_image_angle), 90.0);
}

// ---- The end ----

struct TimedEndCase {
    const char* name;
    int32_t object;
    double end;
    int32_t corpse;
    bool corpseAnimates;
    int32_t playerSprite;
    // 0 is a real override (206 gives it), so only a negative value can stand for a slot that is
    // left unset.
    double override; // -1: left
};

class TimedStrikeEnd : public TimedStrike, public testing::WithParamInterface<TimedEndCase> {};

TEST_P(TimedStrikeEnd, CorpsePlayerAndSixteenHundred)
{
    const TimedEndCase& c = GetParam();
    Global(gml::kGlobal_mask_chosen) = 1;
    Global(gml::kGlobal_mask_number) = 5;
    gml::GMLObjectInstance* execution = MakeSelfPlaying(c.object);
    Slot(execution, gml::kSlot_image_index) = c.end;
    // Beyond the states 0 to 2 that the strike cases start from.
    Slot(execution, gml::kSlot_body_state) = 3;
    Step(execution, c.object);
    EXPECT_EQ(Count(c.object), 0u);
    EXPECT_EQ(Count(obj_gore_16), 0u) << "no pool";
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), c.corpse);
    if (c.corpseAnimates)
        EXPECT_EQ(Real(corpse, gml::kSlot_image_speed), 0.2);
    else
        EXPECT_EQ(Real(corpse, gml::kSlot_image_yscale), 1.0);
    gml::GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), c.playerSprite);
    EXPECT_EQ(Real(player, gml::kSlot_facing), 77.0);
    EXPECT_EQ(Real(player, gml::kSlot_has_mask), 1.0);
    EXPECT_EQ(Real(player, gml::kSlot_worn_mask), 5.0);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 30.0);
    if (c.override >= 0)
        EXPECT_EQ(Real(player, gml::kSlot_weapon_index_override), c.override);
    else
        EXPECT_EQ(Slot(player, gml::kSlot_weapon_index_override).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(Global(gml::kGlobal_exit_direction).ToReal(), -180.0);
    ASSERT_NE(First(obj_score_popup), nullptr);
    EXPECT_EQ(Position(First(obj_score_popup)), "(40, 28)");
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), "+1600<1474>");
    // The 1600 is the sum of the two parts checked next, 200 bonus and 1400 kill points.
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 1600.0);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 200.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 1400.0);
    EXPECT_EQ(Captions(), std::vector<std::string>{"<1517>"});
}

INSTANTIATE_TEST_SUITE_P(
    Members, TimedStrikeEnd,
    testing::Values(TimedEndCase{"E206", obj_execution_206, 10, spr_424, true, spr_162, 0},
                    TimedEndCase{"E776", obj_execution_776, 15, spr_1301, true, spr_162, 6},
                    TimedEndCase{"E775", obj_execution_775, 17, spr_1300, false, spr_1, -1},
                    TimedEndCase{"E774", obj_execution_774, 22, spr_1302, true, spr_1293, -1}),
    [](const testing::TestParamInfo<TimedEndCase>& info) { return info.param.name; });

// The player's own create runs: on a spot inside the walls it starts at the saved place, which the push then leaves
// alone when free, or moves away from the body (lying west) by at most 16 px.
struct SavedCase {
    const char* name;
    double savedX;
    double playerX;
};

// The 8 px mask reaches 4 px to each side. From 90 it overlaps the wall and moves 10 px east to
// 100, where its left edge touches 96. From 40 it would need 60 px, so it stops after 16 at 56,
// still inside the wall.
class TimedStrikeSavedPlace : public SelfPlayingWorld, public testing::WithParamInterface<SavedCase> {};

TEST_P(TimedStrikeSavedPlace, BlockedSpotSendsThePlayerToTheSavedPlace)
{
    const SavedCase& c = GetParam();
    // The wall row covers y 16 to 32, so the body at (60, 24) and the saved places at y 24 lie on
    // its middle line.
    BuildSelfPlayingRoom({"..........", "..####....", ".........."});
    // The other tests check a player whose create is left out; here it has to run, because it is
    // what reads the saved place.
    On(obj_player, gml::eGMLEvent_Create, 0, &gml::obj_player_create);
    FakeStub("scr_set_start_facing", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
        return gml::GMLVarHandle();
    });
    Global(gml::kGlobal_gamepad_mode) = 0;
    Global(gml::kGlobal_saved_x) = c.savedX;
    Global(gml::kGlobal_saved_y) = 24;
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_206, 60, 24, 180);
    Slot(execution, gml::kSlot_image_index) = 10;
    ScriptRandom({0}); // the player's hit_timer
    Step(execution, obj_execution_206);
    ASSERT_NE(First(obj_player), nullptr);
    EXPECT_EQ(Position(First(obj_player)), "(" + enemytest::Number(c.playerX) + ", 24)");
}

// Walls span x 32..96; the player's 8 x 8 mask clears them from x 100.
INSTANTIATE_TEST_SUITE_P(Places, TimedStrikeSavedPlace,
                         testing::Values(SavedCase{"SavedPlaceFree", 120, 120},
                                         SavedCase{"SavedPlacePushedOut", 90, 100},
                                         SavedCase{"SavedPlaceSixteenAtMost", 40, 56}),
                         [](const testing::TestParamInfo<SavedCase>& info) { return info.param.name; });

// ---- The draw ----

// Sprite 1299 beneath 776's own at the same frame, each with its black pass exactly under it, then the mask.
TEST_F(TimedStrike, DrawLogOf776)
{
    Global(gml::kGlobal_mask_chosen) = 1;
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_776, 40, 40, 30);
    // The fraction is dropped when drawing, so 7.9 must show subimage 7 and not round up to 8.
    Slot(execution, gml::kSlot_image_index) = 7.9;
    Slot(execution, gml::kSlot_image_alpha) = 0.75;
    // Must exist before DrawPass so that it records the sprites of that pass.
    enemytest::SpriteItemLog log;
    const size_t before = Draws().Lines().size();
    DrawPass();
    KIT_EXPECT_GOLDEN(DrawLinesSince(before), std::string(EXECUTION_GOLDEN_DIR) + "/timed_strike_776.txt");
    // Two sprites with a black pass each, plus the mask, make five. The assert also stops the test
    // before the indexing below could run past the end.
    ASSERT_GE(log.items.size(), 5u);
    EXPECT_EQ(log.items[0].spriteIndex, spr_1299);
    EXPECT_EQ(log.items[2].spriteIndex, kSelfSprite);
    // Covers the two pairs only; the mask that follows them is left to the golden file.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log.items[i].subimage, 7);
        EXPECT_FLOAT_EQ(log.items[i].x, 40);
    }
}

} // namespace
