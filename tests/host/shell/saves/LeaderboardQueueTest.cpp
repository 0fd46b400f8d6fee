/*
 * Checks a queue of leaderboard requests: what waits in it after each upload, download or cancel,
 * which callbacks run with which result, and what its file holds. The head counts as the request
 * being served, so later requests may replace waiting entries but at most mark the head as
 * cancelled, and a completion removes it. The tests play the service and call the completion
 * methods themselves. Entries and callbacks are turned into short texts, so that their order and
 * values are compared together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/shell/StoreTestSupport.h"
#include "host/shell/saves/LeaderboardQueue.h"
#include "host/shell/saves/LeaderboardRange.h"
#include "host/shell/saves/LeaderboardResult.h"
#include "host/shell/saves/LeaderboardService.h"
#include "host/shell/system/OnlineService.h"

namespace {

// Global because the callbacks are plain functions that know no fixture; SetUp empties it for each
// test.
std::vector<std::string> g_calls;

void uploadCallback(int32_t result) { g_calls.push_back("upload " + std::to_string(result)); }
void rangeCallback(int32_t result, uintptr_t, int32_t start)
{
    g_calls.push_back("range " + std::to_string(result) + " " + std::to_string(start));
}
void namedCallback(int32_t result, uintptr_t) { g_calls.push_back("named " + std::to_string(result)); }

class LeaderboardQueueTest : public hosttest::StoreTest {
protected:
    // This capture stays open for the whole test, and TearDown closes it.
    void SetUp() override
    {
        g_calls.clear();
        testing::internal::CaptureStdout();
    }
    void TearDown() override { testing::internal::GetCapturedStdout(); }

    // Ends the fixture's capture, so a test that calls this must start another before it returns,
    // or TearDown would have none to close.
    std::string Output() { return testing::internal::GetCapturedStdout(); }
    // Splits the score into the low and high halves that the queue takes: 0x0000000100000002 is
    // passed as 2 and 1.
    void Upload(int32_t board, uint64_t score, LeaderboardEntry::UploadCallback callback = nullptr,
                int32_t d0 = 0, int32_t d1 = 0)
    {
        const int32_t details[2] = {d0, d1};
        queue.Upload(board, uint32_t(score), uint32_t(score >> 32), details, callback);
    }
    // Writes each entry as kind:board:value, with a "c" after the value of a cancelled one. The
    // value is the score of an upload or the start of a range: "2:4:200;" is a range download from
    // board 4 starting at 200.
    std::string Entries() const
    {
        std::string all;
        for (const LeaderboardEntry& e : queue.GetEntries())
            all += std::to_string(e.kind) + ":" + std::to_string(e.board) + ":" +
                   (e.kind == LeaderboardEntry::kUpload ? std::to_string(e.Score()) : std::to_string(e.c)) +
                   (e.cancelled ? "c" : "") + ";";
        return all;
    }

    LeaderboardService service;
    OnlineService online;
    // Has to stand after service and online: they are passed to it when it is built, and the queue
    // still leaves online's listeners when it is destroyed.
    LeaderboardQueue queue{service, online, slots};
    LeaderboardRange page{10};
    LeaderboardResult named{5};
};

TEST_F(LeaderboardQueueTest, BetterScoreTakesOverTheWaitingUploadOfItsBoard)
{
    Upload(9, 1); // the head
    Upload(3, 10, uploadCallback);
    // The higher score takes the waiting entry's place in the queue, and the callback of the
    // replaced request is told -1.
    Upload(3, 20);
    EXPECT_EQ(Entries(), "0:9:1;0:3:20;");
    EXPECT_EQ(queue.GetCount(), 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"upload -1"}));
}

TEST_F(LeaderboardQueueTest, LowerScoreIsAppended)
{
    Upload(9, 1);
    Upload(3, 20);
    Upload(3, 10);
    EXPECT_EQ(Entries(), "0:9:1;0:3:20;0:3:10;");
    // Scores compare as unsigned 64-bit numbers: a negative score sign-extended is the largest.
    Upload(3, uint64_t(int64_t(-5)));
    // -5 becomes 2^64 - 5 = 18446744073709551611. It beats the waiting 20 and takes its place; the
    // 10 behind it stays.
    EXPECT_EQ(Entries(), "0:9:1;0:3:18446744073709551611;0:3:10;");
}

TEST_F(LeaderboardQueueTest, TheHeadIsNeverReplacedAndOnlyTheFirstUploadPumps)
{
    Upload(3, 10);
    EXPECT_EQ(queue.GetPumpRequests(), 1) << "the first upload asks for the pump though nobody is signed in";
    Upload(3, 20);
    // 20 is the better score, but the 10 is at the head and may already be on its way, so the new
    // one waits behind it.
    EXPECT_EQ(Entries(), "0:3:10;0:3:20;");
    EXPECT_EQ(queue.GetPumpRequests(), 1);
    const std::string out = Output();
    EXPECT_EQ(out, "Uploading score 3\nUploading score 3\n");
    testing::internal::CaptureStdout();
}

TEST_F(LeaderboardQueueTest, NewDownloadReplacesTheWaitingOne)
{
    // The upload occupies the head, so the downloads that follow are waiting ones and can be
    // replaced.
    Upload(1, 5);
    queue.DownloadRange(2, 100, &page, rangeCallback);
    queue.DownloadRange(4, 200, &page, rangeCallback);
    EXPECT_EQ(Entries(), "0:1:5;2:4:200;");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"range -1 100"}));
    // A named download also pushes out a waiting range download: the two kinds share one waiting
    // place.
    queue.DownloadNamed(6, &named, namedCallback);
    EXPECT_EQ(Entries(), "0:1:5;1:6:0;");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"range -1 100", "range -1 200"}));
    const std::string out = Output();
    EXPECT_NE(out.find("Canceling entry: lb 2 op 2 100 With callback\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Canceling entry: lb 4 op 2 200 With callback\n"), std::string::npos) << out;
    testing::internal::CaptureStdout();
}

TEST_F(LeaderboardQueueTest, CancelMarksTheHeadAndDropsTheWaitingDownload)
{
    queue.CancelPending();
    EXPECT_EQ(queue.GetCount(), 0) << "an empty queue stays empty";
    queue.DownloadNamed(1, &named, namedCallback);
    queue.DownloadRange(2, 7, &page, rangeCallback);
    EXPECT_EQ(Entries(), "1:1:0c;2:2:7;") << "a new download cancels a download at the head";
    queue.CancelPending();
    EXPECT_EQ(Entries(), "1:1:0c;");
    // Only the dropped range request has been told so far; the marked head gets its answer when it
    // completes.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"range -1 7"}));
}

TEST_F(LeaderboardQueueTest, CompletionsPopTheHeadAndTellTheRequester)
{
    queue.DownloadNamed(1, &named, namedCallback);
    queue.DownloadRange(2, 7, &page, rangeCallback);
    // The service reports success, 0, but the requester is told -1 because the entry was cancelled
    // while being served.
    queue.OnNamedDownloaded(0, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"named -1"})) << "the head was cancelled";
    queue.OnRangeDownloaded(0, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"named -1", "range 0 7"}));
    EXPECT_EQ(queue.GetCount(), 0);
    queue.OnRangeDownloaded(0, 0); // nothing served: ignored
    Upload(5, 50, uploadCallback);
    queue.OnUploadDone(-3);
    EXPECT_EQ(queue.GetCount(), 1) << "a failed upload stays at the head";
    queue.OnUploadDone(0);
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_EQ(g_calls.back(), "upload 0");
    const std::string out = Output();
    EXPECT_NE(out.find("Downloading ranged score completed 0 start 7 leaderboard 2 range 10 has callback finished "
                       "callback popped\n"),
              std::string::npos)
        << out;
    testing::internal::CaptureStdout();
}

TEST_F(LeaderboardQueueTest, PumpStartsNothingOnThisPlatform)
{
    Upload(1, 5);
    queue.Pump(1);
    queue.Pump(0);
    queue.Update();
    EXPECT_EQ(queue.GetCount(), 1);
}

TEST_F(LeaderboardQueueTest, QueueFileHoldsTheWaitingUploads)
{
    Upload(1, 10, nullptr, 4, -2);
    queue.DownloadNamed(7, &named, namedCallback);
    Upload(2, 0x0000000100000002ull, nullptr, 0, 99);
    // An upload is stored as its board, the score as eight raw bytes with the lowest first, and
    // two details, each followed by a line end. The lengths are given because the scores contain
    // zero bytes. The head is saved too, while the download from board 7 is left out.
    const std::string expected = std::string("1\n") + std::string("\x0A\0\0\0\0\0\0\0", 8) + "\n4\n-2\n" + "2\n" +
                                 std::string("\x02\0\0\0\x01\0\0\0", 8) + "\n0\n99\n";
    EXPECT_EQ(Contents(LeaderboardQueue::kFileName), expected);
}

TEST_F(LeaderboardQueueTest, SignInTellsTheBridgeOnceAndTheQueueLeavesNoListener)
{
    static int s_told = 0;
    // The counter is static so that a lambda without captures can reach it, and is reset here in
    // case the test runs more than once.
    s_told = 0;
    LeaderboardQueue::SetSignedInNotification([] { ++s_told; });
    online.SetState(OnlineService::kSignedIn);
    online.SetState(OnlineService::kSignedIn);
    online.SetState(0);
    EXPECT_EQ(s_told, 1);
    // The notification is set on the class, not on one queue, and would otherwise outlive this
    // test.
    LeaderboardQueue::SetSignedInNotification(nullptr);
    {
        // The second queue adds its listener when built and removes it at the end of the block, so
        // the count goes from 2 back to 1.
        LeaderboardQueue second(service, online, slots);
        EXPECT_EQ(online.GetListenerCount(), 2u);
    }
    EXPECT_EQ(online.GetListenerCount(), 1u);
}

TEST(OnlineServiceTest, FriendsSignInAnswersAtOnceWithNoFriends)
{
    OnlineService online;
    // Both start at 7, so the zeros below can only come from the callback, which must have run
    // before SignInFriends returned.
    static int32_t s_result = 7, s_count = 7;
    online.SignInFriends([](int32_t result, int32_t count) {
        s_result = result;
        s_count = count;
    }, nullptr);
    EXPECT_EQ(s_result, 0);
    EXPECT_EQ(s_count, 0);
    EXPECT_EQ(online.GetState(), 0);
}

} // namespace
