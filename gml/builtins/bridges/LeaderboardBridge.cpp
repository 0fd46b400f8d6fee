/*
 * Reads the paging variables of a script instance, keeps them in one record and sends the
 * resulting request to the host through the leaderboard hooks. Page requests and page turns go
 * through SubmitRequest to ProcessRequest, which picks the hook by mode; the friends mode signs in
 * first, then downloads a page, and calls WriteRows when a page is held and none is marked in
 * flight. Answers go to the instance that receiverId names, looked up anew each time, so nothing
 * is written when the lookup finds none. Hooks are tested for null before they are called.
 */
#include "gml/builtins/bridges/LeaderboardBridge.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "gml/builtins/bridges/GMLLeaderboardHooks.h"
#include "gml/runtime/objects/GMLGlobalTable.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLVar.h"

using Quelm::PMutexLock;

namespace gml {

namespace {

// Instance variables of the screen and the receiver.
enum : int32_t {
    kLineIndex = 98,
    kLeaderboardScores = 147,
    kBoardIndex = 214,
    kSceneFlag308 = 308,
    kSceneFlag341 = 341,
    kBoardMode = 342,
    kLeaderboardRowCount = 465,
    kLeaderboardPageSize = 466,
    kLeaderboardNames = 520,
    kLeaderboardReply = 543,
    kLeaderboardRanks = 553,
    kLeaderboardValues = 554,
    kBoardPage = 569,
};

// Globals that the score upload reads.
enum : int32_t {
    kGlobalMaskNumber = 58,
    kGlobalLevelLifeProgress = 182, // global.ach_get_a_life_progress
    kGlobalLevelScores = 272,       // global.screen_array_272
    kGlobalUploadLevel = 620,       // global.screen_flag_620
};

// A null instance gives a null handle, which readInt turns into 0 and writeInt into no write, so
// callers of those two need not test the instance.
GMLVarHandle* var(GMLObjectInstance* instance, int32_t slot)
{
    return instance ? instance->GetVariable(slot) : nullptr;
}

int32_t readInt(GMLObjectInstance* instance, int32_t slot)
{
    GMLVarHandle* handle = var(instance, slot);
    return handle ? handle->ToInt() : 0;
}

void writeInt(GMLObjectInstance* instance, int32_t slot, int32_t value)
{
    if (GMLVarHandle* handle = var(instance, slot))
        *handle = value;
}

// Without the host's lookup hook the receiver counts as not found.
GMLObjectInstance* findReceiver(int32_t id) { return HostHooks().findInstance ? HostFindInstance(id) : nullptr; }

GMLVarHandle* global(int32_t index) { return g_globalTable.Get(index); }

// The number of elements of an array global; 0 for anything else.
size_t arrayLength(GMLVarHandle* handle)
{
    if (!handle || handle->GetType() != eGMLVarType_Array)
        return 0;
    // The body is checked as well as the type tag: one that is no GMLVar, or has no array payload,
    // counts as length 0.
    const auto* value = dynamic_cast<const GMLVar*>(handle->GetBody());
    return value && value->ArrayPayload() ? value->ArrayPayload()->size() : 0;
}

std::u16string widen(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    // Widens byte by byte without decoding UTF-8, so a character of two bytes becomes two units.
    // The step through uint8_t stops sign extension where char is signed: byte 0xE9 becomes
    // 0x00E9, not 0xFFE9.
    for (char c : text)
        out.push_back(char16_t(uint8_t(c)));
    return out;
}

} // namespace

LeaderboardBridge& LeaderboardBridge::Get()
{
    static LeaderboardBridge s_bridge;
    return s_bridge;
}

// The thread that calls Get first is recorded as the main thread, so the first call has to come
// from there or the checks in the completions fail.
LeaderboardBridge::LeaderboardBridge() : m_mainThread(std::this_thread::get_id()) { m_lock.initialize(); }

void LeaderboardBridge::CheckMainThread() const { assert(std::this_thread::get_id() == m_mainThread); }

// Repeats the initial values of the header, so a field added there needs its line here too. The
// recorded main thread stays.
void LeaderboardBridge::Clear()
{
    PMutexLock hold(m_lock);
    receiverId = 0;
    lastBoard = 0;
    lastMode = 0;
    page = 0;
    requestPending = false;
    needsSignIn = true;
    signInPending = false;
    friendNames.clear();
    friendCount = 0;
    friendResult.reset();
    friendDownloadInFlight = false;
    // -1 means not known: the around-player request then asks for a single entry instead of a
    // range.
    playerRank = -1;
    totalRows = -1;
    rowOrder.clear();
}

void LeaderboardBridge::DropFriendResult()
{
    // Reset calls this while it holds m_lock, so the mutex has to let its owner lock it again.
    PMutexLock hold(m_lock);
    // A page that a queued download still fills lives on in the queue's share.
    friendResult.reset();
    // Goes together with the page: left set, it would keep ProcessRequest from starting another
    // download.
    friendDownloadInFlight = false;
}

int32_t LeaderboardBridge::SetReceiver(int32_t id)
{
    receiverId = id;
    // The platform's sign-in request, with OnSignInResult as completion, is an empty operation here.
    return id;
}

int32_t LeaderboardBridge::RequestPage(GMLObjectInstance* self)
{
    if (!self)
        return 0;
    const int32_t board = readInt(self, kBoardIndex);
    const int32_t mode = readInt(self, kBoardMode);
    // Rank, friends page and row total belong to one board, so a new board drops all three; a new
    // mode drops only the total.
    if (board != lastBoard) {
        playerRank = -1;
        DropFriendResult();
        totalRows = -1;
    }
    if (mode != lastMode)
        totalRows = -1;
    // The screen's variable decides here and replaces the page that PreviousPage or NextPage had
    // reached.
    page = readInt(self, kBoardPage);
    lastBoard = board;
    lastMode = mode;
    const int32_t rows = readInt(self, kLeaderboardPageSize);
    receiverId = self->GetId();
    switch (mode) {
    case kModeRange:
        // Rows count from 0: page 2 with 10 rows a page starts at row 20.
        SubmitRequest(kModeRange, lastBoard, page * rows, rows);
        break;
    case kModeAroundPlayer: {
        // SubmitRequest stores -1 as 0, which ProcessRequest takes as the sign to ask for one
        // entry instead of a range.
        int32_t firstRow = -1;
        // Mended: a page size of 0 cannot place the player's row; it asks for the player's entry.
        if (playerRank >= 0 && rows > 0) {
            // Integer division finds the page that holds the rank: rank 37 with 10 rows gives page
            // 3, first row 30.
            page = playerRank / rows;
            firstRow = page * rows;
        }
        SubmitRequest(kModeAroundPlayer, lastBoard, firstRow, rows);
        break;
    }
    case kModeFriends:
        SubmitRequest(kModeFriends, lastBoard, 0, rows);
        break;
    default:
        break;
    }
    return 0;
}

void LeaderboardBridge::SubmitRequest(int32_t mode, int32_t board, int32_t firstRow, int32_t count)
{
    // Set before the request runs, because a friends request can reach WriteRows within the call,
    // and that clears the flag.
    requestPending = true;
    // Board and row change from counting from 0 to counting from 1: board 0, row 20 reaches the
    // hooks as board 1, row 21.
    ProcessRequest(Request{mode, board + 1, firstRow + 1, count});
}

void LeaderboardBridge::ProcessRequest(const Request& request)
{
    const GMLLeaderboardHooks& hooks = LeaderboardHooks();
    switch (request.mode) {
    case kModeAroundPlayer:
        if (playerRank == -1 || request.storedFirstRow == 0) {
            if (hooks.makeNamedPage && hooks.downloadNamed)
                hooks.downloadNamed(request.storedBoard, hooks.makeNamedPage(1, {}), nullptr);
        } else if (hooks.downloadRange) {
            hooks.downloadRange(request.storedBoard, request.storedFirstRow, request.count);
        }
        break;
    case kModeRange:
        if (hooks.downloadRange)
            hooks.downloadRange(request.storedBoard, request.storedFirstRow, request.count);
        break;
    case kModeFriends:
        if (needsSignIn) {
            if (!signInPending) {
                // Both flags change before the hook is called because the answer may come within
                // the call: OnFriendsReceived makes no request while needsSignIn is set, and it
                // clears signInPending, which a later assignment would set again.
                needsSignIn = false;
                signInPending = true;
                // The hook reports only a count, so the name list passed on is empty. The lambda
                // captures nothing, as FriendsDone is a plain function pointer.
                if (hooks.signInFriends)
                    hooks.signInFriends([](int32_t, int32_t count) { OnFriendsReceived(count, {}); });
            }
        } else if (friendResult && !friendDownloadInFlight) {
            WriteRows();
        } else if (!friendDownloadInFlight) {
            if (!hooks.makeNamedPage || !hooks.downloadNamed)
                break;
            PMutexLock hold(m_lock);
            // While this is set, further friends requests neither write rows nor queue a second
            // download.
            friendDownloadInFlight = true;
            // Bounded by the list as well as the count, with a negative count taken as 0: 3 names
            // give 3 for a count of 5 and 2 for a count of 2.
            const size_t named = std::min(friendNames.size(), size_t(std::max(friendCount, 0)));
            const std::vector<std::string> names(friendNames.begin(), friendNames.begin() + ptrdiff_t(named));
            friendResult = hooks.makeNamedPage(std::max(request.count, 0), names);
            hooks.downloadNamed(request.storedBoard, friendResult, &LeaderboardBridge::OnFriendsDownloaded);
        }
        break;
    default:
        break;
    }
}

void LeaderboardBridge::OnFriendsReceived(int32_t count, std::vector<std::string> names)
{
    LeaderboardBridge& bridge = Get();
    bridge.CheckMainThread();
    bridge.friendNames = std::move(names);
    bridge.friendCount = count;
    if (bridge.needsSignIn)
        return;
    bridge.signInPending = false;
    // The screen may have changed mode since the sign-in began; then the names and the count are
    // only kept. With 4 friends, 5 rows are asked for.
    if (bridge.lastMode == kModeFriends)
        bridge.SubmitRequest(kModeFriends, bridge.lastBoard, 0, count + 1); // the friends and the player
}

void LeaderboardBridge::OnFriendsDownloaded(int32_t, uintptr_t)
{
    LeaderboardBridge& bridge = Get();
    bridge.CheckMainThread();
    PMutexLock hold(bridge.m_lock);
}

void LeaderboardBridge::WriteRows()
{
    PMutexLock hold(m_lock);
    const GMLLeaderboardHooks& hooks = LeaderboardHooks();
    if (hooks.cancelPending)
        hooks.cancelPending();
    GMLObjectInstance* receiver = findReceiver(receiverId);
    if (!receiver)
        return;
    const int32_t rows = readInt(receiver, kLeaderboardPageSize);
    int32_t n = rows;
    const uint32_t entries = uint32_t(rowOrder.size());
    // Shortens the last page: with 10 rows, page 2 and 25 entries, 30 exceeds 25, so n becomes 25
    // - 20 = 5.
    if (uint32_t(rows + rows * page) > entries)
        n = int32_t(entries) - rows * page;
    const int32_t pageRows = friendResult && hooks.pageCount ? hooks.pageCount(friendResult.get()) : 0;
    GMLVarHandle* names = var(receiver, kLeaderboardNames);
    GMLVarHandle* values = var(receiver, kLeaderboardValues);
    GMLVarHandle* scores = var(receiver, kLeaderboardScores);
    GMLVarHandle* ranks = var(receiver, kLeaderboardRanks);
    for (int32_t i = 0; i < n && size_t(i) < rowOrder.size(); ++i) {
        const int32_t entry = rowOrder[size_t(i)];
        // Sound: an order entry outside the page is skipped rather than read past it.
        if (entry < 0 || entry >= pageRows || !hooks.pageRow)
            continue;
        const GMLLeaderboardRow row = hooks.pageRow(friendResult.get(), entry);
        names->Index(i) = widen(row.name);
        // Keeps the low 32 bits of the 64-bit value: 4294967301 is stored as 5.
        values->Index(i) = int32_t(uint32_t(uint64_t(row.value)));
        scores->Index(i) = int32_t(uint32_t(uint64_t(row.score)));
        ranks->Index(i) = row.rank;
    }
    writeInt(receiver, kLeaderboardRowCount, n);
    writeInt(receiver, kSceneFlag308, 0);
    writeInt(receiver, kLineIndex, 0);
    requestPending = false;
}

void LeaderboardBridge::PreviousPage(GMLObjectInstance* self)
{
    if (!self)
        return;
    const int32_t rows = readInt(self, kLeaderboardPageSize);
    if (page > 0) {
        --page;
        // Board and mode are those of the last RequestPage; only the first row moves, for example
        // from 30 to 20 with 10 rows a page.
        SubmitRequest(lastMode, lastBoard, page * rows, rows);
    } else if (!requestPending) {
        // With a request pending the flag is left alone, since WriteRows clears it when the rows
        // arrive.
        writeInt(self, kSceneFlag308, 0);
    }
}

void LeaderboardBridge::NextPage(GMLObjectInstance* self)
{
    if (!self)
        return;
    const int32_t rows = readInt(self, kLeaderboardPageSize);
    // The next page exists only if its first row lies below the total: with 10 rows and 25 in
    // total, page 1 may turn (20 < 25) but page 2 may not (30).
    if ((page + 1) * rows < totalRows) {
        ++page;
        SubmitRequest(lastMode, lastBoard, page * rows, rows);
    } else if (!requestPending) {
        writeInt(self, kSceneFlag308, 0);
    }
}

int32_t LeaderboardBridge::Reset()
{
    if (LeaderboardHooks().cancelPending)
        LeaderboardHooks().cancelPending();
    PMutexLock hold(m_lock);
    DropFriendResult();
    needsSignIn = true;
    friendNames.clear();
    friendCount = 0;
    // The lock stays: a completion may hold it now.
    return 0;
}

void LeaderboardBridge::UploadScore()
{
    GMLVarHandle* levelValue = global(kGlobalUploadLevel);
    GMLVarHandle* scores = global(kGlobalLevelScores);
    GMLVarHandle* lives = global(kGlobalLevelLifeProgress);
    GMLVarHandle* mask = global(kGlobalMaskNumber);
    if (!levelValue || !scores || !lives || !mask)
        return;
    const int32_t level = levelValue->ToInt();
    const size_t length = arrayLength(scores);
    // Sound: level 0 would read element -1, which the element conversion turns into a four-billion-element array.
    if (level < 1 || size_t(level) > length) {
        std::printf("leaderboard_upload_score - no score for level %i\n", level);
        std::fflush(stdout);
        return;
    }
    // Levels count from 1 and elements from 0, so level 3 reads element 2. The upload takes the
    // level itself as its board, in the same numbering from 1 that SubmitRequest gives the
    // downloads.
    const int64_t score = scores->Index(level - 1).ToInt();
    const int32_t detail1 = lives->Index(level - 1).ToInt();
    if (LeaderboardHooks().upload)
        LeaderboardHooks().upload(level, score, mask->ToInt(), detail1);
}

void LeaderboardBridge::OnSignInResult(int32_t code)
{
    LeaderboardBridge& bridge = Get();
    bridge.CheckMainThread();
    // Sound: the receiver is found before anything is written to it.
    GMLObjectInstance* receiver = findReceiver(bridge.receiverId);
    if (!receiver)
        return;
    const GMLLeaderboardHooks& hooks = LeaderboardHooks();
    // Without a connection hook the connection counts as present, and the code alone decides.
    if (code == 0 || (hooks.isConnected && !hooks.isConnected())) {
        writeInt(receiver, kLeaderboardReply, 1);
        return;
    }
    if (code == 1) {
        // These writes come before RequestPage, because a friends request can finish within it;
        // made afterwards, they would undo the row count and the cleared flag that WriteRows
        // leaves.
        writeInt(receiver, kSceneFlag341, 1);
        writeInt(receiver, kLeaderboardRowCount, 0);
        writeInt(receiver, kSceneFlag308, 1);
        bridge.RequestPage(receiver);
        return;
    }
    if (hooks.showMessage) {
        const std::u16string text = hooks.localizedString ? hooks.localizedString(kSignInFailedText) : u"";
        // The text is a local string, so its pointer holds only until this block ends. The reply
        // flag waits for OnMessageClosed.
        hooks.showMessage(text.c_str(), &LeaderboardBridge::OnMessageClosed);
    }
}

void LeaderboardBridge::OnMessageClosed()
{
    LeaderboardBridge& bridge = Get();
    bridge.CheckMainThread();
    writeInt(findReceiver(bridge.receiverId), kLeaderboardReply, 1);
}

void LeaderboardBridge::NotifyLeaderboardSignedIn()
{
    LeaderboardBridge& bridge = Get();
    writeInt(findReceiver(bridge.receiverId), kLeaderboardReply, 1);
}

} // namespace gml
