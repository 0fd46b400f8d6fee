#pragma once

#include <cstdint>
#include <list>

#include "engine/core/threads/PMutex.h"
#include "host/shell/saves/LeaderboardEntry.h"

class LeaderboardRange;
class LeaderboardResult;
class LeaderboardService;
class OnlineService;
class TextFileSlots;

// The game's leaderboard requests, oldest first: the head is the one the service serves, the others wait. A
// better score replaces a worse waiting upload of its board, a new download replaces the waiting download, and
// the waiting uploads are kept in the virtual file "LeaderboardQueue.dat" (nothing reads it back). Every operation
// and completion runs under one recursive lock, so callbacks may call back into the queue.
class LeaderboardQueue {
public:
    static constexpr const char* kFileName = "LeaderboardQueue.dat";

    LeaderboardQueue(LeaderboardService& service, OnlineService& online, TextFileSlots& slots);
    LeaderboardQueue(const LeaderboardQueue&) = delete;
    LeaderboardQueue& operator=(const LeaderboardQueue&) = delete;
    // Deletes every entry without telling any callback.
    ~LeaderboardQueue();

    void Upload(int32_t board, uint32_t scoreLow, uint32_t scoreHigh, const int32_t* details,
                LeaderboardEntry::UploadCallback callback);
    void DownloadRange(int32_t board, int32_t start, LeaderboardRange* page, LeaderboardEntry::RangeCallback callback);
    void DownloadNamed(int32_t board, LeaderboardResult* page, LeaderboardEntry::NamedCallback callback);
    // Marks a download at the head cancelled and drops the download waiting behind it.
    void CancelPending();
    // Rewrites the queue file with the waiting uploads.
    void Save();
    // Every frame.
    void Update();

    // Starts the head with the service (state 1 only).
    void Pump(int32_t state);
    void OnUploadDone(int32_t result);
    void OnNamedDownloaded(int32_t result, uintptr_t extra);
    void OnRangeDownloaded(int32_t result, uintptr_t extra);
    // An online state change: a sign-in tells the leaderboard bridge.
    static void OnServiceStateChanged(int32_t newState, int32_t oldState);
    // The bridge's signed-in notification, which the bridge installs; none: nothing is told.
    static void SetSignedInNotification(void (*notify)());

    int32_t GetCount() const { return m_count; }
    const std::list<LeaderboardEntry>& GetEntries() const { return m_entries; }
    // How often the pump was asked for; the platform's run-when-ready hook does nothing with it.
    int32_t GetPumpRequests() const { return m_pumpRequests; }

private:
    void CancelEntry(LeaderboardEntry& entry);
    void RequestPump();
    void RemoveHead();
    void Download(int32_t kind, int32_t board, int32_t start, void* page, void* callback);
    bool SignedIn() const;

    LeaderboardService& m_service;
    OnlineService& m_online;
    TextFileSlots& m_slots;
    std::list<LeaderboardEntry> m_entries;
    int32_t m_count = 0;
    Quelm::PMutex m_lock;
    bool m_pumpOnNextUpload = true;
    int32_t m_pumpRequests = 0;
};
