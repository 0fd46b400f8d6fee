#include "host/shell/app/FrameLimiter.h"

#include "engine/core/threads/PThread.h"

namespace {

void yieldThread() { Quelm::PThread::sleep(0); }

} // namespace

FrameLimiter::FrameLimiter(Clock clock, Yield yield) : m_clock(clock), m_yield(yield ? yield : &yieldThread) {}

void FrameLimiter::Wait(int32_t framesPerSecond)
{
    double now = m_clock();
    if (!m_started) {
        m_started = true;
        m_last = now;
    }
    if (framesPerSecond <= 0)
        return;
    const double deadline = m_last + 1.0 / double(framesPerSecond);
    if (now >= deadline) {
        m_last = now;
        return;
    }
    // Yielding rather than sleeping whole milliseconds keeps the frame close to its deadline.
    while (now < deadline) {
        m_yield();
        now = m_clock();
    }
    m_last = deadline;
}
