/*
 * Runs the results screen frame by frame and checks what its draw changes: the fade angle, the
 * flash, the drifting horizon and the exit into another room. BuildResults queues the wanted
 * globals and builds the screen, which has already drawn once when it returns, so counts start
 * from one draw. The exit tests let the fade-in finish, set menu_locked themselves, then count 36
 * fading draws and one draw that leaves; one more frame enters the room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/objects/front_end/CreditScreensWorld.h"
#include "tests/support/KitFiles.h"

namespace {

using namespace creditscreenstest;
using gml::Global;

// The results screen's draw: the fades, the flash, the horizon and the way out. The unlock score T of the
// fixture's text 1564 is 9000; the mask in play is mask 3.
class GradeResultsDraw : public CreditScreensWorld {
protected:
    // The defaults describe a plain exit: 5000 is under the unlock score, the mask is already
    // unlocked and both counters are 0, so BuildResults({}) leads neither to the mask room nor to
    // room 159.
    struct Level {
        double score = 5000;
        bool maskUnlocked = true;
        int32_t timer227 = 0;
        int32_t hud587 = 0;
    };
    // The lambda keeps its own copy of level, because m_beforeCreate outlives this call and the
    // argument is often a temporary.
    void BuildResults(const Level& level)
    {
        m_beforeCreate = [level] {
            Global(gml::kGlobal_score) = level.score;
            Global(gml::kGlobal_menu_amount_146) = 3;
            Global(gml::kGlobal_masks_unlocked).Index(3) = level.maskUnlocked ? 1 : 0;
            Global(gml::kGlobal_screen_timer_227) = level.timer227;
            Global(gml::kGlobal_hud_counter_587) = level.hud587;
            // Two entries, so that an empty list after the exit shows it was cleared.
            AddStats({1517, 1519});
        };
        BuildScreen(obj_results_screen, 2);
    }
    gml::GMLObjectInstance* Screen() const { return ScreenOf(obj_results_screen); }
    static size_t Count(const std::vector<std::string>& lines, const std::string& prefix)
    {
        return size_t(std::count_if(lines.begin(), lines.end(),
                                    [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
    size_t SoundCount(const std::string& prefix) const { return Count(SoundLines(), prefix); }
};

TEST_F(GradeResultsDraw, FadesInOver18Frames)
{
    BuildResults({});
    EXPECT_EQ(Real(Screen(), gml::kSlot_pulse_angle), 10) << "the first frame's draw";
    // Each draw adds 10: 10 + 16 * 10 = 170 here, and the 18th draw reaches 180, where the angle
    // stays.
    Frames(16);
    EXPECT_EQ(Real(Screen(), gml::kSlot_pulse_angle), 170);
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_pulse_angle), 180);
    Frames(5);
    EXPECT_EQ(Real(Screen(), gml::kSlot_pulse_angle), 180);
}

// Ten subtractions of 0.1 from 1 leave a small positive remainder: the eleventh draw still flashes.
TEST_F(GradeResultsDraw, TheFlashIsDrawn11Times)
{
    BuildResults({});
    Frames(20);
    gml::Var(Screen(), gml::kSlot_setpiece_flag_161) = 1;
    int32_t flashes = 0;
    for (int32_t frame = 0; frame < 15; ++frame) {
        const double before = Real(Screen(), gml::kSlot_setpiece_flag_161);
        Frame();
        // A drawn flash shows as a fall of the value. The loop runs four frames longer than the
        // flash, to show that the falling stops.
        if (Real(Screen(), gml::kSlot_setpiece_flag_161) < before)
            ++flashes;
    }
    EXPECT_EQ(flashes, 11);
}

TEST_F(GradeResultsDraw, TheFrontHorizonDriftsAndWrapsBy144)
{
    BuildResults({});
    EXPECT_DOUBLE_EQ(Real(Screen(), gml::kSlot_scene_value_270), -0.05);
    gml::Var(Screen(), gml::kSlot_scene_value_270) = -144;
    // A draw either jumps or drifts, judged by the value it starts with: -144 gives exactly 0, not
    // -0.05, while -143.99 still drifts and ends beyond the limit.
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_scene_value_270), 0) << "at -144 the layer jumps back";
    gml::Var(Screen(), gml::kSlot_scene_value_270) = -143.99;
    Frame();
    EXPECT_DOUBLE_EQ(Real(Screen(), gml::kSlot_scene_value_270), -144.04);
}

// One way out of the screen. Score and par make the grade, and score is also held against the
// unlock score. volumeFades and newMusic are separate because the volume can stay up while the
// music still changes, as in ScoreReachedMaskLockedBelowCMinus.
struct ResultsExitCase {
    const char* name;
    double par;
    double score;
    bool maskUnlocked;
    int32_t timer227;
    int32_t hud587;
    bool nextRoomGiven;
    int32_t room;            // the room entered
    bool volumeFades;        // music gain lines during the fade-out
    bool newMusic;           // stop, gain 0, the track
    // The script calls expected in the leaving frame, in order, with scr_steam_update left out.
    std::vector<std::string> calls;
};

class ResultsExit : public GradeResultsDraw, public testing::WithParamInterface<ResultsExitCase> {};

// The fade-out takes 36 draws; the next draw chooses the room, clears the statistics, changes the music, resets
// and saves (for a level room only) and asks for the room, which the frame after enters.
TEST_P(ResultsExit, FadesOutThenLeavesForTheChosenRoom)
{
    const ResultsExitCase& c = GetParam();
    m_parScore = c.par;
    if (!c.nextRoomGiven)
        m_nextRoom = nullptr;
    Level level;
    level.score = c.score;
    level.maskUnlocked = c.maskUnlocked;
    level.timer227 = c.timer227;
    level.hud587 = c.hud587;
    BuildResults(level);
    // 17 more draws complete the fade-in, so after 20 the fade-out starts from 180 and 36 steps of
    // 5 end exactly at 0.
    Frames(20);
    gml::GMLObjectInstance* screen = Screen();
    gml::Var(screen, gml::kSlot_menu_locked) = 1;
    const size_t soundsBefore = SoundLines().size();
    Frames(36);
    EXPECT_EQ(Real(screen, gml::kSlot_pulse_angle), 0);
    const std::vector<std::string> fading(SoundLines().begin() + std::ptrdiff_t(soundsBefore), SoundLines().end());
    if (c.volumeFades) {
        ASSERT_EQ(fading.size(), 36u);
        // The gain is the angle / 180 before the step of 5 is taken, so it runs from 180 / 180 to
        // 5 / 180 and no gain of 0 is logged during the fade.
        EXPECT_EQ(fading.front(), "music gain 1");
        EXPECT_EQ(fading.back(), "music gain 0.027777778") << "5 / 180, the last fading frame";
    } else {
        EXPECT_TRUE(fading.empty()) << "the volume is untouched";
    }
    const size_t leavingSounds = SoundLines().size();
    const int32_t writesBefore = Files().GetWriteCount();
    // Emptied so that only the leaving frame's calls are compared.
    m_calls.clear();
    Frame();
    const std::vector<std::string> leaving(SoundLines().begin() + std::ptrdiff_t(leavingSounds), SoundLines().end());
    EXPECT_EQ(gml::ds_list_size(Global(gml::kGlobal_stats_list).ToList()), 0) << "cleared on every path";
    EXPECT_EQ(Global(gml::kGlobal_level_progress).Index(kLevelNumber).ToInt(), 1);
    if (c.newMusic) {
        // Other lines may stand between the gain of 0 and the track, hence a minimum size and
        // back() instead of a third index.
        ASSERT_GE(leaving.size(), 3u);
        EXPECT_EQ(leaving[0], "music stop");
        EXPECT_EQ(leaving[1], "music gain 0");
        EXPECT_EQ(leaving.back(), "music Music/Olvane.ogg") << "the track, after its gain";
        EXPECT_EQ(Files().GetWriteCount() - writesBefore, 1) << "one save, committed once";
        EXPECT_TRUE(Files().Get("saves.dat").has_value());
    } else {
        EXPECT_TRUE(leaving.empty());
        EXPECT_EQ(Files().GetWriteCount(), writesBefore) << "that room's screen saves";
    }
    std::vector<std::string> calls;
    for (const std::string& call : m_calls)
        if (call != "scr_steam_update")
            calls.push_back(call);
    EXPECT_EQ(calls, c.calls);
    Frame();
    ASSERT_TRUE(InstancesOf(obj_results_screen).empty()) << "the room changed";
    // The case holds a plain room number, while gml::room is compared with a handle. A number
    // other than the three tested here falls through to rm_30, so a case for a further room needs
    // its own branch.
    const gml::GMLVarHandle* expected = c.room == rm_67    ? &gml::rm_67
                                        : c.room == rm_159 ? &gml::rm_159
                                        : c.room == rm_1   ? &gml::rm_1
                                                           : &gml::rm_30;
    EXPECT_TRUE(gml::room == *expected);
}

// 9000 and 8999 show that reaching the unlock score exactly is enough. The counter and timer cases
// use a score of 10, so the score cannot be what sends them on. The names become test names and
// must be unique, without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rooms, ResultsExit,
    testing::Values(
        // 9000 against par 18000: "C-", the least grade for the mask room.
        ResultsExitCase{"ScoreReachedMaskLockedCMinus", 18000, 9000, false, 0, 0, true, rm_67, false, false, {}},
        // 9000 against par 30000: "D"; the volume stays, but the level goes on.
        ResultsExitCase{"ScoreReachedMaskLockedBelowCMinus", 30000, 9000, false, 0, 0, true, rm_30, false, true,
                 {"scr_next_room_after_level", "scr_reset_level_stats"}},
        ResultsExitCase{"ScoreReachedMaskUnlocked", 18000, 9000, true, 0, 0, true, rm_30, true, true,
                 {"scr_next_room_after_level", "scr_reset_level_stats"}},
        ResultsExitCase{"ScoreBelowTheUnlock", 18000, 8999, false, 0, 0, true, rm_30, true, true,
                 {"scr_next_room_after_level", "scr_reset_level_stats"}},
        ResultsExitCase{"Counter587SendsToTheMaskRoom", 18000, 10, true, 0, 1, true, rm_67, false, false, {}},
        ResultsExitCase{"Timer227SendsToRoom159", 18000, 10, true, 1, 0, true, rm_159, false, false, {}},
        ResultsExitCase{"Counter587BeforeTimer227", 18000, 10, true, 1, 1, true, rm_67, false, false, {}},
        ResultsExitCase{"NoNextRoomGoesToRoom1", 18000, 10, true, 0, 0, false, rm_1, true, true,
                 {"scr_next_room_after_level", "scr_reset_level_stats"}}),
    [](const testing::TestParamInfo<ResultsExitCase>& info) { return std::string(info.param.name); });

// The exit runs once even when its room cannot be entered: no second reset, save or music change.
TEST_F(GradeResultsDraw, TheExitRunsOnce)
{
    BuildResults({});
    Frames(20);
    gml::Var(Screen(), gml::kSlot_menu_locked) = 1;
    // 36 fading draws and the one that leaves. One more frame would enter the room and remove the
    // screen this test still draws.
    Frames(37);
    ASSERT_FALSE(InstancesOf(obj_results_screen).empty());
    const int32_t writes = Files().GetWriteCount();
    const size_t sounds = SoundLines().size();
    // Pretend the room change did not happen: the screen draws again.
    DrawPass();
    DrawPass();
    EXPECT_EQ(Files().GetWriteCount(), writes);
    EXPECT_EQ(SoundLines().size(), sounds);
    // The call log is not cleared in this test, so 1 counts the real exit and shows that the extra
    // draws added none.
    EXPECT_EQ(Calls("scr_reset_level_stats").size(), 1u);
}

TEST_F(GradeResultsDraw, ARoomWithoutANextRoomSaysSo)
{
    m_nextRoom = nullptr;
    BuildResults({});
    Frames(20);
    gml::Var(Screen(), gml::kSlot_menu_locked) = 1;
    Frames(37);
    bool said = false;
    for (const std::string& message : Messages())
        said = said || message.find("no room follows") != std::string::npos;
    EXPECT_TRUE(said);
}

} // namespace
