/*
 * Places an interlude screen, runs it for exact numbers of frames and checks its timers,
 * silhouettes, music lines and the room it asks for. Globals such as room_flag_165 have to be set
 * before Place, because creation already picks the parts by them. FrameSounds and FrameLines run a
 * frame themselves and return its log, so each call counts as a frame. A requested room is entered
 * one frame later. The last two tests need no world and read the phase rows and event tables
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "game/objects/front_end/cutscenes/CaptionScreens.h"
#include "game/objects/front_end/cutscenes/InterludeScreens.h"
#include "game/objects/front_end/cutscenes/TransitionScreen.h"
#include "game/objects/level_scenes/SharedHandlerBodies.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/front_end/FrontEndWorld.h"

namespace {

using namespace frontendtest;
using gml::Global;

class InterludeScreen : public FrontEndWorld {
protected:
    // Takes in the stop, gain and track lines in their order, so its result includes the lines
    // that GainLines counts.
    static std::vector<std::string> Music(const std::vector<std::string>& sounds)
    {
        std::vector<std::string> music;
        for (const std::string& line : sounds)
            if (line.rfind("music ", 0) == 0)
                music.push_back(line);
        return music;
    }
    static size_t GainLines(const std::vector<std::string>& sounds)
    {
        size_t n = 0;
        for (const std::string& line : sounds)
            n += line.rfind("music gain ", 0) == 0 ? 1 : 0;
        return n;
    }
};

// obj_screen_293 by global.room_flag_165: its parts, the bottom silhouettes' direction, and what it does with the
// music: frames 1-240 show, 241-276 fade out (the gain following when the flag is 1), 277 hands over and requests
// global.world_value_760, entered with frame 278.
struct Interlude293Case {
    const char* name;
    int32_t flag;
    std::u16string track;
    // Put into global.next_room, which here steers only the hand-over: with room 111 next, no
    // track is started.
    const gml::GMLVarHandle* next;
    int32_t partObject;
    double tickerAfterOneFrame; // ticker 1 starts at w / 4 = 136.5
    size_t fadeGains;           // gain lines over the fade-out
    // The music lines of frame 277, in order. The second "music gain 1" belongs to the start of a
    // track, so a case that starts none has just one.
    std::vector<std::string> handOver;
};

class Screen293 : public InterludeScreen, public testing::WithParamInterface<Interlude293Case> {};

TEST_P(Screen293, ShowsFadesAndHandsTheMusicOver)
{
    const Interlude293Case& c = GetParam();
    BuildWorld();
    Global(gml::kGlobal_room_flag_165) = c.flag;
    Global(gml::kGlobal_music_track) = c.track;
    Global(gml::kGlobal_next_room) = *c.next;
    Global(gml::kGlobal_world_value_760) = gml::rm_30;
    gml::GMLObjectInstance* screen = Place(obj_screen_293);
    EXPECT_EQ(Real(screen, gml::kSlot_wait_timer), 240);
    EXPECT_EQ(InstancesOf(c.partObject).size(), 5u);
    // The sum covers both kinds of part, so 5 here and 5 of partObject above mean that the other
    // kind is absent.
    EXPECT_EQ(InstancesOf(obj_screen_part_97).size() + InstancesOf(obj_screen_part_139).size(), 5u);

    Frame();
    // The view is 546 wide. With flag 0 the ticker moves 8 to the left, from 136.5 to 128.5; with
    // flag 1 it moves 8 to the right, to 144.5.
    EXPECT_EQ(Element(screen, gml::kSlot_ticker_x, 1), c.tickerAfterOneFrame);
    Frames(239);
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 0) << "frame 240";
    EXPECT_EQ(Real(screen, gml::kSlot_pulse_angle), 180);

    size_t gains = 0;
    // 36 frames, each taking 5 off the angle of 180.
    for (int32_t frame = 241; frame <= 276; ++frame) {
        const std::vector<std::string> sounds = FrameSounds();
        gains += GainLines(sounds);
        // Equal sizes mean that no stop or track line comes before the hand-over. With flag 0 both
        // are 0.
        EXPECT_EQ(Music(sounds).size(), GainLines(sounds)) << "frame " << frame << ": the gain only";
    }
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 1);
    EXPECT_EQ(Real(screen, gml::kSlot_pulse_angle), 0);
    EXPECT_EQ(gains, c.fadeGains);
    EXPECT_TRUE(InRoom(gml::rm_13));

    EXPECT_EQ(Music(FrameSounds()), c.handOver) << "frame 277";
    Frame();
    EXPECT_TRUE(InRoom(gml::rm_30));
}

// "\Next.mp3" is played as Music/Next.ogg: the backslash goes and the extension changes. The flag
// 0 case has the same track and next room as Flag1NextTrack, so its silence comes from the flag
// alone.
INSTANTIATE_TEST_SUITE_P(
    Flags, Screen293,
    testing::Values(
        Interlude293Case{"Flag0MusicUntouched", 0, u"\\Next.mp3", &gml::rm_12, obj_screen_part_97, 128.5, 0, {}},
        Interlude293Case{"Flag1NextTrack", 1, u"\\Next.mp3", &gml::rm_12, obj_screen_part_139, 144.5, 36,
                   {"music stop", "music gain 1", "music gain 1", "music Music/Next.ogg"}},
        Interlude293Case{"Flag1NextRoom111", 1, u"\\Next.mp3", &gml::rm_111, obj_screen_part_139, 144.5, 36,
                   {"music stop", "music gain 1"}},
        Interlude293Case{"Flag1EmptyTrack", 1, u"", &gml::rm_12, obj_screen_part_139, 144.5, 36,
                   {"music stop", "music gain 1"}}),
    [](const testing::TestParamInfo<Interlude293Case>& info) { return std::string(info.param.name); });

// The gain follows the fade: pulse_angle / 180 after each step of 5.
TEST_F(InterludeScreen, TheGainFollowsTheFade)
{
    BuildWorld();
    Global(gml::kGlobal_room_flag_165) = 1;
    Global(gml::kGlobal_world_value_760) = gml::rm_30;
    Place(obj_screen_293);
    Frames(240);
    // Frame 241 is the first of the fade: 180 - 5 = 175, and 175 / 180 in single precision prints
    // as 0.972222209.
    EXPECT_EQ(Music(FrameSounds()), (std::vector<std::string>{"music gain 0.972222209"}));
}

// obj_screen_409: the track, the completed level and its grade, and the save at creation; the bars start at 129
// and their eight phases request room 109 first in frame 893; the wash's strength stays within 0..1.
TEST_F(InterludeScreen, TheCinematicBlinksItsBarsAndGoesToRoom109)
{
    BuildWorld();
    // Cleared first, so that the 1 read below must come from the screen's creation.
    Global(gml::kGlobal_level_progress).Index(4) = 0;
    const size_t before = SoundLines().size();
    gml::GMLObjectInstance* screen = Place(obj_screen_409);
    const std::vector<std::string> created(SoundLines().begin() + std::ptrdiff_t(before), SoundLines().end());
    EXPECT_EQ(Music(created),
              (std::vector<std::string>{"music stop", "music gain 1", "music gain 1", "music Music/DreskelIntro.ogg"}))
        << "the track starts at the gain music_set_volume(1) left";
    EXPECT_EQ(Global(gml::kGlobal_level_progress).Index(4).ToReal(), 1) << "level_progress[scr_level_number()]";
    EXPECT_EQ(Global(gml::kGlobal_level_best_grades).Index(12).ToReal(), 15);
    // The whole list is compared: the level number is asked for before the save, and no other
    // logged call is made.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_level_number", "scr_write_save_data"}));
    EXPECT_EQ(InstancesOf(obj_screen_part_139).size(), 5u);
    EXPECT_EQ(Real(screen, gml::kSlot_screen_counter_104), 129);

    int32_t lowest = 129;
    for (int32_t frame = 1; frame <= 892; ++frame) {
        Frame();
        const double strength = Real(screen, gml::kSlot_setpiece_flag_161);
        ASSERT_TRUE(strength >= 0 && strength <= 1) << "frame " << frame << ": " << strength;
        // The minimum is gathered over the whole run, because the bars close again after opening
        // and the last value would not show how far they went.
        lowest = std::min(lowest, int32_t(Real(screen, gml::kSlot_screen_counter_104)));
    }
    EXPECT_EQ(lowest, 60) << "phase 2 opens the bars to 60 px";
    // Phases count from 0, so 7 is the eighth, still running after frame 892.
    EXPECT_EQ(Real(screen, gml::kSlot_phase), 7);
    EXPECT_TRUE(InRoom(gml::rm_13));
    Frame(); // 893: the request
    Frame();
    EXPECT_TRUE(InRoom(gml::rm_109));
}

// A bottom silhouette moving left at -56 is drawn there, then moved to -64 and on to w + 60 in the same frame.
TEST_F(InterludeScreen, ABottomSilhouetteWrapsAfterItIsDrawn)
{
    BuildWorld();
    Global(gml::kGlobal_room_flag_165) = 0;
    Global(gml::kGlobal_world_value_760) = gml::rm_30;
    gml::GMLObjectInstance* screen = Place(obj_screen_293);
    Frames(2);
    // Flag 0 moves it left by 8: -56 - 8 = -64 is past the edge, so it restarts at 546 + 60 = 606.
    // A wrap made before the drawing would leave no item at -56.
    gml::Var(screen, gml::kSlot_ticker_x).Index(3) = -56;
    const std::vector<std::string> lines = FrameLines();
    // The log holds y negated: -335 stands for 335, the view height of 270 plus 65.
    EXPECT_EQ(Count(lines, "  item -56 -335 "), 1u) << "drawn at -56, h + 65";
    EXPECT_EQ(Element(screen, gml::kSlot_ticker_x, 3), ViewWidth() + 60);
}

// The eight phases as rows: the bars close, open, hold, and blink twice.
TEST(BarPhases, EightRows)
{
    const std::span<const gml::BarPhaseRow> rows = gml::BarPhaseRows();
    ASSERT_EQ(rows.size(), 8u);
    int32_t holding = 0;
    for (const gml::BarPhaseRow& row : rows)
        holding += row.holds ? 1 : 0;
    EXPECT_EQ(holding, 1) << "only phase 2 holds the bars open";
}

// The screens' rows in the program's event tables: the three caption screens share one dispatcher (alarm 0 and
// Enter), 409 shares 293's (room start).
struct FrontEndEventCase {
    // The first three numbers are the key of a table entry. A null handler states that the object
    // has no such event, as with the step of 155 and 409.
    int32_t object, kind, subevent;
    gml::GMLEventHandler handler;
};

TEST(FrontEndScreenEvents, AreInTheProgramsTables)
{
    // Kind 0 is create, 2 alarm, 3 step, 8 draw and 9 a key press, whose subevent 13 is the key
    // code of Enter. Kind 7 with subevent 4 is the room start.
    const FrontEndEventCase rows[] = {
        {96, 0, 0, gml::obj_caption_screen_96_create},
        {96, 3, 0, gml::obj_caption_screen_96_step},
        {96, 8, 0, gml::obj_caption_screen_96_draw},
        {730, 0, 0, gml::obj_caption_screen_730_create},
        {730, 3, 0, gml::obj_caption_screen_730_step},
        {730, 8, 0, gml::obj_caption_screen_730_draw},
        {411, 0, 0, gml::obj_caption_screen_411_create},
        {411, 3, 0, gml::obj_caption_screen_411_step},
        {411, 8, 0, gml::obj_caption_screen_411_draw},
        {96, 2, 0, gml::event_set_var67_true},
        {730, 2, 0, gml::event_set_var67_true},
        {411, 2, 0, gml::event_set_var67_true},
        {96, 9, 13, gml::obj_caption_screen_96_key_press_enter},
        {730, 9, 13, gml::obj_caption_screen_96_key_press_enter},
        {411, 9, 13, gml::obj_caption_screen_96_key_press_enter},
        {155, 0, 0, gml::obj_transition_screen_create},
        {155, 8, 0, gml::obj_transition_screen_draw},
        {155, 3, 0, nullptr},
        {293, 0, 0, gml::obj_screen_293_create},
        {293, 8, 0, gml::obj_screen_293_draw},
        {293, 7, 4, gml::shared_empty_handler},
        {409, 0, 0, gml::obj_screen_409_create},
        {409, 8, 0, gml::obj_screen_409_draw},
        {409, 7, 4, gml::shared_empty_handler},
        {409, 3, 0, nullptr},
    };
    // Handlers are compared by address, so the same pointer in the rows of 96, 730 and 411 proves
    // the sharing. A mismatch does not stop the loop, and the message names the row it belongs to.
    for (const FrontEndEventCase& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " subevent " << row.subevent;
}

} // namespace
