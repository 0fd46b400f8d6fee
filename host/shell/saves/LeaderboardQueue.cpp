/*
 * Queues uploads and downloads for the leaderboard service, which works on the head of the list
 * while the entries behind it wait. Upload and Download append an entry or rewrite a waiting one
 * in place, then may raise a pump request; Pump hands the head to the service without removing it.
 * The service's answer comes back through a plain function and g_queue to the completion method
 * for its kind, which takes a finished entry off, tells its callback and asks for the next pump.
 * Save and the callbacks can re-enter m_lock while it is held, so it has to stay recursive.
 */
#include "host/shell/saves/LeaderboardQueue.h"

#include <cstdio>

#include "host/shell/saves/LeaderboardRange.h"
#include "host/shell/saves/LeaderboardResult.h"
#include "host/shell/saves/LeaderboardService.h"
#include "host/shell/system/OnlineService.h"
#include "host/shell/files/TextFile.h"
#include "host/shell/files/TextFileSlots.h"

using Quelm::PMutexLock;

namespace {

LeaderboardQueue* g_queue = nullptr; // the service's completions come back through it
void (*g_signedInNotification)() = nullptr;

// The service takes bare function pointers with no room for an object, so these forwarders find
// the queue through g_queue. An answer that arrives while g_queue is null is dropped.
void uploadDone(int32_t result)
{
    if (g_queue)
        g_queue->OnUploadDone(result);
}

void namedDownloaded(int32_t result, uintptr_t extra)
{
    if (g_queue)
        g_queue->OnNamedDownloaded(result, extra);
}

// No start position comes back from the service; OnRangeDownloaded adds it from the head entry,
// hence the extra argument in RangeCallback.
void rangeDownloaded(int32_t result, uintptr_t extra)
{
    if (g_queue)
        g_queue->OnRangeDownloaded(result, extra);
}

} // namespace

LeaderboardQueue::LeaderboardQueue(LeaderboardService& service, OnlineService& online, TextFileSlots& slots)
    : m_service(service), m_online(online), m_slots(slots)
{
    m_lock.initialize();
    m_online.AddListener(&LeaderboardQueue::OnServiceStateChanged);
    g_queue = this;
}

LeaderboardQueue::~LeaderboardQueue()
{
    m_lock.terminate();
    m_online.RemoveListener(&LeaderboardQueue::OnServiceStateChanged);
    // A queue constructed later has put itself into g_queue and must go on receiving the
    // completions.
    if (g_queue == this)
        g_queue = nullptr;
}

bool LeaderboardQueue::SignedIn() const { return m_online.GetState() == OnlineService::kSignedIn; }

// Raises a counter and does not call Pump itself, so asking from inside a completion starts no
// nested service call.
void LeaderboardQueue::RequestPump() { ++m_pumpRequests; }

// The list must not be empty. m_count is kept by hand, so each push or erase on m_entries needs
// its matching step.
void LeaderboardQueue::RemoveHead()
{
    m_entries.pop_front();
    --m_count;
}

// Replaces the first waiting upload of the same board with a lower score, otherwise appends. With
// 500 waiting, a 700 takes over that entry, while a 400 or another 500 is queued behind it.
// details must point to two words.
void LeaderboardQueue::Upload(int32_t board, uint32_t scoreLow, uint32_t scoreHigh, const int32_t* details,
                              LeaderboardEntry::UploadCallback callback)
{
    std::printf("Uploading score %i\n", board);
    PMutexLock hold(m_lock);
    // The halves join into one number so that the high word decides first: low 5 and high 1 give
    // 4294967301, which beats any score with high 0.
    const uint64_t score = uint64_t(scoreLow) | uint64_t(scoreHigh) << 32;
    if (!m_entries.empty()) {
        // The search starts at the second entry because the head may already be with the service,
        // and its completion must still find the values that were sent.
        for (auto it = std::next(m_entries.begin()); it != m_entries.end(); ++it) {
            LeaderboardEntry& waiting = *it;
            if (waiting.kind != LeaderboardEntry::kUpload || waiting.board != board || waiting.Score() >= score)
                continue;
            // A better score takes over the waiting upload of its board.
            if (waiting.callback)
                reinterpret_cast<LeaderboardEntry::UploadCallback>(waiting.callback)(-1);
            waiting.a = scoreLow;
            waiting.b = scoreHigh;
            waiting.c = details[0];
            waiting.d = details[1];
            waiting.callback = reinterpret_cast<void*>(callback);
            if (SignedIn())
                RequestPump();
            return;
        }
    }
    LeaderboardEntry entry;
    entry.board = board;
    entry.kind = LeaderboardEntry::kUpload;
    entry.callback = reinterpret_cast<void*>(callback);
    entry.a = scoreLow;
    entry.b = scoreHigh;
    entry.c = details[0];
    entry.d = details[1];
    m_entries.push_back(entry);
    ++m_count;
    Save();
    // True for the first appended upload of this queue's life, which therefore asks for a pump
    // even when signed out. An upload that takes over a waiting entry returns earlier and leaves
    // the flag alone.
    const bool first = m_pumpOnNextUpload;
    m_pumpOnNextUpload = false;
    if (SignedIn() || first)
        RequestPump();
}

// The callback is stored as a bare pointer and cast back according to kind, so kind and callback
// type must match. Only the page's address is kept: the page has to outlive the entry.
void LeaderboardQueue::DownloadRange(int32_t board, int32_t start, LeaderboardRange* page,
                                     LeaderboardEntry::RangeCallback callback)
{
    std::printf("Downloading range score %i %i\n", board, start);
    Download(LeaderboardEntry::kDownloadRange, board, start, page, reinterpret_cast<void*>(callback));
}

void LeaderboardQueue::DownloadNamed(int32_t board, LeaderboardResult* page,
                                     LeaderboardEntry::NamedCallback callback)
{
    std::printf("Downloading named score %i\n", board);
    Download(LeaderboardEntry::kDownloadNamed, board, 0, page, reinterpret_cast<void*>(callback));
}

// Keeps at most one download waiting behind the head. With downloads A at the head and B waiting,
// a request for C marks A cancelled, tells B's callback -1 and turns B's entry into C, so the
// count stays 2.
void LeaderboardQueue::Download(int32_t kind, int32_t board, int32_t start, void* page, void* callback)
{
    PMutexLock hold(m_lock);
    if (!m_entries.empty()) {
        // The head is flagged rather than removed, since the service may still be filling its
        // page. Its own completion takes it off later and reports -1.
        if (m_entries.front().IsDownload())
            m_entries.front().cancelled = true;
        for (auto it = std::next(m_entries.begin()); it != m_entries.end(); ++it) {
            if (!it->IsDownload())
                continue;
            // The waiting download is told it was superseded and now carries the new request.
            CancelEntry(*it);
            // The new values go in after CancelEntry, which needs the old kind, page and start
            // position to tell the old callback.
            it->board = board;
            it->a = reinterpret_cast<uintptr_t>(page);
            it->c = kind == LeaderboardEntry::kDownloadRange ? start : 0;
            it->callback = callback;
            it->kind = kind;
            it->cancelled = false;
            if (SignedIn())
                RequestPump();
            return;
        }
    }
    LeaderboardEntry entry;
    entry.board = board;
    entry.kind = kind;
    entry.callback = callback;
    entry.a = reinterpret_cast<uintptr_t>(page);
    entry.c = kind == LeaderboardEntry::kDownloadRange ? start : 0;
    m_entries.push_back(entry);
    ++m_count;
    RequestPump();
}

void LeaderboardQueue::CancelPending()
{
    PMutexLock hold(m_lock);
    if (m_entries.empty())
        return;
    if (m_entries.front().IsDownload())
        m_entries.front().cancelled = true;
    // At most one download waits behind the head, so the first match ends the search. Returning
    // right after the erase also matters because the iterator is no longer valid.
    for (auto it = std::next(m_entries.begin()); it != m_entries.end(); ++it) {
        if (it->IsDownload()) {
            CancelEntry(*it);
            m_entries.erase(it);
            --m_count;
            return;
        }
    }
}

// Tells a download's callback -1 and leaves the entry in the list for the caller to reuse or
// erase. An upload is just logged; its callback is not called here.
void LeaderboardQueue::CancelEntry(LeaderboardEntry& entry)
{
    std::printf("Canceling entry: lb %i op %i", entry.board, entry.kind);
    if (entry.kind == LeaderboardEntry::kDownloadNamed) {
        if (entry.callback)
            reinterpret_cast<LeaderboardEntry::NamedCallback>(entry.callback)(-1, entry.a);
        // Cleared so that the same callback cannot be told again through this entry.
        entry.callback = nullptr;
    } else if (entry.kind == LeaderboardEntry::kDownloadRange) {
        std::printf(" %i", entry.c);
        if (entry.callback) {
            std::printf(" With callback");
            reinterpret_cast<LeaderboardEntry::RangeCallback>(entry.callback)(-1, entry.a, entry.c);
        }
        entry.callback = nullptr;
    }
    std::printf("\n");
}

// Writes four lines per upload, the head's included: board, score, first detail, second detail.
// Upload and OnUploadDone call it with the lock already held.
void LeaderboardQueue::Save()
{
    PMutexLock hold(m_lock);
    TextFile* file = m_slots.OpenFile(kFileName, TextFile::kModeWrite);
    if (!file)
        return;
    for (const LeaderboardEntry& entry : m_entries) {
        if (entry.kind != LeaderboardEntry::kUpload)
            continue;
        uint8_t score[8];
        const uint64_t value = entry.Score();
        // Lowest byte first, whatever the machine's byte order: a score of 258 is stored as 2, 1
        // and six zeros. These are raw bytes, so the score line is not readable text.
        for (int i = 0; i < 8; ++i)
            score[i] = uint8_t(value >> (8 * i));
        file->WriteInt(entry.board);
        file->WriteNewline();
        file->Write(score, sizeof score);
        file->WriteNewline();
        file->WriteInt(entry.c);
        file->WriteNewline();
        file->WriteInt(entry.d);
        file->WriteNewline();
    }
    m_slots.CloseFile(file);
}

void LeaderboardQueue::Update() { m_service.Update(); }

void LeaderboardQueue::Pump(int32_t state)
{
    if (state != 1 || !m_online.IsAvailable(1663, 0) || m_entries.empty())
        return;
    // The head stays in the list while it is served, because the completions identify their entry
    // by its position there.
    const LeaderboardEntry& head = m_entries.front();
    switch (head.kind) {
    case LeaderboardEntry::kUpload:
        m_service.UploadScore(head.board, uint32_t(head.a), head.b, head.c, head.d, uploadDone);
        break;
    case LeaderboardEntry::kDownloadNamed:
        m_service.DownloadNamed(head.board, reinterpret_cast<LeaderboardResult*>(head.a), namedDownloaded);
        break;
    default:
        m_service.DownloadRange(head.board, head.c, reinterpret_cast<LeaderboardRange*>(head.a), rangeDownloaded);
        break;
    }
}

void LeaderboardQueue::OnUploadDone(int32_t result)
{
    PMutexLock hold(m_lock);
    // Mended: a completion with nothing served is ignored.
    if (m_entries.empty() || m_entries.front().kind != LeaderboardEntry::kUpload)
        return;
    // Copied because RemoveHead destroys the entry, while its callback is still needed below.
    const LeaderboardEntry head = m_entries.front();
    if (result >= 0)
        RemoveHead(); // a failed upload stays at the head
    // Saved after the removal, so a finished upload is gone from the file before its callback
    // runs.
    Save();
    if (head.callback)
        reinterpret_cast<LeaderboardEntry::UploadCallback>(head.callback)(result);
    // After a failure no pump is requested here. The entry keeps its callback, which is told the
    // result of each further attempt.
    if (result >= 0)
        RequestPump();
}

// Unlike an upload, a download leaves the queue whether it succeeded or failed; there is no retry
// from here.
void LeaderboardQueue::OnNamedDownloaded(int32_t result, uintptr_t extra)
{
    PMutexLock hold(m_lock);
    if (m_entries.empty() || m_entries.front().kind != LeaderboardEntry::kDownloadNamed)
        return;
    const LeaderboardEntry head = m_entries.front();
    RemoveHead();
    std::printf("Downloading named score completed %i %i %i", result, head.board, int32_t(head.cancelled));
    if (head.callback) {
        std::printf(" has callback cancelled %i", int32_t(head.cancelled));
        reinterpret_cast<LeaderboardEntry::NamedCallback>(head.callback)(head.cancelled ? -1 : result, extra);
    }
    std::printf("\n");
    // The service's own result decides, not the cancelled flag: a cancelled download that ended
    // with 0 gives its callback -1 and still lets the next entry be pumped.
    if (result >= 0)
        RequestPump();
}

void LeaderboardQueue::OnRangeDownloaded(int32_t result, uintptr_t extra)
{
    {
        PMutexLock hold(m_lock);
        if (m_entries.empty() || m_entries.front().kind != LeaderboardEntry::kDownloadRange)
            return;
        const LeaderboardEntry head = m_entries.front();
        RemoveHead();
        // The page pointer is read for the log's row count, with 0 for a null page. The callback
        // gets extra from the service instead.
        const auto* page = reinterpret_cast<const LeaderboardRange*>(head.a);
        std::printf("Downloading ranged score completed %i start %i leaderboard %i range %i", result, head.c,
                    head.board, page ? int32_t(page->GetCount()) : 0);
        if (head.callback) {
            std::printf(" has callback");
            reinterpret_cast<LeaderboardEntry::RangeCallback>(head.callback)(head.cancelled ? -1 : result, extra,
                                                                            head.c);
            std::printf(" finished callback");
        }
        if (result >= 0)
            RequestPump();
    }
    std::printf(" popped\n");
}

// Static, so that it can be registered as a plain listener. Only the step into the signed-in state
// counts; a repeated signed-in report tells nothing.
void LeaderboardQueue::OnServiceStateChanged(int32_t newState, int32_t oldState)
{
    if (newState == OnlineService::kSignedIn && oldState != OnlineService::kSignedIn && g_signedInNotification)
        g_signedInNotification();
}

void LeaderboardQueue::SetSignedInNotification(void (*notify)()) { g_signedInNotification = notify; }
