/*
 * Runs the leaderboard built-ins through the bridge into a real queue, with the screen played by
 * one instance. A request reads board, mode, page and page size from the instance's variables, the
 * bridge turns them into a queue entry, and results or sign-in answers are written back into
 * variables of the same instance. The fixture's Queue and Printed give the queue's content and its
 * output as text to compare. The bridge is one shared object, so its state carries over from call
 * to call within a test and is cleared before and after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/bridges/GMLLeaderboardHooks.h"
#include "gml/builtins/bridges/GMLLeaderboards.h"
#include "gml/builtins/bridges/LeaderboardBridge.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/saves/LeaderboardBridgeHooks.h"
#include "host/shell/saves/LeaderboardQueue.h"
#include "host/shell/saves/LeaderboardRange.h"
#include "host/shell/saves/LeaderboardResult.h"
#include "host/shell/saves/LeaderboardService.h"
#include "host/shell/data/LocalizationTable.h"
#include "host/shell/system/OnlineService.h"
#include "host/shell/system/SystemMessage.h"
#include "host/shell/files/TextFileSlots.h"
#include "host/shell/files/VirtualFileStore.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"

namespace {

using namespace gml::res;
using gml::LeaderboardBridge;

// The screen's variables that the bridge reads and writes.
enum : int32_t {
    kLineIndex = 98,
    kScores = 147,
    kBoardIndex = 214,
    kFlag308 = 308,
    kFlag341 = 341,
    kBoardMode = 342,
    kRowCount = 465,
    kPageSize = 466,
    kNames = 520,
    kReply = 543,
    kRanks = 553,
    kValues = 554,
    kBoardPage = 569,
};

std::vector<int32_t> g_texts; // localised ids asked for

// A leaderboard screen in a room, the host's queue with its service, the online service and an empty localisation
// table, connected to the bridge as the program connects them.
class LeaderboardBridgeTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        kit::FixtureWorld fixture;
        fixture.Object(obj_wall).Room(rm_1, 320, 180);
        Build(fixture);
        Frame();
        screen = Create(obj_wall);
        ASSERT_NE(screen, nullptr);
        self = gml::GMLVarHandle(screen->instance);
        LeaderboardBridge::Get().Clear();
        // The queue keeps its file in the world's store, through the world's text-file slots, as in the program.
        queue = std::make_unique<LeaderboardQueue>(service, online, Files().Slots());
        InstallLeaderboardBridgeHooks(queue.get(), &online, &texts);
        g_texts.clear();
        // Set after the hooks are installed, so this recorder is the one left in place; the
        // sign-in cases use it to see which text id was asked for.
        gml::LeaderboardHooks().localizedString = [](int32_t id) {
            g_texts.push_back(id);
            return std::u16string(u"text");
        };
        SystemMessage::Dismiss();
    }
    void TearDown() override
    {
        // The order matters: the installed hooks hold the queue's raw pointer, so they go before
        // the queue, and the queue works on the world's file slots, so it goes before the world.
        RemoveLeaderboardBridgeHooks();
        queue.reset();
        LeaderboardBridge::Get().Clear();
        SystemMessage::Dismiss();
        self = gml::GMLVarHandle();
        HeadlessWorld::TearDown();
    }

    // What the queue prints while the action runs.
    template <typename Action>
    static std::string Printed(Action action)
    {
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }
    // The queue's entries: "named <board> <rows>", "range <board> <first> <rows>", "upload <board> <score> <d0>
    // <d1>", a trailing "x" when cancelled.
    std::string Queue() const
    {
        std::string out;
        // The kind decides what the field a points to, a LeaderboardResult or a LeaderboardRange,
        // so it is tested before the cast. The field c changes meaning too: the first row of a
        // range, or the first detail of an upload.
        for (const LeaderboardEntry& entry : queue->GetEntries()) {
            if (entry.kind == LeaderboardEntry::kDownloadNamed)
                out += "named " + std::to_string(entry.board) + " " +
                       std::to_string(reinterpret_cast<LeaderboardResult*>(entry.a)->GetCount());
            else if (entry.kind == LeaderboardEntry::kDownloadRange)
                out += "range " + std::to_string(entry.board) + " " + std::to_string(entry.c) + " " +
                       std::to_string(reinterpret_cast<LeaderboardRange*>(entry.a)->GetCount());
            else
                out += "upload " + std::to_string(entry.board) + " " + std::to_string(entry.Score()) + " " +
                       std::to_string(entry.c) + " " + std::to_string(entry.d);
            out += entry.cancelled ? " x; " : "; ";
        }
        return out;
    }
    void Screen(int32_t board, int32_t mode, int32_t page, int32_t rows)
    {
        Var(screen, kBoardIndex) = board;
        Var(screen, kBoardMode) = mode;
        Var(screen, kBoardPage) = page;
        Var(screen, kPageSize) = rows;
    }
    void Request(int32_t board, int32_t mode, int32_t page, int32_t rows)
    {
        Screen(board, mode, page, rows);
        gml::leaderboard_request_page(self, self);
    }
    int32_t Int(int32_t slot) { return Var(screen, slot).ToInt(); }
    LeaderboardBridge& Bridge() { return LeaderboardBridge::Get(); }

    LeaderboardService service;
    OnlineService online;
    LocalizationTable texts;
    std::unique_ptr<LeaderboardQueue> queue;
    gml::InstanceRecord* screen = nullptr;
    gml::GMLVarHandle self;
};

TEST_F(LeaderboardBridgeTest, RangedPageAsksForStoredFirstRowAndPageSize)
{
    // Boards and rows count from 1 in the queue: board 4 becomes 5, and page 3 of 10 rows starts
    // at 3 x 10 + 1 = 31.
    EXPECT_EQ(Printed([&] { Request(4, 1, 3, 10); }), "Downloading range score 5 31\n");
    EXPECT_EQ(Queue(), "range 5 31 10; ");
    EXPECT_TRUE(Bridge().requestPending);
    EXPECT_EQ(Bridge().receiverId, screen->instance->GetId());
}

TEST_F(LeaderboardBridgeTest, AroundThePlayerWithoutARankAsksForTheNamedEntryOnly)
{
    // The rank is still unknown, so page 5 from the screen is not used and a single named row is
    // asked for.
    EXPECT_EQ(Printed([&] { Request(2, 0, 5, 10); }), "Downloading named score 3\n");
    EXPECT_EQ(Queue(), "named 3 1; ");

    // With a rank, the page that holds it.
    Bridge().playerRank = 47;
    // Rank 47 lies on page (47 - 1) / 10 = 4, which starts at row 41; the bridge takes that page
    // over the 0 set on the screen.
    Request(2, 0, 0, 10);
    EXPECT_EQ(Queue(), "named 3 1 x; range 3 41 10; ");
    EXPECT_EQ(Bridge().page, 4);
}

TEST_F(LeaderboardBridgeTest, BoardChangeResetsRankAndTotalsAndDropsTheFriendsResultModeChangeOnlyTheTotals)
{
    // A friends download is queued into the bridge's result page.
    Request(1, 2, 0, 10);
    ASSERT_TRUE(Bridge().friendResult);
    // A weak reference lets the test see whether the page still has an owner once the bridge has
    // let go, without keeping it alive itself.
    std::weak_ptr<void> page = Bridge().friendResult;

    Bridge().playerRank = 8;
    Bridge().totalRows = 100;
    Request(1, 1, 0, 10); // the mode only
    EXPECT_EQ(Bridge().totalRows, -1);
    EXPECT_EQ(Bridge().playerRank, 8);
    EXPECT_TRUE(Bridge().friendResult);
    EXPECT_TRUE(Bridge().friendDownloadInFlight);

    Bridge().totalRows = 100;
    Request(6, 1, 0, 10); // the board
    EXPECT_EQ(Bridge().totalRows, -1);
    EXPECT_EQ(Bridge().playerRank, -1);
    EXPECT_FALSE(Bridge().friendResult);
    EXPECT_FALSE(Bridge().friendDownloadInFlight);
    EXPECT_FALSE(page.expired()) << "the queue's head still downloads into it";
    // The range for board 2 queued in between is gone, while the cancelled head stays listed with
    // its x: the entry at work is marked, a waiting one is removed.
    EXPECT_EQ(Queue(), "named 2 1 x; range 7 1 10; ");
}

TEST_F(LeaderboardBridgeTest, NextPageNeverAdvancesWhileTheTotalsAreUnknown)
{
    Request(0, 1, 0, 10);
    Var(screen, kFlag308) = 7;
    gml::leaderboard_next_page(self, self);
    EXPECT_EQ(Bridge().page, 0);
    EXPECT_EQ(Int(kFlag308), 7) << "a request is pending";
    EXPECT_EQ(Queue(), "range 1 1 10; ");

    // 25 rows in tens make pages 0 to 2, so the three calls take the page to 1, 2 and 2 again. The
    // last page starts at row 21; the request for page 1 is no longer listed, as a later one
    // replaced it while it waited.
    Bridge().totalRows = 25;
    gml::leaderboard_next_page(self, self);
    gml::leaderboard_next_page(self, self);
    gml::leaderboard_next_page(self, self);
    EXPECT_EQ(Bridge().page, 2);
    EXPECT_EQ(Queue(), "range 1 1 10 x; range 1 21 10; ");
}

TEST_F(LeaderboardBridgeTest, PreviousPageAtTheFirstClearsTheFlagOnlyWithNothingPending)
{
    // Screen sets the variables without calling the bridge, so nothing is pending when the step
    // back from page 0 is tried.
    Screen(0, 1, 0, 10);
    Var(screen, kFlag308) = 1;
    gml::leaderboard_previous_page(self, self);
    EXPECT_EQ(Int(kFlag308), 0);
    EXPECT_EQ(Queue(), "");

    Request(0, 1, 2, 10);
    Var(screen, kFlag308) = 1;
    gml::leaderboard_previous_page(self, self);
    gml::leaderboard_previous_page(self, self);
    EXPECT_EQ(Bridge().page, 0);
    gml::leaderboard_previous_page(self, self);
    EXPECT_EQ(Int(kFlag308), 1) << "a request is pending";
    EXPECT_EQ(Queue(), "range 1 21 10 x; range 1 1 10; ");
}

TEST_F(LeaderboardBridgeTest, FirstFriendsRequestSignsInAndTheFollowUpAsksForOneUnnamedEntry)
{
    // One call does both steps: when it returns, the sign-in has been answered and the download is
    // queued. With no friends the page still has one row, with an empty name.
    EXPECT_EQ(Printed([&] { Request(3, 2, 0, 10); }), "Downloading named score 4\n");
    EXPECT_EQ(Queue(), "named 4 1; ");
    ASSERT_TRUE(Bridge().friendResult);
    auto* result = static_cast<LeaderboardResult*>(Bridge().friendResult.get());
    EXPECT_EQ(result->GetStoredName(0), "") << "no friend's name to copy";
    EXPECT_FALSE(Bridge().needsSignIn);
    EXPECT_FALSE(Bridge().signInPending);
    EXPECT_EQ(Bridge().friendCount, 0);

    // In flight: a further request adds nothing.
    Request(3, 2, 0, 10);
    EXPECT_EQ(Queue(), "named 4 1; ");

    // Reset, then the friends board signs in again.
    gml::leaderboard_reset(self, self);
    EXPECT_TRUE(Bridge().needsSignIn);
    EXPECT_FALSE(Bridge().friendResult);
    // The old download is still the queue's head, so it remains listed as cancelled, ahead of the
    // new one for the same board.
    Request(3, 2, 0, 10);
    EXPECT_EQ(Queue(), "named 4 1 x; named 4 1; ");
    EXPECT_TRUE(Bridge().friendDownloadInFlight);
}

TEST_F(LeaderboardBridgeTest, FinishedFriendsPageIsWrittenInRowOrderSkippingEntriesOutsideIt)
{
    Var(screen, kPageSize) = 3;
    Var(screen, kFlag308) = 1;
    Var(screen, kLineIndex) = 9;
    // The state a finished download leaves is set by hand: sign-in done, the last mode equal to
    // the one requested below, and a page that is already filled.
    Bridge().receiverId = screen->instance->GetId();
    Bridge().needsSignIn = false;
    Bridge().lastMode = 2;
    Bridge().friendResult = gml::LeaderboardHooks().makeNamedPage(3, {});
    auto* result = static_cast<LeaderboardResult*>(Bridge().friendResult.get());
    for (uint32_t i = 0; i < 3; ++i)
        *result->GetValue(i) = int64_t(0x100000000) + 100 + i; // only the low word reaches the game
    // Each element names the entry shown in that row. Row 0 shows entry 2, value 102; row 1 asks
    // for entry 7 of 3 and stays undefined; row 2 shows entry 0, value 100. The skipped row still
    // counts, so the row count is 3.
    Bridge().rowOrder = {2, 7, 0};
    Bridge().requestPending = true;
    Screen(0, 2, 0, 3);
    gml::leaderboard_request_page(self, self);

    EXPECT_EQ(Int(kRowCount), 3);
    EXPECT_EQ(Int(kFlag308), 0);
    EXPECT_EQ(Int(kLineIndex), 0);
    EXPECT_FALSE(Bridge().requestPending);
    EXPECT_EQ(Var(screen, kScores).Index(0).ToInt(), 102);
    EXPECT_EQ(Var(screen, kScores).Index(2).ToInt(), 100);
    EXPECT_EQ(*Var(screen, kNames).Index(0).ToString(), u"");
    EXPECT_EQ(Var(screen, kRanks).Index(2).ToInt(), 0);
    EXPECT_EQ(Var(screen, kValues).Index(0).ToInt(), 0);
    EXPECT_EQ(Var(screen, kScores).Index(1).GetType(), gml::eGMLVarType_Undefined)
        << "the entry outside the page is skipped";

    // A page past the end writes no row and a negative count.
    Bridge().page = 2;
    Screen(0, 2, 2, 3);
    gml::leaderboard_request_page(self, self);
    // Three entries less the 2 x 3 before page 2 give -3; the count is not held at zero.
    EXPECT_EQ(Int(kRowCount), -3);
}

struct SignIn {
    const char* name;
    int32_t code;
    bool receiverExists;
    const char* expected; // reply 341 308 rowCount; queue; message texts
};

class LeaderboardSignInTest : public LeaderboardBridgeTest, public testing::WithParamInterface<SignIn> {};

TEST_P(LeaderboardSignInTest, AnswersTheReceiver)
{
    const SignIn& c = GetParam();
    Screen(1, 1, 0, 10);
    // Starts at 5 so that a cleared row count can be told from one left alone.
    Var(screen, kRowCount) = 5;
    // The id 999999 stands for a receiver that does not exist; the answers then leave the screen
    // untouched.
    gml::leaderboard_set_receiver(gml::GMLVarHandle(c.receiverExists ? screen->instance->GetId() : 999999));
    LeaderboardBridge::OnSignInResult(c.code);
    std::string got = std::to_string(Int(kReply)) + " " + std::to_string(Int(kFlag341)) + " " +
                      std::to_string(Int(kFlag308)) + " " + std::to_string(Int(kRowCount)) + "; " + Queue();
    for (int32_t id : g_texts)
        got += "text " + std::to_string(id) + (SystemMessage::IsShowing() ? " shown" : "");
    EXPECT_EQ(got, c.expected);

    // Closing the message (or the platform's sign-in) answers the receiver.
    LeaderboardBridge::OnMessageClosed();
    EXPECT_EQ(Int(kReply), c.receiverExists ? 1 : 0);
}

// Code 1 is the case that queues: board 1 and page 0 become the range of board 2 from row 1, both
// flags are set and the row count is cleared. Code 0 replies at once, while code 2 leaves the
// reply at 0 until the message is closed.
INSTANTIATE_TEST_SUITE_P(Codes, LeaderboardSignInTest,
    testing::Values(SignIn{"NotSignedIn", 0, true, "1 0 0 5; "},
                    SignIn{"SignedInRequestsThePage", 1, true, "0 1 1 0; range 2 1 10; "},
                    SignIn{"FailureShowsMessage1662", 2, true, "0 0 0 5; text 1662 shown"},
                    SignIn{"NoReceiverNotSignedIn", 0, false, "0 0 0 5; "},
                    SignIn{"NoReceiverSignedIn", 1, false, "0 0 0 5; "},
                    SignIn{"NoReceiverFailure", 2, false, "0 0 0 5; "}),
    [](const testing::TestParamInfo<SignIn>& info) { return info.param.name; });

TEST_F(LeaderboardBridgeTest, PlatformSignInTellsTheReceiver)
{
    gml::leaderboard_set_receiver(gml::GMLVarHandle(screen->instance->GetId()));
    // State 1 is not the signed-in state, so the receiver hears nothing yet.
    online.SetState(1);
    EXPECT_EQ(Int(kReply), 0);
    online.SetState(OnlineService::kSignedIn);
    EXPECT_EQ(Int(kReply), 1);
}

struct UploadCase {
    const char* name;
    int32_t level;
    const char* queue;
    const char* printed;
};

class LeaderboardUploadTest : public LeaderboardBridgeTest, public testing::WithParamInterface<UploadCase> {};

TEST_P(LeaderboardUploadTest, UploadsTheScoreOfTheNamedLevel)
{
    // Three levels: scores 1000, 2000, 3000 and lives 10, 11, 12. Levels count from 1 and the
    // lists from 0, so level 3 uploads entry 2: score 3000 with the details 4, from global 58, and
    // 12.
    gml::GMLVarHandle& scores = *gml::g_globalTable.Get(272);
    gml::GMLVarHandle& lives = *gml::g_globalTable.Get(182);
    for (int32_t i = 0; i < 3; ++i) {
        scores.Index(i) = 1000 * (i + 1);
        lives.Index(i) = i + 10;
    }
    *gml::g_globalTable.Get(58) = 4;
    *gml::g_globalTable.Get(620) = GetParam().level;
    EXPECT_EQ(Printed([] { gml::leaderboard_upload_score(); }), GetParam().printed);
    EXPECT_EQ(Queue(), GetParam().queue);
}

// The levels sit on both edges of 1 to 3: 0 and 4 have no score entry, so nothing is queued and a
// message is printed instead.
INSTANTIATE_TEST_SUITE_P(Levels, LeaderboardUploadTest,
    testing::Values(
        UploadCase{"LevelZeroUploadsNothing", 0, "", "leaderboard_upload_score - no score for level 0\n"},
        UploadCase{"NegativeLevelUploadsNothing", -2, "", "leaderboard_upload_score - no score for level -2\n"},
        UploadCase{"LevelPastTheScoresUploadsNothing", 4, "", "leaderboard_upload_score - no score for level 4\n"},
        UploadCase{"FirstLevel", 1, "upload 1 1000 4 10; ", "Uploading score 1\n"},
        UploadCase{"LastLevel", 3, "upload 3 3000 4 12; ", "Uploading score 3\n"}),
    [](const testing::TestParamInfo<UploadCase>& info) { return info.param.name; });

} // namespace
