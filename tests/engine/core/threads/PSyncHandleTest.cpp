/*
 * Tests events and semaphores through their return codes and through waitFor with a time of zero,
 * which asks for the state without blocking. That question is itself a wait: on an auto-reset
 * event or a semaphore, success uses up the signal or one unit, so the order of the checks
 * matters. The remaining tests cover waking several threads, handles that were never created, and
 * the count limits of a semaphore.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/threads/PEvent.h"
#include "engine/core/threads/PSemaphore.h"

using namespace Quelm;
using namespace std::chrono_literals;

namespace {

// One combination of creation flags with the behaviour it must give.
struct EventCase {
    const char* label;
    uint32_t flags;
    bool startsSet;
    bool waitConsumes;
};

class PEventKinds : public testing::TestWithParam<EventCase> {};

} // namespace

TEST_P(PEventKinds, StartStateAndWhetherAWaitConsumesTheSignal)
{
    const EventCase& c = GetParam();
    PEvent event;
    ASSERT_EQ(event.create(c.flags), PRESULT_OK);
    EXPECT_TRUE(event.isCreated());
    // For an auto-reset event that starts set, this wait already consumes the start signal, so the
    // set below begins from a clear event. A manual-reset one stays set.
    EXPECT_EQ(event.waitFor(0ms), c.startsSet);

    ASSERT_EQ(event.set(), PRESULT_OK);
    EXPECT_EQ(event.wait(), PRESULT_OK);
    EXPECT_EQ(event.waitFor(0ms), !c.waitConsumes) << "a second wait after one set";

    // In the auto-reset cases the event is already clear here, and reset must still succeed.
    ASSERT_EQ(event.reset(), PRESULT_OK);
    EXPECT_FALSE(event.waitFor(0ms)) << "reset clears the signal";
    EXPECT_EQ(event.close(), PRESULT_OK);
    EXPECT_FALSE(event.isCreated());
}

// Covers the four combinations of the two flags. The label becomes part of the test's name, so it
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PEventKinds,
    testing::Values(EventCase{"AutoReset", PEVENT_AUTO_RESET, false, true},
        EventCase{"ManualResetInitiallySet", PEVENT_INITIALLY_SET, true, false},
        EventCase{"ManualReset", 0, false, false},
        EventCase{"AutoResetInitiallySet", PEVENT_AUTO_RESET | PEVENT_INITIALLY_SET, true, true}),
    [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.label); });

TEST(PEvent, ManualSetWakesEveryWaiterOnOtherThreads)
{
    PEvent event;
    // With no flags the event is manual-reset and starts clear. An auto-reset event would let only
    // one waiter through, and one of the joins below would hang.
    ASSERT_EQ(event.create(0), PRESULT_OK);
    std::thread a([&] { EXPECT_EQ(event.wait(), PRESULT_OK); });
    std::thread b([&] { EXPECT_EQ(event.wait(), PRESULT_OK); });
    // Gives both threads time to block first. The result does not hang on it, because a late
    // thread finds the event still set.
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(event.set(), PRESULT_OK);
    a.join();
    b.join();
}

TEST(PSyncHandle, UncreatedHandlesFailInsteadOfPretending)
{
    PEvent event;
    PSemaphore semaphore;
    EXPECT_EQ(event.wait(), PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(event.set(), PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(event.reset(), PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(semaphore.wait(), PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(semaphore.release(1, nullptr), PRESULT_UNKNOWN_ERROR);
    EXPECT_FALSE(semaphore.waitFor(0ms));
}

TEST(PSemaphore, MaximumIsClampedAndCreationChecksItsCounts)
{
    PSemaphore semaphore;
    // The largest unsigned value is cut to 0x7fffffff, the highest count a signed 32-bit number
    // can hold.
    ASSERT_EQ(semaphore.create(0, 0xffffffffu), PRESULT_OK);
    EXPECT_EQ(semaphore.getMaximum(), 0x7fffffffu);
    EXPECT_EQ(semaphore.create(0, 0), PRESULT_UNKNOWN_ERROR) << "maximum 0";
    EXPECT_EQ(semaphore.create(3, 2), PRESULT_UNKNOWN_ERROR) << "initial count above the maximum";
}

TEST(PSemaphore, ReleaseStopsAtTheMaximumAndEachWaitTakesOneUnit)
{
    PSemaphore semaphore;
    ASSERT_EQ(semaphore.create(1, 3), PRESULT_OK);
    // A value no release here can report, so the checks show that the call really wrote it.
    uint32_t previous = 99;
    ASSERT_EQ(semaphore.release(2, &previous), PRESULT_OK);
    EXPECT_EQ(previous, 1u);
    // The count is 1 + 2 = 3, already the maximum. The refused release still reports that count
    // but does not change it, as the three successful waits below confirm.
    EXPECT_EQ(semaphore.release(1, &previous), PRESULT_UNKNOWN_ERROR) << "past the maximum of 3";
    EXPECT_EQ(previous, 3u);
    EXPECT_EQ(semaphore.release(0, nullptr), PRESULT_UNKNOWN_ERROR) << "releasing nothing";
    for (int unit = 0; unit < 3; ++unit)
        EXPECT_TRUE(semaphore.waitFor(0ms)) << "unit " << unit;
    EXPECT_FALSE(semaphore.waitFor(0ms)) << "the failed release added nothing";
}

TEST(PSemaphore, ReleaseByCountWakesThatManyWaiters)
{
    PSemaphore semaphore;
    ASSERT_EQ(semaphore.create(0, 4), PRESULT_OK);
    std::thread waiters[4];
    for (auto& waiter : waiters)
        waiter = std::thread([&] { EXPECT_EQ(semaphore.wait(), PRESULT_OK); });
    // The waiters may block before or after this release: units stay in the semaphore until taken,
    // so each of the four gets one and none is left.
    ASSERT_EQ(semaphore.release(4, nullptr), PRESULT_OK);
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_FALSE(semaphore.waitFor(0ms));
}
