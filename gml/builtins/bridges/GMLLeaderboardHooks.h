#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gml {

// A result page of a named download as the bridge reads it.
struct GMLLeaderboardRow {
    std::string name;
    int64_t value = 0;
    int64_t score = 0;
    int32_t rank = 0;
};

// What the leaderboard bridge reaches of the host: the leaderboard queue, the online service's friends sign-in and
// connection check, the system message and the localisation table. Pages are the host's; the bridge holds them
// only through shared handles, and the host keeps a share while a queued download refers to one. Unset hooks make
// the bridge's requests go nowhere.
struct GMLLeaderboardHooks {
    using NamedDone = void (*)(int32_t result, uintptr_t extra);
    using FriendsDone = void (*)(int32_t result, int32_t count);
    using MessageClosed = void (*)();

    // LeaderboardQueue::CancelPending.
    void (*cancelPending)() = nullptr;
    // A named-download page of count rows; the first names are given, the others stay empty.
    std::shared_ptr<void> (*makeNamedPage)(int32_t count, const std::vector<std::string>& names) = nullptr;
    // The rows of a page made by makeNamedPage.
    int32_t (*pageCount)(const void* page) = nullptr;
    GMLLeaderboardRow (*pageRow)(const void* page, int32_t row) = nullptr;
    // LeaderboardQueue::DownloadNamed into the page.
    void (*downloadNamed)(int32_t board, std::shared_ptr<void> page, NamedDone done) = nullptr;
    // LeaderboardQueue::DownloadRange into a new page of count values that the host owns.
    void (*downloadRange)(int32_t board, int32_t firstRow, int32_t count) = nullptr;
    // LeaderboardQueue::Upload (no completion).
    void (*upload)(int32_t board, int64_t score, int32_t detail0, int32_t detail1) = nullptr;
    // OnlineService::SignInFriends; it may answer at once, on the calling thread.
    void (*signInFriends)(FriendsDone done) = nullptr;
    // The online service's connection check.
    bool (*isConnected)() = nullptr;
    // SystemMessage::Show.
    int32_t (*showMessage)(const char16_t* text, MessageClosed onClose) = nullptr;
    // LocalizationTable::GetString: "" for an id without text.
    std::u16string (*localizedString)(int32_t id) = nullptr;
};

// The installed hooks; assign members directly.
GMLLeaderboardHooks& LeaderboardHooks();

} // namespace gml
