/*
 * Holds the pool parameters, picks the default pool and builds or tears down what a threaded pool
 * needs. startThreads allocates the records, job array and scratch block before it creates any
 * thread, and each thread enters through workerThreadEntry, which hands its record to the pool's
 * virtual worker loop. A failure returns at once and leaves the finished part in the members,
 * where stopThreads finds and frees it. stopThreads only joins, so the derived pool must have told
 * its workers to leave beforehand.
 */
#include "engine/core/threads/PThreadPool.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/core/threads/PThreadPoolImmediate.h"
#include "engine/core/threads/PThreadPoolWorkStealing.h"

namespace Quelm {

namespace {

std::atomic<uint32_t> g_scratchBytesPerThread{0x40000};
std::atomic<uint32_t> g_workerStackSize{0x8000};
std::atomic<uint32_t> g_jobCapacity{2048};

// Each worker's scratch starts on its own 128-byte boundary whatever the per-thread size.
size_t scratchStride(uint32_t bytes)
{
    // Rounds up to a multiple of 128: 1000 gives 1127 with the low seven bits cleared, which is
    // 1024. The sum is made in size_t so that a size near the 32-bit limit does not wrap on 64-bit
    // targets.
    return (size_t(bytes) + PThreadPool::kScratchAlignment - 1) & ~size_t(PThreadPool::kScratchAlignment - 1);
}

} // namespace

uint32_t workerThreadEntry(void* record)
{
    PThreadRecord* r = static_cast<PThreadRecord*>(record);
    return r->m_pool->runWorkerThread(r);
}

PThreadPool::PThreadPool(uint32_t threadCount, uint32_t jobCapacity)
    : m_threadCount(threadCount), m_jobCapacity(jobCapacity)
{
}

PThreadPool::~PThreadPool() = default;

PThreadPool* PThreadPool::getImmediate()
{
    static PThreadPoolImmediate s_immediate;
    return &s_immediate;
}

PThreadPool* PThreadPool::getDefault(uint32_t workerThreadCount)
{
    // The initialiser runs once even when threads race here. The job capacity is read at that
    // moment, so a later setJobCapacity does not change this pool, while scratch and stack sizes
    // are read again at each start.
    static PThreadPool* s_default = [workerThreadCount]() -> PThreadPool* {
        if (workerThreadCount == 0)
            return getImmediate();
        static PThreadPoolWorkStealing s_workStealing(workerThreadCount, getJobCapacity());
        return &s_workStealing;
    }();
    return s_default;
}

void PThreadPool::setScratchBytesPerThread(uint32_t bytes) { g_scratchBytesPerThread = bytes; }
void PThreadPool::setWorkerStackSize(uint32_t bytes) { g_workerStackSize = bytes; }
void PThreadPool::setJobCapacity(uint32_t jobs) { g_jobCapacity = jobs; }
uint32_t PThreadPool::getScratchBytesPerThread() { return g_scratchBytesPerThread; }
uint32_t PThreadPool::getWorkerStackSize() { return g_workerStackSize; }
uint32_t PThreadPool::getJobCapacity() { return g_jobCapacity; }

PResult PThreadPool::startThreads(uint32_t scratchBytesPerThread, uint32_t stackSize)
{
    if (m_threadCount != 0) {
        m_threadRecords = static_cast<PThreadRecord*>(
            PMemoryBase::allocate(sizeof(PThreadRecord) * size_t(m_threadCount), alignof(PThreadRecord)));
        if (!m_threadRecords)
            return PRESULT_OUT_OF_MEMORY;
        // Every record is constructed before anything else can fail, because stopThreads runs the
        // destructor on all of them.
        for (uint32_t i = 0; i < m_threadCount; ++i)
            new (&m_threadRecords[i]) PThreadRecord;
    }
    if (m_jobCapacity != 0) {
        m_jobs = static_cast<PThreadPoolJob**>(
            PMemoryBase::allocate(sizeof(PThreadPoolJob*) * size_t(m_jobCapacity), alignof(PThreadPoolJob*)));
        if (!m_jobs)
            return PRESULT_OUT_OF_MEMORY;
        std::memset(m_jobs, 0, sizeof(PThreadPoolJob*) * size_t(m_jobCapacity));
    }
    const size_t stride = scratchStride(scratchBytesPerThread);
    if (scratchBytesPerThread != 0) {
        m_scratchBlock = PMemoryBase::allocate(stride * m_threadCount, kScratchAlignment);
        if (!m_scratchBlock)
            return PRESULT_OUT_OF_MEMORY;
    }
    // Jobs are told the size that was asked for, not the rounded stride.
    m_scratchBytesPerThread = scratchBytesPerThread;

    for (uint32_t i = 0; i < m_threadCount; ++i) {
        PThreadRecord& record = m_threadRecords[i];
        // The record must be complete before create, since the worker may read it as soon as it
        // starts.
        record.m_pool = this;
        record.m_scratch = m_scratchBlock ? static_cast<char*>(m_scratchBlock) + i * stride : nullptr;
        record.m_workerIndex = static_cast<uint16_t>(i);
        record.m_threadCount = static_cast<uint16_t>(m_threadCount);
        char name[40];
        // The system shows only the first 15 characters, \"QuelmEngineWork\", for every worker;
        // the full name with its number is what a refusal by name compares.
        std::snprintf(name, sizeof name, "QuelmEngineWorkerThread%u", i);
        PThreadAttributes attributes(&workerThreadEntry);
        attributes.m_argument = &record;
        attributes.m_stackSize = stackSize;
        attributes.m_priority = PTHREAD_PRIORITY_BELOW_NORMAL;
        attributes.m_name = name;
        if (record.m_thread.create(attributes) != PRESULT_OK)
            return PRESULT_UNKNOWN_ERROR;
    }
    return PRESULT_OK;
}

void PThreadPool::stopThreads()
{
    if (m_threadRecords) {
        for (uint32_t i = 0; i < m_threadCount; ++i) {
            PThreadRecord& record = m_threadRecords[i];
            // True for each thread that create started, even one whose loop has already returned,
            // so it still gets joined; records that never got a thread are skipped.
            if (record.m_thread.isRunning()) {
                record.m_thread.join(nullptr);
                record.m_thread.destroy();
            }
            record.~PThreadRecord();
        }
        PMemoryBase::free(m_threadRecords);
        m_threadRecords = nullptr;
    }
    // Jobs and scratch are freed only after the joins, as a running worker may still use them.
    PMemoryBase::free(m_jobs);
    m_jobs = nullptr;
    PMemoryBase::free(m_scratchBlock);
    m_scratchBlock = nullptr;
    m_scratchBytesPerThread = 0;
}

} // namespace Quelm
