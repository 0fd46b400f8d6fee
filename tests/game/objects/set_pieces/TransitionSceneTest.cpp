#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/set_pieces/TransitionScene.h"
#include "gml/runtime/values/GMLColour.h"
#include "game/objects/world/SharedEventBodies.h"
#include "tests/game/objects/set_pieces/OutOfPlaySceneWorld.h"

namespace {

using namespace outofplaytest;

// The rows are in the program's tables.
TEST(TransitionSceneTables, TheTablesNameTheHandlers)
{
    ExpectScenePieceRows({
        {401, kCreate, 0, nullptr},
        {401, kStep, 0, &gml::obj_trigger_401_step},
        {401, kDraw, 0, &gml::shared_draw_self},
        {obj_scene_402, kCreate, 0, &gml::obj_scene_402_create},
        {obj_scene_402, kStep, 0, nullptr},
        {obj_scene_402, kDraw, 0, &gml::obj_scene_402_draw},
        {obj_scene_402, kOther, 7, &gml::obj_scene_402_animation_end},
        {obj_scene_380, kCreate, 0, &gml::obj_scene_380_create},
        {obj_scene_380, kStep, 0, &gml::obj_scene_380_step},
        {obj_scene_380, kDraw, 0, nullptr},
        {obj_scene_380, kOther, 7, &gml::obj_scene_380_animation_end},
    });
}

constexpr double kPassageX = 100, kPassageY = 100;

class TransitionScene : public OutOfPlaySceneWorld {
protected:
    size_t PassageSounds() const
    {
        return size_t(std::count_if(SoundLines().begin(), SoundLines().end(),
                                    [](const std::string& line) { return line.rfind("sound play 49 ", 0) == 0; }));
    }
};

struct PassageSpotCase {
    const char* name;
    double playerX, playerY;
    bool takes;
};

class TransitionSceneSpot : public TransitionScene, public testing::WithParamInterface<PassageSpotCase> {};

// The trigger (32 x 8 from its corner at (100, 100)) moved 2 px up must touch the player (8 x 8 about its centre),
// whose x lies strictly between 113 and 119. It then takes every player-family member, leaves the passage in its
// place and goes.
TEST_P(TransitionSceneSpot, TheNarrowSpotAboveIt)
{
    const PassageSpotCase& c = GetParam();
    BuildScenes();
    Make(obj_player, c.playerX, c.playerY);
    Make(obj_player_variant_67, 300, 300);
    Make(kTrigger401, kPassageX, kPassageY);
    Steps(1);
    EXPECT_EQ(Count(kTrigger401), c.takes ? 0u : 1u);
    EXPECT_EQ(Count(obj_player_parent), c.takes ? 1u : 2u) << "the passage, or the two members";
    ASSERT_EQ(Count(obj_scene_402), c.takes ? 1u : 0u);
    if (c.takes) {
        gml::GMLObjectInstance* passage = First(obj_scene_402);
        EXPECT_EQ(Position(passage), "(100, 100)");
        EXPECT_EQ(Real(passage, gml::kSlot_image_index), 1.2) << "from frame 1 at 0.2, one step in";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spots, TransitionSceneSpot,
    testing::Values(PassageSpotCase{"Inside", 114, 100, true}, PassageSpotCase{"InsideAtTheRight", 118.5, 100, true},
                    PassageSpotCase{"AtX13", 113, 95, false}, PassageSpotCase{"AtX19", 119, 95, false},
                    // Rows 91..98 meet the trigger only moved up (rows 98..105); rows 90..97 not even so.
                    PassageSpotCase{"OnlyThe2PxMoveTouches", 116, 95, true},
                    PassageSpotCase{"AbovePastThe2Px", 116, 94, false}),
    [](const testing::TestParamInfo<PassageSpotCase>& info) { return std::string(info.param.name); });

// The passage plays from frame 1 at 0.2 a step; its sound comes in the first draw past frame 11, once; at the end
// of its animation character 67 in sprite 561 at (x + 16, y - 6) and the light grey marker 403 at (x, y).
TEST_F(TransitionScene, ThePassageSoundsOnceAndGivesCharacter67)
{
    BuildScenes();
    gml::GMLObjectInstance* passage = Make(obj_scene_402, kPassageX, kPassageY);
    while (!(Real(passage, gml::kSlot_image_index) > 11))
        Steps(1);
    EXPECT_EQ(PassageSounds(), 0u) << "played in the draw only";
    DrawPass();
    EXPECT_EQ(PassageSounds(), 1u);
    DrawPass();
    EXPECT_EQ(PassageSounds(), 1u) << "once";
    for (int32_t step = 0; step < 10 && Count(obj_scene_402) > 0; ++step)
        Steps(1);
    ASSERT_EQ(Count(obj_scene_402), 0u);
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    gml::GMLObjectInstance* character = First(obj_player_variant_67);
    EXPECT_EQ(Position(character), "(116, 94)");
    EXPECT_EQ(SpriteOf(character), spr_561);
    ASSERT_EQ(Count(obj_marker_403), 1u);
    gml::GMLObjectInstance* marker = First(obj_marker_403);
    EXPECT_EQ(Position(marker), "(100, 100)");
    ASSERT_NE(Slot(marker, gml::kSlot_image_blend).ToColour(), nullptr);
    EXPECT_EQ(Slot(marker, gml::kSlot_image_blend).ToColour()->ToPacked(), 0xC0C0C0) << "c_ltgray";
}

// A passage that is never drawn never sounds.
TEST_F(TransitionScene, AnUndrawnPassageIsSilent)
{
    BuildScenes();
    Make(obj_scene_402, kPassageX, kPassageY);
    for (int32_t step = 0; step < 100 && Count(obj_scene_402) > 0; ++step)
        Steps(1);
    EXPECT_EQ(Count(obj_scene_402), 0u);
    EXPECT_EQ(PassageSounds(), 0u);
}

// The prop loops at 0.25 only in phase 1; put in phase 2 it finishes its loop and stops at the end.
TEST_F(TransitionScene, ThePropLoopsInPhase1AndStopsAfter)
{
    BuildScenes();
    gml::GMLObjectInstance* prop = Make(obj_scene_380, 60, 60);
    EXPECT_EQ(Int(prop, gml::kSlot_can_interact), 0);
    Steps(5);
    EXPECT_EQ(Real(prop, gml::kSlot_image_index), 0.0) << "idle in phase 0";
    Slot(prop, gml::kSlot_phase) = 1;
    Steps(20); // 4 frames at 0.25: past one end of the animation, still looping
    EXPECT_EQ(Real(prop, gml::kSlot_image_speed), 0.25);
    EXPECT_EQ(Real(prop, gml::kSlot_image_index), 1.0);
    Slot(prop, gml::kSlot_phase) = 2;
    Steps(11);
    EXPECT_EQ(Real(prop, gml::kSlot_image_speed), 0.25) << "the loop runs on to its end";
    EXPECT_EQ(Real(prop, gml::kSlot_image_index), 3.75);
    Steps(1);
    EXPECT_EQ(Real(prop, gml::kSlot_image_speed), 0.0);
    const double stopped = Real(prop, gml::kSlot_image_index);
    Steps(5);
    EXPECT_EQ(Real(prop, gml::kSlot_image_index), stopped);
}

} // namespace
