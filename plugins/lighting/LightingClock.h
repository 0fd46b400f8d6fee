#pragma once

#include <cstdint>

namespace Lighting {

// The two clocks of the lights' timer; tests give their own.
class LightingClock {
public:
    virtual ~LightingClock() = default;
    // The process clock: milliseconds, only differences count.
    virtual std::int64_t processMilliseconds() = 0;
    // Calendar time in seconds.
    virtual std::int64_t calendarSeconds() = 0;
};

} // namespace Lighting
