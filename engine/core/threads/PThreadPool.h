#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/threads/PThread.h"

namespace Quelm {

class PThreadPool;

// A unit of work for a pool. The pool writes the batch number when the job is queued.
class PThreadPoolJob {
public:
    virtual ~PThreadPoolJob() = default;
    // Runs on a worker with that worker's private scratch memory.
    virtual int32_t execute(void* scratch, uint32_t scratchBytes, uint32_t workerIndex) = 0;

    uint32_t m_batch = 0;
};

// One per worker thread.
struct PThreadRecord {
    PThreadPool* m_pool = nullptr;
    void* m_scratch = nullptr;
    PThread m_thread;
    uint16_t m_workerIndex = 0;
    uint16_t m_threadCount = 0;
    std::atomic<bool> m_stop{false};
};

// The engine's worker pool. getDefault chooses the kind once; engine start-up sets the parameters, starts it, and
// shut-down stops it.
class PThreadPool : public PMemoryBase {
public:
    static constexpr uint32_t kScratchAlignment = 128;

    PThreadPool(uint32_t threadCount, uint32_t jobCapacity);
    PThreadPool(const PThreadPool&) = delete;
    PThreadPool& operator=(const PThreadPool&) = delete;
    virtual uint32_t runWorkerThread(PThreadRecord* record) = 0;
    virtual ~PThreadPool();
    virtual PResult start() = 0;
    virtual void stop() = 0;
    virtual PResult addJob(PThreadPoolJob* job) = 0;
    virtual int32_t addJobAndKick(PThreadPoolJob* job) = 0;
    virtual void kick() = 0;
    virtual void waitForJob(PThreadPoolJob* job) = 0;

    // The first call chooses: with 0 workers the immediate pool, else a work-stealing pool of that many workers
    // and the job-capacity parameter. Later calls return that pool whatever count they pass. Start-up passes the
    // worker thread count.
    static PThreadPool* getDefault(uint32_t workerThreadCount);
    static PThreadPool* getImmediate();

    static void setScratchBytesPerThread(uint32_t bytes);
    static void setWorkerStackSize(uint32_t bytes);
    static void setJobCapacity(uint32_t jobs);
    static uint32_t getScratchBytesPerThread();
    static uint32_t getWorkerStackSize();
    static uint32_t getJobCapacity();

    uint32_t getThreadCount() const { return m_threadCount; }
    uint32_t getScratchBytes() const { return m_scratchBytesPerThread; }

protected:
    // Builds the records, the slot-0 job array and the scratch block, then one thread per worker. 13 when memory
    // runs out, 9 when a thread cannot be created; the caller then stops the pool, which ends the threads that
    // did start, so nothing waits on a missing worker.
    PResult startThreads(uint32_t scratchBytesPerThread, uint32_t stackSize);
    // Joins and destroys the worker threads (their stop flags must be set and they must be woken first) and
    // frees what startThreads built.
    void stopThreads();

    PThreadRecord* m_threadRecords = nullptr;
    uint32_t m_threadCount;
    void* m_scratchBlock = nullptr;
    uint32_t m_scratchBytesPerThread = 0;
    uint32_t m_jobCapacity;
    PThreadPoolJob** m_jobs = nullptr;
};

// Entry of every worker thread: runs the record's pool's worker loop.
uint32_t workerThreadEntry(void* record);

} // namespace Quelm
