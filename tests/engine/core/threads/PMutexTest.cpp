/*
 * Exercises the two ways of locking a PMutex. The recursive lock counts how deep its holder is and
 * ignores an unlock by another thread; the plain lock knows no holder, so it blocks its own thread
 * on a second lock and any thread may release it. Both guard the same mutex and shut each other
 * out. Blocking is shown by short waits that must run out, so a slowly started thread cannot make
 * those checks fail.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/core/threads/PMutex.h"

using namespace Quelm;
using namespace std::chrono_literals;

namespace {

// Each test gets its own fixture object and so a new mutex. A failed initialize in SetUp keeps the
// test body from running.
struct PMutexTest : testing::Test {
    void SetUp() override { ASSERT_EQ(mutex.initialize(), PRESULT_OK); }
    void TearDown() override { mutex.terminate(); }
    PMutex mutex;
};

} // namespace

TEST_F(PMutexTest, ThreeRecursiveLocksNeedThreeUnlocksBeforeAnotherThreadGetsIt)
{
    for (int depth = 1; depth <= 3; ++depth) {
        // The same thread takes the lock again without waiting, and the count follows: 1, 2, 3.
        mutex.lock();
        EXPECT_EQ(mutex.getRecursionCount(), depth);
    }
    std::atomic<bool> acquired{false};
    std::thread other([&] {
        mutex.lock();
        acquired = true;
        EXPECT_EQ(mutex.getRecursionCount(), 1) << "a new holder starts from one";
        mutex.unlock();
    });
    // Each round first shows that the other thread is still shut out, then gives back one level.
    // Only the unlock at depth 1 frees the mutex; the pause gives the other thread time to get in
    // if an earlier one did.
    for (int depth = 3; depth >= 1; --depth) {
        std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(acquired) << "still held " << depth << " deep";
        EXPECT_EQ(mutex.getRecursionCount(), depth);
        mutex.unlock();
    }
    other.join();
    EXPECT_TRUE(acquired);
}

TEST_F(PMutexTest, UnlockByAThreadThatDoesNotHoldItChangesNothing)
{
    mutex.lock();
    // Joined at once, so the foreign unlock has certainly happened before the count is read.
    std::thread([&] { mutex.unlock(); }).join();
    EXPECT_EQ(mutex.getRecursionCount(), 1);
    // The attempt must come from another thread, because this one would simply go a level deeper
    // and prove nothing.
    auto other = std::async(std::launch::async, [&] {
        mutex.lock();
        mutex.unlock();
    });
    EXPECT_EQ(other.wait_for(20ms), std::future_status::timeout) << "the lock is still held";
    mutex.unlock();
    // Must follow the unlock: before it, the other thread could not finish and this call would
    // wait forever.
    other.get();
}

TEST_F(PMutexTest, PlainModeBlocksASecondLockByTheSameThreadUntilSomeoneUnlocks)
{
    // 0 means nothing locked yet, 1 the first plain lock held, 2 the second one obtained.
    std::atomic<int> stage{0};
    auto holder = std::async(std::launch::async, [&] {
        mutex.lockNonRecursive();
        stage = 1;
        mutex.lockNonRecursive(); // waits: the plain lock does not know its holder
        stage = 2;
        mutex.unlockNonRecursive();
    });
    // The holder must own the lock before anyone releases it, however slowly its thread starts.
    for (int tries = 0; stage.load() == 0 && tries < 10000; ++tries)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(stage, 1);
    EXPECT_EQ(holder.wait_for(50ms), std::future_status::timeout) << "second plain lock must block";
    EXPECT_EQ(stage, 1);
    mutex.unlockNonRecursive(); // a plain lock may be released by any thread
    // The release above lets the holder's second lock through. The time limit turns a lost wake-up
    // into a failure instead of a hang.
    ASSERT_EQ(holder.wait_for(10s), std::future_status::ready);
    holder.get();
    EXPECT_EQ(stage, 2);
    // Plain locks leave no recursion depth behind.
    EXPECT_EQ(mutex.getRecursionCount(), 0);
}

TEST_F(PMutexTest, GuardsACounterAcrossThreadsInBothModes)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    int counter = 0; // deliberately not atomic: the lock is what protects it
    std::thread threads[kThreads];
    for (int t = 0; t < kThreads; ++t) {
        threads[t] = std::thread([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // Threads 0 and 2 lock recursively, two deep through the guard and the inner lock;
                // threads 1 and 3 use the plain lock. The mixture shows that a holder in one mode
                // keeps out the other.
                if (t % 2 == 0) {
                    PMutexLock guard(mutex);
                    mutex.lock();
                    ++counter;
                    mutex.unlock();
                } else {
                    mutex.lockNonRecursive();
                    ++counter;
                    mutex.unlockNonRecursive();
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // 4 threads with 2000 rounds each give 8000; two threads inside at once could lose an
    // increment and end lower.
    EXPECT_EQ(counter, kThreads * kRounds);
}

TEST(PMutex, InitializeIsOnceAndTerminateOnlyWhenInitialised)
{
    PMutex mutex;
    mutex.terminate(); // nothing to do
    ASSERT_EQ(mutex.initialize(), PRESULT_OK);
    EXPECT_EQ(mutex.initialize(), PRESULT_OK) << "second initialise keeps the same event";
    mutex.terminate();
    mutex.terminate();
}

TEST(PMutexDeathTest, AFailedWaitForTheLockIsFatalNotASilentContinue)
{
    // This style runs the test program anew for the child process, so the child does not depend on
    // threads of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first lock is free and needs no event; the second has to wait and must end the process.
    // The last argument is matched against the child's error output.
    EXPECT_DEATH(
        {
            PMutex uninitialised; // no event to sleep on, so the wait for the held lock fails
            uninitialised.lockNonRecursive();
            uninitialised.lockNonRecursive();
        },
        "waiting for the lock failed");
}
