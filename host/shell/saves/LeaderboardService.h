#pragma once

#include <cstdint>

#include "host/shell/saves/LeaderboardEntry.h"

class LeaderboardRange;
class LeaderboardResult;

// The platform's leaderboard service. None is present on this platform: every start is refused at once and no
// completion ever comes.
class LeaderboardService {
public:
    bool UploadScore(int32_t board, uint32_t scoreLow, uint32_t scoreHigh, int32_t detail0, int32_t detail1,
                     void (*done)(int32_t result));
    bool DownloadRange(int32_t board, int32_t start, LeaderboardRange* page, void (*done)(int32_t, uintptr_t));
    bool DownloadNamed(int32_t board, LeaderboardResult* page, void (*done)(int32_t, uintptr_t));
    // Called every frame; nothing to do.
    void Update() {}
};
