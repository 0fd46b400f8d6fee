/*
 * Covers two set pieces that keep time differently. Scene 341 runs on its animation frame: create
 * picks a sprite from the global mask number, and the steps then clear the mask choice, play a
 * sound and finally replace the scene with a bare-faced player and a marker. Effect 303 counts
 * steps at first, then stores the tick count and derives the screen shake from the time elapsed
 * since. Tests of the first therefore count steps, while tests of the second move the host's clock
 * between frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/objects/set_pieces/MaskRemovalAndQuake.h"
#include "tests/game/objects/set_pieces/OutOfPlaySceneWorld.h"
#include "tests/support/KitFrameHost.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace outofplaytest;

// The rows are in the program's tables.
TEST(MaskRemovalTables, TheTablesNameTheHandlers)
{
    // The null handler in the last row asserts that 303 has no draw event of its own.
    ExpectScenePieceRows({
        {obj_scene_341, kCreate, 0, &gml::obj_scene_341_create},
        {obj_scene_341, kStep, 0, &gml::obj_scene_341_step},
        {obj_scene_341, kDraw, 0, &gml::obj_scene_341_draw},
        {obj_pickup_effect_303, kCreate, 0, &gml::obj_pickup_effect_303_create},
        {obj_pickup_effect_303, kStep, 0, &gml::obj_pickup_effect_303_step},
        {obj_pickup_effect_303, kDraw, 0, nullptr},
    });
}

class MaskRemoval : public OutOfPlaySceneWorld {
protected:
    // The scene at (100, 120) at an angle, with its 51-frame sprite (the world's record of 341 has none).
    gml::GMLObjectInstance* MakeMaskOff(double angle = 30)
    {
        // Create runs inside Make, so whatever it reads must be set beforehand; the sprite and
        // angle written below matter to the later steps and draws.
        gml::GMLObjectInstance* scene = Make(obj_scene_341, 100, 120);
        Slot(scene, gml::kSlot_sprite_index) = kMaskOffSprite;
        Slot(scene, gml::kSlot_image_angle) = angle;
        return scene;
    }
    size_t Plays(int32_t sound) const
    {
        // The trailing space ends the number, so that 42 does not also match a sound such as 420.
        const std::string play = "sound play " + std::to_string(sound) + " ";
        return size_t(std::count_if(SoundLines().begin(), SoundLines().end(),
                                    [&play](const std::string& line) { return line.rfind(play, 0) == 0; }));
    }
};

// The 27 masks' sprites, in mask order; masks 12 and 25 share sprite 408.
TEST(MaskRemovalSprites, TwentySevenMasksInOrder)
{
    const auto rows = gml::MaskRemovalSprites();
    // Asserted because rows 12 and 25 are indexed further down.
    ASSERT_EQ(rows.size(), 27u);
    // Holds the addresses of the handles, not their values, so rows count as shared when they
    // point to the same handle: 27 rows give 26 addresses.
    std::set<const gml::GMLVarHandle*> sprites;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].mask, int32_t(i));
        sprites.insert(rows[i].sprite);
    }
    EXPECT_EQ(sprites.size(), 26u) << "one sprite serves two masks";
    EXPECT_EQ(rows[12].sprite, rows[25].sprite);
}

struct MaskSpriteCase {
    const char* name;
    // A script value rather than an integer, so that the cases can pass reals such as 3.0 and 3.5.
    gml::GMLVarHandle mask;
    int32_t sprite;
};

class MaskRemovalChoosesTheMask : public MaskRemoval, public testing::WithParamInterface<MaskSpriteCase> {};

TEST_P(MaskRemovalChoosesTheMask, ByGlobalMaskNumber)
{
    BuildScenes();
    // Must come before the scene is made, because create does the lookup and stores the result.
    gml::Global(gml::kGlobal_mask_number) = GetParam().mask;
    gml::GMLObjectInstance* scene = MakeMaskOff();
    EXPECT_EQ(SpriteOf(Slot(scene, gml::kSlot_setpiece_sprite_149)), GetParam().sprite);
    EXPECT_EQ(Int(scene, gml::kSlot_sound_played_488), 0);
    EXPECT_EQ(Real(scene, gml::kSlot_image_speed), 0.0);
}

// The number is matched by value: 3.0 finds row 3, while 3.5, 27 and -1 match no row and leave the
// default 275, which is also the sprite of mask 0.
INSTANTIATE_TEST_SUITE_P(Masks, MaskRemovalChoosesTheMask,
                         testing::Values(MaskSpriteCase{"First", gml::GMLVarHandle(0), spr_275},
                                         MaskSpriteCase{"Twelve", gml::GMLVarHandle(12), spr_408},
                                         MaskSpriteCase{"TwentyFiveShares408", gml::GMLVarHandle(25), spr_408},
                                         MaskSpriteCase{"Last", gml::GMLVarHandle(26), spr_1484},
                                         MaskSpriteCase{"ARealNumberCounts", gml::GMLVarHandle(3.0), spr_274},
                                         MaskSpriteCase{"PastTheTableKeeps275", gml::GMLVarHandle(27), spr_275},
                                         MaskSpriteCase{"BelowKeeps275", gml::GMLVarHandle(-1), spr_275},
                                         MaskSpriteCase{"BetweenKeeps275", gml::GMLVarHandle(3.5), spr_275}),
                         [](const testing::TestParamInfo<MaskSpriteCase>& info) { return std::string(info.param.name); });

struct MaskChoiceCase {
    const char* name;
    int32_t chosen;
    int32_t after11, after12;
};

class MaskRemovalClearsTheChoice : public MaskRemoval, public testing::WithParamInterface<MaskChoiceCase> {};

// The first step past frame 2 is the twelfth; the choice is cleared only when it was 1.
TEST_P(MaskRemovalClearsTheChoice, InTheTwelfthStep)
{
    BuildScenes();
    MakeMaskOff();
    gml::Global(gml::kGlobal_mask_chosen) = GetParam().chosen;
    // The frame grows by 0.2 a step and is read before it grows, so the eleventh step sees about
    // 2.0 and the twelfth about 2.2, the first value past 2.
    Steps(11);
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_chosen).ToInt(), GetParam().after11);
    Steps(1);
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_chosen).ToInt(), GetParam().after12);
}

// Two shows that other non-zero choices survive; the clearing is tied to the value 1.
INSTANTIATE_TEST_SUITE_P(Choices, MaskRemovalClearsTheChoice,
                         testing::Values(MaskChoiceCase{"One", 1, 1, 0}, MaskChoiceCase{"Two", 2, 2, 2},
                                         MaskChoiceCase{"Zero", 0, 0, 0}),
                         [](const testing::TestParamInfo<MaskChoiceCase>& info) { return std::string(info.param.name); });

// Sound 42 once, in the first step past frame 25 (the 126th); after 250 steps of animation the 251st leaves
// obj_player without a mask and the marker 342 lying at the scene's angle.
TEST_F(MaskRemoval, TheSoundHalfwayThenThePlayerWithoutMask)
{
    BuildScenes();
    MakeMaskOff(30);
    Steps(125);
    EXPECT_EQ(Plays(snd_42), 0u);
    Steps(1);
    EXPECT_EQ(Plays(snd_42), 1u);
    // 125 + 1 + 124 = 250 steps so far: the scene must still be there, with no player yet.
    Steps(124);
    ASSERT_EQ(Count(obj_scene_341), 1u);
    EXPECT_EQ(Count(obj_player), 0u);
    Steps(1);
    EXPECT_EQ(Count(obj_scene_341), 0u);
    ASSERT_EQ(Count(obj_player), 1u);
    gml::GMLObjectInstance* player = First(obj_player);
    EXPECT_EQ(Position(player), "(100, 120)");
    // The player is left in the scene's place without a mask, whichever mask number was set.
    EXPECT_EQ(Int(player, gml::kSlot_has_mask), 0);
    ASSERT_EQ(Count(obj_marker_342), 1u);
    gml::GMLObjectInstance* marker = First(obj_marker_342);
    EXPECT_EQ(Position(marker), "(100, 120)");
    EXPECT_EQ(Real(marker, gml::kSlot_image_angle), 30.0);
    // The frame stays past 25 for the rest of the scene, so without a note that the sound was
    // played it would start again in each later step.
    EXPECT_EQ(Plays(snd_42), 1u) << "once";
}

// At frame 1.4: the shadow and the scene's frame 1, then the mask's frame 1 (3 - 1.4, truncated): the mask's
// frames run backwards while the scene's run forwards.
TEST_F(MaskRemoval, TheMaskComesOffBackwards)
{
    BuildScenes();
    // Mask 12 selects sprite 408, one of the mask sprites the fixture world provides.
    gml::Global(gml::kGlobal_mask_number) = 12;
    gml::GMLObjectInstance* scene = MakeMaskOff(90);
    // Written directly, so the draw can be checked at a chosen frame without stepping there.
    Slot(scene, gml::kSlot_image_index) = 1.4;
    // Empties the log, so that the golden file holds this one draw pass and nothing from the
    // set-up.
    Draws().Take();
    DrawPass();
    KIT_EXPECT_GOLDEN(Draws().Take(), std::string(SET_PIECES_GOLDEN_DIR) + "/mask_removal_frame_1_4.txt");
    // 3 - 3 = 0, the point from which the mask is no longer drawn.
    Slot(scene, gml::kSlot_image_index) = 3;
    DrawPass();
    const std::vector<std::string> lines = Draws().Take();
    // Counts the drawn items by their line prefix; a mask still showing would make it three.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("  item ", 0) == 0; }),
              2)
        << "from frame 3 on only the shadow and the scene";
}

class PickupQuake : public OutOfPlaySceneWorld {};

// 40 steps of waiting, sound 40 in the 41st; then global.screen_shake by the wall clock: rising to 5 over
// 1500 ms, 5 until 3500, falling after; at 5000 ms nothing is written and the quake is gone.
TEST_F(PickupQuake, FiveSecondsByTheClock)
{
    BuildScenes();
    // A fixed, non-zero start makes the stored tick count recognisable and shows that times are
    // taken relative to it.
    FrameHost().SetTickCount(10000);
    gml::GMLObjectInstance* quake = Make(obj_pickup_effect_303, 40, 40);
    Frames(40);
    EXPECT_EQ(Int(quake, gml::kSlot_mode), 0);
    EXPECT_TRUE(std::none_of(SoundLines().begin(), SoundLines().end(),
                             [](const std::string& line) { return line.rfind("sound play 40 ", 0) == 0; }));
    // The 41st frame switches the mode and stores the current tick count as the start of the
    // shake.
    Frames(1);
    EXPECT_EQ(Int(quake, gml::kSlot_mode), 1);
    EXPECT_EQ(Int(quake, gml::kSlot_setpiece_value_349), 10000);
    EXPECT_EQ(std::count_if(SoundLines().begin(), SoundLines().end(),
                            [](const std::string& line) { return line.rfind("sound play 40 ", 0) == 0; }),
              1);

    struct Moment {
        int32_t elapsed;
        double shake;
    };
    // Rising follows elapsed * 5 / 1500, so 750 gives 2.5. Falling mirrors it with (5000 -
    // elapsed) * 5 / 1500: 3501 leaves 1499 ms, 4250 leaves 750 and gives 2.5 again, and 4999
    // leaves a single millisecond. The pairs around 1500 and 3500 pin the edges of the level
    // stretch.
    const Moment moments[] = {{0, 0},        {750, 2.5},  {1499, 1499 * 5 / 1500.0}, {1500, 5}, {3500, 5},
                              {3501, 1499 * 5 / 1500.0}, {4250, 2.5}, {4999, 5 / 1500.0}};
    for (const Moment& moment : moments) {
        FrameHost().SetTickCount(10000 + uint32_t(moment.elapsed));
        // -1 lies outside the range 0 to 5, so a frame that wrote nothing would be noticed.
        gml::Global(gml::kGlobal_screen_shake) = -1;
        Frame();
        EXPECT_NEAR(gml::Global(gml::kGlobal_screen_shake).ToReal(), moment.shake, 1e-9) << moment.elapsed << " ms";
    }
    ASSERT_EQ(Count(obj_pickup_effect_303), 1u);
    // Exactly 5000 ms after the start: the end is inclusive, so this frame removes the quake
    // without a last write, and the -1 set below must survive.
    FrameHost().SetTickCount(15000);
    gml::Global(gml::kGlobal_screen_shake) = -1;
    Frame();
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToInt(), -1) << "nothing written at 5000 ms";
    EXPECT_EQ(Count(obj_pickup_effect_303), 0u);
}

} // namespace
