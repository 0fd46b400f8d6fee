/*
 * Checks the key scripts of the leaderboard screen, which change the board, the mode or the page.
 * Each test calls a script on the screen instance, then looks at the selection in its variables,
 * at the request left in the leaderboard bridge and at the one sound played. No reply is ever
 * awaited: the tests write the bridge's page, row total and pending flag themselves to set up a
 * situation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/interface/LeaderboardKeys.h"
#include "gml/builtins/bridges/LeaderboardBridge.h"
#include "tests/game/scripts/interface/LeaderboardWorld.h"

namespace leaderboard_keys_test {
namespace {

using namespace boardtest;
using Lines = std::vector<std::string>;

// Builds the sound log's line for one play at full gain; Played(74) is "sound play 74 snd_74 gain
// 1".
std::string Played(int32_t id) { return "sound play " + std::to_string(id) + " snd_" + std::to_string(id) + " gain 1"; }

class BoardKeys : public LeaderboardWorld {
protected:
    // The board is built for each test, which is why the tests can rely on starting at board 0 and
    // mode 0.
    void SetUp() override
    {
        LeaderboardWorld::SetUp();
        BuildBoard();
    }
    gml::LeaderboardBridge& Bridge() { return gml::LeaderboardBridge::Get(); }
};

// The boards 12, 15, 18 and 19 are never selected; each step asks the bridge for the new board.
TEST_F(BoardKeys, BoardsCycleBothWaysSteppingOverTheUnshownOnes)
{
    struct Way {
        void (*key)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);
        int32_t sound;
        // The full round starting from board 0 and ending there again: 22 boards less the 4
        // unshown ones makes 18 steps.
        std::vector<int32_t> cycle;
    };
    const Way ways[] = {
        {gml::scr_leaderboard_next_board, 74, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 16, 17, 20, 21, 0}},
        {gml::scr_leaderboard_previous_board, 75, {21, 20, 17, 16, 14, 13, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    };
    for (const Way& way : ways) {
        V(gml::kSlot_board_index) = 0;
        for (int32_t expected : way.cycle) {
            // Cleared before each key, so that a pending request seen afterwards can only come
            // from this key.
            Bridge().requestPending = false;
            way.key(self, self);
            // Stops at the first wrong board, since each later step starts from the one before.
            ASSERT_EQ(Real(gml::kSlot_board_index), expected);
            EXPECT_EQ(Bridge().lastBoard, expected) << "the request reads the new board";
            EXPECT_TRUE(Bridge().requestPending);
            // Take is compared with a single line at every step, so a second sound, or one left
            // over from the last key, would fail.
            EXPECT_EQ(SoundLog().Take(), Lines{Played(way.sound)});
        }
    }
}

TEST_F(BoardKeys, EachSkipRunsOnceAfterTheWrapInTheTablesOrder)
{
    // The ends wrap first: 21 + 1 goes to 0 and 0 - 1 to 21. Going back from 20, 19 turns into 17,
    // so one skip passes both 18 and 19; that is how three skips each way cover four boards.
    struct Step {
        int32_t from;
        bool forward;
        int32_t to;
    };
    // 17 + 1 = 18 becomes 20; 11 + 1 = 12 becomes 13; 14 + 1 = 15 becomes 16; backward the mirror.
    for (const Step& step : {Step{17, true, 20}, Step{11, true, 13}, Step{14, true, 16}, Step{21, true, 0},
                             Step{20, false, 17}, Step{13, false, 11}, Step{16, false, 14}, Step{0, false, 21}}) {
        V(gml::kSlot_board_index) = step.from;
        (step.forward ? gml::scr_leaderboard_next_board : gml::scr_leaderboard_previous_board)(self, self);
        EXPECT_EQ(Real(gml::kSlot_board_index), step.to) << step.from << (step.forward ? " forward" : " backward");
    }
    // The table as data: three skips each way.
    EXPECT_EQ(gml::LeaderboardBoardSkips(1).size(), 3u);
    EXPECT_EQ(gml::LeaderboardBoardSkips(-1).size(), 3u);
}

TEST_F(BoardKeys, TheModeCyclesToTwoAndBackToZero)
{
    for (int32_t expected : {1, 2, 0}) {
        gml::scr_leaderboard_next_mode(self, self);
        ASSERT_EQ(Real(gml::kSlot_board_mode), expected);
        EXPECT_EQ(Bridge().lastMode, expected);
        EXPECT_EQ(SoundLog().Take(), Lines{Played(76)});
    }
}

// Pages: the key event has set the loading flag; without a page to turn it clears only while nothing is in
// flight. The sound plays either way.
struct PageRow {
    const char* name;
    bool next;
    // Counted from 0, with ten entries to a page: 30 entries fill pages 0 to 2. From page 1 the
    // next starts at entry 20, below 30, so it exists; from page 2 it would start at 30, so it
    // does not.
    int32_t page;
    int32_t total;   // entries of the last reply
    bool inFlight;   // a request pending before the key
    int32_t pageAfter;
    bool requested;
    // Stays 1 while a request is on its way, whether this key made it or an earlier one did, and
    // drops to 0 when there is nothing to wait for.
    double loadingAfter;
};
// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const PageRow& row) { return out << row.name; }

class BoardPages : public BoardKeys, public testing::WithParamInterface<PageRow> {};

TEST_P(BoardPages, TurnsThePageWhenOneExistsElseClearsTheLoadingFlag)
{
    const PageRow& row = GetParam();
    Bridge().page = row.page;
    Bridge().totalRows = row.total;
    Bridge().requestPending = row.inFlight;
    // Done by the key event in the game before it calls the script, so the test has to do it here.
    V(gml::kSlot_scene_flag_308) = 1;
    (row.next ? gml::scr_leaderboard_next_page : gml::scr_leaderboard_previous_page)(self, self);
    EXPECT_EQ(Bridge().page, row.pageAfter);
    // A key that turns no page must leave an earlier request pending.
    EXPECT_EQ(Bridge().requestPending, row.requested || row.inFlight);
    EXPECT_EQ(Real(gml::kSlot_scene_flag_308), row.loadingAfter);
    // The pages use the sounds the other way round from the boards: 75 for the next page and 74
    // for the previous one.
    EXPECT_EQ(SoundLog().Take(), Lines{Played(row.next ? 75 : 74)});
    EXPECT_EQ(Real(gml::kSlot_board_index), 0) << "the selection stays";
    EXPECT_EQ(Real(gml::kSlot_board_mode), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, BoardPages,
    testing::Values(PageRow{"UpOnTheFirstPage", false, 0, 30, false, 0, false, 0},
                    PageRow{"UpOnTheFirstPageWhileARequestIsInFlight", false, 0, 30, true, 0, false, 1},
                    PageRow{"UpOnTheSecondPage", false, 1, 30, false, 0, true, 1},
                    PageRow{"DownOnTheLastPage", true, 2, 30, false, 2, false, 0},
                    PageRow{"DownWithoutAReply", true, 0, -1, false, 0, false, 0},
                    PageRow{"DownWhileARequestIsInFlight", true, 2, 30, true, 2, false, 1},
                    PageRow{"DownWithEntriesBeyond", true, 1, 30, false, 2, true, 1}),
    [](const testing::TestParamInfo<PageRow>& info) { return info.param.name; });

} // namespace
} // namespace leaderboard_keys_test
