/*
 * Passes a renderer's recorded commands on to its job slot, and builds or frees the array of such
 * renderers.
 */
#include "engine/rendering/PRendererForJobs.h"

#include <new>

#include "engine/gl/PRenderThread.h"

namespace Quelm::PRendering {

PResult PRendererForJobs::submit()
{
    if (!m_jobRecord)
        return PRESULT_OK;
    // Any nonzero result returns here, before the range pointers are cleared or either ring moves
    // on.
    if (const PResult result = PRenderThread::submitToJob(m_jobRecord, m_completionSemaphore, m_firstCommand,
                                                          reinterpret_cast<const PRenderCommand*>(m_commandsEnd)))
        return result;
    m_completionSemaphore = nullptr;
    m_firstCommand = nullptr;
    m_commandsEnd = nullptr;
    m_dataRing.advanceSegment();
    m_commandRing.advanceSegment();
    return PRESULT_OK;
}

PResult createJobRenderers(PRendererForJobsArray& renderers, uint32_t count, PRenderContext* renderContext)
{
    // An equal count keeps the renderers already there, and the renderContext passed in goes
    // unused.
    if (renderers.getCount() == count)
        return PRESULT_OK;
    PRendererForJobs* block = nullptr;
    if (count > 0) {
        block = PRendererForJobsArray::allocateBlock(count);
        if (!block)
            return PRESULT_OUT_OF_MEMORY;
        // Each renderer is constructed in place before the array adopts the block.
        for (uint32_t i = 0; i < count; ++i)
            new (&block[i]) PRendererForJobs(renderContext);
    }
    renderers.adoptOwned(block, count);
    return PRESULT_OK;
}

void freeJobRenderers(PRendererForJobsArray& renderers)
{
    renderers.freeStorage();
}

} // namespace Quelm::PRendering
