#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/level_scenes/effects/SceneEffects.h"
#include "game/tables/InstanceCreationCode.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/level_scenes/GoreEffectsWorld.h"

// Inside the fixture's namespace, so that nothing of it reaches the files batched after this one.
namespace goreeffectstest {
namespace {

TEST(SceneEffectsLookup, TheTablesNameTheHandlers)
{
    ExpectGoreEffectsRows({
        {obj_effect_752, kGoreEffectsCreate, 0, &gml::obj_effect_752_create},
        {obj_effect_752, kGoreEffectsStep, 0, &gml::obj_effect_752_step},
        {obj_effect_752, kGoreEffectsDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_effect_769, kGoreEffectsCreate, 0, &gml::obj_effect_769_create},
        {obj_effect_769, kGoreEffectsStep, 0, &gml::obj_effect_769_step},
        {obj_effect_769, kGoreEffectsDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_effect_766, kGoreEffectsCreate, 0, &gml::obj_effect_766_create},
        {obj_effect_766, kGoreEffectsStep, 0, &gml::obj_effect_766_step},
        {obj_effect_766, kGoreEffectsDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_scene_761, kGoreEffectsCreate, 0, &gml::shared_create_stop_animation},
        {obj_scene_761, kGoreEffectsStep, 0, &gml::obj_scene_761_step},
        {obj_scene_761, kGoreEffectsDraw, 0, nullptr},
    });
}

class SceneEffects : public GoreEffectsWorld {};

// The thrown body keeps frame 0 while it slides (friction 0.25), plays its frames once at rest, and past frame 19
// sheds 5 large bursts once, all at the one point (length 5 at angle + 45 across, length 4 at angle + 35 down),
// each turned by angle + 110 + r(70).
TEST_F(SceneEffects, TheBodySlidesThenPlaysAndShedsGoreOnce)
{
    Ready();
    gml::GMLObjectInstance* body = Make(obj_effect_752, 64, 16);
    Slot(body, gml::kSlot_image_angle) = 20;
    Slot(body, gml::kSlot_speed) = 1;
    Frames(4);
    EXPECT_EQ(Real(body, gml::kSlot_image_index), 0) << "still while sliding 1, 0.75, 0.5, 0.25";
    Frame();
    EXPECT_DOUBLE_EQ(Real(body, gml::kSlot_image_index), 0.2);
    Slot(body, gml::kSlot_image_index) = 18.7;
    Frame();
    EXPECT_EQ(Count(obj_gore_32), 0u) << "18.9 is not past 19";
    FrameWith({0, kHalf, 32767, 0, 0});
    ASSERT_EQ(Count(obj_gore_32), 5u);
    const double bodyX = Real(body, gml::kSlot_x), bodyY = Real(body, gml::kSlot_y);
    const std::string point = "(" + Number(bodyX + gml::lengthdir_x(5, 65)) + ", " +
                              Number(bodyY + gml::lengthdir_y(4, 55)) + ")";
    const double turns[] = {0, 35, 70.0 * 32767 / 32768, 0, 0};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Position(All(obj_gore_32)[i]), point);
        EXPECT_DOUBLE_EQ(Real(All(obj_gore_32)[i], gml::kSlot_image_angle), 130 + turns[i]);
    }
    Slot(body, gml::kSlot_image_index) = 27.9;
    Frames(3);
    EXPECT_EQ(Count(obj_gore_32), 5u) << "once";
    EXPECT_DOUBLE_EQ(Real(body, gml::kSlot_image_index), 28.1) << "stops past 28";
}

// The burst plays to frame 15. At frame 3, once: sounds 6 and 7, then at P (11 px along angle - 10) 5 large
// bursts turned by angle - 120 + r(60) and 5 sprays flying along their own turn at 2 + r(1). From frame 13, every
// step depth 1 and, only while no 656 exists, the character 8 px behind with a piece of sprite 1242 18 px ahead.
TEST_F(SceneEffects, TheBurstAtFrameThreeAndTheCharacterAtThirteen)
{
    Ready();
    gml::GMLObjectInstance* burst = Make(obj_effect_769, 64, 16);
    EXPECT_EQ(Real(burst, gml::kSlot_image_speed), 0);
    Slot(burst, gml::kSlot_image_index) = 2.9;
    // 5 turns of the bursts, then per spray its turn and its speed.
    FrameWith(EffectsJoin({EffectsRepeat(5, 0), {kHalf, kHalf, kHalf, kHalf, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(SoundsPlayed(), "6 7");
    ASSERT_EQ(Count(obj_gore_32), 5u);
    ASSERT_EQ(Count(obj_gore_13), 5u);
    const std::string p = "(" + Number(64 + gml::lengthdir_x(11, -10)) + ", " + Number(16 + gml::lengthdir_y(11, -10)) + ")";
    EXPECT_EQ(Position(All(obj_gore_32)[0]), p);
    EXPECT_EQ(Degrees(Real(All(obj_gore_32)[0], gml::kSlot_image_angle)), 240);
    gml::GMLObjectInstance* spray = All(obj_gore_13)[0];
    EXPECT_EQ(Degrees(Real(spray, gml::kSlot_image_angle)), 270);
    EXPECT_EQ(Real(spray, gml::kSlot_direction), 270);
    EXPECT_EQ(Real(spray, gml::kSlot_speed), 2.5);
    Frames(3);
    EXPECT_EQ(SoundsPlayed(), "6 7") << "once";
    EXPECT_EQ(Count(obj_player_variant_656), 0u);
    Slot(burst, gml::kSlot_image_index) = 12.9;
    FrameWith({kHalf, 0});
    EXPECT_EQ(Int(burst, gml::kSlot_depth), 1);
    ASSERT_EQ(Count(obj_player_variant_656), 1u);
    EXPECT_EQ(Position(First(obj_player_variant_656)), "(56, 16)");
    ASSERT_EQ(Count(obj_gore_591), 1u);
    gml::GMLObjectInstance* piece = First(obj_gore_591);
    EXPECT_EQ(Position(piece), "(80, 16)") << "made 18 px ahead at 82, then moved 2 along 180";
    EXPECT_EQ(Slot(piece, gml::kSlot_sprite_index).ToSprite()->GetIndex(), spr_1242);
    EXPECT_EQ(Real(piece, gml::kSlot_direction), 180);
    EXPECT_EQ(Real(piece, gml::kSlot_speed), 2);
    Frames(12);
    EXPECT_EQ(Count(obj_player_variant_656), 1u) << "no second character while one exists";
    EXPECT_EQ(Count(obj_gore_591), 1u);
    EXPECT_DOUBLE_EQ(Real(burst, gml::kSlot_image_index), 15.1) << "stops past 15";
}

// With a character already in the room, frame 13 makes neither it nor the flying piece (and draws nothing).
TEST_F(SceneEffects, NoCharacterWhileOneExists)
{
    Ready();
    Make(obj_player_variant_656, 10, 10);
    gml::GMLObjectInstance* burst = Make(obj_effect_769, 64, 16);
    Slot(burst, gml::kSlot_body_state) = 1;
    Slot(burst, gml::kSlot_image_index) = 13;
    Frame();
    EXPECT_EQ(Int(burst, gml::kSlot_depth), 1);
    EXPECT_EQ(Count(obj_player_variant_656), 1u);
    EXPECT_EQ(Count(obj_gore_591), 0u);
}

struct SceneSpinCase {
    const char* name;
    int32_t draw;    // round(r(1)) x 2 - 1
    double speed;
    std::vector<double> angles; // after each step
};

class SceneKnockedPiece : public SceneEffects, public testing::WithParamInterface<SceneSpinCase> {};

// The piece's angle is its speed x its spin sense x 10, so it straightens as friction 0.2 stops it.
TEST_P(SceneKnockedPiece, TurnsByItsSpeed)
{
    const SceneSpinCase& c = GetParam();
    Ready();
    gml::GMLObjectInstance* piece = Make(obj_effect_766, 64, 16, {c.draw});
    EXPECT_EQ(Real(piece, gml::kSlot_friction), 0.2);
    Slot(piece, gml::kSlot_direction) = 90;
    Slot(piece, gml::kSlot_speed) = c.speed;
    for (double angle : c.angles) {
        Frame();
        EXPECT_NEAR(Real(piece, gml::kSlot_image_angle), angle, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Senses, SceneKnockedPiece,
                         testing::Values(SceneSpinCase{"MinusFromTheCreatorsSpeed", 0, 2.5, {-25, -23, -21}},
                                         SceneSpinCase{"PlusFromTheCreatorsSpeed", kHalf, 2.5, {25, 23, 21}},
                                         SceneSpinCase{"WithoutSpeedStraight", kHalf, 0, {0, 0}}),
                         CaseName<SceneSpinCase>);

struct ScenePropCase {
    const char* name;
    int32_t object;  // a player-family member
    double dx;       // its place left (-) or right of the prop
    bool breaks;
};

class SceneBreakableProp : public SceneEffects, public testing::WithParamInterface<ScenePropCase> {};

// The prop (8 x 8) breaks once when any player-family member (16 x 16, the second character 8 x 8) overlaps it
// moved 4 px left, never touching it where it stands: frame 1,
// sound 13, debris frame 15 at 4 px to its left; it stays on frame 1.
TEST_P(SceneBreakableProp, BreaksOnceFromTheLeft)
{
    const ScenePropCase& c = GetParam();
    Ready();
    gml::GMLObjectInstance* prop = Make(obj_scene_761, 64, 16);
    EXPECT_EQ(Real(prop, gml::kSlot_image_speed), 0);
    Make(c.object, 64 + c.dx, 16);
    Frames(3);
    EXPECT_EQ(Real(prop, gml::kSlot_image_index), c.breaks ? 1 : 0);
    EXPECT_EQ(SoundsPlayed(), c.breaks ? "13" : "");
    ASSERT_EQ(Count(obj_debris_7), c.breaks ? 1u : 0u);
    if (c.breaks) {
        EXPECT_EQ(Position(First(obj_debris_7)), "(60, 16)");
        EXPECT_EQ(Real(First(obj_debris_7), gml::kSlot_image_index), 15);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, SceneBreakableProp,
                         testing::Values(ScenePropCase{"PlayerReachingFromTheLeft", obj_player_parent, -14, true},
                                         ScenePropCase{"SecondCharacterToo", obj_player_variant_656, -9, true},
                                         ScenePropCase{"TooFarLeft", obj_player_parent, -20, false},
                                         ScenePropCase{"TouchingFromTheRight", obj_player_parent, 10, false}),
                         CaseName<ScenePropCase>);

} // namespace
} // namespace goreeffectstest
