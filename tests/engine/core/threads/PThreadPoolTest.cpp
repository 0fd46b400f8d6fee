/*
 * Tests the pool that runs jobs at once on the caller and the pool that spreads batches over
 * worker threads. In the second, addJob fills a batch, kick hands it to the workers, and
 * waitForJob waits for a job's batch, kicking it first if it is still being filled. Batches
 * alternate between two slots, so filling one can wait for the batch that used the slot before.
 * Jobs belong to the tests and must outlive their batch. The tests share process-wide settings and
 * failure injection, which the fixture sets and clears.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/threads/PThreadPoolImmediate.h"
#include "engine/core/threads/PThreadPoolWorkStealing.h"

using namespace Quelm;
using namespace std::chrono_literals;

namespace {

// Counts its runs and remembers where it ran.
struct CountingJob : PThreadPoolJob {
    std::atomic<int> runs{0};
    // All bits set stands for no worker yet, so a job that never ran fails the range checks on
    // worker indices.
    std::atomic<uint32_t> worker{0xFFFFFFFFu};
    std::atomic<void*> scratch{nullptr};
    std::atomic<uint32_t> scratchBytes{0};
    // Not atomic: the one test that reads it runs the job on its own thread.
    std::thread::id thread;
    int32_t result = 0;

    int32_t execute(void* scratchMemory, uint32_t bytes, uint32_t workerIndex) override
    {
        runs.fetch_add(1);
        worker = workerIndex;
        scratch = scratchMemory;
        scratchBytes = bytes;
        thread = std::this_thread::get_id();
        return result;
    }
};

// Small pool parameters keep the tests light; each test restores the start-up values.
struct PoolTest : testing::Test {
    void SetUp() override
    {
        // Blocks laid end to end would put the second at offset 1000, and 1000 % 128 is 104, so
        // the alignment checks would catch it. Jobs must still be told 1000 bytes, not a rounded
        // size.
        PThreadPool::setScratchBytesPerThread(1000); // not a multiple of 128 on purpose
        PThreadPool::setWorkerStackSize(0x8000);
    }
    void TearDown() override
    {
        // -1 switches injection off. It is done here because a failed assertion can leave a test
        // before its own reset, and the next test would inherit the failure.
        PMemoryBase::injectFailure(-1);
        PThread::injectCreateFailure(-1);
        PThreadPool::setScratchBytesPerThread(0x40000);
    }
};

using PThreadPoolImmediateTest = PoolTest;
using PThreadPoolWorkStealingTest = PoolTest;

} // namespace

TEST_F(PThreadPoolImmediateTest, RunsEachJobAtOnceOnTheCallerAsWorkerZero)
{
    PThreadPoolImmediate pool;
    ASSERT_EQ(pool.start(), PRESULT_OK);
    CountingJob job;
    job.result = 42;
    EXPECT_EQ(pool.addJob(&job), PRESULT_OK);
    EXPECT_EQ(job.runs, 1) << "ran inside addJob";
    EXPECT_EQ(job.worker, 0u);
    EXPECT_EQ(job.thread, std::this_thread::get_id());
    EXPECT_EQ(job.scratchBytes, 1000u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(job.scratch.load()) % 128, 0u);
    // 42 cannot be mistaken for the success code of a mere addJob, so it must come from execute.
    EXPECT_EQ(pool.addJobAndKick(&job), 42) << "addJobAndKick hands back the job's result";
    pool.kick();
    // Nothing is pending in this pool, so kick and waitForJob return without running the job a
    // third time.
    pool.waitForJob(&job);
    EXPECT_EQ(job.runs, 2);
    pool.stop();
    pool.stop();
}

// The choice lasts for the whole process, so this test relies on no earlier call to getDefault;
// the other tests here build their own pools.
TEST(PThreadPool, DefaultIsChosenOnceFromTheFirstWorkerCount)
{
    PThreadPool* pool = PThreadPool::getDefault(0);
    EXPECT_EQ(pool, PThreadPool::getImmediate());
    EXPECT_EQ(PThreadPool::getDefault(4), pool) << "later counts do not change the choice";
    EXPECT_EQ(pool->getThreadCount(), 0u);
}

TEST_F(PThreadPoolWorkStealingTest, TenJobsOverFourWorkersSplitTwoThreeTwoThreeAndEachRunsOnce)
{
    PThreadPoolWorkStealing pool(4, 2048);
    ASSERT_EQ(pool.start(), PRESULT_OK);
    CountingJob jobs[10];
    for (auto& job : jobs)
        ASSERT_EQ(pool.addJob(&job), PRESULT_OK);
    pool.kick();
    // The quotients are 2.5, 5, 7.5 and 10, rounded down. Each worker starts where the one before
    // it ends, which gives shares of 2, 3, 2 and 3 jobs.
    const uint32_t ends[4] = {2, 5, 7, 10}; // floor(10 * i / 4)
    for (uint32_t worker = 0; worker < 4; ++worker)
        EXPECT_EQ(pool.getKickedRangeEnd(worker), ends[worker]) << "worker " << worker;
    // Waiting for one job waits for its whole batch, which is why the other nine can be checked as
    // well.
    pool.waitForJob(&jobs[9]);
    std::set<void*> scratches;
    for (auto& job : jobs) {
        EXPECT_EQ(job.runs, 1);
        // Which worker ran a job is not fixed, since idle workers take over others' shares. Only
        // the range of the index is certain.
        ASSERT_LT(job.worker, 4u);
        EXPECT_EQ(job.scratchBytes, 1000u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(job.scratch.load()) % 128, 0u) << "worker " << job.worker;
        scratches.insert(job.scratch);
    }
    std::set<uint32_t> workers;
    for (auto& job : jobs)
        workers.insert(job.worker);
    // Compares the two counts instead of expecting four, because a fast worker may leave nothing
    // for another. Two workers sharing a block would make the first count smaller.
    EXPECT_EQ(scratches.size(), workers.size()) << "one scratch block per worker";
    pool.stop();
}

TEST_F(PThreadPoolWorkStealingTest, OtherWorkersFinishTheShareOfABlockedWorker)
{
    // The first job blocks whichever worker takes it until every other job has run, which the others can only
    // achieve by taking the blocked worker's remaining job from its share.
    struct BlockingJob : PThreadPoolJob {
        std::atomic<int>* othersDone;
        int total;
        std::atomic<int> runs{0};
        std::atomic<bool> timedOut{false};
        int32_t execute(void*, uint32_t, uint32_t) override
        {
            runs.fetch_add(1);
            // Without a deadline, a pool that does not share out the remaining work would hang the
            // test instead of failing it.
            auto deadline = std::chrono::steady_clock::now() + 10s;
            while (othersDone->load() < total) {
                if (std::chrono::steady_clock::now() > deadline) {
                    timedOut = true;
                    break;
                }
                std::this_thread::sleep_for(1ms);
            }
            return 0;
        }
    };
    // Only counts itself as done; the blocking job watches that shared counter.
    struct OtherJob : PThreadPoolJob {
        std::atomic<int>* done;
        std::atomic<int> runs{0};
        int32_t execute(void*, uint32_t, uint32_t) override
        {
            runs.fetch_add(1);
            done->fetch_add(1);
            return 0;
        }
    };

    PThreadPoolWorkStealing pool(4, 2048);
    ASSERT_EQ(pool.start(), PRESULT_OK);
    std::atomic<int> othersDone{0};
    BlockingJob blocker;
    blocker.othersDone = &othersDone;
    // Must equal the number of other jobs: with ten jobs the first share is jobs 0 and 1, so job 1
    // sits behind the blocker and the count reaches 9 only if another worker takes it.
    blocker.total = 9;
    OtherJob others[9];
    ASSERT_EQ(pool.addJob(&blocker), PRESULT_OK);
    for (auto& job : others) {
        job.done = &othersDone;
        ASSERT_EQ(pool.addJob(&job), PRESULT_OK);
    }
    pool.waitForJob(&blocker); // kicks the batch that is still being filled
    EXPECT_FALSE(blocker.timedOut) << "the blocked worker's share was not taken over";
    EXPECT_EQ(blocker.runs, 1);
    for (auto& job : others)
        EXPECT_EQ(job.runs, 1);
    pool.stop();
}

TEST_F(PThreadPoolWorkStealingTest, ManyBatchesReuseTheTwoSlotsAndEveryJobRunsOnce)
{
    constexpr int kBatches = 60;
    constexpr int kPerBatch = 7;
    PThreadPoolWorkStealing pool(3, 16);
    ASSERT_EQ(pool.start(), PRESULT_OK);
    // Sized once and never grown, because the pool works with the jobs' addresses.
    std::vector<CountingJob> jobs(kBatches * kPerBatch);
    for (int batch = 0; batch < kBatches; ++batch) {
        for (int j = 0; j < kPerBatch; ++j)
            ASSERT_EQ(pool.addJob(&jobs[batch * kPerBatch + j]), PRESULT_OK);
        // A new pool numbers its batches from 0 and goes up by one with each kick.
        EXPECT_EQ(jobs[batch * kPerBatch].m_batch, uint32_t(batch));
        pool.kick(); // no wait: adding to a slot waits for that slot's previous batch
    }
    pool.waitForJob(&jobs.back());
    // The last job is in batch 59 and this one, number 406, in batch 58, so the two waits cover
    // both slots. Earlier batches had to finish before their slots could be filled again, so all
    // 420 jobs are then done.
    pool.waitForJob(&jobs[(kBatches - 2) * kPerBatch]);
    for (size_t i = 0; i < jobs.size(); ++i)
        ASSERT_EQ(jobs[i].runs, 1) << "job " << i;
    pool.stop();
}

TEST_F(PThreadPoolWorkStealingTest, AFullBatchRefusesMoreJobsAndAddJobAndKickKicksWhenItFills)
{
    constexpr uint32_t kCapacity = 4;
    PThreadPoolWorkStealing pool(2, kCapacity);
    ASSERT_EQ(pool.start(), PRESULT_OK);

    CountingJob filled[kCapacity + 1];
    for (uint32_t i = 0; i < kCapacity; ++i)
        ASSERT_EQ(pool.addJob(&filled[i]), PRESULT_OK);
    // Four jobs fill the batch. A refusal does not kick it, so the caller must do that, here
    // through waitForJob.
    EXPECT_EQ(pool.addJob(&filled[kCapacity]), PRESULT_RESOURCE_UNAVAILABLE);
    EXPECT_EQ(pool.addJobAndKick(&filled[kCapacity]), PRESULT_RESOURCE_UNAVAILABLE) << "never past the end";
    pool.waitForJob(&filled[0]);
    for (uint32_t i = 0; i < kCapacity; ++i)
        EXPECT_EQ(filled[i].runs, 1);
    EXPECT_EQ(filled[kCapacity].runs, 0) << "a refused job is not queued";

    CountingJob kicked[kCapacity];
    // The first three calls only add; the fourth fills the batch and kicks it. Each returns 0
    // because the jobs run later on workers and their results are not at hand.
    for (auto& job : kicked)
        EXPECT_EQ(pool.addJobAndKick(&job), 0);
    CountingJob next;
    ASSERT_EQ(pool.addJob(&next), PRESULT_OK);
    EXPECT_EQ(next.m_batch, kicked[0].m_batch + 1) << "filling the batch kicked it";
    pool.waitForJob(&kicked[0]);
    for (auto& job : kicked)
        EXPECT_EQ(job.runs, 1);
    // It sits in the following batch, which nothing has kicked yet; waiting for the earlier batch
    // must not start it. The wait below does.
    EXPECT_EQ(next.runs, 0) << "still being filled";
    pool.waitForJob(&next);
    EXPECT_EQ(next.runs, 1);
    pool.stop();
}

TEST_F(PThreadPoolWorkStealingTest, StopEndsIdleWorkersAndTheSecondStopDoesNothing)
{
    // stop must also cope with a pool that has no threads or memory yet.
    PThreadPoolWorkStealing neverStarted(2, 8);
    neverStarted.stop();

    PThreadPoolWorkStealing pool(4, 8);
    ASSERT_EQ(pool.start(), PRESULT_OK);
    pool.stop(); // no batch was ever kicked: the workers wait on slot 0
    pool.stop();

    ASSERT_EQ(pool.start(), PRESULT_OK) << "a stopped pool can start again";
    CountingJob job;
    ASSERT_EQ(pool.addJob(&job), PRESULT_OK);
    pool.kick();
    // No waitForJob comes before this, so the check below relies on stop letting the kicked batch
    // finish.
    pool.stop(); // workers now wait on slot 1; a kicked batch finishes first
    EXPECT_EQ(job.runs, 1);
}

TEST_F(PThreadPoolWorkStealingTest, StartNeedsThreadsAndCapacity)
{
    EXPECT_EQ(PThreadPoolWorkStealing(0, 8).start(), PRESULT_INSUFFICIENT_INFORMATION);
    EXPECT_EQ(PThreadPoolWorkStealing(2, 0).start(), PRESULT_INSUFFICIENT_INFORMATION);
}

TEST_F(PThreadPoolWorkStealingTest, AWorkerThatCannotStartFailsTheStartAndEndsTheOthers)
{
    PThreadPoolWorkStealing pool(4, 8);
    // The number is how many thread creations still succeed before one fails.
    PThread::injectCreateFailure(2); // workers 0 and 1 start, worker 2 does not
    EXPECT_EQ(pool.start(), PRESULT_UNKNOWN_ERROR);
    PThread::injectCreateFailure(-1);
    // The same pool object is started again, which works only if the failed start ended the two
    // running workers and gave back its memory.
    ASSERT_EQ(pool.start(), PRESULT_OK) << "the failed start left nothing behind";
    CountingJob job;
    ASSERT_EQ(pool.addJob(&job), PRESULT_OK);
    pool.waitForJob(&job);
    EXPECT_EQ(job.runs, 1);
}

TEST_F(PThreadPoolWorkStealingTest, EveryAllocationFailureDuringStartGivesThirteen)
{
    // Start allocates the range tables, the slot-1 jobs, the thread records, the slot-0 jobs and the scratch.
    for (int32_t failing = 0; failing < 5; ++failing) {
        // A new pool for each round, so that the allocations happen in the same order and the
        // number picks the intended one: 0 fails the first, 4 the fifth.
        PThreadPoolWorkStealing pool(2, 8);
        PMemoryBase::injectFailure(failing);
        EXPECT_EQ(pool.start(), PRESULT_OUT_OF_MEMORY) << "allocation " << failing;
        PMemoryBase::injectFailure(-1);
    }
    PThreadPoolImmediate immediate;
    // Fails the first allocation of this pool's start; TearDown switches the injection off.
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(immediate.start(), PRESULT_OUT_OF_MEMORY);
}
