#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/objects/executions/ExecutionWorld.h"

namespace {

using namespace executiontest;
using gml::Global;
using Platform::Scancode;

// Whole frames through the program's tables: the handlers of the crawler, the executions and the model run
// together. The executions' draws (a random flicker a frame) are left out.
class ExecutionScenario : public ExecutionWorld {
protected:
    void SetUp() override
    {
        ExecutionWorld::SetUp();
        BuildExecutionRoom(std::vector<std::string>(8, std::string(12, '.')));
        for (int32_t object : {obj_execution_203, obj_execution_562})
            Without(object, gml::eGMLEvent_Draw);
        Without(obj_enemy_bullet, gml::eGMLEvent_Create);
        Without(obj_enemy_bullet, gml::eGMLEvent_Step);
        Global(gml::kGlobal_gamepad_mode) = 0;
        Global(gml::kGlobal_mask_number) = 0;
        Global(gml::kGlobal_score) = 0;
    }
};

// The unarmed player holds Space over the crawler: 203 plays 45 steps and gives the player back with its look.
TEST_F(ExecutionScenario, CrawlerFinishedByTheUnarmedPlayerComesBackAsA203Kill)
{
    gml::GMLObjectInstance* player = Create(obj_player, 64, 64)->instance;
    Slot(player, gml::kSlot_sprite_index) = spr_364;
    Slot(player, gml::kSlot_worn_mask) = 3;
    gml::GMLObjectInstance* crawler = Create(obj_enemy_crawling, 66, 64)->instance;
    Slot(crawler, gml::kSlot_image_angle) = 180;
    Slot(crawler, gml::kSlot_image_index) = 4; // resting: it stays where it is
    Slot(crawler, gml::kSlot_friction) = 0;
    SetKey(Scancode::Space, true);
    InputPass(); // the frame reads its input at its end: the key counts from the next step
    Frame();
    ASSERT_EQ(Count(obj_execution_203), 1u);
    EXPECT_EQ(Count(obj_enemy_crawling) + Count(obj_player), 0u);
    SetKey(Scancode::Space, false);
    // It steps in the frame that made it: frame 12 after 44 steps, the end in the 45th.
    Frames(43);
    EXPECT_EQ(Count(obj_execution_203), 1u);
    ASSERT_FALSE(SoundLines().empty());
    EXPECT_EQ(SoundLines().front(), "sound play 19 snd_19 gain 1");
    ScriptRandom({DrawOf(1, 4)});
    Frame();
    EXPECT_EQ(Count(obj_execution_203), 0u);
    gml::GMLObjectInstance* back = First(obj_player);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Position(back), "(66, 64)");
    EXPECT_EQ(Int(back, gml::kSlot_sprite_index), spr_364);
    EXPECT_EQ(Int(First(obj_corpse), gml::kSlot_sprite_index), spr_412);
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 1200.0);
    EXPECT_EQ(Captions(), std::vector<std::string>{"<1544>"});
}

// Two presses finish a 562 (one drawn extra press); an enemy bullet arriving at the second ready frame kills the
// player once hit_timer has run out, and the body lies on the floor again.
TEST_F(ExecutionScenario, SceneExecutionShotAfterItsLastNonFinalStrike)
{
    ScriptRandom({0});
    gml::GMLObjectInstance* execution = Create(obj_execution_562, 64, 64)->instance;
    Slot(execution, gml::kSlot_image_angle) = 0;
    // The pointer over the window first: a button counts only once the pointer is known to be inside.
    Devices().mouse.inside = true;
    InputPass();
    Devices().mouse.left = true;
    Frame();
    Devices().mouse.left = false;
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 0.0);
    Frames(12);
    EXPECT_EQ(Real(execution, gml::kSlot_image_index), 3.0);
    gml::GMLObjectInstance* bullet = Create(obj_enemy_bullet, 64, 64)->instance;
    Slot(bullet, gml::kSlot_direction) = 180;
    // Splash 2, blood 19, coin 0 (hit_timer then -1 kills), dead player 2, gore 2.
    ScriptRandom(std::vector<int32_t>(26, 0));
    Frame();
    EXPECT_EQ(Count(obj_execution_562), 0u);
    EXPECT_EQ(Count(obj_player_dead), 1u);
    EXPECT_EQ(Count(obj_gore_211), 1u);
    ASSERT_EQ(Count(obj_enemy_knocked_down), 1u);
    EXPECT_EQ(Int(First(obj_enemy_knocked_down), gml::kSlot_enemy_type), obj_enemy_parent);
    EXPECT_EQ(Count(obj_corpse), 0u);
}

} // namespace
