#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/Execution232.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/bosses/Boss183World.h"

namespace {

using namespace boss183test;

// The number of raises of `step` after which the running sum from 0 first reaches `limit`.
int32_t RaisesTo(double limit, double step)
{
    double sum = 0;
    int32_t raises = 0;
    while (sum < limit) {
        sum += step;
        ++raises;
    }
    return raises;
}

class BossExecution232 : public Boss183World {
protected:
    // The execution at (200, 200) turned by the angle, made by its create.
    gml::GMLObjectInstance* Execution(double angle = 0)
    {
        gml::GMLObjectInstance* execution = Make(obj_execution_232, 200, 200);
        Slot(execution, gml::kSlot_image_angle) = angle;
        return execution;
    }
    void Step(gml::GMLObjectInstance* execution, int32_t count = 1)
    {
        Steps(execution, gml::obj_execution_232_step, count);
    }
    // The blow's draws: each burst's bound tests (`bound` each) and its pieces' draws (0 each).
    static DrawList BlowDraws(int32_t bound, int32_t first, int32_t second, int32_t third)
    {
        DrawList draws;
        auto burst = [&draws, bound](int32_t rounds, int32_t perPiece) {
            for (int32_t i = 0; i < rounds; ++i)
                draws.Then(bound).Zeros(perPiece);
            draws.Then(bound);
        };
        burst(first, 4);
        burst(second, 4);
        burst(third, 3);
        return draws;
    }
};

TEST_F(BossExecution232, CreateWearsTheMaskUnarmed)
{
    BuildArena();
    gml::Global(gml::kGlobal_mask_chosen) = 0;
    gml::GMLObjectInstance* execution = Execution();
    EXPECT_EQ(Real(execution, gml::kSlot_image_speed), 0);
    EXPECT_EQ(Real(execution, gml::kSlot_body_state), 0);
    EXPECT_EQ(Real(execution, gml::kSlot_execution_count), 0);
    EXPECT_EQ(Real(execution, gml::kSlot_execution_step), 0);
    EXPECT_EQ(Real(execution, gml::kSlot_ammo), 0);
    EXPECT_EQ(Real(execution, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Real(execution, gml::kSlot_worn_mask), 5);
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_chosen).ToReal(), 1);
}

struct BlowCase {
    const char* name;
    int32_t bound; // the bounds' draws
    size_t chunks, spatter, drops;
};

class BossExecution232Blow : public BossExecution232, public testing::WithParamInterface<BlowCase> {};

// The blow lands in the first step whose frame reaches 11: sounds 17, 12, 35 and 6, shake 5, the body layer set to
// go from 1 to 3, and three bursts 18 px ahead: 3 to 6 chunks 13, 16 to 22 pieces 15, 4 to 7 drops 32 (each bound
// drawn afresh before every round).
TEST_P(BossExecution232Blow, LandsAtFrame11WithThreeBursts)
{
    const BlowCase& c = GetParam();
    BuildArena();
    gml::GMLObjectInstance* execution = Execution(90);
    const int32_t before = RaisesTo(11, 0.2) - 1;
    Step(execution, before);
    EXPECT_EQ(Real(execution, gml::kSlot_body_state), 0);
    EXPECT_EQ(Played(), "");
    ScriptRandom(BlowDraws(c.bound, int32_t(c.chunks), int32_t(c.spatter), int32_t(c.drops)));
    Step(execution);
    EXPECT_EQ(Real(execution, gml::kSlot_body_state), 1);
    EXPECT_EQ(Real(execution, gml::kSlot_execution_count), 1);
    EXPECT_EQ(Real(execution, gml::kSlot_execution_step), 3);
    EXPECT_EQ(Played(), "17 12 35 6");
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToReal(), 5);
    EXPECT_EQ(Count(obj_gore_13), c.chunks);
    EXPECT_EQ(Count(obj_gore_15), c.spatter);
    EXPECT_EQ(Count(obj_gore_32), c.drops);
    // Angle 90: 18 px up, a pixel of jitter (the draws 0 give -1 on both axes).
    EXPECT_EQ(Objects(obj_gore_13).substr(0, 9), "(199, 181");
    gml::GMLObjectInstance* spatter = First(obj_gore_15);
    EXPECT_EQ(Real(spatter, gml::kSlot_direction), 90 - 100 + 360) << "direction wraps into 0..360";
    EXPECT_EQ(Real(spatter, gml::kSlot_speed), 2);
    EXPECT_EQ(Real(First(obj_gore_32), gml::kSlot_image_angle), 90);
    Step(execution);
    EXPECT_EQ(Played(), "17 12 35 6") << "once";
}

INSTANTIATE_TEST_SUITE_P(Bounds, BossExecution232Blow,
                         testing::Values(BlowCase{"Fewest", 0, 3, 16, 4}, BlowCase{"Most", 32767, 6, 22, 7}),
                         [](const testing::TestParamInfo<BlowCase>& info) { return std::string(info.param.name); });

// The end comes in the first step that begins at frame 17 or more: a decal 16 18 px ahead, the corpse (sprite 465
// at the body layer's frame, the angle, yscale 1), the player back (sprite 22, the mask, no rounds), the marker 542,
// doors 31 and 173 open, the level running; the execution is gone. The draws bring the body layer to 3 in 8.
TEST_F(BossExecution232, TheEndGivesThePlayerBackAndOpensTheDoors)
{
    BuildArena();
    gml::GMLObjectInstance* door = Make(obj_door_31, 20, 20);
    gml::GMLObjectInstance* other = Make(obj_door_173, 60, 20);
    gml::Global(gml::kGlobal_level_active) = 0;
    gml::GMLObjectInstance* execution = Execution(0);
    const int32_t toBlow = RaisesTo(11, 0.2);
    Step(execution, toBlow - 1);
    ScriptRandom(BlowDraws(0, 3, 16, 4));
    Step(execution);
    for (int32_t i = 0; i < 8; ++i) {
        gml::obj_execution_232_draw(execution, execution);
        EXPECT_EQ(Real(execution, gml::kSlot_execution_count), 1 + 0.25 * (i + 1)) << i;
    }
    gml::obj_execution_232_draw(execution, execution);
    EXPECT_EQ(Real(execution, gml::kSlot_execution_count), 3) << "held at 3";
    const int32_t toEnd = RaisesTo(17, 0.2);
    Step(execution, toEnd - toBlow);
    EXPECT_EQ(Count(obj_execution_232), 1u) << "frame 17 reached, the end comes in the next step";
    Step(execution);
    EXPECT_EQ(Count(obj_execution_232), 0u);
    EXPECT_EQ(Objects(obj_gore_16), "(218, 200)");
    ASSERT_EQ(Count(obj_corpse), 1u);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), spr_465);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 3);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_yscale), 1);
    ASSERT_EQ(Count(obj_player), 1u);
    gml::GMLObjectInstance* player = First(obj_player);
    EXPECT_EQ(Position(player), "(200, 200)");
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_22);
    EXPECT_EQ(Real(player, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Real(player, gml::kSlot_worn_mask), 5);
    EXPECT_EQ(Slot(player, gml::kSlot_ammo).GetType(), gml::eGMLVarType_Undefined) << "back unarmed";
    EXPECT_EQ(Count(obj_marker_542), 1u);
    EXPECT_EQ(Real(door, gml::kSlot_solid), 0);
    EXPECT_EQ(Real(other, gml::kSlot_solid), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToReal(), 1);
}

// The draw: the body layer (465) and the player's frame, each over its shadow, all turned by image_angle, yscale
// forced to 1; then the worn mask.
TEST_F(BossExecution232, TheDrawLaysTheBodyUnderThePlayer)
{
    BuildArena();
    gml::GMLObjectInstance* execution = Execution(30);
    Slot(execution, gml::kSlot_image_index) = 4.8;
    Slot(execution, gml::kSlot_image_yscale) = -1;
    SpriteItemLog log;
    gml::obj_execution_232_draw(execution, execution);
    ASSERT_EQ(log.items.size(), 5u);
    const int32_t sprites[] = {spr_465, spr_374, spr_465, spr_374, spr_237};
    const int32_t frames[] = {0, 4, 0, 4, 5};
    const float xs[] = {201, 201, 200, 200, 200};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(log.items[i].spriteIndex, sprites[i]) << i;
        EXPECT_EQ(log.items[i].subimage, frames[i]) << i;
        EXPECT_EQ(log.items[i].x, xs[i]) << i;
    }
    EXPECT_EQ(log.items[0].alpha, 0.5f);
    EXPECT_EQ(log.items[1].alpha, 0.5f);
    EXPECT_EQ(log.items[2].rotation, 30);
    EXPECT_EQ(log.items[3].yscale, 1);
}

} // namespace
