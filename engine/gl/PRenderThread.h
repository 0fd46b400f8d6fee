#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/core/base/PResult.h"
#include "engine/core/threads/PEvent.h"
#include "engine/core/threads/PSemaphore.h"
#include "engine/core/threads/PThread.h"
#include "engine/gl/PRenderQueueSlot.h"

namespace Quelm::PRendering {

// The thread that executes the renderers' command ranges in the order they were queued, holding the
// render-context lock for each range. One per process.
class PRenderThread {
public:
    static constexpr uint32_t kSlotCount = 16;
    // 1 MiB, not the 64 KiB the executor's own frames need: the software GL driver compiles shaders and pixel
    // code with its JIT compiler on the thread that makes the GL call, and overflowed 64 KiB in the sanitizer build.
    static constexpr uint32_t kStackSize = 0x100000;
    static constexpr uint32_t kFlushEventCount = 4;

    enum : int32_t { kNotStarted = 0, kRunning = 1, kStopped = 2 };

    static PRenderThread& getInstance();
    ~PRenderThread();

    // Creates the queue and present semaphores and the slot events and starts "QuelmEngineRenderThread"; 0 at
    // once while running. A failure is returned with the thread not running.
    PResult initialize();
    // Executes what was queued, then ends the thread and closes its events and semaphores; nothing once stopped.
    void stop();

    // Queues [first, end), waiting while all slots are full; completion (may be null) gets one count back
    // once the range has run. The range stays untouched until then. 0.
    PResult queueCommandBuffer(const PRenderCommand* first, const PRenderCommand* end, PSemaphore* completion);
    // Hands the range to the job record in jobSlot and empties the slot; 5 when it holds none.
    static PResult submitToJob(PRenderQueueSlot** jobSlot, PSemaphore* completion, const PRenderCommand* first,
                               const PRenderCommand* end);
    // Returns once everything queued before the call has run; at once when the thread is not running. 0.
    PResult flush();
    // Waits until the previous present has been swapped; takes the present until its swap runs.
    void waitForPresent();
    // The executor's report that a swap ran.
    void presentExecuted();

    bool isRunning() const { return getState() == kRunning; }
    int32_t getState() const { return m_state.load(std::memory_order_acquire); }

private:
    PRenderThread() = default;
    static uint32_t entry(void* self);
    void run();
    // Runs the range of a signalled slot, and those queued behind it meanwhile.
    void runRanges(PRenderQueueSlot& first);
    void queue(const PRenderCommand* first, const PRenderCommand* end, PSemaphore* completion);
    uint32_t claimFlushEvent();
    void releaseFlushEvent(uint32_t index);
    static void flushCallback(PRenderCommandCallbackArguments* arguments);

    PThread m_thread;
    std::atomic<int32_t> m_state{kNotStarted};
    PRenderQueueSlot m_slots[kSlotCount];
    uint32_t m_readIndex = 0;  // render thread only
    uint32_t m_writeIndex = 0; // under m_queueLock
    PSemaphore m_queueSpace;
    PSemaphore m_presentSemaphore;
    PEvent m_flushEvents[kFlushEventCount];
    std::atomic<uint32_t> m_flushEventMask{0};
    // A flush from another thread queues too, so the producers take turns for a slot.
    std::mutex m_queueLock;
};

} // namespace Quelm::PRendering
