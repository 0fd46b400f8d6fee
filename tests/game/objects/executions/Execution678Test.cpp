/*
 * Tests execution 678, which plays itself from its step handler without any press. One test runs
 * the whole scene with every random draw at half its range and records what each blow adds.
 * Another jumps to frame 82 and checks what a single step leaves behind: pool, corpse, player and
 * score. The last captures the sprites drawn. Blows are found by comparing counts before and after
 * each step, so the counts must be taken before the step runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/objects/executions/SelfPlayingWorld.h"

namespace {

using namespace executiontest;
using gml::Global;

// Fixture for the tests that need no walls; the end test derives from SelfPlayingWorld directly
// because it builds a room of its own.
class LevelSceneExecution : public SelfPlayingWorld {
protected:
    void SetUp() override
    {
        SelfPlayingWorld::SetUp();
        BuildSelfPlayingRoom(std::vector<std::string>(10, std::string(10, '.')));
    }
};

// What a step with a blow made: its rounded frame, the sounds, the spurts and the shards.
struct BlowSeen {
    int32_t frame;
    size_t sounds;
    size_t spurts;
    size_t shards;
    // Lets EXPECT_EQ compare whole vectors of blows in one go.
    bool operator==(const BlowSeen&) const = default;
};

// Stays in the same namespace as BlowSeen so that googletest finds it and prints a failed table in
// readable form rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const BlowSeen& blow)
{
    return out << "{F " << blow.frame << ", " << blow.sounds << " sounds, " << blow.spurts << "+" << blow.shards << "}";
}

// levelActive is the state before the scene; popups is how many level popups must exist after it.
struct SceneCase {
    const char* name;
    double levelActive;
    size_t popups;
};

class LevelSceneRun : public LevelSceneExecution, public testing::WithParamInterface<SceneCase> {};

// The whole scene, every draw 0.5 of its range (sound 17, no jitter): light blows at rounded frames 3 to 23 (the
// piece at 8), strong ones with 2 + 4, 4 + 6 and 8 + 12 pieces; the last starts the level, with its popup only
// when it had not started; the end in step 548.
TEST_P(LevelSceneRun, TwelveBlowsThenTheEnd)
{
    const SceneCase& c = GetParam();
    Global(gml::kGlobal_level_active) = c.levelActive;
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_678);
    EXPECT_EQ(Real(execution, gml::kSlot_wait_timer), 0.0);
    // The bracketed terms follow the table below: two draws for each spurt and four for each
    // shard. A blow with 2 + 4 pieces takes 2 * 2 + 4 * 4 = 20, one with 4 + 6 takes 32 and the
    // last 64. With the 7 in front that makes 7 + 60 + 96 + 64 = 227.
    constexpr int32_t kDraws = 5 + 2 + 3 * (2 * 2 + 4 * 4) + 3 * (4 * 2 + 6 * 4) + (8 * 2 + 12 * 4);
    ScriptRandom(std::vector<int32_t>(kDraws, DrawOf(1, 2)));
    std::vector<BlowSeen> blows;
    int32_t firstBlowStep = 0, end = 0;
    // The limit of 600 lies above the expected end at 548, so a scene that never ends stops here
    // with end still 0.
    for (int32_t step = 1; step <= 600 && end == 0; ++step) {
        const size_t sounds = SoundLines().size(), spurts = Count(obj_gore_32), shards = Count(obj_gore_13);
        Step(execution, obj_execution_678);
        // Checked first because the branch below reads the execution's frame, which must not
        // happen once it is gone.
        if (Count(obj_execution_678) == 0) {
            end = step;
        } else if (SoundLines().size() != sounds) {
            if (firstBlowStep == 0)
                firstBlowStep = step;
            // The differences are unsigned, so they mean something only while no spurt or shard
            // disappears during the step.
            blows.push_back({gml::round(Real(execution, gml::kSlot_image_index)), SoundLines().size() - sounds,
                             Count(obj_gore_32) - spurts, Count(obj_gore_13) - shards});
        }
    }
    // Columns are rounded frame, sounds, spurts and shards. The five light blows make one sound
    // and no pieces; the seven strong ones make two sounds each.
    EXPECT_EQ(blows, (std::vector<BlowSeen>{{3, 1, 0, 0},
                                            {8, 1, 0, 0},
                                            {13, 1, 0, 0},
                                            {18, 1, 0, 0},
                                            {23, 1, 0, 0},
                                            {28, 2, 2, 4},
                                            {33, 2, 2, 4},
                                            {38, 2, 2, 4},
                                            {46, 2, 4, 6},
                                            {53, 2, 4, 6},
                                            {60, 2, 4, 6},
                                            {72, 2, 8, 12}}));
    EXPECT_EQ(firstBlowStep, 17) << "frame 3 from 2.5 on";
    EXPECT_EQ(end, 548);
    EXPECT_EQ(SoundLines().front(), "sound play 17 snd_17 gain 1");
    EXPECT_EQ(Count(obj_text_popup_182), c.popups);
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToReal(), 1.0);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 5.0);

    ASSERT_EQ(Count(obj_gore_591), 1u);
    gml::GMLObjectInstance* piece = First(obj_gore_591);
    EXPECT_EQ(Int(piece, gml::kSlot_sprite_index), spr_1448);
    // The piece starts 34 px out and 8 degrees off the facing. As y grows downwards, the added
    // sine puts it below the line, near (73.7, 44.7). It is still expected there at the end of the
    // run, although its speed is 1.5.
    EXPECT_NEAR(Real(piece, gml::kSlot_x), 40 + 34 * std::cos(8 * M_PI / 180), 0.05);
    EXPECT_NEAR(Real(piece, gml::kSlot_y), 40 + 34 * std::sin(8 * M_PI / 180), 0.05);
    EXPECT_NEAR(Real(piece, gml::kSlot_direction), 270, 1e-3) << "-90, kept in 0..360";
    EXPECT_NEAR(Real(piece, gml::kSlot_speed), 1.5, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSceneRun,
                         testing::Values(SceneCase{"NotStartedGetsThePopup", 0, 1},
                                         SceneCase{"AlreadyStartedNoPopup", 1, 0}),
                         [](const testing::TestParamInfo<SceneCase>& info) { return info.param.name; });

// The end inside walls: pool, corpse 1151, the unarmed player at the very spot (no push, no exit direction, no
// facing), 1000 at multiplier 1.
class LevelSceneEnd : public SelfPlayingWorld {};

TEST_F(LevelSceneEnd, GivesBackAnUnarmedPlayerUnmoved)
{
    BuildSelfPlayingRoom({"..........", "..####....", ".........."});
    Global(gml::kGlobal_mask_chosen) = 1;
    Global(gml::kGlobal_mask_number) = 4;
    // An arbitrary mark: finding 55 again after the end shows that the scene did not write an exit
    // direction.
    Global(gml::kGlobal_exit_direction) = 55;
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_678, 60, 24, 180);
    // One step from frame 82 is enough to reach the end, which spares this test the 500 and more
    // steps before it.
    Slot(execution, gml::kSlot_image_index) = 82;
    Step(execution, obj_execution_678);
    EXPECT_EQ(Count(obj_execution_678), 0u);
    ASSERT_EQ(Count(obj_gore_16), 1u);
    // At angle 180 the pool lies 24 px to the left: 60 - 24 = 36.
    EXPECT_NEAR(Real(First(obj_gore_16), gml::kSlot_x), 36, 0.05);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), spr_1151);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 180.0);
    gml::GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Position(player), "(60, 24)");
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_1);
    EXPECT_EQ(Real(player, gml::kSlot_has_mask), 1.0);
    EXPECT_EQ(Real(player, gml::kSlot_worn_mask), 4.0);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 30.0);
    // Undefined means that the slot was never written, which a check against 0 could not tell
    // apart from a facing of 0.
    EXPECT_EQ(Slot(player, gml::kSlot_facing).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(Global(gml::kGlobal_exit_direction).ToReal(), 55.0);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), "+1000<1474>");
    // The 1000 is made up of the 600 bonus points and the 400 kill points checked below.
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 1000.0);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 600.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 400.0);
    EXPECT_EQ(Captions(), std::vector<std::string>{"<1517>"});
}

// The shared draw of 195, 365 and 678 shows the worn mask whatever global.mask_chosen holds.
TEST_F(LevelSceneExecution, DrawShowsTheMaskEvenWhenNoneWasChosen)
{
    Global(gml::kGlobal_mask_chosen) = 0;
    gml::GMLObjectInstance* execution = MakeSelfPlaying(obj_execution_678, 40, 40, 30);
    Slot(execution, gml::kSlot_image_index) = 40.6;
    // Must exist before CallDraw, since it collects the sprites drawn during that call.
    enemytest::SpriteItemLog log;
    CallDraw(execution, obj_execution_678);
    ASSERT_GT(log.items.size(), 2u) << "shadow, body, mask";
    // Frame 40.6 is cut down to 40, not rounded to 41. The shadow is shifted by 1 px and half
    // transparent, while the body stays at x 40 with the execution's angle.
    EXPECT_EQ(log.items[0].subimage, 40);
    EXPECT_FLOAT_EQ(log.items[0].x, 41);
    EXPECT_FLOAT_EQ(log.items[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(log.items[1].x, 40);
    EXPECT_FLOAT_EQ(log.items[1].rotation, 30);
}

} // namespace
