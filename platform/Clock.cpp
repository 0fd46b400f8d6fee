/*
 * Reads the monotonic clock as seconds in a double, and blocks the calling thread for at least a
 * given time.
 */
#include "platform/Clock.h"

#include <ctime>
#include <thread>

namespace Platform {

std::chrono::duration<double> monotonicTime()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::duration<double>(double(now.tv_sec) + double(now.tv_nsec) * 1e-9);
}

void sleepFor(std::chrono::microseconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace Platform
