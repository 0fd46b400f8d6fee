#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/Execution188.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/bosses/Boss183World.h"

namespace {

using namespace boss183test;

class BossExecution188 : public Boss183World {
protected:
    gml::GMLObjectInstance* Execution(double angle = 0)
    {
        gml::GMLObjectInstance* execution = Make(kExecution188, 200, 200);
        Slot(execution, gml::kSlot_image_angle) = angle;
        return execution;
    }
    // A press whose draws are all 0: one drop of blood (two bound tests around it), four splashes.
    void Press(gml::GMLObjectInstance* execution, bool taken = true)
    {
        if (taken)
            ScriptRandom(DrawList().Zeros(1 + 2 + 1).Zeros(4 * 2));
        gml::obj_execution_188_global_left_press(execution, execution);
    }
    void Draw(gml::GMLObjectInstance* execution, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            gml::obj_execution_188_draw(execution, execution);
    }
    std::string State(gml::GMLObjectInstance* execution)
    {
        return Number(Real(execution, gml::kSlot_execution_step)) + " " +
               Number(Real(execution, gml::kSlot_execution_count)) + " " +
               Number(Real(execution, gml::kSlot_image_index));
    }
};

TEST_F(BossExecution188, TheRowsAreInTheTables)
{
    BuildArena();
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, kExecution188, gml::eGMLEvent_Mouse, 53),
              &gml::obj_execution_188_global_left_press);
    gml::GMLObjectInstance* execution = Execution();
    EXPECT_EQ(State(execution), "0 0 0");
    EXPECT_EQ(Real(execution, gml::kSlot_image_speed), 0);
}

// Each taken press moves the body one stage (0, 4, 8, 10), sets the strike frame 7, plays sounds 6 and 17 and
// throws blood 18 px ahead; presses before the strike has faded (14 draws) and the body has caught up are ignored.
// At 10 with the strike faded the step leaves the corpse 383 and a decal 11 px ahead, makes the player, opens the
// doors and sets the level running.
TEST_F(BossExecution188, ThreePressesEndTheExecution)
{
    BuildArena();
    gml::GMLObjectInstance* door = Make(obj_door_31, 20, 20);
    gml::Global(gml::kGlobal_level_active) = 0;
    gml::GMLObjectInstance* execution = Execution(0);
    Press(execution);
    EXPECT_EQ(State(execution), "4 1 7");
    EXPECT_EQ(Played(), "6 17");
    EXPECT_EQ(Count(obj_gore_32), 1u);
    EXPECT_NEAR(Real(First(obj_gore_32), gml::kSlot_x), 200 + gml::lengthdir_x(18, -1), 1e-9)
        << "aimed -1 + random(2) with the draws 0";
    EXPECT_NEAR(Real(First(obj_gore_32), gml::kSlot_y), 200 + gml::lengthdir_y(18, -1), 1e-9);
    EXPECT_EQ(Count(obj_gore_13), 4u);
    EXPECT_EQ(Objects(obj_gore_13).substr(0, 10), "(218, 200)");

    Press(execution, false);
    EXPECT_EQ(State(execution), "4 1 7") << "the strike has not faded";
    Draw(execution, 12);
    EXPECT_EQ(State(execution), "4 4 1");
    Press(execution, false);
    EXPECT_EQ(State(execution), "4 4 1") << "fading still";
    Draw(execution, 2);
    EXPECT_EQ(State(execution), "4 4 0");
    Press(execution);
    EXPECT_EQ(State(execution), "8 5 7");
    Draw(execution, 14);
    Press(execution);
    EXPECT_EQ(State(execution), "10 9 7");
    gml::obj_execution_188_step(execution, execution);
    EXPECT_EQ(Count(obj_player), 0u);
    Draw(execution, 14);
    EXPECT_EQ(State(execution), "10 10 0");
    Press(execution, false);
    EXPECT_EQ(State(execution), "10 10 0") << "no press after the last stage";
    gml::obj_execution_188_step(execution, execution);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(kExecution188), 0u);
    ASSERT_EQ(Count(obj_player), 1u);
    EXPECT_EQ(Position(First(obj_player)), "(200, 200)");
    EXPECT_EQ(Slot(First(obj_player), gml::kSlot_has_mask).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(Objects(obj_gore_16), "(211, 200)");
    ASSERT_EQ(Count(obj_corpse), 1u);
    EXPECT_EQ(Int(First(obj_corpse), gml::kSlot_sprite_index), spr_383);
    EXPECT_EQ(Real(door, gml::kSlot_solid), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToReal(), 1);
}

// The blood's bound is drawn afresh before every round: 1 to 4 drops.
TEST_F(BossExecution188, BloodRunsOneToFourRounds)
{
    BuildArena();
    gml::GMLObjectInstance* execution = Execution(0);
    ScriptRandom(DrawList()
                     .Then(32767).Zeros(2)
                     .Then(32767).Zeros(2)
                     .Then(32767).Zeros(2)
                     .Then(32767).Zeros(2)
                     .Then(32767)
                     .Zeros(4 * 2));
    gml::obj_execution_188_global_left_press(execution, execution);
    EXPECT_EQ(Count(obj_gore_32), 4u);
}

// The draw: the body (382 at execution_count) and the strike (381 at image_index), each over its shadow; then the
// body catches up a quarter and the strike fades a half.
TEST_F(BossExecution188, TheDrawShowsBodyThenStrike)
{
    BuildArena();
    gml::GMLObjectInstance* execution = Execution(45);
    Slot(execution, gml::kSlot_execution_step) = 4;
    Slot(execution, gml::kSlot_execution_count) = 2.75;
    Slot(execution, gml::kSlot_image_index) = 3.5;
    SpriteItemLog log;
    gml::obj_execution_188_draw(execution, execution);
    ASSERT_EQ(log.items.size(), 4u);
    const int32_t sprites[] = {spr_382, spr_382, spr_381, spr_381};
    const int32_t frames[] = {2, 2, 3, 3};
    const float alphas[] = {0.5f, 1, 0.5f, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log.items[i].spriteIndex, sprites[i]) << i;
        EXPECT_EQ(log.items[i].subimage, frames[i]) << i;
        EXPECT_EQ(log.items[i].alpha, alphas[i]) << i;
        EXPECT_EQ(log.items[i].rotation, 45) << i;
    }
    EXPECT_EQ(State(execution), "4 3 3");
}

} // namespace
