#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/threads/PMutex.h"
#include "engine/core/base/PResult.h"

namespace Quelm::PRendering {

// The ring of blocks the main thread fills for the render thread. The writer allocates at the write cursor; the
// render thread reports how far it has finished; reclaim moves the read cursor up to there. One per process;
// the application hands it its storage.
class PPreprocessRingBuffer {
public:
    static constexpr uint32_t kBlockAlignment = 16;

    static PPreprocessRingBuffer& getInstance();

    // Records the storage, puts both cursors at its start and initialises the lock; 0.
    PResult initialize(uint8_t* storage, uint32_t size);
    // Terminates the lock, waits (1 ms at a time) while the render thread still has blocks, stopping when
    // nothing more can be freed, then forgets the storage; 0.
    PResult terminate();

    // A block of bytes (rounded up to the alignment) at the write cursor, wrapping to the start when the end is
    // too near; null when the ring holds no room that large now or has no storage.
    uint8_t* allocate(uint32_t bytes);
    // The render thread's report: every block before position is finished with.
    void markFinished(const uint8_t* position) { m_finished.store(position, std::memory_order_release); }
    // Moves the read cursor up to what the render thread finished; non-zero when nothing can be freed now.
    PResult reclaim(const uint8_t*& read, const uint8_t* write);

    const uint8_t* getReadCursor() const { return m_read; }
    const uint8_t* getWriteCursor() const { return m_write; }
    uint32_t getSize() const { return m_size; }

private:
    PPreprocessRingBuffer() = default;

    PMutex m_mutex;
    uint8_t* m_start = nullptr;
    uint8_t* m_end = nullptr;
    uint32_t m_size = 0;
    const uint8_t* m_read = nullptr;
    uint8_t* m_write = nullptr;
    std::atomic<const uint8_t*> m_finished{nullptr};
};

} // namespace Quelm::PRendering
