#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/objects/front_end/cutscenes/CutsceneOverlays.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "tests/game/objects/level_control/LevelWorld.h"
#include "tests/support/KitFrontEndOverlays.h"

namespace leveltest::cutscene_overlay_cases {

using gml::Global;

constexpr int32_t kCutscene496 = 496; // no constant names it
constexpr int32_t kSkipButton = 11;

// A scene room holding one overlay (152, 590 or 496, live) and a plain level controller 1, so the overlay's
// writes to it stay as written. The lights 153, enemies 6 and scene controllers 580 are plain records the test
// places; scr_start_dialogue's fake records its conversation number.
class CutsceneWorld : public LevelWorld {
protected:
    gml::GMLObjectInstance* BuildScene(int32_t overlay, int32_t room, int32_t playerY = 200)
    {
        m_placements.push_back({100100, kPlayerStandIn, 100, playerY, 0});
        m_moreRooms = {rm_42, rm_43, rm_96, rm_131, rm_37, rm_103, rm_44};
        m_moreFixture = [](kit::FixtureWorld& world) {
            world.Object(obj_cutscene_152).Object(obj_cutscene_590).Object(kCutscene496).Object(obj_cutscene_part_793);
            world.Object(obj_fade).Object(obj_enemy_parent).Object(obj_scene_controller_580);
        };
        kit::UseFrontEndOverlays();
        BuildLevel(
            [this] {
                kit::LevelControllersAsPlaceholders(*this);
                for (int32_t plain : {obj_fade, obj_enemy_parent, obj_scene_controller_580, obj_overlay_23,
                                      obj_text_popup_182, obj_dialogue_box})
                    for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                        Without(plain, kind);
                FakeStub("scr_start_dialogue", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto a) {
                    m_calls.push_back("talk " + Narrow(gml::string(*a.begin())));
                    return gml::GMLVarHandle();
                });
            },
            room);
        gml::view_xview.Index(0) = 0;
        gml::view_yview.Index(0) = 0;
        Global(gml::kGlobal_screen_value_665) = kSkipButton;
        Value(gml::kSlot_target_room) = rm_24;
        Value(gml::kSlot_menu_flag_168) = -1;
        Value(gml::kSlot_music_file) = -1;
        Value(gml::kSlot_menu_locked) = 0;
        Value(gml::kSlot_menu_room_151) = 0;
        Global(gml::kGlobal_next_room) = -1;
        Global(gml::kGlobal_level_room) = -1;
        Devices().mouse.inside = true; // a button counts once the pointer is known to be inside
        InputPass();
        m_calls.clear();
        return Make(overlay);
    }

    // One frame's worth of a held control: the right button through the input pass, the pad button through the
    // step.
    void Hold(bool pad, bool held)
    {
        if (pad) {
            m_pad.buttons = held ? kit::PadButtonMask(kSkipButton) : 0;
            StepPass();
        } else {
            Devices().mouse.right = held;
            InputPass();
        }
    }
    void Holds(bool pad, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            Hold(pad, true);
    }

    std::vector<std::string> NewCircles(size_t from)
    {
        std::vector<std::string> circles;
        for (size_t i = from; i < Draws().Lines().size(); ++i) {
            if (Draws().Lines()[i].rfind("circle", 0) == 0)
                circles.push_back(Draws().Lines()[i]);
        }
        return circles;
    }
    // The last clear of the surface since that line.
    std::string LastClear(size_t from)
    {
        std::string clear;
        for (size_t i = from; i < Draws().Lines().size(); ++i) {
            if (Draws().Lines()[i].rfind("clear colour", 0) == 0)
                clear = Draws().Lines()[i];
        }
        return clear;
    }
    // How the log shows a clear of the surface to that colour.
    std::string ClearLineOf(int32_t saturation, int32_t value)
    {
        const size_t before = Draws().Lines().size();
        gml::surface_set_target(Global(gml::kGlobal_view_surface).ToSurface());
        const gml::GMLColour colour = gml::make_color_hsv(155, saturation, value);
        gml::draw_clear_alpha(&colour, 1);
        gml::surface_reset_target();
        return LastClear(before);
    }

    void TearDown() override
    {
        if (gml::surface_exists(Global(gml::kGlobal_view_surface).ToSurface()))
            gml::surface_free(Global(gml::kGlobal_view_surface).ToSurface());
        LevelWorld::TearDown();
    }
};

// ---- Skips ----

struct SkipCase {
    const char* name;
    int32_t overlay;
    int32_t room;
    bool pad;
    int32_t target;   // the controller's target_room after the skip (rm_24 was there before)
    int32_t flag168;  // -1: untouched
    bool music;       // music_file set to the scene's track
    int32_t nextRoom; // global.next_room (-1: untouched)
    int32_t modeAfter;
};

class CutsceneSkip : public CutsceneWorld, public testing::WithParamInterface<SkipCase> {};

// 30 held steps only count; the 31st skips, with the room's target, music and the way out of the case.
TEST_P(CutsceneSkip, ActsOnTheThirtyFirstHeldStep)
{
    const SkipCase& c = GetParam();
    gml::GMLObjectInstance* overlay = BuildScene(c.overlay, c.room);
    if (c.pad)
        Global(gml::kGlobal_gamepad_mode) = 1;
    Holds(c.pad, 30);
    EXPECT_EQ(gml::Var(overlay, gml::kSlot_screen_counter_218).ToInt(), 30);
    EXPECT_EQ(Value(gml::kSlot_menu_locked).ToInt(), 0);
    Hold(c.pad, true);
    EXPECT_EQ(Value(gml::kSlot_menu_locked).ToInt(), 1);
    EXPECT_EQ(Value(gml::kSlot_menu_room_151).ToInt(), 1);
    EXPECT_EQ(Value(gml::kSlot_target_room).ToInt(), c.target);
    EXPECT_EQ(Value(gml::kSlot_menu_flag_168).ToInt(), c.flag168);
    if (c.music)
        EXPECT_EQ(Narrow(gml::string(Value(gml::kSlot_music_file))), Narrow(gml::string(gml::working_directory)) +
                                                                          "\\Vandrow.mp3");
    else
        EXPECT_EQ(Value(gml::kSlot_music_file).ToInt(), -1);
    EXPECT_EQ(Global(gml::kGlobal_next_room).ToInt(), c.nextRoom);
    if (c.nextRoom != -1) {
        EXPECT_EQ(Global(gml::kGlobal_level_room).ToInt(), rm_12);
    }
    EXPECT_EQ(gml::Var(overlay, gml::kSlot_mode).ToInt(), c.modeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutsceneSkip,
    testing::Values(SkipCase{"Scene42", obj_cutscene_152, rm_42, false, rm_12, 1, true, -1, 0},
                    SkipCase{"Scene43", obj_cutscene_152, rm_43, false, rm_37, 1, true, -1, 0},
                    SkipCase{"Scene96", obj_cutscene_152, rm_96, false, rm_103, 1, true, -1, 0},
                    SkipCase{"TutorialWithoutMusic", obj_cutscene_152, rm_131, false, rm_42, -1, false, -1, 0},
                    SkipCase{"ElsewhereKeepsTheTarget", obj_cutscene_152, rm_3, false, rm_24, 1, true, -1, 0},
                    SkipCase{"PadInTheTutorial", obj_cutscene_152, rm_131, true, rm_42, -1, false, -1, 0},
                    SkipCase{"PadScene43", obj_cutscene_152, rm_43, true, rm_37, 1, true, -1, 0},
                    SkipCase{"Overlay590MouseThrough44", obj_cutscene_590, rm_3, false, rm_44, 0, false, rm_42, 1},
                    SkipCase{"Overlay590PadStraightTo42", obj_cutscene_590, rm_3, true, rm_42, -1, false, -1, 1}),
    [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

class CutsceneSkipRelease : public CutsceneWorld, public testing::WithParamInterface<bool> {};

// Letting go before the 31st step starts the count again, for the right button and for the pad's button; 496
// has no skip at all.
TEST_P(CutsceneSkipRelease, LettingGoStartsTheCountAgain)
{
    const bool pad = GetParam();
    gml::GMLObjectInstance* overlay = BuildScene(obj_cutscene_152, rm_42);
    Global(gml::kGlobal_gamepad_mode) = pad ? 1 : 0;
    Holds(pad, 20);
    Hold(pad, false);
    EXPECT_EQ(gml::Var(overlay, gml::kSlot_screen_counter_218).ToInt(), 0);
    Holds(pad, 30);
    EXPECT_EQ(Value(gml::kSlot_menu_locked).ToInt(), 0);
    Hold(pad, true);
    EXPECT_EQ(Value(gml::kSlot_menu_locked).ToInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Controls, CutsceneSkipRelease, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Pad" : "Mouse"; });

TEST_F(CutsceneWorld, The496OverlayCannotBeSkipped)
{
    BuildScene(kCutscene496, rm_42);
    Global(gml::kGlobal_gamepad_mode) = 1;
    Holds(true, 40);
    Holds(false, 40);
    EXPECT_EQ(Value(gml::kSlot_menu_locked).ToInt(), 0);
}

// ---- Conversations ----

struct SceneCase {
    const char* name;
    int32_t room;
    int32_t playerY;
    int32_t conversations;
    std::vector<std::string> events; // "<step> talk <n>" and "<step> exit <target>"
};

class CutsceneConversations : public CutsceneWorld, public testing::WithParamInterface<SceneCase> {};

// Each conversation 20 counted steps after the previous one while the player stands above y 148 in a scene
// room; after the last, the exit every 20 steps (mode stays 1) until the controller leaves.
TEST_P(CutsceneConversations, RunTwentyStepsApartThenAskToLeave)
{
    const SceneCase& c = GetParam();
    gml::GMLObjectInstance* overlay = BuildScene(obj_cutscene_152, c.room, c.playerY);
    gml::Var(overlay, gml::kSlot_setpiece_amount_394) = c.conversations;
    gml::GMLObjectInstance* player = First(kPlayerStandIn);
    gml::Var(player, gml::kSlot_show_talk_indicator) = 1;
    std::vector<std::string> events;
    for (int32_t step = 1; step <= 64; ++step) {
        StepPass();
        for (const std::string& call : TakeCalls())
            events.push_back(std::to_string(step) + " " + call + " scale " +
                             std::to_string(Value(gml::kSlot_image_xscale).ToReal()).substr(0, 3));
        if (Value(gml::kSlot_menu_locked) == 1) {
            events.push_back(std::to_string(step) + " exit " + std::to_string(Value(gml::kSlot_target_room).ToInt()));
            EXPECT_EQ(Value(gml::kSlot_menu_flag_168).ToInt(), 1);
            Value(gml::kSlot_menu_locked) = 0;
            Value(gml::kSlot_target_room) = rm_24;
        }
    }
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(gml::Var(player, gml::kSlot_show_talk_indicator).ToInt(), c.events.empty() ? 1 : 0);
    EXPECT_EQ(gml::Var(overlay, gml::kSlot_mode).ToInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutsceneConversations,
    testing::Values(SceneCase{"Room42", rm_42, 100, 2, {"1 talk 0 scale 1.5", "22 talk 1 scale 1.5", "43 exit 12", "64 exit 12"}},
                    SceneCase{"Room43", rm_43, 100, 2, {"1 talk 0 scale 1.5", "22 talk 1 scale 1.5", "43 exit 37", "64 exit 37"}},
                    SceneCase{"Room96", rm_96, 147, 1, {"1 talk 0 scale 1.5", "22 exit 103", "43 exit 103", "64 exit 103"}},
                    SceneCase{"NoConversationsLeavesAtOnce", rm_42, 100, 0, {"1 exit 12", "22 exit 12", "43 exit 12", "64 exit 12"}},
                    SceneCase{"PlayerNotYetAbove148", rm_42, 148, 2, {}},
                    SceneCase{"OtherRoom", rm_3, 100, 2, {}}),
    [](const testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

// An open dialogue box holds the countdown; the next conversation comes 20 counted steps after it closes. A skip
// ends the sequence for good.
TEST_F(CutsceneWorld, AnOpenDialogueHoldsTheSequenceAndASkipEndsIt)
{
    gml::GMLObjectInstance* overlay = BuildScene(obj_cutscene_152, rm_42, 100);
    gml::Var(overlay, gml::kSlot_setpiece_amount_394) = 5;
    StepPass();
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"talk 0"});
    gml::GMLObjectInstance* box = Make(obj_dialogue_box);
    for (int32_t step = 0; step < 40; ++step)
        StepPass();
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(gml::Var(overlay, gml::kSlot_delay_timer).ToInt(), 20);
    gml::instance_destroy(gml::GMLVarHandle(box));
    for (int32_t step = 0; step < 20; ++step)
        StepPass();
    EXPECT_TRUE(TakeCalls().empty());
    StepPass();
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"talk 1"});
    gml::Var(overlay, gml::kSlot_screen_counter_218) = 30;
    gml::obj_cutscene_152_global_right_held(overlay, overlay);
    Value(gml::kSlot_menu_locked) = 0;
    for (int32_t step = 0; step < 50; ++step)
        StepPass();
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(Value(gml::kSlot_menu_locked).ToInt(), 0);
}

// ---- The mask ----

struct MaskCase {
    const char* name;
    int32_t overlay;
    double surfaceW, surfaceH; // at creation, in the 480 x 270 view
    size_t motes;              // made and drawn
    size_t pools;              // a light 153, a player, an enemy 6, a scene controller 580
    size_t partsMade;          // 793
    bool remade;               // a lost surface made again in the step
    int32_t clearValue;
};

class CutsceneMask : public CutsceneWorld, public testing::WithParamInterface<MaskCase> {};

// The surface's size, the pools and motes of a step, and a step without the surface: only 590 makes it again;
// the others paint nothing rather than onto the screen.
TEST_P(CutsceneMask, PaintsItsPoolsAndMotes)
{
    const MaskCase& c = GetParam();
    gml::GMLObjectInstance* overlay = BuildScene(c.overlay, rm_3);
    gml::GMLResourceRef* surface = Global(gml::kGlobal_view_surface).ToSurface();
    ASSERT_TRUE(gml::surface_exists(surface));
    EXPECT_EQ(gml::surface_get_width(surface), c.surfaceW);
    EXPECT_EQ(gml::surface_get_height(surface), c.surfaceH);
    EXPECT_EQ(Count(obj_cutscene_part_793), c.partsMade);
    gml::Var(Make(obj_fade, 50, 50), gml::kSlot_current_colour) = gml::c_red;
    Make(obj_enemy_parent, 60, 60);
    Make(obj_scene_controller_580, 70, 70);
    size_t before = Draws().Lines().size();
    StepPass();
    EXPECT_EQ(NewCircles(before).size(), c.pools + c.motes);
    gml::surface_free(Global(gml::kGlobal_view_surface).ToSurface());
    before = Draws().Lines().size();
    StepPass();
    EXPECT_EQ(NewCircles(before).size(), c.remade ? c.pools + c.motes : 0u);
    EXPECT_EQ(gml::surface_exists(Global(gml::kGlobal_view_surface).ToSurface()), c.remade);
    (void)overlay;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutsceneMask,
    testing::Values(MaskCase{"Overlay152", obj_cutscene_152, 432, 272, 29, 2, 0, false, 250},
                    MaskCase{"Overlay590", obj_cutscene_590, 513, 303, 29, 4, 1, true, 250},
                    MaskCase{"Overlay496", kCutscene496, 512, 302, 30, 2, 0, false, 200}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

class CutsceneClear : public CutsceneWorld, public testing::WithParamInterface<MaskCase> {};

// The clear colour's value is drawn before its saturation, each truncated: the value is v..v + 4, the saturation
// 0..5.
TEST_P(CutsceneClear, StaysInItsNearWhiteRange)
{
    const MaskCase& c = GetParam();
    BuildScene(c.overlay, rm_3);
    for (const auto& [valueDraw, saturationDraw, saturation, value] :
         {std::tuple{32767, 0, 5, c.clearValue + 4}, std::tuple{0, 32767, 0, c.clearValue}}) {
        // then the player's pool (1), each mote's radius and turn roll (2: a draw of 0 never rolls a 2)
        std::vector<int32_t> draws(3 + 2 * c.motes, 0);
        draws[0] = valueDraw;
        draws[1] = saturationDraw;
        ScriptRandom(draws);
        const size_t before = Draws().Lines().size();
        StepPass();
        EXPECT_EQ(GetRandomLeftCount(), 0);
        EXPECT_EQ(LastClear(before), ClearLineOf(saturation, value)) << "value draw " << valueDraw;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutsceneClear,
    testing::Values(MaskCase{"Overlay152", obj_cutscene_152, 432, 272, 29, 2, 0, false, 250},
                    MaskCase{"Overlay496", kCutscene496, 512, 302, 30, 2, 0, false, 200}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

// The pools sit at view coordinates plus the surface's 16-pixel margin; the player's is light_colour (c_gray, or
// 204 grey with the shoulder layout) in 152, always c_gray in 496.
TEST_F(CutsceneWorld, PoolsSitInTheSurfacesFrame)
{
    BuildScene(obj_cutscene_152, rm_3, 100);
    gml::view_xview.Index(0) = 60;
    gml::view_yview.Index(0) = 40;
    size_t before = Draws().Lines().size();
    StepPass();
    const std::string gray = NewCircles(before).front();
    EXPECT_EQ(gray.rfind("circle 56 -76 ", 0), 0u) << gray; // the log flips y
    Global(gml::kGlobal_pad_shoulder_layout) = 1;
    before = Draws().Lines().size();
    StepPass();
    const std::string light = NewCircles(before).front();
    EXPECT_NE(light.substr(light.find(" inner ")), gray.substr(gray.find(" inner ")));
    EXPECT_TRUE(gml::Var(First(obj_cutscene_152), gml::kSlot_light_colour) ==
                gml::GMLVarHandle().SetColour(gml::make_color_rgb(204, 204, 204)));
}

// ---- Motes ----

struct WrapCase {
    const char* name;
    int32_t overlay;
    double x, y, direction;
    double wrappedX, wrappedY;
};

class CutsceneMotes : public CutsceneWorld, public testing::WithParamInterface<WrapCase> {};

// A mote leaving one side comes back on the other: 432 or 288 pixels away for 152, the view + 32 for 590 and 496.
TEST_P(CutsceneMotes, WrapAcrossTheSurface)
{
    const WrapCase& c = GetParam();
    gml::GMLObjectInstance* overlay = BuildScene(c.overlay, rm_3);
    const bool own = c.overlay == obj_cutscene_590;
    gml::GMLVarHandle xs = own ? gml::Var(overlay, gml::kSlot_screen_array_224) : Global(gml::kGlobal_temp_x);
    gml::GMLVarHandle ys = own ? gml::Var(overlay, gml::kSlot_screen_flag_134) : Global(gml::kGlobal_temp_y);
    for (int32_t i = 0; i < 30; ++i)
        gml::Var(overlay, gml::kSlot_max_speed).Index(i) = 0;
    gml::Var(overlay, gml::kSlot_max_speed).Index(0) = 2;
    gml::Var(overlay, gml::kSlot_screen_angle_150).Index(0) = c.direction;
    xs.Index(0) = c.x;
    ys.Index(0) = c.y;
    StepPass();
    EXPECT_NEAR(xs.Index(0).ToReal(), c.wrappedX, 1e-9);
    EXPECT_NEAR(ys.Index(0).ToReal(), c.wrappedY, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutsceneMotes,
    testing::Values(WrapCase{"Left152", obj_cutscene_152, -15, 100, 180, 415, 100},
                    WrapCase{"Top152", obj_cutscene_152, 100, -15, 90, 100, 271},
                    WrapCase{"Bottom152", obj_cutscene_152, 100, 271, 270, 100, -15},
                    WrapCase{"Right152", obj_cutscene_152, 415, 100, 0, -15, 100},
                    WrapCase{"Left590", obj_cutscene_590, -15, 100, 180, 495, 100},
                    WrapCase{"Bottom590", obj_cutscene_590, 100, 285, 270, 100, -15},
                    WrapCase{"Right496", kCutscene496, 495, 100, 0, -15, 100}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

} // namespace leveltest::cutscene_overlay_cases
