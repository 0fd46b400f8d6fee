#pragma once

#include <atomic>

#include "engine/core/threads/PSemaphore.h"
#include "engine/core/threads/PThreadPool.h"

namespace Quelm {

// A pool of worker threads. Jobs are collected into a batch; a kicked batch is split evenly between the workers,
// and a worker that has finished its share takes jobs from the others'. Batch n uses slot n mod 2, so two
// batches can run at once; a slot is waited for before it is filled again. Jobs are queued, kicked and waited
// for from one thread.
class PThreadPoolWorkStealing : public PThreadPool {
public:
    // A worker's share of a kicked batch: jobs [m_first, m_end) of the slot's job array.
    struct Range {
        std::atomic<PThreadPoolJob**> m_first{nullptr};
        PThreadPoolJob** m_end = nullptr;
    };

    PThreadPoolWorkStealing(uint32_t threadCount, uint32_t jobCapacity);
    ~PThreadPoolWorkStealing() override;

    uint32_t runWorkerThread(PThreadRecord* record) override;
    // 7 without threads or job capacity, 5 for more workers than a record can number, 13 when memory runs out,
    // 9 when a worker thread cannot be started (the pool is then stopped again).
    PResult start() override;
    void stop() override;
    // 14 when the batch is full: the job is not queued; kick and retry.
    PResult addJob(PThreadPoolJob* job) override;
    // Queues the job and kicks the batch when that fills it; 0, or 14 (nothing queued) on a batch already full.
    int32_t addJobAndKick(PThreadPoolJob* job) override;
    void kick() override;
    // Kicks the job's batch if it is still being filled, then waits until that batch has run.
    void waitForJob(PThreadPoolJob* job) override;

    // Where the worker's share of the batch last kicked ends, as a job index (0 before any kick); the shares are
    // consecutive, so worker i's runs from worker i-1's end. For tests and diagnostics.
    uint32_t getKickedRangeEnd(uint32_t worker) const;

private:
    void waitForSlot(uint32_t slot);
    void runRange(Range& range, PThreadRecord* record);

    PSemaphore m_kick[2];
    PSemaphore m_done[2];
    uint32_t m_batchCounter = 0;
    uint32_t m_lastKickedBatch = 0;
    PThreadPoolJob** m_jobsSlot1 = nullptr;
    uint32_t m_queuedJobs = 0;
    uint32_t m_kickedJobs = 0;
    bool m_slotIdle[2] = {true, true};
    Range* m_ranges[2] = {nullptr, nullptr};
    bool m_started = false;
};

} // namespace Quelm
