#include "host/shell/app/FrameLimiter.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/core/threads/PThread.h"

namespace {

// The margin never falls below this (the cost of a few clock reads and yields) nor above half a frame.
constexpr double kLeastMargin = 50e-6;
// Weights of a new wake-up measurement in the smoothed mean and deviation.
constexpr double kMeanGain = 1.0 / 8.0;
constexpr double kDeviationGain = 1.0 / 4.0;

void yieldThread() { Quelm::PThread::sleep(0); }

void sleepSeconds(double seconds)
{
    if (!(seconds > 0.0))
        return;
    timespec length;
    length.tv_sec = time_t(seconds);
    length.tv_nsec = long((seconds - double(length.tv_sec)) * 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &length, &length) != 0) {
        // Interrupted by a signal: sleep the rest.
    }
}

} // namespace

FrameLimiter::FrameLimiter(Clock clock, Yield yield, Sleep sleep)
    : m_clock(clock), m_yield(yield ? yield : &yieldThread), m_sleep(sleep ? sleep : &sleepSeconds)
{
}

double FrameLimiter::GetSleepMargin() const { return std::max(kLeastMargin, m_wakeMean + 4.0 * m_wakeDeviation); }

void FrameLimiter::MeasureWakeUp(double lateBy)
{
    const double error = lateBy - m_wakeMean;
    m_wakeMean += kMeanGain * error;
    m_wakeDeviation += kDeviationGain * (std::fabs(error) - m_wakeDeviation);
}

void FrameLimiter::Wait(int32_t framesPerSecond)
{
    double now = m_clock();
    if (!m_started) {
        m_started = true;
        m_last = now;
    }
    if (framesPerSecond <= 0)
        return;
    const double period = 1.0 / double(framesPerSecond);
    const double deadline = m_last + period;
    if (now >= deadline) {
        m_last = now;
        return;
    }
    // Sleep whatever lies beyond the margin; the yield loop then meets the deadline closely, as whole-millisecond
    // sleeps could not.
    const double margin = std::min(GetSleepMargin(), period * 0.5);
    const double wakeAt = deadline - margin;
    if (now < wakeAt) {
        m_sleep(wakeAt - now);
        now = m_clock();
        MeasureWakeUp(std::max(now - wakeAt, 0.0));
    }
    while (now < deadline) {
        m_yield();
        now = m_clock();
    }
    m_last = deadline;
}
