/*
 * Checks the count that keeps a writer off a buffer while queued draws still use it. addUse raises
 * and lowers the count from either thread, and waitUntilUnused returns once it is zero or less.
 * Before it blocks, the wait calls the registered submitter, since the draws it waits for may
 * still be unsubmitted on its own thread. Watchdogs end tests whose wait would hang.
 */
#include "engine/gl/PUseCount.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/Watchdog.h"

using namespace Quelm::PRendering;

TEST(PUseCount, AddsAndRemovesUsesFromTwoThreads)
{
    int32_t count = 0;
    std::thread other([&] {
        for (int i = 0; i < 10000; ++i)
            addUse(count, 1);
    });
    for (int i = 0; i < 10000; ++i)
        addUse(count, -1);
    other.join();
    EXPECT_EQ(readUseCount(count), 0) << "no update is lost between the recording and the render thread";
}

TEST(PUseCount, WaitReturnsOnlyOnceTheOtherThreadDropsTheLastUse)
{
    int32_t count = 0;
    addUse(count, 2);
    std::atomic<bool> waited{false};
    const kit::Watchdog watchdog("the writer's wait did not return once the last use was dropped");
    std::thread writer([&] {
        waitUntilUnused(count);
        waited = true;
    });
    addUse(count, -1);
    // Gives the writer time to return too early; with one use left it must still be waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(waited) << "one use is still queued";
    addUse(count, -1);
    writer.join();
    EXPECT_TRUE(waited);
}

TEST(PUseCount, ANegativeCountDoesNotHoldAWriter)
{
    int32_t count = -1;
    kit::Watchdog::Within("the wait on a negative count did not return", [&] { waitUntilUnused(count); });
    SUCCEED();
}

namespace {

int32_t* g_pendingCount = nullptr;

void submitPendingDraws(void* owner)
{
    ++*static_cast<int*>(owner);
    addUse(*g_pendingCount, -1); // the draw runs once submitted
}

} // namespace

TEST(PUseCount, AWriterSubmitsItsOwnThreadsPendingCommandsBeforeWaiting)
{
    const kit::Watchdog watchdog("a writer's wait did not submit the draw it waits for");
    int32_t count = 1;
    int submits = 0;
    g_pendingCount = &count;
    setPendingCommandsSubmitter(&submitPendingDraws, &submits);
    waitUntilUnused(count); // would wait for ever if the draw stayed unsubmitted
    EXPECT_EQ(submits, 1);
    waitUntilUnused(count);
    EXPECT_EQ(submits, 1) << "nothing to wait for: nothing submitted";
    int other = 0;
    // The owner pointer is also the key for removal, so clearing with a different owner leaves the
    // submitter in place and the next wait raises submits to 2.
    setPendingCommandsSubmitter(nullptr, &other);
    addUse(count, 1);
    waitUntilUnused(count);
    EXPECT_EQ(submits, 2) << "only its owner forgets the submitter";
    setPendingCommandsSubmitter(nullptr, &submits);
    g_pendingCount = nullptr;
}
