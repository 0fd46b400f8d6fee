/*
 * Refuses all three kinds of request by returning false and drops the completion passed in without
 * calling it.
 */
#include "host/shell/saves/LeaderboardService.h"

bool LeaderboardService::UploadScore(int32_t, uint32_t, uint32_t, int32_t, int32_t, void (*)(int32_t))
{
    return false;
}

bool LeaderboardService::DownloadRange(int32_t, int32_t, LeaderboardRange*, void (*)(int32_t, uintptr_t))
{
    return false;
}

bool LeaderboardService::DownloadNamed(int32_t, LeaderboardResult*, void (*)(int32_t, uintptr_t)) { return false; }
