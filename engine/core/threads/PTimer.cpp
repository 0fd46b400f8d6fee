/*
 * Combines a wrapping millisecond tick and a high-resolution counter into one clock in seconds
 * that never runs backwards. PTimer::initialize records the zero point of both sources; after that
 * each getAbsoluteTime reads the tick, then the counter, and decides which of the two to follow.
 * Reading also changes the shared TimerState (wrap count, drift correction, last result), so even
 * a read takes the mutex. A source has to be installed before initialize, because setSource leaves
 * the recorded zero points untouched. GetTime is the same clock less the value that markStartTime
 * stored.
 */
#include "engine/core/threads/PTimer.h"

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/reflection/PClassDescriptorWrapper.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Quelm {

namespace {

class SystemTimerSource final : public PTimerSource {
public:
    bool beginPeriod() override { return true; }
    void endPeriod() override {}
    uint32_t tickMilliseconds() override { return static_cast<uint32_t>(nanoseconds() / 1000000); }
    bool counterFrequency(int64_t* frequency) override
    {
        *frequency = 1000000000;
        return true;
    }
    int64_t counterValue() override { return nanoseconds(); }

private:
    static int64_t nanoseconds()
    {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        // Widening the seconds first keeps the multiplication in 64 bits even where time_t is
        // narrower.
        return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
};

constexpr double kTwoPow32 = 4294967296.0;
// The drift limit is the single-precision value of 0.002 s.
constexpr double kDriftLimit = double(0.002f);

struct TimerState {
    std::mutex mutex; // the clock may be read from any thread
    PTimerSource* source = nullptr;
    bool tickAvailable = false;
    bool counterAvailable = false;
    double counterPeriod = 1.0;
    double startSeconds = 0.0;
    double tickBase = 0.0;
    uint32_t lastTick = 0;
    uint32_t wrapCount = 0;
    double correction = 0.0;
    double lastCounterTime = 0.0;
    double lastResult = 0.0;
};

TimerState& state()
{
    static TimerState s_state;
    return s_state;
}

PTimerSource* activeSource(TimerState& s) { return s.source ? s.source : PTimerSource::getSystem(); }

} // namespace

PTimerSource* PTimerSource::getSystem()
{
    static SystemTimerSource s_system;
    return &s_system;
}

PTimerSource* PTimer::setSource(PTimerSource* source)
{
    TimerState& s = state();
    std::lock_guard<std::mutex> hold(s.mutex);
    // The resolved source is returned, not the raw pointer, so the caller gets the system source
    // instead of null and can pass the result back to restore it.
    PTimerSource* previous = activeSource(s);
    s.source = source;
    return previous;
}

PResult PTimer::initialize()
{
    TimerState& s = state();
    std::lock_guard<std::mutex> hold(s.mutex);
    PTimerSource* source = activeSource(s);
    s.tickAvailable = source->beginPeriod();
    s.lastTick = source->tickMilliseconds();

    int64_t frequency = 1;
    int64_t start = 1;
    s.counterAvailable = source->counterFrequency(&frequency) && frequency > 0;
    if (!s.counterAvailable)
        frequency = 1;
    s.counterPeriod = 1.0 / double(frequency);
    if (s.counterAvailable)
        start = source->counterValue();
    s.startSeconds = double(start) * s.counterPeriod;

    // How often the 32-bit millisecond tick would have wrapped by the counter's start time.
    double wraps = std::trunc(s.startSeconds * 1000.0 / kTwoPow32);
    // Converting an out-of-range double to uint32_t is undefined, hence the test. A start at
    // 5,000,000 s is 5e9 ms, or 1.16 wraps, which gives 1.
    s.wrapCount = wraps > 0.0 && wraps < kTwoPow32 ? static_cast<uint32_t>(wraps) : 0;
    s.tickBase = double(s.wrapCount) * kTwoPow32 + double(s.lastTick);
    s.lastResult = 0.0;
    s.lastCounterTime = 0.0;
    s.correction = 0.0;
    return s.tickAvailable || s.counterAvailable ? PRESULT_OK : PRESULT_UNSUPPORTED;
}

double PTimer::getAbsoluteTime()
{
    TimerState& s = state();
    std::lock_guard<std::mutex> hold(s.mutex);
    PTimerSource* source = activeSource(s);

    uint32_t now = source->tickMilliseconds();
    // A tick below the previous one means one wrap: from 4294967290 to 5 the extended tick
    // advances by 11 ms. Two wraps between calls would count as one, so calls must lie less than
    // about 49.7 days apart.
    if (now < s.lastTick)
        ++s.wrapCount;
    s.lastTick = now;
    double tickSeconds = (double(s.wrapCount) * kTwoPow32 + double(now) - s.tickBase) / 1000.0;

    // Without a counter its reading stands still at the start, so only the tick moves the clock.
    double counterRaw = s.counterAvailable ? double(source->counterValue()) * s.counterPeriod : s.startSeconds;
    double counterSeconds = counterRaw - s.startSeconds - s.correction;
    double step = counterSeconds - s.lastCounterTime;
    s.lastCounterTime = counterSeconds;

    double candidate;
    if (s.tickAvailable) {
        if (step > 0.0) {
            double difference = counterSeconds - tickSeconds;
            // With the counter at 10.010 s and the tick at 10.000 s, the 0.010 s gap exceeds the
            // limit: this call returns the tick and later counter readings are lowered by 0.010.
            // The next step may then be negative, which selects the tick once more.
            if (std::fabs(difference) > kDriftLimit) {
                // Corrected from the next call on: the counter then continues from the tick's time.
                s.correction += difference;
                candidate = tickSeconds;
            } else {
                candidate = counterSeconds;
            }
        } else {
            candidate = tickSeconds;
        }
    } else {
        candidate = s.counterAvailable ? counterSeconds : tickSeconds;
    }
    // Switching between tick and counter can step back by a few milliseconds; the maximum holds
    // the clock still until the sources catch up.
    s.lastResult = std::max(candidate, s.lastResult);
    return s.lastResult;
}

void PTimer::terminate()
{
    TimerState& s = state();
    std::lock_guard<std::mutex> hold(s.mutex);
    activeSource(s)->endPeriod();
}

namespace {

double g_startTime = 0.0;

} // namespace

void PTimer::markStartTime() { g_startTime = getAbsoluteTime(); }

double PTimer::GetTime() { return getAbsoluteTime() - g_startTime; }

PClassDescriptor* PTypeDescriptorOf<PTimer>::get()
{
    static PClassDescriptorWrapper<PTimer> descriptor("PTimer", [](PClassDescriptor& d) {
        addFunction<&PTimer::GetTime>(d, "GetTime");
    });
    descriptor.ensureMembersRegistered();
    return &descriptor;
}

} // namespace Quelm
