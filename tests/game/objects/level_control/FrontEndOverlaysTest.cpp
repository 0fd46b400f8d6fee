/*
 * Runs the front-end overlays (pop-up captions, the level-clear caption, the masked figure,
 * trailer capture, the scene light, the light mask and the intensity screen) in a built level room
 * and checks what they leave behind. The tests call BuildOverlays first, make the instances they
 * need, then run draw or step passes or call an event function directly. Results are read from the
 * recorded draw lines, the sound log, the recorded script calls and the instances' own variables.
 * Those records keep growing, so a test takes, clears or marks its place in one before the part it
 * measures. A player is present only where a placement is pushed before the build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/front_end/cutscenes/CutsceneLightMask.h"
#include "game/objects/front_end/cutscenes/TextPopups.h"
#include "game/objects/front_end/title/TrailerCapture.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/level_control/DialogueLevelWorld.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/KitFiles.h"
#include "tests/support/SourcePaths.h"

namespace leveltest::front_end_overlay_cases {

using gml::Global;

// Keeps, in their order, the sound-log lines that begin with "music"; a line such as "sound play
// 39 snd_39 gain 1" is dropped even though it belongs to the same log.
std::vector<std::string> MusicOf(const std::vector<std::string>& lines)
{
    std::vector<std::string> music;
    for (const std::string& line : lines) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and "music" later in a line does not count.
        if (line.rfind("music", 0) == 0)
            music.push_back(line);
    }
    return music;
}

constexpr int32_t kMaskedFigure = 154;
constexpr int32_t kLightMask = 177;
constexpr int32_t kTrailerCapture = 136;

// The level room with the overlays live, the pop-ups' fonts, sound 39, the mask sprite, and the recorded scripts.
class FrontEndOverlays : public DialogueLevelWorld {
protected:
    // Rooms 32 and 115 are added to whichever room the test starts in; 115 is where the walk-off
    // test ends up.
    void BuildOverlays(int32_t controller = obj_level_controller_69, int32_t room = rm_3)
    {
        // Both members must be set before BuildDialogueLevel, which reads them while it builds.
        // The flag switches the overlays on and lets object 312 keep its create, step and draw
        // events, which the base class otherwise strips; the function adds the objects, fonts and
        // texts below to the world.
        m_liveOverlays = true;
        m_extraObjects = [](kit::FixtureWorld& world) {
            world.Font(gml::res::fnt_0, {"fnt_popup", u"", 3, 6, 0, false, {}});
            world.Font(gml::res::fnt_8, {"fnt_caption", u"", 3, 6, 0, false, {}});
            world.Sound(gml::res::snd_39, "snd_39");
            world.AddSprite({gml::res::spr_237, "spr_masks", 16, 16, 4, 8, 8});
            world.Text(1513, u"CAPTION", u"CAPTION").Text(1624, u"CLEARED", u"CLEARED");
            world.Object(kMaskedFigure, -1, 0, kBodySprite).Object(kLightMask).Object(kTrailerCapture);
            world.Object(obj_overlay_313).Object(obj_text_popup_174).Object(obj_text_popup_802);
            world.Object(obj_cutscene_part_178).Object(obj_decor_147);
        };
        BuildDialogueLevel(controller, room, {rm_32, rm_115});
        for (const char* name : {"scr_unlock_achievement", "scr_vcapture_define_functions", "scr_vcapture_frame",
                                 "scr_vcapture_save"})
            Record(name);
        // Unlike the scripts that are merely recorded, this fake also writes its first two
        // arguments into the call line, so a test can check the file name, and it hands back 1 to
        // the caller.
        FakeStub("scr_vcapture_begin", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            const gml::GMLVarHandle* a = arguments.begin();
            m_calls.push_back("scr_vcapture_begin " + Narrow(gml::string(a[0])) + " " + Narrow(gml::string(a[1])));
            return gml::GMLVarHandle(1);
        });
        // Drops whatever the build itself called, so the counts in a test start from zero.
        m_calls.clear();
    }
};

// The count in draws is that of the draw in which the pop-up disappears, not of the last one it
// survives.
struct LifeCase {
    const char* name;
    int32_t object;
    int32_t draws;
};

class PopupLife : public FrontEndOverlays, public testing::WithParamInterface<LifeCase> {};

// Even with an empty text a pop-up lives until the draw at which its angle has reached 360.
TEST_P(PopupLife, LivesItsFullTime)
{
    const LifeCase& c = GetParam();
    BuildOverlays();
    gml::GMLObjectInstance* popup = Make(c.object);
    gml::Var(popup, gml::kSlot_title_text) = u"";
    // Runs one draw fewer than the full life: 72 for a count of 73. The pop-up must still be there
    // after them and gone after the next one, which pins the length from both sides.
    for (int32_t draw = 1; draw < c.draws; ++draw)
        DrawPass();
    EXPECT_EQ(Count(c.object), 1u);
    DrawPass();
    EXPECT_EQ(Count(c.object), 0u);
}

// The counts fit an angle that is 0 in the first draw and grows evenly to 360: 72 x 5 = 360 gives
// draw 73 for the two captions, and 90 x 4 = 360 gives draw 91 for the level clear.
INSTANTIATE_TEST_SUITE_P(Cases, PopupLife,
                         testing::Values(LifeCase{"Caption174", obj_text_popup_174, 73},
                                         LifeCase{"Caption802", obj_text_popup_802, 73},
                                         LifeCase{"LevelClear182", obj_text_popup_182, 91}),
                         [](const testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.name); });

// The first draw has no swell: each letter only in its four outline copies; later the layers stack up.
TEST_F(FrontEndOverlays, TheFirstDrawIsOnlyTheOutline)
{
    BuildOverlays();
    gml::GMLObjectInstance* popup = Make(obj_text_popup_802);
    gml::Var(popup, gml::kSlot_title_text) = u"AB";
    // Counts the draw lines holding the quoted single letter, one per copy drawn. The quotes
    // matter: they match a letter drawn on its own, not an A inside a longer text.
    auto letters = [](const std::vector<std::string>& lines) {
        size_t n = 0;
        for (const std::string& line : lines)
            n += line.find("\"A\"") != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(letters(DrawLines()), 4u);
    // Starts at 2 because DrawLines above was the first draw. It ends after the 36th, so the next
    // DrawLines is the 37th, where 36 x 5 = 180 is the middle of the pop-up's life.
    for (int32_t draw = 2; draw < 37; ++draw)
        DrawPass();
    EXPECT_GT(letters(DrawLines()), 4u) << "a = 180: the full swell";
}

// A level-clear caption removes the plain captions undrawn at their next draw; 802 stays.
TEST_F(FrontEndOverlays, CaptionsGiveWayToTheLevelClear)
{
    BuildOverlays();
    // The caption gets a text of its own so that a draw of it would show up as "Z" in the lines;
    // with an empty text the last check would prove nothing.
    gml::Var(Make(obj_text_popup_174), gml::kSlot_title_text) = u"Z";
    Make(obj_text_popup_802);
    Make(obj_text_popup_182);
    const std::vector<std::string> lines = DrawLines();
    EXPECT_EQ(Count(obj_text_popup_174), 0u);
    EXPECT_EQ(Count(obj_text_popup_802), 1u);
    EXPECT_FALSE(Mentions(lines, "\"Z\"")) << "the 174 drew nothing";
}

// One room's expected outcome: the exact sound log in order, whether the "restartmusic" file is
// left behind, and how many achievement calls are made. The rows show that the achievement needs
// both room 32 and the flag at 1: the flag alone in room 3 gives none, and so does room 32 with
// the flag at 0.
struct ClearCase {
    const char* name;
    int32_t room;
    int32_t flag648;
    std::vector<std::string> sounds;
    bool marker;
    size_t achievements;
};

class LevelClearCaption : public FrontEndOverlays, public testing::WithParamInterface<ClearCase> {};

// No step or draw runs between making the caption and the checks, so the sounds, the file, the
// achievement and the title text must all come from its creation. That is why the flag is set and
// the sound log emptied before Make.
TEST_P(LevelClearCaption, SwitchesTheMusicOfTheRoom)
{
    const ClearCase& c = GetParam();
    BuildOverlays(obj_level_controller_69, c.room);
    Global(gml::kGlobal_screen_flag_648) = c.flag648;
    SoundLog().Take();
    Make(obj_text_popup_182);
    EXPECT_EQ(SoundLog().Take(), c.sounds);
    EXPECT_EQ(Files().Get("restartmusic").has_value(), c.marker);
    EXPECT_EQ(Calls("scr_unlock_achievement"), c.achievements);
    EXPECT_EQ(Narrow(gml::string(gml::Var(First(obj_text_popup_182), gml::kSlot_title_text))), "CLEARED");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelClearCaption,
    testing::Values(ClearCase{"Room142", rm_142, 1, {"music gain 1", "music gain 1", "music Music/Caddomer.ogg"}, true, 0},
                    ClearCase{"Elsewhere", rm_3, 1, {"sound play 39 snd_39 gain 1", "music gain 1", "music gain 1",
                                                     "music Music/Crevane.ogg"}, false, 0},
                    ClearCase{"Room32WithTheFlag", rm_32, 1, {"sound play 39 snd_39 gain 1", "music gain 1", "music gain 1",
                                                              "music Music/Crevane.ogg"}, false, 1},
                    ClearCase{"Room32WithoutIt", rm_32, 0, {"sound play 39 snd_39 gain 1", "music gain 1", "music gain 1",
                                                            "music Music/Crevane.ogg"}, false, 0}),
    [](const testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

// The shadow is black at 0.5 whatever the figure's colour and alpha; an unset mask draws frame 0.
TEST_F(FrontEndOverlays, TheFigureShadowIgnoresItsBlend)
{
    BuildOverlays();
    gml::GMLObjectInstance* figure = Make(kMaskedFigure, 100, 100);
    EXPECT_EQ(gml::Var(figure, gml::kSlot_image_speed).ToReal(), 0);
    // Red at 0.25 is chosen to differ from the shadow in both colour and alpha. A shadow that
    // followed either of them would not be logged as "rgba 0 0 0 0.5", and its count would drop to
    // 0.
    gml::Var(figure, gml::kSlot_image_blend) = gml::c_red;
    gml::Var(figure, gml::kSlot_image_alpha) = 0.25;
    const std::vector<std::string> lines = DrawLines();
    size_t shadows = 0, tinted = 0;
    for (const std::string& line : lines) {
        shadows += line.find("rgba 0 0 0 0.5") != std::string::npos ? 1 : 0;
        tinted += line.find("rgba 1 0 0 0.25") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(shadows, 1u) << "no player: no cursor, only the figure's shadow";
    EXPECT_EQ(tinted, 2u) << "the figure and its mask";
}

// The number is the first the store lacks; one frame a step; the save at the game's end.
TEST_F(FrontEndOverlays, TheTrailerTakesTheFirstFreeNumber)
{
    BuildOverlays();
    // Writes files 0 and 1, so that 2 is the first free number. Opening and closing is enough;
    // their content plays no part.
    for (const char16_t* taken : {u"c:\\program1\\trailer0.avi", u"c:\\program1\\trailer1.avi"}) {
        gml::GMLVarHandle file;
        const std::u16string name = taken;
        gml::file_text_open_write(file, &name);
        gml::file_text_close(file.ToTextFile());
    }
    gml::GMLObjectInstance* capture = Make(kTrailerCapture);
    // Checked before any step has run, so the capture starts on creation, and the functions must
    // be defined before the capture begins.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_vcapture_define_functions",
                                                 "scr_vcapture_begin c:\\program1\\trailer2.avi 50"}));
    EXPECT_EQ(Narrow(gml::string(gml::Var(capture, gml::kSlot_text_file))), "c:\\program1\\trailer2.avi");
    m_calls.clear();
    StepPass();
    StepPass();
    EXPECT_EQ(Calls("scr_vcapture_frame"), 2u);
    // The game-end event is called by hand with the capture as both self and other, since neither
    // pass raises it.
    gml::obj_trailer_capture_game_end(capture, capture);
    EXPECT_EQ(Calls("scr_vcapture_save"), 1u);
}

// The third colour weighs half at facing 0 and nothing at 180 (45 steps): its period is 90 steps.
TEST_F(FrontEndOverlays, TheSceneLightMixesItsThirdColourEveryNinetySteps)
{
    BuildOverlays();
    gml::GMLObjectInstance* light = Make(obj_cutscene_part_178, 50, 50);
    // The first two colours are both red, so mixing them gives red in any proportion, and a
    // departure from red can come only from the black third colour.
    for (int32_t slot : {gml::kSlot_back_colour, gml::kSlot_text_colour})
        gml::Var(light, slot) = gml::c_red;
    gml::Var(light, gml::kSlot_screen_colour_200) = gml::c_black;
    // Make has already run the creation with the old colours; running it again works out the
    // current colour from the ones just set.
    gml::obj_cutscene_part_178_create(light, light);
    EXPECT_FALSE(gml::Var(light, gml::kSlot_current_colour) == gml::c_red);
    for (int32_t step = 0; step < 45; ++step)
        gml::obj_cutscene_part_178_step(light, light);
    gml::obj_cutscene_part_178_step(light, light);
    // The loop and the call after it make 46 steps, and 46 x 4 = 184. At 4 a step a full turn of
    // 360 takes 90 steps.
    EXPECT_EQ(gml::Var(light, gml::kSlot_facing).ToReal(), 184);
    // Puts the facing back on exactly 180, where the third colour has no weight, so the next step
    // must give pure red.
    gml::Var(light, gml::kSlot_facing) = 180;
    gml::obj_cutscene_part_178_step(light, light);
    EXPECT_TRUE(gml::Var(light, gml::kSlot_current_colour) == gml::c_red);
}

// One pool per light, per lamp 147 and per player; without the surface the step paints nothing.
TEST_F(FrontEndOverlays, TheLightMaskCutsAPoolPerLight)
{
    m_placements.push_back({100100, kPlayerStandIn, 200, 100, 0});
    BuildOverlays();
    gml::GMLObjectInstance* mask = Make(kLightMask);
    Make(obj_cutscene_part_178, 50, 50);
    Make(obj_decor_147, 80, 50);
    // Runs one step pass and counts the circles logged during it, skipping earlier lines. The mask
    // paints its pools in its step, so no draw pass is needed.
    auto circles = [this] {
        const size_t before = Draws().Lines().size();
        StepPass();
        size_t n = 0;
        for (size_t i = before; i < Draws().Lines().size(); ++i)
            n += Draws().Lines()[i].rfind("circle", 0) == 0 ? 1 : 0;
        return n;
    };
    // One circle each for the light 178, the lamp 147 and the placed player.
    EXPECT_EQ(circles(), 3u);
    // With the surface gone the step must neither paint nor make a new one, hence no circles at
    // all.
    gml::surface_free(Global(gml::kGlobal_view_surface).ToSurface());
    EXPECT_EQ(circles(), 0u);
    gml::instance_destroy(gml::GMLVarHandle(mask));
}

// With nothing lit the mask is only its clear: hue 155, the value drawn first (250..254), then the saturation
// (0..5), each truncated.
TEST_F(FrontEndOverlays, TheLightMaskClearsNearWhite)
{
    BuildOverlays();
    gml::GMLObjectInstance* mask = Make(kLightMask);
    // Returns the last clear logged from the given position on, or an empty string if there was
    // none.
    auto clearOf = [this](size_t from) {
        std::string clear;
        for (size_t i = from; i < Draws().Lines().size(); ++i) {
            if (Draws().Lines()[i].rfind("clear colour", 0) == 0)
                clear = Draws().Lines()[i];
        }
        return clear;
    };
    struct Extreme {
        int32_t valueDraw, saturationDraw, saturation, value;
    };
    // The rows fit a value of 250 + 5 x draw / 32768 and a saturation of 5 - 5 x draw / 32768, so
    // a high draw raises the value but lowers the saturation. For 16384 these are 252.5 and 2.5,
    // cut to 252 and 2. The unequal first two rows also fail if the two draws are taken in the
    // other order.
    for (const Extreme& e : {Extreme{32767, 0, 5, 254}, Extreme{0, 32767, 0, 250}, Extreme{16384, 16384, 2, 252}}) {
        ScriptRandom({e.valueDraw, e.saturationDraw});
        size_t before = Draws().Lines().size();
        gml::obj_cutscene_177_step(mask, mask);
        const std::string painted = clearOf(before);
        before = Draws().Lines().size();
        // Makes the expected line by clearing the same surface with the expected colour, so the
        // comparison does not depend on how the log writes a colour.
        gml::surface_set_target(Global(gml::kGlobal_view_surface).ToSurface());
        const gml::GMLColour expected = gml::make_color_hsv(155, e.saturation, e.value);
        gml::draw_clear_alpha(&expected, 1);
        gml::surface_reset_target();
        EXPECT_EQ(painted, clearOf(before)) << "value draw " << e.valueDraw;
        // The step must use up both scripted numbers; a leftover would mean it drew fewer.
        EXPECT_EQ(GetRandomLeftCount(), 0);
    }
    gml::instance_destroy(gml::GMLVarHandle(mask));
}

class IntensityScreen : public FrontEndOverlays {};

// The intensity falls 0.005 a draw to 0.1; set below, it stays.
TEST_F(IntensityScreen, TheIntensitySettlesAtATenth)
{
    BuildOverlays(obj_level_controller_311);
    gml::GMLObjectInstance* screen = Make(obj_screen_312);
    // Holds a reference to the instance's variable, so assignments below change the screen itself
    // and each read sees what the draws have done to it.
    gml::GMLVarHandle& intensity = gml::Var(screen, gml::kSlot_screen_value_164);
    EXPECT_DOUBLE_EQ(intensity.ToReal(), 0.1);
    intensity = 1.0;
    // From 1.0 to 0.1 is 0.9, or 180 draws of 0.005. After 179 the value is about 0.105, still
    // above the floor; three more go past the 180th and show that it stops there. The tolerance
    // allows for rounding in the repeated subtraction.
    for (int32_t draw = 0; draw < 179; ++draw)
        DrawPass();
    EXPECT_GT(intensity.ToReal(), 0.1);
    for (int32_t draw = 0; draw < 3; ++draw)
        DrawPass();
    EXPECT_NEAR(intensity.ToReal(), 0.1, 1e-9);
    intensity = 0;
    DrawPass();
    EXPECT_EQ(intensity.ToReal(), 0);
}

// Each 311 in the room runs the overlay once a frame; with none only the glow and the strip are drawn.
TEST_F(IntensityScreen, TheOverlayRunsOncePerCursorOnlyController)
{
    BuildOverlays(obj_level_controller_311);
    Make(obj_screen_312);
    // This global rises by 1 for each run of the overlay, so its growth over one draw pass counts
    // the runs. It is read again after the second controller is made, because the first pass has
    // already moved it.
    double before = GlobalReal(gml::kGlobal_temp_angle);
    DrawPass();
    EXPECT_EQ(GlobalReal(gml::kGlobal_temp_angle), before + 1);
    Make(obj_level_controller_311);
    before = GlobalReal(gml::kGlobal_temp_angle);
    DrawPass();
    EXPECT_EQ(GlobalReal(gml::kGlobal_temp_angle), before + 2);
}

// One frame of the intensity screen halfway up, over a 311 with the dialogue open and its fade still coming in.
TEST_F(IntensityScreen, OneFrameWithTheDialogueOpen)
{
    m_placements.push_back({100100, kPlayerStandIn, 200, 100, 0});
    BuildOverlays(obj_level_controller_311);
    gml::GMLObjectInstance* screen = Make(obj_screen_312);
    gml::Var(screen, gml::kSlot_screen_value_164) = 0.6;
    // Sets the state by hand instead of drawing up to it. In the controller 69 tests the bars gain
    // 2.5 a draw and the text shows at 45, so 42.5 stands one draw before that point.
    Value(gml::kSlot_slide_progress) = 100;
    Value(gml::kSlot_screen_counter_104) = 42.5;
    Value(gml::kSlot_scene_value_110) = 120;
    Global(gml::kGlobal_temp_angle) = 20;
    OpenDialogue();
    // Scan lines' offset, vignette rim, vignette radius.
    ScriptRandom({16384, 4096, 24576});
    KIT_EXPECT_GOLDEN(DrawLines(), std::string(OPTIONS_GOLDEN_DIR) + "/intensity_screen_dialogue_frame.txt");
}

// A player at x 31 passes -32 in its 43rd step; from then on the steps give the fade 9 back and the draws take
// 10, so the fade-out from 180 changes to room 115 in its 190th frame, the music untouched.
TEST_F(IntensityScreen, TheWalkOffFadesSlowlyToRoom115)
{
    // A pace of 1.5 a step would bring the player from 31 to exactly -32 after 42 steps, not yet
    // past it, and to -33.5 after the 43rd.
    m_placements.push_back({100100, kPlayerStandIn, 31, 100, 0});
    BuildOverlays(obj_level_controller_311);
    Make(obj_screen_312);
    gml::GMLObjectInstance* player = First(kPlayerStandIn);
    gml::Var(player, gml::kSlot_x) = 31;
    Value(gml::kSlot_slide_progress) = 180;
    int32_t steps = 0;
    // The lock turning 1 marks the start of the fade-out. The limit of 100 steps makes a walk that
    // never triggers it fail the count instead of hanging the test.
    while (!(Value(gml::kSlot_menu_locked) == 1) && steps < 100) {
        StepPass();
        ++steps;
    }
    EXPECT_EQ(steps, 43);
    EXPECT_LT(gml::Var(player, gml::kSlot_x).ToReal(), -32);
    SoundLog().Take();
    // The first frame has a draw without a step, because its step was the last one of the walk.
    // After that each frame loses 10 and regains 9, a net 1, where 10 a draw alone would use up
    // 180 in 18 draws.
    int32_t frames = 1;
    DrawPass();
    while (!Entering(rm_115) && frames < 400) {
        StepPass();
        DrawPass();
        ++frames;
    }
    EXPECT_EQ(frames, 190);
    // The log was emptied after the walk, so this covers the fade and the room change; other
    // sounds may occur, but no music line.
    EXPECT_TRUE(MusicOf(SoundLog().Take()).empty());
}

} // namespace leveltest::front_end_overlay_cases
