/*
 * Checks how the pause menu answers its create, keys, clicks and pad, and which handlers the event
 * tables hold for it. Most tests compare the script calls recorded in m_calls, together with the
 * slots a press may change: the repeat guard, the mode and the resume request. Most keyboard tests
 * open the menu fully first, while the pad tests begin right after its first frame. One test uses
 * the menu's real scripts to follow the selection, and the last reads the tables without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/level_control/MaskChooser.h"
#include "game/objects/level_control/PauseMenu.h"
#include "game/objects/level_scenes/SharedHandlerBodies.h"
#include "game/objects/player_variants/PlayerVariant310.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/level_control/PauseWorld.h"

namespace {

using namespace pausetest;
using gml::Global;
using PauseLines = std::vector<std::string>;

class PauseMenuInput : public PauseWorld {};

// ---- Create ----

struct PauseCreateCase {
    const char* name;
    std::vector<std::pair<int32_t, double>> found; // entries of the details' progress
    int32_t gamepadMode;
    // 1 blocks item 1, 0 offers it.
    double savedSolid;
    PauseLines calls;
};

class PauseCreate : public PauseMenuInput, public testing::WithParamInterface<PauseCreateCase> {};

TEST_P(PauseCreate, SetsUpTheMenu)
{
    const PauseCreateCase& c = GetParam();
    // Runs inside BuildPause before the first frame, so the create already sees these globals. The
    // surface gets a size of 32x32 so that the log check at the end can tell it from the one made
    // later.
    m_beforeCreate = [&c] {
        for (const auto& [entry, value] : c.found)
            Global(gml::kGlobal_ach_eye_for_details_progress).Index(entry) = value;
        Global(gml::kGlobal_gamepad_mode) = c.gamepadMode;
        gml::surface_create(Global(gml::kGlobal_view_surface), 32, 32);
    };
    BuildPause();
    EXPECT_EQ(m_calls, c.calls) << "the achievement progress saved by the create, then the step's update";
    EXPECT_EQ(Real(gml::kSlot_saved_solid), c.savedSolid) << "item 1 is offered once one of the first 16 is found";
    EXPECT_EQ(gml::PauseItemAvailable(Menu(), 1), c.savedSolid == 0);
    const char* captions[] = {"RESUME", "PUZZLE", "RESTART", "QUIT"};
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_EQ(Narrow(gml::string(Slot(gml::kSlot_pause_items).Index(k))), captions[k]);
    // The animated slots are already one frame along: 10 is one slide step, 0.05 and 0.1 are one
    // draw of each fade, 2 is one draw of turning. The pulse angle is still 180 because no quit is
    // under way.
    for (auto [slot, value] : {std::pair{gml::kSlot_mode, 1.0}, {gml::kSlot_phase, 0.0}, {gml::kSlot_menu_selection, 0.0},
                               {gml::kSlot_menu_locked, 0.0}, {gml::kSlot_pulse_angle, 180.0},
                               {gml::kSlot_wait_timer, 0.0}, {gml::kSlot_menu_amount_257, 0.05},
                               {gml::kSlot_backdrop_fade, 0.1}, {gml::kSlot_slide_angle, 10.0},
                               {gml::kSlot_title_wave_angle, -4.0}, {gml::kSlot_facing, 2.0}})
        EXPECT_EQ(Real(slot), value) << "slot " << slot << " after the first frame's draw and step";
    // The create cleared the level's view surface before anything was drawn on it.
    const std::vector<std::string> lines = Draws().Lines();
    const auto target = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& line) { return line.rfind("surface target ", 0) == 0; });
    ASSERT_NE(target, lines.end());
    EXPECT_NE(target->find("(32x32)"), std::string::npos) << "the level's surface, before the step remade it";
    // std::find returns its end bound, here reset, when the line is absent, so the check below
    // demands that the clear lies between taking the surface as target and letting it go.
    const auto reset = std::find(target, lines.end(), "surface reset");
    EXPECT_NE(std::find(target, reset, "clear colour 0 0 0 0"), reset) << "cleared to transparent black";
}

// Entries count from 0, so 15 is the sixteenth and 16 lies just outside the range. The values 2
// and 0.5 show that an entry has to equal 1; being above zero is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseCreate,
    testing::Values(
        PauseCreateCase{"NothingFound", {}, 0, 1, {"scr_save_achievement_progress", "scr_steam_update"}},
        PauseCreateCase{"TheSixteenthFound", {{15, 1}}, 0, 0, {"scr_save_achievement_progress", "scr_steam_update"}},
        PauseCreateCase{"TheSeventeenthDoesNotCount", {{16, 1}}, 0, 1,
                        {"scr_save_achievement_progress", "scr_steam_update"}},
        PauseCreateCase{"OnlyAOneCounts", {{0, 2}, {3, 0.5}}, 0, 1, {"scr_save_achievement_progress", "scr_steam_update"}},
        PauseCreateCase{"PadModeClearsTheLatchesFirst",
                        {},
                        1,
                        1,
                        {"scr_init_input_latches", "scr_save_achievement_progress", "scr_steam_update"}}),
    [](const testing::TestParamInfo<PauseCreateCase>& info) { return std::string(info.param.name); });

TEST_F(PauseMenuInput, ItemTwoIsUnavailableInTheFirstLevel)
{
    BuildPause();
    // Available while last_room keeps the value the world gave it, so the refusal below comes from
    // last_room alone.
    EXPECT_TRUE(gml::PauseItemAvailable(Menu(), 2));
    Global(gml::kGlobal_last_room) = gml::rm_1;
    EXPECT_FALSE(gml::PauseItemAvailable(Menu(), 2));
    EXPECT_TRUE(gml::PauseItemAvailable(Menu(), 0));
    EXPECT_TRUE(gml::PauseItemAvailable(Menu(), 3));
}

// ---- Keys and clicks ----

enum class PauseInput { Key, LeftClick, RightClick };

struct PauseKeyCase {
    const char* name;
    PauseInput input;
    // Pressed only when input is Key; the click rows carry W just to fill the field.
    Scancode key;
    double mode;
    double locked;
    double wait; // before the frame, whose step counts it down first
    double phase;
    int32_t gamepadMode;
    PauseLines calls;
    double waitAfter;
    double resume;
    double modeAfter;
};

class PauseKeys : public PauseMenuInput, public testing::WithParamInterface<PauseKeyCase> {};

TEST_P(PauseKeys, ActUnderTheirGuards)
{
    const PauseKeyCase& c = GetParam();
    BuildPause();
    OpenFully();
    Slot(gml::kSlot_mode) = c.mode;
    Slot(gml::kSlot_menu_locked) = c.locked;
    Slot(gml::kSlot_wait_timer) = c.wait;
    Slot(gml::kSlot_phase) = c.phase;
    Global(gml::kGlobal_gamepad_mode) = c.gamepadMode;
    Devices().mouse.inside = true;
    InputPass();
    if (c.input == PauseInput::Key)
        SetKey(c.key, true);
    Devices().mouse.left = c.input == PauseInput::LeftClick;
    Devices().mouse.right = c.input == PauseInput::RightClick;
    // The step counts the guard down before the next pass delivers the press: a wait of 2 becomes
    // 1 and still blocks W, while a wait of 1 becomes 0 and lets it through, which sets the guard
    // to 3.
    StepPass();
    InputPass();
    std::vector<std::string> calls;
    // The step calls scr_steam_update by itself, so it is left out to keep what the press caused.
    for (const std::string& call : m_calls)
        if (call != "scr_steam_update")
            calls.push_back(call);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Real(gml::kSlot_wait_timer), c.waitAfter);
    EXPECT_EQ(Global(gml::kGlobal_pause_resume).ToReal(), c.resume);
    EXPECT_EQ(Real(gml::kSlot_mode), c.modeAfter);
}

// The key and pad tables share these lists, so both devices are held to the same scripts.
constexpr auto kKey = PauseInput::Key;
const PauseLines kUp = {"scr_pause_menu_up"};
const PauseLines kDown = {"scr_pause_menu_down"};
const PauseLines kSelect = {"scr_pause_menu_select"};

// Moving the highlight starts the guard at 3, while confirming and Esc leave it at 0. Pad mode
// shuts out Enter, clicks and Esc, yet W keeps working.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseKeys,
    testing::Values(
        PauseKeyCase{"WMovesUp", kKey, Scancode::W, 1, 0, 0, 0, 0, kUp, 3, 0, 1},
        PauseKeyCase{"SMovesDown", kKey, Scancode::S, 1, 0, 0, 0, 0, kDown, 3, 0, 1},
        PauseKeyCase{"UpPerformsW", kKey, Scancode::Up, 1, 0, 0, 0, 0, kUp, 3, 0, 1},
        PauseKeyCase{"DownPerformsS", kKey, Scancode::Down, 1, 0, 0, 0, 0, kDown, 3, 0, 1},
        PauseKeyCase{"NotWhileClosing", kKey, Scancode::W, 0, 0, 0, 0, 0, {}, 0, 0, 0},
        PauseKeyCase{"NotWhileQuitting", kKey, Scancode::S, 1, 1, 0, 0, 0, {}, 0, 0, 1},
        PauseKeyCase{"NotBeforeTheGuardRunsOut", kKey, Scancode::W, 1, 0, 2, 0, 0, {}, 1, 0, 1},
        PauseKeyCase{"TheGuardRunsOutInTheStep", kKey, Scancode::W, 1, 0, 1, 0, 0, kUp, 3, 0, 1},
        PauseKeyCase{"DuringTheMiniGameTheHighlightStillMoves", kKey, Scancode::S, 2, 0, 0, 1, 0, kDown, 3, 0, 2},
        PauseKeyCase{"WStillMovesInPadMode", kKey, Scancode::W, 1, 0, 0, 0, 1, kUp, 3, 0, 1},
        PauseKeyCase{"EnterConfirms", kKey, Scancode::Return, 1, 0, 0, 0, 0, kSelect, 0, 0, 1},
        PauseKeyCase{"SpaceConfirms", kKey, Scancode::Space, 1, 0, 0, 0, 0, kSelect, 0, 0, 1},
        PauseKeyCase{"LeftClickConfirms", PauseInput::LeftClick, Scancode::W, 1, 0, 0, 0, 0, kSelect, 0, 0, 1},
        PauseKeyCase{"RightClickConfirms", PauseInput::RightClick, Scancode::W, 1, 0, 0, 0, 0, kSelect, 0, 0, 1},
        PauseKeyCase{"NoEnterInPadMode", kKey, Scancode::Return, 1, 0, 0, 0, 1, {}, 0, 0, 1},
        PauseKeyCase{"NoClickInPadMode", PauseInput::LeftClick, Scancode::W, 1, 0, 0, 0, 1, {}, 0, 0, 1},
        PauseKeyCase{"EscResumes", kKey, Scancode::Escape, 1, 0, 0, 0, 0, {}, 0, 1, 0},
        // Kept: the quit fade is not tested, so Esc still closes the menu during it.
        PauseKeyCase{"EscResumesDuringTheQuitFade", kKey, Scancode::Escape, 1, 1, 0, 0, 0, {}, 0, 1, 0},
        PauseKeyCase{"NoEscDuringTheMiniGame", kKey, Scancode::Escape, 2, 0, 0, 1, 0, {}, 0, 0, 2},
        PauseKeyCase{"NoEscInPadMode", kKey, Scancode::Escape, 1, 0, 0, 0, 1, {}, 0, 0, 1}),
    [](const testing::TestParamInfo<PauseKeyCase>& info) { return std::string(info.param.name); });

TEST_F(PauseMenuInput, EscBeforeTheMenuIsOpenOnlyAsksToResume)
{
    BuildPause();
    // Six steps bring the slide angle to 60 of 180, so the menu is still opening when Esc comes.
    Frames(5);
    SetKey(Scancode::Escape, true);
    Frame();
    EXPECT_EQ(Global(gml::kGlobal_pause_resume).ToReal(), 1);
    EXPECT_EQ(Real(gml::kSlot_mode), 1) << "the menu stays until a request once it is fully open";
}

struct PauseReboundCase {
    const char* name;
    // The character stands for the key with the same code: & is 38, the up arrow's code in the
    // event table at the end.
    std::u16string up;
    std::vector<Scancode> pressed; // each held for four frames, then let go for four
    size_t ups;
};

class PauseRebound : public PauseMenuInput, public testing::WithParamInterface<PauseReboundCase> {};

TEST_P(PauseRebound, MovesOncePerPress)
{
    const PauseReboundCase& c = GetParam();
    BuildPause();
    OpenFully();
    Global(gml::kGlobal_key_up) = c.up;
    // A move sets the guard to 3, which runs out on the fourth frame of the hold. A menu that took
    // a held key for a new press would then move again and spoil the count.
    for (Scancode key : c.pressed) {
        SetKey(key, true);
        Frames(4);
        SetKey(key, false);
        Frames(4);
    }
    EXPECT_EQ(Calls("scr_pause_menu_up"), c.ups);
}

// In the first row W is both the fixed key and the binding, and each press may still move only
// once.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseRebound,
    testing::Values(PauseReboundCase{"BoundToWItself", u"W", {Scancode::W, Scancode::W}, 2},
                    PauseReboundCase{"BoundToAnotherLetter", u"I", {Scancode::I}, 1},
                    PauseReboundCase{"WStillMovesWhenRebound", u"I", {Scancode::W}, 1},
                    PauseReboundCase{"BoundToTheUpArrow", u"&", {Scancode::Up}, 1}),
    [](const testing::TestParamInfo<PauseReboundCase>& info) { return std::string(info.param.name); });

// ---- Pad ----

struct PausePadCase {
    const char* name;
    // The pad in each frame: buttons and the left stick's y.
    std::vector<std::pair<uint32_t, double>> frames;
    PauseLines calls;
};

class PausePad : public PauseMenuInput, public testing::WithParamInterface<PausePadCase> {};

TEST_P(PausePad, ActsOnTheEdges)
{
    const PausePadCase& c = GetParam();
    m_beforeCreate = [] { Global(gml::kGlobal_gamepad_mode) = 1; };
    BuildPause();
    // Drops the calls of the create and the first step, so the list starts with the first pad
    // frame.
    m_calls.clear();
    // One step per entry, so an edge is a difference between neighbouring entries.
    for (const auto& [buttons, y] : c.frames) {
        m_pad.buttons = buttons;
        m_pad.leftY = y;
        StepPass();
    }
    std::vector<std::string> calls;
    for (const std::string& call : m_calls)
        if (call != "scr_steam_update")
            calls.push_back(call);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Real(gml::kSlot_wait_timer), 0) << "the pad has no repeat guard";
}

const uint32_t kStart = kit::PadButtonMask(5);
const uint32_t kBack = kit::PadButtonMask(6);
const uint32_t kPadUpButton = kit::PadButtonMask(1);
const uint32_t kPadDownButton = kit::PadButtonMask(2);

// Confirm waits for the release, so three held frames give one call once the button goes up. Back,
// up and down fire on the frame they begin and need a release before firing again. The stick must
// pass 8000, with positive y as up: 8001 then 9000 is one move, exactly 8000 is none.
INSTANTIATE_TEST_SUITE_P(
    Cases, PausePad,
    testing::Values(
        PausePadCase{"ConfirmOnRelease", {{kStart, 0}, {kStart, 0}, {kStart, 0}, {0, 0}, {0, 0}}, kSelect},
        PausePadCase{"ConfirmByTheExtraButton", {{kit::PadButtonMask(11), 0}, {0, 0}}, kSelect},
        PausePadCase{"BackOnPress", {{kBack, 0}, {kBack, 0}, {0, 0}, {kBack, 0}}, {"scr_pause_menu_back", "scr_pause_menu_back"}},
        PausePadCase{"BackByTheExtraButton", {{kit::PadButtonMask(12), 0}}, {"scr_pause_menu_back"}},
        PausePadCase{"UpByTheStick", {{0, 8001}, {0, 9000}, {0, 0}}, kUp},
        PausePadCase{"UpByTheDPad", {{kPadUpButton, 0}, {kPadUpButton, 0}}, kUp},
        PausePadCase{"DownByTheStick", {{0, -8001}, {0, -8001}}, kDown},
        PausePadCase{"DownByTheDPad", {{kPadDownButton, 0}, {0, 0}, {kPadDownButton, 0}}, {"scr_pause_menu_down", "scr_pause_menu_down"}},
        PausePadCase{"TheThresholdItselfIsNoMove", {{0, 8000}, {0, -8000}}, {}},
        PausePadCase{"AnotherButtonDoesNothing", {{kit::PadButtonMask(13), 0}, {0, 0}}, {}}),
    [](const testing::TestParamInfo<PausePadCase>& info) { return std::string(info.param.name); });

TEST_F(PauseMenuInput, AStartHeldAcrossTheOpeningConfirmsOnlyWhenLetGo)
{
    m_beforeCreate = [this] {
        Global(gml::kGlobal_gamepad_mode) = 1;
        m_pad.buttons = kStart;
    };
    BuildPause();
    // The button was down before the create, so holding it must count neither as a press nor as a
    // release.
    Frames(30);
    EXPECT_EQ(Calls("scr_pause_menu_select"), 0u);
    m_pad.buttons = 0;
    Frame();
    EXPECT_EQ(Calls("scr_pause_menu_select"), 1u);
}

// The menu's own scripts: both middle items unavailable, W and S alternate between resume and quit.
TEST_F(PauseMenuInput, WithTheRealScriptsTheMiddleItemsAreSkipped)
{
    m_realMenuScripts = true;
    // A last room of rm_1 rules out item 2, and item 1 is out because no detail has been found,
    // which leaves items 0 and 3.
    m_beforeCreate = [] { Global(gml::kGlobal_last_room) = gml::rm_1; };
    BuildPause();
    OpenFully();
    std::vector<double> seen;
    for (Scancode key : {Scancode::S, Scancode::S, Scancode::W, Scancode::W}) {
        SetKey(key, true);
        Frame();
        SetKey(key, false);
        // The press set the guard to 3; these three frames run it down so that the next key is
        // accepted.
        Frames(3);
        seen.push_back(Real(gml::kSlot_menu_selection));
    }
    // S goes from 0 past 1 and 2 to 3, then wraps to 0; W wraps from 0 to 3, then passes 2 and 1
    // back to 0.
    EXPECT_EQ(seen, (std::vector<double>{3, 0, 3, 0}));
    SetKey(Scancode::Return, true);
    Frame();
    EXPECT_EQ(Global(gml::kGlobal_pause_resume).ToReal(), 1) << "item 0 resumes";
    EXPECT_EQ(Real(gml::kSlot_mode), 0);
}

// ---- The tables ----

struct PauseOwnEntry {
    // The triple LookUpEvent takes. Kind 6 is the mouse, with 53 and 54 for the global left and
    // right press; kind 9 is a key press with the key's code as subevent; kind 2 is an alarm with
    // its number.
    int32_t object, kind, subevent;
    gml::GMLEventHandler handler;
};

TEST(PauseMenuTables, TheLookupGivesEachRowsHandler)
{
    using namespace gml;
    // Create, step and draw have tables of their own indexed by object; the other events are found
    // through LookUpEvent.
    EXPECT_EQ(g_createHandlers[res::obj_pause_menu], &obj_pause_menu_create);
    EXPECT_EQ(g_stepHandlers[res::obj_pause_menu], &obj_pause_menu_step);
    EXPECT_EQ(g_drawHandlers[res::obj_pause_menu], &obj_pause_menu_draw);
    EXPECT_EQ(g_createHandlers[res::obj_menu_controller_137], &obj_menu_controller_137_create);
    EXPECT_EQ(g_stepHandlers[res::obj_menu_controller_137], &obj_menu_controller_137_step);
    EXPECT_EQ(g_drawHandlers[res::obj_menu_controller_137], &shared_empty_handler);
    const std::vector<PauseOwnEntry> rows = {
        {res::obj_pause_menu, 6, 53, &obj_pause_menu_global_left_press},
        {res::obj_pause_menu, 6, 54, &shared_right_press_to_left_press},
        {res::obj_pause_menu, 9, 87, &obj_pause_menu_key_press_w},
        {res::obj_pause_menu, 9, 83, &obj_pause_menu_key_press_s},
        {res::obj_pause_menu, 9, 38, &obj_pause_menu_key_press_up},
        {res::obj_pause_menu, 9, 40, &obj_pause_menu_key_press_down},
        {res::obj_pause_menu, 9, 13, &shared_key_to_left_press},
        {res::obj_pause_menu, 9, 32, &shared_key_to_left_press},
        {res::obj_pause_menu, 9, 27, &obj_pause_menu_key_press_escape},
        {res::obj_menu_controller_137, 2, 0, &obj_menu_controller_137_alarm0},
        {res::obj_menu_controller_137, 9, 87, &obj_menu_controller_137_key_press_w},
        {res::obj_menu_controller_137, 9, 83, &obj_menu_controller_137_key_press_s},
        {res::obj_menu_controller_137, 9, 13, &obj_menu_controller_137_key_press_enter},
        {res::obj_menu_controller_137, 6, 53, &shared_left_press_to_enter},
    };
    // The message names the row because a failed comparison of function pointers would not say
    // which event it was.
    for (const PauseOwnEntry& row : rows)
        EXPECT_EQ(LookUpEvent(g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " subevent " << row.subevent;
    // An event without a row must give null: 65 is the A key, and the controller below has the
    // left press but not the right.
    EXPECT_EQ(LookUpEvent(g_eventTables, res::obj_pause_menu, 9, 65), nullptr) << "nothing more";
    EXPECT_EQ(LookUpEvent(g_eventTables, res::obj_menu_controller_137, 6, 54), nullptr);
}

} // namespace
