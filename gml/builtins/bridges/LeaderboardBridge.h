#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/threads/PMutex.h"

namespace gml {

class GMLObjectInstance;

// The leaderboard screens' side of the online leaderboards: turns a screen's board, mode, page and page size into
// requests on the host's leaderboard queue, signs in to the friends service for the friends board, and writes the
// rows of a finished friends page into the receiving instance's arrays. One record for the process.
//
// The platform is inert here: the friends sign-in answers at once on the calling (main) thread and nothing else
// ever completes. Completions are expected on the main thread only.
class LeaderboardBridge {
public:
    static constexpr int32_t kModeAroundPlayer = 0;
    static constexpr int32_t kModeRange = 1;
    static constexpr int32_t kModeFriends = 2;
    // Localised text of the sign-in failure message.
    static constexpr int32_t kSignInFailedText = 1662;

    // The process's record.
    static LeaderboardBridge& Get();

    // What the built-ins do (GMLLeaderboards.h).
    int32_t SetReceiver(int32_t id);
    int32_t RequestPage(GMLObjectInstance* self);
    void PreviousPage(GMLObjectInstance* self);
    void NextPage(GMLObjectInstance* self);
    int32_t Reset();
    void UploadScore();

    void SubmitRequest(int32_t mode, int32_t board, int32_t firstRow, int32_t count);
    // Copies the finished friends page into the receiver's arrays.
    void WriteRows();

    // Completions.
    static void OnFriendsReceived(int32_t count, std::vector<std::string> names);
    static void OnFriendsDownloaded(int32_t result, uintptr_t extra);
    static void OnSignInResult(int32_t code);
    static void OnMessageClosed();
    // The queue's status listener saw a sign-in.
    static void NotifyLeaderboardSignedIn();

    // Back to the state at start-up (the lock stays); for tests and the runtime's restart.
    void Clear();

    int32_t receiverId = 0;
    int32_t lastBoard = 0;
    int32_t lastMode = 0;
    int32_t page = 0;
    bool requestPending = false;
    bool needsSignIn = true;
    bool signInPending = false;
    std::vector<std::string> friendNames;
    int32_t friendCount = 0;
    // Shared with a queued download that fills it, so dropping it here never frees what the queue still holds.
    std::shared_ptr<void> friendResult;
    bool friendDownloadInFlight = false;
    int32_t playerRank = -1;
    int32_t totalRows = -1;
    std::vector<int32_t> rowOrder;

private:
    struct Request {
        int32_t mode;
        int32_t storedBoard;    // board + 1
        int32_t storedFirstRow; // first row + 1
        int32_t count;
    };

    LeaderboardBridge();
    void ProcessRequest(const Request& request);
    void DropFriendResult();
    void CheckMainThread() const;

    // Made once and kept for the process: a completion may hold it while the screen resets.
    Quelm::PMutex m_lock;
    std::thread::id m_mainThread;
};

} // namespace gml
