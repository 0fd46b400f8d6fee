#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/set_pieces/SceneChain.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "game/objects/player_variants/PlayerVariant310.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/set_pieces/OutOfPlaySceneWorld.h"

namespace {

using namespace outofplaytest;

// The rows are in the program's tables.
TEST(SceneChainTables, TheTablesNameTheHandlers)
{
    ExpectScenePieceRows({
        {obj_scene_323, kCreate, 0, &gml::obj_scene_323_create},
        {obj_scene_323, kStep, 0, &gml::obj_scene_323_step},
        {obj_scene_323, kDraw, 0, nullptr},
        {obj_scene_324, kCreate, 0, &gml::obj_scene_324_create},
        {obj_scene_324, kStep, 0, &gml::obj_scene_324_step},
        {obj_scene_324, kDraw, 0, &gml::obj_scene_324_draw},
        {obj_scene_325, kCreate, 0, &gml::obj_scene_325_create},
        {obj_scene_325, kStep, 0, &gml::obj_scene_325_step},
        {obj_scene_325, kDraw, 0, nullptr},
        {obj_scene_326, kCreate, 0, &gml::obj_scene_326_create},
        {obj_scene_326, kStep, 0, &gml::obj_scene_326_step},
        {obj_scene_326, kDraw, 0, &gml::obj_scene_326_draw},
        {obj_scene_326, kMouse, 53, &gml::obj_scene_326_global_left_pressed},
        {obj_scene_326, kMouse, 54, &gml::shared_right_press_to_left_press},
        {obj_scene_326, kKeyboard, 87, &gml::shared_empty_handler},
        {obj_scene_326, kKeyboard, 83, &gml::shared_empty_handler},
    });
}

constexpr double kChainX = 200;

class SceneChain : public OutOfPlaySceneWorld {
protected:
    gml::GMLObjectInstance* Rider(int32_t sprite, double y)
    {
        gml::GMLObjectInstance* rider = Make(obj_scene_326, kChainX, y);
        Slot(rider, gml::kSlot_sprite_index) = sprite;
        return rider;
    }
};

struct ChainEnterCase {
    const char* name;
    bool fromTheRoom119Start; // the first start gives the entering form sprite 802, the second leaves its own
    int32_t ridingSprite;
};

class SceneChainEntering : public SceneChain, public testing::WithParamInterface<ChainEnterCase> {};

// 0.2 of a frame per step: the 96th step reaches 19 (a hair above, as doubles add), the 97th makes the rider in
// the entering form's place and takes the entering form away.
TEST_P(SceneChainEntering, BecomesTheRiderAfter96Steps)
{
    const ChainEnterCase& c = GetParam();
    BuildScenes();
    gml::GMLObjectInstance* entering = Make(obj_scene_324, kChainX, 300);
    if (c.fromTheRoom119Start)
        Slot(entering, gml::kSlot_sprite_index) = gml::spr_802;
    EXPECT_EQ(Real(entering, gml::kSlot_image_angle), 180.0);
    EXPECT_EQ(Real(entering, gml::kSlot_image_speed), 0.0);
    Steps(96);
    ASSERT_EQ(Count(obj_scene_324), 1u);
    EXPECT_EQ(Count(obj_scene_326), 0u);
    Steps(1);
    EXPECT_EQ(Count(obj_scene_324), 0u);
    ASSERT_EQ(Count(obj_scene_326), 1u);
    gml::GMLObjectInstance* rider = First(obj_scene_326);
    EXPECT_EQ(Position(rider), "(200, 300)");
    EXPECT_EQ(SpriteOf(rider), c.ridingSprite);
    EXPECT_EQ(Int(rider, gml::kSlot_show_talk_indicator), 1);
}

INSTANTIATE_TEST_SUITE_P(Starts, SceneChainEntering,
                         testing::Values(ChainEnterCase{"FromSprite802", true, spr_803},
                                         ChainEnterCase{"FromItsOwnSprite", false, spr_577}),
                         [](const testing::TestParamInfo<ChainEnterCase>& info) { return std::string(info.param.name); });

struct ChainRideCase {
    const char* name;
    int32_t sprite;
    double fromY;
    bool up, down;
    int32_t steps;
    double toY;
    double frame;  // image_index after the steps (before any wrap matters)
    double yscale;
    int32_t spriteAfter;
};

class SceneChainRiding : public SceneChain, public testing::WithParamInterface<ChainRideCase> {};

// The keys move the rider one pixel a step within its form's run; the frame follows (backwards up the second form).
TEST_P(SceneChainRiding, TheKeysMoveWithinTheRun)
{
    const ChainRideCase& c = GetParam();
    BuildScenes();
    gml::GMLObjectInstance* rider = Rider(c.sprite, c.fromY);
    Slot(rider, gml::kSlot_image_index) = 4;
    Hold(c.up, c.down);
    Steps(c.steps);
    EXPECT_EQ(Real(rider, gml::kSlot_y), c.toY);
    EXPECT_NEAR(Real(rider, gml::kSlot_image_index), c.frame, 1e-9);
    EXPECT_EQ(Real(rider, gml::kSlot_image_yscale), c.yscale);
    EXPECT_EQ(SpriteOf(rider), c.spriteAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SceneChainRiding,
    testing::Values(
        ChainRideCase{"FirstFormUpStopsAt192", spr_803, 194, true, false, 5, 192, 5, 1, spr_803},
        ChainRideCase{"FirstFormDownToItsFoot", spr_803, 460, false, true, 4, 464, 4.8, 1, spr_803},
        // At the foot the down key gets it out in the same step, frame 0; the up key of that step is passed over.
        ChainRideCase{"FirstFormDownAtTheFootGetsOut", spr_803, 464, true, true, 1, 464, 0, 1, spr_801},
        ChainRideCase{"SecondFormUpRunsBackwardsTo368", spr_577, 370, true, false, 3, 368, 3.4, -1, spr_577},
        ChainRideCase{"SecondFormDownStopsAt528", spr_577, 526, false, true, 3, 528, 4.6, 1, spr_577},
        // Down then up in one step: no move, the frame back where it was, upside down.
        ChainRideCase{"SecondFormBothKeys", spr_577, 400, true, true, 2, 400, 4, -1, spr_577}),
    [](const testing::TestParamInfo<ChainRideCase>& info) { return std::string(info.param.name); });

// Getting out: 51 steps of animation in sprite 801 (no key moves it), then obj_player at (x + 30, y + 34).
TEST_F(SceneChain, GettingOutGivesThePlayerBack)
{
    BuildScenes();
    gml::GMLObjectInstance* rider = Rider(spr_803, 464);
    Hold(false, true);
    Steps(1);
    ASSERT_EQ(SpriteOf(rider), spr_801);
    Hold(true, false);
    Steps(51);
    EXPECT_EQ(Count(obj_scene_326), 1u);
    EXPECT_EQ(Real(rider, gml::kSlot_y), 464.0) << "the keys move nothing now";
    Steps(1);
    EXPECT_EQ(Count(obj_scene_326), 0u);
    ASSERT_EQ(Count(obj_player), 1u);
    EXPECT_EQ(Position(First(obj_player)), "(230, 498)");
}

// The press leaves only at exactly y = 528 (the second form's foot); the leaving form plays 80 steps and gives
// character 310 at (x + 3, y) with the view where it was, whatever the new character's create did to it.
TEST_F(SceneChain, APressAtTheFootLeavesAsCharacter310)
{
    BuildScenes();
    gml::GMLObjectInstance* rider = Rider(spr_577, 527.5);
    gml::obj_scene_326_global_left_pressed(rider, rider);
    Slot(rider, gml::kSlot_y) = 527;
    Devices().mouse.right = true;
    InputPass();
    Devices().mouse.right = false;
    InputPass();
    ASSERT_EQ(Count(obj_scene_326), 1u) << "no press leaves above the foot";

    Slot(rider, gml::kSlot_y) = 528;
    Devices().mouse.right = true;
    InputPass();
    Devices().mouse.right = false;
    EXPECT_EQ(Count(obj_scene_326), 0u) << "the right press is the left press";
    ASSERT_EQ(Count(obj_scene_325), 1u);
    gml::GMLObjectInstance* leaving = First(obj_scene_325);
    EXPECT_EQ(Position(leaving), "(200, 528)");
    EXPECT_EQ(Real(leaving, gml::kSlot_image_angle), 180.0);

    SetView(40, 300);
    Steps(80);
    ASSERT_EQ(Count(obj_scene_325), 1u);
    Steps(1);
    EXPECT_EQ(Count(obj_scene_325), 0u);
    ASSERT_EQ(Count(obj_player_variant_310), 1u);
    gml::GMLObjectInstance* character = First(obj_player_variant_310);
    EXPECT_EQ(Position(character), "(203, 528)");
    EXPECT_EQ(Int(character, gml::kSlot_player_value_205), 40);
    EXPECT_EQ(Int(character, gml::kSlot_player_value_206), 300);
    EXPECT_EQ(ViewAt(), "(40, 300)") << "310's create moved it to 999";
}

// With show_talk_indicator 0 the keys move nothing, but the view still follows and rolls.
TEST_F(SceneChain, HiddenIndicatorStopsTheKeysNotTheView)
{
    BuildScenes();
    gml::GMLObjectInstance* rider = Rider(spr_577, 400);
    Slot(rider, gml::kSlot_show_talk_indicator) = 0;
    SetView(0, 0);
    Hold(false, true);
    Steps(3);
    EXPECT_EQ(Real(rider, gml::kSlot_y), 400.0);
    EXPECT_EQ(Real(rider, gml::kSlot_image_index), 0.0);
    EXPECT_NE(ViewAt(), "(0, 0)");
    EXPECT_EQ(Int(rider, gml::kSlot_player_flag_82), 1);
}

// In pad mode the pad's scripts leave and move the rider, whatever show_talk_indicator says (they test it
// themselves), and the keyboard is not read.
TEST_F(SceneChain, PadModeRunsThePadScriptsOnly)
{
    BuildScenes();
    gml::GMLObjectInstance* rider = Rider(spr_577, 400);
    Slot(rider, gml::kSlot_show_talk_indicator) = 0;
    for (const char* name : {"scr_pad_leave_scene_326", "scr_pad_move_scene_326"})
        FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back(name);
            return gml::GMLVarHandle();
        });
    Hold(false, true);
    gml::Global(gml::kGlobal_gamepad_mode) = 1; // after the input pass: a key press is keyboard play
    Slot(rider, gml::kSlot_show_talk_indicator) = 1;
    Steps(1);
    Slot(rider, gml::kSlot_show_talk_indicator) = 0;
    Steps(1);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_pad_leave_scene_326", "scr_pad_move_scene_326",
                                                 "scr_pad_leave_scene_326", "scr_pad_move_scene_326"}));
    EXPECT_EQ(Real(rider, gml::kSlot_y), 400.0) << "the keys are not read";
}

// The view closes a tenth of the way to a point a fifth of the way from the rider to the room centre; the roll is
// lengthdir_y(d / 160, 2 theta) from the room centre, or with a screen 312 of strength s the sway
// lengthdir_y(20 s, lengthdir_x(30 s, 3 x global.temp_angle)).
TEST_F(SceneChain, TheViewFollowsAndRolls)
{
    BuildScenes(rm_1, 40, 40); // 640 x 640, centre (320, 320)
    gml::GMLObjectInstance* rider = Rider(spr_577, 320 - 80);
    Slot(rider, gml::kSlot_x) = 320 + 80;
    Slot(rider, gml::kSlot_show_talk_indicator) = 0;
    gml::view_wview.Index(0) = 640;
    gml::view_hview.Index(0) = 640;
    SetView(0, 0);
    Steps(1);
    const double lead = 0.8 * 80; // the aim point (384, 256): the view centre (320, 320) moves a tenth of the way
    EXPECT_NEAR(View(gml::view_xview), 0.1 * lead, 0.01);
    EXPECT_NEAR(View(gml::view_yview), -0.1 * lead, 0.01);
    EXPECT_NEAR(View(gml::view_angle), -80 * std::sqrt(2.0) / 160, 0.01) << "45 degrees from the centre";

    gml::GMLObjectInstance* screen = Make(obj_screen_312, 0, 0);
    Slot(screen, gml::kSlot_screen_value_164) = 1;
    gml::Global(gml::kGlobal_temp_angle) = 0;
    Steps(1);
    EXPECT_NEAR(View(gml::view_angle), -10, 0.05) << "lengthdir_y(20, 30)";
}

// The mark waits 15 steps, then takes a frame a step up to 6, fading by a tenth a frame, and stays.
TEST_F(SceneChain, TheMarkFadesOnceAndStays)
{
    BuildScenes();
    gml::GMLObjectInstance* mark = Make(obj_scene_323, 100, 100);
    Steps(15);
    EXPECT_EQ(Real(mark, gml::kSlot_image_index), 0.0);
    EXPECT_EQ(Real(mark, gml::kSlot_image_alpha), 1.0);
    Steps(3);
    EXPECT_EQ(Real(mark, gml::kSlot_image_index), 3.0);
    EXPECT_NEAR(Real(mark, gml::kSlot_image_alpha), 0.7, 1e-12);
    Steps(100);
    EXPECT_EQ(Real(mark, gml::kSlot_image_index), 6.0);
    EXPECT_NEAR(Real(mark, gml::kSlot_image_alpha), 0.4, 1e-12);
}

// The draw sets the mask offsets when the sprite has changed and marks active while it has not; getting out, the
// mask turns by the frame (0, -45 from frame 2, -90 from frame 3).
TEST_F(SceneChain, TheDrawFollowsTheSprite)
{
    BuildScenes();
    gml::GMLObjectInstance* rider = Rider(spr_803, 400);
    EXPECT_EQ(SpriteOf(Slot(rider, gml::kSlot_sprite_copy)), spr_803) << "the create's copy";
    Slot(rider, gml::kSlot_sprite_index) = spr_801;
    gml::obj_scene_326_draw(rider, rider);
    EXPECT_EQ(SpriteOf(Slot(rider, gml::kSlot_sprite_copy)), spr_801);
    EXPECT_EQ(Slot(rider, gml::kSlot_active).GetType(), gml::eGMLVarType_Undefined) << "not in the draw that saw the change";
    const double frames[] = {1.9, 2, 3.5};
    const double facings[] = {0, -45, -90};
    for (size_t i = 0; i < 3; ++i) {
        Slot(rider, gml::kSlot_image_index) = frames[i];
        gml::obj_scene_326_draw(rider, rider);
        EXPECT_EQ(Real(rider, gml::kSlot_facing), facings[i]) << "frame " << frames[i];
    }
    EXPECT_EQ(Int(rider, gml::kSlot_active), 1);
}

// Main road: in room 119 the player holding the left button beside the obstacle at (480, 256) climbs in, rides
// down to the foot and gets out as a new player.
TEST_F(SceneChain, Room119PlayerRidesAndGetsOut)
{
    BuildScenes(rm_119, 40, 40, true);
    Without(obj_player, gml::eGMLEvent_Draw); // its glow draws a random number every frame
    gml::GMLObjectInstance* player = MakePlayerAt(466, 256);
    Slot(player, gml::kSlot_sprite_index) = gml::spr_1;
    Make(obj_obstacle_11, 480, 256);
    Devices().mouse.left = true;
    Frames(2);
    Devices().mouse.left = false;
    EXPECT_EQ(Count(obj_player), 0u);
    ASSERT_EQ(Count(obj_scene_324), 1u);
    EXPECT_EQ(Count(obj_scene_323), 1u);
    Frames(100);
    ASSERT_EQ(Count(obj_scene_326), 1u);
    gml::GMLObjectInstance* rider = First(obj_scene_326);
    EXPECT_EQ(SpriteOf(rider), spr_803);
    EXPECT_EQ(Position(rider), "(474, 272)");
    SetKey(Platform::Scancode::S, true);
    for (int32_t frame = 0; frame < 400 && SpriteOf(rider) != spr_801; ++frame)
        Frames(1);
    ASSERT_EQ(SpriteOf(rider), spr_801);
    EXPECT_EQ(Real(rider, gml::kSlot_y), 464.0);
    SetKey(Platform::Scancode::S, false); // the new player would walk on
    Frames(51);
    EXPECT_EQ(Count(obj_player), 0u);
    ScriptRandom({0});
    Frames(1);
    ASSERT_EQ(Count(obj_player), 1u);
    EXPECT_EQ(Count(obj_scene_326), 0u);
    EXPECT_EQ(Position(First(obj_player)), "(504, 498)");
}

} // namespace
