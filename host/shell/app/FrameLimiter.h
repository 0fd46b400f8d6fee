#pragma once

#include <cstdint>

// Holds frames to a rate: each call returns once 1/n seconds have passed since the previous frame's deadline.
// A late frame is not caught up: the next frame's period starts when the late one ended.
//
// The wait sleeps until a margin before the deadline and yields between clock reads for the rest, so that the
// frame neither burns a core nor overshoots by a sleep's wake-up delay. The margin is measured: it follows how
// late the sleeps of the previous frames woke (a smoothed mean plus four times the smoothed deviation).
class FrameLimiter {
public:
    using Clock = double (*)(); // seconds
    using Yield = void (*)();
    using Sleep = void (*)(double seconds);

    // yield null: give up the processor (a zero sleep) between clock reads; sleep null: a sleep with microsecond
    // precision.
    explicit FrameLimiter(Clock clock, Yield yield = nullptr, Sleep sleep = nullptr);

    void Wait(int32_t framesPerSecond);

    void SetClock(Clock clock) { m_clock = clock; }
    double GetLastFrameTime() const { return m_last; }
    // What the next wait leaves to the yield loop, in seconds.
    double GetSleepMargin() const;

private:
    void MeasureWakeUp(double lateBy);

    Clock m_clock;
    Yield m_yield;
    Sleep m_sleep;
    double m_last = 0.0;
    bool m_started = false;
    // How late sleeps wake: smoothed mean and mean deviation, in seconds. The first frames start from a
    // deviation of a millisecond, the grain of the sleeps the yield loop replaced, until wake-ups are measured.
    double m_wakeMean = 0.0;
    double m_wakeDeviation = 0.001;
};
