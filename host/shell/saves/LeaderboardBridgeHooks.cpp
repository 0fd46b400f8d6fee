/*
 * Connects the script side's leaderboard hooks to the queue, the online service and the text
 * table. Install stores the three borrowed pointers and fills in the hooks whose service is
 * present; Remove empties them again. Because the queue refers to result pages by address only,
 * s_pages shares ownership of each page while a download may write to it, and prunePages releases
 * those the queue has dropped.
 */
#include "host/shell/saves/LeaderboardBridgeHooks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "gml/builtins/bridges/GMLLeaderboardHooks.h"
#include "gml/builtins/bridges/LeaderboardBridge.h"
#include "host/shell/saves/LeaderboardQueue.h"
#include "host/shell/saves/LeaderboardRange.h"
#include "host/shell/saves/LeaderboardResult.h"
#include "host/shell/data/LocalizationTable.h"
#include "host/shell/system/OnlineService.h"
#include "host/shell/system/SystemMessage.h"

namespace {

LeaderboardQueue* s_queue = nullptr;
OnlineService* s_online = nullptr;
const LocalizationTable* s_texts = nullptr;
// Holds one callback, so a new friends sign-in replaces the callback of an earlier one.
gml::GMLLeaderboardHooks::FriendsDone s_friendsDone = nullptr;

// Pages that a queued download may still write into; the queue holds them only by address.
std::vector<std::shared_ptr<void>> s_pages;

// Drops the pages that no queued entry refers to any more (superseded or cancelled downloads).
void prunePages()
{
    if (!s_queue)
        return;
    // A page stays if some download entry in the queue carries its address.
    const std::list<LeaderboardEntry>& entries = s_queue->GetEntries();
    std::erase_if(s_pages, [&](const std::shared_ptr<void>& page) {
        return std::none_of(entries.begin(), entries.end(), [&](const LeaderboardEntry& entry) {
            return entry.IsDownload() && entry.a == reinterpret_cast<uintptr_t>(page.get());
        });
    });
}

void friendsSignedIn(int32_t result, int32_t count)
{
    // Null once the hooks are removed, so a late answer is dropped.
    if (s_friendsDone)
        s_friendsDone(result, count);
}

} // namespace

void InstallLeaderboardBridgeHooks(LeaderboardQueue* queue, OnlineService* online, const LocalizationTable* texts)
{
    s_queue = queue;
    s_online = online;
    s_texts = texts;
    gml::GMLLeaderboardHooks& hooks = gml::LeaderboardHooks();
    // Starts from empty hooks, so those of a service now passed as null do not linger from an
    // earlier install.
    hooks = gml::GMLLeaderboardHooks();
    hooks.makeNamedPage = [](int32_t count, const std::vector<std::string>& names) -> std::shared_ptr<void> {
        // A negative count becomes an empty page instead of a huge unsigned size. Surplus names
        // are ignored: count 3 with five names uses the first three.
        auto page = std::make_shared<LeaderboardResult>(uint32_t(std::max(count, 0)));
        for (size_t i = 0; i < names.size() && i < page->GetCount(); ++i)
            page->SetName(uint32_t(i), names[i]);
        return page;
    };
    hooks.pageCount = [](const void* page) { return int32_t(static_cast<const LeaderboardResult*>(page)->GetCount()); };
    hooks.pageRow = [](const void* page, int32_t row) {
        auto* result = const_cast<LeaderboardResult*>(static_cast<const LeaderboardResult*>(page));
        gml::GMLLeaderboardRow out;
        out.name = result->GetName(uint32_t(row));
        // The page supplies only name and score; value and rank are reported as 0.
        out.value = 0;
        out.score = *result->GetValue(uint32_t(row));
        out.rank = 0;
        return out;
    };
    // The queue's hooks use s_queue without a null test, which holds because they are set only
    // here.
    if (queue) {
        LeaderboardQueue::SetSignedInNotification(&gml::LeaderboardBridge::NotifyLeaderboardSignedIn);
        hooks.cancelPending = [] {
            s_queue->CancelPending();
            prunePages();
        };
        hooks.downloadNamed = [](int32_t board, std::shared_ptr<void> page, gml::GMLLeaderboardHooks::NamedDone done) {
            // The order matters: the page is kept, then queued, then the list is pruned. Pruning
            // before the queue has its entry would drop the new page again.
            s_pages.push_back(page);
            s_queue->DownloadNamed(board, static_cast<LeaderboardResult*>(page.get()), done);
            prunePages();
        };
        hooks.downloadRange = [](int32_t board, int32_t firstRow, int32_t count) {
            auto page = std::make_shared<LeaderboardRange>(uint32_t(std::max(count, 0)));
            // Nobody else receives this page, so once the hook returns s_pages alone keeps it
            // alive.
            s_pages.push_back(page);
            s_queue->DownloadRange(board, firstRow, page.get(), nullptr);
            prunePages();
        };
        hooks.upload = [](int32_t board, int64_t score, int32_t detail0, int32_t detail1) {
            const int32_t details[2] = {detail0, detail1};
            // Passes the score as low and high 32-bit halves: 4294967298 becomes 2 and 1. Going
            // through unsigned keeps the bit pattern of negative scores.
            s_queue->Upload(board, uint32_t(uint64_t(score)), uint32_t(uint64_t(score) >> 32), details, nullptr);
        };
    }
    if (online) {
        hooks.signInFriends = [](gml::GMLLeaderboardHooks::FriendsDone done) {
            // Stored before the request, so the callback is in place even if the answer comes
            // during the call.
            s_friendsDone = done;
            s_online->SignInFriends(&friendsSignedIn, nullptr);
        };
        hooks.isConnected = [] { return s_online->IsAvailable(0, 0); };
    }
    hooks.showMessage = [](const char16_t* text, gml::GMLLeaderboardHooks::MessageClosed onClose) {
        return SystemMessage::Show(text, onClose);
    };
    if (texts)
        hooks.localizedString = [](int32_t id) { return s_texts->GetString(id); };
}

void RemoveLeaderboardBridgeHooks()
{
    // Hooks go first, so no script call can reach the pointers cleared below.
    gml::LeaderboardHooks() = gml::GMLLeaderboardHooks();
    // The notification was set only for a queue, so s_queue must be tested before it is cleared.
    if (s_queue)
        LeaderboardQueue::SetSignedInNotification(nullptr);
    s_pages.clear();
    s_queue = nullptr;
    s_online = nullptr;
    s_texts = nullptr;
    s_friendsDone = nullptr;
}
