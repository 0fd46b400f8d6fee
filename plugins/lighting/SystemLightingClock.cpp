/*
 * Reads the system's clocks for the lighting timer; the steady one never runs backwards, even when
 * the calendar time is changed.
 */
#include "plugins/lighting/SystemLightingClock.h"

#include <chrono>
#include <ctime>

namespace Lighting {

std::int64_t SystemLightingClock::processMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

std::int64_t SystemLightingClock::calendarSeconds() { return std::int64_t(std::time(nullptr)); }

} // namespace Lighting
