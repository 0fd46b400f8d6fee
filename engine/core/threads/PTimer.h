#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"
#include "engine/core/reflection/PType.h"

namespace Quelm {

// The two time sources the engine clock combines: a millisecond tick that wraps at 2^32 and a high-resolution
// counter. The system one reads both from CLOCK_MONOTONIC; tests install their own.
class PTimerSource {
public:
    virtual ~PTimerSource() = default;
    // Asks for 5 ms tick resolution; false when the tick source cannot be used.
    virtual bool beginPeriod() = 0;
    virtual void endPeriod() = 0;
    virtual uint32_t tickMilliseconds() = 0;
    // False when there is no counter.
    virtual bool counterFrequency(int64_t* frequency) = 0;
    virtual int64_t counterValue() = 0;

    static PTimerSource* getSystem();
};

// The engine clock: seconds since initialize, never smaller than an earlier result. It follows the counter and
// pulls it back to the tick when the two drift apart by more than 2 ms.
class PTimer {
public:
    // 23 when neither source can be used; with one of them the clock runs on that one.
    static PResult initialize();
    static double getAbsoluteTime();
    static void terminate();

    // Installs the sources that initialize reads (null: the system's); returns the previous ones.
    static PTimerSource* setSource(PTimerSource* source);

    // Engine start-up takes the start time right after initialize.
    static void markStartTime();
    // Seconds since the engine started (script function "GetTime").
    static double GetTime();
};

// The wrapper class "PTimer" (size 1, no parent) whose one script function is GetTime.
template <>
struct PTypeDescriptorOf<PTimer> {
    static PClassDescriptor* get();
};

} // namespace Quelm
