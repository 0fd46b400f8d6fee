/*
 * Spreads batches of jobs over worker threads, using two slots in turn. addJob fills the current
 * slot, kick divides it into one range per worker and releases one kick unit for each, and every
 * worker scans all ranges, its own first, before it releases one done unit. waitForSlot collects
 * those units, after which the slot can be filled again. The queueing side keeps its counters and
 * idle flags without locks, so adding, kicking, waiting and stopping belong to one thread.
 */
#include "engine/core/threads/PThreadPoolWorkStealing.h"

#include <cstring>
#include <new>

namespace Quelm {

PThreadPoolWorkStealing::PThreadPoolWorkStealing(uint32_t threadCount, uint32_t jobCapacity)
    : PThreadPool(threadCount, jobCapacity)
{
}

PThreadPoolWorkStealing::~PThreadPoolWorkStealing() { stop(); }

PResult PThreadPoolWorkStealing::start()
{
    if (m_threadCount == 0 || m_jobCapacity == 0)
        return PRESULT_INSUFFICIENT_INFORMATION;
    // Records keep the index and count in 16 bits: 65536 workers would be stored as a count of 0,
    // and no worker would scan any range.
    if (m_threadCount > 0xFFFF)
        return PRESULT_INVALID_ARGUMENT;
    stop();
    m_started = true;

    void* ranges = PMemoryBase::allocate(sizeof(Range) * 2 * size_t(m_threadCount), alignof(Range));
    if (!ranges) {
        stop();
        return PRESULT_OUT_OF_MEMORY;
    }
    m_ranges[0] = static_cast<Range*>(ranges);
    m_ranges[1] = m_ranges[0] + m_threadCount;
    for (uint32_t i = 0; i < 2 * m_threadCount; ++i)
        new (&m_ranges[0][i]) Range;

    for (int slot = 0; slot < 2; ++slot) {
        // One unit per worker and batch is the most that either semaphore holds, so the worker
        // count is its maximum.
        if (m_done[slot].create(0, m_threadCount) != PRESULT_OK ||
            m_kick[slot].create(0, m_threadCount) != PRESULT_OK) {
            stop();
            return PRESULT_UNKNOWN_ERROR;
        }
    }

    size_t jobBytes = sizeof(PThreadPoolJob*) * size_t(m_jobCapacity);
    m_jobsSlot1 = static_cast<PThreadPoolJob**>(PMemoryBase::allocate(jobBytes, alignof(PThreadPoolJob*)));
    if (!m_jobsSlot1) {
        stop();
        return PRESULT_OUT_OF_MEMORY;
    }
    std::memset(m_jobsSlot1, 0, jobBytes);
    // New workers begin with slot 0, so the batch counter must restart at 0 to fill and kick that
    // slot first.
    m_slotIdle[0] = m_slotIdle[1] = true;
    m_batchCounter = m_lastKickedBatch = m_queuedJobs = m_kickedJobs = 0;

    PResult result = startThreads(getScratchBytesPerThread(), getWorkerStackSize());
    if (result != PRESULT_OK)
        stop();
    return result;
}

void PThreadPoolWorkStealing::stop()
{
    if (!m_started) {
        stopThreads();
        return;
    }
    m_started = false;
    if (m_threadRecords) {
        // Kicked batches finish first: a worker that saw the stop flag part-way would leave them half run.
        if (m_ranges[0]) {
            waitForSlot(0);
            waitForSlot(1);
        }
        uint32_t running = 0;
        for (uint32_t i = 0; i < m_threadCount; ++i) {
            m_threadRecords[i].m_stop.store(true, std::memory_order_release);
            // After a start that failed part-way only some workers exist, so only those are
            // counted and woken.
            running += m_threadRecords[i].m_thread.isRunning() ? 1 : 0;
        }
        // Idle workers all wait on the kick semaphore of the slot the next batch would use.
        if (running != 0)
            m_kick[m_batchCounter % 2].release(running, nullptr);
    }
    // The workers use the semaphores, ranges and job arrays until they are joined, so the joins
    // come before any of these is released.
    stopThreads();
    for (int slot = 0; slot < 2; ++slot) {
        m_kick[slot].close();
        m_done[slot].close();
    }
    PMemoryBase::free(m_jobsSlot1);
    m_jobsSlot1 = nullptr;
    if (m_ranges[0]) {
        for (uint32_t i = 0; i < 2 * m_threadCount; ++i)
            m_ranges[0][i].~Range();
        PMemoryBase::free(m_ranges[0]);
    }
    m_ranges[0] = m_ranges[1] = nullptr;
    m_queuedJobs = 0;
}

void PThreadPoolWorkStealing::waitForSlot(uint32_t slot)
{
    if (m_slotIdle[slot])
        return;
    // Each worker releases one done unit per batch, after its scan, so taking as many units as
    // there are workers proves that no job of the batch is still running. It also leaves the
    // semaphore at 0 for the slot's next batch.
    for (uint32_t i = 0; i < m_threadCount; ++i)
        m_done[slot].wait();
    m_slotIdle[slot] = true;
}

PResult PThreadPoolWorkStealing::addJob(PThreadPoolJob* job)
{
    uint32_t slot = m_batchCounter % 2;
    // The slot may still hold the batch before last; overwriting its job array now would change
    // jobs that workers have yet to claim.
    waitForSlot(slot);
    job->m_batch = m_batchCounter;
    if (m_queuedJobs >= m_jobCapacity)
        return PRESULT_RESOURCE_UNAVAILABLE;
    (slot == 0 ? m_jobs : m_jobsSlot1)[m_queuedJobs++] = job;
    return PRESULT_OK;
}

int32_t PThreadPoolWorkStealing::addJobAndKick(PThreadPoolJob* job)
{
    PResult result = addJob(job);
    if (result == PRESULT_OK && m_queuedJobs == m_jobCapacity)
        kick();
    return result;
}

void PThreadPoolWorkStealing::kick()
{
    if (m_queuedJobs == 0)
        return;
    m_lastKickedBatch = m_batchCounter;
    m_kickedJobs = m_queuedJobs;
    uint32_t slot = m_lastKickedBatch % 2;
    m_slotIdle[slot] = false;
    PThreadPoolJob** jobs = slot == 0 ? m_jobs : m_jobsSlot1;
    // From here on new jobs go to the other slot, while this one belongs to the workers.
    ++m_batchCounter;
    m_queuedJobs = 0;

    const uint64_t kicked = m_kickedJobs;
    const uint64_t workers = m_threadCount;
    for (uint64_t i = 0; i < workers; ++i) {
        // The shares differ by at most one job: 10 jobs on 4 workers end at 2, 5, 7 and 10. With 2
        // jobs on 4 workers the ends are 0, 1, 1 and 2, so two ranges are empty. The products are
        // 64-bit because jobs times workers can exceed 32 bits.
        Range& range = m_ranges[slot][i];
        range.m_end = jobs + kicked * (i + 1) / workers;
        range.m_first.store(jobs + kicked * i / workers, std::memory_order_relaxed);
    }
    // The semaphore publishes the ranges to the workers.
    m_kick[slot].release(m_threadCount, nullptr);
}

void PThreadPoolWorkStealing::waitForJob(PThreadPoolJob* job)
{
    // Without this kick the wait could not end, as no worker has been given the batch yet.
    if (job->m_batch == m_batchCounter)
        kick();
    // A job more than two batches old has run: its slot was waited for before being filled again.
    if (m_batchCounter - job->m_batch <= 2)
        waitForSlot(job->m_batch % 2);
}

void PThreadPoolWorkStealing::runRange(Range& range, PThreadRecord* record)
{
    PThreadPoolJob** first = range.m_first.load(std::memory_order_relaxed);
    // A failed exchange reloads first, so the bound is tested again before the next try; another
    // worker may have taken the last job meanwhile.
    while (first < range.m_end) {
        // Each job is claimed by exactly one worker: the one whose exchange moves the first pointer past it.
        if (!range.m_first.compare_exchange_weak(first, first + 1, std::memory_order_relaxed))
            continue;
        PThreadPoolJob* job = *first;
        if (!job)
            return;
        job->execute(record->m_scratch, m_scratchBytesPerThread, record->m_workerIndex);
        first = range.m_first.load(std::memory_order_relaxed);
    }
}

uint32_t PThreadPoolWorkStealing::runWorkerThread(PThreadRecord* record)
{
    const uint32_t count = record->m_threadCount;
    for (;;) {
        for (uint32_t slot = 0; slot < 2; ++slot) {
            // Workers visit the slots strictly in turn. A fast worker therefore cannot take a
            // second unit of the same kick: to return to this slot it must pass the other slot's
            // kick, and this slot is not kicked again until all workers have reported done.
            m_kick[slot].wait();
            if (record->m_stop.load(std::memory_order_acquire))
                return 0;
            // With 4 workers, worker 2 scans ranges 2, 3, 0 and 1, so the workers start apart and
            // meet only when they take over others' jobs.
            for (uint32_t j = 0; j < count; ++j)
                runRange(m_ranges[slot][(record->m_workerIndex + j) % count], record);
            m_done[slot].release(1, nullptr);
        }
    }
}

uint32_t PThreadPoolWorkStealing::getKickedRangeEnd(uint32_t worker) const
{
    uint32_t slot = m_lastKickedBatch % 2;
    if (!m_ranges[slot] || worker >= m_threadCount || m_kickedJobs == 0)
        return 0;
    // The end pointer is fixed by kick and not moved by the workers, so the result stays the same
    // while the batch runs.
    return static_cast<uint32_t>(m_ranges[slot][worker].m_end - (slot == 0 ? m_jobs : m_jobsSlot1));
}

} // namespace Quelm
