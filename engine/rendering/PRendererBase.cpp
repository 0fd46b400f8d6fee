/*
 * Records render commands into a data ring and a command ring and hands them over as contiguous
 * ranges. Laying the rings out takes one segment from the semaphore; allocation then extends the
 * range between the first command and the end pointer, and submitting queues that range, waits for
 * the next segment and moves both rings on together. Recording needs the layout first, since
 * allocation refuses while the command ring has no base.
 */
#include "engine/rendering/PRendererBase.h"

#include "engine/core/base/PTTYCallback.h"
#include "engine/gl/PRenderThread.h"
#include "engine/rendering/PSceneWideParameters.h"

namespace Quelm::PRendering {

PResult PRendererBase::initializeCommandRings(uint8_t* storage, uint32_t dataSize, uint32_t commandSize,
                                              PSemaphore* semaphore)
{
    if (!storage)
        return PRESULT_NULL_POINTER;
    m_sceneWideParameters = &PSceneWideParameters::getInstance();
    m_dataRing.initialize(storage, dataSize, dataSize / kSegmentCount);
    m_commandRing.initialize(storage + dataSize, commandSize, commandSize / kSegmentCount);
    m_completionSemaphore = semaphore;
    if (m_completionSemaphore)
        m_completionSemaphore->wait();
    m_dataRing.advanceSegment();
    m_commandRing.advanceSegment();
    m_firstCommand = nullptr;
    m_commandsEnd = nullptr;
    return PRESULT_OK;
}

void PRendererBase::finish()
{
    if (m_completionSemaphore) {
        m_completionSemaphore->close();
        m_completionSemaphore = nullptr;
    }
    m_sceneWideParameters = nullptr;
}

PResult PRendererBase::submit()
{
    // A queueing failure returns before the range is cleared or the rings move, so the recorded
    // commands stay pending.
    if (const PResult result = PRenderThread::getInstance().queueCommandBuffer(
            m_firstCommand, reinterpret_cast<const PRenderCommand*>(m_commandsEnd), m_completionSemaphore))
        return result;
    if (m_completionSemaphore)
        m_completionSemaphore->wait();
    m_firstCommand = nullptr;
    m_commandsEnd = nullptr;
    m_dataRing.advanceSegment();
    m_commandRing.advanceSegment();
    return PRESULT_OK;
}

PRenderCommand* PRendererBase::allocateCommand(int32_t kind, uint32_t dataBytes, void** data, PResult& result)
{
    // With the counter at 2, two calls pass, the third is refused, and the counter rests at -1,
    // which refuses nothing.
    if (!m_commandRing.m_base || (m_commandsBeforeRefusal >= 0 && m_commandsBeforeRefusal-- == 0)) {
        result = PRESULT_OUT_OF_MEMORY;
        return nullptr;
    }
    // A request larger than a segment would run on into a segment the render thread may not have given back.
    if (dataBytes > m_dataRing.m_segmentSize || sizeof(PRenderCommand) > m_commandRing.m_segmentSize) {
        ttyPrintf(PTTY_WARNING, "Render command needs %u data bytes, more than a ring segment holds\n", dataBytes);
        result = PRESULT_OUT_OF_MEMORY;
        return nullptr;
    }
    // Runs before both allocations: a submit between them would put the data in one segment and
    // its command in the next.
    hasCommandSpace(dataBytes, 1);
    if (dataBytes) {
        *data = m_dataRing.allocate(dataBytes);
        if (!*data) {
            result = PRESULT_OUT_OF_MEMORY;
            return nullptr;
        }
    } else if (data) {
        *data = nullptr;
    }
    auto* command = reinterpret_cast<PRenderCommand*>(m_commandRing.allocate(sizeof(PRenderCommand)));
    if (!command) {
        result = PRESULT_OUT_OF_MEMORY;
        return nullptr;
    }
    if (!m_firstCommand)
        m_firstCommand = command;
    m_commandsEnd = reinterpret_cast<uint8_t*>(command + 1);
    command->m_kind = kind;
    result = PRESULT_OK;
    return command;
}

} // namespace Quelm::PRendering
