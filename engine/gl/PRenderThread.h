#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "engine/core/base/PResult.h"
#include "engine/core/threads/PThread.h"

namespace Quelm::PRendering {

// The thread that executes the renderer's command ranges, in the order they were queued, holding the render
// lock for each. One per process.
class PRenderThread {
public:
    static constexpr uint32_t kQueueCapacity = 16;
    static constexpr uint32_t kStackSize = 0x10000;

    static PRenderThread& getInstance();

    // Starts "QuelmEngineRenderThread"; 0 when already running, else the thread creation's result.
    PResult start();
    // Executes what is queued, then ends the thread; nothing when not running.
    void stop();
    bool isRunning() const { return m_running; }

    // Queues the range, waiting while the queue is full; the range must stay untouched until flush returns.
    // When the thread is not running the range runs at once on the calling thread, under the render lock.
    void queueCommands(const uint8_t* begin, const uint8_t* end);
    // Waits until every queued range has executed; the first failure among them since the last flush, or 0.
    PResult flush();

private:
    struct Entry {
        const uint8_t* m_begin = nullptr;
        const uint8_t* m_end = nullptr;
        bool m_stop = false;
    };

    PRenderThread() = default;
    static uint32_t entry(void* self);
    void run();
    void push(const Entry& entry);
    void noteResult(PResult result);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Entry m_queue[kQueueCapacity];
    uint32_t m_head = 0;
    uint32_t m_count = 0;
    bool m_executing = false;
    PResult m_firstFailure = PRESULT_OK;
    bool m_running = false; // main thread only
    PThread m_thread;
};

} // namespace Quelm::PRendering
