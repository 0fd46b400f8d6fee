#pragma once

#include <cstdint>

// One pending leaderboard operation of the LeaderboardQueue.
struct LeaderboardEntry {
    static constexpr int32_t kUpload = 0;
    static constexpr int32_t kDownloadNamed = 1;
    static constexpr int32_t kDownloadRange = 2;

    // Completions: an upload gets (result); a named download (result, extra); a range download (result, extra,
    // start position). -1 means cancelled or superseded.
    using UploadCallback = void (*)(int32_t result);
    // The extra word carries the result page when an entry is cancelled, hence pointer-sized here.
    using NamedCallback = void (*)(int32_t result, uintptr_t extra);
    using RangeCallback = void (*)(int32_t result, uintptr_t extra, int32_t start);

    int32_t board = 0;
    bool cancelled = false;
    int32_t kind = kUpload;
    void* callback = nullptr; // one of the three kinds above, by kind
    // Upload: the score's low word. Download: the result page the service fills.
    uintptr_t a = 0;
    // Upload: the score's high word.
    uint32_t b = 0;
    // Upload: the first detail word. Range download: the start position.
    int32_t c = 0;
    // Upload: the second detail word.
    int32_t d = 0;

    bool IsDownload() const { return kind != kUpload; }
    // Scores compare as unsigned 64-bit numbers.
    uint64_t Score() const { return uint64_t(uint32_t(a)) | uint64_t(b) << 32; }
};
