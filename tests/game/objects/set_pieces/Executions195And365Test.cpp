#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/Executions195And365.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/set_pieces/ScenePieceWorld.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace scenepiecetest;
using gml::Global;

class ExecutionPieceWorld : public ScenePieceWorld {
protected:
    // An execution made by its creator at (x, y): the body's angle and, for 195, the mask handed over.
    gml::GMLObjectInstance* MakeExecution(int32_t object, double x, double y, double angle)
    {
        gml::GMLObjectInstance* execution = Create(object, x, y)->instance;
        Slot(execution, gml::kSlot_image_angle) = angle;
        Slot(execution, gml::kSlot_worn_mask) = 9;
        return execution;
    }

    static std::string Places(const std::vector<gml::InstanceRecord*>& records)
    {
        std::string places;
        for (gml::InstanceRecord* record : records)
            places += Position(record->instance) + " ";
        return places;
    }
};

struct Execution195BurstCase {
    const char* name;
    int32_t bound; // the number each test of the loop bound draws
    size_t pieces;
};

class Execution195Burst : public ExecutionPieceWorld, public testing::WithParamInterface<Execution195BurstCase> {};

// 195 at 0.15 a step: nothing until the frame first passes 13 (step 87), then sound 6 once, gore 32 while the
// counter is below 2 + random(3) drawn at every test, and four chunks of gore 13 flying from the head point 24 px
// along the body's angle (each jittered by up to a pixel, y drawn first). Nothing more until the end in step 195:
// gore 16 at the head, corpse 387 lying at the body's angle, and an obj_player in its place with the mask the
// globals give (not the execution's own), not moved even inside a wall.
TEST_P(Execution195Burst, GoreOnceThenTheCorpseAndThePlayer)
{
    const Execution195BurstCase& c = GetParam();
    BuildScenePieces({"........", "...#....", "........"});
    Global(gml::kGlobal_mask_chosen) = 0;
    gml::GMLObjectInstance* execution = MakeExecution(obj_execution_195, 56, 24, 90);
    EXPECT_EQ(Real(execution, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Int(execution, gml::kSlot_body_state), 0);

    Steps(execution, &gml::obj_execution_195_step, 86);
    EXPECT_LT(Real(execution, gml::kSlot_image_index), 13.0);
    EXPECT_TRUE(SoundLines().empty());
    DrawList draws;
    for (size_t piece = 0; piece < c.pieces; ++piece)
        draws.Then(c.bound).Zeros(2);
    // The last bound test, then the first chunk (y a hair off, x, heading 45, speed 1.5) and three more.
    draws.Then(c.bound).Then(1).Zeros(1).Then(DrawOf(45, 360)).Then(DrawOf(1.5, 3));
    draws.Zeros(3 * 4);
    ScriptRandom(draws);
    Steps(execution, &gml::obj_execution_195_step, 1);
    EXPECT_GT(Real(execution, gml::kSlot_image_index), 13.0) << "step 87 passes 13";
    EXPECT_EQ(Int(execution, gml::kSlot_body_state), 1);
    EXPECT_EQ(SoundLines(), std::vector<std::string>{"sound play 6 snd_6 gain 1"});
    EXPECT_EQ(Count(obj_gore_32), c.pieces);
    // The head point of a body at 90 degrees: 24 px up.
    EXPECT_EQ(Position(First(obj_gore_32)), "(55, -1)");
    ASSERT_EQ(Count(obj_gore_13), 4u);
    gml::GMLObjectInstance* chunk = First(obj_gore_13);
    EXPECT_EQ(Position(chunk), "(55, -0.999939)") << "y then x: the second draw moves y";
    EXPECT_EQ(Real(chunk, gml::kSlot_direction), 45.0);
    EXPECT_EQ(Real(chunk, gml::kSlot_image_angle), 45.0);
    EXPECT_EQ(Real(chunk, gml::kSlot_speed), 1.5);

    Steps(execution, &gml::obj_execution_195_step, 107);
    EXPECT_EQ(Count(obj_gore_32), c.pieces) << "the burst happens once";
    EXPECT_EQ(SoundLines().size(), 1u);
    EXPECT_EQ(Count(obj_player), 0u);
    Steps(execution, &gml::obj_execution_195_step, 1);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_execution_195), 0u) << "ends in step 195";
    ASSERT_EQ(Count(obj_gore_16), 1u);
    EXPECT_EQ(Position(First(obj_gore_16)), "(56, 0)");
    ASSERT_EQ(Count(obj_corpse), 1u);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    EXPECT_EQ(Position(corpse), "(56, 24)");
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), spr_387);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 90.0);
    ASSERT_EQ(Count(obj_player), 1u);
    gml::GMLObjectInstance* player = First(obj_player);
    EXPECT_EQ(Position(player), "(56, 24)") << "not moved out of the wall";
    EXPECT_EQ(Int(player, gml::kSlot_has_mask), 0) << "global.mask_chosen";
    EXPECT_EQ(Int(player, gml::kSlot_worn_mask), 5) << "global.mask_number, not the execution's 9";
}

INSTANTIATE_TEST_SUITE_P(Bounds, Execution195Burst,
                         testing::Values(Execution195BurstCase{"LowestBoundTwoPieces", 0, 2},
                                         Execution195BurstCase{"MiddleBoundThreePieces", DrawOf(1, 3), 3},
                                         Execution195BurstCase{"HighestBoundFivePieces", 32767, 5}),
                         [](const testing::TestParamInfo<Execution195BurstCase>& info) {
                             return std::string(info.param.name);
                         });

struct Execution365EndCase {
    const char* name;
    double x;          // the body's place in a row whose cells 2 and 3 (x 32 to 64) are wall
    double angle;      // the body's angle
    int32_t corpseFrame;
    std::string player; // where the new player ends
};

class Execution365End : public ExecutionPieceWorld, public testing::WithParamInterface<Execution365EndCase> {};

// 365 runs to frame 49 and ends in step 328: corpse 666 at corpse_frame and an obj_player moved out of a wall one
// pixel at a time against the body's angle, at most 16 px, with the angle kept in global.temp_angle; no gore and
// no sound.
TEST_P(Execution365End, CorpseAndPlayerPushedOutOfTheWall)
{
    const Execution365EndCase& c = GetParam();
    BuildScenePieces({"..##....", "........"});
    Global(gml::kGlobal_mask_chosen) = 1;
    gml::GMLObjectInstance* execution = MakeExecution(obj_execution_365, c.x, 8, c.angle);
    Slot(execution, gml::kSlot_corpse_frame) = c.corpseFrame;
    Steps(execution, &gml::obj_execution_365_step, 327);
    EXPECT_EQ(Count(obj_corpse), 0u);
    Steps(execution, &gml::obj_execution_365_step, 1);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_execution_365), 0u) << "ends in step 328";
    ASSERT_EQ(Count(obj_corpse), 1u);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), spr_666);
    EXPECT_EQ(Int(corpse, gml::kSlot_image_index), c.corpseFrame);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), c.angle);
    ASSERT_EQ(Count(obj_player), 1u);
    gml::GMLObjectInstance* player = First(obj_player);
    EXPECT_EQ(Position(player), c.player);
    EXPECT_EQ(Int(player, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Int(player, gml::kSlot_worn_mask), 5);
    EXPECT_EQ(Global(gml::kGlobal_temp_angle).ToReal(), c.angle);
    EXPECT_EQ(Count(obj_gore_16) + Count(obj_gore_13) + Count(obj_gore_32), 0u);
    EXPECT_TRUE(SoundLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Walls, Execution365End,
    testing::Values(Execution365EndCase{"InTheOpenStays", 100, 0, 0, "(100, 8)"},
                    Execution365EndCase{"ShallowBackOutAgainstTheAngle", 36, 0, 1, "(28, 8)"},
                    Execution365EndCase{"AngleDecidesTheWay", 60, 180, 1, "(68, 8)"},
                    Execution365EndCase{"DeepAtMostSixteen", 52, 0, 0, "(36, 8)"}),
    [](const testing::TestParamInfo<Execution365EndCase>& info) { return std::string(info.param.name); });

// The draw of both (and of 678): the shadow one pixel right and down, black at half opacity, under the same
// rotation and scale and the integer part of the frame, then the body, then the mask.
TEST_F(ExecutionPieceWorld, TheDrawGolden)
{
    BuildScenePieces({"........", "........", "........"});
    gml::GMLObjectInstance* execution = MakeExecution(obj_execution_195, 40, 24, 30);
    Slot(execution, gml::kSlot_image_index) = 13.95;
    Slot(execution, gml::kSlot_image_xscale) = 1.5;
    Draws().Take();
    DrawPass();
    KIT_EXPECT_GOLDEN(Draws().Take(), std::string(SET_PIECES_GOLDEN_DIR) + "/execution_195_draw.txt");
}

} // namespace
