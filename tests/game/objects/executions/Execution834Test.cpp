/*
 * Plays one obj_execution_834 in an open room by calling its step and draw handlers directly
 * instead of running whole frames. MakeScene queues the one random number that creation takes and
 * then lays the body at angle 90. The long test steps the scene until it removes itself and notes
 * the frame of each strike, while the draw test sets image_index by hand to look at both sides of
 * frame 33.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/executions/Execution834.h"
#include "tests/game/objects/executions/ExecutionWorld.h"

namespace {

using namespace executiontest;
using gml::Global;

class SceneExecution : public ExecutionWorld {
protected:
    void SetUp() override
    {
        ExecutionWorld::SetUp();
        BuildExecutionRoom(std::vector<std::string>(12, std::string(16, '.')));
        // Mask 2 leaves the scene no hits at all, so the tests begin with another number.
        Global(gml::kGlobal_mask_number) = 0;
    }
    gml::GMLObjectInstance* MakeScene(int32_t hitDraw = 0)
    {
        // Queued before Create, because creation itself draws the number that becomes hit_timer.
        ScriptRandom({hitDraw});
        gml::GMLObjectInstance* scene = Create(obj_execution_834, 40, 40)->instance;
        Slot(scene, gml::kSlot_image_angle) = 90;
        return scene;
    }
};

TEST_F(SceneExecution, CreateDrawsTheHitsAllowedAndMaskTwoAllowsNone)
{
    // A draw of 2.5 out of 4 ends as 3 hits, so the fraction is taken upward.
    EXPECT_EQ(Real(MakeScene(DrawOf(2.5, 4)), gml::kSlot_hit_timer), 3.0);
    Global(gml::kGlobal_mask_number) = 2;
    gml::GMLObjectInstance* scene = MakeScene(DrawOf(2.5, 4));
    EXPECT_EQ(Real(scene, gml::kSlot_hit_timer), 0.0);
    EXPECT_EQ(Real(scene, gml::kSlot_image_index), 0.0);
    EXPECT_EQ(Real(scene, gml::kSlot_image_speed), 0.0);
}

// The whole scene, step by step: strikes, the player's return (and again after its removal), the hand-over.
TEST_F(SceneExecution, StrikesAtFourFramesGivesThePlayerBackAndHandsOver)
{
    gml::GMLObjectInstance* scene = MakeScene();
    std::vector<double> strikeFrames;
    double returnFrame = -1;
    int32_t steps = 0;
    bool removed = false;
    while (Count(obj_execution_834) > 0 && steps < 400) {
        // Both values are read before the step: a longer sound list afterwards marks a strike, and
        // a player that was not there before marks the return.
        const size_t sounds = SoundLines().size();
        const bool hadPlayer = Count(obj_player) > 0;
        gml::obj_execution_834_step(scene, scene);
        ++steps;
        // The scene is gone after the hand-over, so its slots are not read again; that last step
        // has already been counted.
        if (Count(obj_execution_834) == 0)
            break;
        const double frame = Real(scene, gml::kSlot_image_index);
        if (SoundLines().size() > sounds) {
            strikeFrames.push_back(frame);
            EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 5.0);
        }
        if (!hadPlayer && Count(obj_player) > 0 && returnFrame < 0)
            returnFrame = frame;
        // The player goes once after its return; the next step makes another.
        if (returnFrame >= 0 && !removed && frame > 35) {
            // The flush completes the removal before the extra step below looks for a player.
            gml::instance_destroy(First(obj_player));
            gml::instance_destroy_flush();
            removed = true;
            gml::obj_execution_834_step(scene, scene);
            // The extra step counts too, or the total of 187 would come out one short.
            ++steps;
            EXPECT_EQ(Count(obj_player), 1u) << "made again in the next step";
        }
    }
    ASSERT_EQ(strikeFrames.size(), 4u);
    const double expected[] = {5, 8, 21, 25};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(strikeFrames[i], expected[i], 0.1) << i;
    // The frame rises by 0.2 a step, so the first one at or past 33 cannot lie beyond 33.2.
    EXPECT_GE(returnFrame, 33.0);
    EXPECT_LE(returnFrame, 33.2);
    EXPECT_EQ(steps, 187) << "186 raises of 0.2 (the 185th leaves 36.99...) pass 37; the next step hands over";
    gml::GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 30.0);
    EXPECT_NEAR(Real(player, gml::kSlot_velocity_x), 0, 1e-9);
    EXPECT_NEAR(Real(player, gml::kSlot_velocity_y), 3, 1e-9) << "away from the body lying up";
    // 90 - 180, the direction away from the body; y grows downward, which makes the push of 3
    // positive in y.
    EXPECT_EQ(Global(gml::kGlobal_temp_angle).ToReal(), -90.0);
    gml::GMLObjectInstance* survivor = First(obj_crawling_survivor_835);
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(Position(survivor), "(40, 40)");
    EXPECT_EQ(Real(survivor, gml::kSlot_image_angle), 90.0);
    EXPECT_EQ(SoundLines().size(), 4u);
    EXPECT_EQ(Count(obj_corpse) + Count(obj_score_popup), 0u) << "no corpse, no reward";
}

TEST_F(SceneExecution, MaskIsDrawnOnlyBeforeThePlayerIsBack)
{
    gml::GMLObjectInstance* scene = MakeScene();
    Slot(scene, gml::kSlot_has_mask) = 1;
    for (double frame : {32.8, 33.0}) {
        SCOPED_TRACE(frame);
        Slot(scene, gml::kSlot_image_index) = frame;
        ScriptRandom({0});
        enemytest::SpriteItemLog log;
        gml::obj_execution_834_draw(scene, scene);
        EXPECT_EQ(log.items.size() > 2, frame < 33);
    }
}

} // namespace
