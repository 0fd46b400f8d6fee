/*
 * Runs a job inside the call that adds it, so there is nothing to kick or wait for; start only
 * provides the scratch block that the jobs use in turn.
 */
#include "engine/core/threads/PThreadPoolImmediate.h"

namespace Quelm {

PThreadPoolImmediate::~PThreadPoolImmediate() { stop(); }

PResult PThreadPoolImmediate::start()
{
    // Frees the block of an earlier start, so that starting again does not leak it.
    stop();
    uint32_t bytes = getScratchBytesPerThread();
    if (bytes != 0) {
        m_scratchBlock = PMemoryBase::allocate(bytes, kScratchAlignment);
        if (!m_scratchBlock)
            return PRESULT_OUT_OF_MEMORY;
    }
    m_scratchBytesPerThread = bytes;
    return PRESULT_OK;
}

void PThreadPoolImmediate::stop()
{
    PMemoryBase::free(m_scratchBlock);
    m_scratchBlock = nullptr;
    m_scratchBytesPerThread = 0;
}

PResult PThreadPoolImmediate::addJob(PThreadPoolJob* job)
{
    job->execute(m_scratchBlock, m_scratchBytesPerThread, 0);
    return PRESULT_OK;
}

int32_t PThreadPoolImmediate::addJobAndKick(PThreadPoolJob* job)
{
    return job->execute(m_scratchBlock, m_scratchBytesPerThread, 0);
}

} // namespace Quelm
