/*
 * Executes render command ranges on one thread in queue order, through a ring of slots. Producers
 * take a count from m_queueSpace, fill the slot at m_writeIndex and set its event; the render
 * thread waits on the event at m_readIndex, executes the range and gives the count back. A flush
 * is itself a queued command, whose callback sets an event the caller waits on. Ranges submitted
 * while the thread is not running execute on the caller's thread.
 */
#include "engine/gl/PRenderThread.h"

#include <chrono>
#include <optional>

#include "engine/core/base/PTTYCallback.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"

namespace Quelm::PRendering {

namespace {

void executeRange(const PRenderCommand* first, const PRenderCommand* end)
{
    PRenderContextLock hold;
    executeRenderCommands(first, end);
}

} // namespace

PRenderThread& PRenderThread::getInstance()
{
    static PRenderThread instance;
    return instance;
}

PRenderThread::~PRenderThread()
{
    stop();
    for (PEvent& event : m_flushEvents)
        if (event.isCreated())
            event.close();
    m_flushEventMask.store(0);
}

PResult PRenderThread::initialize()
{
    if (getState() == kRunning)
        return PRESULT_OK;
    // m_queueSpace starts with one count per free slot, 16, and m_presentSemaphore with one, so
    // the first waitForPresent() passes and a second blocks until presentExecuted().
    if (const PResult result = m_queueSpace.create(kSlotCount, kSlotCount))
        return result;
    if (const PResult result = m_presentSemaphore.create(1, 1)) {
        m_queueSpace.close();
        return result;
    }
    for (PRenderQueueSlot& slot : m_slots) {
        slot.m_firstCommand = nullptr;
        slot.m_commandsEnd = nullptr;
        slot.m_completion = nullptr;
        slot.m_event.create(0);
    }
    m_readIndex = 0;
    m_writeIndex = 0;
    PThreadAttributes attributes(&PRenderThread::entry);
    attributes.m_stackSize = kStackSize;
    attributes.m_argument = this;
    attributes.m_name = "QuelmEngineRenderThread";
    if (const PResult result = m_thread.create(attributes)) {
        for (PRenderQueueSlot& slot : m_slots)
            slot.m_event.close();
        m_presentSemaphore.close();
        m_queueSpace.close();
        return result;
    }
    // Set last: ranges are queued only once the state is kRunning, so the new thread stays on slot
    // 0's event until then and doesn't act on an earlier state.
    m_state.store(kRunning, std::memory_order_release);
    return PRESULT_OK;
}

void PRenderThread::stop()
{
    if (getState() == kStopped)
        return;
    flush();
    if (getState() != kRunning)
        return;
    m_state.store(kStopped, std::memory_order_release);
    // Goes to queue() directly, as queueCommandBuffer() no longer queues once the state is
    // kStopped; the slot's event wakes run(), which sees the state and returns.
    queue(nullptr, nullptr, nullptr);
    // The thread may still be waiting on a slot event: it is joined before anything it waits on is closed.
    m_thread.join(nullptr);
    m_thread.destroy();
    for (PRenderQueueSlot& slot : m_slots)
        slot.m_event.close();
    m_queueSpace.close();
    m_presentSemaphore.close();
}

PResult PRenderThread::queueCommandBuffer(const PRenderCommand* first, const PRenderCommand* end,
                                          PSemaphore* completion)
{
    if (getState() != kRunning) {
        // Without the thread the range runs here, so that no range is lost and no completion is owed.
        if (first)
            executeRange(first, end);
        if (completion)
            completion->release(1, nullptr);
        return PRESULT_OK;
    }
    queue(first, end, completion);
    return PRESULT_OK;
}

void PRenderThread::queue(const PRenderCommand* first, const PRenderCommand* end, PSemaphore* completion)
{
    std::lock_guard<std::mutex> hold(m_queueLock);
    // Blocks while all 16 slots are taken, with m_queueLock still held; run() and runRanges() free
    // slots without that lock, so they can end the wait.
    m_queueSpace.wait();
    PRenderQueueSlot& slot = m_slots[m_writeIndex];
    slot.m_firstCommand = first;
    slot.m_commandsEnd = end;
    slot.m_completion = completion;
    m_writeIndex = (m_writeIndex + 1) % kSlotCount;
    slot.m_event.set();
}

PResult PRenderThread::submitToJob(PRenderQueueSlot** jobSlot, PSemaphore* completion, const PRenderCommand* first,
                                   const PRenderCommand* end)
{
    if (!jobSlot || !*jobSlot)
        return PRESULT_INVALID_ARGUMENT;
    PRenderQueueSlot& record = **jobSlot;
    record.m_firstCommand = first;
    record.m_commandsEnd = end;
    record.m_completion = completion;
    record.m_event.set();
    *jobSlot = nullptr;
    return PRESULT_OK;
}

uint32_t PRenderThread::claimFlushEvent()
{
    for (;;) {
        uint32_t mask = m_flushEventMask.load(std::memory_order_acquire);
        for (uint32_t i = 0; i < kFlushEventCount; ++i) {
            if (mask & (1u << i))
                continue;
            // With mask 0b0011 the first free bit is 2, and the exchange to 0b0111 claims event 2.
            // If another thread changed the mask first, the exchange fails and the scan restarts
            // on a fresh value.
            if (m_flushEventMask.compare_exchange_weak(mask, mask | (1u << i), std::memory_order_acq_rel))
                return i;
            break;
        }
        PThread::sleep(0);
    }
}

void PRenderThread::releaseFlushEvent(uint32_t index)
{
    uint32_t mask = m_flushEventMask.load(std::memory_order_relaxed);
    // A failed exchange reloads mask, so the retry clears only this bit and keeps claims made
    // meanwhile.
    while (!m_flushEventMask.compare_exchange_weak(mask, mask & ~(1u << index), std::memory_order_acq_rel)) {
    }
}

void PRenderThread::flushCallback(PRenderCommandCallbackArguments* arguments)
{
    static_cast<PEvent*>(arguments->m_argument)->set();
}

// Must not be called on the render thread, which would then wait for a command only it can
// execute. The command can live on this stack because the call doesn't return before the callback
// has run.
PResult PRenderThread::flush()
{
    if (getState() != kRunning)
        return PRESULT_OK;
    const uint32_t index = claimFlushEvent();
    PEvent& event = m_flushEvents[index];
    if (!event.isCreated())
        event.create(0);
    event.reset();
    PRenderCommand command{};
    command.m_kind = PRENDER_COMMAND_FLUSH_CALLBACK;
    command.set(0, &PRenderThread::flushCallback);
    command.set(1, static_cast<void*>(&event));
    queue(&command, &command + 1, nullptr);
    event.wait();
    releaseFlushEvent(index);
    return PRESULT_OK;
}

void PRenderThread::waitForPresent() { m_presentSemaphore.wait(); }

void PRenderThread::presentExecuted() { m_presentSemaphore.release(1, nullptr); }

uint32_t PRenderThread::entry(void* self)
{
    static_cast<PRenderThread*>(self)->run();
    return 0;
}

void PRenderThread::run()
{
    for (;;) {
        PRenderQueueSlot& slot = m_slots[m_readIndex];
        // Moved on before the wait, so runRanges() finds the slot behind the current one at
        // m_readIndex; after slot 15 comes 0.
        m_readIndex = (m_readIndex + 1) % kSlotCount;
        slot.m_event.wait();
        const int32_t state = getState();
        if (state == kRunning) {
            runRanges(slot);
            continue;
        }
        if (state == kNotStarted) {
            slot.m_event.reset();
            ttyPrintf(PTTY_WARNING, "Render thread running without initialize() being called.\n");
        }
        m_queueSpace.release(1, nullptr);
        if (state == kStopped)
            return;
    }
}

void PRenderThread::runRanges(PRenderQueueSlot& first)
{
    // Ranges queued while one runs are taken under the same hold of the render-context lock, up to a queue's
    // worth: making the context current and releasing it again costs more than a short range.
    std::optional<PRenderContextLock> hold;
    PRenderQueueSlot* slot = &first;
    for (uint32_t taken = 1;; ++taken) {
        // Reset before the slot's count is released below: a producer may refill the slot right
        // after that, and a later reset would erase its signal.
        slot->m_event.reset();
        PSemaphore* completion = slot->m_completion;
        if (slot->m_firstCommand) {
            if (!hold)
                hold.emplace();
            executeRenderCommands(slot->m_firstCommand, slot->m_commandsEnd);
        }
        slot->m_firstCommand = nullptr;
        slot->m_commandsEnd = nullptr;
        slot->m_completion = nullptr;
        if (completion)
            completion->release(1, nullptr);
        m_queueSpace.release(1, nullptr);
        // Polled without waiting. On return m_readIndex still names this slot, so run() waits on
        // it next; after 16 ranges the lock is dropped even if more are queued.
        PRenderQueueSlot& next = m_slots[m_readIndex];
        // The stop's empty range is left to the loop.
        if (taken == kSlotCount || !next.m_event.waitFor(std::chrono::milliseconds(0)) || getState() != kRunning)
            return;
        m_readIndex = (m_readIndex + 1) % kSlotCount;
        slot = &next;
    }
}

} // namespace Quelm::PRendering
