#include <gtest/gtest.h>

#include <vector>

#include "engine/core/threads/PTimer.h"

using namespace Quelm;

namespace {

// Sources whose readings the test moves by hand; the counter ticks in microseconds.
struct FakeSource : PTimerSource {
    bool tickAvailable = true;
    bool counterAvailable = true;
    uint32_t tick = 0;
    int64_t counter = 0;
    int endPeriods = 0;

    bool beginPeriod() override { return tickAvailable; }
    void endPeriod() override { ++endPeriods; }
    uint32_t tickMilliseconds() override { return tick; }
    bool counterFrequency(int64_t* frequency) override
    {
        *frequency = 1000000;
        return counterAvailable;
    }
    int64_t counterValue() override { return counter; }
};

struct Reading {
    int64_t tickMs;    // tick elapsed since initialise
    int64_t counterUs; // counter elapsed since initialise
    double expected;   // seconds
};

struct ClockCase {
    const char* label;
    bool tickAvailable;
    bool counterAvailable;
    uint32_t startTick;
    std::vector<Reading> readings;
};

class PTimerClock : public testing::TestWithParam<ClockCase> {
protected:
    void SetUp() override { previous = PTimer::setSource(&source); }
    void TearDown() override { PTimer::setSource(previous == PTimerSource::getSystem() ? nullptr : previous); }
    FakeSource source;
    PTimerSource* previous = nullptr;
};

} // namespace

TEST_P(PTimerClock, FollowsTheRulesForDriftWrapAndJumps)
{
    const ClockCase& c = GetParam();
    source.tickAvailable = c.tickAvailable;
    source.counterAvailable = c.counterAvailable;
    source.tick = c.startTick;
    const int64_t counterStart = 123456789;
    source.counter = counterStart;
    ASSERT_EQ(PTimer::initialize(), PRESULT_OK);

    double last = 0.0;
    for (size_t i = 0; i < c.readings.size(); ++i) {
        const Reading& r = c.readings[i];
        source.tick = c.startTick + static_cast<uint32_t>(r.tickMs); // wraps like the real tick
        source.counter = counterStart + r.counterUs;
        double now = PTimer::getAbsoluteTime();
        EXPECT_NEAR(now, r.expected, 1e-9) << "reading " << i;
        EXPECT_GE(now, last) << "reading " << i << " went back";
        last = now;
    }
    PTimer::terminate();
    EXPECT_EQ(source.endPeriods, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PTimerClock,
    testing::Values(
        // Within 2 ms of the tick the counter's finer reading is the time.
        ClockCase{"SmallDriftKeepsTheCounter", true, true, 5000, {{10, 11500, 0.0115}, {21, 20000, 0.020}}},
        // The tick wraps from 0xffffffff to a small value between two readings and the time still grows.
        ClockCase{"TickWrapWithBothSources", true, true, 0xFFFFFF00u, {{200, 200000, 0.2}, {1000, 1000000, 1.0}}},
        ClockCase{"TickWrapTickOnly", true, false, 0xFFFFFFF0u, {{10, 0, 0.010}, {30, 0, 0.030}, {2000, 0, 2.0}}},
        // The counter jumps 1 s ahead: that reading is the tick's, and later ones continue smoothly from it.
        ClockCase{"CounterJumpsOneSecond", true, true, 0,
            {{10, 10000, 0.010}, {20, 1020000, 0.020}, {30, 1030000, 0.030}, {40, 1040000, 0.040}}},
        // A counter that stands still or goes back hands over to the tick; a result never goes below an
        // earlier one.
        ClockCase{"CounterStandsStillOrGoesBack", true, true, 0,
            {{10, 10000, 0.010}, {11, 10000, 0.011}, {12, 5000, 0.012}}},
        ClockCase{"CounterOnlyGoingBackNeverLowersTheTime", false, true, 0,
            {{0, 10000, 0.010}, {0, 9000, 0.010}, {0, 20000, 0.020}}},
        ClockCase{"CounterOnly", false, true, 7, {{0, 1500, 0.0015}, {999, 2500, 0.0025}}}),
    [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.label); });

TEST(PTimer, InitializeFailsOnlyWithoutEitherSource)
{
    struct Row {
        bool tick, counter;
        PResult expected;
    } rows[] = {{true, true, PRESULT_OK}, {true, false, PRESULT_OK}, {false, true, PRESULT_OK},
        {false, false, PRESULT_UNSUPPORTED}};
    FakeSource source;
    PTimerSource* previous = PTimer::setSource(&source);
    for (const Row& row : rows) {
        source.tickAvailable = row.tick;
        source.counterAvailable = row.counter;
        EXPECT_EQ(PTimer::initialize(), row.expected) << "tick " << row.tick << " counter " << row.counter;
    }
    PTimer::setSource(previous == PTimerSource::getSystem() ? nullptr : previous);
}

TEST(PTimer, SystemClockStartsNearZeroAndNeverGoesBack)
{
    ASSERT_EQ(PTimer::initialize(), PRESULT_OK);
    double last = PTimer::getAbsoluteTime();
    EXPECT_GE(last, 0.0);
    EXPECT_LT(last, 1.0);
    for (int i = 0; i < 1000; ++i) {
        double now = PTimer::getAbsoluteTime();
        ASSERT_GE(now, last);
        last = now;
    }
    PTimer::terminate();
}
