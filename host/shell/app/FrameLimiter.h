#pragma once

#include <cstdint>

// Holds frames to a rate: each call returns once 1/n seconds have passed since the previous frame's deadline.
// A late frame is not caught up: the next frame's period starts when the late one ended.
class FrameLimiter {
public:
    using Clock = double (*)(); // seconds
    using Yield = void (*)();

    // yield null: give up the processor (a zero sleep) between clock reads.
    explicit FrameLimiter(Clock clock, Yield yield = nullptr);

    void Wait(int32_t framesPerSecond);

    void SetClock(Clock clock) { m_clock = clock; }
    double GetLastFrameTime() const { return m_last; }

private:
    Clock m_clock;
    Yield m_yield;
    double m_last = 0.0;
    bool m_started = false;
};
