/*
 * Runs the level controller of a headless level room and checks what it leaves in its slots, the
 * globals, the recorded script calls and the sound log. Each test queues its instances, lets
 * BuildLevel create the room and run the first frame, then sets the controller's slide, lock and
 * flags by hand and runs steps, input passes or whole frames. Placements have to come before
 * BuildLevel and slot values after it, because the controller exists only from then on. The slide
 * runs from 0, picture covered, to 180, picture clear, and the lock turns the fade-in into a
 * fade-out that ends in a restart, a room change or a reload.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/objects/level_control/LevelController.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/files/GMLGameState.h"
#include "tests/game/objects/level_control/LevelWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitSoundLog.h"

namespace leveltest::controller_cases {

using gml::Global;

// Keeps the order of the log, since the exit cases compare the stop, gain and play lines as a
// sequence.
std::vector<std::string> MusicLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> music;
    for (const std::string& line : lines) {
        // With a start position of 0, rfind can match only at the front, so this is a prefix test:
        // "music stop" passes and "sound stop 64 snd_64" does not.
        if (line.rfind("music", 0) == 0)
            music.push_back(line);
    }
    return music;
}

// Adds queued placements and direct control of the fade to the level world. The parameterised
// suites below derive from it as well.
class LevelControl : public LevelWorld {
protected:
    // Has to be called before BuildLevel, which copies the queue into the room. A later call would
    // not reach the room already built.
    void Place(int32_t object, int32_t x, int32_t y)
    {
        // The id comes from the queue's length before the push, so the first instance gets 100100
        // and the second 100101, clear of the controller's own 100001.
        m_placements.push_back({int32_t(100100 + m_placements.size()), object, x, y, 0});
    }
    // The controller as the step finds it, its slide and lock set.
    void Fading(double slide, bool locked)
    {
        // Needs BuildLevel first: Value goes through m_controller, which is null until the first
        // frame has run. That frame would also overwrite a slide set earlier.
        Value(gml::kSlot_slide_progress) = slide;
        Value(gml::kSlot_menu_locked) = locked ? 1 : 0;
    }
};

TEST(LevelTitleTables, FourteenLevelRoomsAndFourRoomsOf589NameTheirTitles)
{
    const auto levels = gml::ControllerTitleRows();
    const auto variant = gml::Variant589TitleRows();
    ASSERT_EQ(levels.size(), 14u);
    ASSERT_EQ(variant.size(), 4u);
    std::set<int32_t> texts;
    // Rooms are told apart by the address of their handle, so this set counts distinct handles
    // without reading the room values.
    std::set<const gml::GMLVarHandle*> rooms;
    for (const auto& rows : {levels, variant}) {
        for (const gml::ControllerTitleRow& row : rows) {
            texts.insert(row.text);
            rooms.insert(row.room);
        }
    }
    // Eighteen distinct ids with 1577 as the lowest and 1594 as the highest leave no gap, since
    // 1594 - 1577 + 1 = 18. Together with the room count, each title belongs to one room.
    EXPECT_EQ(texts.size(), 18u);
    EXPECT_EQ(*texts.begin(), 1577);
    EXPECT_EQ(*texts.rbegin(), 1594);
    EXPECT_EQ(rooms.size(), 18u);
}

// The create: the resets, the first cursor from the mouse (window 1280 x 720, view 480 x 270), the title by the
// level room while the mask chooser is in the room, and one effect drawer.
TEST_F(LevelControl, CreateResetsAndNamesTheLevel)
{
    Place(obj_menu_controller_137, 0, 0);
    // The callback runs after BuildLevel has put the pointer and the globals at their defaults and
    // before the create. Setting the same values ahead of BuildLevel would lose them.
    BuildLevel([] {
        g_levelPointerX = 1280;
        g_levelPointerY = 0;
        Global(gml::kGlobal_level_room) = gml::rm_37;
        // Starts at 1 so that the 0 expected below can only come from the reset.
        Global(gml::kGlobal_checkpoint_saved) = 1;
    });
    // The room built is rm_12, but level_room names rm_37. The title follows the global, not the
    // room the controller stands in.
    EXPECT_EQ(Narrow(gml::string(Value(gml::kSlot_level_title))), "TITLE 1581");
    EXPECT_EQ(Slot(gml::kSlot_level_title_timer), 240);
    EXPECT_TRUE(Value(gml::kSlot_target_room) == gml::rm_24) << "the next room in the order";
    EXPECT_EQ(Slot(gml::kSlot_music_file), -1);
    EXPECT_EQ(Slot(gml::kSlot_game_counter_142), -32);
    EXPECT_EQ(Slot(gml::kSlot_setpiece_flag_161), 1);
    EXPECT_DOUBLE_EQ(Slot(gml::kSlot_image_speed), 0.4);
    EXPECT_EQ(GlobalReal(gml::kGlobal_checkpoint_saved), 0);
    EXPECT_EQ(GlobalReal(gml::kGlobal_lock_target), -1234);
    // The pointer at (1280, 0) lies 640 right of and 360 above the window's centre, scaled to view
    // units: a view 480 wide would give 640 * 480 / 1280 = 240. The factor uses m_createView
    // because BuildLevel sets the view back to 480 x 270 after the create has read the wider one.
    EXPECT_EQ(GlobalReal(gml::kGlobal_hud_value_b), 640 * (m_createView[0] / 1280));
    EXPECT_EQ(GlobalReal(gml::kGlobal_hud_value_a), -360 * (m_createView[1] / 720));
    EXPECT_EQ(Count(obj_effect_drawer_874), 1u);
}

// The character 589 names its rooms whether or not a chooser is there; elsewhere the title stays empty.
TEST_F(LevelControl, Variant589NamesItsRoomAndOthersStayUntitled)
{
    Place(obj_player_variant_589, 40, 40);
    // BuildLevel still puts rm_12 into level_room here, while the room itself is rm_3, and no
    // chooser is placed.
    BuildLevel({}, rm_3);
    EXPECT_EQ(Narrow(gml::string(Value(gml::kSlot_level_title))), "TITLE 1591");
}

// Uses the same level_room as the create test but places no 137, so the missing chooser is what
// leaves the title empty.
TEST_F(LevelControl, NoChooserNoTitle)
{
    BuildLevel([] { Global(gml::kGlobal_level_room) = gml::rm_37; });
    EXPECT_EQ(Narrow(gml::string(Value(gml::kSlot_level_title))), "");
}

// One run of the fade: the slide and lock it starts from, how many steps follow, and the slide and
// lock expected after them.
struct FadeCase {
    const char* name;
    double start;
    bool locked;
    int32_t steps;
    double slide;
    bool lockedAfter;
};

class Fade : public LevelControl, public testing::WithParamInterface<FadeCase> {};

TEST_P(Fade, MovesBySlideSteps)
{
    const FadeCase& c = GetParam();
    Place(kPlayerStandIn, 100, 100);
    BuildLevel();
    // Makes the exit a room change instead of a reload, so the case that steps past the covered
    // picture asks for no saved state.
    Value(gml::kSlot_menu_room_151) = 1;
    Value(gml::kSlot_target_room) = gml::rm_12; // the exit stays in the room
    // Comes after BuildLevel, whose first frame has already run with the controller's own fade
    // values.
    Fading(c.start, c.locked);
    for (int32_t k = 0; k < c.steps; ++k)
        StepPass();
    // An exact comparison is fine here: the slide moves by whole numbers, up 5 or down 10 a step,
    // and doubles hold those without rounding.
    EXPECT_EQ(Slot(gml::kSlot_slide_progress), c.slide);
    EXPECT_EQ(Slot(gml::kSlot_menu_locked), c.lockedAfter ? 1 : 0);
}

// Fading in takes 180 / 5 = 36 steps, so step 35 stands at 175. Fading out takes 180 / 10 = 18
// steps, and the lock is still set when the slide reaches 0. Only step 19, which finds the slide
// already at 0, runs the exit and clears the lock. From 90 the way out is 90 / 10 = 9 steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fade,
    testing::Values(FadeCase{"InNotYetAt35", 0, false, 35, 175, false}, FadeCase{"InClearAt36", 0, false, 36, 180, false},
                    FadeCase{"StaysClear", 180, false, 5, 180, false},
                    FadeCase{"OutCoveredAt18", 180, true, 18, 0, true},
                    FadeCase{"ExitOnTheNextStep", 180, true, 19, 0, false},
                    FadeCase{"RequestAt90FadesFrom90", 90, true, 9, 0, true}),
    [](const testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

// The room and flags present during a fade-out, and whether the music's gain is expected to follow
// the picture.
struct GainCase {
    const char* name;
    int32_t room;
    bool restart;
    bool music;
    bool boss; // enemy 649 and a dead player in the room
    bool follows;
};

class MusicGain : public LevelControl, public testing::WithParamInterface<GainCase> {};

// During the fade-out the music's gain follows the picture only for a restart, a room change with music, or room
// 142's boss over a dead player.
TEST_P(MusicGain, FollowsTheFadeOnlyWhenAsked)
{
    const GainCase& c = GetParam();
    // Both objects go in together, and they are queued before BuildLevel because the room is made
    // from the queue.
    if (c.boss) {
        Place(obj_enemy_649, 10, 10);
        Place(obj_player_dead, 20, 20);
    }
    BuildLevel({}, c.room);
    // Starts fully clear and locked, so the two steps below bring the slide to 170 and then 160.
    Fading(180, true);
    Value(gml::kSlot_menu_flag_185) = c.restart ? 1 : 0;
    Value(gml::kSlot_menu_flag_168) = c.music ? 1 : 0;
    // Drops the lines logged while the level was built, so that what is read afterwards comes from
    // the two fade steps.
    SoundLog().Take();
    StepPass();
    StepPass();
    const std::vector<std::string> music = MusicLines(SoundLog().Take());
    // The gain is the slide after the step has lowered it, divided by 180: about 0.944, then
    // 0.889. When the music does not follow, no line may appear at all, not even one with an
    // unchanged gain.
    const std::vector<double> expected = c.follows ? std::vector<double>{170.0 / 180, 160.0 / 180} : std::vector<double>{};
    ASSERT_EQ(music.size(), expected.size());
    for (size_t k = 0; k < music.size(); ++k) {
        // Stops the test on any other kind of line before the number is parsed. The prefix is 11
        // characters long, which is where substr starts, and the value is compared loosely because
        // it has been through text.
        ASSERT_EQ(music[k].rfind("music gain ", 0), 0u) << music[k];
        EXPECT_NEAR(std::stod(music[k].substr(11)), expected[k], 1e-5) << music[k];
    }
}

// Room142Boss and Room12Boss place the same two objects and differ only in the room, which shows
// that the boss condition depends on room 142.
INSTANTIATE_TEST_SUITE_P(Cases, MusicGain,
                         testing::Values(GainCase{"Reload", rm_12, false, false, false, false},
                                         GainCase{"Restart", rm_12, true, false, false, true},
                                         GainCase{"WithMusic", rm_12, false, true, false, true},
                                         GainCase{"Room142Boss", rm_142, false, false, true, true},
                                         GainCase{"Room12Boss", rm_12, false, false, true, false}),
                         [](const testing::TestParamInfo<GainCase>& info) { return std::string(info.param.name); });

// The first flags describe the state before the exit, with marker standing for the file
// "restartmusic". The rest describes what one step must leave behind: a restart request, a new
// room or a load request, the marker, and the music and script lines in order.
struct ExitCase {
    const char* name;
    int32_t room;
    bool marker;
    bool restart;
    bool change;
    bool music;
    bool restarted;
    const gml::GMLVarHandle* nextRoom; // null: none
    bool loads;
    bool markerAfter;
    std::vector<std::string> musicLines;
    std::vector<std::string> calls;
};

// Three outcomes are told apart: restart, room change, and reload when neither flag is set.
class Exit : public LevelControl, public testing::WithParamInterface<ExitCase> {};

// The step that finds the picture covered runs the exit once.
TEST_P(Exit, RunsItsActionOnce)
{
    const ExitCase& c = GetParam();
    Place(kPlayerStandIn, 100, 100);
    BuildLevel({}, c.room);
    if (c.marker)
        Files().Put("restartmusic", "");
    // The picture is already covered, so a single step reaches the exit.
    Fading(0, true);
    Value(gml::kSlot_menu_flag_185) = c.restart ? 1 : 0;
    Value(gml::kSlot_menu_room_151) = c.change ? 1 : 0;
    Value(gml::kSlot_menu_flag_168) = c.music ? 1 : 0;
    // Stored with a leading backslash and .mp3, while the log is expected to show Music/Track.ogg.
    Value(gml::kSlot_music_file) = u"\\Track.mp3";
    Value(gml::kSlot_target_room) = gml::rm_24;
    SoundLog().Take();
    // Empties the record of the level's first frame, whose script calls would otherwise mix with
    // those of the exit.
    m_calls.clear();
    // A step alone, not a whole frame, leaves the restart and load requests pending so that they
    // can be read below. A frame would take them at its end.
    StepPass();
    EXPECT_EQ(Slot(gml::kSlot_menu_locked), 0);
    EXPECT_EQ(MusicLines(SoundLog().Take()), c.musicLines);
    EXPECT_EQ(gml::restart_requested.ToInt() == 1, c.restarted);
    // Withdrawn once checked, so that the request does not reach the step below or a later case.
    gml::restart_requested = 0;
    if (c.nextRoom) {
        EXPECT_TRUE(gml::room == *c.nextRoom);
    } else {
        // Without a new room the current one has to stay. c.room is a plain index while the room
        // compares with handles, so the two rooms the cases use are mapped by hand.
        EXPECT_TRUE(gml::room == (c.room == rm_142 ? gml::rm_142 : gml::rm_12));
    }
    if (c.loads) {
        EXPECT_EQ(Narrow(gml::string(gml::load_requested_file)), "tempsave.sav") << "its leading backslash dropped";
    } else {
        // An undefined value means that nothing was requested. The assignment after this check
        // puts the request back to that state.
        EXPECT_EQ(gml::load_requested_file.GetType(), gml::eGMLVarType_Undefined);
    }
    gml::load_requested_file = gml::GMLVarHandle();
    // The marker is consumed by a restart or a room change, but a reload leaves it on file,
    // because the step after the load still has to find it.
    EXPECT_EQ(Files().Get("restartmusic").has_value(), c.markerAfter);
    // Only the surface clearing belongs to the exit. The ordinary calls of a step, such as
    // scr_steam_update, are left out.
    std::vector<std::string> exitCalls;
    for (const std::string& call : m_calls) {
        if (call == "scr_clear_surfaces")
            exitCalls.push_back(call);
    }
    EXPECT_EQ(exitCalls, c.calls);
    // With the lock cleared and the slide at 0, the next step is a plain fade-in step, so 5 shows
    // that the exit did not run again.
    if (!c.nextRoom) {
        StepPass();
        EXPECT_EQ(Slot(gml::kSlot_slide_progress), 5) << "then it fades in again";
    }
}

// RoomChangeWithMusic silences the old track before the gain returns to 1 and the new one starts,
// and the comparison holds that order. The two reloads in room 142 differ only in the marker: with
// it the music stops, without it no music line appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, Exit,
    testing::Values(
        ExitCase{"Restart", rm_12, true, true, false, false, true, nullptr, false, false,
                 {"music stop", "music gain 0"}, {}},
        ExitCase{"RoomChange", rm_12, true, false, true, false, false, &gml::rm_24, false, false, {}, {}},
        ExitCase{"RoomChangeWithMusic", rm_12, false, false, true, true, false, &gml::rm_24, false, false,
                 {"music stop", "music gain 0", "music gain 1", "music Music/Track.ogg"}, {}},
        ExitCase{"Reload", rm_12, true, false, false, false, false, nullptr, true, true, {}, {"scr_clear_surfaces"}},
        ExitCase{"ReloadIn142StopsTheMusic", rm_142, true, false, false, false, false, nullptr, true, true,
                 {"music stop"}, {"scr_clear_surfaces"}},
        ExitCase{"ReloadIn142WithoutMarker", rm_142, false, false, false, false, false, nullptr, true, false, {},
                 {"scr_clear_surfaces"}}),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// Kept: a reload without any checkpoint on file changes nothing, and the level fades in again.
TEST_F(LevelControl, AReloadWithoutACheckpointFadesInAgain)
{
    Place(kPlayerStandIn, 100, 100);
    BuildLevel();
    ASSERT_FALSE(Files().Get("tempsave.sav").has_value());
    Fading(0, true);
    // A whole frame is needed here, because the load request is taken at the frame's end and not
    // in the step.
    Frame();
    EXPECT_EQ(gml::load_requested_file.GetType(), gml::eGMLVarType_Undefined) << "the request was taken";
    // The same pointer shows that no state was loaded, as a load would have brought in other
    // instances.
    EXPECT_EQ(First(obj_level_controller), m_controller) << "the same controller";
    EXPECT_EQ(Count(kPlayerStandIn), 1u);
    Frame();
    EXPECT_EQ(Slot(gml::kSlot_slide_progress), 5);
    EXPECT_EQ(Slot(gml::kSlot_menu_locked), 0);
}

struct CheckpointCase {
    const char* name;
    int32_t room;
    int32_t mask;
    bool marker;
    double hitTimer;
    std::vector<std::string> calls;
    std::vector<std::string> music;
};

class Checkpoint : public LevelControl, public testing::WithParamInterface<CheckpointCase> {};

// A checkpoint written as its writers do (the flag at 1 around the real game_save) and reloaded by the exit: the
// next step repairs what the state does not hold, once.
TEST_P(Checkpoint, ReloadRunsTheFixUpsOnce)
{
    const CheckpointCase& c = GetParam();
    Place(kPlayerStandIn, 100, 100);
    // Two plain debris and one 156, which is a child of 7, so the test can tell the renewed kind
    // from the one that must keep its identity.
    Place(obj_debris_7, 10, 10);
    Place(obj_debris_156, 20, 20);
    Place(obj_debris_7, 30, 30);
    Place(obj_floor_surface_controller, 0, 0);
    BuildLevel([&c] { Global(gml::kGlobal_mask_number) = c.mask; }, c.room);
    // A title that the repair has to empty, so the empty string checked later cannot simply be the
    // value from the create.
    Value(gml::kSlot_level_title) = u"LEVEL";
    // The flag is 1 only while the state is written and goes back to 0 right after. Reading 1 once
    // the reload is done therefore shows that the value came out of the file.
    Global(gml::kGlobal_checkpoint_saved) = 1;
    gml::game_save(u"\\tempsave.sav");
    Global(gml::kGlobal_checkpoint_saved) = 0;
    // Ids are noted instead of pointers, because the reload replaces the instances while the saved
    // ones keep their ids.
    const int32_t keptId = gml::InstanceIdOf(First(obj_debris_156));
    std::set<int32_t> oldDebris;
    for (gml::InstanceRecord* record : InstancesOf(obj_debris_7))
        oldDebris.insert(gml::InstanceIdOf(record->instance));
    if (c.marker)
        Files().Put("restartmusic", "");

    Fading(0, true);
    Frame(); // the exit requests the reload, loaded at the frame's end
    // Looked up again after each reload frame, since Slot and Value go through this pointer and
    // the old instance no longer counts.
    m_controller = First(obj_level_controller);
    ASSERT_NE(m_controller, nullptr);
    EXPECT_EQ(GlobalReal(gml::kGlobal_checkpoint_saved), 1) << "the state carries the flag";
    // Both records are emptied between the reload and the next frame, so that only the repairs are
    // compared below.
    SoundLog().Take();
    m_calls.clear();
    Frame();
    m_controller = First(obj_level_controller);

    std::vector<std::string> fixUps;
    for (const std::string& call : m_calls) {
        // Takes out the calls that an ordinary frame makes too, which leaves those made for the
        // reload.
        if (call != "scr_steam_update" && call != "scr_check_level_cleared" &&
            call != "scr_draw_level_hud_with_hints" && call != "scr_draw_players_overlay")
            fixUps.push_back(call);
    }
    EXPECT_EQ(fixUps, c.calls);
    std::vector<std::string> music;
    for (const std::string& line : SoundLog().Take()) {
        // Wider than MusicLines, because the repair also stops a plain sound and its place before
        // the music lines matters.
        if (line.rfind("music", 0) == 0 || line.rfind("sound stop", 0) == 0)
            music.push_back(line);
    }
    EXPECT_EQ(music, c.music);
    EXPECT_FALSE(Files().Get("restartmusic").has_value());
    EXPECT_EQ(GlobalReal(gml::kGlobal_checkpoint_saved), 0);
    EXPECT_EQ(Narrow(gml::string(Value(gml::kSlot_level_title))), "");
    // A shorter time than the 240 set by the create.
    EXPECT_EQ(Slot(gml::kSlot_level_title_timer), 120);
    EXPECT_EQ(gml::Var(First(kPlayerStandIn), gml::kSlot_hit_timer).ToReal(), c.hitTimer);

    ASSERT_NE(First(obj_debris_156), nullptr);
    EXPECT_EQ(gml::InstanceIdOf(First(obj_debris_156)), keptId) << "156 is left alone";
    std::set<int32_t> renewed;
    for (gml::InstanceRecord* record : InstancesOf(obj_debris_7)) {
        // The 156 can be listed under its parent 7, so it is taken out before counting. Two ids
        // must remain, one for each plain debris placed.
        if (record->instance != First(obj_debris_156))
            renewed.insert(gml::InstanceIdOf(record->instance));
    }
    EXPECT_EQ(renewed.size(), 2u);
    for (int32_t id : renewed)
        EXPECT_EQ(oldDebris.count(id), 0u) << "made anew";

    m_calls.clear();
    Frame();
    // This script comes first in both expected lists, so its absence in the following frame stands
    // for the whole repair not running again.
    EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "scr_load_achievement_progress"), 0) << "once";
}

// The cases differ in room, mask and marker at once, so the extra scr_save_checkpoint, the music
// lines and the hit timer of 2 belong to that combination and not to one of the three alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Checkpoint,
    testing::Values(CheckpointCase{"Mask9",
                                   rm_12,
                                   9,
                                   false,
                                   1,
                                   {"scr_load_achievement_progress", "scr_stats_load", "scr_clear_floor_surface",
                                    "scr_rebuild_floor_surface"},
                                   {}},
                    CheckpointCase{"Room142Marker",
                                   rm_142,
                                   21,
                                   true,
                                   2,
                                   {"scr_load_achievement_progress", "scr_save_checkpoint", "scr_stats_load",
                                    "scr_clear_floor_surface", "scr_rebuild_floor_surface"},
                                   {"sound stop 64 snd_64", "music gain 1", "music Music/Brasko.ogg", "music gain 1"}}),
    [](const testing::TestParamInfo<CheckpointCase>& info) { return std::string(info.param.name); });

// Who is in the room, the input mode, the bound key and the key pressed. The number of saves tells
// how often the restart action ran, which the lock alone cannot show.
struct RestartKeyCase {
    const char* name;
    bool player;
    bool pad;
    const char16_t* binding;
    Platform::Scancode key;
    bool requests;
    size_t saves;
};

class RestartKey : public LevelControl, public testing::WithParamInterface<RestartKeyCase> {};

TEST_P(RestartKey, RequestsAReloadOnlyWithoutAPlayerInKeyboardMode)
{
    const RestartKeyCase& c = GetParam();
    if (c.player)
        Place(kPlayerStandIn, 100, 100);
    BuildLevel();
    // Set after BuildLevel, which puts the mode at 0 and the binding at "R".
    Global(gml::kGlobal_gamepad_mode) = c.pad ? 1 : 0;
    Global(gml::kGlobal_key_restart) = c.binding;
    Fading(180, false);
    // Starts at 1, the value for a room change. A request has to bring it to 0, so that the exit
    // reloads the level instead of leaving it.
    Value(gml::kSlot_menu_room_151) = 1;
    m_calls.clear();
    if (c.pad) {
        // A key press would take the game out of pad mode: the event and the step are run in it directly.
        gml::obj_level_controller_key_press_r(m_controller, m_controller);
        StepPass();
    } else {
        // The order matters: the input pass makes the press known to the event and to the step
        // that follows. The release gets its own input pass so that the key does not stay down.
        SetKey(c.key, true);
        InputPass(); // the key press event
        StepPass();  // the step sees the key pressed
        SetKey(c.key, false);
        InputPass();
    }
    EXPECT_EQ(Slot(gml::kSlot_menu_locked), c.requests ? 1 : 0);
    EXPECT_EQ(Slot(gml::kSlot_menu_room_151), c.requests ? 0 : 1);
    EXPECT_EQ(Calls("scr_save_achievement_progress"), c.saves);
}

// NoPlayer presses R while T is bound, so only the key event acts. BindingTActsAsR presses T, so
// only the step acts. Each saves once, and with R bound and pressed both act, which gives 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestartKey,
    testing::Values(RestartKeyCase{"NoPlayer", false, false, u"T", Platform::Scancode::R, true, 1},
                    RestartKeyCase{"LivingPlayer", true, false, u"R", Platform::Scancode::R, false, 0},
                    RestartKeyCase{"PadMode", false, true, u"R", Platform::Scancode::R, false, 0},
                    RestartKeyCase{"BindingTActsAsR", false, false, u"T", Platform::Scancode::T, true, 1},
                    // Kept: the bound R runs the event from the key press and again from the step.
                    RestartKeyCase{"BindingRRunsTwice", false, false, u"R", Platform::Scancode::R, true, 2}),
    [](const testing::TestParamInfo<RestartKeyCase>& info) { return std::string(info.param.name); });

// In pad mode the restart and pause buttons run their scripts on the press edge only.
TEST_F(LevelControl, PadButtonsActOncePerPress)
{
    BuildLevel();
    Global(gml::kGlobal_gamepad_mode) = 1;
    Value(gml::kSlot_input_latch_a) = 0; // as the create's latch script leaves them in pad mode
    Value(gml::kSlot_input_latch_c) = 0;
    m_calls.clear();
    // Buttons 7 and 5 are the numbers BuildLevel stores for restart and pause.
    m_pad.buttons = kit::PadButtonMask(7) | kit::PadButtonMask(5);
    // Held for three frames, the two buttons must still give one call each.
    Frames(3);
    EXPECT_EQ(Calls("scr_pad_restart_level"), 1u);
    EXPECT_EQ(Calls("scr_open_pause_menu"), 1u);
    // One frame with nothing pressed lets the latches open again; without it the next press would
    // count as the same one.
    m_pad.buttons = 0;
    Frame();
    // Only restart is pressed this time, so its count goes to 2 while pause stays at 1, which
    // shows that the two latches are separate.
    m_pad.buttons = kit::PadButtonMask(7);
    Frames(2);
    EXPECT_EQ(Calls("scr_pad_restart_level"), 2u);
    EXPECT_EQ(Calls("scr_open_pause_menu"), 1u);
}

// The debug restart: pad button global 600 with the debug flag locks in any mode, without a latch.
TEST_F(LevelControl, DebugButtonLocksWithTheDebugFlag)
{
    Place(kPlayerStandIn, 100, 100);
    BuildLevel();
    Fading(180, false);
    // Button 11 stays down through both steps. The second step locks although the button was
    // already held during the first, so no fresh press is needed, and the game is in keyboard mode
    // as BuildLevel left it.
    m_pad.buttons = kit::PadButtonMask(11);
    StepPass();
    EXPECT_EQ(Slot(gml::kSlot_menu_locked), 0) << "without the flag";
    Global(gml::kGlobal_debug_player) = 1;
    StepPass();
    EXPECT_EQ(Slot(gml::kSlot_menu_locked), 1);
}

// Key E comes from the parent 175: only with Shift held; key '1' and the global left press do nothing.
TEST_F(LevelControl, KeyEFromTheParentNeedsShift)
{
    BuildLevel();
    m_calls.clear();
    Press(Platform::Scancode::E);
    Press(Platform::Scancode::Digit1);
    EXPECT_EQ(Calls("scr_level_map_export"), 0u);
    // Shift is only marked as held here. It reaches the game with the first input pass inside
    // Press, together with E.
    SetKey(Platform::Scancode::LeftShift, true);
    Press(Platform::Scancode::E);
    SetKey(Platform::Scancode::LeftShift, false);
    EXPECT_EQ(Calls("scr_level_map_export"), 1u);
    // None of these keys may start a restart, so the lock has to be untouched at the end.
    EXPECT_EQ(Slot(gml::kSlot_menu_locked), 0);
}

// The fade state when Esc is pressed, and whether the pause room may open from it.
struct PauseCase {
    const char* name;
    double slide;
    bool locked;
    bool pauses;
};

class Pause : public LevelControl, public testing::WithParamInterface<PauseCase> {};

TEST_P(Pause, EscOpensThePauseRoomOnlyWhileRunning)
{
    const PauseCase& c = GetParam();
    Place(kPlayerStandIn, 100, 100);
    BuildLevel();
    gml::GMLObjectInstance* player = First(kPlayerStandIn);
    // Set to 1 so that the pause's change to 0 can be seen. In the refused cases it has to stay 1.
    gml::Var(player, gml::kSlot_persistent) = 1;
    Fading(c.slide, c.locked);
    // Matches no room, so finding rm_12 here later means that the pause wrote it.
    Global(gml::kGlobal_room_before_pause) = -1;
    // Press runs input passes only. The pause therefore happens in the key event, with the slide
    // just as Fading left it.
    Press(Platform::Scancode::Escape);
    EXPECT_EQ(gml::Var(player, gml::kSlot_persistent).ToReal(), c.pauses ? 0 : 1);
    EXPECT_EQ(Global(gml::kGlobal_room_before_pause) == gml::rm_12, c.pauses);
    if (!c.pauses) {
        EXPECT_TRUE(gml::room == gml::rm_12);
        return;
    }
    EXPECT_EQ(gml::room_persistent.ToInt(), 1);
    // The backdrop has to exist before the room is left.
    EXPECT_TRUE(gml::sprite_exists(Global(gml::kGlobal_pause_background).ToSprite())) << "the backdrop";
    Frame();
    EXPECT_TRUE(gml::room == gml::rm_68);
    // The backdrop is a sprite made while the game runs, so the test deletes it itself.
    gml::sprite_delete(Global(gml::kGlobal_pause_background).ToSprite());
    Frame();
}

// 179 is one short of clear and is already refused. Being clear is not enough either, as the lock
// refuses at 180.
INSTANTIATE_TEST_SUITE_P(Cases, Pause,
                         testing::Values(PauseCase{"Running", 180, false, true},
                                         PauseCase{"StillFadingIn", 179, false, false},
                                         PauseCase{"FadingOut", 180, true, false}),
                         [](const testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// Back from the pause room (pause_resume 1) the room start skips the grid and the checkpoint and clears the flag;
// a real start builds the grid and saves the checkpoint unless the mask chooser is there.
TEST_F(LevelControl, RoomStartSavesOnlyOnARealStart)
{
    Place(kPlayerStandIn, 100, 100);
    BuildLevel();
    // The complete first frame in order. The first three calls come from the room start, as the
    // direct calls below confirm, and the drawing and step calls follow. TakeCalls empties the
    // list, so each later expectation holds one room start only.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"scr_stats_save", "scr_build_motion_grid", "scr_save_checkpoint",
                                                     "scr_draw_level_hud_with_hints", "scr_draw_players_overlay",
                                                     "scr_steam_update", "scr_check_level_cleared"}));
    EXPECT_EQ(gml::room_persistent.ToInt(), 1);
    // The resume flag is used up by one room start, so the start after it counts as a real one
    // again.
    Global(gml::kGlobal_pause_resume) = 1;
    gml::obj_level_controller_room_start(m_controller, m_controller);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"scr_stats_save"}));
    EXPECT_EQ(GlobalReal(gml::kGlobal_pause_resume), 0);
    // Adding the chooser in the running level changes only the next room start: the grid is built,
    // but the checkpoint call is gone.
    Make(obj_menu_controller_137);
    gml::obj_level_controller_room_start(m_controller, m_controller);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"scr_stats_save", "scr_build_motion_grid"}));
}

// How often the ammunition bonus is expected at the room start and again after the mask choice,
// and the glow from the start on.
struct MaskBonusCase {
    const char* name;
    int32_t mask;
    bool chooser;
    size_t bonusAtStart;
    size_t bonusAfterChoice;
    double glow;
};

class MaskBonus : public LevelControl, public testing::WithParamInterface<MaskBonusCase> {};

// Mask 10's ammunition bonus once per controller, at the room start or at the mask choice; mask 14 glows from the
// start; the choice dresses every player with the controller as other.
TEST_P(MaskBonus, AppliesOncePerController)
{
    const MaskBonusCase& c = GetParam();
    // Two players of different objects, so that the recorded calls show the mask being applied to
    // each of them.
    Place(kPlayerStandIn, 100, 100);
    Place(obj_player, 140, 100);
    if (c.chooser)
        Place(obj_menu_controller_137, 0, 0);
    // The mask has to be set before the first frame, because the room start already decides on the
    // bonus.
    BuildLevel([&c] { Global(gml::kGlobal_mask_number) = c.mask; });
    EXPECT_EQ(Calls("scr_apply_ammo_bonus"), c.bonusAtStart);
    EXPECT_EQ(Slot(gml::kSlot_mask_glow), c.glow);
    m_calls.clear();
    // Stands for a choice just made. The step takes it and puts it back to 0, so the second step
    // below must not read the mask file again.
    Global(gml::kGlobal_menu_flag_656) = 1;
    StepPass();
    EXPECT_EQ(Calls("scr_read_mask_file"), 1u);
    EXPECT_EQ(Calls("scr_apply_ammo_bonus"), c.bonusAfterChoice);
    EXPECT_EQ(GlobalReal(gml::kGlobal_menu_flag_656), 0);
    EXPECT_EQ(Calls("scr_apply_mask_at_level_start " + std::to_string(kPlayerStandIn) + " other 1"), 1u);
    EXPECT_EQ(Calls("scr_apply_mask_at_level_start 0 other 1"), 1u);
    m_calls.clear();
    StepPass();
    EXPECT_EQ(Calls("scr_read_mask_file"), 0u);
}

// The first two cases add up to one bonus each: without a chooser it is given at the start and the
// choice adds none, with one it waits for the choice.
INSTANTIATE_TEST_SUITE_P(Cases, MaskBonus,
                         testing::Values(MaskBonusCase{"Mask10AtRoomStart", 10, false, 1, 0, 0},
                                         MaskBonusCase{"Mask10AtTheChoice", 10, true, 0, 1, 0},
                                         MaskBonusCase{"OtherMask", 3, false, 0, 0, 0},
                                         MaskBonusCase{"Mask14Glows", 14, false, 0, 0, 1}),
                         [](const testing::TestParamInfo<MaskBonusCase>& info) { return std::string(info.param.name); });

// A shake of 2: each step lowers it by 0.5 first and moves the view by [-0.33 a, 0.33 a) per axis, x's draw
// first, with the pad's right motor at a / 15 of full; it stops at 0. The one-off sound plays once.
TEST_F(LevelControl, ShakeLowersThenMovesTheView)
{
    BuildLevel();
    // The motor is driven in pad mode, which BuildLevel leaves off.
    Global(gml::kGlobal_gamepad_mode) = 1;
    std::vector<double> rumble;
    // Replaces the recording fake from the fixture in order to keep the motor value, the third
    // argument, as a number instead of text.
    FakeStub("scr_pad_set_rumble", [&rumble](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
        rumble.push_back(arguments.begin()[2].ToReal());
        return gml::GMLVarHandle(0);
    });
    Global(gml::kGlobal_screen_shake) = 2;
    Value(gml::kSlot_menu_flag_437) = 1;
    SoundLog().Take();
    // Two draws for each step, x before y, as parts of 32768. The pairs cover the lowest value,
    // one just below the top, the middle and a quarter.
    const int32_t draws[] = {0, 32767, 16384, 8192, 0, 0, 24576, 16384};
    ScriptRandom(std::vector<int32_t>(std::begin(draws), std::end(draws)));
    const double amounts[] = {1.5, 1, 0.5, 0};
    for (int32_t k = 0; k < 4; ++k) {
        // The view goes back to the same point before each step, so every offset is measured alone
        // and does not add to the last one.
        gml::view_xview.Index(0) = 100;
        gml::view_yview.Index(0) = 50;
        StepPass();
        const double a = amounts[k];
        EXPECT_EQ(GlobalReal(gml::kGlobal_screen_shake), a);
        // Holds the view's x from before the shake moved it.
        EXPECT_EQ(Slot(gml::kSlot_player_value_286), 100);
        // In step 0 the amount is 1.5 and the draw 0, so x is 100 - 0.495 = 99.505. In step 1 the
        // amount is 1 and the draw 16384 is one half, so x stays at 100, while y with a quarter is
        // 50 - 0.33 + 0.165 = 49.835.
        EXPECT_DOUBLE_EQ(gml::view_xview.Index(0).ToReal(), 100 - a * 0.33 + draws[2 * k] / 32768.0 * (a * 0.66))
            << "step " << k;
        EXPECT_DOUBLE_EQ(gml::view_yview.Index(0).ToReal(), 50 - a * 0.33 + draws[2 * k + 1] / 32768.0 * (a * 0.66))
            << "step " << k;
    }
    // 1.5 / 15 * 65535 = 6553.5 for the first step. The last call passes 0, which turns the motor
    // off.
    EXPECT_EQ(rumble, (std::vector<double>{1.5 * (1.0 / 15) * 65535, 1.0 * (1.0 / 15) * 65535,
                                           0.5 * (1.0 / 15) * 65535, 0}));
    // The shake is at 0 before this step, so neither the view nor the motor is touched and the
    // list keeps its four values.
    StepPass();
    EXPECT_EQ(rumble.size(), 4u) << "no shake at 0";
    std::vector<std::string> plays;
    for (const std::string& line : SoundLog().Take()) {
        if (line.rfind("sound play", 0) == 0)
            plays.push_back(line);
    }
    // The flag was set once and five steps have run, so a single play line shows that the first of
    // them cleared it.
    EXPECT_EQ(plays.size(), 1u);
    EXPECT_EQ(Slot(gml::kSlot_menu_flag_437), 0);
}

} // namespace leveltest::controller_cases
