/*
 * Runs the level controllers 69 and 311 in small built levels and checks what their passes leave
 * behind. A test fills the placements, builds the level, writes slots and globals, runs step
 * passes, draw passes or whole frames, and then reads back the slots, the recorded script calls
 * and the draw and sound logs. Most of it turns on slide_progress: it climbs to 180 as the room
 * fades in, allows the pause only at 180, and falls again while menu_locked is 1. Placements and
 * start flags must be set before the build, and logs emptied just before the pass being measured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/objects/level_control/DialogueOverlay.h"
#include "game/objects/level_control/LevelController311.h"
#include "game/objects/level_control/LevelController69.h"
#include "game/objects/level_control/LevelControllerHud.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/level_control/DialogueLevelWorld.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/KitFiles.h"

namespace leveltest::dialogue_controller_cases {

using gml::Global;

// Keeps the lines that begin with "music", in their logged order, so a test can compare the exact
// sequence of stops, gains and tracks without other sounds getting in the way.
std::vector<std::string> MusicOf(const std::vector<std::string>& lines)
{
    std::vector<std::string> music;
    for (const std::string& line : lines) {
        // rfind with position 0 can only match at the start of the line, so "music" further inside
        // a line does not count.
        if (line.rfind("music", 0) == 0)
            music.push_back(line);
    }
    return music;
}

// Pins the tables the controllers read. The text and controller ids go through sets, so two rows
// sharing an id count once and row order is free, while an added or dropped id fails. The room
// lists and overlay rows are checked by size alone.
TEST(DialogueControllerTables, TheRoomsAndTextsTheControllersName)
{
    EXPECT_EQ(gml::DialogueTitleRooms().size(), 18u);
    EXPECT_EQ(gml::DialoguePlayerRooms().size(), 9u);
    EXPECT_EQ(gml::CursorOnlyPlayerRooms().size(), 8u);
    std::set<int32_t> cards;
    for (const gml::TitleCardRow& row : gml::TitleCardRows())
        cards.insert(row.text);
    EXPECT_EQ(cards, (std::set<int32_t>{1595, 1596, 1597, 1598, 1599, 1600, 1601, 1602}));
    std::set<int32_t> captions;
    for (const gml::DialogueCaptionRow& row : gml::DialogueCaptionRows())
        captions.insert(row.text);
    EXPECT_EQ(captions, (std::set<int32_t>{1615, 1616, 1617, 1618}));
    std::set<int32_t> aimRows;
    for (const gml::AimPointRow& row : gml::AimPointRows())
        aimRows.insert(row.controller);
    EXPECT_EQ(aimRows, (std::set<int32_t>{1, 69, 98, 311}));
    EXPECT_EQ(gml::DialogueOverlayRows().size(), 2u);
}

// The light's amount in double precision, as the step's two tests leave it.
class SpeakerLight : public DialogueLevelWorld {};

// The doubles are compared exactly, so regrouping the arithmetic or going through float would fail
// even if the light looked the same. The fall from 0.95 to about 0 in 19 steps works out at 0.05 a
// step, and the accumulated rounding ends just below zero instead of on it.
TEST_F(SpeakerLight, SettlesOneRoundingStepOffItsTarget)
{
    BuildDialogueLevel(obj_level_controller_69);
    gml::GMLObjectInstance* light = Make(obj_fade, 50, 50);
    gml::GMLVarHandle& amount = gml::Var(light, gml::kSlot_fade_amount);
    gml::Var(light, gml::kSlot_dialogue_flag) = 0;
    StepPass();
    EXPECT_EQ(amount.GetType(), gml::eGMLVarType_Int) << "an untouched 0 stays an int";
    gml::Var(light, gml::kSlot_dialogue_flag) = 1;
    for (int32_t step = 0; step < 25; ++step)
        StepPass();
    EXPECT_EQ(amount.ToReal(), 0.9500000000000002);
    gml::Var(light, gml::kSlot_dialogue_flag) = 0;
    for (int32_t step = 0; step < 19; ++step)
        StepPass();
    EXPECT_EQ(amount.ToReal(), -9.71445146547012e-17);
    // One more step from the tiny negative value must change nothing: the fall has to stop at or
    // below zero, not only at an exact 0.
    StepPass();
    EXPECT_EQ(amount.ToReal(), -9.71445146547012e-17) << "and rests there";
}

// One aiming situation: which controller, which character, mouse or pad, and whether
// global.lock_target names a living instance. The expected point and the controller's own x are
// separate fields because a lock can move the first without the second.
struct AimCase {
    const char* name;
    int32_t controller;
    int32_t player;
    bool pad;
    bool lockLive;
    double pointX, pointY; // the aiming point (the globals)
    double selfX;          // the controller's own x
    bool lockKept;         // global.lock_target keeps its value
};

class DialogueAim : public DialogueLevelWorld, public testing::WithParamInterface<AimCase> {};

// The mouse at the window's right edge aims 240 to the right (Shift's 1.8 of it for 69 and 311); in pad mode the
// characters of the row aim 64 ahead (facing 0). 69 snaps the globals, not x, onto a live lock and resets a lost
// one; 311 does neither.
TEST_P(DialogueAim, TheRowsDecide)
{
    const AimCase& c = GetParam();
    // The player has to be in the placement list before the build, since the level is made from
    // that list and First(c.player) looks for it afterwards.
    m_placements.push_back({100100, c.player, 200, 100, 0});
    BuildDialogueLevel(c.controller);
    // The lock target stands at 20, 30, far from both the player at 200, 100 and any aimed point,
    // so a snapped point cannot be mistaken for an ordinary one.
    gml::GMLObjectInstance* target = Make(kPlayerStandIn, 20, 30);
    const int32_t targetId = c.lockLive ? gml::InstanceIdOf(target) : 999999; // else an id no instance has
    Global(gml::kGlobal_lock_target) = targetId;
    Global(gml::kGlobal_gamepad_mode) = c.pad ? 1 : 0;
    gml::Var(First(c.player), gml::kSlot_facing) = 0;
    g_levelPointerX = 1280;
    g_levelPointerY = 360;
    // Called directly with the controller's own row instead of through a pass, so nothing else a
    // step does can move the point or the lock first.
    gml::UpdateAimPoint(m_controller, m_controller, gml::AimPointOf(c.controller));
    // The x of the point is in hud_value_b and the y in hud_value_a, the reverse of what the
    // letters suggest.
    EXPECT_NEAR(GlobalReal(gml::kGlobal_hud_value_b), c.pointX, 1e-9);
    EXPECT_NEAR(GlobalReal(gml::kGlobal_hud_value_a), c.pointY, 1e-9);
    EXPECT_NEAR(Slot(gml::kSlot_x), c.selfX, 1e-9);
    // Compares two booleans, so a case expecting a reset fails if the id survives, and one
    // expecting it kept fails if it changes. With the dead id 999999, 69 must drop it and 311 must
    // keep it.
    EXPECT_EQ(GlobalReal(gml::kGlobal_lock_target) == targetId, c.lockKept);
}

// The player stands at x 200: the mouse gives 200 + 240 = 440 and the pad 200 + 64 = 264. Variant
// 310 gets the pad's 64 under 311 but stays at 200 under 69, so the same character can be in one
// controller's row and not in the other's. In Lock69SnapsThePointNotX the point goes to 20, 30
// while x stays 440.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueAim,
    testing::Values(AimCase{"Mouse69", obj_level_controller_69, kPlayerStandIn, false, false, 440, 100, 440, false},
                    AimCase{"Mouse311", obj_level_controller_311, kPlayerStandIn, false, false, 440, 100, 440, true},
                    AimCase{"Lock69SnapsThePointNotX", obj_level_controller_69, kPlayerStandIn, false, true, 20, 30,
                            440, true},
                    AimCase{"Lock311MovesNothing", obj_level_controller_311, kPlayerStandIn, false, true, 440, 100,
                            440, true},
                    AimCase{"Pad69Variant310OnThePlayer", obj_level_controller_69, obj_player_variant_310, true,
                            false, 200, 100, 200, false},
                    AimCase{"Pad311Variant310Ahead", obj_level_controller_311, obj_player_variant_310, true, false,
                            264, 100, 264, true},
                    AimCase{"Pad69Variant67Ahead", obj_level_controller_69, obj_player_variant_67, true, false, 264,
                            100, 264, false},
                    AimCase{"Pad69Variant160NotAimed", obj_level_controller_69, obj_player_variant_160, true, false,
                            200, 100, 200, false}),
    [](const testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

// The draw count fixes the speed: 180 draws to reach 180 is 1 a draw, and 36 draws is 5 a draw.
struct FadeInCase {
    const char* name;
    int32_t room;
    int32_t draws; // to reach 180
    bool card;
};

class DialogueFadeIn : public DialogueLevelWorld, public testing::WithParamInterface<FadeInCase> {};

// The title rooms and room 109 fade in by 1 a draw; the card is drawn while the flag stands, at alpha 1 at the
// start and 0 in the draw that reaches 180; the draw after clears both flags.
TEST_P(DialogueFadeIn, SlowInTheTitleRooms)
{
    const FadeInCase& c = GetParam();
    BuildDialogueLevel(obj_level_controller_69, c.room, {rm_109, rm_42, rm_37});
    // Starts the count from 0 whatever the build left in the slot, so the number of draws below is
    // exact.
    Value(gml::kSlot_slide_progress) = 0;
    const std::vector<std::string> first = DrawLines();
    const std::string cardText = c.room == rm_109 ? "SAVED TITLE" : "CARD";
    EXPECT_EQ(Mentions(first, "\"" + cardText), c.card);
    if (c.card) {
        // Only the start of the colour is matched, which leaves the gray's further digits and the
        // alpha open.
        EXPECT_NE(LineWith(first, "\"" + cardText).find("rgba 0.5"), std::string::npos) << "gray at alpha ~1";
    }
    // One draw has already run and the next one after this loop must be the one that arrives, so
    // the loop makes draws - 2 of them. For room 42 that is 1 + 34 = 35 draws, leaving 175, and
    // the 36th reaches 180.
    for (int32_t draw = 1; draw < c.draws - 1; ++draw)
        DrawPass();
    EXPECT_LT(Slot(gml::kSlot_slide_progress), 180);
    const std::vector<std::string> reaching = DrawLines();
    EXPECT_EQ(Slot(gml::kSlot_slide_progress), 180);
    if (c.card) {
        // The loop overwrites the match each time and so ends on the last card line of the draw.
        std::string white; // the card's second line, in white
        for (const std::string& line : reaching) {
            if (line.find("\"" + cardText) != std::string::npos)
                white = line;
        }
        // Without this guard an empty line would make size() - 12 wrap round to a huge position
        // and substr would throw instead of the test failing cleanly.
        ASSERT_GE(white.size(), 12u);
        // "rgba 1 1 1 0" is 12 characters long. Comparing the very end of the line makes the alpha
        // exactly 0, where a search would also accept 0.5.
        EXPECT_EQ(white.substr(white.size() - 12), "rgba 1 1 1 0") << white;
        EXPECT_EQ(Slot(gml::kSlot_menu_flag_322), 1);
    }
    const std::vector<std::string> after = DrawLines();
    EXPECT_FALSE(Mentions(after, "\"" + cardText));
    EXPECT_EQ(Slot(gml::kSlot_menu_flag_322), 0);
    EXPECT_EQ(Slot(gml::kSlot_screen_flag_229), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogueFadeIn,
                         testing::Values(FadeInCase{"TitleRoom37", rm_37, 180, true},
                                         FadeInCase{"Room109SlowWithoutCard", rm_109, 180, false},
                                         FadeInCase{"Room42Fast", rm_42, 36, false}),
                         [](const testing::TestParamInfo<FadeInCase>& info) { return std::string(info.param.name); });

// A starting state for Esc: slide is the fade's progress and locked means a fade-out is under way.
struct PauseCase {
    const char* name;
    int32_t controller;
    double slide;
    bool locked;
    bool pauses;
};

class DialoguePause : public DialogueLevelWorld, public testing::WithParamInterface<PauseCase> {};

TEST_P(DialoguePause, OnlyIdleAtExactly180)
{
    const PauseCase& c = GetParam();
    m_placements.push_back({100100, kPlayerStandIn, 200, 100, 0});
    BuildDialogueLevel(c.controller);
    // Set to 1 beforehand so both outcomes show: a pause must turn it to 0, and a refused pause
    // must leave it alone.
    gml::Var(First(kPlayerStandIn), gml::kSlot_persistent) = 1;
    Value(gml::kSlot_slide_progress) = c.slide;
    Value(gml::kSlot_menu_locked) = c.locked ? 1 : 0;
    Press(Platform::Scancode::Escape);
    EXPECT_EQ(Entering(rm_68), c.pauses);
    EXPECT_EQ(gml::Var(First(kPlayerStandIn), gml::kSlot_persistent).ToReal(), c.pauses ? 0 : 1);
    if (c.pauses) {
        // The build was given no room, so 12 is the room the level starts in by default.
        EXPECT_TRUE(Global(gml::kGlobal_room_before_pause) == gml::rm_12);
        // A pause leaves its background sprite in this global, and the test deletes it itself
        // before running the frame.
        gml::sprite_delete(Global(gml::kGlobal_pause_background).ToSprite());
        Frame();
    }
}

// 179 is one short of idle and must refuse. FadingOut stands at 180 as well, so there it is the
// lock alone that refuses. 311 follows the same rule, but its progress is 0 at the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialoguePause,
    testing::Values(PauseCase{"At180", obj_level_controller_69, 180, false, true},
                    PauseCase{"At179", obj_level_controller_69, 179, false, false},
                    PauseCase{"FadingOut", obj_level_controller_69, 180, true, false},
                    PauseCase{"CursorOnlyAt180", obj_level_controller_311, 180, false, true},
                    PauseCase{"CursorOnlyAtItsStart", obj_level_controller_311, 0, false, false}),
    [](const testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// The flags restart, change and music go into menu_flag_185, menu_room_151 and menu_flag_168. With
// none of them set the fade-out ends in loading the save. music_ is the expected music log of the
// acting draw, in order.
struct EndCase {
    const char* name;
    int32_t room;
    bool restart, change, music;
    std::vector<std::string> music_;
    bool loads;
};

class DialogueFadeOut : public DialogueLevelWorld, public testing::WithParamInterface<EndCase> {};

// A fade-out from 37 passes 27, 17, 7 and -3 and acts in the next draw, once; the flags stay as they were.
TEST_P(DialogueFadeOut, ActsTheDrawAfterReachingZero)
{
    const EndCase& c = GetParam();
    BuildDialogueLevel(obj_level_controller_69, c.room, {rm_42, rm_131});
    // Falling by 10 a draw from 37 steps over zero to -3 without ever landing on it, so the end
    // must be found by passing zero, not by equality.
    Value(gml::kSlot_slide_progress) = 37;
    Value(gml::kSlot_menu_locked) = 1;
    Value(gml::kSlot_menu_flag_185) = c.restart ? 1 : 0;
    Value(gml::kSlot_menu_room_151) = c.change ? 1 : 0;
    Value(gml::kSlot_menu_flag_168) = c.music ? 1 : 0;
    Value(gml::kSlot_music_file) = u"\\Track.mp3";
    Value(gml::kSlot_target_room) = gml::rm_24;
    for (double expected : {27.0, 17.0, 7.0, -3.0}) {
        DrawPass();
        EXPECT_EQ(Slot(gml::kSlot_slide_progress), expected);
    }
    // Still locked at -3: the draw that crosses zero does not act yet.
    EXPECT_EQ(Slot(gml::kSlot_menu_locked), 1);
    // Both records are emptied here so that the comparisons below see only what the acting draw
    // did.
    SoundLog().Take();
    m_calls.clear();
    DrawPass();
    EXPECT_EQ(Slot(gml::kSlot_menu_locked), 0);
    EXPECT_EQ(MusicOf(SoundLog().Take()), c.music_);
    EXPECT_EQ(gml::restart_requested.ToInt() == 1, c.restart);
    // The request is a variable shared by the whole gml runtime, so it is put back as soon as it
    // has been read. load_requested_file gets the same treatment below.
    gml::restart_requested = 0;
    // The new room is already current after a plain draw pass, with no full frame in between.
    if (c.change) {
        EXPECT_TRUE(gml::room == gml::rm_24);
    }
    // An undefined value means that no load was asked for. Clearing the surfaces goes together
    // with the load, so both are tied to the same expectation.
    EXPECT_EQ(gml::load_requested_file.GetType() != gml::eGMLVarType_Undefined, c.loads);
    EXPECT_EQ(Calls("scr_clear_surfaces"), c.loads ? 1u : 0u);
    gml::load_requested_file = gml::GMLVarHandle();
    EXPECT_EQ(Slot(gml::kSlot_menu_flag_185), c.restart ? 1 : 0) << "the flags are left as they are";
}

// The switch cases differ in one line: room 42 also sets the gain to 0 before the new track is set
// to 1. Room 131 stops the music though its music flag is off, and a reload touches no music at
// all. The track given as \Track.mp3 is logged as Music/Track.ogg.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueFadeOut,
    testing::Values(EndCase{"Restart", rm_12, true, false, false, {"music stop", "music gain 0"}, false},
                    EndCase{"SwitchIn42SilencesFirst",
                            rm_42,
                            false,
                            true,
                            true,
                            {"music stop", "music gain 0", "music gain 1", "music Music/Track.ogg"},
                            false},
                    EndCase{"SwitchElsewhere", rm_12, false, true, true, {"music stop", "music gain 1", "music Music/Track.ogg"},
                            false},
                    EndCase{"Room131StopsTheMusic", rm_131, false, true, false, {"music stop"}, false},
                    EndCase{"Reload", rm_12, false, false, false, {}, true}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

struct PlayerRoomCase {
    const char* name;
    int32_t controller;
    int32_t room;
    bool made;
};

class DialogueRoomStart : public DialogueLevelWorld, public testing::WithParamInterface<PlayerRoomCase> {};

// Also: only the dialogue controller clears the pause flag, and only the cursor-only one builds the motion grid
// outside room 131.
TEST_P(DialogueRoomStart, MakesThePlayerInItsRooms)
{
    const PlayerRoomCase& c = GetParam();
    // Raises the pause flag before the build. After it, a 0 shows that the controller cleared the
    // flag and a 1 that it left it alone.
    m_pauseResumeAtStart = true;
    BuildDialogueLevel(c.controller, c.room);
    EXPECT_EQ(GlobalReal(gml::kGlobal_pause_resume), c.controller == obj_level_controller_311 ? 1 : 0);
    // An assertion that ends the test, because the lines below read slots of the instance it
    // counts.
    ASSERT_EQ(Count(obj_player_variant_67), c.made ? 1u : 0u);
    if (c.made) {
        EXPECT_EQ(gml::Var(First(obj_player_variant_67), gml::kSlot_x).ToReal(), 336);
        EXPECT_EQ(gml::Var(First(obj_player_variant_67), gml::kSlot_y).ToReal(), 268);
    }
    EXPECT_EQ(Calls("scr_build_motion_grid"), c.controller == obj_level_controller_311 ? 1u : 0u);
}

// Room 103 gets a player from 69 but not from 311, so the two room lists are not interchangeable;
// room 104 gets none from 69.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueRoomStart,
    testing::Values(PlayerRoomCase{"Room12", obj_level_controller_69, rm_12, true},
                    PlayerRoomCase{"Room103", obj_level_controller_69, rm_103, true},
                    PlayerRoomCase{"Room104", obj_level_controller_69, rm_104, false},
                    PlayerRoomCase{"CursorOnlyRoom12", obj_level_controller_311, rm_12, true},
                    PlayerRoomCase{"CursorOnlyRoom103", obj_level_controller_311, rm_103, false}),
    [](const testing::TestParamInfo<PlayerRoomCase>& info) { return std::string(info.param.name); });

class DialogueCheckpoint : public DialogueLevelWorld {};

// Room 124 saves at its first step; the file holds checkpoint_saved 1 and the player's persistent 0 while the
// running player keeps its own. Reloaded, the next step repairs the floor once.
TEST_F(DialogueCheckpoint, Room124SavesThenTheReloadIsRepairedOnce)
{
    m_placements.push_back({100100, kPlayerStandIn, 200, 100, 0});
    m_placements.push_back({100101, obj_debris_156, 20, 20, 0});
    m_placements.push_back({100102, obj_debris_7, 40, 40, 0});
    m_placements.push_back({100103, obj_floor_surface_controller, 0, 0, 0});
    BuildDialogueLevel(obj_level_controller_69, rm_124);
    ASSERT_TRUE(Files().Get("tempsave.sav").has_value()) << "saved in the first step";
    EXPECT_EQ(Slot(gml::kSlot_surface_refresh), 0);
    // The running game has 0 here although the file holds 1: the value is raised for the save and
    // put back in the same step.
    EXPECT_EQ(GlobalReal(gml::kGlobal_checkpoint_saved), 0);
    EXPECT_EQ(gml::Var(First(kPlayerStandIn), gml::kSlot_persistent).ToReal(), 0) << "the placed player's own";
    // The placed player's persistent was 0 already, so the first save could not show that it is
    // given back. It is set to 1 and surface_refresh is raised again to have a second save made
    // with a value worth restoring.
    gml::Var(First(kPlayerStandIn), gml::kSlot_persistent) = 1;
    Value(gml::kSlot_surface_refresh) = 1;
    StepPass();
    EXPECT_EQ(gml::Var(First(kPlayerStandIn), gml::kSlot_persistent).ToReal(), 1) << "given back";
    gml::game_load(u"\\tempsave.sav");
    m_calls.clear();
    // The load is only requested above; this frame carries it out. checkpoint_saved still being 1
    // afterwards shows that the repair has not run yet and belongs to the step that follows.
    Frame();
    EXPECT_EQ(gml::Var(First(kPlayerStandIn), gml::kSlot_persistent).ToReal(), 0) << "as saved";
    EXPECT_EQ(GlobalReal(gml::kGlobal_checkpoint_saved), 1) << "as saved";
    StepPass();
    EXPECT_EQ(Calls("scr_clear_floor_surface"), 1u);
    EXPECT_EQ(Calls("scr_rebuild_floor_surface"), 1u);
    EXPECT_EQ(GlobalReal(gml::kGlobal_checkpoint_saved), 0);
    EXPECT_EQ(gml::Var(First(obj_debris_156), gml::kSlot_active).ToReal(), 1);
    // checkpoint_saved is 0 by now, so this step finds nothing to repair and the count stays at 1.
    StepPass();
    EXPECT_EQ(Calls("scr_clear_floor_surface"), 1u) << "once";
}

class DialoguePad : public DialogueLevelWorld {};

// The pad's pause opens once per press; kept: a held restart button performs the empty R every step.
TEST_F(DialoguePad, PausesOncePerPressAndRepeatsTheEmptyRestart)
{
    BuildDialogueLevel(obj_level_controller_69);
    int32_t restarts = 0;
    // Counts the R key event (82 is the code of R) that the held pad button is expected to
    // perform, in place of any real effect.
    On(obj_level_controller_69, gml::eGMLEvent_KeyPress, 82,
       [&restarts](gml::GMLObjectInstance*, gml::GMLObjectInstance*) { ++restarts; });
    Global(gml::kGlobal_gamepad_mode) = 1;
    // Button n is bit n - 1: 1 << 6 is 0x40 and 1 << 4 is 0x10.
    m_pad.buttons = 0x40 | 0x10; // restart button 7 and pause button 5
    m_calls.clear();
    for (int32_t step = 0; step < 3; ++step)
        StepPass();
    EXPECT_EQ(Calls("scr_open_pause_menu"), 1u);
    EXPECT_EQ(restarts, 3);
    // A step with nothing held is needed between the two presses. Without it the button would
    // still count as held and the second pause would not open.
    m_pad.buttons = 0;
    StepPass();
    m_pad.buttons = 0x10;
    StepPass();
    EXPECT_EQ(Calls("scr_open_pause_menu"), 2u);
}

class CursorOnly : public DialogueLevelWorld {};

// A restored checkpoint sets every 312's intensity to 0 and clears the flag; Esc never pauses at the start.
TEST_F(CursorOnly, RestoredCheckpointDarkensEveryIntensityScreen)
{
    BuildDialogueLevel(obj_level_controller_311);
    // Two screens with different values, so that darkening only the first one found would fail.
    gml::GMLObjectInstance* first = Make(obj_screen_312);
    gml::GMLObjectInstance* second = Make(obj_screen_312);
    gml::Var(first, gml::kSlot_screen_value_164) = 0.5;
    gml::Var(second, gml::kSlot_screen_value_164) = 0.7;
    Global(gml::kGlobal_checkpoint_saved) = 1;
    StepPass();
    EXPECT_EQ(gml::Var(first, gml::kSlot_screen_value_164).ToReal(), 0);
    EXPECT_EQ(gml::Var(second, gml::kSlot_screen_value_164).ToReal(), 0);
    EXPECT_EQ(GlobalReal(gml::kGlobal_checkpoint_saved), 0);
    // Even the fast fade-in of 69 is complete after 36 draws, so 40 frames are enough for a fade
    // to show itself.
    for (int32_t frame = 0; frame < 40; ++frame)
        Frame();
    EXPECT_EQ(Slot(gml::kSlot_slide_progress), 0) << "it never fades by itself";
    Press(Platform::Scancode::Escape);
    EXPECT_FALSE(Entering(rm_68));
}

// The cursor: hidden while a dialogue box exists, left where it was without a player, red on a live target.
TEST_F(CursorOnly, DrawsOnlyTheCursor)
{
    m_placements.push_back({100100, kPlayerStandIn, 200, 100, 0});
    BuildDialogueLevel(obj_level_controller_311);
    // The right edge puts the point at 200 + 240 = 440. Only draw passes run from here on, so it
    // is the drawing that updates the aim.
    g_levelPointerX = 1280;
    std::vector<std::string> lines = DrawLines();
    // The shadow's colour serves as the mark that the cursor was drawn at all, and the checks
    // below look for it again.
    EXPECT_TRUE(Mentions(lines, "rgba 0 0 0 0.5")) << "the cursor's shadow";
    EXPECT_TRUE(Value(gml::kSlot_cursor_colour) == gml::c_white);
    EXPECT_EQ(GlobalReal(gml::kGlobal_hud_value_b), 440);
    gml::GMLObjectInstance* target = Make(kPlayerStandIn, 20, 30);
    Global(gml::kGlobal_lock_target) = gml::InstanceIdOf(target);
    lines = DrawLines();
    EXPECT_TRUE(Mentions(lines, "rgba 1 0 0 1")) << "red";
    EXPECT_EQ(GlobalReal(gml::kGlobal_hud_value_b), 440) << "not moved";
    OpenDialogue();
    lines = DrawLines();
    EXPECT_FALSE(Mentions(lines, "rgba 0 0 0 0.5")) << "hidden";
    gml::instance_destroy(gml::GMLVarHandle(First(obj_dialogue_box)));
    for (gml::InstanceRecord* player : InstancesOf(kPlayerStandIn))
        gml::instance_destroy(gml::GMLVarHandle(player->instance));
    // The pointer goes to the opposite edge so that any update of the aim would move the x away
    // from 440.
    g_levelPointerX = 0;
    lines = DrawLines();
    EXPECT_EQ(GlobalReal(gml::kGlobal_hud_value_b), 440) << "where it was";
    EXPECT_TRUE(Mentions(lines, "rgba 0 0 0 0.5")) << "still drawn";
}

} // namespace leveltest::dialogue_controller_cases
